-- What directs an approved title's money, kept when the title is approved (or, where no
-- approval is asked, when its row enters a batch): every column of its modality row that a
-- remittance writer reads to send it, the supplier's register the files fall back on, and
-- the ISPB the bank register gives the payee's bank. The writers send an item only while
-- what it would send is still what was kept.
--
-- The view is what would be sent now, one row per modality row, every value a text as the
-- table keeps it: texts without the blanks around them and in capitals, account numbers
-- without their leading zeros and amounts in cents, so that a value only written again the
-- same way is no change.
--
-- It holds too every other field a writer reads that directs the money: the
-- slip's currency, due date and tracking number; how a credit travels (its clearing, the
-- kind of document, the form of payment, the branch); the tax's taxpayer name, notice,
-- gross revenue, fees, FGTS seal and the INSS code a GPS states; and the title's charges
-- and deductions with the dates they count from, which set the amount sent and which the
-- tax segments split a total by. The view gives them after the period, dates as YYYYMMDD
-- and amounts in cents as the others; the table keeps them before who kept the row and
-- when, in the view's order. Left out, as they do not change where the money goes or how
-- much of it: the service's purpose and its complement, the hour of the balance check,
-- the modality's description, a cheque's instruction, a slip's payer, drawer, day of
-- payment and the answers to its allegation, and the supplier's address and contacts.
CREATE VIEW QUIRA_FIN.V_DESTINO_PAGAMENTO AS
SELECT M.ID_TITULO_PAGAR_MODALIDADE, M.SEQUENCIAL_TITULO_PAGAR,
       cast(M.CODIGO_BANCO AS VARCHAR2(500)) AS CODIGO_BANCO,
       cast(M.CODIGO_BANCO_MODALIDADE AS VARCHAR2(500)) AS CODIGO_BANCO_MODALIDADE,
       cast(upper(trim(M.MODALIDADE_PAGAMENTO)) AS VARCHAR2(500)) AS MODALIDADE_PAGAMENTO,
       cast(ltrim(upper(trim(M.CODIGO_BANCO_FORNECEDOR)), '0') AS VARCHAR2(500)) AS CODIGO_BANCO_FORNECEDOR,
       cast(ltrim(upper(trim(M.CODIGO_AGENCIA_FORNECEDOR)), '0') AS VARCHAR2(500)) AS CODIGO_AGENCIA_FORNECEDOR,
       cast(upper(trim(M.DIGITO_AGENCIA_FORNECEDOR)) AS VARCHAR2(500)) AS DIGITO_AGENCIA_FORNECEDOR,
       cast(ltrim(upper(trim(M.CONTA_CORRENTE_FORNECEDOR)), '0') AS VARCHAR2(500)) AS CONTA_CORRENTE_FORNECEDOR,
       cast(upper(trim(M.DIGITO_CONTA_FORNECEDOR)) AS VARCHAR2(500)) AS DIGITO_CONTA_FORNECEDOR,
       cast(ltrim(upper(trim(M.TIPO_CONTA)), '0') AS VARCHAR2(500)) AS TIPO_CONTA,
       cast(ltrim(upper(trim(M.TIPO_CHAVE)), '0') AS VARCHAR2(500)) AS TIPO_CHAVE,
       cast(upper(trim(M.CHAVE_PIX)) AS VARCHAR2(500)) AS CHAVE_PIX,
       cast(upper(trim(M.PIX_QRCODE)) AS VARCHAR2(500)) AS PIX_QRCODE,
       cast(upper(trim(M.CODIGO_BARRA_BOLETO)) AS VARCHAR2(500)) AS CODIGO_BARRA_BOLETO,
       cast(upper(trim(M.LINHA_DIGITAVEL_BOLETO)) AS VARCHAR2(500)) AS LINHA_DIGITAVEL_BOLETO,
       cast(upper(trim(M.CAMPO_LIVRE)) AS VARCHAR2(500)) AS CAMPO_LIVRE,
       cast(upper(trim(M.DIGITO_CODIGO_BARRA)) AS VARCHAR2(500)) AS DIGITO_CODIGO_BARRA,
       cast(upper(trim(M.NOSSO_NUMERO)) AS VARCHAR2(500)) AS NOSSO_NUMERO,
       cast(upper(trim(M.CARTEIRA)) AS VARCHAR2(500)) AS CARTEIRA,
       cast(upper(trim(M.FATOR_VENCIMENTO)) AS VARCHAR2(500)) AS FATOR_VENCIMENTO,
       cast(cast(round(M.VALOR_DOCUMENTO * 100) as integer) AS VARCHAR2(500)) AS VALOR_DOCUMENTO,
       cast(upper(trim(M.RAZAO_SOCIAL_FAVORECIDO)) AS VARCHAR2(500)) AS RAZAO_SOCIAL_FAVORECIDO,
       cast(upper(trim(M.TIPO_PESSOA_FAVORECIDO)) AS VARCHAR2(500)) AS TIPO_PESSOA_FAVORECIDO,
       cast(upper(trim(M.CNPJ_CPF_FAVORECIDO)) AS VARCHAR2(500)) AS CNPJ_CPF_FAVORECIDO,
       cast(cast(round(M.VALOR * 100) as integer) AS VARCHAR2(500)) AS VALOR,
       cast(upper(trim(M.TIPO_CONTRIBUINTE)) AS VARCHAR2(500)) AS TIPO_CONTRIBUINTE,
       cast(upper(trim(M.ID_CONTRIBUINTE)) AS VARCHAR2(500)) AS ID_CONTRIBUINTE,
       cast(upper(trim(M.CODIGO_RECEITA_TRIBUTO)) AS VARCHAR2(500)) AS CODIGO_RECEITA_TRIBUTO,
       cast(upper(trim(M.NUMERO_REFERENCIA_TRIBUTO)) AS VARCHAR2(500)) AS NUMERO_REFERENCIA_TRIBUTO,
       cast(upper(trim(M.CODIGO_DIVIDA_ATIVA)) AS VARCHAR2(500)) AS CODIGO_DIVIDA_ATIVA,
       cast(upper(trim(M.INSCRICAO_ESTADUAL)) AS VARCHAR2(500)) AS INSCRICAO_ESTADUAL,
       cast(upper(trim(M.RENAVAM)) AS VARCHAR2(500)) AS RENAVAM,
       cast(upper(trim(M.NOVO_RENAVAM)) AS VARCHAR2(500)) AS NOVO_RENAVAM,
       cast(upper(trim(M.PLACA)) AS VARCHAR2(500)) AS PLACA,
       cast(upper(trim(M.UNIDADE_FEDERATIVA)) AS VARCHAR2(500)) AS UNIDADE_FEDERATIVA,
       cast(upper(trim(M.CODIGO_MUNICIPIO)) AS VARCHAR2(500)) AS CODIGO_MUNICIPIO,
       cast(upper(trim(M.ID_FGTS)) AS VARCHAR2(500)) AS ID_FGTS,
       cast(T.CODIGO_FORNECEDOR AS VARCHAR2(500)) AS CODIGO_FORNECEDOR,
       cast(upper(trim(F.RAZAO_SOCIAL)) AS VARCHAR2(500)) AS RAZAO_SOCIAL_FORNECEDOR,
       cast(upper(trim(F.TIPO_PESSOA)) AS VARCHAR2(500)) AS TIPO_PESSOA_FORNECEDOR,
       cast(upper(trim(F.CGC)) AS VARCHAR2(500)) AS CGC_FORNECEDOR,
       cast(trim(BF.CODIGO_ISPB) AS VARCHAR2(500)) AS CODIGO_ISPB,
       cast(cast(round(coalesce(M.VALOR_ATUALIZACAO_MONETARIA, 0) * 100) as integer) AS VARCHAR2(500)) AS VALOR_ATUALIZACAO_MONETARIA,
       cast(cast(round(coalesce(M.VALOR_OUTRAS_ENTIDADES, 0) * 100) as integer) AS VARCHAR2(500)) AS VALOR_OUTRAS_ENTIDADES,
       cast(upper(trim(M.EXERCICIO)) AS VARCHAR2(500)) AS EXERCICIO,
       -- The slip's currency, and its due date as the segment states it.
       cast(coalesce(M.CODIGO_INDICE, 0) AS VARCHAR2(500)) AS CODIGO_INDICE,
       cast(upper(trim(M.MOEDA)) AS VARCHAR2(500)) AS MOEDA,
       cast(to_char(M.DATA_VENCIMENTO_BOLETO, 'YYYYMMDD') AS VARCHAR2(500)) AS DATA_VENCIMENTO_BOLETO,
       cast(upper(trim(M.CODIGO_RASTREAMENTO)) AS VARCHAR2(500)) AS CODIGO_RASTREAMENTO,
       -- How a credit travels: its clearing, the kind of document, the form of payment, the branch.
       cast(upper(trim(M.CODIGO_COMPENSACAO)) AS VARCHAR2(500)) AS CODIGO_COMPENSACAO,
       cast(upper(trim(M.TIPO_DOCUMENTO)) AS VARCHAR2(500)) AS TIPO_DOCUMENTO,
       cast(upper(trim(M.INDICATIVO_FORMA_PAGAMENTO)) AS VARCHAR2(500)) AS INDICATIVO_FORMA_PAGAMENTO,
       cast(upper(trim(M.CODIGO_FILIAL)) AS VARCHAR2(500)) AS CODIGO_FILIAL,
       -- The tax's taxpayer, notice, amounts and seal, and the INSS code a GPS states.
       cast(upper(trim(M.NOME_CONTRIBUINTE)) AS VARCHAR2(500)) AS NOME_CONTRIBUINTE,
       cast(upper(trim(M.NUMERO_PARCELA_NOTIFICACAO)) AS VARCHAR2(500)) AS NUMERO_PARCELA_NOTIFICACAO,
       cast(cast(round(coalesce(M.VALOR_RECEITA_BRUTA_ACUMULADA, 0) * 100) as integer) AS VARCHAR2(500)) AS VALOR_RECEITA_BRUTA_ACUMULADA,
       cast(cast(round(coalesce(M.VALOR_HONORARIO, 0) * 100) as integer) AS VARCHAR2(500)) AS VALOR_HONORARIO,
       cast(coalesce(M.PAGAMENTO_FGTS, 0) AS VARCHAR2(500)) AS PAGAMENTO_FGTS,
       cast(upper(trim(M.NUMERO_LACRE_CONECT_SOCIAL)) AS VARCHAR2(500)) AS NUMERO_LACRE_CONECT_SOCIAL,
       cast(upper(trim(M.DIGITO_LACRE_CONECT_SOCIAL)) AS VARCHAR2(500)) AS DIGITO_LACRE_CONECT_SOCIAL,
       cast(coalesce(M.ID_PARAMETRO_PAGAMENTO_INSS, 0) AS VARCHAR2(500)) AS ID_PARAMETRO_PAGAMENTO_INSS,
       cast(upper(trim(PI.CODIGO)) AS VARCHAR2(500)) AS CODIGO_PARAMETRO_PAG_INSS,
       -- The title's charges and deductions, and the dates they count from.
       cast(to_char(T.DATA_VENCIMENTO, 'YYYYMMDD') AS VARCHAR2(500)) AS DATA_VENCIMENTO,
       cast(to_char(T.DATA_VENCIMENTO_ORIGINAL, 'YYYYMMDD') AS VARCHAR2(500)) AS DATA_VENCIMENTO_ORIGINAL,
       cast(to_char(T.DATA_DESCONTO, 'YYYYMMDD') AS VARCHAR2(500)) AS DATA_DESCONTO,
       cast(upper(trim(T.TIPO_DESCONTO)) AS VARCHAR2(500)) AS TIPO_DESCONTO,
       cast(cast(round(coalesce(T.DESCONTO, 0) * 100) as integer) AS VARCHAR2(500)) AS DESCONTO,
       cast(cast(round(coalesce(T.DESCONTO_DIARIO, 0) * 100) as integer) AS VARCHAR2(500)) AS DESCONTO_DIARIO,
       cast(cast(round(coalesce(T.DESPESAS, 0) * 100) as integer) AS VARCHAR2(500)) AS DESPESAS,
       cast(cast(round(coalesce(T.ABATIMENTO, 0) * 100) as integer) AS VARCHAR2(500)) AS ABATIMENTO,
       cast(cast(round(coalesce(T.MULTA, 0) * 100) as integer) AS VARCHAR2(500)) AS MULTA,
       cast(cast(round(coalesce(T.MORA_DIARIA, 0) * 100) as integer) AS VARCHAR2(500)) AS MORA_DIARIA,
       cast(cast(round(coalesce(T.TAXA_BOLETO, 0) * 100) as integer) AS VARCHAR2(500)) AS TAXA_BOLETO
  FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M
  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN QUIRA_FIN.BANCO BF ON LPAD(TO_CHAR(BF.CODIGO_BANCO), 3, '0') = LPAD(trim(M.CODIGO_BANCO_FORNECEDOR), 3, '0')
  LEFT JOIN QUIRA_RH.PARAMETRO_PAGAMENTO_INSS PI ON PI.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS;


