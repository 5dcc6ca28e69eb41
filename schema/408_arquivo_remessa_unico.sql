-- The file a batch's run is writing is that run's alone: two stations that find the day's
-- same name free at once both write it to their claims, and the index lets the first
-- through and refuses the second, which then takes the day's next name.
CREATE UNIQUE INDEX UX_ENVIO_REMESSA_CAMINHO ON QUIRA_FIN.ENVIO_REMESSA (CAMINHO_ARQUIVO);
