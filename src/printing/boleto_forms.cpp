// The five boleto forms. Each table lists the form's columns; Bradesco, Credinosp and
// Real sit one column further right in the printer than drawn, hence their offset.

#include "src/printing/boleto_form.h"

#include "src/printing/print_formats.h"

#include "platform/db/dataset.h"

#include <QStringList>

namespace quira::printing {

using textprinter::comp12;
using textprinter::comp17;
using textprinter::comp20;
using textprinter::negrito;
using textprinter::TFonteTamanho;
using textprinter::TLinhasPorPolegada;

namespace {

// Keeps the pointer, not a copy of the name, so it must be given a string literal or something
// that lives as long as the form. The column is read when the field is printed, not when the table
// is built.
BoletoConteudo campo(const char *coluna)
{
    return [coluna](const BoletoRow &r) { return r.texto(coluna); };
}

// Converted from UTF-8 once, when the table is built, so accented literals such as "APÓS" come out
// whole. The row is ignored.
BoletoConteudo fixo(const char *texto)
{
    return [texto = QString::fromUtf8(texto)](const BoletoRow &) { return texto; };
}

// Reads the column as Currency rather than as the data set's text, so the printed format is
// decided here and not by the field.
BoletoConteudo numero(const char *coluna)
{
    return [coluna](const BoletoRow &r) { return formatoNumero(r.valor(coluna)); };
}

BoletoConteudo moeda(const char *coluna)
{
    return [coluna](const BoletoRow &r) { return formatoMoeda(r.valor(coluna)); };
}

// Both pointers are kept as they are, and the mask is read as Latin-1, so it should stay plain
// ASCII.
BoletoConteudo mascara(const char *coluna, const char *formato)
{
    return [coluna, formato](const BoletoRow &r) { return formatoMascara(r.valor(coluna), QLatin1String(formato)); };
}

// Columns joined by a separator: {"CEP", "CIDADE", "UF"} with " - ".
BoletoConteudo ligados(std::vector<const char *> colunas, const char *separador = " - ")
{
    // The closure owns the list of columns, but the separator is kept as a pointer and must be a
    // literal.
    return [colunas = std::move(colunas), separador](const BoletoRow &r) {
        QStringList partes;
        // An empty column still takes its place: a blank BAIRRO leaves the address followed by a
        // bare " - ".
        for (const char *c : colunas)
            partes << r.texto(c);
        return partes.join(QLatin1String(separador));
    };
}

// Wraps another content, whatever its kind, and puts the label before it. The label is printed
// even when the content is empty, and its length counts towards the field's width.
BoletoConteudo rotulo(const char *texto, BoletoConteudo conteudo)
{
    return [texto = QString::fromUtf8(texto), conteudo = std::move(conteudo)](const BoletoRow &r) {
        return texto + conteudo(r);
    };
}

// The number comes from the row object, not from a column. It passes through Currency only because
// the mask formatter takes that type; the mask shows no decimals.
BoletoConteudo numeroBanco()
{
    return [](const BoletoRow &r) { return formatoMascara(rtl::Currency::fromUnits(r.numeroBanco()), QStringLiteral("#,##0")); };
}

BoletoConteudo notas(int linha)
{
    return [linha](const BoletoRow &r) { return r.notasFiscais(linha); };
}

// The late charge of one day: the title's value at the customer's (or charge kind's) rate.
BoletoConteudo moraDoDia()
{
    // MORA is read as a floating-point number because it is a rate and not an amount. Only the
    // Sorvani form computes the charge this way; Banco do Brasil and Bradesco print the
    // MORA_DIARIA column.
    return [](const BoletoRow &r) { return formatoMoeda(produtoEmCentavos(r.valor("VALOR"), r.numero("MORA"))); };
}

// Strictly below: with a minimum of 100.00, a title of 99.99 qualifies and one of 100.00 does not.
bool abaixoDoMinimo(const BoletoRow &r) { return r.valor("VALOR_MINIMO_BOLETO") > r.valor("VALOR"); }

constexpr TLinhasPorPolegada kOito = TLinhasPorPolegada::Oito;
constexpr TFonteTamanho k12 = TFonteTamanho::S12cpp;
// Names for the positional flags of BoletoCampo, which follow the style in this order:
// right-aligned first, then exempt from the offset. Swapping them compiles without complaint.
constexpr bool kDireita = true;
constexpr bool kSemDeslocamento = true;

} // namespace

// Holds a reference to the data set, which must outlive the row. Values are read on demand, so
// moving the cursor changes what the same BoletoRow returns.
BoletoRow::BoletoRow(const db::TDataSet &dados, qint64 numeroBanco, QString notasFiscais)
    : m_dados(dados), m_numeroBanco(numeroBanco), m_notasFiscais(std::move(notasFiscais))
{
}

QString BoletoRow::texto(const char *coluna) const
{
    return textoCampo(*m_dados.FieldByName(QLatin1String(coluna)));
}

rtl::Currency BoletoRow::valor(const char *coluna) const
{
    return m_dados.FieldByName(QLatin1String(coluna))->AsCurrency();
}

double BoletoRow::numero(const char *coluna) const
{
    return m_dados.FieldByName(QLatin1String(coluna))->AsFloat();
}

QString BoletoRow::notasFiscais(int linha) const
{
    return linha == 1 ? m_notasFiscais.left(55) : m_notasFiscais.mid(55, 111);
}

// On the Bradesco form, a value of 8 characters aligned to column 79 starts at 79 - 8 = 71, which
// the offset of -1 moves to 70; its last character falls in 77. `n` must be the length of the text
// really printed, or the right edge moves.
int BoletoForm::colunaDe(const BoletoCampo &campo, int n) const
{
    const int coluna = campo.alinhadoDireita ? campo.coluna - n : campo.coluna;
    return campo.semDeslocamento ? coluna : coluna + deslocamento;
}

const BoletoForm &FormularioSorvani()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // the rest of the run. The empty page leaves every printer setting as the host configured it.
    static const BoletoForm form{
        "Sorvani", {}, 0, false,
        {
            {2, 2, campo("CIDADE")},
            {2, 62, campo("DATA_VENCIMENTO")},
            {6, 2, campo("DATA_EMISSAO")},
            {6, 14, campo("NUMERO_TITULO")},
            {6, 30, fixo("DUPL.")},
            {6, 39, fixo("N")},
            {7, 72, numero("VALOR"), 0, kDireita},
            {9, 36, moraDoDia()},
            {11, 2, fixo("PROTESTAR APOS 03 DIAS DO VENCIMENTO")},
            {12, 2, fixo("NAO EFETUAR DEPOSITOS")},
            {16, 9, campo("NOME_CGC_CLIENTE")},
            {17, 9, ligados({"ENDERECO", "BAIRRO"})},
            {18, 9, ligados({"CEP", "CIDADE"})},
        }};
    return form;
}

