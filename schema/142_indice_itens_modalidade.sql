-- What each modality row has settled or had rejected is read from its electronic-payment
-- items, row by row, every time a title's modality tab opens.
CREATE INDEX IX_ITEM_PAGAMENTO_MODALIDADE ON QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_ITEM_PAGAMENTO);
