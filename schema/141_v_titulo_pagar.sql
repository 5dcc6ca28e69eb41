-- A payable title with the net amount it still stands for: what the one-receipt-per-title
-- layout prints.
CREATE VIEW QUIRA_FIN.V_TITULO_PAGAR AS
SELECT T.*, QUIRA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) AS VALOR_LIQUIDO
  FROM QUIRA_FIN.TITULO_PAGAR T;
