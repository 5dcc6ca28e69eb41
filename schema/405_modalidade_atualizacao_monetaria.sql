-- The GPS's monetary update ("Atualização Monetária"), typed from the guide, which the
-- banks read in a field of its own beside the INSS part and the other entities.
ALTER TABLE QUIRA_FIN.TITULO_PAGAR_MODALIDADE ADD COLUMN VALOR_ATUALIZACAO_MONETARIA NUMBER DEFAULT 0;
