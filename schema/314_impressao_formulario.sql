-- The forms being printed: cheques, boletos and duplicatas, one run at a time each. A run
-- holds a row for each thing it prints (TIPO 'C' the cheques of the account CHAVE, 'B' the
-- boleto and 'D' the duplicata of the receivable CHAVE), all its rows under the run's key
-- IMPRESSAO, from before its forms are composed to after the printer has them. A row a run
-- left behind when it was cut off tells the next run what to say: SITUACAO 'G' while the
-- forms were composed and nothing was handed to the printer, 'R' once they were recorded
-- printed (DESCRICAO what was printed, CONFIRA what the clerk is to check at the printer).
CREATE TABLE QUIRA_FIN.IMPRESSAO_FORMULARIO (
    TIPO        VARCHAR2(1),
    CHAVE       INTEGER,
    IMPRESSAO   INTEGER,
    SITUACAO    VARCHAR2(1),
    DESCRICAO   VARCHAR2(500),
    CONFIRA     VARCHAR2(500),
    USUARIO     VARCHAR2(30),
    ESTACAO     VARCHAR2(100),
    INICIO      DATE,
    PRIMARY KEY (TIPO, CHAVE)
);
CREATE SEQUENCE QUIRA_FIN.SQ_IMPRESSAO_FORMULARIO START WITH 1;
