-- The bank whose form last numbered a receivable's boleto, and the number it gave: the
-- host's boleto print dialog keeps it when it prints, to name that bank and number when
-- the clerk asks for the title's boleto again.
CREATE TABLE QUIRA_FIN.BOLETO_IMPRESSO (
    SEQUENCIAL_TITULO_RECEBER  INTEGER PRIMARY KEY,
    NUMERO_TITULO_BANCO        VARCHAR2(35),
    BANCO                      VARCHAR2(60)
);
