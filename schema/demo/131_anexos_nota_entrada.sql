-- The first purchase invoice keeps its scanned copy attached.
INSERT INTO QUIRA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO, ARQUIVO)
VALUES (1, 1, 'Nota fiscal digitalizada', 'nota fiscal 1001.txt', 'NF 1001: 1.300,00');
