-- Customers: a payable title may be owed to a customer instead of a supplier.
CREATE TABLE QUIRA_FIN.CLIENTE (
    CODIGO_CLIENTE  INTEGER PRIMARY KEY,
    TIPO_PESSOA     VARCHAR2(1),
    RAZAO_SOCIAL    VARCHAR2(100),
    NOME_FANTASIA   VARCHAR2(60),
    CGC             VARCHAR2(20)
);
