// The receipt dialog: the payment date it asks for, the queries of the receipts over the
// titles listed under key 0 of QUIRA.CLAUSULA_IN, and what each receipt reopens for its
// supplier and company. The layouts are built in titulo_pagar_recibo_layouts.cpp.

#include "src/payables/titulo_pagar_data_pagamento.h"
#include "src/payables/titulo_pagar.h"

#include "src/common/extenso.h"

#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/report/report.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"

#include <QHBoxLayout>

namespace quira::payables {

namespace {

// Month name spelled out in the SQL, so it does not follow the session's language as TO_CHAR's own
// month names would. December is DECODE's unmatched default, so a null date would also come out as
// DEZEMBRO; kSqlRecibo therefore passes NVL(:data, SYSDATE). D must be a string literal, as it is
// pasted between literals.
#define MES_POR_EXTENSO(D)                                                                                      \
    "DECODE(TO_CHAR(" D ", 'MM'), '01', 'JANEIRO', '02', 'FEVEREIRO', '03', 'MARÇO', '04', 'ABRIL', '05', 'MAIO',"  \
    " '06', 'JUNHO', '07', 'JULHO', '08', 'AGOSTO', '09', 'SETEMBRO', '10', 'OUTUBRO', '11', 'NOVEMBRO',"          \
    " 'DEZEMBRO')"

// Lower-case twin, used for the due date line of kSqlReciboLayoutA. A month corrected or renamed
// here needs the same change in the list above.
#define MES_MINUSCULO(D)                                                                                        \
    "DECODE(TO_CHAR(" D ", 'MM'), '01', 'janeiro', '02', 'fevereiro', '03', 'março', '04', 'abril', '05', 'maio',"  \
    " '06', 'junho', '07', 'julho', '08', 'agosto', '09', 'setembro', '10', 'outubro', '11', 'novembro',"          \
    " 'dezembro')"

// The supplier of a title, or its customer when it has one.
#define PESSOA(COLUNA) "CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN CL." COLUNA " ELSE F." COLUNA " END"

// The selected titles of the permitted companies.
#define TITULOS_SELECIONADOS                                                                                    \
    " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM QUIRA.CLAUSULA_IN C WHERE C.CHAVE = 0)"          \
    "   AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM QUIRA.EMPRESAS_PERMITIDAS P)"

// A title's charges and discounts, each taken once: the fine and the days of daily
// interest up to the settlement date (today while open), the discount (a percentage of
// the value for type "P") unless the value already is the net value, and the daily
// discount for the days still ahead of the original due date.
#define REFERENCIA "NVL(TRUNC(T.DATA_BAIXA), TRUNC(SYSDATE))"
// The fine is a flat amount, charged whole from the first day late. A title settled on its due
// date, or one without an original due date, fails the comparison and gets 0.
#define MULTA_TITULO "CASE WHEN " REFERENCIA " > T.DATA_VENCIMENTO_ORIGINAL THEN NVL(T.MULTA, 0) ELSE 0 END"
// REFERENCIA stops at the settlement date, so interest no longer grows once a title is settled.
// Due on the 10th, settled on the 15th with MORA_DIARIA 2.00: 5 days * 2.00 = 10.00.
#define MORA_TITULO                                                                                             \
    "CASE WHEN " REFERENCIA " > T.DATA_VENCIMENTO_ORIGINAL"                                                      \
    " THEN (" REFERENCIA " - T.DATA_VENCIMENTO_ORIGINAL) * NVL(T.MORA_DIARIA, 0) ELSE 0 END"
// The order of the cases matters: the net value test comes first and cancels both kinds of
// discount. Otherwise VALOR 500 with DESCONTO 10 gives 50 for type 'P' (500 * 10 / 100) and 10 for
// another type, where DESCONTO is already an amount.
#define DESCONTO_TITULO                                                                                         \
    "CASE WHEN T.VALOR = QUIRA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) THEN 0"                       \
    " WHEN T.TIPO_DESCONTO = 'P' THEN T.VALOR * NVL(T.DESCONTO, 0) / 100 ELSE NVL(T.DESCONTO, 0) END"
// Counted from today, not from REFERENCIA. Due in 4 days with DESCONTO_DIARIO 1.50 gives 6.00; due
// today or earlier gives 0.
#define DESCONTO_DIARIO_TITULO                                                                                  \
    "CASE WHEN T.DATA_VENCIMENTO_ORIGINAL > TRUNC(SYSDATE)"                                                      \
    " THEN (T.DATA_VENCIMENTO_ORIGINAL - TRUNC(SYSDATE)) * NVL(T.DESCONTO_DIARIO, 0) ELSE 0 END"

// Text shared by Q_Empresa_Report and Q_Firma, so a change reaches both. Several aliases differ
// from what they carry: "Filial" is the street and number, "Endereço" the city and postal code,
// FAX the phone, CGC the CNPJ column. Whatever reads these fields goes by the alias, so keep the
// names when changing the expressions.
const char *const kSqlEmpresa =
    "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF, E.ENDERECO || ' ' || E.NUMERO \"Filial\","
    "       E.CIDADE || '-' || E.CEP \"Endereço\", E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.FONE FAX,"
    "       E.CNPJ CGC,"
    "       CASE WHEN E.TIPO_PESSOA = 'F' THEN QUIRA.FORMATA_CPF(E.CNPJ) ELSE QUIRA.FORMATA_CNPJ(E.CNPJ) END"
    "       CGC_FORMATADO,"
    "       E.INSCRICAO_ESTADUAL,"
    "       QUIRA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, E.TIPO_PESSOA, E.UF) INSCRICAO_ESTADUAL_FORMATADO"
    "  FROM QUIRA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// With :lista_valor_liquidado = 'N' the title key becomes 0, so the GROUP BY merges a supplier's
// titles; any other value keeps one row per title. BAIXA_LIQUIDADA is also grouped, so settled and
// open titles stay on separate rows, settled first. VALOR_TITULO already totals the supplier's
// selected titles and repeats on each inner row, hence MAX and not SUM. Two open titles of 100 and
// 50: 'N' gives one row with VALOR_TOTAL 150 and VALOR_TITULO 150; otherwise two rows with
// VALOR_TOTAL 100 and 50, each with VALOR_TITULO 150.
const char *const kSqlRecibo =
    "SELECT ATUAL_EMISSAO, CODIGO_EMPRESA, RAZAO_SOCIAL_EMPRESA, CIDADE_EMPRESA, TIPO_PESSOA, CODIGO_FORNECEDOR,"
    "       RAZAO_SOCIAL_FORNECEDOR, ENDERECO_FORNECEDOR, UF, CIDADE_FORNECEDOR, CNPJ, FONE, CODIGO_BANCO,"
    "       CODIGO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, BAIXA_LIQUIDADA, SEQUENCIAL_TITULO_PAGAR,"
    "       CASE WHEN TIPO_PESSOA = 'J' THEN QUIRA.FORMATA_CNPJ(CNPJ) ELSE QUIRA.FORMATA_CPF(CNPJ) END CGC,"
    "       SUM(VALOR_LIQUIDO) VALOR_LIQUIDO, SUM(ACRESCIMOS) ACRESCIMOS, SUM(DESCONTOS) DESCONTOS,"
    "       QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(CODIGO_FORNECEDOR, :data) NUMERO_TITULO,"
    "       TRIM(QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(CODIGO_FORNECEDOR, :data)) EMISSAO,"
    "       QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(CODIGO_FORNECEDOR, :data) VENCIMENTO,"
    "       TRIM(QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(CODIGO_FORNECEDOR, :data)) OBSERVACAO,"
    "       SUM(VALOR) VALOR_TOTAL, MAX(VALOR_TITULO) VALOR_TITULO"
    "  FROM (SELECT TO_CHAR(NVL(:data, SYSDATE), 'DD') || ' de ' || TRIM(" MES_POR_EXTENSO("NVL(:data, SYSDATE)") ")"
    "               || ' de ' || TO_CHAR(NVL(:data, SYSDATE), 'YYYY') ATUAL_EMISSAO,"
    "               T.CODIGO_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,"
    "               " PESSOA("TIPO_PESSOA") " TIPO_PESSOA,"
    "               NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR,"
    "               " PESSOA("RAZAO_SOCIAL") " RAZAO_SOCIAL_FORNECEDOR,"
    "               " PESSOA("ENDERECO") " || ' ' || " PESSOA("NUMERO") " ENDERECO_FORNECEDOR,"
    "               " PESSOA("UF") " UF, " PESSOA("CIDADE") " CIDADE_FORNECEDOR, " PESSOA("CGC") " CNPJ,"
    "               " PESSOA("FONE") " FONE,"
    "               CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END CODIGO_BANCO,"
    "               CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END"
    "               CODIGO_AGENCIA,"
    "               CASE WHEN T.CODIGO_CLIENTE IS NULL"
    "                    THEN F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE END CONTA_CORRENTE_FORNECEDOR,"
    "               CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA,"
    "               CASE WHEN :lista_valor_liquidado = 'N' THEN 0 ELSE T.SEQUENCIAL_TITULO_PAGAR END"
    "               SEQUENCIAL_TITULO_PAGAR,"
    "               QUIRA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,"
    "               " MULTA_TITULO " + " MORA_TITULO " + NVL(T.VALOR_JUROS, 0) ACRESCIMOS,"
    "               " DESCONTO_TITULO " + NVL(T.ABATIMENTO, 0) + " DESCONTO_DIARIO_TITULO " DESCONTOS,"
    "               T.VALOR,"
    "               (SELECT SUM(T2.VALOR) FROM QUIRA_FIN.TITULO_PAGAR T2"
    "                 WHERE T2.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM QUIRA.CLAUSULA_IN C WHERE C.CHAVE = 0)"
    "                   AND NVL(T2.CODIGO_CLIENTE, T2.CODIGO_FORNECEDOR) = NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR))"
    "               VALOR_TITULO"
    "          FROM QUIRA_FIN.TITULO_PAGAR T"
    "          JOIN QUIRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
    "          LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    "          LEFT JOIN QUIRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    TITULOS_SELECIONADOS
    "           AND (NVL((SELECT Q.IMPRIME_RECIBO_PAGAR FROM QUIRA.CONFIG_QUIRA Q), 'A') NOT IN ('LAYOUT_C', 'LAYOUT_D')"
    "                OR EXISTS (SELECT 1 FROM QUIRA_FIN.PAGAMENTO_TITULO PT"
    "                            WHERE PT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "                              AND TRUNC(PT.DATA_PAGAMENTO) = TRUNC(:data)))) R"
    " GROUP BY ATUAL_EMISSAO, CODIGO_EMPRESA, RAZAO_SOCIAL_EMPRESA, CIDADE_EMPRESA, TIPO_PESSOA, CODIGO_FORNECEDOR,"
    "          RAZAO_SOCIAL_FORNECEDOR, ENDERECO_FORNECEDOR, UF, CIDADE_FORNECEDOR, CNPJ, FONE, CODIGO_BANCO,"
    "          CODIGO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, BAIXA_LIQUIDADA, SEQUENCIAL_TITULO_PAGAR"
    " ORDER BY CODIGO_EMPRESA, RAZAO_SOCIAL_FORNECEDOR, CODIGO_FORNECEDOR, BAIXA_LIQUIDADA DESC";

