-- Movements of the company's bank accounts (payments, receipts, transfers).
CREATE TABLE QUIRA_FIN.MOVIMENTO_BANCARIO (
    SEQUENCIAL_MOVIMENTO_BANCARIO  INTEGER PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE      INTEGER,
    ESPECIE                        VARCHAR2(5),
    DOCUMENTO                      VARCHAR2(20),
    DATA                           DATE,
    VALOR                          NUMBER
);
