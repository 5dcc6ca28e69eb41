-- "O": duplicatas print a title's first due date; otherwise its current one.
ALTER TABLE QUIRA.CONFIG_QUIRA ADD COLUMN IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1);
