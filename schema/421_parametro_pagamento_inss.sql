-- The INSS payment codes a GPS modality row points at (its ID_PARAMETRO_PAGAMENTO_INSS);
-- the remittance files state the code.
CREATE TABLE QUIRA_RH.PARAMETRO_PAGAMENTO_INSS (
    ID_PARAMETRO_PAGAMENTO_INSS  INTEGER PRIMARY KEY,
    CODIGO                       VARCHAR2(4),
    DESCRICAO                    VARCHAR2(200)
);