// One supplier's payments of the selected titles: of the title itself, with its bank
// movement, and inside an invoice.
#define PAGAMENTOS_DO_FORNECEDOR                                                                                \
    "SELECT PT.DATA_PAGAMENTO DATA, NVL(PT.VALOR_LIQUIDO, PT.VALOR) VALOR, TB.DESCRICAO DESCRICAO_BAIXA,"        \
    "       '(' || MB.ESPECIE || ') ' || NVL(TO_CHAR(MB.DOCUMENTO), '0') DOCUMENTO"                              \
    "  FROM QUIRA_FIN.PAGAMENTO_TITULO PT"                                                                       \
    "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR"                  \
    "  LEFT JOIN QUIRA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = PT.SEQUENCIAL_MOVIMENTO_BANCARIO" \
    "  LEFT JOIN QUIRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PT.CODIGO_TIPO_BAIXA"                          \
    TITULOS_SELECIONADOS                                                                                         \
    "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :codigo_fornecedor"                                     \
    " UNION ALL "                                                                                                \
    "SELECT PF.DATA, NVL(PF.VALOR_LIQUIDO, PF.VALOR), TB.DESCRICAO,"                                              \
    "       '(' || ET.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO"                                                 \
    "  FROM QUIRA_FIN.PAGAMENTO_FATURA PF"                                                                       \
    "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR"                  \
    "  LEFT JOIN QUIRA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"      \
    "  LEFT JOIN QUIRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PF.CODIGO_TIPO_BAIXA"                          \
    TITULOS_SELECIONADOS                                                                                         \
    "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :codigo_fornecedor"

