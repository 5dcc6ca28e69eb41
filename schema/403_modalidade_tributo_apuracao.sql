-- A tax's own figures the clerk types from its form: the DARF's period of assessment
-- ("Período de Apuração") and the GPS's monetary update ("Atualização Monetária"),
-- which the banks read in fields of their own.
ALTER TABLE QUIRA_FIN.TITULO_PAGAR_MODALIDADE ADD COLUMN PERIODO_APURACAO DATE;
ALTER TABLE QUIRA_FIN.TITULO_PAGAR_MODALIDADE ADD COLUMN VALOR_ATUALIZACAO_MONETARIA NUMBER DEFAULT 0;
