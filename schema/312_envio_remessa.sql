-- The batches being sent: a run holds its batch's row from before it reads the batch to
-- after its file has its final name, so that one run at a time sends a batch. A row a run
-- left behind when it was cut off tells the next run what to mend: SITUACAO 'G' while the
-- file is being written under ARQUIVO_TEMPORARIO, 'R' once the batch is recorded sent in
-- the file CAMINHO_ARQUIVO and the file is not yet under that name.
CREATE TABLE QUIRA_FIN.ENVIO_REMESSA (
    SEQUENCIAL_PAGAMENTO  INTEGER PRIMARY KEY,
    SITUACAO              VARCHAR2(1),
    CAMINHO_ARQUIVO       VARCHAR2(500),
    ARQUIVO_TEMPORARIO    VARCHAR2(500),
    USUARIO               VARCHAR2(30),
    ESTACAO               VARCHAR2(100),
    INICIO                DATE
);
