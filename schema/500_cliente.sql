-- Customers: who receivable titles, invoices and boletos are made out to. Their own
-- address, the billing address boletos and duplicatas go to, and their own late-charge
-- rate per day (a fraction; empty: the charge kind's).
-- A payable title may also be owed to a customer instead of a supplier.
CREATE TABLE QUIRA_FIN.CLIENTE (
    CODIGO_CLIENTE          INTEGER PRIMARY KEY,
    RAZAO_SOCIAL            VARCHAR2(100),
    NOME_FANTASIA           VARCHAR2(60),
    TIPO_PESSOA             VARCHAR2(1),
    CGC                     VARCHAR2(20),
    INSCRICAO_ESTADUAL      VARCHAR2(20),
    ENDERECO                VARCHAR2(60),
    NUMERO                  VARCHAR2(10),
    BAIRRO                  VARCHAR2(40),
    CIDADE                  VARCHAR2(40),
    CEP                     VARCHAR2(10),
    UF                      VARCHAR2(2),
    ENDERECO_COBRANCA       VARCHAR2(60),
    NUMERO_COBRANCA         VARCHAR2(10),
    BAIRRO_COBRANCA         VARCHAR2(40),
    CIDADE_COBRANCA         VARCHAR2(40),
    CEP_COBRANCA            VARCHAR2(10),
    UF_COBRANCA             VARCHAR2(2),
    MORA                    NUMBER,
    CODIGO_CONTA_CONTABIL   INTEGER
);
