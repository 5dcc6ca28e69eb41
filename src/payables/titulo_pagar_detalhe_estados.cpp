// Which controls of the title detail may be used: the states at every showing (by the
// record's state, the approval, the origin and the installation), AtivaDesativaControle,
// the tax-title freeze, and what the closing gives back for the next showing.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_detalhe_util.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/modo_edicao.h"

#include "platform/db/field.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/field_link.h"

#include <QAction>
#include <QApplication>

namespace quira::payables {

namespace {

using Lista = std::initializer_list<QWidget *>;

void habilita(Lista ws, bool on)
{
    for (QWidget *w : ws)
        w->setEnabled(on);
}

enum class Cor { Janela, FaceBotao, Menu };

// Changes the Base role alone, on a copy of the widget's palette, so its other colours stay.
// Janela is a fixed white, while the other two follow the application's palettes.
void pinta(QWidget *w, Cor cor)
{
    QPalette p = w->palette();
    const QColor c = cor == Cor::Janela      ? QColor(Qt::white)
                     : cor == Cor::FaceBotao ? QApplication::palette().color(QPalette::Button)
                                             : QApplication::palette("QMenu").color(QPalette::Window);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Window colour when enabled, button face when not.
void pintaPorEstado(Lista ws)
{
    // isEnabled is also false under a disabled parent. The colour does not follow later changes,
    // so this belongs after the last habilita.
    for (QWidget *w : ws)
        pinta(w, w->isEnabled() ? Cor::Janela : Cor::FaceBotao);
}

// The sense is turned round: permite true clears the read-only flag, which is separate from the
// enabled state that habilita sets.
void escrita(vcl::FieldLink *link, bool permite) { link->setLinkReadOnly(!permite); }

// A missing setting counts as off, and so does text that is not a number, for which toInt gives 0.
bool configuradoComo1(const char *coluna)
{
    const QVariant v = common::ValorConfiguracao(QLatin1String(coluna));
    return !v.isNull() && v.toInt() == 1;
}

bool metodoC()
{
    return common::ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
}

} // namespace

// Opens the company as well as closing it, so it must run before the narrower company rules, such
// as those for origins L and M, or it would undo them.
void TF_Titulo_Pagar_Detalhe::regraEmpresaPorReplicacao()
{
    const bool replica = configuradoComo1("utiliza_replicacao_dados");
    DBEdit20->setEnabled(!replica);
    b_Empresa->setEnabled(!replica);
    DBEdit20->setLinkReadOnly(replica);
}

// Sets a first state that later steps may overwrite. An insert opens the fields and leaves; with
// APROVACAO_PAGAMENTO other than 1 nothing is touched; an unapproved title is opened; an approved
// one is locked, or partly opened for origin P. Of these paths, the approved one alone goes on to
// read altera_distribuicao.
void TF_Titulo_Pagar_Detalhe::estadoPorAprovacao()
{
    const QString origem = campo("ORIGEM")->AsString();
    const bool comNota = origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
    if (MainTable->State() == db::dsInsert) {
        habilita({RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                  b_indice, DBEdit7, DBEdit2, b_Fornecedor},
                 true);
        Label32->setVisible(comNota);
        setAbaVisivel(TabSheet6, comNota);
        return;
    }
    if (!configuradoComo1("APROVACAO_PAGAMENTO"))
        return;
    const QString situacao = campo("SITUACAO_APROVACAO")->AsString();
    const bool aprovado = situacao == QLatin1String("A") || situacao == QLatin1String("V");
    if (!aprovado) {
        habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
                  DBEdit2, b_Fornecedor, AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4},
                 true);
        pinta(DBComboBox1, Cor::Janela);
        Label32->setVisible(comNota);
        setAbaVisivel(TabSheet6, comNota);
        regraEmpresaPorReplicacao();
        return;
    }
    if (origem != QLatin1String("P")) {
        habilita({DBEdit13, B_Local, RG_Origem, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                  b_indice, DBEdit7, DBEdit2, b_Fornecedor, AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4},
                 false);
        pinta(DBComboBox1, Cor::Menu);
        // Stays usable on an approved title, like the two notes below, although
        // AtivaDesativaControle runs afterwards and can still close it.
        DBEdit1->setEnabled(true);
        setAbaVisivel(TabSheet6, true);
        escrita(edmObservacao, true);
        escrita(edmObservacaoPagEletronico, true);
    } else {
        habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7}, true);
        setAbaVisivel(TabSheet6, false);
    }
    regraEmpresaPorReplicacao();
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT ALTERAR_DISTRIBUICAO FROM QUIRA_RH.FUNCIONARIO WHERE USERNAME = :usuario"));
    q.ParamByName(QStringLiteral("usuario"))->SetAsString(common::UsuarioBanco().trimmed());
    q.Open();
    // A user without an employee row keeps altera_distribuicao and the three buttons as they were.
    if (q.IsEmpty())
        return;
    altera_distribuicao = q.Fields[0]->AsInteger() != 0;
    habilita({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
}

// Steps 1 to 18 of the control states at showing.
void TF_Titulo_Pagar_Detalhe::estadosPrimeiraParte()
{
    const QString origem = campo("ORIGEM")->AsString();
    // The steps write over one another, so their order is part of the rule: approval first, since
    // it may load altera_distribuicao, then the general lock, then the exceptions by record and
    // origin.
    estadoPorAprovacao();
    // This survives the next call, which changes the group's read-only flag and not its enabled
    // state.
    if (!campo("DATA_INTEGRACAO")->IsNull() && campo("NUMERO_RECNO_DATAFLEX")->AsInteger() != 0)
        RG_Origem->setEnabled(true);
    AtivaDesativaControle();
    if (metodoC()) {
        const QVariant recno = ValorDaConsulta(
            "SELECT NUMERO_RECNO_DATAFLEX FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave", {chave()});
        // A stored recno reopens these controls whatever the lock above decided.
        if (!recno.isNull()) {
            habilita({DBEdit13, B_Local, DBEdit2, b_Fornecedor}, true);
            pinta(DBEdit2, Cor::Janela);
        }
        if (editando()) {
            db::TQuery q(QStringLiteral("Data_Base"));
            // TRUNC drops the time of day, so DIAS counts whole calendar days from today to the
            // original due date. The subselects give Null for a title not stored yet, and DUAL
            // still returns its one row.
            q.SQL.SetText(QStringLiteral(
                "SELECT TRUNC(:vencimento) - TRUNC(SYSDATE) DIAS,"
                "       (SELECT T.NUMERO_RECNO_DATAFLEX FROM QUIRA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :chave) RECNO,"
                "       (SELECT T.SITUACAO_APROVACAO FROM QUIRA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :chave) SITUACAO"
                "  FROM DUAL"));
            q.ParamByName(QStringLiteral("vencimento"))->SetValue(campo("DATA_VENCIMENTO_ORIGINAL")->Value());
            q.ParamByName(QStringLiteral("chave"))->SetValue(chave());
            q.Open();
            const bool edicao = MainTable->State() == db::dsEdit;
            // A stored recno opens the pair whatever the date. Otherwise an edit needs DIAS above
            // 1: for a title due on the 12th it is 2 on the 10th, so the pair is open, and 1 on
            // the 11th, so it is closed. An insert without a recno keeps the earlier state.
            if (!q.FieldByName(QStringLiteral("RECNO"))->IsNull())
                habilita({DBEdit13, B_Local}, true);
            else if (edicao)
                habilita({DBEdit13, B_Local}, q.FieldByName(QStringLiteral("DIAS"))->AsFloat() > 1);
            // Tested last, so that situation N reopens the pair even when the due date has just
            // closed it.
            if (edicao && q.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("N"))
                habilita({DBEdit13, B_Local}, true);
        }
    }
    // Entered only while the currency is still enabled, so this step can close it but never
    // reopens what the lock has closed.
    if (DBEdit4->isEnabled()) {
        // A currency already paid in cannot change.
        const bool pago = Q_Baixa.Active() && !Q_Baixa.IsEmpty();
        habilita({DBEdit4, b_indice}, !pago);
        pinta(DBEdit4, pago ? Cor::FaceBotao : Cor::Janela);
    }
    // A new title gets its company open even under replication, undoing the rule that
    // AtivaDesativaControle has just applied.
    if (MainTable->State() == db::dsInsert) {
        DBEdit20->setEnabled(true);
        DBEdit20->setLinkReadOnly(false);
        b_Empresa->setEnabled(true);
    }
    SugereEmpresaLocal();
    const bool unificado = plano_contas_unificado == 1;
    Panel12->setVisible(unificado);
    DBGrid2->Columns()[2].Title = unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    DBGrid2->applyColumns();
    // Origin O cannot be chosen for another title, nor changed on a title that already has it: the
    // first case disables the item, the second the whole group.
    if (origem != QLatin1String("O"))
        setOrigemHabilitada(QStringLiteral("O"), false);
    else
        RG_Origem->setEnabled(false);
    if (editando())
        setOrigemHabilitada(QStringLiteral("L"), false);
    if (origem == QLatin1String("L")) {
        habilita({DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc,
                  DBEdit12, DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento,
                  B_Local, b_Empresa, B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco, DBDateEdit1,
                  DBDateEdit2, DBDateEdit3, DBDateEdit4, edmObservacao, DBComboBox1, AdrockDBCalcEdit4, RG_Origem},
                 false);
        // This note is left out of the list above and made writable, so it can still be filled in
        // on a title of origin L.
        escrita(edmObservacaoPagEletronico, true);
    }
    AtualizaFechamentoCambio();
    setOrigemHabilitada(QStringLiteral("A"), false);
    if (origem == QLatin1String("A"))
        habilita({RG_Origem, DBEdit2, b_Fornecedor, b_parcela}, false);
    // Follows the item rules above because, for origins D and P, it rewrites the state of every
    // item in the group.
    desabilita_origem_avulso();
    // Altering from the list never changes what identifies the title.
    if (MainTable->State() == db::dsEdit && lista() && lista()->isVisible())
        habilita({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3,
                  DBEdit4, b_indice, DBEdit7, DBEdit11, RG_Origem, AdrockDBCalcEdit4, DBDateEdit4},
                 false);
    // The freeze records the states it is about to replace, so it must follow the steps above;
    // taken earlier, its record would miss their results.
    if (!campo("SEQUENCIAL_TRIBUTACAO_ENTRADA")->IsNull())
        congelaTituloDeTributo();
    // Runs last because it reopens controls that the list rule above may have just disabled, such
    // as DBDateEdit2 and DBEdit1.
    habilita_origem_previsao();
}

// Steps 19 to 22.
void TF_Titulo_Pagar_Detalhe::estadosSegundaParte()
{
    const QString origem = campo("ORIGEM")->AsString();
    if (origem == QLatin1String("T")) {
        // A contract's titles come from the contract: no new one from here.
        B_Novo->setVisible(false);
        B_Novo->setEnabled(false);
        Novo1->setVisible(false);
        Novo1->setEnabled(false);
        // The shortcut goes too; AtivaDesativaControle puts Insert back, together with the button
        // and the menu item, when AtivaOuDesativa is true.
        Novo1->setShortcut(QKeySequence());
    }
    if (origem == QLatin1String("M"))
        habilita({DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}, false);
    // Painted once the enabling is finished. DBDateEdit1 is the exception: the next call decides
    // its state again and repaints it.
    pintaPorEstado({DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit2, DBEdit4});
    AjustaDataEmissao();
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    // True means the record may be changed. This branch opens the controls and returns, so
    // everything after it deals with the locked record.
    if (AtivaOuDesativa) {
        regraEmpresaPorReplicacao();
        habilita({DBEdit13, B_Local}, true);
        // The origin group is locked through its read-only flag, so the setEnabled calls made on
        // it elsewhere do not lift this lock.
        escrita(RG_Origem, true);
        // What a locked showing or a contract title took away comes back with the right
        // to change the record: the button and its menu item alike.
        B_Novo->setVisible(true);
        B_Novo->setEnabled(true);
        Novo1->setEnabled(true);
        Novo1->setVisible(true);
        Novo1->setShortcut(QKeySequence(Qt::Key_Insert));
        habilita({b_parcela, b_adiciona, b_modifica, b_exclui}, true);
        for (QAction *a : {Adiciona1, Modifica1, Exclui1})
            a->setEnabled(true);
        habilita({DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16, DBEdit10, DBEdit11, DBEdit14,
                  b_indice, b_Banco, b_add_ocorrencia, b_del_ocorrencia, DBEdit1, b_Matricula, dbEdtTaxaBoleto,
                  cxGridAnexos},
                 true);
        escrita(edmObservacao, true);
        escrita(edmObservacaoPagEletronico, true);
        return;
    }
    habilita({DBEdit13, B_Local}, false);
    escrita(RG_Origem, false);
    b_parcela->setEnabled(true);
    // With altera_distribuicao the buttons are left as earlier steps set them, so the distribution
    // of a locked title can stay editable. An open title gets them enabled above whatever the flag
    // says.
    if (!altera_distribuicao)
        habilita({b_adiciona, b_modifica, b_exclui}, false);
    for (QAction *a : {Novo1, Adiciona1, Modifica1, Exclui1})
        a->setEnabled(false);
    B_Novo->setEnabled(false);
    habilita({DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16, DBEdit10, DBEdit11, DBEdit14,
              b_indice, b_Banco, dbEdtTaxaBoleto},
             false);
    const TF_Titulo_Pagar *l = lista();
    // Permission needs the list, its query open with a row, and a nonzero first field; anything
    // less counts as no. The tests run from left to right, so Fields[0] is not read from a closed
    // or empty query.
    const bool alteraAprovado = l && l->Q_BloqueiaAlteracaoTitulo.Active() && !l->Q_BloqueiaAlteracaoTitulo.IsEmpty()
                                && l->Q_BloqueiaAlteracaoTitulo.Fields[0]->AsInteger() != 0;
    regraEmpresaPorReplicacao();
    if (alteraAprovado) {
        // Reopens what identifies and dates the title despite the lock. DBDateEdit1 is absent
        // here, though the other branch closes it, because AjustaDataEmissao settles it at
        // showing.
        habilita({DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7, AdrockDBCalcEdit4,
                  DBComboBox1, DBDateEdit4, DBEdit1, b_Matricula},
                 true);
        pinta(DBComboBox1, Cor::Janela);
        escrita(edmObservacao, true);
        escrita(edmObservacaoPagEletronico, false);
    } else {
        habilita({DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit7,
                  AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4, DBEdit1, b_Matricula},
                 false);
        // DBComboBox1 is not among the controls that pintaPorEstado receives, so its colour is set
        // here with its state.
        pinta(DBComboBox1, Cor::Menu);
        escrita(edmObservacao, false);
        escrita(edmObservacaoPagEletronico, false);
    }
}

void TF_Titulo_Pagar_Detalhe::congelaTituloDeTributo()
{
    // What this freeze changes is given back at closing, so the next title finds the
    // controls as they were.
    for (QWidget *raiz : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(PageControl1)})
        for (QWidget *w : raiz->findChildren<QWidget *>()) {
            // A widget without a field link gives null here and is recorded as not read-only.
            auto *link = dynamic_cast<vcl::FieldLink *>(w);
            // WA_ForceDisabled tells whether the widget itself was disabled. isEnabled would also
            // be false under a disabled parent, and restoring that value would leave the child
            // disabled after its parent came back.
            m_congelados.push_back({w, link && link->linkReadOnly(), !w->testAttribute(Qt::WA_ForceDisabled)});
        }
    // Must follow the loop, or the record would hold the frozen states instead of the earlier
    // ones.
    framework::HabilitaControles(Panel1, false);
    framework::HabilitaControles(PageControl1, false);
    // Reopened after the general lock: b_modifica works, while b_adiciona and b_exclui are closed
    // below, so existing rows can be altered but none added or removed.
    habilita({b_modifica, SpeedButton2, SpeedButton3, edmObservacao, edmObservacaoPagEletronico, TabSheet5,
              b_add_ocorrencia, b_del_ocorrencia},
             true);
    habilita({b_adiciona, b_exclui, b_parcela}, false);
}

