// The Cobrança menu's screens as a clerk reaches them, on a fresh demo database of the
// page's own: the menu, the receivables of every collecting account with two titles
// marked and the Indusval titles sent the day before, the Pix charge of the Itaú title
// that has one (on an installation with no provider set), that title's boleto with its
// QR code, and the report of Itaú's answer to the demo's first Itaú remittance.

#include "host/checkout_schema.h"
#include "host/collection/collection_return_screen.h"
#include "host/collection/collection_sending.h"
#include "host/collection/collection_titles.h"
#include "host/host_session.h"
#include "host/main_window.h"
#include "tests/gallery/gallery.h"
#include "tests/gallery/picture.h"
#include "tests/gallery/screen_fit.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

namespace host::gallery {

namespace {

// What the page saves, and whether every picture was saved and fits.
struct Pictures {
    const QDir &dir;
    bool ok = true;

    void save(QWidget *w, const QString &name)
    {
        settle();
        ok &= checkFits(w, name);
        ok &= saveImage(picture(w), dir, name);
    }
};

// The titles numbered `numbers` marked on the list, the others not.
void mark(QDialog *list, const QStringList &numbers)
{
    auto *titles = list->findChild<QTableWidget *>(QStringLiteral("G_Titulos"));
    for (int row = 0; row < titles->rowCount(); ++row)
        titles->item(row, 0)->setCheckState(numbers.contains(titles->item(row, 0)->text()) ? Qt::Checked
                                                                                           : Qt::Unchecked);
}

void setCursor(QDialog *list, const QString &number)
{
    auto *titles = list->findChild<QTableWidget *>(QStringLiteral("G_Titulos"));
    for (int row = 0; row < titles->rowCount(); ++row)
        if (titles->item(row, 0)->text() == number)
            titles->setCurrentCell(row, 0);
}

void click(QWidget *screen, const char *button)
{
    screen->findChild<QAbstractButton *>(QLatin1String(button))->click();
}

// Opens the menu's entry `action`; `work` runs on its screen, which is then closed.
void fromMenu(host::MainWindow &window, const char *action, const std::function<void(QDialog *)> &work)
{
    whenModal([work](QDialog *screen) {
        work(screen);
        screen->reject();
    });
    window.findChild<QAction *>(QLatin1String(action))->trigger();
}

// The list's title under the cursor gets its screen `name` pictured from `button`: a
// screen of its own (the Pix charge), or the preview of its boleto.
void pictureOpenedFrom(Pictures &pictures, QDialog *list, const char *button, const QString &name)
{
    whenModal([&pictures, name](QDialog *opened) {
        pictures.save(opened, name);
        opened->reject();
    });
    click(list, button);
}

// The pictures of the menu and its screens, over the session's demo rows.
void collectionPictures(Pictures &pictures, host::HostSession &session)
{
    host::MainWindow window(session);
    pictures.ok &= saveImage(mainWindowWithMenu(window, "M_Cobranca"), pictures.dir, QStringLiteral("cobranca_menu"));
    host::collection::useOwnDemoCollectionFolder(session);
    try {
        host::collection::sendRemittance(session.database(), {13, 14}, [](const QString &told) {
            QTextStream(stdout) << "aviso: " << told << "\n";
        });
    } catch (const host::collection::CollectionError &e) {
        pictures.ok = false;
        QTextStream(stdout) << "falhou: remessa da Indusval (" << e.message() << ")\n";
    }

    fromMenu(window, "F_Cobranca", [&](QDialog *list) {
        mark(list, {QStringLiteral("140-1"), QStringLiteral("140-2")});
        setCursor(list, QStringLiteral("140-1"));
        pictures.save(list, QStringLiteral("cobranca"));
        pictureOpenedFrom(pictures, list, "B_Pix", QStringLiteral("cobranca_pix"));
        mark(list, {QStringLiteral("140-1")});
        pictureOpenedFrom(pictures, list, "B_Visualizar", QStringLiteral("cobranca_boleto"));
    });
    // Itaú's answer to the demo's first remittance of its titles: both paid.
    const QString answer = QStringLiteral("CB151201.RET");
    QFile::copy(QDir(host::checkoutSchemaFolder()).filePath(QStringLiteral("../tests/fixtures/collection/retorno_itau_demo.ret")),
                answer);
    fromMenu(window, "F_Retorno_Cobranca", [&](QDialog *screen) {
        auto *file = screen->findChild<QLineEdit *>(QStringLiteral("E_Arquivo"));
        file->setText(answer);
        Q_EMIT file->returnPressed();
        pictures.save(screen, QStringLiteral("retorno_cobranca"));
    });
    window.hide();
}

} // namespace

bool collectionScreens(const QDir &dir)
{
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quira-galeria-cobranca-XXXXXX")));
    // Named from the folder they are in, so that the screens show the same names on
    // every run: the settings file the Pix screen asks to be set, the return's name.
    const host::gallery::FreshInstallation installation(folder.path(), QStringLiteral("quirafin.ini"));
    Pictures pictures{dir};
    host::HostSession session;
    session.openDatabase(QStringLiteral("demo.db"));
    session.start(host::ModuleLibrary::defaultPath(), host::HostSession::defaultHandOver(1, 1));
    collectionPictures(pictures, session);
    session.stop();
    return pictures.ok;
}

} // namespace host::gallery
