/*
 * Builds the report of accounting inconsistencies, a table with one detail band per record, and
 * prepares or prints it. The constructor sets the page first, then adds header, detail and footer
 * bands; the column titles and the data elements are both generated from kColunas. Print goes
 * through Prepara, which walks the data set by way of the shared PreparaSobre.
 */
#include "src/framework/relatorio_inconsistencia.h"

#include "platform/report/graphic_elements.h"
#include "platform/report/output_devices.h"
#include "src/framework/relatorio_default_base.h"

namespace quira::framework {

namespace {

// One column of the table. The header and the detail band read the same entry, so a title and its
// data stay aligned when a position changes. Neighbouring columns keep a gap of 1 mm: Empresa ends
// at 15 and Espécie starts at 16. The last one ends at 178 + 19.3 = 197.3, the full width. The
// field name also ends the element names, so it must be unique in the table.
struct Coluna {
    const char *titulo;
    const char *campo;
    double esquerda, largura;
};

// Millimetres across the 197.3 mm between the margins.
const Coluna kColunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 15},
    {"Espécie", "ESPECIE", 16, 18},
    {"Documento", "DOCUMENTO", 35, 25},
    {"Descrição", "DESCRICAO_ERRO", 61, 96},
    {"Data", "DATA", 158, 19},
    {"Chave", "CHAVE", 178, 19.3},
};

// Places one fixed text in a band; the caller chooses size and weight, and the text is not bold
// unless asked.
report::Label *rotulo(report::Band *band, const QString &name, const QString &caption, double left, double top,
                      double width, double height, double size, bool bold = false)
{
    auto *label = band->add<report::Label>(name, left, top, width, height);
    label->caption = caption;
    label->setFontSize(size);
    label->setBold(bold);
    return label;
}

report::Shape *linha(report::Band *band, const QString &name, double top, double width)
{
    auto *shape = band->add<report::Shape>(name, 0, top, width, 1);
    shape->kind = report::Shape::Kind::HorizontalLine;
    return shape;
}

} // namespace

RelatorioInconsistencia::RelatorioInconsistencia(db::TDataSet &dados) : Q_Relatorio(dados), m_dados(dados)
{
    Relatorio.name = QStringLiteral("Relatorio");
    Relatorio.title = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio.page.paper = report::Paper::A4;
    Relatorio.page.unit = report::Unit::Millimetres;
    Relatorio.page.leftMargin = Relatorio.page.rightMargin = Relatorio.page.topMargin = 6.35;
    Relatorio.page.bottomMargin = 19.05;
    Relatorio.setDataSource(&Q_Relatorio);
    // The hook is tested when the report runs, not here, so it may be assigned after construction;
    // with none set the run simply goes on.
    Relatorio.beforePrint = [this](report::Report &, bool &) {
        if (BeforePrint)
            BeforePrint();
    };
    // Read only after paper, unit and margins are set, since it depends on them: 210 - 2 x 6.35 =
    // 197.3 mm.
    const double largura = Relatorio.bandWidth();

    report::Band *cabecalho = Relatorio.addBand(report::BandType::PageHeader, QStringLiteral("ppHeaderBand1"), 33);
    auto *titulo = rotulo(cabecalho, QStringLiteral("ppLabelTitulo"), Relatorio.title, 0, 1, largura, 8, 14, true);
    titulo->alignment = Qt::AlignHCenter;
    rotulo(cabecalho, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0, 12, 17, 5, 9, true);
    // Created blank, like pplbPeriodo below. The constructor fills neither, so their captions have
    // to be set before the header prints.
    pplbEmpresa = rotulo(cabecalho, QStringLiteral("pplbEmpresa"), QString(), 18, 12, 150, 5, 9);
    rotulo(cabecalho, QStringLiteral("ppLabelPeriodo"), QStringLiteral("Período:"), 0, 18, 17, 5, 9, true);
    pplbPeriodo = rotulo(cabecalho, QStringLiteral("pplbPeriodo"), QString(), 18, 18, 100, 5, 9);
    linha(cabecalho, QStringLiteral("ppLineCabecalho"), 24, largura);
    // Titles take 26 to 31 mm, between the rule at 24 and the one at 32, which ends at the band's
    // height of 33. Moving one of them means checking the others. The titles carry accents and are
    // read as UTF-8.
    for (const Coluna &c : kColunas)
        rotulo(cabecalho, QStringLiteral("ppTitulo_") + QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo),
               c.esquerda, 26, c.largura, 5, 8, true);
    linha(cabecalho, QStringLiteral("ppLineColunas"), 32, largura);

    report::Band *detalhe = Relatorio.addBand(report::BandType::Detail, QStringLiteral("ppDetailBand1"), 5);
    for (const Coluna &c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        report::TextElement *e = nullptr;
        // The choice goes by field name, so renaming this column in kColunas alone would turn it
        // into a plain one-line field.
        if (campo == QLatin1String("DESCRICAO_ERRO")) {
            // The whole description, on as many lines as it takes.
            auto *memo = detalhe->add<report::Memo>(QStringLiteral("ppDBMemo_") + campo, c.esquerda, 0.5, c.largura, 4);
            memo->fieldName = campo;
            memo->stretch = true;
            e = memo;
        } else {
            auto *field = detalhe->add<report::DataField>(QStringLiteral("ppDBText_") + campo, c.esquerda, 0.5, c.largura, 4);
            field->fieldName = campo;
            // Only the date column gets a display format; the other fields are left with the
            // default.
            if (campo == QLatin1String("DATA"))
                field->displayFormat = QStringLiteral("dd/mm/yyyy");
            e = field;
        }
        // Both kinds of element share this base type, so the size is set once for either.
        e->setFontSize(8);
    }

    report::Band *rodape = Relatorio.addBand(report::BandType::PageFooter, QStringLiteral("ppFooterBand1"), 9);
    linha(rodape, QStringLiteral("ppLineRodape"), 0, largura);
    rotulo(rodape, QStringLiteral("ppLabelProduto"), QStringLiteral("QUIRA ERP - Financeiro"), 0, 2, 80, 5, 8);
    rotulo(rodape, QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"), 100, 2, 15, 5, 8);
    auto *emissao = rodape->add<report::SystemField>(QStringLiteral("ppSystemVariable1"), 115, 2, 40, 5);
    emissao->kind = report::SystemField::Kind::DateTime;
    emissao->setFontSize(8);
    rotulo(rodape, QStringLiteral("ppLabelPagina"), QStringLiteral("Pag.:"), 165, 2, 10, 5, 8);
    // Takes the rest of the width, 197.3 - 175 = 22.3 mm, so the right-aligned number ends at the
    // right margin.
    auto *pagina = rodape->add<report::SystemField>(QStringLiteral("ppSystemVariable2"), 175, 2, largura - 175, 5);
    pagina->kind = report::SystemField::Kind::PageNumber;
    pagina->alignment = Qt::AlignRight;
    pagina->setFontSize(8);
}

// Keeps the user's place in the data set: the walk through the records is undone for the grids
// showing it.
report::PreparedReport RelatorioInconsistencia::Prepara() { return PreparaSobre(Relatorio, &m_dados); }

// Lays the report out afresh on each call, so it prints the data set as it stands at that moment.
void RelatorioInconsistencia::Print() { report::printOnDefaultPrinter(Prepara()); }

} // namespace quira::framework
