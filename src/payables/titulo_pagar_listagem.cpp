// ppRelatorio: the listing of the list's rows as they stand, with the search boxes and
// the company in its header and the sums of the four amounts at its end.

#include "src/payables/titulo_pagar.h"

#include "src/common/rotinas_globais.h"

#include "platform/report/dataset_source.h"
#include "platform/report/graphic_elements.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"
#include "platform/vcl/controls.h"

namespace quira::payables {

namespace {

// Builds the printable listing in code, band by band, and returns it to the caller, who owns it.
// One column table, kColunasListagem, drives the headings, the detail fields and the sums, so the
// three stay aligned. The filter boxes and the company are copied when the report is built,
// whereas the rows are read from Q_TituloPagar as it prints, so the report should be built when it
// is wanted and not kept for later. This width of 190 is where the last column ends and how long
// the rules are.
constexpr double kLargura = 190;
// Two decimals are always shown, so 0 prints as 0.00 and 1234.5 as 1,234.50, with the separators
// of the locale in use.
const char *const kMascaraValor = "##,##0.00";

// The flag valor marks an amount: its heading and field are right-aligned, the field takes the
// amount mask, and the column gets a sum in the summary band.
struct ColunaListagem {
    const char *titulo;
    const char *campo;
    double esquerda, largura;
    bool valor;
};
// Positions are absolute, and a column starts where the one before it ends: 0 + 8 = 8, 8 + 13 =
// 21, and so on up to 172 + 18 = 190. Widening one means moving those after it and keeping the end
// within kLargura.
const ColunaListagem kColunasListagem[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 8, false},          {"Chave", "SEQUENCIAL_TITULO_PAGAR", 8, 13, false},
    {"Esp.", "CODIGO_ESPECIE", 21, 9, false},         {"Número", "NUMERO_TITULO", 30, 18, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 48, 38, false}, {"Emissão", "DATA_EMISSAO", 86, 16, false},
    {"Vencimento", "DATA_VENCIMENTO", 102, 16, false}, {"Vr. Original", "VALOR", 118, 18, true},
    {"Vr. Aberto", "VALOR_ABERTO", 136, 18, true},    {"Vr. Atualizado", "VALOR_ATUALIZADO", 154, 18, true},
    {"Vr.Pago", "VALOR_PAGO", 172, 18, true},
};

// Returns the new label so that the caller can go on to set its font or alignment.
report::Label *rotulo(report::Band *band, const QString &name, const QString &caption, double left, double top,
                      double width)
{
    auto *l = band->add<report::Label>(name, left, top, width, 5);
    l->caption = caption;
    return l;
}

void linha(report::Band *band, const QString &name, double top)
{
    band->add<report::Shape>(name, 0, top, kLargura, 1)->kind = report::Shape::Kind::HorizontalLine;
}

// A ticked or unticked box with its caption.
void caixa(report::Band *band, int n, const QString &caption, bool marcada, double left)
{
    // The number n goes into the element names to keep them distinct. A box at 45 covers 45 to 49
    // and its caption runs from 50 to 75, which leaves room for the next box at 80.
    band->add<report::Shape>(QStringLiteral("ppCheckBox%1").arg(n), left, 16, 4, 4)->kind =
        report::Shape::Kind::Rectangle;
    if (marcada) {
        auto *x = rotulo(band, QStringLiteral("ppMarca%1").arg(n), QStringLiteral("X"), left + 0.6, 15.6, 4);
        x->setBold(true);
    }
    rotulo(band, QStringLiteral("ppLabelCaixa%1").arg(n), caption, left + 5, 15.6, 25);
}

} // namespace