void TF_Titulo_Pagar_Detalhe::descongelaTituloDeTributo()
{
    for (const Congelado &c : m_congelados) {
        // An entry whose controle is null has nothing left to restore.
        if (!c.controle)
            continue;
        c.controle->setEnabled(c.habilitado);
        if (auto *link = dynamic_cast<vcl::FieldLink *>(c.controle.data()))
            link->setLinkReadOnly(c.somenteLeitura);
    }
    // Once emptied, a second call changes nothing and the next freeze starts from its own record.
    m_congelados.clear();
}

void TF_Titulo_Pagar_Detalhe::restauraControles()
{
    LbNacional->setText(QStringLiteral("Liquidado"));
    LbEstrangeira1->setText(QStringLiteral("Liquidado"));
    LbEstrangeira2->setText(QStringLiteral("Liquidado"));
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    // Must come before the list below: the record can hold controls as disabled, and restoring it
    // last would close them again for the next title.
    descongelaTituloDeTributo();
    // DBDateEdit1 is absent because AjustaDataEmissao sets it at showing.
    habilita({DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc,
              DBEdit12, DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento, B_Local,
              b_Empresa, B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco, DBDateEdit2, DBDateEdit3,
              DBDateEdit4, edmObservacao, edmObservacaoPagEletronico, DBComboBox1, AdrockDBCalcEdit4, RG_Origem},
             true);
}

