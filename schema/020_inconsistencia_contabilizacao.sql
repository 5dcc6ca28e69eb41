-- Inconsistencies that a failed online-accounting posting left, written by the server's
-- accounting package and read (then emptied) by the module's exception dialog.
CREATE TABLE QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA  NUMBER(5),
    DATA            DATE,
    CHAVE           VARCHAR2(60),
    ESPECIE         VARCHAR2(10),
    DOCUMENTO       VARCHAR2(30),
    DESCRICAO_ERRO  VARCHAR2(4000)
);