-- The view's row as it stood when it was kept, with who kept it and when.
CREATE TABLE QUIRA_FIN.DESTINO_APROVADO (
    ID_TITULO_PAGAR_MODALIDADE     INTEGER PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR        INTEGER,
    CODIGO_BANCO                   VARCHAR2(500),
    CODIGO_BANCO_MODALIDADE        VARCHAR2(500),
    MODALIDADE_PAGAMENTO           VARCHAR2(500),
    CODIGO_BANCO_FORNECEDOR        VARCHAR2(500),
    CODIGO_AGENCIA_FORNECEDOR      VARCHAR2(500),
    DIGITO_AGENCIA_FORNECEDOR      VARCHAR2(500),
    CONTA_CORRENTE_FORNECEDOR      VARCHAR2(500),
    DIGITO_CONTA_FORNECEDOR        VARCHAR2(500),
    TIPO_CONTA                     VARCHAR2(500),
    TIPO_CHAVE                     VARCHAR2(500),
    CHAVE_PIX                      VARCHAR2(500),
    PIX_QRCODE                     VARCHAR2(500),
    CODIGO_BARRA_BOLETO            VARCHAR2(500),
    LINHA_DIGITAVEL_BOLETO         VARCHAR2(500),
    CAMPO_LIVRE                    VARCHAR2(500),
    DIGITO_CODIGO_BARRA            VARCHAR2(500),
    NOSSO_NUMERO                   VARCHAR2(500),
    CARTEIRA                       VARCHAR2(500),
    FATOR_VENCIMENTO               VARCHAR2(500),
    VALOR_DOCUMENTO                VARCHAR2(500),
    RAZAO_SOCIAL_FAVORECIDO        VARCHAR2(500),
    TIPO_PESSOA_FAVORECIDO         VARCHAR2(500),
    CNPJ_CPF_FAVORECIDO            VARCHAR2(500),
    VALOR                          VARCHAR2(500),
    TIPO_CONTRIBUINTE              VARCHAR2(500),
    ID_CONTRIBUINTE                VARCHAR2(500),
    CODIGO_RECEITA_TRIBUTO         VARCHAR2(500),
    NUMERO_REFERENCIA_TRIBUTO      VARCHAR2(500),
    CODIGO_DIVIDA_ATIVA            VARCHAR2(500),
    INSCRICAO_ESTADUAL             VARCHAR2(500),
    RENAVAM                        VARCHAR2(500),
    NOVO_RENAVAM                   VARCHAR2(500),
    PLACA                          VARCHAR2(500),
    UNIDADE_FEDERATIVA             VARCHAR2(500),
    CODIGO_MUNICIPIO               VARCHAR2(500),
    ID_FGTS                        VARCHAR2(500),
    CODIGO_FORNECEDOR              VARCHAR2(500),
    RAZAO_SOCIAL_FORNECEDOR        VARCHAR2(500),
    TIPO_PESSOA_FORNECEDOR         VARCHAR2(500),
    CGC_FORNECEDOR                 VARCHAR2(500),
    CODIGO_ISPB                    VARCHAR2(500),
    VALOR_ATUALIZACAO_MONETARIA    VARCHAR2(500),
    VALOR_OUTRAS_ENTIDADES         VARCHAR2(500),
    EXERCICIO                      VARCHAR2(500),
    CODIGO_INDICE                  VARCHAR2(500),
    MOEDA                          VARCHAR2(500),
    DATA_VENCIMENTO_BOLETO         VARCHAR2(500),
    CODIGO_RASTREAMENTO            VARCHAR2(500),
    CODIGO_COMPENSACAO             VARCHAR2(500),
    TIPO_DOCUMENTO                 VARCHAR2(500),
    INDICATIVO_FORMA_PAGAMENTO     VARCHAR2(500),
    CODIGO_FILIAL                  VARCHAR2(500),
    NOME_CONTRIBUINTE              VARCHAR2(500),
    NUMERO_PARCELA_NOTIFICACAO     VARCHAR2(500),
    VALOR_RECEITA_BRUTA_ACUMULADA  VARCHAR2(500),
    VALOR_HONORARIO                VARCHAR2(500),
    PAGAMENTO_FGTS                 VARCHAR2(500),
    NUMERO_LACRE_CONECT_SOCIAL     VARCHAR2(500),
    DIGITO_LACRE_CONECT_SOCIAL     VARCHAR2(500),
    ID_PARAMETRO_PAGAMENTO_INSS    VARCHAR2(500),
    CODIGO_PARAMETRO_PAG_INSS      VARCHAR2(500),
    DATA_VENCIMENTO                VARCHAR2(500),
    DATA_VENCIMENTO_ORIGINAL       VARCHAR2(500),
    DATA_DESCONTO                  VARCHAR2(500),
    TIPO_DESCONTO                  VARCHAR2(500),
    DESCONTO                       VARCHAR2(500),
    DESCONTO_DIARIO                VARCHAR2(500),
    DESPESAS                       VARCHAR2(500),
    ABATIMENTO                     VARCHAR2(500),
    MULTA                          VARCHAR2(500),
    MORA_DIARIA                    VARCHAR2(500),
    TAXA_BOLETO                    VARCHAR2(500),
    USUARIO                        VARCHAR2(30),
    DATA                           DATE
);
CREATE INDEX IX_DESTINO_APROVADO_TITULO ON QUIRA_FIN.DESTINO_APROVADO (SEQUENCIAL_TITULO_PAGAR);

-- What the titles approved, and the rows batches hold unanswered, direct their money to
-- when this table comes: taken to be what was approved.
INSERT INTO QUIRA_FIN.DESTINO_APROVADO
SELECT V.*, USER, SYSDATE FROM QUIRA_FIN.V_DESTINO_PAGAMENTO V
 WHERE V.SEQUENCIAL_TITULO_PAGAR IN (SELECT T.SEQUENCIAL_TITULO_PAGAR FROM QUIRA_FIN.TITULO_PAGAR T
                                      WHERE T.SITUACAO_APROVACAO IN ('A', 'V'))
    OR V.ID_TITULO_PAGAR_MODALIDADE IN (SELECT COALESCE(I.ID_TITULO_PAGAR_MODALIDADE, T.ID_TITULO_PAGAR_MODALIDADE)
                                          FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I
                                          JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR
                                         WHERE I.RETORNO IS NULL);
