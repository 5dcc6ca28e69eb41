-- Who holds each claim, on which database file: the station, the program, and the device
-- and inode of the file the claim's lock is on. A copy of the database carries the row
-- but not the lock, and a program on the copy must not take the live run's claim for one
-- its run left.
ALTER TABLE QUIRA_FIN.ENVIO_REMESSA ADD COLUMN MARCA_RESERVA VARCHAR2(200);
ALTER TABLE QUIRA_FIN.ENVIO_COBRANCA ADD COLUMN MARCA_RESERVA VARCHAR2(200);
ALTER TABLE QUIRA_FIN.IMPRESSAO_FORMULARIO ADD COLUMN MARCA_RESERVA VARCHAR2(200);
