-- What the return readers look payment items up by: the modality row of an electronic
-- item, the key a transfer item's reference carries, and the mark of a confirmed item
-- ("O"), which is never found again.
ALTER TABLE QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO ADD COLUMN ID_TITULO_PAGAR_MODALIDADE INTEGER;
ALTER TABLE QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO ADD COLUMN RETORNO VARCHAR2(1);
ALTER TABLE QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA ADD COLUMN ID_ITEM_PAGAMENTO_TRANSF INTEGER;
ALTER TABLE QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA ADD COLUMN RETORNO VARCHAR2(1);
-- The tracking code a PAGFOR item of payment form "30" carries as its reference, by
-- which the PAGFOR return finds the item's modality row.
ALTER TABLE QUIRA_FIN.TITULO_PAGAR_MODALIDADE ADD COLUMN CODIGO_RASTREAMENTO VARCHAR2(30);
