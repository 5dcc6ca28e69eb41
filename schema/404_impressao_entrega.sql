-- A print run's forms as they are handed over: SITUACAO 'E' while they go to DESTINO (in the
-- clerk's words, "em /pasta/boletos.pdf"), not yet recorded printed; 'R' once whole there and
-- recorded, until the clerk is told. ITEM names the row's own form where a run hands its
-- forms over one by one (the duplicata's title).
ALTER TABLE QUIRA_FIN.IMPRESSAO_FORMULARIO ADD COLUMN DESTINO VARCHAR2(500);
ALTER TABLE QUIRA_FIN.IMPRESSAO_FORMULARIO ADD COLUMN ITEM VARCHAR2(100);
-- Each bank number a boleto form gave, in the series of the form's bank and of the title's
-- company: a number is given once in its series, whatever the other banks and companies.
CREATE TABLE QUIRA_FIN.BOLETO_NUMERO (
    FORMULARIO                 VARCHAR2(60),
    CODIGO_EMPRESA             INTEGER,
    NUMERO                     INTEGER,
    SEQUENCIAL_TITULO_RECEBER  INTEGER,
    PRIMARY KEY (FORMULARIO, CODIGO_EMPRESA, NUMERO)
);
