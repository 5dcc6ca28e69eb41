// The supplier's bank on every bank page: on the credit sub-pages the bank of the
// account that receives the money, on the boleto sub-pages the bank that issued the
// boleto, whose default bar-code type is then applied. Their exits, searches, F3 keys and
// the buttons that open the bank register, after the tables of membros_modalidade.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/leiaute_codbar.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/modalidade_interno.h"
#include "src/modality/tipo_codbar_padrao.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"
#include "src/common/rotinas_globais.h"

namespace quira::modality {

namespace {

// Used on the Bradesco CNAB 240 page by both exits, credit and boleto. Neither stops after showing
// it.
const QString kBancoNaoEncontrado = QStringLiteral("Banco não encontrado. Verifique!");
// The code must stay the second column: the search is called with 2 and its result is stored as
// the bank code. The name is compared in upper case.
const char *const kSqlPesquisaBanco =
    "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM QUIRA_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME";
// Lists only the types of the bank bound to :codigo_banco. With a null bank the comparison is
// never true, so the list comes out empty.
const char *const kSqlPesquisaTipo =
    "SELECT DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM QUIRA_FIN.TIPO_CODBAR"
    " WHERE CODIGO_BANCO = :codigo_banco AND UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO";
// Asks for the type together with the bank, so a type that belongs to another bank finds no row
// and its label is blanked.
const char *const kSqlDescricaoTipo =
    "SELECT DESCRICAO FROM QUIRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND CODIGO_BANCO = :codigo_banco";

QString texto(const char *s) { return QString::fromUtf8(s); }

// A null result means the edit is not on a credit sub-page, which is how SaidaBancoFornecedor
// knows to try the boleto pages.
const BancoCredito *bancoCredito(const QString &edit)
{
    for (const BancoCredito &b : BancosCredito())
        if (edit == QLatin1String(b.edit))
            return &b;
    return nullptr;
}

const PaginaBoleto *paginaDoEditBanco(const QString &edit)
{
    for (const PaginaBoleto &p : PaginasBoleto())
        if (edit == QLatin1String(p.bancoForn))
            return &p;
    return nullptr;
}

const PaginaBoleto *paginaDoEditTipo(const QString &edit)
{
    for (const PaginaBoleto &p : PaginasBoleto())
        if (edit == QLatin1String(p.tipo))
            return &p;
    return nullptr;
}

// The rule is tested at the moment of the key press, so it follows the current state of the
// controls. In Qt isVisible is also false when a parent is hidden, so a button on a tab not shown
// counts as not visible. Both pointers must be non-null; ligaF3 sees to that.
bool permiteF3(RegraF3 regra, const QWidget *edit, const QWidget *botao)
{
    switch (regra) {
    case RegraF3::Sempre: return true;
    case RegraF3::EditHabilitado: return edit->isEnabled();
    case RegraF3::BotaoHabilitado: return botao->isEnabled();
    case RegraF3::BotaoHabilitadoVisivel: return botao->isEnabled() && botao->isVisible();
    case RegraF3::BotaoVisivel: return botao->isVisible();
    }
    return false;
}

// F3 (and no other key) in `edit` clicks `botao` under the page's rule.
void ligaF3(QWidget *edit, QWidget *botao, RegraF3 regra)
{
    if (!edit || !botao)
        return;
    // The handler keeps plain pointers, so the button must live as long as the edit can receive
    // keys.
    vcl::events(edit).OnKeyDown = [edit, botao, regra](QObject *, int &key, Qt::KeyboardModifiers) {
        // Qt ignores click() on a disabled button, so even under Sempre a disabled search button
        // does nothing.
        if (key == Qt::Key_F3 && permiteF3(regra, edit, botao))
            if (auto *b = qobject_cast<QAbstractButton *>(botao))
                b->click();
    };
}

} // namespace

// Connects the bank and type controls of every row in both tables. The controls are looked up by
// name, so the pages must already be built. The handlers keep the control's name rather than its
// row and find the row again on each event, through the same entry points that other code calls by
// name.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBancoFornecedor()
{
    for (const BancoCredito &b : BancosCredito()) {
        const QString nome = texto(b.edit);
        QWidget *edit = controle(nome);
        QWidget *botao = controle(texto(b.psqBanco));
        // Only DBEdit26 has no exit of its own; its search runs the exit of DBEdit19 instead.
        if (b.saida != BancoCredito::Nenhuma)
            vcl::events(edit).OnExit = [this, nome](QObject *) { SaidaBancoFornecedor(nome); };
        ligaF3(edit, botao, b.f3);
        vcl::events(botao).OnClick = [this, nome](QObject *) { PesquisaBancoFornecedor(nome); };
    }
    for (const PaginaBoleto &p : PaginasBoleto()) {
        const QString nome = texto(p.bancoForn);
        QWidget *edit = controle(nome);
        vcl::events(edit).OnExit = [this, nome](QObject *) { SaidaBancoFornecedor(nome); };
        ligaF3(edit, controle(texto(p.psqBanco)), p.f3Banco);
        vcl::events(controle(texto(p.psqBanco))).OnClick = [this, nome](QObject *) { PesquisaBancoFornecedor(nome); };
        vcl::events(controle(texto(p.cadBanco))).OnClick = [this](QObject *) { AbreCadastroBanco(); };

        const QString tipo = texto(p.tipo);
        QWidget *editTipo = controle(tipo);
        QWidget *psqTipo = controle(texto(p.psqTipo));
        vcl::events(editTipo).OnExit = [this, tipo](QObject *) { SaidaTipoCodBar(tipo); };
        vcl::events(psqTipo).OnClick = [this, tipo](QObject *) { PesquisaTipoCodBar(tipo); };
        // Banco do Brasil's key follows its type edit, the others the search button.
        ligaF3(editTipo, psqTipo, p.banco == 1 ? RegraF3::EditHabilitado : RegraF3::BotaoHabilitado);
    }
}

// --- credit sub-pages

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoFornecedor(const QString &edit)
{
    // The names of the two tables do not overlap, though some differ by one letter:
    // dbeCodBancoFornReal is the credit edit and dbtCodBancoFornReal the boleto one. A name in
    // neither table does nothing.
    if (const BancoCredito *b = bancoCredito(edit))
        saidaCredito(*b);
    else if (const PaginaBoleto *p = paginaDoEditBanco(edit))
        saidaBoleto(*p);
}

// Looks up the bank's name for the code in the row and stores it in BANCO_CREDITO, in the manner
// the page's exit kind asks for. The code is read from the field, not from the text of the edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::saidaCredito(const BancoCredito &b)
{
    db::TField *codigo = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::TField *nome = campo(QStringLiteral("BANCO_CREDITO"));
    if (!codigo)
        return;
    // The name is shown through the row; a row only looked at keeps what it has.
    const auto escreveNome = [&](const QVariant &valor) {
        if (nome && emEdicao())
            nome->SetValue(interno::vazio(valor) ? QVariant() : valor);
    };
    auto *edit = controle<vcl::TDBEdit>(texto(b.edit));
    switch (b.saida) {
    case BancoCredito::Estrita: {
        // Only the strict exit looks at the edit's text. Left blank, it ends here and the stored
        // name is not touched.
        if (!edit || edit->text().trimmed().isEmpty())
            return;
        const QVariant encontrado = interno::nomeBanco(codigo->Value());
        // An unknown code is refused: the name is emptied first, because Abort leaves the method
        // and nothing after it would run.
        if (encontrado.isNull()) {
            vcl::MessageDlg(texto(b.erroNaoEncontrado), vcl::MsgType::Error, vcl::mbOK);
            escreveNome({});
            rtl::Abort();
        }
        escreveNome(encontrado);
        return;
    }
    case BancoCredito::Tolerante:
        if (!interno::vazio(codigo))
            escreveNome(interno::nomeBanco(codigo->Value()));
        else if (!b.mantemNomeSemCodigo)
            escreveNome({});
        // With bank code 1 the clearing code is emptied while the row is being edited; with 341,
        // for example, it stays.
        if (b.limpaCompensacaoBanco1 && interno::inteiro(codigo) == 1 && emEdicao())
            if (db::TField *c = campo(QStringLiteral("CODIGO_COMPENSACAO")))
                c->Clear();
        // This looks at the name, not the code, so an emptied code is reported too. The focus goes
        // back to the edit but the exit is not aborted.
        if (b.avisaBancoNaoEncontrado && (!nome || interno::vazio(nome))) {
            vcl::MessageDlg(kBancoNaoEncontrado, vcl::MsgType::Error, vcl::mbOK);
            interno::devolveFoco(edit);
        }
        return;
    case BancoCredito::Hsbc:
        if (interno::inteiro(codigo) == 0)
            return;
        [[fallthrough]];
    case BancoCredito::Sempre:
        // A failed lookup leaves the name as it was, and the panel below is still updated.
        try {
            escreveNome(interno::nomeBanco(codigo->Value()));
        } catch (const std::exception &) {
        }
        // Code 341 shows the panel; 237 or an empty code hides it.
        if (b.mostraPanel14)
            if (QWidget *panel = controle(QStringLiteral("Panel14")))
                panel->setVisible(!interno::vazio(codigo) && interno::inteiro(codigo) != 237);
        return;
    case BancoCredito::Nenhuma:
        return;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ValidaBancoFornecedorContaSicredi(QWidget *)
{
    SaidaBancoFornecedor(QStringLiteral("Edt_CredioBancoFornecedorSicredi"));
}

// --- boleto sub-pages

void TF_Titulo_Pagar_Detalhe_Modalidade::saidaBoleto(const PaginaBoleto &p)
{
    // A boleto page shows the bank's name in a label and does not store it. The exit then settles
    // the bar-code type for that bank and ends with the type's own exit.
    db::TField *codigo = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::TField *tipo = campo(QStringLiteral("ID_TIPO_CODBAR"));
    auto *edit = controle<vcl::TDBEdit>(texto(p.bancoForn));
    auto *rotulo = controle<QLabel>(texto(p.rotuloBanco));
    if (!codigo || !tipo || !edit)
        return;
    try {
        const QVariant nome = interno::nomeBanco(codigo->Value());
        if (rotulo)
            rotulo->setText(nome.toString());
    } catch (const std::exception &) {
        if (!p.toleraErros)
            throw;
    }
    // Here, unlike on the credit page, an empty code is not reported.
    if (p.avisaBancoNaoEncontrado && rotulo && rotulo->text().isEmpty() && !interno::vazio(codigo)) {
        vcl::MessageDlg(kBancoNaoEncontrado, vcl::MsgType::Error, vcl::mbOK);
        interno::devolveFoco(edit);
    }
    // NovoCodBanco holds the bank whose default type was last looked up. Leaving the edit again
    // with the same bank and a type filled in therefore keeps the type the user chose. After 237,
    // a change to 341 looks up a new default, and so does an empty type.
    const bool outroBanco = !edit->text().trimmed().isEmpty() && codigo->AsFloat() != NovoCodBanco;
    if (outroBanco || interno::vazio(tipo)) {
        const double padrao = BuscaTipoCodBarPadrao(codigo->AsFloat());
        // Set only after the lookup, so if that throws, the bank still counts as new next time.
        NovoCodBanco = codigo->AsFloat();
        if (padrao > 0) {
            if (emEdicao())
                tipo->SetAsFloat(padrao);
            SaidaTipoCodBar(texto(p.tipo));
        } else if (!interno::vazio(tipo) && emEdicao()) {
            // A boleto of a bank without a default type must not be cut by the layout
            // of the bank chosen before.
            tipo->Clear();
            if (auto *rotuloTipo = controle<QLabel>(texto(p.rotuloTipo)))
                rotuloTipo->clear();
            Q_Grid.Close();
        }
    }
    // Runs in every case, even when the type did not change. If the bank is empty, saidaTipo warns
    // and aborts, except on the Sicredi page with no type.
    SaidaTipoCodBar(texto(p.tipo));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaBancoFornecedorTituloSicredi(QWidget *, QWidget *, QWidget *, QWidget *)
{
    SaidaBancoFornecedor(QStringLiteral("DBEdt_CodBancoFornSicredi"));
}

// --- searches

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedor(const QString &edit)
{
    const BancoCredito *b = bancoCredito(edit);
    const PaginaBoleto *p = paginaDoEditBanco(edit);
    QWidget *w = controle(edit);
    const bool sicredi = (b && b->banco == 748) || (p && p->sicredi);
    if (sicredi)
        interno::foca(w);
    else if (w)
        w->setFocus();
    const QVariant codigo = interno::pesquisa(QString::fromUtf8(kSqlPesquisaBanco), 2, true);
    // Nothing chosen, or a row not being edited, leaves the bank as it was.
    if (codigo.isNull() || !emEdicao())
        return;
    campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->SetAsFloat(codigo.toDouble());
    // For DBEdit26 the exit of DBEdit19 runs instead, and only if that edit has text.
    if (b && *b->saidaDaPesquisa) {
        auto *outro = controle<vcl::TDBEdit>(texto(b->saidaDaPesquisa));
        if (outro && !outro->text().isEmpty())
            SaidaBancoFornecedor(texto(b->saidaDaPesquisa));
        return;
    }
    // The code was set through the field, so the exit is run by hand to bring the name and type up
    // to date.
    SaidaBancoFornecedor(edit);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoTituloSicredi(QWidget *)
{
    PesquisaBancoFornecedor(QStringLiteral("DBEdt_CodBancoFornSicredi"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoCreditoSicredi(QWidget *)
{
    PesquisaBancoFornecedor(QStringLiteral("Edt_CredioBancoFornecedorSicredi"));
}

// --- the bar-code type of a boleto page

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaTipoCodBar(const QString &edit)
{
    if (const PaginaBoleto *p = paginaDoEditTipo(edit))
        saidaTipo(*p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::saidaTipo(const PaginaBoleto &p)
{
    db::TField *codigo = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::TField *tipo = campo(QStringLiteral("ID_TIPO_CODBAR"));
    if (!codigo || !tipo)
        return;
    // On the Sicredi page an empty type skips both the bank check and the description; other pages
    // always need a bank.
    if (!p.sicredi || !interno::vazio(tipo)) {
        // The focus goes to the type edit on the Sicredi page and to the bank edit elsewhere.
        // Abort then keeps the steps at the end from running.
        if (interno::vazio(codigo)) {
            vcl::MessageBox(InformeBancoDoBoleto(), vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
            interno::foca(controle(texto(p.sicredi ? p.tipo : p.bancoForn)));
            rtl::Abort();
        }
        try {
            db::TQuery q(QStringLiteral("Data_Base"));
            q.SQL.SetText(QString::fromUtf8(kSqlDescricaoTipo));
            q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetValue(tipo->Value());
            q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(codigo->Value());
            q.Open();
            if (auto *rotulo = controle<QLabel>(texto(p.rotuloTipo)))
                rotulo->setText(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
        } catch (const std::exception &) {
            if (!p.toleraErros)
                throw;
        }
    }
    // Also reached when a tolerant page ignored a failed lookup, or when Sicredi skipped it.
    CarregaCamposBoleto();
    cortaCodigoPendente(p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaTipoCodBarSicredi(QWidget *, QWidget *)
{
    SaidaTipoCodBar(QStringLiteral("DBEd_TipoCodBarSicredi"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(const QString &edit)
{
    if (const PaginaBoleto *p = paginaDoEditTipo(edit))
        pesquisaTipo(*p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaTipo(const PaginaBoleto &p)
{
    interno::foca(controle(texto(p.tipo)));
    db::TField *codigo = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (!codigo)
        return;
    // Only the page of bank 1 stops here, without a message. The others open the search, which
    // finds no type while the bank is empty.
    if (p.banco == 1 && interno::vazio(codigo)) {
        interno::foca(controle(texto(p.bancoForn)));
        rtl::Abort();
    }
    const QVariant tipo = interno::pesquisa(QString::fromUtf8(kSqlPesquisaTipo), 2, true,
                                            {{QStringLiteral("codigo_banco"), codigo->Value()}});
    if (tipo.isNull() || !emEdicao())
        return;
    campo(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(tipo);
    // Setting the field does not run the exit, so it is called here to refresh the description and
    // the steps that follow it.
    saidaTipo(p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBarSicredi(QWidget *)
{
    PesquisaTipoCodBar(QStringLiteral("DBEd_TipoCodBarSicredi"));
}

// --- the exits other rules run by name

void TF_Titulo_Pagar_Detalhe_Modalidade::edBancoExit(QObject *) { SaidaBancoFornecedor(QStringLiteral("edBanco")); }
// These named exits ignore the sender and take the same path as the connected events, so both give
// the same result.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit13Exit(QObject *) { SaidaBancoFornecedor(QStringLiteral("DBEdit13")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit6Exit(QObject *) { SaidaBancoFornecedor(QStringLiteral("DBEdit6")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit(QObject *) { SaidaBancoFornecedor(QStringLiteral("DBEdit19")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit156Exit(QObject *) { SaidaBancoFornecedor(QStringLiteral("DBEdit156")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::edtBanrisulBancoFornecedorExit(QObject *)
{
    SaidaBancoFornecedor(QStringLiteral("edtBanrisulBancoFornecedor"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtSafraBancoFornecedorExit(QObject *)
{
    SaidaBancoFornecedor(QStringLiteral("edtSafraBancoFornecedor"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtSofisaBancoFornecedorExit(QObject *)
{
    SaidaBancoFornecedor(QStringLiteral("edtSofisaBancoFornecedor"));
}
// The names ending in TT are the boleto edits, which go to saidaBoleto; those without it are
// credit edits and go to saidaCredito.
void TF_Titulo_Pagar_Detalhe_Modalidade::edtBanrisulBancoFornecedorTTExit(QObject *)
{
    SaidaBancoFornecedor(QStringLiteral("edtBanrisulBancoFornecedorTT"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtSafraBancoFornecedorTTExit(QObject *)
{
    SaidaBancoFornecedor(QStringLiteral("edtSafraBancoFornecedorTT"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::edtSofisaBancoFornecedorTTExit(QObject *)
{
    SaidaBancoFornecedor(QStringLiteral("edtSofisaBancoFornecedorTT"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdtCodBancoFornSicoobExit(QObject *)
{
    SaidaBancoFornecedor(QStringLiteral("DBEdtCodBancoFornSicoob"));
}

} // namespace quira::modality
