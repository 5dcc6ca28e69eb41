-- The invoice of the forecast title keeps its scanned copy attached.
INSERT INTO QUIRA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO, ARQUIVO)
VALUES (1, 3, 'Nota fiscal digitalizada', 'nota fiscal 1003.txt', 'NF 1003: 10.000,00');
