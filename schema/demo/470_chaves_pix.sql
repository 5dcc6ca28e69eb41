-- The demo supplier's e-mail key as its mailbox is written, the supplier's own e-mail:
-- a key goes to the bank in the letters it was registered with, and the capitals came
-- from no register. Rows changed since are left as they are.
UPDATE QUIRA_MAT.FORNECEDOR SET CHAVE_PIX = 'financeiro@acao.com.br'
 WHERE CODIGO_FORNECEDOR = 500 AND CHAVE_PIX = 'FINANCEIRO@ACAO.COM.BR';
UPDATE QUIRA_FIN.TITULO_PAGAR_MODALIDADE SET CHAVE_PIX = 'financeiro@acao.com.br'
 WHERE ID_TITULO_PAGAR_MODALIDADE = 7002 AND CHAVE_PIX = 'FINANCEIRO@ACAO.COM.BR';
