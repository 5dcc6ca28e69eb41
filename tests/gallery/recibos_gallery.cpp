// A title's payment-modality rows and payee, the receipt date dialog and one page of each
// receipt layout, on the demo's payments of one day, for the gallery.

#include "tests/gallery/demo_database.h"
#include "tests/gallery/gallery.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_data_pagamento.h"
#include "src/payables/titulo_pagar_detalhe.h"

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/form.h"

#include <QApplication>
#include <QDate>
#include <QTextStream>

namespace host::gallery {

namespace {

// The title paid in part to a payee's account: its modality row and its payee.
bool abasDoTitulo(quira::payables::TF_Titulo_Pagar &lista, const QDir &dir)
{
    using quira::payables::TF_Titulo_Pagar_Detalhe;
    if (!lista.Q_TituloPagar.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 7004)) {
        QTextStream(stdout) << "falhou: título 7004 ausente da lista\n";
        return false;
    }
    // Stays false if the detail form is never shown, so a click that opens nothing counts as a
    // failure.
    bool ok = false;
    TF_Titulo_Pagar_Detalhe &d = *lista.F_Titulo_Pagar_Detalhe;
    // Registered before the click that shows the form. The callback writes to locals of this
    // function, and ok is returned straight after the click, so it has to run before B_AlteraClick
    // returns.
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        d.resize(kTamanhoDoDetalhe);
        showPage(d.PageControl1, d.TabSheet4);
        ok = snapshot(&d, dir, QStringLiteral("titulo_pagar_detalhe_modalidade"));
        showPage(d.PageControl1, d.tbFavorecido);
        ok &= snapshot(&d, dir, QStringLiteral("titulo_pagar_detalhe_favorecido"));
        // Drops the row's unposted edit before the form closes.
        lista.Q_TituloPagar.Cancel();
        d.Close();
    });
    lista.B_AlteraClick(nullptr);
    return ok;
}

// Page 1 of each layout for the four titles paid yesterday.
bool paginasDosRecibos(const QDir &dir)
{
    using namespace quira::payables;
    // The keys are not handed to the dialog below: they go into clause 0 ahead of it, emptied
    // first so that only these four are in it.
    quira::common::LimpaClausulaIn(0);
    for (int chave : {7001, 7002, 7003, 7004})
        quira::common::InsereClausulaIn(0, chave);
    TF_Titulo_Pagar_DataPagamento recibos;
    recibos.data_pagamento->setDate(rtl::Clock::workstationToday().addDays(-1));
    recibos.show();
    bool ok = snapshot(&recibos, dir, QStringLiteral("titulo_pagar_data_pagamento"));
    recibos.hide();
    const TituloDoRecibo primeiro{7001, QStringLiteral("NF-7001"), 1};
    db::TQuery leiaute(QStringLiteral("Data_Base"));
    leiaute.SQL.SetText(QStringLiteral("UPDATE QUIRA.CONFIG_QUIRA SET IMPRIME_RECIBO_PAGAR = :leiaute"));
    for (const char letra : {'A', 'B', 'C', 'D', 'E', 'F'}) {
        // The layout is given twice, in the configuration row and as an argument, and the two must
        // agree: 'C' stores LAYOUT_C, prepares with 'C' and writes recibo_leiaute_c.png.
        leiaute.ParamByName(QStringLiteral("leiaute"))->SetAsString(QStringLiteral("LAYOUT_") + QChar::fromLatin1(letra));
        leiaute.ExecSQL();
        const QString nome = QStringLiteral("recibo_leiaute_") + QChar::fromLatin1(letra).toLower();
        report::Report *relatorio = recibos.preparaRecibo(letra, primeiro, [] { return true; });
        const report::PreparedReport paginas = relatorio ? relatorio->prepare() : report::PreparedReport{};
        // A null report became an empty one above, and the empty check comes first, so page 0 is
        // not asked of it; the loop goes on to the next letter.
        const bool gravou = !paginas.isEmpty() && paginas.pageImage(0, 80).save(dir.filePath(nome + ".png"));
        // These pages bypass snapshot, so the line is printed here; the gallery's program test
        // counts the "gravado: " lines.
        QTextStream(stdout) << (gravou ? "gravado: " : "falhou: ") << dir.filePath(nome + ".png") << "\n";
        ok &= gravou;
    }
    return ok;
}

} // namespace

bool receiptScreens(const QDir &dir)
{
    using namespace quira::payables;
    DemoDatabase demo(QStringLiteral("Data_Base"));
    bool ok = true;
    {
        // The block destroys the list before the receipts begin, while the demo database outlives
        // both.
        TF_Titulo_Pagar lista;
        showTitleList(lista);
        // Several rounds, since handling one event can queue another.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        ok &= abasDoTitulo(lista, dir);
        lista.hide();
    }
    // Runs even when the title's pages failed, so one failure does not cost the other pictures.
    ok &= paginasDosRecibos(dir);
    return ok;
}

} // namespace host::gallery
