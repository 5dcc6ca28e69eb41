-- A company's cheques spell their amount after the amount in figures when this is other
-- than 0.
ALTER TABLE QUIRA_FIN.PARAMETROS ADD COLUMN IMPRIMIR_VALOR_EXTENSO NUMBER(1);
