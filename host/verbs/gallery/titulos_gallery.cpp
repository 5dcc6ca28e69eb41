// The payable-title list and its detail on the demo rows, for the gallery.

#include "host/host_session.h"
#include "host/verbs/gallery/gallery.h"

#include "src/framework/rights.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_detalhe.h"

#include "platform/db/database.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace host::gallery {

namespace {

// Shows the widget, saves its picture as name.png in the folder and prints the outcome. The widget
// is left visible, so hiding it is up to the caller.
bool grava(QWidget *w, const QDir &dir, const QString &name)
{
    w->show();
    // Handling one event can post others, such as layout and paint requests, so several rounds are
    // run before the picture is grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const bool ok = w->grab().save(dir.filePath(name + QStringLiteral(".png")));
    QTextStream(stdout) << (ok ? "gravado: " : "falhou: ") << dir.filePath(name + ".png") << "\n";
    return ok;
}

} // namespace

bool payablesScreens(const QDir &dir)
{
    using namespace quira::payables;
    ora::Install();
    db::TDatabase database(QStringLiteral("Data_Base"));
    ora::OpenInMemory(database, ora::ReadSchemaScripts(HostSession::schemaFolder(), true));
    quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
    bool ok = true;
    {
        // The block destroys the list before the rights source is reset and the database closed,
        // as its queries work on that database.
        TF_Titulo_Pagar lista;
        lista.CheckBox3->setChecked(true);
        lista.resize(1100, 560);
        ok &= grava(&lista, dir, QStringLiteral("titulo_pagar"));
        TF_Titulo_Pagar_Detalhe &detalhe = *lista.F_Titulo_Pagar_Detalhe;
        // The list's current row is the one the detail shows, since its MainTable is set to this
        // same query below; title 20 is therefore located first.
        lista.Q_TituloPagar.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 20);
        detalhe.AtivaOuDesativa = true;
        detalhe.MainTable = &lista.Q_TituloPagar;
        ok &= grava(&detalhe, dir, QStringLiteral("titulo_pagar_detalhe"));
        detalhe.hide();
        lista.hide();
    }
    quira::framework::setDireitosSource(nullptr);
    database.Close();
    return ok;
}

} // namespace host::gallery
