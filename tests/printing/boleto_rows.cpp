/*
 * Builds boleto records in memory for the printing tests. The constructor declares the columns,
 * typicalBoleto returns a complete set of values that a test may alter, and add turns such a set
 * into one posted record. The sets are keyed by column name, so names have to agree with the
 * column table.
 */
#include "tests/printing/boleto_rows.h"

#include "platform/db/field.h"

namespace quira::printing::test {

namespace {

// DATA_VENCIMENTO is text, already written as day, month and year, while the other two dates are
// real date columns.
const struct {
    const char *name;
    db::TFieldType type;
} kColumns[] = {
    {"numero_primeiro_boleto", db::ftString}, {"sequencial_titulo_receber", db::ftInteger},
    {"DATA_EMISSAO", db::ftDate}, {"NUMERO_TITULO", db::ftString}, {"DATA_VENCIMENTO", db::ftString},
    {"VALOR", db::ftFloat}, {"MORA", db::ftFloat}, {"MORA_DIARIA", db::ftFloat}, {"VALOR_DESCONTO", db::ftFloat},
    {"DATA_DESCONTO", db::ftDate}, {"CNPJ", db::ftString}, {"NOME_CGC_CLIENTE", db::ftString},
    {"RAZAO_SOCIAL", db::ftString}, {"CNPJ_CLIENTE", db::ftString}, {"ENDERECO", db::ftString},
    {"BAIRRO", db::ftString}, {"CEP", db::ftString}, {"CIDADE", db::ftString}, {"UF", db::ftString},
    {"CODIGO_CLIENTE_REPRESENTANTE", db::ftString}, {"CODIGO_CLIENTE", db::ftInteger},
    {"CODIGO_REPRESENTANTE", db::ftInteger}, {"VALOR_MINIMO_BOLETO", db::ftFloat}, {"TAXA_ADICIONAL", db::ftFloat},
    {"observacao_especie", db::ftString},
};

} // namespace

BoletoValues typicalBoleto(qint64 sequencialTituloReceber)
{
    // MORA_DIARIA agrees with the others: 1234.5 x 0.0033 = 4.07385, or 4.07. A test that changes
    // VALOR or MORA alone leaves it at 4.07.
    return {
        {"numero_primeiro_boleto", "1500"},
        {"sequencial_titulo_receber", sequencialTituloReceber},
        {"DATA_EMISSAO", QDate(2026, 12, 1)},
        {"NUMERO_TITULO", "123-1"},
        {"DATA_VENCIMENTO", "31/12/2026"},
        {"VALOR", 1234.5},
        {"MORA", 0.0033},
        {"MORA_DIARIA", 4.07},
        {"VALOR_DESCONTO", 37.04},
        {"DATA_DESCONTO", QDate(2026, 12, 20)},
        {"CNPJ", "11.222.333/0001-81"},
        {"NOME_CGC_CLIENTE", "AGRO BOA VISTA LTDA, 11.222.333/0001-81"},
        {"RAZAO_SOCIAL", "AGRO BOA VISTA LTDA"},
        {"CNPJ_CLIENTE", "11.222.333/0001-81"},
        {"ENDERECO", "AV HIGIENOPOLIS, 1500"},
        {"BAIRRO", "JD HIGIENOPOLIS"},
        {"CEP", "86015-010"},
        {"CIDADE", "LONDRINA"},
        {"UF", "PR"},
        {"CODIGO_CLIENTE_REPRESENTANTE", "100/10"},
        {"CODIGO_CLIENTE", 100},
        {"CODIGO_REPRESENTANTE", 10},
        {"VALOR_MINIMO_BOLETO", 50.0},
        {"TAXA_ADICIONAL", 3.5},
        {"observacao_especie", " "},
    };
}

BoletoRows::BoletoRows()
{
    Name = QStringLiteral("Q_Impressao_Boleto");
    for (const auto &c : kColumns)
        AddFieldDef(QLatin1String(c.name), c.type, c.type == db::ftString ? 80 : 0);
}

void BoletoRows::add(const BoletoValues &values)
{
    // The first record opens the table; a test that wants it open and empty calls Open itself.
    if (!Active())
        Open();
    Append();
    for (auto it = values.begin(); it != values.end(); ++it)
        FieldByName(it.key())->SetValue(it.value());
    Post();
}

} // namespace quira::printing::test
