-- The keys of what the host makes on a payment's road: the approvals it gives the payable
-- titles, and the batches of the day's payments with their items. They start above every
-- demo key.
CREATE SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR_APROVACAO START WITH 1000000;
CREATE SEQUENCE QUIRA_FIN.SQ_PAGAMENTO_ELETRONICO START WITH 10000;
CREATE SEQUENCE QUIRA_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO START WITH 1000000;
