-- A default bar-code type for every bank of the demo register that issues boletos and
-- has none, so that a slip of any of them is cut as its bank lays it out. Every type cuts
-- what all boletos share (FEBRABAN): bank 1-3, currency 4, check digit 5, due-date
-- factor 6-9, value 10-19 and the free field 20-44; where the bank's collection manual
-- lays out its free field, its portfolio and nosso número too. A typed line is cut by
-- the bar code it stands for.
INSERT INTO QUIRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
SELECT QUIRA_FIN.SQ_TIPO_CODBAR.NEXTVAL, B.CODIGO_BANCO, B.DESCRICAO, 1
  FROM (SELECT 1 CODIGO_BANCO, 'BOLETO BANCO DO BRASIL - CONVENIO DE 7 POSICOES' DESCRICAO FROM DUAL
        UNION ALL SELECT 33, 'BOLETO SANTANDER' FROM DUAL
        UNION ALL SELECT 41, 'BOLETO BANRISUL' FROM DUAL
        UNION ALL SELECT 104, 'BOLETO CAIXA - SIGCB' FROM DUAL
        UNION ALL SELECT 356, 'BOLETO REAL - CAMPOS GERAIS' FROM DUAL
        UNION ALL SELECT 399, 'BOLETO HSBC - CAMPOS GERAIS' FROM DUAL
        UNION ALL SELECT 409, 'BOLETO UNIBANCO - CAMPOS GERAIS' FROM DUAL
        UNION ALL SELECT 422, 'BOLETO SAFRA - CAMPOS GERAIS' FROM DUAL
        UNION ALL SELECT 637, 'BOLETO SOFISA - CAMPOS GERAIS' FROM DUAL
        UNION ALL SELECT 745, 'BOLETO CITIBANK - CAMPOS GERAIS' FROM DUAL
        UNION ALL SELECT 748, 'BOLETO SICREDI' FROM DUAL
        UNION ALL SELECT 756, 'BOLETO SICOOB' FROM DUAL) B
 WHERE EXISTS (SELECT 1 FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = B.CODIGO_BANCO)
   AND NOT EXISTS (SELECT 1 FROM QUIRA_FIN.TIPO_CODBAR T WHERE T.CODIGO_BANCO = B.CODIGO_BANCO AND T.CODIGO_BARRA_PADRAO = 1);

-- The fields of each bank's free field, where its manual lays them out: Banco do Brasil's
-- agreement of 7 digits (six zeros, the 17-digit nosso número, the portfolio); Santander's
-- (9, beneficiary, nosso número with its digit, IOF, portfolio); Banrisul's (product,
-- agency, beneficiary, nosso número, 40 and its double digit); CAIXA's SIGCB
-- (beneficiary and digit, the nosso número's three groups beside its two kind digits,
-- the free field's digit), whose nosso número is its kinds followed by its groups;
-- Sicredi's (kind, portfolio, nosso número, cooperative, post, beneficiary); Sicoob's
-- (portfolio, cooperative, modality, client, nosso número, instalment).
INSERT INTO QUIRA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)
SELECT QUIRA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, T.ID_TIPO_CODBAR, T.CODIGO_BANCO, C.ORDEM, C.DESCRICAO, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, 0
  FROM QUIRA_FIN.TIPO_CODBAR T,
       (SELECT 0 CODIGO_BANCO, 1 ORDEM, 'Banco' DESCRICAO, 'CODIGO_BANCO' NOME_CAMPO, 1 POSICAO, 3 TAMANHO FROM DUAL
        UNION ALL SELECT 0, 2, 'Moeda', 'MOEDA', 4, 1 FROM DUAL
        UNION ALL SELECT 0, 3, 'Dígito do código de barras', 'DIGITO_CODIGO_BARRA', 5, 1 FROM DUAL
        UNION ALL SELECT 0, 4, 'Fator de vencimento', 'FATOR_VENCIMENTO', 6, 4 FROM DUAL
        UNION ALL SELECT 0, 5, 'Valor', 'VALOR_DOCUMENTO', 10, 10 FROM DUAL
        UNION ALL SELECT 0, 6, 'Campo livre', 'CAMPO_LIVRE', 20, 25 FROM DUAL
        UNION ALL SELECT 1, 7, 'Nosso número', 'NOSSO_NUMERO', 26, 17 FROM DUAL
        UNION ALL SELECT 1, 8, 'Carteira', 'CARTEIRA', 43, 2 FROM DUAL
        UNION ALL SELECT 33, 7, 'Nosso número', 'NOSSO_NUMERO', 28, 13 FROM DUAL
        UNION ALL SELECT 33, 8, 'Carteira', 'CARTEIRA', 42, 3 FROM DUAL
        UNION ALL SELECT 41, 7, 'Nosso número', 'NOSSO_NUMERO', 33, 8 FROM DUAL
        UNION ALL SELECT 104, 7, 'Nosso número', 'NOSSO_NUMERO', 30, 1 FROM DUAL
        UNION ALL SELECT 104, 8, 'Nosso número', 'NOSSO_NUMERO', 34, 1 FROM DUAL
        UNION ALL SELECT 104, 9, 'Nosso número', 'NOSSO_NUMERO', 27, 3 FROM DUAL
        UNION ALL SELECT 104, 10, 'Nosso número', 'NOSSO_NUMERO', 31, 3 FROM DUAL
        UNION ALL SELECT 104, 11, 'Nosso número', 'NOSSO_NUMERO', 35, 9 FROM DUAL
        UNION ALL SELECT 104, 12, 'Carteira', 'CARTEIRA', 30, 1 FROM DUAL
        UNION ALL SELECT 748, 7, 'Carteira', 'CARTEIRA', 21, 1 FROM DUAL
        UNION ALL SELECT 748, 8, 'Nosso número', 'NOSSO_NUMERO', 22, 9 FROM DUAL
        UNION ALL SELECT 756, 7, 'Carteira', 'CARTEIRA', 20, 1 FROM DUAL
        UNION ALL SELECT 756, 8, 'Nosso número', 'NOSSO_NUMERO', 34, 8 FROM DUAL) C
 WHERE T.CODIGO_BARRA_PADRAO = 1 AND (C.CODIGO_BANCO = 0 OR C.CODIGO_BANCO = T.CODIGO_BANCO)
   AND T.DESCRICAO IN ('BOLETO BANCO DO BRASIL - CONVENIO DE 7 POSICOES', 'BOLETO SANTANDER', 'BOLETO BANRISUL',
                       'BOLETO CAIXA - SIGCB', 'BOLETO REAL - CAMPOS GERAIS', 'BOLETO HSBC - CAMPOS GERAIS',
                       'BOLETO UNIBANCO - CAMPOS GERAIS', 'BOLETO SAFRA - CAMPOS GERAIS', 'BOLETO SOFISA - CAMPOS GERAIS',
                       'BOLETO CITIBANK - CAMPOS GERAIS', 'BOLETO SICREDI', 'BOLETO SICOOB')
   AND NOT EXISTS (SELECT 1 FROM QUIRA_FIN.CONFIG_BOLETO X WHERE X.ID_TIPO_CODBAR = T.ID_TIPO_CODBAR);