// An aggregate without GROUP BY returns one row even when nothing was paid, with VALOR_PAGO null.
// The UNION ALL inside matters for the sum: two payments equal in date, value and document both
// count, where a plain UNION would merge them. LISTA only hands the parameter back as a column.
const char *const kSqlPagamento =
    "SELECT SUM(P.VALOR) VALOR_PAGO, :lista_valor_liquidado LISTA FROM (" PAGAMENTOS_DO_FORNECEDOR ") P";

// One row per payment, oldest first, with the labels already in the text. RPAD both pads and cuts,
// which keeps the columns aligned: after "Tipo: " (6 characters) 24 remain of 30 for the
// description, and after "Documento: " (11) 24 remain of 35. A payment without a bank movement is
// kept by the outer join and shows "() 0" as its document.
const char *const kSqlFormaPagamento =
    "SELECT RPAD('Tipo: ' || P.DESCRICAO_BAIXA, 30) TIPO, RPAD('Documento: ' || P.DOCUMENTO, 35) DOCUMENTO,"
    "       'Data: ' || TO_CHAR(P.DATA, 'DD/MM/YYYY') DATA, 'Valor : ' || TO_CHAR(P.VALOR, 'FM99G999G990D00') VALOR,"
    "       :lista_valor_liquidado LISTA"
    "  FROM (" PAGAMENTOS_DO_FORNECEDOR ") P ORDER BY P.DATA";

