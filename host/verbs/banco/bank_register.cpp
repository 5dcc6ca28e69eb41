/*
 * Opens the bank register through the screens that lead to it and runs the caller's `work` on it.
 * The steps are nested: the modality screen's callback sets a watcher for the register and clicks
 * the button, and the watcher calls `work`. What goes wrong at any level ends up in the returned
 * text.
 */
#include "host/verbs/banco/bank_register.h"

#include "host/host_session.h"
#include "host/modality_screen.h"
#include "host/screen_driver.h"
#include "host/title_list.h"

#include <QAbstractButton>

namespace host {

QString openBankRegister(HostSession &session, const std::function<void(QWidget *)> &work)
{
    qlonglong titulo = 0, linha = 0;
    // Reached only through a modality row: the first stored one is opened for it, and an
    // alteration left unsaved changes nothing.
    if (!firstStoredModalityRow(titulo, linha))
        return QStringLiteral("O cadastro de bancos abre pela modalidade de pagamento de um título, e nenhum título"
                              " tem modalidade gravada.");
    QString failure;
    bool shown = false;
    const QString way = openModalityScreenUnsaved(session, titulo, linha, [&](QWidget *screen) {
        // Must be in place before the click below, because the register runs its own loop while it
        // is open.
        WhenShown bankRegister([] { return shownWindowOfClass("quira::modality::TF_Banco"); }, [&](QWidget *r) {
            shown = true;
            try {
                work(r);
            } catch (const std::exception &e) {
                // Kept as text so that no exception crosses the event loop. A register still open
                // is then closed by its button, or its loop would go on waiting.
                failure = QString::fromUtf8(e.what());
                if (r->isVisible())
                    controlOf<QAbstractButton>(r, "B_Sair")->click();
            }
        });
        controlOf<QAbstractButton>(screen, "SpeedButton7")->click();
    });
    // The failure of `work` comes first, being the nearest cause; then that of the way there, and
    // last a register that never showed.
    if (failure.isEmpty())
        failure = way;
    if (failure.isEmpty() && !shown)
        failure = QStringLiteral("O cadastro de bancos não abriu.");
    return failure;
}

} // namespace host
