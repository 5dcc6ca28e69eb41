-- Quotations of the currency indexes, one per index and day (read by VALOR_INDICE).
CREATE TABLE QUIRA_FIN.COTACAO_INDICE (
    CODIGO_INDICE  INTEGER NOT NULL,
    DATA           DATE NOT NULL,
    VALOR          NUMBER(18,6) NOT NULL,
    PRIMARY KEY (CODIGO_INDICE, DATA)
);
