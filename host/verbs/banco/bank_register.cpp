#include "host/verbs/banco/bank_register.h"

#include "host/host_session.h"
#include "host/screen_driver.h"
#include "host/title_list.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QAbstractButton>

namespace host {

namespace {

// The register is reached only through a modality row; the first stored one, of the
// title with the lowest key, is opened for it (an alteration left unsaved changes nothing).
bool firstModalityRow(HostSession &session, qlonglong &titulo, qlonglong &linha)
{
    db::TQuery q;
    q.SetDatabase(&session.database());
    q.SQL.SetText(QStringLiteral("select SEQUENCIAL_TITULO_PAGAR, min(ID_TITULO_PAGAR_MODALIDADE)"
                                 "  from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                 " where SEQUENCIAL_TITULO_PAGAR = (select min(SEQUENCIAL_TITULO_PAGAR)"
                                 "                                    from QUIRA_FIN.TITULO_PAGAR_MODALIDADE)"
                                 " group by SEQUENCIAL_TITULO_PAGAR"));
    q.Open();
    if (q.IsEmpty())
        return false;
    titulo = q.Fields[0]->AsLargeInt();
    linha = q.Fields[1]->AsLargeInt();
    return true;
}

} // namespace

QString openBankRegister(HostSession &session, const std::function<void(QWidget *)> &work)
{
    auto entry = session.library().entryAs<void (*)(void *, bool)>("ex_titulo_pagar");
    if (!entry)
        return QStringLiteral("A biblioteca não exporta ex_titulo_pagar.");
    qlonglong titulo = 0, linha = 0;
    if (!firstModalityRow(session, titulo, linha))
        return QStringLiteral("O cadastro de bancos abre pela modalidade de pagamento de um título, e nenhum título"
                              " tem modalidade gravada.");
    QString failure;
    bool shown = false;
    const auto inScreen = [&](QWidget *screen) {
        WhenShown bankRegister([] { return shownWindowOfClass("quira::modality::TF_Banco"); }, [&](QWidget *r) {
            shown = true;
            try {
                work(r);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
        });
        controlOf<QAbstractButton>(screen, "SpeedButton7")->click();
        leaveWithoutSaving(screen);
    };
    // Nothing may leave the step but through the failure: it runs inside the list's loop.
    WhenShown list(QStringLiteral("F_Titulo_Pagar"), [&](QWidget *l) {
        QString why;
        try {
            why = inTitleDetail(l, titulo, [&](QWidget *detail) {
                if (const QString notOpened = inModalityScreen(detail, titulo, linha, inScreen); !notOpened.isEmpty())
                    throw std::runtime_error(notOpened.toStdString());
            });
        } catch (const std::exception &e) {
            why = QString::fromUtf8(e.what());
        }
        if (failure.isEmpty())
            failure = why;
        l->close();
    });
    entry(nullptr, false);
    if (failure.isEmpty() && !shown)
        failure = QStringLiteral("O cadastro de bancos não abriu.");
    return failure;
}

} // namespace host
