/*
 * Builds the SQL text behind the payable-title list: one long Oracle query with optional condition
 * blocks, plus the update, insert and delete statements that write a title back. The query is put
 * together from small text builders, and the same set of blocks is written three times, twice
 * inside the sales-order sub-select and once in the outer query, under different alias numbers. A
 * block is therefore switched on or off correctly only when all its copies change together. The
 * write statements come from one table of columns, so update and insert stay in step. The design
 * text and the list of block names are built on first use and kept; the write statements are built
 * anew on each call.
 */
#include "src/payables/titulo_pagar_sql.h"

#include "platform/db/update_sql.h"

namespace quira::payables {

namespace {

// The optional blocks of one place of the query, on the aliases of that place: the
// title T<n>, its species ET<n> and its supplier F<n>. Each search block stands alone
// on its line with one "=", the operator the search replaces.
QString blocos(const QString &n)
{
    // The alias prefixes must match the FROM clause around the block: "1" gives "T1.", "ET1." and
    // "F1.", while an empty n gives "T.", "ET." and "F." for the outer query.
    const QString t = QStringLiteral("T") + n + QLatin1Char('.');
    const QString et = QStringLiteral("ET") + n + QLatin1Char('.');
    const QString f = QStringLiteral("F") + n + QLatin1Char('.');
    // A NULL date fails this comparison, so an open title does not pass. For any date after
    // 01/01/1500 the result is the same as IS NOT NULL.
    const QString settled = t + QStringLiteral("DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')");
    // Every line starts with AND, so a block can be taken out without touching its neighbours, and
    // F and G need their parentheses to keep the OR inside. B and C split at :HOJE with no
    // overlap: with :HOJE at 10 March without a time, a title due on 10 March passes B and one due
    // on 9 March passes C. Block 08 truncates DATA_BAIXA because it may carry a time, while 06 and
    // 07 compare directly, the write statements here storing those dates as whole days. Block R is
    // the same test as the RETORNO column of the design.
    QStringList lines = {
        QStringLiteral("   /*CRITERIO-A(I)*/ AND %1DATA_BAIXA IS NULL /*CRITERIO-A(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-B(I)*/ AND %1DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-C(I)*/ AND %1DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-D(I)*/ AND %1 /*CRITERIO-D(F)*/").arg(settled),
        QStringLiteral("   /*CRITERIO-F(I)*/ AND (%1DATA_VENCIMENTO >= :HOJE OR %2) /*CRITERIO-F(F)*/").arg(t, settled),
        QStringLiteral("   /*CRITERIO-G(I)*/ AND (%1DATA_VENCIMENTO < :HOJE OR %2) /*CRITERIO-G(F)*/").arg(t, settled),
        QStringLiteral("   /*CRITERIO-E(I)*/ AND %1CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-U(I)*/ AND %1USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-U2(I)*/ AND EXISTS (SELECT 1 FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO EU%2"
                       " WHERE EU%2.ID_ESPECIE_TITULO = %1SEQUENCIAL_ESPECIE_TITULO AND EU%2.USUARIO = :USUARIO)"
                       " /*CRITERIO-U2(F)*/").arg(t, n),
        QStringLiteral("   /*CRITERIO-R(I)*/ AND %1DATA_BAIXA IS NULL AND EXISTS (SELECT 1"
                       " FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO IR%2 WHERE IR%2.SEQUENCIAL_TITULO_PAGAR ="
                       " %1SEQUENCIAL_TITULO_PAGAR AND IR%2.RETORNO IS NULL) /*CRITERIO-R(F)*/").arg(t, n),
        QStringLiteral("   /*CRITERIO-00(I)*/ AND %1NUMERO_TITULO = :NUMERO_TITULO /*CRITERIO-00(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-01(I)*/ AND %1SEQUENCIAL_TITULO_PAGAR = :CHAVE /*CRITERIO-01(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-02(I)*/ AND %1CODIGO_ESPECIE = :CODIGO_ESPECIE /*CRITERIO-02(F)*/").arg(et),
        QStringLiteral("   /*CRITERIO-03(I)*/ AND %1NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-04(I)*/ AND %1RAZAO_SOCIAL = :FAVORECIDO /*CRITERIO-04(F)*/").arg(f),
        QStringLiteral("   /*CRITERIO-05(I)*/ AND %1NOME_FANTASIA = :NOME_FANTASIA /*CRITERIO-05(F)*/").arg(f),
        QStringLiteral("   /*CRITERIO-06(I)*/ AND %1DATA_EMISSAO = :DATA_EMISSAO /*CRITERIO-06(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-07(I)*/ AND %1DATA_VENCIMENTO = :DATA_VENCIMENTO /*CRITERIO-07(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-08(I)*/ AND TRUNC(%1DATA_BAIXA) = :DATA_BAIXA /*CRITERIO-08(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-09(I)*/ AND %1VALOR = :VALOR /*CRITERIO-09(F)*/").arg(t),
        QStringLiteral("   /*CRITERIO-10(I)*/ AND %1CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR /*CRITERIO-10(F)*/").arg(t),
    };
    // One block per line, with no newline at the end; whatever is appended after the blocks has to
    // bring its own.
    return lines.join(QLatin1Char('\n'));
}

// The company limits of one place of the query, on both the title's company and its local company.
// They carry no CRITERIO marks, so switching blocks leaves them in force. A title with a NULL in
// either column drops out, since NULL IN (...) is not true. The text begins with AND and needs a
// condition before it.
QString permitidas(const QString &n)
{
    return QStringLiteral(
               "   AND T%1.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM QUIRA.EMPRESAS_PERMITIDAS EP)\n"
               "   AND T%1.CODIGO_EMPRESA_LOCAL IN (SELECT EP.CODIGO_EMPRESA FROM QUIRA.EMPRESAS_PERMITIDAS EP)")
        .arg(n);
}

// One branch of the sales-order sub-select: the lists of one title, from its invoice
// chain `caminho`, kept to the permitted companies and narrowed as the list is.
QString ramo(const QString &n, const QString &caminho, const QString &condicao)
{
    // The caller's `caminho` has to join the sales order under exactly this alias, OV<n>, and hang
    // its joins on T<n>; otherwise the lists below refer to an alias that does not exist.
    const QString ov = QStringLiteral("OV") + n + QLatin1Char('.');
    // DISTINCT keeps an order from being repeated when a title reaches it by several invoices. The
    // cut is made on the finished text and may fall inside a number: with 7-digit numbers and
    // their commas, 12 entries take 96 characters, so a limit of 100 keeps 4 digits of the 13th.
    // The first arg() call fills %1 and %2 and leaves %3 for the length.
    auto lista = [&](const char *coluna, int tamanho) {
        return QStringLiteral("SUBSTR(LISTAGG(DISTINCT %1%2, ',') WITHIN GROUP (ORDER BY %1%2), 1, %3) %2")
            .arg(ov, QLatin1String(coluna))
            .arg(tamanho);
    };
    // ET<n> and F<n> give no column here but are needed by blocks 02, 04 and 05 in blocos. The
    // supplier is a LEFT JOIN so that a title without one keeps its order lists. `condicao` may
    // not be empty, because permitidas and the blocks after it start with AND. All eight texts go
    // into a single arg() call, which does not scan the inserted text again for place markers.
    // Grouping by the title key gives one row per title in each branch.
    return QStringLiteral("SELECT T%1.SEQUENCIAL_TITULO_PAGAR,\n"
                          "       %2,\n       %3,\n       %4\n"
                          "  FROM QUIRA_FIN.TITULO_PAGAR T%1\n"
                          "  JOIN QUIRA_FIN.ESPECIE_TITULO ET%1 ON ET%1.SEQUENCIAL_ESPECIE_TITULO = T%1.SEQUENCIAL_ESPECIE_TITULO\n"
                          "  LEFT JOIN QUIRA_MAT.FORNECEDOR F%1 ON F%1.CODIGO_FORNECEDOR = T%1.CODIGO_FORNECEDOR\n"
                          "%5\n"
                          " WHERE %6\n"
                          "%7\n%8\n"
                          " GROUP BY T%1.SEQUENCIAL_TITULO_PAGAR")
        .arg(n, lista("NUMERO_ORDEM_VENDA", 100), lista("NUMERO_REFERENCIA_FRIGORIFICO", 4000),
             lista("NUMERO_REFERENCIA_CLIENTE", 100), caminho, condicao, permitidas(n), blocos(n));
}

QString subSelectOrdemVenda()
{
    // First branch: the title points to an entry note itself, and that note has no rows in
    // VENCIMENTOS_NOTA. The orders are reached through the invoices of that note.
    const QString semVencimentos = ramo(
        QStringLiteral("1"),
        QStringLiteral("  JOIN QUIRA_MAT.NOTA_ENTRADA_INVOICE NI1 ON NI1.SEQUENCIAL_NOTA_ENTRADA = T1.SEQUENCIAL_NOTA_ENTRADA\n"
                       "  JOIN QUIRA_VEN.INVOICE IV1 ON IV1.ID_INVOICE = NI1.ID_INVOICE\n"
                       "  JOIN QUIRA_VEN.ORDEM_VENDA OV1 ON OV1.ID_ORDEM_VENDA = IV1.ID_ORDEM_VENDA"),
        QStringLiteral("NOT EXISTS (SELECT 1 FROM QUIRA_MAT.VENCIMENTOS_NOTA VN1"
                       " WHERE VN1.SEQUENCIAL_NOTA_ENTRADA = T1.SEQUENCIAL_NOTA_ENTRADA)"));
    // Second branch: a VENCIMENTOS_NOTA row points to the title, and the note is taken from that
    // row and not from the title. The joins already select the titles, so "1 = 1" is there just to
    // give the following AND lines something to attach to.
    const QString porVencimentos = ramo(
        QStringLiteral("2"),
        QStringLiteral("  JOIN QUIRA_MAT.VENCIMENTOS_NOTA VN2 ON VN2.SEQUENCIAL_TITULO_PAGAR = T2.SEQUENCIAL_TITULO_PAGAR\n"
                       "  JOIN QUIRA_MAT.NOTA_ENTRADA_INVOICE NI2 ON NI2.SEQUENCIAL_NOTA_ENTRADA = VN2.SEQUENCIAL_NOTA_ENTRADA\n"
                       "  JOIN QUIRA_VEN.INVOICE IV2 ON IV2.ID_INVOICE = NI2.ID_INVOICE\n"
                       "  JOIN QUIRA_VEN.ORDEM_VENDA OV2 ON OV2.ID_ORDEM_VENDA = IV2.ID_ORDEM_VENDA"),
        QStringLiteral("1 = 1"));
    // UNION ALL does not merge equal keys. The outer query joins this result by the title key, so
    // a title delivered by both branches would appear twice in the list; a change to either
    // condition has to keep the branches apart.
    return semVencimentos + QStringLiteral("\n UNION ALL\n") + porVencimentos;
}

// Shared pieces of the computed columns: the national currency, today's rate of the
// title's index and what has been settled of it.
const char *const kNacional = "(SELECT CQ.MOEDA_NACIONAL FROM QUIRA.CONFIG_QUIRA CQ)";
// Today's rate is read once per index, not once per title and column.
const char *const kCotacao = "COT.COTACAO";
const char *const kLiquidado =
    "ROUND(QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)";
// Like the settled amount, this is pasted into several columns as text, so each use is a separate
// function call per title in the finished query.
const char *const kAtualizado = "QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)";

// A payment value over the title's payments: the one value, or `diversos` when the
// payments use more than one.
QString pagamentos(const QString &valor, const char *diversos, const char *coluna)
{
    // COUNT(DISTINCT) skips NULL, which is why callers wrap their value in NVL: payments with
    // banks 10 and NULL become '10' and '0', two values, and show `diversos`. Without the NVL the
    // second payment would go unnoticed and the column would show 10. A title with no payments
    // gives NULL, as MAX runs over no rows. `valor` has to be text, since both branches of the
    // CASE must have one type. The line ends in a comma, so it cannot be the last column of the
    // SELECT.
    return QStringLiteral("       (SELECT CASE WHEN COUNT(DISTINCT %1) > 1 THEN '%2' ELSE MAX(%1) END\n"
                          "          FROM QUIRA_FIN.PAGAMENTO_TITULO PT\n"
                          "          LEFT JOIN QUIRA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = PT.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
                          "          LEFT JOIN QUIRA_FIN.CONTA_CORRENTE CCP ON CCP.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\n"
                          "          LEFT JOIN QUIRA_FIN.AGENCIA AGP ON AGP.SEQUENCIAL_AGENCIA = CCP.SEQUENCIAL_AGENCIA\n"
                          "         WHERE PT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) %3,")
        .arg(valor, QLatin1String(diversos), QLatin1String(coluna));
}

// The latest approval row of one type: its user, or its time as text.
QString aprovacao(const char *tipo, bool usuario, const char *coluna)
{
    // The time of the newest row of this type for the title, or NULL when there is none. Undone
    // approvals (rows "D") are not looked at here, so the user and time can still be filled while
    // contagem returns 0 for the same type.
    const QString ultima = QStringLiteral(
                               "(SELECT MAX(A2.DATA) FROM QUIRA_FIN.TITULO_PAGAR_APROVACAO A2"
                               " WHERE A2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A2.TIPO = '%1')")
                               .arg(QLatin1String(tipo));
    // TO_CHAR of NULL is NULL, so a title without such a row shows an empty cell.
    if (!usuario)
        return QStringLiteral("       TO_CHAR(%1, 'DD/MM/YYYY HH24:MI:SS') %2,").arg(ultima, QLatin1String(coluna));
    // Two rows may share the latest time; MAX then picks one user, because a sub-select used as a
    // column must not return more than one row.
    return QStringLiteral("       (SELECT MAX(A.USUARIO) FROM QUIRA_FIN.TITULO_PAGAR_APROVACAO A"
                          " WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%1'"
                          " AND A.DATA = %2) %3,")
        .arg(QLatin1String(tipo), ultima, QLatin1String(coluna));
}

// Counted from the latest undone approval on (a row "D"): a title whose approval was
// undone is altered as one never approved.
QString contagem(const char *tipo, const char *coluna)
{
    // Order is judged by the row id, not by DATA. With rows 5 "A", 8 "D" and 11 "A" the count for
    // "A" is 1, as only 11 lies above 8; with 5 "A" and 8 "D" it is 0. When no "D" row exists, NVL
    // puts the limit at 0, so all rows with a positive id count.
    return QStringLiteral("       (SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR_APROVACAO A"
                          " WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%1'"
                          " AND A.ID_TITULO_PAGAR_APROVACAO > NVL((SELECT MAX(D.ID_TITULO_PAGAR_APROVACAO)"
                          " FROM QUIRA_FIN.TITULO_PAGAR_APROVACAO D WHERE D.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR"
                          " AND D.TIPO = 'D'), 0)) %2,")
        .arg(QLatin1String(tipo), QLatin1String(coluna));
}

// Puts the whole query together with every block still in it. Columns come first, then the joins,
// then the conditions, and the aliases T, ET, F and OV used by the blocks must all be present in
// the FROM part.
QString buildDesign()
{
    // The inner join to INDICE leaves out titles without an index, so this comparison has a value
    // on the title's side.
    const QString estrangeira = QStringLiteral("T.CODIGO_INDICE <> %1").arg(QLatin1String(kNacional));
    // The rate of the linked exchange contract counts only for origin 'T' and when it is filled;
    // otherwise today's rate is used. For a foreign title of 1000 with a contract rate of 5.20,
    // VALOR_TITULO is 5200. VALOR_ATUALIZADO ignores the contract: with 400 settled and a rate
    // today of 5.00 it is (1000 - 400) * 5.00 = 3000, and VALOR_ATUALIZADO_DOLAR is 600.
    const QString cambio = QStringLiteral("CASE WHEN T.ORIGEM = 'T' AND CC.VALOR_CAMBIO IS NOT NULL THEN CC.VALOR_CAMBIO"
                                          " ELSE %1 END").arg(QLatin1String(kCotacao));
    // One entry per line of SQL. Entries from the helpers stand between literal ones, so the comma
    // at the end of each has to fit the order in which they are added.
    QStringList s;
    // OBSERVACAO is cut to 255 characters here, and the update relies on that (see
    // Regra::Observacao). Payee bank data is chosen column by column: a field left NULL in the
    // entity account falls back to the payee's supplier record, and BCE is joined by the same NVL
    // so that the bank name fits the code shown. Binds returned as columns near the end stay in
    // the text even when their blocks are off; :CODIGO_FORNECEDOR is not among them and occurs in
    // block 10 alone. :ABERTO, :VENCIDO, :LIQUIDADO and :RETORNO_PAGFOR take part in no condition.
    s << QStringLiteral("SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.SEQUENCIAL_ESPECIE_TITULO,")
      << QStringLiteral("       T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.ORIGEM, T.DOCUMENTO, T.CODIGO_INDICE, T.CODIGO_FORNECEDOR,")
      << QStringLiteral("       T.CODIGO_CLIENTE, T.CODIGO_FAVORECIDO, T.ID_CONTA_CORRENTE_ENTIDADE, T.RAZAO_SOCIAL_FAVORECIDO,")
      << QStringLiteral("       T.TIPO_PESSOA_FAVORECIDO, T.CNPJ_CPF_FAVORECIDO, T.CODIGO_BANCO_FORNECEDOR, T.CODIGO_AGENCIA_FORNECEDOR,")
      << QStringLiteral("       T.DIGITO_AGENCIA_FORNECEDOR, T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.TIPO_CONTA,")
      << QStringLiteral("       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DATA_BAIXA,")
      << QStringLiteral("       T.USUARIO_BAIXA, T.CODIGO_TIPO_BAIXA, T.VALOR, T.VALOR_PAGO, T.MULTA, T.MORA_DIARIA, T.JUROS_MULTA,")
      << QStringLiteral("       T.JUROS_MORA, T.VALOR_JUROS, T.DESCONTO, T.TIPO_DESCONTO, T.DESCONTO_DIARIO, T.ABATIMENTO, T.DESPESAS,")
      << QStringLiteral("       T.VALOR_DOCUMENTO, T.VALOR_CARTEIRA, T.TAXA_BOLETO, T.DATA_FECHAMENTO_CAMBIO, T.VALOR_FECHAMENTO_CAMBIO,")
      << QStringLiteral("       T.MODALIDADE_PAGAMENTO, T.CODIGO_BANCO, T.CAMPO_LIVRE, T.DIGITO_CODIGO_BARRA, T.FATOR_VENCIMENTO,")
      << QStringLiteral("       T.CARTEIRA, T.NOSSO_NUMERO, T.ANO_NOSSO_NUMERO, T.TIPO_DOCUMENTO, T.FINALIDADE_DOC, T.INSTRUCAO,")
      << QStringLiteral("       SUBSTR(T.OBSERVACAO, 1, 255) OBSERVACAO, T.OBSERVACAO_PAGFOR, T.SITUACAO_APROVACAO,")
      << QStringLiteral("       T.USUARIO_APROVACAO_PAGTO, T.DATA_APROVACAO_PAGTO, T.USUARIO_REDIRECIONAMENTO, T.DATA_REDIRECIONAMENTO,")
      << QStringLiteral("       T.PEDIDO_CHEQUE, T.STATUS_PAGFOR, T.DATA_BAIXA_PAGFOR, T.CODIGO_USUARIO, T.USUARIO_CRIACAO,")
      << QStringLiteral("       T.DATA_CRIACAO, T.DATA_INTEGRACAO, T.DATA_ENVIO, T.CODIGO_EMPENHO, T.CODIGO_OBJETO_CUSTO,")
      << QStringLiteral("       T.SEQUENCIAL_NOTA_ENTRADA, T.ID_CONTRATO, T.ID_CONTRATO_CAMBIO, T.ID_ORDEM_VENDA,")
      << QStringLiteral("       T.ID_ADIANTAMENTO_FORNECEDOR, T.SEQUENCIAL_ROMANEIO, T.ID_BOLETIM_OCORRENCIA_DEV,")
      << QStringLiteral("       T.ID_BOLETIM_OCORRENCIA_GNRE, T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.ID_CTE_VIAGEM, T.COMPRA_GADO_APROVADA,")
      << QStringLiteral("       T.JUSTIFICATIVA, T.FINALIDADE_CHEQUE, T.FINALIDADE_TITULO, T.CODIGO_REPRESENTANTE,")
      << QStringLiteral("       T.NUMERO_RECNO_DATAFLEX, T.EXCLUIR_FLUXO_CAIXA, T.ID_INTEGRACAO_CONTABIL, T.TITULO_ICMS_FRETE,")
      << QStringLiteral("       T.PAGAMENTO_ANTECIPADO_LIBERADO,")
      << QStringLiteral("       CASE WHEN %1 THEN T.VALOR * (%2) ELSE T.VALOR END VALOR_TITULO,").arg(estrangeira, cambio)
      << QStringLiteral("       %1 VALOR_CAMBIO,").arg(cambio)
      << QStringLiteral("       %1 COTACAO_HOJE,").arg(QLatin1String(kCotacao))
      << QStringLiteral("       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(%1, 'FM9990D000') COTACAO_DIA,").arg(QLatin1String(kCotacao))
      << QStringLiteral("       %1 VALOR_LIQUIDO,").arg(QLatin1String(kAtualizado))
      << QStringLiteral("       CASE WHEN %1 THEN (T.VALOR - %2) * %3 ELSE %4 END VALOR_ATUALIZADO,")
             .arg(estrangeira, QLatin1String(kLiquidado), QLatin1String(kCotacao), QLatin1String(kAtualizado))
      << QStringLiteral("       CASE WHEN %1 THEN T.VALOR - %2 ELSE %3 / %4 END VALOR_ATUALIZADO_DOLAR,")
             .arg(estrangeira, QLatin1String(kLiquidado), QLatin1String(kAtualizado), QLatin1String(kCotacao))
      << QStringLiteral("       %1 VALOR_LIQUIDO_DOLAR,").arg(QLatin1String(kLiquidado))
      << QStringLiteral("       QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ABERTO,")
      << QStringLiteral("       T.VALOR VALOR_TOTAL,")
      << QStringLiteral("       ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,")
      << QStringLiteral("       F.RAZAO_SOCIAL FAVORECIDO,")
      << QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN CL.CGC ELSE F.CGC END CGC_FORNECEDOR,")
      << QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN CL.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,")
      << QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN CL.TIPO_PESSOA ELSE F.TIPO_PESSOA END TIPO_PESSOA_FORNECEDOR,")
      << QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN CL.CODIGO_CLIENTE ELSE F.CODIGO_FORNECEDOR END CODIGO_CLIENTE_FORNECEDOR,")
      << QStringLiteral("       F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR,")
      << QStringLiteral("       F.CODIGO_BANCO CODIGO_BANCO_F, F.CODIGO_AGENCIA CODIGO_AGENCIA_F, F.DIGITO_AGENCIA DIGITO_AGENCIA_F,")
      << QStringLiteral("       F.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_F, F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F,")
      << QStringLiteral("       FV.RAZAO_SOCIAL RAZAO_FAVORECIDO,")
      << QStringLiteral("       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,")
      << QStringLiteral("       I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,")
      << QStringLiteral("       B.NOME NOME_BANCO,")
      << QStringLiteral("       DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO,")
      << aprovacao("V", true, "USUARIO_VISTO") << aprovacao("V", false, "DATA_VISTO")
      << aprovacao("A", true, "USUARIO_APROVACAO") << aprovacao("A", false, "DATA_APROVACAO")
      << contagem("A", "EXISTE_APROVACAO") << contagem("V", "EXISTE_VISTO")
      << QStringLiteral("       CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO IP")
      << QStringLiteral("                 WHERE IP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IP.RETORNO IS NULL)")
      << QStringLiteral("            THEN 1 ELSE 0 END RETORNO,")
      << QStringLiteral("       TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,")
      << QStringLiteral("       DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,")
      << QStringLiteral("       (SELECT CASE WHEN COUNT(DISTINCT M.DESCRICAO_MODALIDADE) > 1 THEN 'DIVERSAS' ELSE MAX(M.DESCRICAO_MODALIDADE) END")
      << QStringLiteral("          FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M")
      << QStringLiteral("         WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) DESCRICAO_MODALIDADE_PAGAMENTO,")
      << pagamentos(QStringLiteral("TO_CHAR(NVL(AGP.CODIGO_BANCO, 0))"), "DIVERSOS", "CODIGO_BANCO_PAGAMENTO")
      << pagamentos(QStringLiteral("NVL(AGP.CODIGO_AGENCIA, '0')"), "DIVERSAS", "CODIGO_AGENCIA_PAGAMENTO")
      << pagamentos(QStringLiteral("NVL(CCP.NUMERO_CONTA, '0')"), "DIVERSAS", "NUMERO_CONTA_PAGAMENTO")
      << pagamentos(QStringLiteral("'(' || MB.ESPECIE || ') ' || MB.DOCUMENTO"), "DIVERSOS", "DOCUMENTO_PAGAMENTO")
      << QStringLiteral("       (SELECT COUNT(*) FROM QUIRA_FIN.CONTRATO_CAMBIO X")
      << QStringLiteral("         WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) CONTRATO_CAMBIO,")
      << QStringLiteral("       OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE,")
      << QStringLiteral("       NVL(CCE.CNPJ_CPF, FV.CGC) CGC_FAVORECIDO,")
      << QStringLiteral("       NVL(CCE.CODIGO_BANCO, FV.CODIGO_BANCO) || '-' || BCE.NOME BANCO_FAV,")
      << QStringLiteral("       NVL(CCE.AGENCIA, FV.CODIGO_AGENCIA) || '-' || NVL(CCE.DIGITO_AGENCIA, FV.DIGITO_AGENCIA) CODIGO_AGENCIA_FAV,")
      << QStringLiteral("       NVL(CCE.CONTA, FV.CONTA_CORRENTE_FORNECEDOR) || '-' || NVL(CCE.DIGITO_CONTA, FV.DIGITO_CONTA_CORRENTE) CONTA_CORRENTE_FAV,")
      << QStringLiteral("       NVL(CCE.TIPO_PESSOA_FAVORECIDO, FV.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.CODIGO_BANCO, FV.CODIGO_BANCO) CODIGO_BANCO_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.CONTA, FV.CONTA_CORRENTE_FORNECEDOR) CONTA_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.DIGITO_CONTA, FV.DIGITO_CONTA_CORRENTE) DIGITO_CONTA_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.AGENCIA, FV.CODIGO_AGENCIA) AGENCIA_FAVORECIDO_CCE,")
      << QStringLiteral("       NVL(CCE.DIGITO_AGENCIA, FV.DIGITO_AGENCIA) DIGITO_AGENCIA_CCE,")
      << QStringLiteral("       :ABERTO P_ABERTO, :VENCIDO P_VENCIDO, :LIQUIDADO P_LIQUIDADO, :CHAVE P_CHAVE, :HOJE P_HOJE,")
      << QStringLiteral("       :USUARIO USUARIO, :EMPRESA P_EMPRESA, :NUMERO_TITULO P_NUMERO_TITULO, :CODIGO_ESPECIE P_CODIGO_ESPECIE,")
      << QStringLiteral("       :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO, :FAVORECIDO P_FAVORECIDO, :NOME_FANTASIA P_NOME_FANTASIA,")
      << QStringLiteral("       :DATA_EMISSAO P_DATA_EMISSAO, :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_BAIXA P_DATA_BAIXA,")
      << QStringLiteral("       :VALOR P_VALOR, :RETORNO_PAGFOR P_RETORNO_PAGFOR, :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA,")
      << QStringLiteral("       :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REF_FRIGORIFICO,")
      << QStringLiteral("       :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE")
      << QStringLiteral("  FROM QUIRA_FIN.TITULO_PAGAR T")
      << QStringLiteral("  JOIN QUIRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE")
      << QStringLiteral("  JOIN QUIRA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO")
      << QStringLiteral("  JOIN QUIRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA")
      << QStringLiteral("  JOIN QUIRA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL")
      << QStringLiteral("  LEFT JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR")
      << QStringLiteral("  LEFT JOIN QUIRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE")
      << QStringLiteral("  LEFT JOIN QUIRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO")
      << QStringLiteral("  LEFT JOIN QUIRA_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO")
      << QStringLiteral("  LEFT JOIN QUIRA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE")
      << QStringLiteral("  LEFT JOIN QUIRA_FIN.BANCO BCE ON BCE.CODIGO_BANCO = NVL(CCE.CODIGO_BANCO, FV.CODIGO_BANCO)")
      << QStringLiteral("  LEFT JOIN QUIRA_FIN.CONTRATO_CAMBIO CC ON CC.ID_CONTRATO_CAMBIO = T.ID_CONTRATO_CAMBIO")
      << QStringLiteral("  LEFT JOIN (SELECT IX.CODIGO_INDICE, QUIRA_FIN.VALOR_INDICE(IX.CODIGO_INDICE, :HOJE) COTACAO")
      << QStringLiteral("               FROM QUIRA_FIN.INDICE IX GROUP BY IX.CODIGO_INDICE) COT ON COT.CODIGO_INDICE = T.CODIGO_INDICE")
      << QStringLiteral("  LEFT JOIN (") + subSelectOrdemVenda() + QStringLiteral(") OV ON OV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR")
      << QStringLiteral(" WHERE 1 = 1")
      << permitidas(QString());
    // Third copy of the blocks, with an empty number for the plain aliases. It must be narrowed
    // together with the two in the sub-select: a condition left on only in there would not remove
    // titles from the list, but would leave their order columns empty, because OV is a LEFT JOIN.
    QString outer = blocos(QString());
    // The sales-order lists are compared in the outer query only.
    outer += QStringLiteral(
        "\n   /*CRITERIO-11(I)*/ AND OV.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA /*CRITERIO-11(F)*/"
        "\n   /*CRITERIO-12(I)*/ AND OV.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-12(F)*/"
        "\n   /*CRITERIO-13(I)*/ AND OV.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-13(F)*/");
    // The blocks go in as one entry; their own newlines keep them one to a line in the joined
    // text.
    s << outer;
    return s.join(QLatin1Char('\n'));
}

// How UpdateSQL1 writes a column: on modify and insert (W), on insert only (I), and
// what an empty value becomes.
enum class Uso { W, I };
// Dia drops the time of day and leaves NULL as it is. ZeroVazio and PontoVazio replace an empty
// value in both statements, ZeroNaInclusao only on insert and ZeroNaAlteracao only on update.
// Oracle treats an empty string as NULL, so NVL covers both.
enum class Regra { Valor, Dia, ZeroVazio, ZeroNaInclusao, ZeroNaAlteracao, PontoVazio, Observacao };
// One row of the table that drives both write statements. A column that is missing from the table
// is left out of both.
struct ColunaGravada {
    // Serves as column name, as bind name (":VALOR") and, for remarks, as the tail of the
    // old-value bind (":OLD_OBSERVACAO"), so it must match the column exactly. It is read as
    // Latin-1.
    const char *nome;
    Uso uso;
    // Turned into SQL by valorEscrito, which is also told which of the two statements it is
    // writing for.
    Regra regra;
};

// Table order is the column order of both statements. Several columns the list reads are absent,
// among them DATA_BAIXA, VALOR_PAGO and SITUACAO_APROVACAO, so saving a title through these
// statements does not set them. The key is insert-only, which lets the update find the row by its
// old key without ever changing it.
const ColunaGravada kColunasGravadas[] = {
    {"SEQUENCIAL_TITULO_PAGAR", Uso::I, Regra::Valor},
    {"CODIGO_EMPRESA", Uso::W, Regra::Valor},
    {"CODIGO_EMPRESA_LOCAL", Uso::W, Regra::Valor},
    {"SEQUENCIAL_ESPECIE_TITULO", Uso::W, Regra::Valor},
    {"NUMERO_TITULO", Uso::W, Regra::Valor},
    {"NUMERO_TITULO_BANCO", Uso::W, Regra::PontoVazio},
    {"ORIGEM", Uso::W, Regra::Valor},
    {"DOCUMENTO", Uso::W, Regra::Valor},
    {"CODIGO_INDICE", Uso::W, Regra::Valor},
    {"CODIGO_FORNECEDOR", Uso::W, Regra::Valor},
    {"CODIGO_FAVORECIDO", Uso::W, Regra::Valor},
    {"ID_CONTA_CORRENTE_ENTIDADE", Uso::W, Regra::Valor},
    {"RAZAO_SOCIAL_FAVORECIDO", Uso::W, Regra::Valor},
    {"TIPO_PESSOA_FAVORECIDO", Uso::W, Regra::Valor},
    {"CNPJ_CPF_FAVORECIDO", Uso::W, Regra::Valor},
    {"CODIGO_BANCO_FORNECEDOR", Uso::W, Regra::Valor},
    {"CODIGO_AGENCIA_FORNECEDOR", Uso::W, Regra::Valor},
    {"DIGITO_AGENCIA_FORNECEDOR", Uso::W, Regra::Valor},
    {"CONTA_CORRENTE_FORNECEDOR", Uso::W, Regra::Valor},
    {"DIGITO_CONTA_FORNECEDOR", Uso::W, Regra::Valor},
    {"TIPO_CONTA", Uso::W, Regra::Valor},
    {"DATA_EMISSAO", Uso::W, Regra::Dia},
    {"DATA_VENCIMENTO_ORIGINAL", Uso::W, Regra::Dia},
    {"DATA_VENCIMENTO", Uso::W, Regra::Dia},
    {"DATA_DESCONTO", Uso::W, Regra::Dia},
    {"VALOR", Uso::W, Regra::Valor},
    {"MULTA", Uso::W, Regra::ZeroVazio},
    {"MORA_DIARIA", Uso::W, Regra::ZeroVazio},
    {"JUROS_MULTA", Uso::W, Regra::ZeroVazio},
    {"JUROS_MORA", Uso::W, Regra::ZeroVazio},
    {"VALOR_JUROS", Uso::W, Regra::ZeroVazio},
    {"DESCONTO", Uso::W, Regra::Valor},
    {"TIPO_DESCONTO", Uso::W, Regra::Valor},
    {"DESCONTO_DIARIO", Uso::W, Regra::ZeroVazio},
    {"ABATIMENTO", Uso::W, Regra::ZeroVazio},
    {"DESPESAS", Uso::W, Regra::ZeroVazio},
    {"VALOR_DOCUMENTO", Uso::W, Regra::ZeroNaInclusao},
    {"VALOR_CARTEIRA", Uso::W, Regra::Valor},
    {"TAXA_BOLETO", Uso::W, Regra::Valor},
    {"DATA_FECHAMENTO_CAMBIO", Uso::W, Regra::Valor},
    {"VALOR_FECHAMENTO_CAMBIO", Uso::W, Regra::ZeroNaAlteracao},
    {"MODALIDADE_PAGAMENTO", Uso::W, Regra::Valor},
    {"CODIGO_BANCO", Uso::W, Regra::Valor},
    {"CAMPO_LIVRE", Uso::W, Regra::Valor},
    {"DIGITO_CODIGO_BARRA", Uso::W, Regra::Valor},
    {"FATOR_VENCIMENTO", Uso::W, Regra::Valor},
    {"CARTEIRA", Uso::W, Regra::Valor},
    {"NOSSO_NUMERO", Uso::W, Regra::Valor},
    {"TIPO_DOCUMENTO", Uso::W, Regra::Valor},
    {"FINALIDADE_DOC", Uso::W, Regra::Valor},
    {"INSTRUCAO", Uso::W, Regra::Valor},
    {"OBSERVACAO", Uso::W, Regra::Observacao},
    {"OBSERVACAO_PAGFOR", Uso::W, Regra::Valor},
    {"CODIGO_USUARIO", Uso::I, Regra::Valor},
    {"USUARIO_CRIACAO", Uso::W, Regra::Valor},
    {"CODIGO_EMPENHO", Uso::W, Regra::Valor},
    {"CODIGO_OBJETO_CUSTO", Uso::W, Regra::Valor},
    {"SEQUENCIAL_NOTA_ENTRADA", Uso::I, Regra::Valor},
    {"ID_CONTRATO", Uso::W, Regra::Valor},
    {"ID_CONTRATO_CAMBIO", Uso::W, Regra::Valor},
    {"ID_ORDEM_VENDA", Uso::W, Regra::Valor},
    {"ID_ADIANTAMENTO_FORNECEDOR", Uso::I, Regra::Valor},
    {"SEQUENCIAL_ROMANEIO", Uso::I, Regra::Valor},
    {"ID_BOLETIM_OCORRENCIA_DEV", Uso::W, Regra::Valor},
    {"ID_BOLETIM_OCORRENCIA_GNRE", Uso::W, Regra::Valor},
    {"SEQUENCIAL_TRIBUTACAO_ENTRADA", Uso::W, Regra::Valor},
    {"ID_CTE_VIAGEM", Uso::W, Regra::Valor},
    {"COMPRA_GADO_APROVADA", Uso::W, Regra::Valor},
};

// Gives the right-hand side for one column: the bare bind, or the bind wrapped as its rule
// demands. `inclusao` is true for the insert and false for the update.
QString valorEscrito(const ColunaGravada &c, bool inclusao)
{
    const QString p = QLatin1Char(':') + QLatin1String(c.nome);
    switch (c.regra) {
    // Keeps stored dates at midnight, which search blocks 06 and 07 need for their "=" to match a
    // given day.
    case Regra::Dia: return QStringLiteral("TRUNC(%1)").arg(p);
    case Regra::ZeroVazio: return QStringLiteral("NVL(%1, 0)").arg(p);
    // VALOR_DOCUMENTO starts at 0 when left empty, yet can be emptied to NULL by a later update.
    case Regra::ZeroNaInclusao: return inclusao ? QStringLiteral("NVL(%1, 0)").arg(p) : p;
    // The reverse case: VALOR_FECHAMENTO_CAMBIO may be NULL on insert and becomes 0 on the first
    // update that finds it empty.
    case Regra::ZeroNaAlteracao: return inclusao ? p : QStringLiteral("NVL(%1, 0)").arg(p);
    case Regra::PontoVazio: return QStringLiteral("NVL(%1, '.')").arg(p);
    // DECODE counts two NULLs as equal, where "=" would not, so remarks that were and remain empty
    // also keep the column. With 300 characters stored and 255 shown, saving another field leaves
    // all 300; editing the remarks replaces the whole column with the new text. An insert has no
    // old value to compare with and writes the bind as it is.
    case Regra::Observacao:
        // The list holds only the first 255 characters of the remarks: an unchanged
        // text keeps what the table has beyond them.
        return inclusao ? p
                        : QStringLiteral("DECODE(%1, :OLD_%2, %2, %1)").arg(p, QLatin1String(c.nome));
    // Leaves the switch for the bare bind below. A new rule without its own case would end up
    // there as well and be written unchanged.
    case Regra::Valor: break;
    }
    return p;
}

} // namespace

const QString &DesignSqlTituloPagar()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It is shared by all callers; blocks are to be switched on a copy.
    static const QString text = buildDesign();
    return text;
}

