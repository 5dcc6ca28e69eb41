// The kind of service a bank's page asks for: the bank groups its file's items by it, and
// an item without one is refused only when the batch is sent, after the row went through
// its approval and the day's batch. The row is refused where it is saved.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/modalidade_interno.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/field_link.h"

#include <QGroupBox>

namespace quira::modality {

namespace {

const QString kLegendaTipoServico = QStringLiteral("Tipo do Serviço");
const QString kRecusaSemTipoServico = QStringLiteral(
    "Informe o \"Tipo do Serviço\"!\rO banco recusa no envio o pagamento sem ele.");

// A box of the row's kind of service, by its caption or the panel it stands in.
bool caixaDeTipoServico(const QWidget *w)
{
    if (const auto *grupo = qobject_cast<const QGroupBox *>(w); grupo && grupo->title() == kLegendaTipoServico)
        return true;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p->objectName().startsWith(QLatin1String("pnlTipoServico")))
            return true;
    return false;
}

} // namespace

QWidget *TF_Titulo_Pagar_Detalhe_Modalidade::caixaTipoServicoVisivel() const
{
    for (QWidget *w : findChildren<QWidget *>()) {
        const auto *link = dynamic_cast<const vcl::FieldLink *>(w);
        if (link && link->DataField() == QLatin1String("FINALIDADE_DOC") && w->isVisibleTo(this) && w->isEnabled()
            && caixaDeTipoServico(w))
            return w;
    }
    return nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::verificaTipoServicoDaLinha()
{
    db::TField *tipo = campo(QStringLiteral("FINALIDADE_DOC"));
    if (!tipo || !tipo->AsString().trimmed().isEmpty())
        return;
    QWidget *caixa = caixaTipoServicoVisivel();
    if (!caixa)
        return;  // the page of the row's bank and modality asks none
    vcl::MessageDlg(kRecusaSemTipoServico, vcl::MsgType::Warning, vcl::mbOK);
    // A group of choices takes the focus on its first choice.
    QWidget *alvo = caixa;
    if (caixa->focusPolicy() == Qt::NoFocus)
        for (QWidget *w : caixa->findChildren<QWidget *>())
            if (w->focusPolicy() & Qt::TabFocus) {
                alvo = w;
                break;
            }
    interno::foca(alvo);
    rtl::Abort();
}

} // namespace quira::modality
