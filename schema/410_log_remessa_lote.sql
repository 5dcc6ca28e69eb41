-- Each row of the remittance error log belongs to the run that wrote it: the batch it
-- validated and the user who sent it. A run reads and empties only its own rows.
ALTER TABLE QUIRA_FIN.LOG_REMESSA_PAGFOR ADD COLUMN SEQUENCIAL_PAGAMENTO NUMBER;
ALTER TABLE QUIRA_FIN.LOG_REMESSA_PAGFOR ADD COLUMN USUARIO VARCHAR2(30);
