/*
 * Holds two constant tables, the GPS payment codes and the Citibank branches, and turns each into
 * the text of an SQL query with one SELECT ... FROM DUAL per entry, joined by UNION ALL. The
 * queries read no real table, so the rows are the same on every database. Both the accessors and
 * the query builders read the same vectors, so an entry added to a table appears in both without
 * further change. Nothing here runs a query; the caller gets a string.
 */
#include "src/modality/listas_modalidade.h"

#include <QStringList>

namespace quira::modality {

namespace {

// Codes whose description the INSS table gives in full; the others are named by what
// identifies the payer, which is what the tax pages need to know of them.
const std::vector<CodigoPagamentoGps> kCodigos = {
    {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1120, "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {1147, "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {1201, "Contribuinte Individual - DEBCAD", "1"},
    {1406, "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1457, "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1708, "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
    {2003, "Empresas Optantes pelo Simples - CNPJ", "3"},
    {2011, "Empresas Optantes pelo Simples - Reclamatória Trabalhista - CNPJ", "3"},
    {2100, "Empresas em Geral CNPJ", "3"},
    {2119, "Empresas em Geral - CNPJ - Recolhimento exclusivo para Outras Entidades", "3"},
    {2208, "Empresas em Geral - CEI", "6"},
    {2216, "Empresas em Geral - CEI - Recolhimento exclusivo para Outras Entidades", "6"},
    {2305, "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", "3"},
    {2321, "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", "6"},
    {2402, "Órgãos do Poder Público - CNPJ", "3"},
    {2429, "Órgãos do Poder Público - CEI", "6"},
    {2437, "Órgãos do Poder Público - CNPJ - Aquisição de Produto Rural de Pessoa Física", "3"},
    {2445, "Órgãos do Poder Público - CNPJ - Contratação de Transportador Rodoviário Autônomo", "3"},
    {2500, "Receita Bruta de Espetáculos Desportivos - CNPJ", "3"},
    {2607, "Comercialização de Produto Rural - CNPJ", "3"},
    {2615, "Comercialização de Produto Rural - CNPJ - Recolhimento exclusivo para o SENAR", "3"},
    {2631, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", "3"},
    {2640, "Contribuição retida sobre a NF/Fatura da Prestadora de Serviço - CNPJ - Órgão do Poder Público", "3"},
    {2682, "Contribuição retida sobre a NF/Fatura - CEI", "6"},
    {2704, "Comercialização de Produto Rural - CEI", "6"},
    {2712, "Comercialização de Produto Rural - CEI - Recolhimento exclusivo para o SENAR", "6"},
    {2801, "Reclamatória Trabalhista - CEI", "6"},
    {2810, "Reclamatória Trabalhista - CEI - Recolhimento exclusivo para Outras Entidades", "6"},
    {2909, "Reclamatória Trabalhista - CNPJ", "3"},
    {2917, "Reclamatória Trabalhista - CNPJ - Recolhimento exclusivo para Outras Entidades", "3"},
    {3000, "ACAL - CNPJ", "3"},
    {3107, "ACAL - CEI", "6"},
    {3204, "Recolhimento - DEBCAD", "1"},
    {4006, "Pagamento de Parcelamento - DEBCAD", "1"},
    {4103, "Pagamento de Parcelamento - CNPJ", "3"},
    {4200, "Pagamento de Parcelamento - Número do Título de Cobrança", "9"},
    {4308, "Pagamento de Parcelamento - Número do Título de Cobrança", "9"},
    {4316, "Pagamento de Parcelamento - CNPJ", "3"},
    {5037, "Recolhimento - CNPJ", "3"},
    {5045, "Recolhimento - CNPJ", "3"},
    {5053, "Recolhimento - CNPJ", "3"},
    {5061, "Recolhimento - CNPJ", "3"},
    {5088, "Recolhimento - CNPJ", "3"},
    {5096, "Recolhimento - CNPJ", "3"},
    {5100, "Recolhimento - CNPJ", "3"},
    {5118, "Recolhimento - CNPJ", "3"},
    {5126, "Recolhimento - CNPJ", "3"},
    {5134, "Recolhimento - CNPJ", "3"},
    {6009, "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {6106, "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {6203, "Pagamento de Dívida Ativa Acordo Judicial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {6300, "Pagamento de Dívida Ativa Débito em Cobrança Judicial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {6408, "Pagamento de Dívida Ativa - CNPJ", "3"},
    {6432, "Pagamento de Dívida Ativa - CEI", "6"},
    {6440, "Pagamento de Dívida Ativa - DEBCAD", "1"},
    {6459, "Pagamento de Dívida Ativa - NB", "8"},
    {6467, "Pagamento de Dívida Ativa - NIT/PIS/PASEP", "7"},
    {8001, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {8109, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {8133, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {8141, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {8150, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {8168, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {8176, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {8206, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {8257, "Pagamento de Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {9008, "Devolução de Benefício - NB", "8"},
    {9016, "Devolução de Benefício - NB", "8"},
};

// The codes are text because their leading zeros count: "001" kept as a number would become 1 and
// no longer match. The entries stand in ascending code order, and the order of this table is the
// order in which the SELECTs are written.
const std::vector<FilialCitibank> kFiliais = {
    {"001", "SÃO PAULO"},    {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
    {"007", "SALVADOR"},     {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

// A constant as an SQL literal; the texts are this file's own, never typed by a user.
QString literal(const char *texto) { return QLatin1Char('\'') + QString::fromUtf8(texto) + QLatin1Char('\''); }

} // namespace

// Returns the table itself, not a copy, so the reference stays good for the whole run. The vector
// is filled during static initialisation, so code that runs at that stage in another source file
// must not call this, since it could find the table still empty.
const std::vector<CodigoPagamentoGps> &CodigosPagamentoGps() { return kCodigos; }

// The same terms as for the payment codes: a reference to the constant table, not to be read from
// another file's static initialisation.
const std::vector<FilialCitibank> &FiliaisCitibank() { return kFiliais; }

// Builds one SELECT per code, joins them and sorts the whole. The code goes in as a bare number
// and the two texts as quoted literals, so the first column sorts numerically and the third as
// text. A text added to the table must hold no apostrophe, because literal() puts quotes around it
// without doubling any inside.
QString SqlTipoDocUnb()
{
    QStringList linhas;
    // The entry {1201, ..., "1"} becomes SELECT 1201 "Código", 'Contribuinte Individual - DEBCAD'
    // "Descrição", '1' "Tipo documento" FROM DUAL. The two texts are filled in by one arg call, so
    // a percent sign in a description, as in "45%", is not searched again for place markers.
    for (const CodigoPagamentoGps &c : kCodigos)
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Descrição\", %3 \"Tipo documento\" FROM DUAL")
                      .arg(c.codigo)
                      .arg(literal(c.descricao), literal(c.tipoDocumento));
    // ORDER BY goes by column position: document type first, then code within it. The list
    // therefore opens with the type "1" codes 1201, 3204, 4006 and 6440, and 6009 of type "2"
    // follows. The table needs at least one entry, or the parentheses would be empty and the
    // statement invalid.
    return QStringLiteral("SELECT * FROM (") + linhas.join(QStringLiteral("\nUNION ALL "))
        + QStringLiteral(") ORDER BY 3, 1");
}

// Both columns are quoted, so the branch code reaches the caller as the three characters '001'.
// Unlike the payment codes, this query has no ORDER BY, so the database promises no order of rows.
QString SqlFilialCitiBank()
{
    QStringList linhas;
    for (const FilialCitibank &f : kFiliais)
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Filial\" FROM DUAL").arg(literal(f.codigo), literal(f.filial));
    return linhas.join(QStringLiteral("\nUNION ALL "));
}

} // namespace quira::modality
