// The printing screens of the host on the demo database: the boleto print dialog of an
// invoice, the invoice screen of a romaneio with its invoices chosen, and the set-up
// dialog of their text printer.

#include "host/printing/boleto_print_dialog.h"
#include "host/printing/invoice_screen.h"
#include "tests/gallery/demo_database.h"
#include "tests/gallery/gallery.h"

#include "platform/textprinter/setup_dialog.h"
#include "platform/vcl/db_grid.h"

#include <QLineEdit>

namespace host::gallery {

namespace {

void noEntry(NotaFaturadaHostForm **) {}
void noBoletoEntry(ImpressaoBoletoDataSet **, ImpressaoBoletoPrinter **) {}

} // namespace

bool printingScreens(const QDir &dir)
{
    DemoDatabase demo(QStringLiteral("Host_Base"), DemoDatabase::Direitos::DoModulo);
    bool ok = true;
    {
        BoletoPrintDialog dialog(noBoletoEntry, QStringLiteral("Impressão de boletos - Banco do Brasil"));
        dialog.firstNumberEdit()->setText(QStringLiteral("1500"));
        ok &= save(&dialog, dir, QStringLiteral("nota_faturada_detalhe_impressao"));
    }
    {
        InvoiceScreen screen(noEntry, QStringLiteral("Impressão de duplicatas - Teldravo"));
        screen.grid()->selectAllRows();
        ok &= save(&screen, dir, QStringLiteral("nota_faturada"));
    }
    {
        textprinter::TextPrinterSetupDialog setup(
            textprinter::SetupChoice{QStringLiteral("LPT1"), QStringLiteral("cups:Epson_LX300"), 1});
        ok &= save(&setup, dir, QStringLiteral("setup_impressora_texto"));
    }
    return ok;
}

} // namespace host::gallery