// One row per title, without grouping or parameters, so it needs no binding before it opens; the
// date line prints the title's due date, not a payment date. The shared macros need the aliases T,
// F and CL, and here T is the view, which must supply each column they name. The fine is dropped
// when the value equals the net value, while daily interest and VALOR_JUROS are still added. Bank
// details stay null for a customer's title.
const char *const kSqlReciboLayoutA =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO,"
    "       T.VALOR_LIQUIDO,"
    "       CASE WHEN T.VALOR = T.VALOR_LIQUIDO THEN 0 ELSE " MULTA_TITULO " END"
    "       + " MORA_TITULO " + NVL(T.VALOR_JUROS, 0) ACRESCIMOS,"
    "       " DESCONTO_TITULO " + NVL(T.ABATIMENTO, 0) + " DESCONTO_DIARIO_TITULO " DESCONTOS,"
    "       UPPER(E.CIDADE) || ', ' || TO_CHAR(T.DATA_VENCIMENTO, 'DD') || ' de ' || "
    "       " MES_MINUSCULO("T.DATA_VENCIMENTO") " || ' de ' || TO_CHAR(T.DATA_VENCIMENTO, 'YYYY')"
    "       DATA_VENCIMENTO_DESC,"
    "       'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE,"
    "       CASE WHEN " PESSOA("TIPO_PESSOA") " = 'J' THEN QUIRA.FORMATA_CNPJ(" PESSOA("CGC") ")"
    "            ELSE QUIRA.FORMATA_CPF(" PESSOA("CGC") ") END CGC,"
    "       " PESSOA("RAZAO_SOCIAL") " RAZAO_SOCIAL, " PESSOA("ENDERECO") " || ' ' || " PESSOA("NUMERO") " ENDERECO,"
    "       " PESSOA("UF") " UF, " PESSOA("CIDADE") " CIDADE, " PESSOA("FONE") " FONE,"
    "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END CODIGO_BANCO,"
    "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,"
    "       CASE WHEN T.CODIGO_CLIENTE IS NULL"
    "            THEN F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE END CONTA_CORRENTE_FORNECEDOR"
    "  FROM QUIRA_FIN.V_TITULO_PAGAR T"
    "  JOIN QUIRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
    "  LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    "  LEFT JOIN QUIRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    TITULOS_SELECIONADOS
    " ORDER BY T.CODIGO_EMPRESA, T.NUMERO_TITULO";

