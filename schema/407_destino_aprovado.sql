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
       cast(trim(BF.CODIGO_ISPB) AS VARCHAR2(500)) AS CODIGO_ISPB
  FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M
  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  -- The row keeps its bank as typed text ("033"), the register as a number: both read as
  -- the three digits of the bank's code, which no engine converts by itself alike.
  LEFT JOIN QUIRA_FIN.BANCO BF ON LPAD(TO_CHAR(BF.CODIGO_BANCO), 3, '0') = LPAD(trim(M.CODIGO_BANCO_FORNECEDOR), 3, '0');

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
