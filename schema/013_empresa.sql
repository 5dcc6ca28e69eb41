-- Companies of the installation. Areas that need more of a company add their columns.
CREATE TABLE QUIRA_FIS.EMPRESA (
    CODIGO_EMPRESA  INTEGER PRIMARY KEY,
    RAZAO_SOCIAL    VARCHAR2(100) NOT NULL,
    NOME_FANTASIA   VARCHAR2(60),
    CNPJ            VARCHAR2(14),
    LOGOTIPO        BLOB
);
