-- The demo's Itaú account 0350/12345 with the check digit Itaú's rule gives it: modulus 10
-- over agency and account is 1, which the boleto's bar code computes, where the account
-- and its collection parameters carried 7, so the boleto printed one account, paid into
-- another and the remittance registered the titles under the first. Rows changed since
-- are left as they are.
UPDATE QUIRA_FIN.CONTA_CORRENTE SET DIGITO_CONTA = '1'
 WHERE SEQUENCIAL_CONTA_CORRENTE = 1 AND NUMERO_CONTA = '12345' AND DIGITO_CONTA = '7';
UPDATE QUIRA_FIN.PARAMETRO_COBRANCA SET DIGITO_CEDENTE = '1'
 WHERE SEQUENCIAL_CONTA_CORRENTE = 1 AND CODIGO_CEDENTE = '12345' AND DIGITO_CEDENTE = '7';
