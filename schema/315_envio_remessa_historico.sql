-- The files each batch was sent in, one row a send: the first when the batch is recorded
-- sent, another each time a clerk sends it again on purpose (a file the bank's transfer
-- program lost), beside the earlier ones. The station and time tell a clerk who sends the
-- batch, or finds it sent, which file went where. Batches sent before this table existed
-- keep the file they recorded, whose station and time nobody wrote down.
CREATE TABLE QUIRA_FIN.ENVIO_REMESSA_HISTORICO (
    SEQUENCIAL_PAGAMENTO  INTEGER NOT NULL,
    ENVIO                 INTEGER NOT NULL,
    NOME_ARQUIVO          VARCHAR2(100),
    CAMINHO_ARQUIVO       VARCHAR2(500),
    USUARIO               VARCHAR2(30),
    ESTACAO               VARCHAR2(100),
    DATA                  DATE,
    PRIMARY KEY (SEQUENCIAL_PAGAMENTO, ENVIO)
);
INSERT INTO QUIRA_FIN.ENVIO_REMESSA_HISTORICO (SEQUENCIAL_PAGAMENTO, ENVIO, NOME_ARQUIVO)
SELECT SEQUENCIAL_PAGAMENTO, 1, NOME_ARQUIVO FROM QUIRA_FIN.PAGAMENTO_ELETRONICO
 WHERE SITUACAO = 'E' AND NOME_ARQUIVO IS NOT NULL;