// One supplier's settlement payments of the selected titles on one day.
#define BAIXAS_QUE_PAGAM(TB) " " TB ".PAGAR = 1 AND " TB ".TIPO IN ('B', 'C', 'D')"
// Each row is one payment made on :Data, either of the title itself or inside an invoice; the two
// branches must keep the same column order. QTD_BAIXAS counts the title's settlement payments of
// all days, from both tables, which lets abreHistoricoPagamento tell a single payment from one of
// several. The first branch adds the amount to DESCRICAO only if the title has more than one
// payment of its own that day; the invoice branch adds it each time. The window SUM repeats the
// grand total on each row, so reading one row is enough.
const char *const kSqlHistoricoPagamento =
    "SELECT H.*, SUM(H.VALOR_LIQUIDO) OVER () TOTAL_VALOR_LIQUIDO FROM ("
    "SELECT PT.DATA_PAGAMENTO DATA_PAGAMENTO, T.DATA_BAIXA, NVL(PT.VALOR_LIQUIDO, PT.VALOR) VALOR_LIQUIDO,"
    "       (SELECT COUNT(*) FROM QUIRA_FIN.PAGAMENTO_TITULO P2 JOIN QUIRA_FIN.TIPO_BAIXA B2"
    "            ON B2.CODIGO_TIPO_BAIXA = P2.CODIGO_TIPO_BAIXA"
    "         WHERE P2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND" BAIXAS_QUE_PAGAM("B2") ")"
    "       + (SELECT COUNT(*) FROM QUIRA_FIN.PAGAMENTO_FATURA F2 JOIN QUIRA_FIN.TIPO_BAIXA B3"
    "            ON B3.CODIGO_TIPO_BAIXA = F2.CODIGO_TIPO_BAIXA"
    "         WHERE F2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND" BAIXAS_QUE_PAGAM("B3") ") QTD_BAIXAS,"
    "       CASE WHEN TB.CODIGO_TIPO_BAIXA = 29 THEN TB.DESCRICAO"
    "            ELSE TB.DESCRICAO || ' Nº ' || MB.DOCUMENTO END"
    "       || ' do Banco ' || AG.CODIGO_BANCO || ' - ' || BC.NOME"
    "       || CASE WHEN (SELECT COUNT(*) FROM QUIRA_FIN.PAGAMENTO_TITULO P3"
    "                      WHERE P3.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "                        AND TRUNC(P3.DATA_PAGAMENTO) = TRUNC(:Data)) > 1"
    "               THEN ' no valor de ' || I.CIFRA || ' ' || TO_CHAR(NVL(PT.VALOR_LIQUIDO, PT.VALOR), 'FM99G999G990D00')"
    "          END DESCRICAO,"
    "       T.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || T.NUMERO_TITULO || ': ' NUMERO_TITULO, PT.OBSERVACAO"
    "  FROM QUIRA_FIN.PAGAMENTO_TITULO PT"
    "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR"
    "  JOIN QUIRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PT.CODIGO_TIPO_BAIXA"
    "  LEFT JOIN QUIRA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = PT.SEQUENCIAL_MOVIMENTO_BANCARIO"
    "  LEFT JOIN QUIRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE"
    "  LEFT JOIN QUIRA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
    "  LEFT JOIN QUIRA_FIN.BANCO BC ON BC.CODIGO_BANCO = AG.CODIGO_BANCO"
    "  LEFT JOIN QUIRA_FIN.INDICE I ON I.CODIGO_INDICE = PT.MOEDA_PAGAMENTO"
    TITULOS_SELECIONADOS
    "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR"
    "   AND TRUNC(PT.DATA_PAGAMENTO) = TRUNC(:Data) AND" BAIXAS_QUE_PAGAM("TB")
    " UNION ALL "
    "SELECT PF.DATA, T.DATA_BAIXA, NVL(PF.VALOR_LIQUIDO, PF.VALOR),"
    "       (SELECT COUNT(*) FROM QUIRA_FIN.PAGAMENTO_TITULO P2 JOIN QUIRA_FIN.TIPO_BAIXA B2"
    "            ON B2.CODIGO_TIPO_BAIXA = P2.CODIGO_TIPO_BAIXA"
    "         WHERE P2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND" BAIXAS_QUE_PAGAM("B2") ")"
    "       + (SELECT COUNT(*) FROM QUIRA_FIN.PAGAMENTO_FATURA F2 JOIN QUIRA_FIN.TIPO_BAIXA B3"
    "            ON B3.CODIGO_TIPO_BAIXA = F2.CODIGO_TIPO_BAIXA"
    "         WHERE F2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND" BAIXAS_QUE_PAGAM("B3") "),"
    "       TB.DESCRICAO || ' Nº ' || T.NUMERO_TITULO || ' do Banco 0 - ' || ' no valor de '"
    "       || (SELECT I.CIFRA FROM QUIRA_FIN.INDICE I WHERE I.CODIGO_INDICE ="
    "             CASE WHEN T.CODIGO_INDICE = (SELECT C1.MOEDA_ESTRANGEIRA1 FROM QUIRA.CONFIG_QUIRA C1)"
    "                  THEN T.CODIGO_INDICE ELSE (SELECT C2.MOEDA_NACIONAL FROM QUIRA.CONFIG_QUIRA C2) END)"
    "       || ' ' || TO_CHAR(NVL(PF.VALOR_LIQUIDO, PF.VALOR), 'FM99G999G990D00'),"
    "       T.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || T.NUMERO_TITULO || ': ', PF.OBSERVACAO"
    "  FROM QUIRA_FIN.PAGAMENTO_FATURA PF"
    "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR"
    "  JOIN QUIRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PF.CODIGO_TIPO_BAIXA"
    TITULOS_SELECIONADOS
    "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR"
    "   AND TRUNC(PF.DATA) = TRUNC(:Data) AND" BAIXAS_QUE_PAGAM("TB")
    ") H ORDER BY H.SEQUENCIAL_TITULO_PAGAR, H.DATA_PAGAMENTO";

