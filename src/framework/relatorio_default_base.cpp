/*
 * Lays out the header and footer common to the base reports and runs the finished report to a
 * preview or a printer. The constructor builds the bands, and derived constructors add to them.
 * Preview and Print both go through Prepara, which walks the data set given to SetDataSet; the
 * start of the run triggers BeforePrint and with it the logo.
 */
#include "src/framework/relatorio_default_base.h"

#include "src/framework/cursor_preservado.h"
#include "platform/db/dataset.h"
#include "platform/report/output_devices.h"
#include "src/common/rotinas_globais.h"

namespace quira::framework {

namespace {

// 10 mm in the layout's pixels.
const double kMargem = report::fromMillimetres(10, report::Unit::ScreenPixels);

report::Label *rotulo(report::Band *band, const char *name, const QString &caption, double left, double top,
                      double width, double height)
{
    auto *label = band->add<report::Label>(QString::fromLatin1(name), left, top, width, height);
    label->caption = caption;
    return label;
}

} // namespace

RelatorioDefaultBase::RelatorioDefaultBase()
{
    Relatorio.page.paper = report::Paper::A4;
    Relatorio.page.orientation = report::Orientation::Portrait;
    Relatorio.page.unit = report::Unit::ScreenPixels;
    Relatorio.page.leftMargin = Relatorio.page.topMargin = kMargem;
    Relatorio.page.rightMargin = Relatorio.page.bottomMargin = kMargem;
    Relatorio.pageHeaderOnFirstPage = true;
    Relatorio.pageFooterOnLastPage = true;
    // The lambda calls the virtual BeforePrint when the report runs, so a descendant's override is
    // reached; an override that skips the base loses this logo load.
    Relatorio.beforePrint = [this](report::Report &, bool &print) { BeforePrint(print); };

    QRBand2 = Relatorio.addBand(report::BandType::PageHeader, QStringLiteral("QRBand2"), 56);
    // About 39 x 12 mm.
    QRImage1 = QRBand2->add<report::Image>(QStringLiteral("QRImage1"), 0, 0, 147, 45);
    QRImage1->stretch = true;
    QRLabel1 = rotulo(QRBand2, "QRLabel1", QStringLiteral("Título do Relatório"), 300, 10, 418, 24);
    QRLabel1->setFontSize(14);
    QRLabel1->alignment = Qt::AlignRight;
    QRLabel1->alignToBand = true;

    QRBand4 = Relatorio.addBand(report::BandType::PageFooter, QStringLiteral("QRBand4"), 26);
    QRLabel4 = rotulo(QRBand4, "QRLabel4", QStringLiteral("QUIRA ERP - Financeiro"), 0, 6, 250, 17);
    QRLabel5 = rotulo(QRBand4, "QRLabel5", QStringLiteral("Emissão:"), 318, 6, 64, 17);
    QRSysData1 = QRBand4->add<report::SystemField>(QStringLiteral("QRSysData1"), 384, 6, 150, 17);
    QRSysData1->kind = report::SystemField::Kind::DateTime;
    QRLabel6 = rotulo(QRBand4, "QRLabel6", QStringLiteral("Página:"), 590, 6, 58, 17);
    QRSysData2 = QRBand4->add<report::SystemField>(QStringLiteral("QRSysData2"), 648, 6, 70, 17);
    QRSysData2->kind = report::SystemField::Kind::PageNumber;
    QRSysData2->alignment = Qt::AlignRight;
    const std::initializer_list<report::TextElement *> rodape{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2};
    for (report::TextElement *e : rodape)
        e->setFontSize(10);
}

RelatorioDefaultBase::~RelatorioDefaultBase() = default;

void RelatorioDefaultBase::BeforePrint(bool &) { CarregaLogotipo(); }

void RelatorioDefaultBase::CarregaLogotipo()
{
    // A hidden logo is not read and does not set the flag, so one made visible later can still be
    // loaded.
    if (!QRImage1->visible || m_logotipoCarregado)
        return;
    // Set before the attempt, so a logo that fails to load is not tried again on later calls.
    m_logotipoCarregado = true;
    try {
        QRImage1->picture = common::LogotipoEmpresa();
    } catch (...) {
        QRImage1->picture = QImage();  // the report prints without a logo
    }
}

void RelatorioDefaultBase::SetDataSet(db::TDataSet *dataSet)
{
    // The data set is not owned, and Prepara uses this pointer again, so it must stay alive until
    // it is replaced or the report is gone. Null clears the source as well.
    m_dataSet = dataSet;
    m_source = dataSet ? std::make_unique<report::DataSetSource>(*dataSet) : nullptr;
    Relatorio.setDataSource(m_source.get());
}

void RelatorioDefaultBase::ViraPaisagem()
{
    // Makes a repeated call harmless; without it the footer items would move by another 328 pixels
    // each time.
    if (Paisagem())
        return;
    Relatorio.page.orientation = report::Orientation::Landscape;
    // QRLabel4 is left out and stays at the left edge. The page number, for example, goes from 648
    // to 976.
    const std::initializer_list<report::Element *> rodape{QRLabel5, QRSysData1, QRLabel6, QRSysData2};
    for (report::Element *e : rodape)
        e->left += kDeslocamentoPaisagem;
}

report::PreparedReport PreparaSobre(report::Report &relatorio, db::TDataSet *dataSet)
{
    // Without an open data set there is no current record to keep, so the report is laid out
    // directly.
    if (!dataSet || !dataSet->Active())
        return relatorio.prepare();
    // Lives until the function returns. The prepared report is built before this object is
    // destroyed, so the cursor is held for the whole walk.
    CursorPreservado cursor(*dataSet);
    return relatorio.prepare();
}

report::PreparedReport RelatorioDefaultBase::Prepara() { return PreparaSobre(Relatorio, m_dataSet); }

void RelatorioDefaultBase::Preview(QWidget *parent)
{
    // Prepara finishes before showPreview is entered, so an error in the layout reaches the caller
    // with no window open.
    report::showPreview(Prepara(), parent, report::StartZoom::WholePage);
}

void RelatorioDefaultBase::Print() { report::printOnDefaultPrinter(Prepara()); }

} // namespace quira::framework
