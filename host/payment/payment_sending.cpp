/*
 * Sends electronic payment batches through bank-specific writer modules that share one host form
 * of queries and one dialog. The SQL texts come first, then the table of entries that ties a verb
 * and an exported function to the batches it serves, then the class that runs one entry. A run
 * goes selectBatch(), which leaves m_pagamento on the batch and opens its account's parameters,
 * then send(), then fileName(), situacao() and writtenPath(), which read the result through that
 * same cursor. Checks on earlier sends and on bank answers use queries of their own, so they need
 * no selection and don't disturb it.
 */
#include "host/payment/payment_sending.h"

#include "host/file_choice.h"
#include "host/module_library.h"
#include "host/payment/tax_id_checks.h"
#include "include/quirafin/exports.h"

#include "platform/db/field.h"

#include <QFileInfo>
#include <QStringList>

namespace host {

namespace payment_sql {

// The batch view's rows of one state; the screen adds the company and the banks its
// entry serves (a condition of its own, never a typed value) before the order.
const QString pagamento = QStringLiteral(
    "select V.*, TO_CHAR(V.DATA_PAGAMENTO, 'YYYYMMDD') as DATA_PAGAMENTO_ARQUIVO from QUIRA_FIN.V_PAGAMENTO_ELETRONICO V"
    " where V.SITUACAO = :situacao and V.TIPO = 'E' and V.CODIGO_EMPRESA = :codigo_empresa /*BANCOS*/"
    " order by V.DATA desc, V.DATA_PAGAMENTO desc");

// The settings of one account, one row. The inner joins give no row at all when the parameters,
// account, company or branch is missing, while a missing bank row only leaves the layout versions
// null. As an example of the split digit, account 12345 with digit 67 gives account 123456 and
// digit 7. The postal code is cut by position, so 01310-100 and 01310100 both give 01310 and 100.
const QString parametro = QStringLiteral(
    "select P.*, E.RAZAO_SOCIAL as RAZAO_SOCIAL_EMPRESA,"
    " case when E.TIPO_PESSOA = 'J' then '02' else '01' end as TIPO_INSCRICAO_EMPRESA, C.CNPJ as CNPJ_EMPRESA,"
    " C.IDENTIFICACAO_EMPRESA, C.CONTA_COMPLEMENTAR, C.CODIGO_CONVENIO_PAGFOR as CODIGO_CONVENIO_PAGAMENTO,"
    " A.CODIGO_BANCO, B.NOME as BANCO, A.CODIGO_AGENCIA, A.DIGITO_AGENCIA, A.NOME as AGENCIA,"
    " A.ENDERECO as ENDERECO_AGENCIA, C.NUMERO_CONTA, C.DIGITO_CONTA, C.NOME_CONTA,"
    // A two-character digit: the account takes all but its last character.
    " case when length(C.DIGITO_CONTA) > 1 then C.NUMERO_CONTA || substr(C.DIGITO_CONTA, 1, length(C.DIGITO_CONTA) - 1)"
    " else C.NUMERO_CONTA end as NUMERO_CONTA_HSBC,"
    " case when length(C.DIGITO_CONTA) > 1 then substr(C.DIGITO_CONTA, length(C.DIGITO_CONTA), 1)"
    " else C.DIGITO_CONTA end as DIGITO_CONTA_HSBC,"
    " case when length(C.DIGITO_CONTA) > 1 then C.NUMERO_CONTA || substr(C.DIGITO_CONTA, 1, length(C.DIGITO_CONTA) - 1)"
    " else C.NUMERO_CONTA end as NUMERO_CONTA_BRASIL,"
    " case when length(C.DIGITO_CONTA) > 1 then substr(C.DIGITO_CONTA, length(C.DIGITO_CONTA), 1)"
    " else C.DIGITO_CONTA end as DIGITO_CONTA_BRASIL,"
    " E.ENDERECO || ' ' || E.NUMERO as ENDERECO, E.CIDADE, E.UF, replace(substr(E.CEP, 1, 5), '-', '') as CEP,"
    " replace(substr(E.CEP, 6, 4), '-', '') as COMPLEMENTO_CEP,"
    " substr(to_char(A.CODIGO_BANCO), 1, 3) || substr(A.CODIGO_AGENCIA, 1, 5) || lpad(C.IDENTIFICACAO_EMPRESA, 12, '0')"
    " as CODIGO_CONVENIO_SANTANDER,"
    " B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.VERSAO_LEIAUTE_LOTE_PAGFOR, B.VERSAO_LEIAUTE_ARQUIVO, B.DENSIDADE_GRAVACAO_PAGFOR"
    " from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P"
    " join QUIRA_FIN.CONTA_CORRENTE C on C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
    " join QUIRA_FIS.EMPRESA E on E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
    " join QUIRA_FIN.AGENCIA A on A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
    " left join QUIRA_FIN.BANCO B on B.CODIGO_BANCO = A.CODIGO_BANCO"
    " where P.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente");

namespace {

// The 15-character form a tax number takes in the PAGFOR files: its digits, all but the
// last two right-padded with zeros to 13, then the last two.
QString pagforTaxNumber(const QString &column)
{
    // The number without its dots, slash and hyphen (the zero stands for itself).
    const QString digits = QStringLiteral("translate(%1, '0-./', '0')").arg(column);
    // A CPF 123.456.789-09 becomes 12345678909; its first nine digits are padded to 1234567890000
    // and 09 is appended, giving 123456789000009. A 14-digit CNPJ gets just one zero, before its
    // last two digits. The translate keeps a zero in both lists because Oracle takes an empty
    // target list as null and would return null for every number.
    return QStringLiteral("rpad(substr(%1, 1, length(%1) - 2), 13, '0') || substr(%1, length(%1) - 1, 2)").arg(digits);
}

// The modality's payee, or the supplier's for the banks whose pages leave it to the
// supplier's register.
QString payeeOr(const QString &modality, const QString &supplier)
{
    // Oracle stores an empty string as null, so for these three banks a blank modality column
    // falls back to the supplier as well. For other banks a blank stays blank in the file's data.
    // The text relies on the aliases M and F of titleItems().
    return QStringLiteral("case when M.CODIGO_BANCO_MODALIDADE in (399, 341, 1) then coalesce(%1, %2) else %1 end")
        .arg(modality, supplier);
}

// A batch item pays by the modality row the batch was made of; an item that names none,
// by the row its title names.
#define QUIRA_ITEM_MODALITY "coalesce(I.ID_TITULO_PAGAR_MODALIDADE, T.ID_TITULO_PAGAR_MODALIDADE)"
// The macro exists beside this string because the lot query pastes the expression between literals
// at compile time, while titleItems() needs it as an argument. Both must pick the same modality
// row, or an item could be written under a lot that was never numbered for it.
const QString kItemModality = QStringLiteral(QUIRA_ITEM_MODALITY);

// Days late, whole days; on a Monday a due date of the weekend before counts from the
// Monday.
const QString kDiasAtraso = QStringLiteral(
    "case when P.DATA_PAGAMENTO is null or T.DATA_VENCIMENTO_ORIGINAL is null then 0"
    " when to_char(P.DATA_PAGAMENTO, 'D') = '2' then cast(trunc(P.DATA_PAGAMENTO) - (trunc(T.DATA_VENCIMENTO_ORIGINAL)"
    " + case to_char(T.DATA_VENCIMENTO_ORIGINAL, 'D') when '7' then 2 when '1' then 1 else 0 end) as integer)"
    " else cast(trunc(P.DATA_PAGAMENTO) - trunc(T.DATA_VENCIMENTO_ORIGINAL) as integer) end");

} // namespace

// Builds the title half of the union in the arquivo query. It has no WHERE: the outer query
// filters by batch. An item with no matching modality or supplier drops out through the inner
// joins; a missing company, INSS parameter or payee bank only leaves nulls. It runs while the
// constants are initialised, so the strings it uses must stay defined above arquivo, in this same
// source. A column added here needs its partner at the same position in kTransferColumns.
QString titleItems()
{
    // Used twice, for CNPJ_FAVORECIDO and inside INFORMACAO_PIX. CPF_FAVORECIDO is built from the
    // modality's number alone, with no fall back to the supplier.
    const QString payeeTaxNumber = payeeOr(QStringLiteral("trim(M.CNPJ_CPF_FAVORECIDO)"), QStringLiteral("F.CGC"));
    // Trimmed because the split below tests the length: a digit stored as 7 and a blank would
    // count as two characters and the 7 would be moved into the account number.
    const QString payeeDigit = QStringLiteral("trim(M.DIGITO_CONTA_FORNECEDOR)");
    // The %1 to %8 marks follow the order of the arguments at the end. In the days late, a title
    // due on Saturday and paid on Monday counts 2 - 2 = 0, and one due on Friday counts 3; Oracle
    // numbers weekdays by the session's territory, and the text expects Sunday to be 1.
    // DATA_VENCIMENTO changes format with the bank: day first for 399, year first for the rest.
    return QStringLiteral(
        "select 'D' as TIPO, I.SEQUENCIAL_PAGAMENTO, T.CODIGO_EMPRESA, E.RAZAO_SOCIAL as RAZAO_SOCIAL_EMPRESA,"
        " E.CNPJ as CGC_EMPRESA, I.SEQUENCIAL_ITEM_PAGAMENTO, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,"
        " T.NUMERO_TITULO_BANCO, T.DATA_EMISSAO as DATA_EMISSAO_SEM_FORMATO,"
        " to_char(T.DATA_EMISSAO, 'YYYYMMDD') as DATA_EMISSAO, T.DATA_VENCIMENTO as DATA_VENCIMENTO_SEM_FORMATO,"
        " case when M.CODIGO_BANCO_MODALIDADE = 399 then to_char(T.DATA_VENCIMENTO, 'DDMMYYYY')"
        " else to_char(T.DATA_VENCIMENTO, 'YYYYMMDD') end as DATA_VENCIMENTO,"
        " to_char(T.DATA_DESCONTO, 'YYYYMMDD') as DATA_DESCONTO, T.DATA_DESCONTO as DATA_DESCONTO1,"
        " T.DATA_VENCIMENTO_ORIGINAL, T.TIPO_DESCONTO, T.DESCONTO, T.DESCONTO_DIARIO, T.DESPESAS, T.ABATIMENTO,"
        " T.MULTA, T.MORA_DIARIA, %1 as DIAS_ATRASO,"
        " M.TIPO_DOCUMENTO, M.DIGITO_CODIGO_BARRA, M.DATA_VENCIMENTO_BOLETO, M.DATA_PAGAMENTO_BOLETO,"
        " case when M.CODIGO_INDICE = 1 then 9 else M.CODIGO_INDICE end as CODIGO_INDICE, M.CODIGO_INDICE as CODIGO_MOEDA,"
        " M.VALOR_DOCUMENTO, M.CARTEIRA, M.NOSSO_NUMERO, M.FATOR_VENCIMENTO, M.CAMPO_LIVRE,"
        " M.MODALIDADE_PAGAMENTO, M.DESCRICAO_MODALIDADE, M.INSTRUCAO, M.FINALIDADE_DOC,"
        " M.TIPO_CONTA as TIPO_CONTA_TITULO_PAGAR, F.TIPO_PESSOA, T.CODIGO_FORNECEDOR,"
        " F.RAZAO_SOCIAL as RAZAO_SOCIAL_FORNECEDOR, F.ENDERECO || ' ' || F.NUMERO as ENDERECO_FORNECEDOR,"
        " F.BAIRRO as BAIRRO_FORNECEDOR, F.CIDADE as CIDADE_FORNECEDOR, F.CEP as CEP_FORNECEDOR,"
        " F.UF as UF_FORNECEDOR, F.EMAIL as EMAIL_FORNECEDOR, F.FONE as FONE_FORNECEDOR, F.CGC as CGC_FORNECEDOR,"
        " %2 as CPF_FORNECEDOR,"
        " case when M.CODIGO_BANCO_MODALIDADE = 33 then M.TIPO_CONTA when M.TIPO_CONTA = 'CC' then '1'"
        " when M.TIPO_CONTA = 'PP' then '2' else M.TIPO_CONTA end as TIPO_CONTA,"
        " M.CODIGO_BANCO_FORNECEDOR, M.CODIGO_AGENCIA_FORNECEDOR, M.DIGITO_AGENCIA_FORNECEDOR,"
        " M.CONTA_CORRENTE_FORNECEDOR as CONTA_CORRENTE, M.DIGITO_CONTA_FORNECEDOR as DIGITO_CONTA_CORRENTE,"
        " case when length(%3) > 1 then M.CONTA_CORRENTE_FORNECEDOR || substr(%3, 1, length(%3) - 1)"
        " else M.CONTA_CORRENTE_FORNECEDOR end as CONTA_CORRENTE_HSBC,"
        " case when length(%3) > 1 then substr(%3, length(%3), 1) else %3 end as DIGITO_CONTA_CORRENTE_HSBC,"
        " %4 as RAZAO_SOCIAL_FAVORECIDO, %5 as TIPO_PESSOA_FAVORECIDO, %6 as CNPJ_FAVORECIDO,"
        " %7 as CPF_FAVORECIDO, to_char(M.HORA_CONSULTA_SALDO, 'HH24MI') as HORA_CONSULTA_SALDO,"
        " M.VALOR as VALOR_BRUTO, M.CODIGO_COMPENSACAO, coalesce(PI.CODIGO, '0') as CODIGO_PARAMETRO_PAG_INSS,"
        " M.TIPO_CONTRIBUINTE, M.ID_CONTRIBUINTE, M.NOME_CONTRIBUINTE, M.CODIGO_RECEITA_TRIBUTO,"
        " M.NUMERO_REFERENCIA_TRIBUTO, M.CODIGO_DIVIDA_ATIVA, M.INSCRICAO_ESTADUAL as INSCRICAO_ESTADUAL_TRIBUTO,"
        " M.NUMERO_PARCELA_NOTIFICACAO, M.EXERCICIO, M.RENAVAM, M.NOVO_RENAVAM, M.UNIDADE_FEDERATIVA,"
        " M.CODIGO_MUNICIPIO, M.PLACA, M.VALOR_RECEITA_BRUTA_ACUMULADA, M.PAGAMENTO_FGTS, M.ID_FGTS,"
        " M.NUMERO_LACRE_CONECT_SOCIAL, M.DIGITO_LACRE_CONECT_SOCIAL, BF.NOME as NOME_BANCO_FORNECEDOR, BF.CODIGO_ISPB,"
        " M.CODIGO_FILIAL, M.LINHA_DIGITAVEL_BOLETO, M.CODIGO_BARRA_BOLETO, M.VALOR_HONORARIO, M.VALOR_OUTRAS_ENTIDADES,"
        " T.TAXA_BOLETO, T.VALOR as VALOR_NOMINAL_TITULO, T.ORIGEM, M.CODIGO_RASTREAMENTO, M.CODIGO_MOTIVO_ALEGACAO,"
        " M.RECONHECIMENTO_DIVIDA, M.MOEDA, M.RAZAO_SOCIAL_PAGADOR, M.TIPO_PESSOA_PAGADOR, M.CNPJ_CPF_PAGADOR,"
        " M.RAZAO_SOCIAL_SACADOR, M.TIPO_PESSOA_SACADOR, M.CNPJ_CPF_SACADOR, M.TIPO_CHAVE, M.CHAVE_PIX, M.PIX_QRCODE,"
        " case when M.MODALIDADE_PAGAMENTO in ('45', '47') then 1 else 0 end as REMESSA_PIX,"
        " lpad(QUIRA.SO_NUMERO(%6), 14, '0') || BF.CODIGO_ISPB || M.TIPO_CONTA as INFORMACAO_PIX,"
        " M.COMP_TIPO_SERVICO, P.DATA_PAGAMENTO as DATA_PAGAMENTO_SEM_FORMATO, T.OBSERVACAO_PAGFOR,"
        " M.INDICATIVO_FORMA_PAGAMENTO, M.VALOR_ATUALIZACAO_MONETARIA"
        " from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        " join QUIRA_FIN.PAGAMENTO_ELETRONICO P on P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
        " join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
        " join QUIRA_FIN.TITULO_PAGAR_MODALIDADE M on M.ID_TITULO_PAGAR_MODALIDADE = %8"
        " join QUIRA_MAT.FORNECEDOR F on F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        " left join QUIRA_FIS.EMPRESA E on E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " left join QUIRA_RH.PARAMETRO_PAGAMENTO_INSS PI on PI.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS"
        " left join QUIRA_FIN.BANCO BF on BF.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR")
        .arg(kDiasAtraso, pagforTaxNumber(QStringLiteral("F.CGC")), payeeDigit,
             payeeOr(QStringLiteral("M.RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("F.RAZAO_SOCIAL")),
             payeeOr(QStringLiteral("M.TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F.TIPO_PESSOA")), payeeTaxNumber,
             pagforTaxNumber(QStringLiteral("trim(M.CNPJ_CPF_FAVORECIDO)")), kItemModality);
}

namespace {

// Transfers to the company's own accounts: the destination account's company stands in
// for the supplier and the payee, in the columns of the title items, in their order. Where
// a title item takes a column from a table, a transfer gives it in that column's type, as
// Oracle asks of a union's branches; the engine, too, runs a union whose branches agree
// so as one statement, rather than copying every row from the union to the query around it.
struct TransferColumn {
    // The alias, which documents the position; in a union the result takes its column names from
    // the first branch, the title items.
    const char *name;
    // SQL over the aliases that transferItems() joins: X, P, EP, CD, AD and ED. A %1 in it is
    // filled with the destination company's 15-character tax number.
    const char *expression;
    // Left null, the expression goes into the select as it stands.
    const char *type = nullptr;  // the expression cast to it
};

// A union pairs columns by position, not by name, so an entry moved or left out would shift each
// later value into the wrong column, or make Oracle reject the types. The entries are plain
// literals, so the table is ready before the arquivo string is built from it at start-up.
const TransferColumn kTransferColumns[] = {
    {"TIPO", "'T'"},
    {"SEQUENCIAL_PAGAMENTO", "X.SEQUENCIAL_PAGAMENTO"},
    {"CODIGO_EMPRESA", "P.CODIGO_EMPRESA"},
    {"RAZAO_SOCIAL_EMPRESA", "EP.RAZAO_SOCIAL"},
    {"CGC_EMPRESA", "EP.CNPJ"},
    {"SEQUENCIAL_ITEM_PAGAMENTO", "X.ID_ITEM_PAGAMENTO_TRANSF"},
    {"SEQUENCIAL_TITULO_PAGAR", "0", "INTEGER"},
    {"NUMERO_TITULO", "substr(X.DOCUMENTO || '/' || X.COMPLEMENTO, 1, 35)", "VARCHAR2(35)"},
    {"NUMERO_TITULO_BANCO", "X.DOCUMENTO"},
    {"DATA_EMISSAO_SEM_FORMATO", "null", "DATE"},
    {"DATA_EMISSAO", "'00000000'"},
    {"DATA_VENCIMENTO_SEM_FORMATO", "P.DATA_PAGAMENTO"},
    {"DATA_VENCIMENTO", "to_char(P.DATA_PAGAMENTO, 'YYYYMMDD')"},
    {"DATA_DESCONTO", "'00000000'"},
    {"DATA_DESCONTO1", "null", "DATE"},
    {"DATA_VENCIMENTO_ORIGINAL", "P.DATA_PAGAMENTO"},
    {"TIPO_DESCONTO", "'P'", "VARCHAR2(1)"},
    {"DESCONTO", "0", "NUMBER"},
    {"DESCONTO_DIARIO", "0", "NUMBER"},
    {"DESPESAS", "0", "NUMBER"},
    {"ABATIMENTO", "0", "NUMBER"},
    {"MULTA", "0", "NUMBER"},
    {"MORA_DIARIA", "0", "NUMBER"},
    {"DIAS_ATRASO", "0"},
    {"TIPO_DOCUMENTO", "'01'", "VARCHAR2(2)"},
    {"DIGITO_CODIGO_BARRA", "'0'", "VARCHAR2(1)"},
    {"DATA_VENCIMENTO_BOLETO", "null", "DATE"},
    {"DATA_PAGAMENTO_BOLETO", "null", "DATE"},
    {"CODIGO_INDICE", "9"},
    {"CODIGO_MOEDA", "9", "INTEGER"},
    {"VALOR_DOCUMENTO", "X.VALOR"},
    {"CARTEIRA", "'0'", "VARCHAR2(5)"},
    {"NOSSO_NUMERO", "null", "VARCHAR2(1)"},
    {"FATOR_VENCIMENTO", "'0'", "VARCHAR2(4)"},
    {"CAMPO_LIVRE", "X.TIPO_DOCUMENTO"},
    {"MODALIDADE_PAGAMENTO", "X.MODALIDADE_PAGAMENTO"},
    {"DESCRICAO_MODALIDADE", "' '", "VARCHAR2(1)"},
    {"INSTRUCAO", "null", "VARCHAR2(1)"},
    {"FINALIDADE_DOC", "X.FINALIDADE_DOC"},
    {"TIPO_CONTA_TITULO_PAGAR", "X.TIPO_CONTA"},
    {"TIPO_PESSOA", "ED.TIPO_PESSOA"},
    {"CODIGO_FORNECEDOR", "ED.CODIGO_EMPRESA"},
    {"RAZAO_SOCIAL_FORNECEDOR", "ED.RAZAO_SOCIAL"},
    {"ENDERECO_FORNECEDOR", "ED.ENDERECO || ' ' || ED.NUMERO"},
    {"BAIRRO_FORNECEDOR", "null", "VARCHAR2(1)"},
    {"CIDADE_FORNECEDOR", "ED.CIDADE"},
    {"CEP_FORNECEDOR", "ED.CEP"},
    {"UF_FORNECEDOR", "ED.UF"},
    {"EMAIL_FORNECEDOR", "null", "VARCHAR2(1)"},
    {"FONE_FORNECEDOR", "null", "VARCHAR2(1)"},
    {"CGC_FORNECEDOR", "ED.CNPJ"},
    {"CPF_FORNECEDOR", "%1"},
    {"TIPO_CONTA", "'1'"},
    {"CODIGO_BANCO_FORNECEDOR", "AD.CODIGO_BANCO", "VARCHAR2(3)"},
    {"CODIGO_AGENCIA_FORNECEDOR", "AD.CODIGO_AGENCIA"},
    {"DIGITO_AGENCIA_FORNECEDOR", "AD.DIGITO_AGENCIA"},
    {"CONTA_CORRENTE", "CD.NUMERO_CONTA"},
    {"DIGITO_CONTA_CORRENTE", "CD.DIGITO_CONTA"},
    {"CONTA_CORRENTE_HSBC", "coalesce(CD.NUMERO_CONTA, null)"},
    {"DIGITO_CONTA_CORRENTE_HSBC", "coalesce(CD.DIGITO_CONTA, null)"},
    {"RAZAO_SOCIAL_FAVORECIDO", "coalesce(ED.RAZAO_SOCIAL, null)"},
    {"TIPO_PESSOA_FAVORECIDO", "coalesce(ED.TIPO_PESSOA, null)"},
    {"CNPJ_FAVORECIDO", "coalesce(ED.CNPJ, null)"},
    {"CPF_FAVORECIDO", "coalesce(ED.CNPJ, null)"},
    {"HORA_CONSULTA_SALDO", "null"},
    {"VALOR_BRUTO", "X.VALOR"},
    {"CODIGO_COMPENSACAO", "null", "VARCHAR2(1)"},
    {"CODIGO_PARAMETRO_PAG_INSS", "'0'"},
    {"TIPO_CONTRIBUINTE", "null", "VARCHAR2(1)"},
    {"ID_CONTRIBUINTE", "null", "VARCHAR2(1)"},
    {"NOME_CONTRIBUINTE", "null", "VARCHAR2(1)"},
    {"CODIGO_RECEITA_TRIBUTO", "null", "VARCHAR2(1)"},
    {"NUMERO_REFERENCIA_TRIBUTO", "null", "VARCHAR2(1)"},
    {"CODIGO_DIVIDA_ATIVA", "null", "VARCHAR2(1)"},
    {"INSCRICAO_ESTADUAL_TRIBUTO", "null", "VARCHAR2(1)"},
    {"NUMERO_PARCELA_NOTIFICACAO", "null", "VARCHAR2(1)"},
    {"EXERCICIO", "null", "VARCHAR2(1)"},
    {"RENAVAM", "null", "VARCHAR2(1)"},
    {"NOVO_RENAVAM", "null", "VARCHAR2(1)"},
    {"UNIDADE_FEDERATIVA", "null", "VARCHAR2(1)"},
    {"CODIGO_MUNICIPIO", "null", "VARCHAR2(1)"},
    {"PLACA", "null", "VARCHAR2(1)"},
    {"VALOR_RECEITA_BRUTA_ACUMULADA", "null", "NUMBER"},
    {"PAGAMENTO_FGTS", "null", "INTEGER"},
    {"ID_FGTS", "null", "VARCHAR2(1)"},
    {"NUMERO_LACRE_CONECT_SOCIAL", "null", "VARCHAR2(1)"},
    {"DIGITO_LACRE_CONECT_SOCIAL", "null", "VARCHAR2(1)"},
    {"NOME_BANCO_FORNECEDOR", "null", "VARCHAR2(1)"},
    {"CODIGO_ISPB", "null", "VARCHAR2(1)"},
    {"CODIGO_FILIAL", "null", "VARCHAR2(1)"},
    {"LINHA_DIGITAVEL_BOLETO", "null", "VARCHAR2(1)"},
    {"CODIGO_BARRA_BOLETO", "null", "VARCHAR2(1)"},
    {"VALOR_HONORARIO", "0", "NUMBER"},
    {"VALOR_OUTRAS_ENTIDADES", "0", "NUMBER"},
    {"TAXA_BOLETO", "0", "NUMBER"},
    {"VALOR_NOMINAL_TITULO", "X.VALOR"},
    {"ORIGEM", "'X'", "VARCHAR2(1)"},
    {"CODIGO_RASTREAMENTO", "null", "VARCHAR2(1)"},
    {"CODIGO_MOTIVO_ALEGACAO", "null", "VARCHAR2(1)"},
    {"RECONHECIMENTO_DIVIDA", "null", "VARCHAR2(1)"},
    {"MOEDA", "null", "VARCHAR2(1)"},
    {"RAZAO_SOCIAL_PAGADOR", "null", "VARCHAR2(1)"},
    {"TIPO_PESSOA_PAGADOR", "null", "VARCHAR2(1)"},
    {"CNPJ_CPF_PAGADOR", "null", "VARCHAR2(1)"},
    {"RAZAO_SOCIAL_SACADOR", "null", "VARCHAR2(1)"},
    {"TIPO_PESSOA_SACADOR", "null", "VARCHAR2(1)"},
    {"CNPJ_CPF_SACADOR", "null", "VARCHAR2(1)"},
    {"TIPO_CHAVE", "null", "VARCHAR2(1)"},
    {"CHAVE_PIX", "null", "VARCHAR2(1)"},
    {"PIX_QRCODE", "null", "VARCHAR2(1)"},
    {"REMESSA_PIX", "coalesce(P.REMESSA_PIX, null)"},
    {"INFORMACAO_PIX", "null"},
    {"COMP_TIPO_SERVICO", "null", "VARCHAR2(1)"},
    {"DATA_PAGAMENTO_SEM_FORMATO", "P.DATA_PAGAMENTO"},
    {"OBSERVACAO_PAGFOR", "null", "VARCHAR2(1)"},
    {"INDICATIVO_FORMA_PAGAMENTO", "'1'", "VARCHAR2(1)"},
    {"VALOR_ATUALIZACAO_MONETARIA", "0", "NUMBER"},
};

} // namespace

// Builds the transfer half of the union from the table above. Like the title half it has no WHERE.
// The destination account is reached through SEQUENCIAL_CONTA_DESTINO, and each join is an inner
// one, so a transfer whose account, branch or company is missing gives no row.
QString transferItems()
{
    QStringList columns;
    for (const TransferColumn &c : kTransferColumns) {
        const QString expression = QString::fromLatin1(c.expression);
        // With a type, the DESCONTO entry becomes cast(0 as NUMBER) as DESCONTO; without one, TIPO
        // becomes 'T' as TIPO. The brackets round the conditional make the alias follow both
        // forms.
        columns << (c.type ? QStringLiteral("cast(%1 as %2)").arg(expression, QLatin1String(c.type)) : expression)
                       + QStringLiteral(" as ") + QLatin1String(c.name);
    }
    // The outer brackets matter: without them arg() would apply to the FROM text alone and the %1
    // of CPF_FORNECEDOR, which sits in the column list, would stay in the SQL.
    return (QStringLiteral("select ") + columns.join(QStringLiteral(", "))
            + QStringLiteral(
                " from QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X"
                " join QUIRA_FIN.PAGAMENTO_ELETRONICO P on P.SEQUENCIAL_PAGAMENTO = X.SEQUENCIAL_PAGAMENTO"
                " join QUIRA_FIS.EMPRESA EP on EP.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                " join QUIRA_FIN.CONTA_CORRENTE CD on CD.SEQUENCIAL_CONTA_CORRENTE = X.SEQUENCIAL_CONTA_DESTINO"
                " join QUIRA_FIN.AGENCIA AD on AD.SEQUENCIAL_AGENCIA = CD.SEQUENCIAL_AGENCIA"
                " join QUIRA_FIS.EMPRESA ED on ED.CODIGO_EMPRESA = CD.CODIGO_EMPRESA"))
        .arg(pagforTaxNumber(QStringLiteral("ED.CNPJ")));
}

// The items of the batch with everything the writers read; the text ends in its open
// WHERE on alias V so that the writers can narrow it to one lot.
const QString arquivo = QStringLiteral(
    "select V.*, count(*) over () as QTD_PAGAMENTOS, sum(V.VALOR_BRUTO) over () as VALOR_TOTAL,"
    " case when V.DIAS_ATRASO > 0 then V.DIAS_ATRASO * V.MORA_DIARIA else 0 end as VALOR_MORA"
    " from (%1 union all %2) V"
    " where V.SEQUENCIAL_PAGAMENTO = :sequencial_pagamento and :data_pagamento is not null")
    .arg(titleItems(), transferItems());

// The next file number for a payment date, taken from the last two characters of the names already
// used. Names ending in 00 and 01 give 2; with no name yet, max() is null and the coalesce gives
// 0. The names must therefore end in two digits, which works because they are stored without the
// extension that writtenPath() adds.
const QString remessa = QStringLiteral(
    "select coalesce(max(cast(substr(NOME_ARQUIVO, length(NOME_ARQUIVO) - 1, 2) as integer)) + 1, 0) as REMESSA"
    " from QUIRA_FIN.PAGAMENTO_ELETRONICO where NOME_ARQUIVO is not null"
    " and cast(DATA_PAGAMENTO as integer) = cast(:data as integer)");

// One row per distinct pair of purpose and modality in the batch, numbered from 1, with the total
// beside each. The union removes repeats between titles and transfers: a pair found in both, plus
// another found only in titles, gives lots 1 and 2 and a total of 2. Items with no purpose produce
// no lot.
const QString lote = QStringLiteral(
    "select FINALIDADE_DOC, MODALIDADE_PAGAMENTO,"
    " row_number() over (order by FINALIDADE_DOC, MODALIDADE_PAGAMENTO) as NUMERO_LOTE,"
    " count(*) over () as QTDE_LOTES"
    " from (select distinct M.FINALIDADE_DOC, M.MODALIDADE_PAGAMENTO"
    " from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
    " join QUIRA_FIN.TITULO_PAGAR_MODALIDADE M on M.ID_TITULO_PAGAR_MODALIDADE = " QUIRA_ITEM_MODALITY
    " where I.SEQUENCIAL_PAGAMENTO = :sequencial_pagamento and M.FINALIDADE_DOC is not null"
    " union select distinct X.FINALIDADE_DOC, X.MODALIDADE_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X"
    " where X.SEQUENCIAL_PAGAMENTO = :sequencial_pagamento and X.FINALIDADE_DOC is not null)");

#undef QUIRA_ITEM_MODALITY

} // namespace payment_sql

namespace {

// Banks whose batches an entry of their own sends; the generic CNAB 240 entry sends the
// others.
#define QUIRA_OWN_WRITER_BANKS "1, 33, 237, 341, 356, 399, 409, 422, 745"

// The table is built on the first call and lives until the program ends, so pointers and
// references into it stay valid.
const std::vector<RemittanceEntry> &entries()
{
    // Each row gives the verb, the exported function, the title, the condition on view alias V
    // and, where it differs from the default, the file extension. A bank given its own row must
    // also join QUIRA_OWN_WRITER_BANKS, or the generic CNAB 240 entry would list its batches too.
    // The two Bradesco PAGFOR rows share a condition, so a CNAB 500 batch appears under both. A
    // batch with no bank code matches no row, since a null satisfies neither = nor not in.
    static const std::vector<RemittanceEntry> all = {
    {"itau", "ex_gera_pagamento_eletronico_itau", "Enviar pagamento eletrônico - Itaú", "V.CODIGO_BANCO = 341"},
    // Santander, Real and HSBC.
    {"santander", "ex_gera_pagamento_eletronico_santander", "Enviar pagamento eletrônico - Santander",
     "V.CODIGO_BANCO = 33", ".TXT"},
    {"real", "ex_gera_pagamento_eletronico_real", "Enviar pagamento eletrônico - Real", "V.CODIGO_BANCO = 356"},
    {"hsbc", "ex_gera_pagamento_eletronico_hsbc", "Enviar pagamento eletrônico - HSBC", "V.CODIGO_BANCO = 399"},
    {"cnab240", "ex_gera_pagamento_eletronico_cnab240",
     "Enviar pagamento eletrônico - CNAB 240 (banco do cadastro)",
     "V.CODIGO_BANCO not in (" QUIRA_OWN_WRITER_BANKS ")"},
    {"bradesco-cnab240", "ex_gera_pagamento_eletronico_bradescocnab240",
     "Enviar pagamento eletrônico - Bradesco CNAB 240", "V.CODIGO_BANCO = 237 and V.LEIAUTE_PAGFOR = 'CNAB 240'"},
    {"brasil", "ex_gera_pagamento_eletronico_brasil", "Enviar pagamento eletrônico - Banco do Brasil",
     "V.CODIGO_BANCO = 1"},
    // The banks' own layouts; Bradesco's by the layout its register row names.
    {"bradesco", "ex_gera_pagamento_eletronico_bradesco", "Enviar pagamento eletrônico - Bradesco PAGFOR",
     "V.CODIGO_BANCO = 237 and V.LEIAUTE_PAGFOR = 'CNAB 500'"},
    {"bradesco-v2", "ex_gera_pagamento_eletronico_bradesco_v2",
     "Enviar pagamento eletrônico - Bradesco PAGFOR (versão 2)", "V.CODIGO_BANCO = 237 and V.LEIAUTE_PAGFOR = 'CNAB 500'"},
    {"unibanco", "ex_gera_pagamento_eletronico_unibanco", "Enviar pagamento eletrônico - Unibanco", "V.CODIGO_BANCO = 409"},
    {"safra", "ex_gera_pagamento_eletronico_safra", "Enviar pagamento eletrônico - Safra", "V.CODIGO_BANCO = 422"},
    {"citibank", "ex_gera_pagamento_eletronico_citibank", "Enviar pagamento eletrônico - Citibank",
     "V.CODIGO_BANCO = 745"},
    };
    return all;
}

#undef QUIRA_OWN_WRITER_BANKS

// Read from the table by number alone, so it finds a batch whatever its state, company or bank.
// Both situacaoOf() and the second step of lastSend() use it.
const QString kSqlState = QStringLiteral(
    "select SITUACAO, NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = :pagamento");
// The highest send number comes first, so the first row is the latest send.
const QString kSqlLastSend = QStringLiteral(
    "select ENVIO, NOME_ARQUIVO, CAMINHO_ARQUIVO, ESTACAO, DATA from QUIRA_FIN.ENVIO_REMESSA_HISTORICO"
    " where SEQUENCIAL_PAGAMENTO = :pagamento order by ENVIO desc");

// Leaves out the conditions of the list query and returns the columns they test, so that
// selectBatch() can tell which one kept the batch off the list.
const QString kSqlBatch = QStringLiteral(
    "select V.SITUACAO, V.TIPO, V.CODIGO_EMPRESA, V.CODIGO_BANCO, V.LEIAUTE_PAGFOR"
    " from QUIRA_FIN.V_PAGAMENTO_ELETRONICO V where V.SEQUENCIAL_PAGAMENTO = :pagamento");

} // namespace

const std::vector<RemittanceEntry> &remittanceEntries() { return entries(); }

// Composes the message from whatever lastSend() could find. When only the batch's own file name is
// known, the sentence ends after the name, with no station or time.
QString sentReason(qint64 sequencialPagamento, const BatchSend &send)
{
    // The file goes in with the last arg(), so a percent sign in a path is not taken for a
    // placeholder.
    QString text = QStringLiteral("O pagamento %1 já foi enviado no arquivo %2")
                       .arg(sequencialPagamento)
                       .arg(send.caminho.isEmpty() ? send.nomeArquivo : send.caminho);
    if (!send.estacao.isEmpty())
        text += QStringLiteral(" pela estação %1").arg(send.estacao);
    // An invalid date means the send was recorded without one, or is known only from the batch
    // row.
    if (send.data.isValid())
        text += QStringLiteral(" em %1").arg(send.data.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    return text + QLatin1Char('.');
}

// The items of a batch whose answer a processed return recorded, titles and transfers.
const QString kSqlAnswered = QStringLiteral(
    "select (select count(*) from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " where I.SEQUENCIAL_PAGAMENTO = :pagamento and I.RETORNO is not null)"
    " + (select count(*) from QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA T"
    " where T.SEQUENCIAL_PAGAMENTO = :pagamento and T.RETORNO is not null) as RESPONDIDOS from DUAL");

// Adds the two counts inside one select from DUAL, which returns exactly one row even for an
// unknown batch; that is why the result is read without an empty check, and why no answers gives
// 0.
int PaymentSending::answeredItems(qint64 sequencialPagamento)
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(kSqlAnswered);
    q.ParamByName(QStringLiteral("pagamento"))->SetAsLargeInt(sequencialPagamento);
    q.Open();
    return q.FieldByName(QStringLiteral("RESPONDIDOS"))->AsInteger();
}

// Expects a count above zero, since the sentence states that the bank has answered. One gives "1
// item", three give "3 itens".
QString answeredReason(qint64 sequencialPagamento, int answered)
{
    return QStringLiteral("O banco já respondeu ao pagamento %1 (%2 com o retorno processado): um lote que o banco "
                          "respondeu não é enviado de novo.")
        .arg(sequencialPagamento)
        .arg(answered == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 itens").arg(answered));
}

// Works for any batch number, selected or not, and returns an empty string when there is no such
// batch.
QString PaymentSending::situacaoOf(qint64 sequencialPagamento)
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(kSqlState);
    q.ParamByName(QStringLiteral("pagamento"))->SetValue(sequencialPagamento);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

// Looks in the send history first and then at the file name on the batch itself, so a batch that
// has a name but no history row still counts as sent. The result is empty only when neither source
// shows a send.
std::optional<BatchSend> PaymentSending::lastSend(qint64 sequencialPagamento)
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(kSqlLastSend);
    q.ParamByName(QStringLiteral("pagamento"))->SetValue(sequencialPagamento);
    q.Open();
    BatchSend send;
    if (!q.IsEmpty()) {
        send.envio = q.FieldByName(QStringLiteral("ENVIO"))->AsInteger();
        send.nomeArquivo = q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
        send.caminho = q.FieldByName(QStringLiteral("CAMINHO_ARQUIVO"))->AsString();
        send.estacao = q.FieldByName(QStringLiteral("ESTACAO"))->AsString();
        // A null date leaves send.data unset, which sentReason() tests with isValid().
        if (!q.FieldByName(QStringLiteral("DATA"))->IsNull())
            send.data = q.FieldByName(QStringLiteral("DATA"))->AsDateTime();
        return send;
    }
    // The same query object is reused for the second lookup, so it is closed before its text
    // changes.
    q.Close();
    q.SQL.SetText(kSqlState);
    q.ParamByName(QStringLiteral("pagamento"))->SetValue(sequencialPagamento);
    q.Open();
    // No batch, or a batch with no file name, means that no send is known.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->IsNull())
        return std::nullopt;
    // Only the name is filled in here; the send number, path, station and date keep their
    // defaults.
    send.nomeArquivo = q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    return send;
}

// The verb must match exactly, case included; an unknown one gives null, which the caller has to
// test. A pointer returned here needs no release.
const RemittanceEntry *findRemittanceEntry(const QString &verb)
{
    for (const RemittanceEntry &e : entries())
        if (verb == QLatin1String(e.verb))
            return &e;
    return nullptr;
}

// Prepares the queries and wires them into the form and dialog that the module receives. The form
// holds the addresses of member queries and the dialog callback captures this object, so the
// instance must stay where it was built for as long as either is in use.
PaymentSending::PaymentSending(const RemittanceEntry &entry, int company) : m_entry(entry), m_company(company)
{
    for (db::TQuery *q : {&m_pagamento, &m_parametro, &m_arquivo, &m_remessa, &m_lote})
        q->SetDatabaseName(QStringLiteral("Host_Base"));
    QString pagamento = payment_sql::pagamento;
    // The marker is itself a valid SQL comment, so without this replacement the query would still
    // run and list the batches of every bank. The brackets keep a condition made of several parts
    // together.
    pagamento.replace(QStringLiteral("/*BANCOS*/"), QStringLiteral("and (%1)").arg(QString::fromUtf8(entry.banks)));
    m_pagamento.SQL.SetText(pagamento);
    m_parametro.SQL.SetText(payment_sql::parametro);
    m_remessa.SQL.SetText(payment_sql::remessa);
    m_lote.SQL.SetText(payment_sql::lote);
    // The values follow the declaration order of the form's members. m_arquivo gets no text above,
    // unlike the other four: the form carries the arquivo text instead, open for the writer to add
    // conditions. Its count and total are window functions, computed after the WHERE, so narrowing
    // the text to one lot makes them that lot's figures.
    m_form = {nullptr, &m_pagamento, &m_parametro, &m_arquivo, &m_remessa, &m_lote, payment_sql::arquivo};
    m_dialog.CheckCGC1.IsValid = &cnpjValido;
    m_dialog.CheckCPF1.IsValid = &cpfValido;
    // The module asks for another name when the day's names are taken: asked over the
    // screen that sends, and only a name no file has, since a file there may be one the
    // bank has or is taking. It writes the chosen file with its name in capitals; the name
    // is given back so, and the last one taken is the file the run writes.
    m_dialog.OpenDialog1.Execute = [this](TOpenDialog &dialog) {
        // Changes the name and leaves the folder's case alone, which matters where paths are
        // case-sensitive: /rem/Pg01.txt becomes /rem/PG01.TXT.
        const auto inCapitals = [](const QString &path) {
            const QFileInfo info(path);
            return path.left(path.size() - info.fileName().size()) + info.fileName().toUpper();
        };
        // Receives inCapitals as well, because the name that must be free is the one in capitals,
        // not the one typed. m_form.Owner is read when the dialog opens, not when the callback is
        // set.
        const QString chosen = chooseFile(m_form.Owner, FileChoice::New, QStringLiteral("Arquivo de remessa"),
                                          dialog.FileName, {QStringLiteral("Remessa (*.%1)").arg(dialog.DefaultExt)},
                                          inCapitals);
        // On cancel the dialog's name and m_chosenPath both keep their earlier values.
        if (chosen.isEmpty())
            return false;
        dialog.FileName = inCapitals(chosen);
        m_chosenPath = dialog.FileName;
        return true;
    };
}

PaymentSending::~PaymentSending() = default;

// Reopens the list query for the given state and this object's company, and returns each batch's
// number with a label of number, company and payment date. The dataset stays open for
// selectBatch() to search, but the loop leaves the cursor at the end, so calling this again drops
// the current selection.
std::vector<std::pair<qint64, QString>> PaymentSending::batches(const QString &situacao)
{
    m_pagamento.Close();
    m_pagamento.ParamByName(QStringLiteral("situacao"))->SetValue(situacao);
    m_pagamento.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(m_company);
    m_pagamento.Open();
    std::vector<std::pair<qint64, QString>> list;
    for (m_pagamento.First(); !m_pagamento.Eof(); m_pagamento.Next())
        list.emplace_back(m_pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsLargeInt(),
                          QStringLiteral("%1 - %2 - %3")
                              .arg(m_pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsString(),
                                   m_pagamento.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString(),
                                   m_pagamento.FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate().toString(
                                       QStringLiteral("dd/MM/yyyy"))));
    return list;
}

// Moves m_pagamento to the batch and opens its account's parameters, or says why the batch can't
// be sent from this entry. Only after Selected do hasParameters(), send() and the methods that
// read the result refer to this batch; on any other answer m_parametro is left as it was.
PaymentSending::Selection PaymentSending::selectBatch(qint64 sequencialPagamento, const QString &situacao)
{
    // Called for its effect: the list is read again, so a batch whose state changed since it was
    // shown is no longer found. The returned labels aren't needed.
    batches(situacao);
    if (!m_pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), sequencialPagamento)) {
        // Why the batch is not on this screen's list.
        db::TQuery q(QStringLiteral("Host_Base"));
        q.SQL.SetText(kSqlBatch);
        q.ParamByName(QStringLiteral("pagamento"))->SetValue(sequencialPagamento);
        q.Open();
        // The order decides the answer when several conditions fail: state and type come before
        // company. What passes both tests can only have been excluded by the entry's bank
        // condition.
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("SITUACAO"))->AsString() != situacao
            || q.FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("E"))
            return Selection::NotApproved;
        if (q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() != m_company)
            return Selection::OtherCompany;
        // Kept only for the OtherBank answer, to name the bank and layout that the batch has; the
        // other outcomes don't touch these two fields.
        m_batchBank = q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt();
        m_batchLayout = q.FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString();
        return Selection::OtherBank;
    }
    // Closed before the parameter changes, so that the open below reads the row of the new batch's
    // account.
    m_parametro.Close();
    m_parametro.ParamByName(QStringLiteral("sequencial_conta_corrente"))
        ->SetValue(m_pagamento.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Value());
    m_parametro.Open();
    return Selection::Selected;
}

