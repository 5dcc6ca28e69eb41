-- The bank register: each bank's file settings (layout, versions, density).
CREATE TABLE QUIRA_FIN.BANCO (
    CODIGO_BANCO                    INTEGER PRIMARY KEY,
    NOME                            VARCHAR2(60),
    CODIGO_ISPB                     VARCHAR2(8),
    LEIAUTE_PAGFOR                  VARCHAR2(10),
    VERSAO_LEIAUTE_ARQUIVO_PAGFOR   VARCHAR2(3),
    VERSAO_LEIAUTE_LOTE_PAGFOR      VARCHAR2(3),
    DENSIDADE_GRAVACAO_PAGFOR       VARCHAR2(5),
    VERSAO_LEIAUTE_ARQUIVO          VARCHAR2(3)
);
