-- The collection remittances being written: a run holds its file's row from the moment it
-- takes the titles for the file (NOME_ARQUIVO_COBRANCA) to the moment the file has its
-- final name, so that a run cut off leaves what the next one mends. SITUACAO 'G' while
-- the file is written under ARQUIVO_TEMPORARIO, 'R' once it is whole there and still to
-- take the name CAMINHO_ARQUIVO; the account's NUMERO_ARQUIVO the run took, given back
-- with the titles when the file does not go.
CREATE TABLE QUIRA_FIN.ENVIO_COBRANCA (
    SEQUENCIAL_ENVIO           INTEGER PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE  INTEGER,
    NUMERO_ARQUIVO             INTEGER,
    SITUACAO                   VARCHAR2(1),
    CAMINHO_ARQUIVO            VARCHAR2(500) UNIQUE,
    ARQUIVO_TEMPORARIO         VARCHAR2(500),
    USUARIO                    VARCHAR2(30),
    ESTACAO                    VARCHAR2(100),
    INICIO                     DATE
);
CREATE SEQUENCE QUIRA_FIN.SQ_ENVIO_COBRANCA START WITH 1;