// Only names the query, points it at the database and loads its text; parameters are bound later,
// just before each opening.
void prepara(db::TQuery &q, const char *nome, const char *sql)
{
    q.Name = QLatin1String(nome);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The statements hold accented literals and the alias "Endereço", which a Latin-1 reading
    // would garble.
    q.SQL.SetText(QString::fromUtf8(sql));
}

} // namespace

// The date box and Extenso1 are created before the queries are prepared and hooked, because the
// handlers read the box on opening. Only Q_Recibo and Q_FormaPagamento bind themselves through
// BeforeOpen; the other queries with parameters must be opened through abreEmpresa,
// reabrePorFornecedor or abreHistoricoPagamento.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget *parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setWindowTitle(QStringLiteral("Informe a data"));
    auto *linha = new QHBoxLayout(Client);
    linha->addWidget(new vcl::TLabel(QStringLiteral("Label1"), QStringLiteral("Data Pagamento")));
    data_pagamento = new vcl::TDateEdit(QStringLiteral("data_pagamento"));
    data_pagamento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    linha->addWidget(data_pagamento);
    Extenso1 = new common::TExtenso(this);
    Extenso1->setCurrency({QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                           QStringLiteral("centavos")});
    prepara(Q_Empresa_Report, "Q_Empresa_Report", kSqlEmpresa);
    prepara(Q_Firma, "Q_Firma", kSqlEmpresa);
    prepara(Q_Recibo, "Q_Recibo", kSqlRecibo);
    prepara(Q_Pagamento, "Q_Pagamento", kSqlPagamento);
    prepara(Q_FormaPagamento, "Q_FormaPagamento", kSqlFormaPagamento);
    prepara(Q_Recibo_layoutA, "Q_Recibo_layoutA", kSqlReciboLayoutA);
    prepara(Q_HistoricoPagamento, "Q_HistoricoPagamento", kSqlHistoricoPagamento);
    Q_Recibo.BeforeOpen = [this](db::TDataSet &ds) { Q_ReciboBeforeOpen(ds); };
    Q_FormaPagamento.BeforeOpen = [this](db::TDataSet &ds) { Q_FormaPagamentoBeforeOpen(ds); };
    resize(260, 110);
    FormCreate();
}

