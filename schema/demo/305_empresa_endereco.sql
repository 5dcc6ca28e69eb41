-- The demonstration company's address, as its remittance files state it.
UPDATE QUIRA_FIS.EMPRESA
   SET TIPO_PESSOA = 'J', ENDERECO = 'Av. Paulista', NUMERO = '1000', CIDADE = 'São Paulo', UF = 'SP',
       CEP = '01310-100'
 WHERE CODIGO_EMPRESA = 1;
