-- The demo rows take keys of their own, far above where the key sequences start (titles
-- and their modality rows reach 450405, cost rows 4101, attachments 2001): each sequence
-- starts again above every demo key, so that a row a person adds to the demo database
-- never takes the key of a demo row. Keys added to the demo rows stay below these starts.
DROP SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR;
CREATE SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR START WITH 1000000;
DROP SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR_MODALIDADE;
CREATE SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR_MODALIDADE START WITH 1000000;
DROP SEQUENCE QUIRA_FIN.SQ_CUSTO_TITULO_PAGAR;
CREATE SEQUENCE QUIRA_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 10000;
DROP SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR_ANEXOS;
CREATE SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR_ANEXOS START WITH 10000;
