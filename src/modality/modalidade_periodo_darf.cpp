// The DARF's period of assessment ("Período de Apuração"): the tax pages take it in the
// exercise, captioned "Exercício (DDMMAAAA)", and the banks read it as that date in a
// field of its own. A DARF without it would be refused only when its batch is sent; the
// row is refused where it is saved.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/modalidade_interno.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/field_link.h"

#include <QDate>

namespace quira::modality {

namespace {

const QString kRecusaSemPeriodo = QStringLiteral(
    "Informe no \"Exercício\" o Período de Apuração do DARF (DDMMAAAA)!\rO banco recusa o DARF sem ele.");

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::verificaPeriodoDaLinha()
{
    if (Modalidade() != QLatin1String("16"))
        return;
    db::TField *exercicio = campo(QStringLiteral("EXERCICIO"));
    if (!exercicio
        || QDate::fromString(exercicio->AsString().trimmed(), QStringLiteral("ddMMyyyy")).isValid())
        return;
    QWidget *caixa = nullptr;
    for (QWidget *w : findChildren<QWidget *>()) {
        const auto *link = dynamic_cast<const vcl::FieldLink *>(w);
        if (link && link->DataField() == QLatin1String("EXERCICIO") && w->isVisibleTo(this)) {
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