// False before any selection, when the query has not been opened, and also when the selected
// account has no parameter row or lacks its company or branch.
bool PaymentSending::hasParameters() const { return m_parametro.Active() && !m_parametro.IsEmpty(); }

// Needs a batch selected beforehand. False means that the library has no such function and nothing
// ran; true means only that the function returned, so the outcome has to be read from situacao()
// and fileName().
bool PaymentSending::send(ModuleLibrary &library)
{
    using Entry = void (*)(PagamentoBancoHostForm **, PagamentoBancoSenhaHostForm *);
    // The function is found by name, which carries no information on its parameters, so the Entry
    // type must agree with what the modules export.
    const Entry entry = library.entryAs<Entry>(m_entry.exportName);
    if (!entry)
        return false;
    // The export takes the address of a form pointer, hence this local variable; the form itself
    // stays owned by this object.
    PagamentoBancoHostForm *form = &m_form;
    // Cleared just before the call, since the dialog callback may set it during the run; a path
    // left from an earlier run would otherwise be returned by writtenPath().
    m_chosenPath.clear();
    entry(&form, &m_dialog);
    return true;
}

// Reads the table again rather than the m_pagamento row, which was fetched before the send and
// would not show what has been written since. The batch number still comes from that row, so the
// cursor must be on the batch. A column name can't be a bound parameter and goes into the text, so
// callers pass fixed names.
QString PaymentSending::batchValue(const QString &column)
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(QStringLiteral("select %1 from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = :pagamento")
                      .arg(column));
    q.ParamByName(QStringLiteral("pagamento"))
        ->SetValue(m_pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->Value());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(column)->AsString();
}

// The name alone, with no folder or extension.
QString PaymentSending::fileName() { return batchValue(QStringLiteral("NOME_ARQUIVO")); }

QString PaymentSending::situacao() { return batchValue(QStringLiteral("SITUACAO")); }

// Meant for after send(). A path taken in the dialog is already complete and wins; otherwise the
// path is rebuilt from the account's folder and the name stored on the batch, which needs
// m_parametro open.
QString PaymentSending::writtenPath()
{
    // The name the user took in the dialog when the module asked for one.
    if (!m_chosenPath.isEmpty())
        return m_chosenPath;
    // Joined as the module joins them: the folder, a separator when it has none, the name.
    QString folder = m_parametro.FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"))->AsString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // With folder /rem, stored name PG01 and extension .TXT, this gives /rem/PG01.TXT; a folder
    // already ending in a slash gets no second one.
    return folder + fileName() + QString::fromLatin1(m_entry.extension);
}

} // namespace host
