// The DARF's period of assessment: the banks read it in a field of its own and refuse a
// DARF without it (or take the payment date for it), only when the batch is sent. A DARF
// row of a page that shows the period is refused where it is saved.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/modalidade_interno.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/field_link.h"

#include <QDate>

namespace quira::modality {

namespace {

const QString kRecusaSemPeriodo = QStringLiteral(
    "Informe o \"Período de Apuração\" do DARF!\rO banco recusa o DARF sem ele.");

// DARF and DARF Simples.
bool modalidadeDeDarf(const QString &m) { return m == QLatin1String("16") || m == QLatin1String("18"); }

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::verificaPeriodoDaLinha()
{
    if (!modalidadeDeDarf(Modalidade()))
        return;
    db::TField *periodo = campo(QStringLiteral("PERIODO_APURACAO"));
    if (!periodo || !periodo->IsNull())
        return;
    // The rows typed before the period had a field of its own keep it in the exercise.
    if (db::TField *exercicio = campo(QStringLiteral("EXERCICIO"));
        exercicio && QDate::fromString(exercicio->AsString().trimmed(), QStringLiteral("ddMMyyyy")).isValid())
        return;
    QWidget *caixa = nullptr;
    for (QWidget *w : findChildren<QWidget *>()) {
        const auto *link = dynamic_cast<const vcl::FieldLink *>(w);
        if (link && link->DataField() == QLatin1String("PERIODO_APURACAO") && w->isVisibleTo(this)) {
            caixa = w;
            break;
        }
    }
    if (!caixa)
        return;  // the page of the row's bank asks none
    vcl::MessageDlg(kRecusaSemPeriodo, vcl::MsgType::Warning, vcl::mbOK);
    interno::foca(caixa);
    rtl::Abort();
}

} // namespace quira::modality
