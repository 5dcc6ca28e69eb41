// The GPS payment code of the tax sub-pages and the Citibank branch: their exits,
// searches and F3 keys.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/membros_modalidade.h"
#include "src/modality/modalidade_interno.h"

#include "platform/db/query.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractButton>

namespace quira::modality {

namespace {

const QString kCodigoNaoLocalizado = QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!");
// The result is read by position in saidaCodigoInss: column 0 is the key and column 1 the
// description, so the order of the two columns has to stay.
const char *const kSqlCodigoInss =
    "SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM QUIRA_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :codigo";
const char *const kSqlPesquisaCodigoInss =
    "SELECT CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" FROM QUIRA_RH.PARAMETRO_PAGAMENTO_INSS"
    " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY CODIGO";
// %1 takes the whole SELECT of SQL_FilialCitiBank as a subquery. The quoted names must match that
// statement's column aliases exactly, accent and case included, or the label's lookup fails.
const char *const kSqlFilial = "SELECT \"Filial\" FROM (%1) WHERE \"Código\" = :codigo_filial";

QString texto(const char *s) { return QString::fromUtf8(s); }

// Finds the entry whose edit has this exact name, or gives nullptr. The pointer leads into the
// list that CodigosPagamentoInss() hands out, so that list must outlive the use of the entry.
const CodigoPagamentoInss *codigoInss(const QString &edit)
{
    for (const CodigoPagamentoInss &c : CodigosPagamentoInss())
        if (edit == QLatin1String(c.edit))
            return &c;
    return nullptr;
}

} // namespace

// Wires exits, clicks and keys by control name. The controls must exist before this runs: the
// buttons are looked up once here and their pointers kept in the key handlers, so a button has to
// live as long as its edit's handler.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaCodigosTributo()
{
    for (const CodigoPagamentoInss &c : CodigosPagamentoInss()) {
        const QString nome = texto(c.edit);
        QWidget *edit = controle(nome);
        QWidget *botao = controle(texto(c.psq));
        // The name is captured by value and the entry is looked up again when the event fires, so
        // no handler holds on to the loop's variable.
        vcl::events(edit).OnExit = [this, nome](QObject *) { SaidaCodigoPagamentoInss(nome); };
        vcl::events(botao).OnClick = [this, nome](QObject *) { PesquisaCodigoPagamentoInss(nome); };
        const bool sempre = c.f3 == RegraF3::Sempre;
        // Under RegraF3::Sempre, F3 clicks the button without asking whether it shows. Other keys,
        // and F3 under another rule, go to PesquisaPorF3. Qt's click() does nothing on a disabled
        // button, so disabling the button also stops the key.
        vcl::events(edit).OnKeyDown = [this, botao, sempre](QObject *s, int &key, Qt::KeyboardModifiers) {
            if (sempre && key == Qt::Key_F3)
                static_cast<QAbstractButton *>(botao)->click();
            else
                PesquisaPorF3(s, key, botao);
        };
    }
    // Unibanco's receipt code and document type come from the GPS list, whose search
    // button shows only where the modality takes it.
    const auto f3Visivel = [this](const char *edit, const char *botao) {
        // The button is found once, but its visibility is asked at each key press. isVisible() is
        // also false while a parent page is hidden, so F3 works only when the user could click the
        // button too.
        QWidget *b = controle(texto(botao));
        vcl::events(controle(texto(edit))).OnKeyDown = [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isVisible())
                static_cast<QAbstractButton *>(b)->click();
        };
    };
    vcl::events(controle(QStringLiteral("psqCodPagGPSUnb"))).OnClick = [this](QObject *s) { psqCodPagGPSUnbClick(s); };
    vcl::events(controle(QStringLiteral("psqTipoDocUnb"))).OnClick = [this](QObject *s) { psqTipoDocUnbClick(s); };
    f3Visivel("dbeCodReceitaUnb", "psqCodPagGPSUnb");
    f3Visivel("dbeTipoDocUnb", "psqTipoDocUnb");
    QWidget *filial = controle(QStringLiteral("dbeFilialCitiBank"));
    QWidget *psqFilial = controle(QStringLiteral("psqFilialCitiBank"));
    vcl::events(filial).OnExit = [this](QObject *s) { dbeFilialCitiBankExit(s); };
    vcl::events(psqFilial).OnClick = [this](QObject *s) { psqFilialCitiBankClick(s); };
    // The branch's F3 has no visibility test, unlike the two Unibanco edits above.
    vcl::events(filial).OnKeyDown = [psqFilial](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            static_cast<QAbstractButton *>(psqFilial)->click();
    };
}

// --- the GPS code

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoPagamentoInss(const QString &edit)
{
    if (const CodigoPagamentoInss *c = codigoInss(edit))
        saidaCodigoInss(*c);
}

