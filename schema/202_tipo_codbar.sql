-- Bar-code types of a bank and their layouts: which stretch of a boleto's bar code or
-- typed line fills which column of a payment-modality row. At most one type per bank
-- is its default.
CREATE TABLE QUIRA_FIN.TIPO_CODBAR (
    ID_TIPO_CODBAR       INTEGER PRIMARY KEY,
    CODIGO_BANCO         INTEGER NOT NULL,
    DESCRICAO            VARCHAR2(60),
    CODIGO_BARRA_PADRAO  INTEGER
);
CREATE SEQUENCE QUIRA_FIN.SQ_TIPO_CODBAR START WITH 1 INCREMENT BY 1;

CREATE TABLE QUIRA_FIN.CONFIG_BOLETO (
    SEQUENCIAL_CONFIG_BOLETO  INTEGER PRIMARY KEY,
    ID_TIPO_CODBAR            INTEGER NOT NULL,
    CODIGO_BANCO              INTEGER,
    ORDEM                     INTEGER,
    DESCRICAO                 VARCHAR2(60),
    NOME_CAMPO                VARCHAR2(30),
    POSICAO                   INTEGER,
    TAMANHO                   INTEGER,
    TIPO                      INTEGER
);
CREATE SEQUENCE QUIRA_FIN.SQ_CONFIG_BOLETO START WITH 1 INCREMENT BY 1;

-- The layout rows with the name of their kind, by which the type screen groups them.
CREATE VIEW QUIRA_FIN.V_CONFIG_BOLETO AS
SELECT C.SEQUENCIAL_CONFIG_BOLETO, C.ID_TIPO_CODBAR, C.CODIGO_BANCO, C.ORDEM, C.DESCRICAO, C.NOME_CAMPO,
       C.POSICAO, C.TAMANHO, C.TIPO,
       CASE C.TIPO WHEN 1 THEN 'Linha Digitável' ELSE 'Código Barra' END DESCRICAO_TIPO
  FROM QUIRA_FIN.CONFIG_BOLETO C;