// Closing also resets the shortcut in abreEmpresa: with the company queries inactive, the next
// call reads the company again even for the same code.
void TF_Titulo_Pagar_DataPagamento::fechaConsultas()
{
    for (db::TQuery *q : {&Q_Empresa_Report, &Q_Firma, &Q_Recibo, &Q_Pagamento, &Q_FormaPagamento,
                          &Q_HistoricoPagamento, &Q_Recibo_layoutA})
        q->Close();
}

// "N" makes kSqlRecibo merge a supplier's titles into one receipt row instead of giving one row
// per title.
void TF_Titulo_Pagar_DataPagamento::FormCreate() { v_lista_valor_liquidado = QStringLiteral("N"); }

// The modal result is set only when the box holds a date; with an empty box the dialog stays open
// and the focus returns to it.
void TF_Titulo_Pagar_DataPagamento::B_OKClick(QObject *)
{
    if (data_pagamento->isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Informe uma data válida !"), vcl::MsgType::Error, vcl::mbOK);
        data_pagamento->setFocus();
        return;
    }
    setModalResult(vcl::mrOk);
}

void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen(db::TDataSet &)
{
    const QDate d = data_pagamento->isEmpty() ? QDate() : data_pagamento->date();
    const QDate hoje = rtl::Clock::workstationToday();
    // Only the layouts that ask for the date read it; the others take the server's day
    // rather than a date typed for an earlier receipt.
    const char leiaute = LeiauteDoRecibo();
    // Accepts 1 January 1970 up to 3650 days after the workstation's today, a little under ten
    // calendar years: from 2024-01-01 the last day is 2033-12-29. A date outside the range is
    // dropped without a message.
    const bool valida = (leiaute == 'C' || leiaute == 'D') && d.isValid() && d >= QDate(1970, 1, 1)
                        && d <= hoje.addDays(3650);
    // Without a date the printed day falls back to the server's through NVL(:data, SYSDATE). The
    // payment-day filter has no such fallback: when the configuration holds LAYOUT_C or LAYOUT_D,
    // a null :data matches no payment and the query returns no rows.
    Q_Recibo.ParamByName(QStringLiteral("data"))->SetAsDate(valida ? d : QDate());
    Q_Recibo.ParamByName(QStringLiteral("lista_valor_liquidado"))->SetAsString(v_lista_valor_liquidado);
}