// Turns the code in the row into its key and description. A code that is found fills both; one
// that is not found clears both and shows the message; the typed code itself stays in either case,
// so the user can correct it.
void TF_Titulo_Pagar_Detalhe_Modalidade::saidaCodigoInss(const CodigoPagamentoInss &c)
{
    db::TField *codigo = campo(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    db::TField *id = campo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"));
    db::TField *descricao = campo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    // A code that reads as 0, or a row that is not being edited, ends here before any query,
    // leaving the key and description as they stand.
    if (!codigo || !id || !descricao || interno::inteiro(codigo) == 0 || !emEdicao())
        return;
    QVariant achadoId, achadaDescricao;
    // Both flags are needed: an empty result and a failed query end in the same clearing, but only
    // the empty result may tell the user that the code does not exist.
    bool achou = false, falhou = false;
    try {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromUtf8(kSqlCodigoInss));
        q.ParamByName(QStringLiteral("codigo"))->SetAsInteger(interno::inteiro(codigo));
        q.Open();
        achou = !q.IsEmpty();
        if (achou) {
            // The values are held in locals and written after the try block, so that an error
            // raised while setting the fields is not taken for a failed lookup.
            achadoId = q.Fields[0]->Value();
            achadaDescricao = q.Fields[1]->Value();
        }
    } catch (const std::exception &) {
        // For entries with errosPropagam the exception leaves from here, before the clearing, so
        // the row keeps its earlier key and description.
        if (c.errosPropagam)
            throw;
        // A lookup that failed vouches for no code: nothing of an earlier one is kept.
        falhou = true;
    }
    if (achou) {
        id->SetValue(achadoId);
        descricao->SetValue(achadaDescricao);
        return;
    }
    // An unregistered code, on HSBC's page too, is told and keeps no key of an earlier one.
    if (!falhou)
        vcl::MessageDlg(kCodigoNaoLocalizado, vcl::MsgType::Error, vcl::mbOK);
    id->Clear();
    descricao->Clear();
}

// Runs the same lookup under the Sicredi edit's fixed name. If the list held no entry of that
// name, the call would do nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::ValidaCodigoPagamentoInssSicredi()
{
    SaidaCodigoPagamentoInss(QStringLiteral("EdtSicrediTributoCodPagamento"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamentoInss(const QString &edit)
{
    if (const CodigoPagamentoInss *c = codigoInss(edit))
        pesquisaCodigoInss(*c);
}

// Puts the focus on the edit, lets the user pick a code, stores it and then runs the exit's lookup
// directly, so the key and description follow the choice without waiting for the user to leave the
// edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaCodigoInss(const CodigoPagamentoInss &c)
{
    QWidget *edit = controle(texto(c.edit));
    if (c.errosPropagam)
        interno::foca(edit);
    else if (edit)
        edit->setFocus();
    const QVariant codigo = interno::pesquisa(QString::fromUtf8(kSqlPesquisaCodigoInss), 1, true);
    // The edit state is tested after the search, not before: on a row only looked at the list can
    // still be opened, but the choice is dropped.
    if (codigo.isNull() || !emEdicao())
        return;
    // The code must be in the field before the next call, because saidaCodigoInss takes it from
    // the row and not from an argument.
    campo(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->SetAsFloat(codigo.toDouble());
    saidaCodigoInss(c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamentoInssSicredi(QWidget *)
{
    PesquisaCodigoPagamentoInss(QStringLiteral("EdtSicrediTributoCodPagamento"));
}

// --- Unibanco's GPS list

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick(QObject *)
{
    // Both Unibanco searches run the same SQL_TipoDocUnb statement. They differ in the number
    // passed with it, 1 here and 3 for the document type, and in the one field each writes;
    // choosing a code does not fill in the type.
    if (QWidget *e = controle(QStringLiteral("dbeCodReceitaUnb")))
        e->setFocus();
    const QVariant codigo = interno::pesquisa(SQL_TipoDocUnb, 1, false);
    if (!codigo.isNull() && emEdicao())
        campo(QStringLiteral("CODIGO_RECEITA_TRIBUTO"))->SetAsString(codigo.toString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick(QObject *)
{
    if (QWidget *e = controle(QStringLiteral("dbeTipoDocUnb")))
        e->setFocus();
    const QVariant tipo = interno::pesquisa(SQL_TipoDocUnb, 3, false);
    if (!tipo.isNull() && emEdicao())
        campo(QStringLiteral("TIPO_DOCUMENTO"))->SetAsString(tipo.toString());
}

// --- the Citibank branch

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick(QObject *)
{
    // The focus goes to the edit first, so that leaving it later runs dbeFilialCitiBankExit, which
    // is where the branch name is looked up. This method writes only the code.
    if (QWidget *e = controle(QStringLiteral("dbeFilialCitiBank")))
        e->setFocus();
    const QVariant filial = interno::pesquisa(SQL_FilialCitiBank, 1, false);
    if (!filial.isNull() && emEdicao())
        campo(QStringLiteral("CODIGO_FILIAL"))->SetAsString(filial.toString());
}

// Shows the branch's name beside its code. It writes to the label alone and never to the row, so
// it needs no edit state and can also run for a row only looked at, as executa does.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit(QObject *)
{
    auto *rotulo = controle<QLabel>(QStringLiteral("lblFilialCitiBank"));
    if (!rotulo)
        return;
    db::TField *filial = campo(QStringLiteral("CODIGO_FILIAL"));
    if (!filial || interno::vazio(filial)) {
        rotulo->clear();
        return;
    }
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromUtf8(kSqlFilial).arg(SQL_FilialCitiBank));
    q.ParamByName(QStringLiteral("codigo_filial"))->SetAsString(filial->AsString());
    q.Open();
    // A code that the list does not hold blanks the label, so the name of an earlier branch does
    // not stay beside it.
    rotulo->setText(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
}

} // namespace quira::modality
