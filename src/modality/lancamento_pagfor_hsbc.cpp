// The Bradesco PAGFOR and HSBC launch lists: the entry the user picks gives the row's
// code and the one sub-page the bank's file needs, with the fields that kind of payment
// sets; a showing puts the sub-pages of the stored code back without writing the code.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/modalidade_interno.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/page_control.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>

namespace quira::modality {

namespace {

// Mantem leaves a control as the previous entry or showing left it, so the result of such a row
// depends on what was applied before it.
enum class Estado { Mantem, Editavel, SoLeitura };
enum class Mostra { Mantem, Sim, Nao };

// --- Bradesco PAGFOR

enum class EfeitoPagfor { Nenhum, Credito, TedCip, BoletoTerceiro, Rastreamento };

// The display members are applied on a pick and on a showing alike. The code is written on a pick
// in edit mode, and efeito sets its own conditions in the switch of aplicaEntradaPagfor.
struct EntradaPagfor {
    const char *codigo;
    int aba; // position in PageControl2
    // Null keeps the tab's present caption. Entries that share a tab, such as 01 and 05 on tab 0,
    // carry their own so that the tab is renamed when one replaces the other.
    const char *legenda;
    // State given to DBEdit1.
    Estado valor;
    Mostra tipoDocumento;   // Label45, AdrockRadioGroup5
    Mostra horaCredito;     // Label3, AdrockDBDateTimeEdit1
    Mostra horaDoc;         // Label2, AdrockDBDateTimeEdit4
    bool gruposDocTed;      // type and purpose groups enabled, the type's click rule run
    EfeitoPagfor efeito;
};

// In the list's order; the position of the picked entry is its row.
const EntradaPagfor kPagfor[] = {
    {"01", 0, "Crédito em Conta Corrente", Estado::Editavel, Mostra::Sim, Mostra::Nao, Mostra::Mantem, false,
     EfeitoPagfor::Credito},
    {"02", 3, nullptr, Estado::SoLeitura, Mostra::Mantem, Mostra::Mantem, Mostra::Mantem, false, EfeitoPagfor::Nenhum},
    {"03", 1, "DOC - Documento de Ordem de Crédito", Estado::Editavel, Mostra::Mantem, Mostra::Mantem, Mostra::Nao,
     true, EfeitoPagfor::Nenhum},
    {"05", 0, "Crédito em Conta Corrente Real Time", Estado::Editavel, Mostra::Nao, Mostra::Sim, Mostra::Mantem, false,
     EfeitoPagfor::Nenhum},
    {"07", 1, "TED CIP", Estado::SoLeitura, Mostra::Mantem, Mostra::Mantem, Mostra::Sim, true, EfeitoPagfor::TedCip},
    {"08", 1, "TED STR", Estado::Editavel, Mostra::Mantem, Mostra::Mantem, Mostra::Sim, true, EfeitoPagfor::Nenhum},
    {"31", 2, nullptr, Estado::SoLeitura, Mostra::Mantem, Mostra::Mantem, Mostra::Mantem, false,
     EfeitoPagfor::BoletoTerceiro},
    {"30", 4, "Rastreamento de Titulos (DDA)", Estado::Mantem, Mostra::Mantem, Mostra::Mantem, Mostra::Mantem, false,
     EfeitoPagfor::Rastreamento},
};

// --- HSBC

enum class BancoHsbc { Nenhum, CreditoSeVazio, BoletoSeVazio, LimpaBoleto399 };

// The three states go to fixed controls: finalidade to AdrockDBRadioGroup12, agencia to DBEdit7
// and DBEdit9, conta to DBEdit8 and DBEdit10. The members after inss, and the clearing inss
// brings, are used for a pick in edit mode and not for a showing.
struct EntradaHsbc {
    const char *codigo;
    bool boleto; // TabSheet2, else TabSheet1
    const char *legenda;
    Estado finalidade, agencia, conta;
    Mostra inss; // Nao also clears the GPS code
    const char *tipoConta;
    // When set, tipoConta is a default for new rows and a stored row being edited keeps its
    // account type.
    bool tipoContaSoInsercao;
    const char *finalidadeDoc;
    // Chooses what happens to CODIGO_BANCO_FORNECEDOR and which bank field's exit handler runs
    // after it.
    BancoHsbc banco;
    bool valorEditavel;
};

// The order must follow DBComboBox2, because a pick is found by position: position 2 is code "03".
// A showing is found by code, so the codes must stay distinct.
const EntradaHsbc kHsbc[] = {
    {"01", false, "Crédito em Conta Corrente", Estado::Editavel, Estado::Editavel, Estado::Editavel, Mostra::Nao, "1",
     true, nullptr, BancoHsbc::CreditoSeVazio, false},
    {"02", false, "Crédito Administrativo", Estado::Editavel, Estado::Editavel, Estado::SoLeitura, Mostra::Nao, nullptr,
     false, nullptr, BancoHsbc::CreditoSeVazio, false},
    {"03", false, "DOC - Documento de Ordem de Crédito", Estado::Editavel, Estado::Editavel, Estado::Editavel,
     Mostra::Nao, nullptr, false, nullptr, BancoHsbc::Nenhum, false},
    {"05", false, "Crédito em Conta Poupança", Estado::Editavel, Estado::SoLeitura, Estado::Editavel, Mostra::Nao, "2",
     false, nullptr, BancoHsbc::CreditoSeVazio, true},
    {"07", false, "Emissão de Cheque Salário", Estado::Editavel, Estado::SoLeitura, Estado::SoLeitura, Mostra::Nao,
     nullptr, false, nullptr, BancoHsbc::CreditoSeVazio, false},
    {"34", false, "Arrecadação de Tributos Federeais", Estado::SoLeitura, Estado::SoLeitura, Estado::SoLeitura,
     Mostra::Sim, nullptr, false, "95", BancoHsbc::CreditoSeVazio, false},
    {"30", true, "Liquidação de Títulos em Carteira de Cobrança no HSBC", Estado::Mantem, Estado::Mantem,
     Estado::Mantem, Mostra::Mantem, "1", false, "1", BancoHsbc::BoletoSeVazio, false},
    {"31", true, "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", Estado::Mantem, Estado::Mantem,
     Estado::Mantem, Mostra::Mantem, "1", false, "1", BancoHsbc::LimpaBoleto399, false},
};

// Shown for code 34 and hidden for the other credit entries; the two boleto entries leave them as
// they are.
const char *const kInssHsbc[] = {"DBEdit11", "Label17", "DBText4", "SpeedButton9"};

// Used for a showing, where the stored code is known and the list position is not. An unknown or
// empty code gives null, which callers take as "change nothing".
template <class T, std::size_t N>
const T *porCodigo(const T (&tabela)[N], const QString &codigo)
{
    for (const T &e : tabela)
        if (codigo == QLatin1StringView(e.codigo))
            return &e;
    return nullptr;
}

// Covers the -1 of a list with no choice and positions past the table's end: both give null
// instead of reading outside the array.
template <class T, std::size_t N>
const T *porPosicao(const T (&tabela)[N], int posicao)
{
    return posicao >= 0 && posicao < int(N) ? &tabela[posicao] : nullptr;
}

// The focus of a radio group goes to its chosen button, or its first.
QWidget *botaoDoGrupo(QWidget *w)
{
    // A null widget fails the cast and comes back as null, and a control that is no radio group
    // comes back unchanged, so callers can pass whatever they looked up.
    auto *g = qobject_cast<vcl::TRadioGroup *>(w);
    if (!g || g->count() == 0)
        return w;
    // With no choice itemIndex is below zero, and the maximum turns it into button 0.
    return g->button(std::max(g->itemIndex(), 0));
}

// A control the form does not have is skipped, so the callers need not test their lookups.
void mostra(QWidget *w, Mostra m)
{
    if (w && m != Mostra::Mantem)
        w->setVisible(m == Mostra::Sim);
}

} // namespace

// Read-only controls of a launch take the menu colour, editable ones the window's; a
// field a payee title locked stays locked whatever the entry says.
void TF_Titulo_Pagar_Detalhe_Modalidade::poeEstadoEdicao(const QString &nome, int estado)
{
    // The state arrives as an int because Estado is local to this file. Mantem returns before
    // anything is touched, colour included.
    if (estado == int(Estado::Mantem))
        return;
    const bool editavel = estado == int(Estado::Editavel);
    QWidget *w = controle(nome);
    // The link is a second base beside QWidget, hence the dynamic cast; a missing control or one
    // with no field link ends here.
    auto *link = dynamic_cast<vcl::FieldLink *>(w);
    if (!link)
        return;
    // The lock blocks just the change to editable. An entry that asks for read-only still goes
    // through, so a locked field also takes the matching colour.
    for (const QPointer<QWidget> &t : m_travados)
        if (t == w && editavel)
            return;
    link->setLinkReadOnly(!editavel);
    if (qobject_cast<vcl::TDBEdit *>(w)) {
        QPalette p = w->palette();
        // The colour is read from the application's palette and not from the control's own, which
        // may already hold the read-only colour from an earlier entry.
        p.setColor(QPalette::Base, QApplication::palette().color(editavel ? QPalette::Base : QPalette::Window));
        w->setPalette(p);
    }
}

// Connects the controls to their handlers. It should run once per form: a second run would connect
// the same signals again and each pick would be handled twice.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaListasLancamento()
{
    // activated is the signal of a user's choice, so setting the list's index from code while a
    // row loads does not reach these handlers. It also fires when the same entry is picked again,
    // which reapplies that entry.
    const std::pair<const char *, void (TF_Titulo_Pagar_Detalhe_Modalidade::*)(QObject *)> listas[] = {
        {"DBComboBox1", &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change},
        {"DBComboBox2", &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change},
        {"dbFormaLancamento", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange},
    };
    // The list has written the picked description by the time its change runs.
    for (const auto &[nome, handler] : listas)
        if (auto *lista = controle<QComboBox>(QString::fromLatin1(nome)))
            connect(lista, &QComboBox::activated, this,
                    [this, lista, h = handler] { vcl::guarded(lista, [&] { (this->*h)(lista); }); });
    auto ev = [this](const char *nome) -> vcl::ControlEvents & { return vcl::events(controle(QString::fromLatin1(nome))); };
    aoSairDoGrupo(QStringLiteral("AdrockRadioGroup2"), &TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit);
    aoSairDoGrupo(QStringLiteral("AdrockRadioGroup3"), &TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit);
    ev("AdrockDBDateTimeEdit4").OnExit = [this](QObject *s) { AdrockDBDateTimeEdit4Exit(s); };
    ev("DBEdit32").OnExit = [this](QObject *s) { DBEdit32Exit(s); };
    // Tied to the change of index and not to the exit, so the two purpose groups swap as soon as
    // the type changes.
    if (auto *tipo = controle<vcl::TDBRadioGroup>(QStringLiteral("AdrockRadioGroup2")))
        connect(tipo, &vcl::TRadioGroup::itemIndexChanged, this,
                [this, tipo] { vcl::guarded(tipo, [&] { AdrockRadioGroup2Click(tipo); }); });
}

// The focus of a radio group sits on its buttons: the group is left when the focus goes
// from one of them to a control outside it.
void TF_Titulo_Pagar_Detalhe_Modalidade::aoSairDoGrupo(const QString &nome,
                                                      void (TF_Titulo_Pagar_Detalhe_Modalidade::*saida)(QObject *))
{
    // The connection is made on the application object and can outlive the group, so the lambda
    // holds a guarded pointer that turns null when the group is destroyed.
    QPointer<QWidget> grupo = controle(nome);
    if (!grupo)
        return;
    m_ligacoesDeFora.add(connect(qApp, &QApplication::focusChanged, this,
                                 [this, grupo, saida](QWidget *antes, QWidget *agora) {
        // A null antes belongs to no group and is ignored. A null agora, as when the application
        // loses the focus, counts as leaving, so the exit handler runs then too. A move between
        // two buttons of the group does not.
        if (!grupo || !grupo->isAncestorOf(antes) || (agora && grupo->isAncestorOf(agora)))
            return;
        vcl::guarded(grupo, [&] { (this->*saida)(grupo); });
    }));
}

// --- Bradesco PAGFOR

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(QObject *)
{
    // The handler works from the list's position, and a missing list counts as no choice.
    // Subtracting the table's start turns the found row back into its index.
    auto *lista = controle<QComboBox>(QStringLiteral("DBComboBox1"));
    if (const EntradaPagfor *e = porPosicao(kPagfor, lista ? lista->currentIndex() : -1))
        aplicaEntradaPagfor(e - kPagfor, true);
}

// Shared by a pick (escolhida true) and a showing (false). Tabs and controls are set first, then
// the fields, and the writes to fields each test the edit state. posicao must be a valid index of
// kPagfor: it is not checked here.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaEntradaPagfor(std::ptrdiff_t posicao, bool escolhida)
{
    const EntradaPagfor &e = kPagfor[posicao];
    auto *pc = controle<vcl::TPageControl>(QStringLiteral("PageControl2"));
    const bool edita = emEdicao();
    const bool insere = inserindo();
    // A showing sets the first four tabs only: the DDA tab keeps what the last one left.
    const int abas = escolhida ? pc->PageCount() : 4;
    pc->setVisible(true);
    vcl::TTabSheet *aba = pc->Pages(e.aba);
    // The other tabs are hidden by comparing pages, not positions, and the chosen one is shown
    // before it is made active, since a hidden tab cannot be the current one.
    for (int i = 0; i < abas; ++i)
        if (pc->Pages(i) != aba)
            pc->Pages(i)->setTabVisible(false);
    aba->setTabVisible(true);
    pc->setActivePage(aba);
    if (e.legenda)
        aba->setCaption(QString::fromUtf8(e.legenda));
    // On a showing the code is the one already stored, so it is not written and the row is not
    // marked as changed by it.
    if (escolhida && edita)
        poeCampo("MODALIDADE_PAGAMENTO", QString::fromLatin1(e.codigo));
    poeEstadoEdicao(QStringLiteral("DBEdit1"), int(e.valor));
    for (const char *n : {"Label45", "AdrockRadioGroup5"})
        mostra(controle(QString::fromLatin1(n)), e.tipoDocumento);
    for (const char *n : {"Label3", "AdrockDBDateTimeEdit1"})
        mostra(controle(QString::fromLatin1(n)), e.horaCredito);
    for (const char *n : {"Label2", "AdrockDBDateTimeEdit4"})
        mostra(controle(QString::fromLatin1(n)), e.horaDoc);
    if (e.gruposDocTed) {
        // Which of groups 3 and 4 is visible depends on the current type, so the click rule is run
        // here as well: the index may not have changed, and then no signal would run it.
        for (const char *n : {"AdrockRadioGroup2", "AdrockRadioGroup3", "AdrockRadioGroup4"})
            controle(QString::fromLatin1(n))->setEnabled(true);
        AdrockRadioGroup2Click(controle(QStringLiteral("AdrockRadioGroup2")));
    }
    const double bancoFornecedor = interno::inteiro(campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")));
    switch (e.efeito) {
    // These writes depend on the row's state and not on escolhida: a showing during an edit also
    // clears INSTRUCAO, and one during an insert also sets the document type.
    case EfeitoPagfor::Credito:
        if (edita)
            poeCampo("INSTRUCAO", QVariant());
        if (insere)
            poeCampo("TIPO_DOCUMENTO", QStringLiteral("05"));
        break;
    // A default for the pick on a new row; a later showing of that row leaves the value the user
    // may have changed. AdrockDBDateTimeEdit4Exit puts the same "C" in when the field holds
    // neither "C" nor "D".
    case EfeitoPagfor::TedCip:
        if (escolhida && insere)
            poeCampo("CAMPO_LIVRE", QStringLiteral("C"));
        break;
    // With a bank already on the row its exit handler is run as if the user had left the field;
    // without one there is nothing to run it for.
    case EfeitoPagfor::BoletoTerceiro:
        if (bancoFornecedor > 0)
            edBancoExit(controle(QStringLiteral("edBanco")));
        break;
    // The panel shows for a bank other than 237: 341 shows it, while 0 and 237 hide it.
    // PreparaPaginasLancamento filters this entry out, so it is reached by a pick.
    case EfeitoPagfor::Rastreamento:
        controle(QStringLiteral("Panel14"))->setVisible(bancoFornecedor != 0 && bancoFornecedor != 237);
        break;
    case EfeitoPagfor::Nenhum:
        break;
    }
}

// --- HSBC

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change(QObject *)
{
    auto *lista = controle<QComboBox>(QStringLiteral("DBComboBox2"));
    // The ninth, blank entry is no entry of the table: it changes nothing.
    if (const EntradaHsbc *e = porPosicao(kHsbc, lista ? lista->currentIndex() : -1))
        aplicaEntradaHsbc(e - kHsbc, true);
}

// Works in three stages: the display for a pick and a showing, then the return of a showing, then
// the field writes of a pick in edit mode. A new field write belongs after both returns, or
// viewing a row would try to change it. posicao must be a valid index of kHsbc.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaEntradaHsbc(std::ptrdiff_t posicao, bool escolhida)
{
    const EntradaHsbc &e = kHsbc[posicao];
    auto *pc = controle<vcl::TPageControl>(QStringLiteral("PageControl3"));
    auto *credito = controle<vcl::TTabSheet>(QStringLiteral("TabSheet1"));
    auto *boleto = controle<vcl::TTabSheet>(QStringLiteral("TabSheet2"));
    vcl::TTabSheet *aba = e.boleto ? boleto : credito;
    pc->setVisible(true);
    credito->setTabVisible(!e.boleto);
    boleto->setTabVisible(e.boleto);
    pc->setActivePage(aba);
    aba->setCaption(QString::fromUtf8(e.legenda));
    poeEstadoEdicao(QStringLiteral("AdrockDBRadioGroup12"), int(e.finalidade));
    for (const char *n : {"DBEdit7", "DBEdit9"})
        poeEstadoEdicao(QString::fromLatin1(n), int(e.agencia));
    for (const char *n : {"DBEdit8", "DBEdit10"})
        poeEstadoEdicao(QString::fromLatin1(n), int(e.conta));
    for (const char *n : kInssHsbc)
        mostra(controle(QString::fromLatin1(n)), e.inss);

    // Read before the writes below, so the switch judges the bank the row had when the entry was
    // picked.
    const double bancoFornecedor = interno::inteiro(campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")));
    // A showing ends here. For a boleto entry with a bank on the row it first runs the bank's exit
    // handler, which the pick runs from the switch further down.
    if (!escolhida) {
        if (e.boleto && bancoFornecedor > 0)
            DBEdit13Exit(controle(QStringLiteral("DBEdit13")));
        return;
    }
    if (!emEdicao())
        return;
    poeCampo("MODALIDADE_PAGAMENTO", QString::fromLatin1(e.codigo));
    // The clearing goes with hiding the INSS controls: a code left behind would stay in the row
    // where the user could not see it.
    if (e.inss == Mostra::Nao)
        for (const char *n : {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
            poeCampo(n, QVariant());
    // Code 01 writes "1" on a new row alone, while code 05 writes "2" on an edit of a stored row
    // too.
    if (e.tipoConta && (!e.tipoContaSoInsercao || inserindo()))
        poeCampo("TIPO_CONTA", QString::fromLatin1(e.tipoConta));
    if (e.finalidadeDoc)
        poeCampo("FINALIDADE_DOC", QString::fromLatin1(e.finalidadeDoc));
    db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    switch (e.banco) {
    case BancoHsbc::CreditoSeVazio:
    case BancoHsbc::BoletoSeVazio:
        // Just a null bank is filled. A row with bank 341 keeps it, and a stored 0 is not null and
        // stays as well.
        if (banco->IsNull())
            banco->SetAsInteger(399);
        // The exit runs even for a bank already there: it brings its name and checks.
        if (e.banco == BancoHsbc::CreditoSeVazio)
            DBEdit6Exit(controle(QStringLiteral("DBEdit6")));
        else
            DBEdit13Exit(controle(QStringLiteral("DBEdit13")));
        break;
    // This entry is for titles held at other banks, so a 399 left by another entry is removed; a
    // different bank stays.
    case BancoHsbc::LimpaBoleto399:
        if (bancoFornecedor == 399)
            banco->Clear();
        break;
    case BancoHsbc::Nenhum:
        break;
    }
    // Set for code 05. The other entries leave DBEdit3 in its present state, and a field locked by
    // the payee title stays read-only here too.
    if (e.valorEditavel)
        poeEstadoEdicao(QStringLiteral("DBEdit3"), int(Estado::Editavel));
}

// --- a showing

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaPaginasLancamento()
{
    // Restores the display from the stored code, so the lookup is by code and the entries are
    // applied with escolhida false. A visible Bradesco page is handled first; with the "CNAB 240"
    // layout it falls through to the second test.
    const QString codigo = Modalidade();
    if (TabBradesco && TabBradesco->TabVisible() && leiaute_pagfor != QLatin1String("CNAB 240")) {
        // The DDA tracking and a code the list does not know keep the sub-pages as they are.
        const EntradaPagfor *e = porCodigo(kPagfor, codigo);
        if (e && e->efeito != EfeitoPagfor::Rastreamento)
            aplicaEntradaPagfor(e - kPagfor, false);
    } else if (TabHSBC && TabHSBC->TabVisible()) {
        if (const EntradaHsbc *e = porCodigo(kHsbc, codigo))
            aplicaEntradaHsbc(e - kHsbc, false);
    }
}

// --- the Bradesco PAGFOR DOC/TED sub-page

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Click(QObject *)
{
    // Item 1 shows group 4 and hides group 3. Any other item, no choice or a missing group gives
    // the reverse, so one of the two is left unhidden.
    auto *tipo = controle<vcl::TDBRadioGroup>(QStringLiteral("AdrockRadioGroup2"));
    const bool mesmaTitularidade = tipo && tipo->itemIndex() == 1;
    controle(QStringLiteral("AdrockRadioGroup3"))->setVisible(!mesmaTitularidade);
    controle(QStringLiteral("AdrockRadioGroup4"))->setVisible(mesmaTitularidade);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit(QObject *)
{
    // A purpose already stored is kept, whatever it is; just a null one on a row being edited
    // becomes "1".
    db::TField *f = campo(QStringLiteral("FINALIDADE_DOC"));
    if (f && f->IsNull() && emEdicao())
        f->SetAsString(QStringLiteral("1"));
    // isHidden tells whether the group itself was hidden, as AdrockRadioGroup2Click does.
    // isVisible would also be false when a parent page is not on screen, and would pick the wrong
    // group.
    QWidget *primeiro = controle(QStringLiteral("AdrockRadioGroup3"));
    interno::devolveFoco(
        botaoDoGrupo(primeiro && !primeiro->isHidden() ? primeiro : controle(QStringLiteral("AdrockRadioGroup4"))));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit(QObject *)
{
    db::TField *f = campo(QStringLiteral("TIPO_CONTA"));
    if (!f || !emEdicao())
        return;
    // The one-digit values "1" and "2", which aplicaEntradaHsbc writes to this same field, are
    // replaced by "01" along with null. Other values, "02" for instance, stay, and then the focus
    // is not moved either.
    const QString tipo = f->AsString();
    if (f->IsNull() || tipo == QLatin1String("1") || tipo == QLatin1String("2")) {
        f->SetAsString(QStringLiteral("01"));
        interno::devolveFoco(botaoDoGrupo(controle(QStringLiteral("AdrockDBRadioGroup1"))));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit(QObject *)
{
    db::TField *f = campo(QStringLiteral("CAMPO_LIVRE"));
    if (!f || !emEdicao())
        return;
    // "C" and "D" are kept and anything else, a null field included, becomes "C". The focus moves
    // back to the type group in both cases.
    const QString tipo = f->AsString();
    if (tipo != QLatin1String("C") && tipo != QLatin1String("D"))
        f->SetAsString(QStringLiteral("C"));
    interno::devolveFoco(botaoDoGrupo(controle(QStringLiteral("AdrockRadioGroup2"))));
}

// A person type already chosen, "J" included, outlives leaving the name.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit32Exit(QObject *sender) { DBEdit4Exit(sender); }

} // namespace quira::modality
