-- The demo's two Bradesco agreements: the register row keeps "CNAB 240", which account 12
-- sends batch 4 in; account 4501 sends its batch 4501 in PAG-FOR 500.
UPDATE QUIRA_FIN.CONTA_CORRENTE SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE SEQUENCIAL_CONTA_CORRENTE = 4501;