QString ModifySqlTituloPagar()
{
    // All update columns are set each time, whether changed or not, so every bind named in the
    // text needs a value. Insert-only columns are skipped.
    QStringList sets;
    for (const ColunaGravada &c : kColunasGravadas)
        if (c.uso == Uso::W)
            sets << QStringLiteral("       %1 = %2").arg(QLatin1String(c.nome), valorEscrito(c, false));
    // The row is found by the old key alone; no other old value is compared.
    return QStringLiteral("UPDATE QUIRA_FIN.TITULO_PAGAR SET\n") + sets.join(QStringLiteral(",\n"))
           + QStringLiteral("\n WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
}

QString InsertSqlTituloPagar()
{
    // Both lists are filled in the same pass, so the position of each value matches its column
    // name.
    QStringList names, values;
    for (const ColunaGravada &c : kColunasGravadas) {
        names << QLatin1String(c.nome);
        values << valorEscrito(c, true);
    }
    // The key is bound like any other column. This text draws no number for it, so the new title's
    // key is expected in :SEQUENCIAL_TITULO_PAGAR.
    return QStringLiteral("INSERT INTO QUIRA_FIN.TITULO_PAGAR (\n       ") + names.join(QStringLiteral(", "))
           + QStringLiteral(")\nVALUES (") + values.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString DeleteSqlTituloPagar()
{
    // The old key is the only bind, so nothing else of the title has to be set for a delete.
    return QStringLiteral("DELETE FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
}

void PreencheUpdateSQL1(db::TUpdateSQL &update)
{
    // Fills a component owned by the caller. Its three statements take their values from binds
    // named after the columns, with the prefix OLD_ for values as they were read.
    update.Name = QStringLiteral("UpdateSQL1");
    update.ModifySQL.SetText(ModifySqlTituloPagar());
    update.InsertSQL.SetText(InsertSqlTituloPagar());
    update.DeleteSQL.SetText(DeleteSqlTituloPagar());
}

const QStringList &BlocosTituloPagar()
{
    // Holds 24 names, 14 numbered and 10 lettered, one for each kind of block in the design text.
    // A block added to the query needs its name here too, or it is not switched off before an
    // opening and goes on narrowing the list.
    static const QStringList names = [] {
        QStringList n;
        // Fields 0 to 10 have blocks in all three places; 11 to 13 stand in the outer query alone,
        // where the finished order lists can be compared.
        for (int i = 0; i <= 13; ++i)
            n << BlocoDoCampo(i);
        // "U" is the beginning of "U2". In the query the "(I)" or "(F)" right after the name tells
        // them apart, so a search for a mark has to include the parenthesis.
        for (const char *b : {"A", "B", "C", "D", "E", "U", "U2", "R", "F", "G"})
            n << QStringLiteral("CRITERIO-") + QLatin1String(b);
        return n;
    }();
    return names;
}

// Pads to two digits in base 10: 4 gives "CRITERIO-04" and 12 gives "CRITERIO-12". The range is
// not checked; 14 would give a well-formed name that no block of the query carries.
QString BlocoDoCampo(int campo) { return QStringLiteral("CRITERIO-%1").arg(campo, 2, 10, QLatin1Char('0')); }

} // namespace quira::payables
