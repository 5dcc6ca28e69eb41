-- An account's name, and the correspondent account through which it works (a bank
-- whose accounts are homologated through a correspondent cannot change its code).
ALTER TABLE QUIRA_FIN.CONTA_CORRENTE ADD COLUMN NOME VARCHAR2(60);
ALTER TABLE QUIRA_FIN.CONTA_CORRENTE ADD COLUMN SEQ_CONTA_CORRESPONDENTE INTEGER;
