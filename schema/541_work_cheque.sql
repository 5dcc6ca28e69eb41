-- The cheque printing screen's list: the cheques gathered for printing, each row tied to
-- its movement. Its rows belong to the connection that wrote them and outlive commits, so
-- two screens open on two connections never share or empty each other's list, and the
-- screen needs no table made or dropped while the host's work may be pending.
CREATE GLOBAL TEMPORARY TABLE WORK_CHEQUE (
    DOCUMENTO                      VARCHAR2(10) NOT NULL,
    NOMINAL                        VARCHAR2(40),
    VALOR                          NUMBER(12,2) NOT NULL,
    IMPRIME                        NUMBER(1),
    RECIBO                         NUMBER(1),
    SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER NOT NULL,
    SEQUENCIAL_CONTA_CORRENTE      NUMBER NOT NULL,
    DATA                           DATE
) ON COMMIT PRESERVE ROWS;
CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE (DOCUMENTO);
