-- The bank's own reference of the sending whose answer confirmed an item: a later answer
-- to the same item under another reference is the bank's answer to a second sending.
ALTER TABLE QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO ADD COLUMN REFERENCIA_BANCO VARCHAR2(20);
ALTER TABLE QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA ADD COLUMN REFERENCIA_BANCO VARCHAR2(20);