void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao()
{
    const TF_Titulo_Pagar *l = lista();
    // Without the list there is no rule to ask, so the date is closed.
    const bool habilitada = l && const_cast<TF_Titulo_Pagar *>(l)->habilitarDataEmissao(*MainTable);
    DBDateEdit1->setEnabled(habilitada);
    pinta(DBDateEdit1, habilitada ? Cor::Janela : Cor::FaceBotao);
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    const TF_Titulo_Pagar *l = lista();
    if (!l || !l->isVisible() || !MainTable)
        return;
    const QString origem = campo("ORIGEM")->AsString();
    // Titles of other origins keep the item states set by the earlier steps.
    if (origem != QLatin1String("D") && origem != QLatin1String("P"))
        return;
    // Whatever the academic item does to the positions, only "Outras Despesas" stays.
    for (int i = 0; i < RG_Origem->count(); ++i)
        RG_Origem->setItemEnabled(i, RG_Origem->Values.value(i) == QLatin1String("D"));
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    const QString situacao = campo("SITUACAO_APROVACAO")->AsString();
    // V qualifies here although estadoPorAprovacao counts it as approved; A does not, so a title
    // of origin P in that situation keeps the state it has.
    if (!editando() || campo("ORIGEM")->AsString() != QLatin1String("P")
        || (situacao != QLatin1String("N") && situacao != QLatin1String("V")))
        return;
    habilita({DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}, true);
    for (QWidget *w : Lista{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15})
        pinta(w, Cor::Janela);
    habilita({B_Especie, edmObservacao, edmObservacaoPagEletronico, b_adiciona, b_modifica, b_exclui, RG_Origem}, true);
    // Enabling the group is not enough: its items are limited again, so a title of origin P can be
    // turned into D but into no other origin.
    for (int i = 0; i < RG_Origem->count(); ++i)
        RG_Origem->setItemEnabled(i, RG_Origem->Values.value(i) == QLatin1String("D"));
}

} // namespace quira::payables
