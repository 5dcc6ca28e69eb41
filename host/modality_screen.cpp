/*
 * Opens the modality screen through three nested callbacks: list, detail, screen. Each window is
 * worked inside the callback of the one before it, and a failure at any level comes back as text,
 * empty on success.
 */
#include "host/modality_screen.h"

#include "host/host_session.h"
#include "host/screen_driver.h"
#include "host/title_list.h"

#include <QLineEdit>

namespace host {

QString openModalityScreen(HostSession &session, qlonglong titulo, qlonglong linha,
                           const std::function<void(QWidget *)> &work)
{
    QString failure;
    const TitleListRun list = inTitleList(session.library(), [&](QWidget *l) {
        // The inner callback returns nothing, so a screen that did not open is reported by
        // throwing.
        failure = inTitleDetail(l, titulo, [&](QWidget *detail) {
            if (const QString notOpened = inModalityScreen(detail, titulo, linha, work); !notOpened.isEmpty())
                throw std::runtime_error(notOpened.toStdString());
        });
    });
    if (!list.failure.isEmpty())
        return list.failure;
    if (failure.isEmpty() && !list.shown)
        failure = QStringLiteral("A lista de títulos não abriu.");
    return failure;
}

QString openModalityScreenUnsaved(HostSession &session, qlonglong titulo, qlonglong linha,
                                  const std::function<void(QWidget *)> &work)
{
    return openModalityScreen(session, titulo, linha, [&](QWidget *screen) {
        try {
            work(screen);
        } catch (...) {
            // The screen is left before the exception goes on, so a failed `work` does not leave
            // it open.
            leaveWithoutSaving(screen);
            throw;
        }
        leaveWithoutSaving(screen);
    });
}

void choosePayingBank(QWidget *screen, int bank)
{
    auto *edit = controlOf<QLineEdit>(screen, "DBEdit2");
    // Compared as numbers: "001" already counts as bank 1 and is not retyped.
    if (edit->text().trimmed().toInt() == bank)
        return;
    typeInto(edit, QString::number(bank));
    pressKey(edit, Qt::Key_Tab);
}

} // namespace host