// Binds the supplier here so that the query can also be opened directly. While Q_Recibo is closed
// the code is null, which equals nothing in SQL, so the list comes back empty instead of keeping
// the previous supplier's payments.
void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen(db::TDataSet &)
{
    Q_FormaPagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
        ->SetValue(Q_Recibo.Active() ? Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value() : QVariant());
    Q_FormaPagamento.ParamByName(QStringLiteral("lista_valor_liquidado"))->SetAsString(v_lista_valor_liquidado);
}

// Q_Recibo must be open and on the row being printed, since its supplier code drives the query.
// Closing first makes Open run the statement again for the new supplier.
void TF_Titulo_Pagar_DataPagamento::reabrePorFornecedor(db::TQuery &query)
{
    query.Close();
    // Q_FormaPagamento gets the same two values from its own BeforeOpen handler during Open.
    if (&query != &Q_FormaPagamento) {
        query.ParamByName(QStringLiteral("codigo_fornecedor"))
            ->SetValue(Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        query.ParamByName(QStringLiteral("lista_valor_liquidado"))->SetAsString(v_lista_valor_liquidado);
    }
    query.Open();
}

QString TF_Titulo_Pagar_DataPagamento::porExtenso(double valor)
{
    // A negative amount is written out as zero.
    Extenso1->setValue(rtl::Currency::fromDouble(std::max(valor, 0.0)));
    return u'(' + Extenso1->Text() + u')';
}

// Keeps both company queries on the same company; each is checked on its own, so one already
// showing it is left open while the other is reopened.
void TF_Titulo_Pagar_DataPagamento::abreEmpresa(const QVariant &codigo)
{
    for (db::TQuery *q : {&Q_Empresa_Report, &Q_Firma}) {
        // The Active test is needed besides the code: a closed query can still hold the same
        // parameter value but has no row to show.
        if (q->Active() && q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->Value() == codigo)
            continue;
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigo);
        q->Open();
    }
}

} // namespace quira::payables

namespace quira::payables {

QString TF_Titulo_Pagar_DataPagamento::abreHistoricoPagamento()
{
    // Cleared first, so that a supplier without payments that day does not keep the total of the
    // one before.
    v_valor_titulo = 0;
    Q_HistoricoPagamento.Close();
    Q_HistoricoPagamento.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    // The date goes in as typed, without the layout and range tests of Q_ReciboBeforeOpen. An
    // empty box matches no payment, so the method returns an empty sentence and a total of 0.
    Q_HistoricoPagamento.ParamByName(QStringLiteral("Data"))
        ->SetAsDate(data_pagamento->isEmpty() ? QDate() : data_pagamento->date());
    Q_HistoricoPagamento.Open();
    if (Q_HistoricoPagamento.IsEmpty())
        return {};
    // The sentence is judged on the first row alone: the earliest payment of the lowest title key.
    // The total is the same whichever row is read.
    Q_HistoricoPagamento.First();
    const auto f = [this](const char *nome) { return Q_HistoricoPagamento.FieldByName(QLatin1String(nome)); };
    v_valor_titulo = f("TOTAL_VALOR_LIQUIDO")->AsFloat();
    const int baixas = f("QTD_BAIXAS")->AsInteger();
    const bool mesmoDia = f("DATA_BAIXA")->AsDate() == f("DATA_PAGAMENTO")->AsDate();
    // Several payments: the one made on the settlement day closes the title. With 100 paid on the
    // 5th and 50 on the 20th, settled on the 20th, a receipt for the 20th says "final" and one for
    // the 5th says "parcial".
    if (baixas > 1)
        return mesmoDia ? QStringLiteral("referente ao pagamento final do(s):")
                        : QStringLiteral("referente ao pagamento parcial do(s):");
    // A single payment is the total one only if the title was settled that same day; if the title
    // is still open, DATA_BAIXA is null, the dates differ and the payment counts as partial.
    if (baixas == 1)
        return mesmoDia ? QStringLiteral("referente ao pagamento total do(s):")
                        : QStringLiteral("referente ao pagamento parcial do(s):");
    return {};
}

} // namespace quira::payables
