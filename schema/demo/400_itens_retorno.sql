-- The demo batch's items carry the modality row their title pays by, as the host
-- records it when it builds a batch, so that a return of that batch finds them.
UPDATE QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO
   SET ID_TITULO_PAGAR_MODALIDADE = (SELECT T.ID_TITULO_PAGAR_MODALIDADE FROM QUIRA_FIN.TITULO_PAGAR T
                                      WHERE T.SEQUENCIAL_TITULO_PAGAR = QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO.SEQUENCIAL_TITULO_PAGAR);
