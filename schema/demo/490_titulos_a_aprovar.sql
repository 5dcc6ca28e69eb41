-- The titles whose payment-modality rows the demo leaves for the clerk to type, Ação's 60
-- and 61 and the other company's December freight 7005, wait for their approval: where a
-- title's money goes is typed before it is approved, and an approved title takes no new
-- row. A title given a row or an approval of its own since is left as it is.
UPDATE QUIRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'N'
 WHERE SEQUENCIAL_TITULO_PAGAR IN (60, 61, 7005) AND SITUACAO_APROVACAO = 'A'
   AND SEQUENCIAL_TITULO_PAGAR NOT IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE)
   AND SEQUENCIAL_TITULO_PAGAR NOT IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM QUIRA_FIN.TITULO_PAGAR_APROVACAO);