// The print event set here captures this form and uses its logo cache, so the form must outlive
// the printing of the report.
std::unique_ptr<report::Report> TF_Titulo_Pagar::ppRelatorio()
{
    auto r = std::make_unique<report::Report>();
    r->name = QStringLiteral("ppRelatorio");
    r->title = QStringLiteral("Listagem de Títulos a Pagar");
    r->setFontSize(7);
    auto source = std::make_shared<report::DataSetSource>(Q_TituloPagar);
    r->setDataSource(source.get());
    // The report's event keeps the rows it walks alive as long as the report is.
    r->beforePrint = [this, source](report::Report &rep, bool &) {
        // ppRelatorioBeforePrint: the logo is read at the first printing only.
        if (!m_logotipoLido) {
            // A separate flag records that the logo was read, so a company with an empty logo is
            // not looked up again at the next printing.
            m_logotipo = common::LogotipoEmpresa();
            m_logotipoLido = true;
        }
        if (auto *logo = rep.find<report::Image>(QStringLiteral("ppImage1")))
            logo->picture = m_logotipo;
    };

    report::Band *header = r->addBand(report::BandType::PageHeader, QStringLiteral("ppHeaderBand1"), 36);
    header->add<report::Shape>(QStringLiteral("ppShape1"), 0, 0, kLargura, 24)->kind = report::Shape::Kind::Rectangle;
    // The print event finds this element by its name, so the two names must stay equal; the
    // picture is empty until then.
    auto *logo = header->add<report::Image>(QStringLiteral("ppImage1"), 2, 2, 36, 11);
    logo->stretch = true;
    logo->keepAspect = true;
    auto *titulo = rotulo(header, QStringLiteral("ppLabel1"), QStringLiteral("Listagem de Títulos a Pagar"), 45, 3, 140);
    titulo->setFontSize(13);
    titulo->setBold(true);
    caixa(header, 1, QStringLiteral("Abertos"), CheckBox1->isChecked(), 45);
    caixa(header, 2, QStringLiteral("Liquidados"), CheckBox2->isChecked(), 80);
    caixa(header, 3, QStringLiteral("Vencidos"), CheckBox3->isChecked(), 115);
    caixa(header, 4, QStringLiteral("PagFor"), CheckBox4->isChecked(), 150);
    rotulo(header, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 2, 26, 16)->setBold(true);
    rotulo(header, QStringLiteral("ppEmpresa"), Combo_Empresa->currentText(), 18, 26, 170);
    linha(header, QStringLiteral("ppLine1"), 31);
    for (const ColunaListagem &c : kColunasListagem) {
        // Headings contain accented letters and are decoded as UTF-8; field names are plain ASCII,
        // for which Latin-1 is enough.
        auto *t = rotulo(header, QStringLiteral("ppTitulo_") + QLatin1String(c.campo), QString::fromUtf8(c.titulo),
                         c.esquerda, 31.5, c.largura);
        t->setBold(true);
        if (c.valor)
            t->alignment = Qt::AlignRight;
    }

    report::Band *detail = r->addBand(report::BandType::Detail, QStringLiteral("ppDetailBand1"), 4.5);
    for (const ColunaListagem &c : kColunasListagem) {
        auto *f = detail->add<report::DataField>(QStringLiteral("ppDB_") + QLatin1String(c.campo), c.esquerda, 0,
                                                 c.largura, 4.5);
        // The value is looked up by name row by row, so a column added to the table needs a field
        // of that name in Q_TituloPagar.
        f->fieldName = QLatin1String(c.campo);
        if (c.valor) {
            f->displayFormat = QLatin1String(kMascaraValor);
            f->alignment = Qt::AlignRight;
        }
    }

    report::Band *summary = r->addBand(report::BandType::Summary, QStringLiteral("ppSummaryBand1"), 8);
    linha(summary, QStringLiteral("ppLine2"), 0.5);
    // The caption spans 86 to 116 and so ends before the first sum, which starts at 118.
    rotulo(summary, QStringLiteral("ppLabelTotal"), QStringLiteral("Total"), 86, 2, 30)->setBold(true);
    for (const ColunaListagem &c : kColunasListagem) {
        if (!c.valor)
            continue;
        auto *sum = summary->add<report::Aggregate>(QStringLiteral("ppSoma_") + QLatin1String(c.campo), c.esquerda, 2,
                                                    c.largura, 4.5);
        sum->fieldName = QLatin1String(c.campo);
        sum->displayFormat = QLatin1String(kMascaraValor);
        sum->alignment = Qt::AlignRight;
        // The sums are not reset after printing, so they remain totals of the whole listing.
        sum->resetAfterPrint = false;
        sum->setBold(true);
    }

    report::Band *footer = r->addBand(report::BandType::PageFooter, QStringLiteral("ppFooterBand1"), 8);
    linha(footer, QStringLiteral("ppLine3"), 0.5);
    rotulo(footer, QStringLiteral("ppLabelSistema"), QStringLiteral("QUIRA Financeiro"), 0, 2, 40);
    auto *emissao = footer->add<report::SystemField>(QStringLiteral("ppSystemVariable1"), 42, 2, 50, 5);
    emissao->kind = report::SystemField::Kind::DateTime;
    emissao->prefix = QStringLiteral("Emissão: ");
    // In this Delphi-style mask mm is the month and nn the minutes, so the month is printed before
    // the day.
    emissao->displayFormat = QStringLiteral("mm/dd/yyyy h:nn:ss");
    auto *pagina = footer->add<report::SystemField>(QStringLiteral("ppSystemVariable2"), 95, 2, 30, 5);
    pagina->kind = report::SystemField::Kind::PageNumber;
    pagina->prefix = QStringLiteral("Página: ");
    // The box runs from 130 to 190 and is right-aligned, so the user name ends flush with the rule
    // above it.
    rotulo(footer, QStringLiteral("ppLabelUsuario"), QStringLiteral("Usuário: ") + common::UsuarioBanco(), 130, 2, 60)
        ->alignment = Qt::AlignRight;
    return r;
}

} // namespace quira::payables
