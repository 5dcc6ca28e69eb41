-- Scratch lists carried into IN clauses: all rows of one CHAVE form a list. Each
-- connection has its own rows, so two users filling key 0 never mix their lists.
CREATE GLOBAL TEMPORARY TABLE QUIRA.CLAUSULA_IN (
    CHAVE     INTEGER NOT NULL,
    NUMERO    NUMBER,
    DATA      DATE,
    CARACTER  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;