const BoletoForm &FormularioBancoDoBrasil()
{
    // Sets 24 lines of 82 columns at 12 characters per inch; the nullopt leaves the lines per inch
    // to the host. Both right-aligned fields share column 81, so the amount and the customer code
    // end on the same edge.
    static const BoletoForm form{
        "Banco do Brasil", {24, 82, std::nullopt, k12}, 0, false,
        {
            {2, 67, campo("DATA_VENCIMENTO"), negrito | comp12},
            {5, 2, campo("DATA_EMISSAO")},
            {5, 14, campo("NUMERO_TITULO")},
            {5, 38, fixo("DM")},
            {5, 47, fixo("N")},
            {5, 51, campo("DATA_EMISSAO")},
            {6, 81, numero("VALOR"), 0, kDireita},
            {8, 2, numeroBanco()},
            {9, 2, rotulo("Permanencia por dia: ", moeda("MORA_DIARIA"))},
            {10, 2, fixo("Apos o vencimento pagar somente no Banco do Brasil.")},
            {11, 2, rotulo("CNPJ cedente : ", campo("CNPJ"))},
            {12, 2, fixo("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
            {15, 6, campo("NOME_CGC_CLIENTE")},
            {16, 6, ligados({"ENDERECO", "BAIRRO"})},
            {17, 6, ligados({"CEP", "CIDADE"})},
            {17, 81, campo("CODIGO_CLIENTE_REPRESENTANTE"), 0, kDireita},
        }};
    return form;
}

const BoletoForm &FormularioBradesco()
{
    // The offset of -1 prints a field listed at column 2 in column 1, so the columns below are one
    // more than where the text lands. The additional fee spells out its style and both flags only
    // to reach the condition, the last member: the line is left out unless the title is below the
    // minimum.
    static const BoletoForm form{
        "Bradesco", {24, 82, std::nullopt, k12}, -1, false,
        {
            {1, 69, campo("DATA_VENCIMENTO"), negrito | comp12},
            {2, 2, campo("CIDADE")},
            {5, 2, campo("DATA_EMISSAO")},
            {5, 14, campo("NUMERO_TITULO")},
            {5, 44, campo("DATA_EMISSAO")},
            {6, 79, numero("VALOR"), 0, kDireita},
            {8, 2, moeda("VALOR_DESCONTO")},
            {8, 24, campo("DATA_DESCONTO")},
            {8, 36, moeda("MORA_DIARIA")},
            {10, 2, numeroBanco()},
            {11, 2, rotulo("CNPJ cedente: ", campo("CNPJ"))},
            {12, 2, fixo("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
            // Announced only: the printed value stays the title's.
            {13, 2, rotulo("Taxa Adicional: ", mascara("TAXA_ADICIONAL", "###,##0.00")), 0, false, false, abaixoDoMinimo},
            {14, 2, campo("observacao_especie")},
            {15, 6, ligados({"RAZAO_SOCIAL", "CNPJ_CLIENTE"})},
            {16, 6, ligados({"ENDERECO", "BAIRRO"})},
            {17, 6, ligados({"CEP", "CIDADE", "UF"})},
            {17, 79, ligados({"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"}, "/"), 0, kDireita},
        }};
    return form;
}

const BoletoForm &FormularioCredinosp()
{
    // The one form that sets eight lines per inch, with 32 lines to the page. The two invoice
    // lines are exempt from the offset because they start at column 1, which -1 would turn into 0.
    // They use comp20 because the second can hold 111 characters, more than the page's 82 columns.
    static const BoletoForm form{
        "Credinosp", {32, 82, kOito, k12}, -1, true,
        {
            {3, 63, campo("DATA_VENCIMENTO"), negrito | comp12},
            {7, 2, campo("DATA_EMISSAO")},
            {7, 14, campo("NUMERO_TITULO")},
            {7, 45, campo("DATA_EMISSAO"), comp17},
            {9, 71, numero("VALOR"), 0, kDireita},
            {12, 2, fixo("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"), comp12},
            {13, 2, fixo("DE 5% AO MES"), comp12},
            {15, 1, notas(1), comp20, false, kSemDeslocamento},
            {16, 1, notas(2), comp20, false, kSemDeslocamento},
            {21, 4, ligados({"RAZAO_SOCIAL", "CNPJ_CLIENTE"}), comp20},
            {22, 4, ligados({"ENDERECO", "BAIRRO"}), comp20},
            {23, 4, ligados({"CEP", "CIDADE", "UF"}), comp20},
        }};
    return form;
}

const BoletoForm &FormularioReal()
{
    // Has the same invoice lines as Credinosp, again exempt from the offset, but on a page of 24
    // lines with the host's line spacing. The `true` tells that the form needs the title's invoice
    // numbers, so it must stay as long as the notas fields do.
    static const BoletoForm form{
        "Real", {24, 82, std::nullopt, k12}, -1, true,
        {
            {2, 2, campo("CIDADE")},
            {2, 69, campo("DATA_VENCIMENTO"), negrito | comp12},
            {6, 2, campo("DATA_EMISSAO")},
            {6, 14, campo("NUMERO_TITULO")},
            {6, 48, campo("DATA_EMISSAO")},
            {7, 79, numero("VALOR"), 0, kDireita},
            {9, 2, fixo("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%")},
            {10, 2, fixo("AO MES")},
            {12, 1, notas(1), comp20, false, kSemDeslocamento},
            {13, 1, notas(2), comp20, false, kSemDeslocamento},
            {15, 6, ligados({"RAZAO_SOCIAL", "CNPJ_CLIENTE"}), comp20},
            {16, 6, ligados({"ENDERECO", "BAIRRO"}), comp20},
            {17, 6, ligados({"CEP", "CIDADE", "UF"}), comp20},
        }};
    return form;
}

} // namespace quira::printing
