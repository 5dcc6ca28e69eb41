// The small rules of the bank pages: defaults a field leaves in its neighbour, the two
// modality lists that take no keys, and the radio groups whose bold design font goes
// plain when their tab shows.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/modalidade_interno.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace {

const QString kFinalidadePadrao = QStringLiteral("20");

// Copies the control's own font so that only the weight changes and the family and size stay. A
// null control is accepted, because the callers pass on whatever the lookup by name returned.
void fontePlana(QWidget *w)
{
    if (!w)
        return;
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

} // namespace

// Finds the controls by object name, so the pages have to be built before this runs, and a control
// renamed in its page must be renamed here too.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaPadroesCampos()
{
    vcl::events(controle(QStringLiteral("AdrockDBRadioGroup6"))).OnExit = [this](QObject *s) { AdrockDBRadioGroup6Exit(s); };
    vcl::events(controle(QStringLiteral("DBEdit5"))).OnExit = [this](QObject *s) { DBEdit5Exit(s); };
    vcl::events(controle(QStringLiteral("DBEdit4"))).OnExit = [this](QObject *s) { DBEdit4Exit(s); };
    vcl::events(controle(QStringLiteral("EdtSicrediFavorecido"))).OnExit = [this](QObject *s) {
        EdtSicrediFavorecidoExit(s);
    };
    vcl::events(controle(QStringLiteral("cxDBRadioGroup10"))).OnExit = [this](QObject *s) { cxDBRadioGroup10Exit(s); };
    // These lists change only by a choice made with the mouse; Tab still leaves them.
    for (const char *lista : {"DBComboBox1", "DBComboBox2"}) {
        auto &ev = vcl::events(controle(QString::fromLatin1(lista)));
        // The key comes by reference, and zeroing it is what swallows it. The character event
        // below needs its own filter, since it carries the typed letter separately.
        ev.OnKeyDown = [](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                key = 0;
        };
        ev.OnKeyPress = [](QObject *, QChar &key) {
            if (key != QChar(u'\t'))
                key = QChar();
        };
    }
    if (TabBrasil)
        TabBrasil->OnShow = [this](QObject *) { fontePlana(controle(QStringLiteral("rgTipoPessoaBB"))); };
    if (TabReal)
        TabReal->OnShow = [this](QObject *) { fontePlana(controle(QStringLiteral("rgTipoPessoaReal"))); };
    // One handler serves all these tabs: whichever of them shows, the same two groups go plain.
    for (const char *aba : {"TabCreditoCCBB", "TabCreditoCCReal", "TabCreditoCCUnb", "TabCreditoCCItau",
                            "TabCreditoCCSantander", "TabCreditoCCBradesco"})
        if (auto *a = controle<vcl::TTabSheet>(QString::fromLatin1(aba)))
            a->OnShow = [this](QObject *) {
                fontePlana(controle(QStringLiteral("rgCamaraCompensacaoReal")));
                fontePlana(controle(QStringLiteral("rgTipoServicoReal")));
            };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBRadioGroup6Exit(QObject *)
{
    db::TField *f = campo(QStringLiteral("FINALIDADE_DOC"));
    // Only a null purpose is filled, so a choice already made stays. The edit test keeps a mere
    // walk through the fields from changing a row that is only being viewed.
    if (f && f->IsNull() && emEdicao())
        f->SetAsString(kFinalidadePadrao);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit(QObject *sender) { AdrockDBRadioGroup6Exit(sender); }

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit4Exit(QObject *)
{
    // A person type already chosen, "J" included, outlives leaving the name.
    db::TField *nome = campo(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"));
    db::TField *pessoa = campo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    // Blank text counts as empty here, not just null: a name of spaces brings no default, and a
    // person type of spaces is replaced by one.
    if (nome && pessoa && !interno::vazio(nome) && interno::vazio(pessoa) && emEdicao())
        pessoa->SetAsString(tipoPessoaPadrao());
}

// Counts digits only, so punctuation does not matter: 00.000.000/0001-00 has 14 and gives "J",
// while 000.000.000-00 has 11 and gives "F". A missing, empty or half-typed document also gives
// "F".
QString TF_Titulo_Pagar_Detalhe_Modalidade::tipoPessoaPadrao() const
{
    const db::TField *documento = campo(QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    int digitos = 0;
    if (documento)
        for (QChar c : documento->AsString())
            digitos += c.isDigit() ? 1 : 0;
    return digitos == 14 ? QStringLiteral("J") : QStringLiteral("F");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EdtSicrediFavorecidoExit(QObject *sender) { DBEdit4Exit(sender); }

// Leads from the account type to the document type beside it. When that group is not visible,
// neither the default nor the focus move happens.
void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit(QObject *)
{
    QWidget *documento = controle(QStringLiteral("cxDBRadioGroup18"));
    if (!documento || !documento->isVisible())
        return;
    db::TField *f = campo(QStringLiteral("TIPO_DOCUMENTO"));
    if (f && f->IsNull() && emEdicao())
        f->SetAsString(QStringLiteral("01"));
    // Runs even when the field already had a value, so the document type is the next stop either
    // way.
    documento->setFocus();
}

} // namespace quira::modality
