// The approval of payable titles as the ERP gives it, from "Financeiro" by clicks: the
// company's titles not approved yet, each taking its next step (stamped first where the
// company asks for two approvals, approved then by another user), what the module's title
// list and detail then read of it, and the approvals refused: the user who stamped the
// title, a user the database denies updates, and a title another station approved since
// the list was shown. And the approval undone from the same screen, shown "Aprovados e
// vistados": the title back to pending, given its steps again by anyone, the undoing a row
// of its history; refused while a batch the bank has not answered holds the title, and to
// a user the database denies updates.

#include "host/main_window.h"
#include "host/screen_driver.h"
#include "host/title_list.h"
#include "tests/host/host_menu.h"
#include "tests/host/full_disk.h"
#include "tests/host/host_screen_test.h"
#include "tests/support/db_fixture.h"

#include "platform/oracle/oracle.h"
#include "platform/vcl/answerer.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using quira::test::clickRow;
using quira::test::keysOf;
using quira::test::labelText;
using quira::test::openFromMenu;

class TitleApprovalScreenTest : public quira::test::HostScreenTest {
protected:
    QString value(const QString &sql) { return quira::test::firstValue(session.database(), sql).toString(); }
    QString history(qint64 title)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral("select TIPO, USUARIO from QUIRA_FIN.TITULO_PAGAR_APROVACAO"
                                     " where SEQUENCIAL_TITULO_PAGAR = %1 order by ID_TITULO_PAGAR_APROVACAO")
                          .arg(title));
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.Fields[0]->AsString() + QLatin1Char(':') + q.Fields[1]->AsString();
        return rows.join(QLatin1Char(' '));
    }
    // Opens the screen from the menu and runs `drive` on it.
    void onApprovalScreen(const std::function<void(QDialog *)> &drive)
    {
        host::MainWindow window(session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(openFromMenu(window, "M_Financeiro", "TF_Aprovacao_Titulo_Pagar", "TF_Aprovacao_Titulo_Pagar", drive));
    }
};

QTableWidget *titles(QDialog *screen) { return screen->findChild<QTableWidget *>(QStringLiteral("G_Titulos")); }
QPushButton *approveButton(QDialog *screen) { return screen->findChild<QPushButton *>(QStringLiteral("B_Aprovar")); }
QPushButton *undoButton(QDialog *screen) { return screen->findChild<QPushButton *>(QStringLiteral("B_Desfaz")); }
void showList(QDialog *screen, const char *name)
{
    QTest::mouseClick(screen->findChild<QRadioButton *>(QLatin1String(name)), Qt::LeftButton);
}
QString stateOf(QDialog *screen, qint64 title)
{
    QTableWidget *list = titles(screen);
    const int row = quira::test::rowWithKey(list, title);
    return row < 0 ? QStringLiteral("(fora da lista)") : list->item(row, 5)->text();
}

// Company 1 asks for two approvals: a click stamps, the next approves, each by its user
// (the second clerk logged in at the station). With one, a click approves. Each step is a
// row of the history, by the database user.
TEST_F(TitleApprovalScreenTest, EachClickGivesTheTitleItsNextStep)
{
    const struct {
        int needed;
        QStringList users;   // who clicks, click by click
        QStringList states;  // after each click
        QStringList results;
        const char *history;
    } cases[] = {
        {2, {"QUIRA", "GERENTE"}, {"Vistado", "(fora da lista)"},
         {"1 título vistado, à espera da aprovação.", "1 título aprovado."}, "V:QUIRA A:GERENTE"},
        {1, {"QUIRA"}, {"(fora da lista)"}, {"1 título aprovado."}, "A:QUIRA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.needed);
        session.database().Execute(
            QStringLiteral("update QUIRA_FIN.PARAMETROS set QTDE_APROVACAO_FINANCEIRA = %1 where CODIGO_EMPRESA = 1")
                .arg(c.needed));
        session.database().Execute(QStringLiteral(
            "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'N' where SEQUENCIAL_TITULO_PAGAR = 20"));
        session.database().Execute(
            QStringLiteral("delete from QUIRA_FIN.TITULO_PAGAR_APROVACAO where SEQUENCIAL_TITULO_PAGAR = 20"));
        QStringList states, results;
        for (int click = 0; click < c.states.size(); ++click) {
            session.logIn(c.users[click]);
            onApprovalScreen([&](QDialog *screen) {
                if (click == 0) {
                    EXPECT_EQ(stateOf(screen, 20), "Pendente");
                    // Only the company's open titles, neither approved nor settled.
                    EXPECT_FALSE(keysOf(titles(screen)).contains(23));  // approved
                    EXPECT_FALSE(keysOf(titles(screen)).contains(25));  // settled
                    EXPECT_FALSE(keysOf(titles(screen)).contains(27));  // the other company's
                }
                EXPECT_FALSE(approveButton(screen)->isEnabled());  // nothing picked
                clickRow(titles(screen), 20);
                ASSERT_TRUE(approveButton(screen)->isEnabled());
                QTest::mouseClick(approveButton(screen), Qt::LeftButton);
                states << stateOf(screen, 20);
                results << labelText(screen, "L_Resultado");
            });
        }
        session.logIn(QStringLiteral("QUIRA"));
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 20")),
                  "A");
        EXPECT_EQ(history(20), QString::fromLatin1(c.history));
    }
}

// The approval keeps what directs the title's money, which the writers then send: the
// stamp keeps nothing yet, the approval keeps the rows as they stand, and an approval given
// again keeps them anew.
TEST_F(TitleApprovalScreenTest, TheApprovalKeepsWhereTheTitlesMoneyGoes)
{
    const QString kept = QStringLiteral(
        "select listagg(K.ID_TITULO_PAGAR_MODALIDADE || ':' || K.CONTA_CORRENTE_FORNECEDOR || ':' || K.VALOR, ' ')"
        " within group (order by K.ID_TITULO_PAGAR_MODALIDADE) from QUIRA_FIN.DESTINO_APROVADO K where K.SEQUENCIAL_TITULO_PAGAR = 20");
    const QString rows = QStringLiteral(
        "select listagg(M.ID_TITULO_PAGAR_MODALIDADE || ':' || ltrim(M.CONTA_CORRENTE_FORNECEDOR, '0') || ':'"
        " || cast(round(M.VALOR * 100) as integer), ' ') within group (order by M.ID_TITULO_PAGAR_MODALIDADE)"
        " from QUIRA_FIN.TITULO_PAGAR_MODALIDADE M"
        " where M.SEQUENCIAL_TITULO_PAGAR = 20");
    session.database().Execute(QStringLiteral(
        "insert into QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO,"
        " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, VALOR, CODIGO_BANCO_FORNECEDOR,"
        " CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR)"
        " values (92020, 20, 341, 341, '01', '20', 150, '341', '0350', '045678', '9')"));
    ASSERT_EQ(value(rows), "92020:45678:15000");
    const auto approve = [&](const char *user) {
        session.logIn(QLatin1String(user));
        onApprovalScreen([&](QDialog *screen) {
            clickRow(titles(screen), 20);
            QTest::mouseClick(approveButton(screen), Qt::LeftButton);
        });
        session.logIn(QStringLiteral("QUIRA"));
    };
    session.database().Execute(
        QStringLiteral("update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'N' where SEQUENCIAL_TITULO_PAGAR = 20"));
    session.database().Execute(QStringLiteral("delete from QUIRA_FIN.DESTINO_APROVADO where SEQUENCIAL_TITULO_PAGAR = 20"));
    approve("QUIRA");  // the company asks for two: a stamp
    EXPECT_EQ(value(kept), QString());
    approve("GERENTE");
    EXPECT_EQ(value(kept), value(rows));

    // Approved again after its row was corrected (its approval undone meanwhile).
    for (const char *sql : {"update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set CONTA_CORRENTE_FORNECEDOR = '77777'"
                            " where SEQUENCIAL_TITULO_PAGAR = 20",
                            "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'N' where SEQUENCIAL_TITULO_PAGAR = 20",
                            "delete from QUIRA_FIN.TITULO_PAGAR_APROVACAO where SEQUENCIAL_TITULO_PAGAR = 20",
                            "update QUIRA_FIN.PARAMETROS set QTDE_APROVACAO_FINANCEIRA = 1 where CODIGO_EMPRESA = 1"})
        session.database().Execute(QString::fromLatin1(sql));
    approve("QUIRA");
    EXPECT_EQ(value(kept), value(rows));
    EXPECT_TRUE(value(kept).contains(QLatin1String(":77777:")));
}

// The clerk who stamped a title sees it stamped by them and cannot approve it: the
// approval is another user's. Nothing is written, and the title waits, stamped.
TEST_F(TitleApprovalScreenTest, TheUserWhoStampedATitleCannotApproveIt)
{
    session.database().Execute(
        QStringLiteral("update QUIRA_FIN.PARAMETROS set QTDE_APROVACAO_FINANCEIRA = 2 where CODIGO_EMPRESA = 1"));
    vcl::Answerer answerer;
    QString stampedBy, state, result;
    onApprovalScreen([&](QDialog *screen) {
        clickRow(titles(screen), 20);
        QTest::mouseClick(approveButton(screen), Qt::LeftButton);
        const QTableWidgetItem *stamp = titles(screen)->item(quira::test::rowWithKey(titles(screen), 20), 6);
        stampedBy = stamp ? stamp->text() : QString();
        clickRow(titles(screen), 20);
        QTest::mouseClick(approveButton(screen), Qt::LeftButton);
        state = stateOf(screen, 20);
        result = labelText(screen, "L_Resultado");
    });
    const QString when = value(QStringLiteral("select to_char(DATA, 'DD/MM/YYYY HH24:MI') from QUIRA_FIN.TITULO_PAGAR_APROVACAO"
                                              " where SEQUENCIAL_TITULO_PAGAR = 20 and TIPO = 'V'"));
    EXPECT_EQ(stampedBy, QStringLiteral("QUIRA em ") + when);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QStringLiteral("O título 20 já foi vistado por QUIRA em %1: o passo seguinte da aprovação é"
                                                   " dado por outro usuário. Nenhum título foi aprovado.")
                                        .arg(when));
    EXPECT_EQ(state, "Vistado");
    EXPECT_EQ(result, "");
    EXPECT_EQ(history(20), "V:QUIRA");
    EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 20")),
              "V");
}

// What the module shows of it: its title list's "Situação", and the detail's approval
// history, the title's creation first.
TEST_F(TitleApprovalScreenTest, TheModulesListAndDetailShowTheApprovalGiven)
{
    for (const QString &user : {QStringLiteral("QUIRA"), QStringLiteral("GERENTE")}) {
        session.logIn(user);
        onApprovalScreen([&](QDialog *screen) {
            clickRow(titles(screen), 21);
            QTest::mouseClick(approveButton(screen), Qt::LeftButton);
        });
    }
    QString situacao;
    QStringList rows;
    const host::TitleListRun run = host::inTitleList(session.library(), [&](QWidget *list) {
        host::searchEveryTitle(list);
        auto *grid = host::controlOf<QAbstractItemView>(list, "DBGrid1");
        const int row = host::titleRow(grid, 21);
        for (int c = 0; row >= 0 && c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Situação"))
                situacao = grid->model()->index(row, c).data(Qt::EditRole).toString();
        const QString failure = host::inTitleDetail(list, 21, [&](QWidget *detail) {
            auto *history = host::controlOf<QAbstractItemView>(detail, "dbgHistoricoAprovacao");
            for (int r = 0; r < history->model()->rowCount(); ++r)
                rows << history->model()->index(r, 0).data().toString() + QLatin1Char(':')
                            + history->model()->index(r, 1).data().toString();
        });
        EXPECT_EQ(failure, QString());
    });
    EXPECT_EQ(run.failure, QString());
    EXPECT_EQ(situacao, "Aprovado");
    // Both steps, each by its user.
    EXPECT_EQ(rows, (QStringList{"Criação:QUIRA", "Visto:QUIRA", "Aprovação:GERENTE"}));
}

TEST_F(TitleApprovalScreenTest, AUserTheDatabaseDeniesUpdatesCannotApprove)
{
    ora::SessionOf(session.database()).setNoUpdate(1);
    onApprovalScreen([&](QDialog *screen) {
        EXPECT_TRUE(screen->findChild<QLabel *>(QStringLiteral("L_SemPermissao"))->isVisible());
        EXPECT_EQ(labelText(screen, "L_SemPermissao"), "O usuário não tem permissão para aprovar títulos.");
        clickRow(titles(screen), 20);
        EXPECT_FALSE(approveButton(screen)->isEnabled());
        QTest::mouseClick(approveButton(screen), Qt::LeftButton);
        EXPECT_EQ(stateOf(screen, 20), "Pendente");
    });
    EXPECT_EQ(history(20), "");
    // Any other answer of the database grants it.
    ora::SessionOf(session.database()).setNoUpdate(2);
    onApprovalScreen([&](QDialog *screen) {
        EXPECT_FALSE(screen->findChild<QLabel *>(QStringLiteral("L_SemPermissao"))->isVisible());
        clickRow(titles(screen), 20);
        EXPECT_TRUE(approveButton(screen)->isEnabled());
    });
}

// What stops the lot writes nothing of it, not even the step of the title that came
// before the one stopped, and the clerk is told why; the list shows the titles as they are
// now. Another station approved one of the titles picked, or the database refused the
// writing (a full disk, a lock another station held too long).
TEST_F(TitleApprovalScreenTest, ATitleApprovedElsewhereOrAWriteRefusedStopsTheLot)
{
    session.database().Execute(
        QStringLiteral("update QUIRA_FIN.PARAMETROS set QTDE_APROVACAO_FINANCEIRA = 1 where CODIGO_EMPRESA = 1"));
    const struct {
        const char *why, *meanwhile;
        QString refusal, title20;
    } cases[] = {
        {"approved elsewhere", "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'A' where SEQUENCIAL_TITULO_PAGAR = 20",
         QStringLiteral("O título 20 mudou desde que a lista foi mostrada: foi aprovado, vistado ou liquidado por outra"
                        " estação. Nenhum título foi aprovado."),
         QStringLiteral("(fora da lista)")},
        // A full disk: no sql, the approvals' table refuses every row.
        {"refused by the database", nullptr,
         QStringLiteral("O banco de dados recusou a gravação da aprovação (%1). Nenhum título foi aprovado.")
             .arg(quira::test::fullDiskCause(session)),
         QStringLiteral("Pendente")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        session.database().Execute(QStringLiteral(
            "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'N' where SEQUENCIAL_TITULO_PAGAR = 20"));
        vcl::Answerer answerer;
        QString title21, title20;
        onApprovalScreen([&](QDialog *screen) {
            // Title 21 falls due first and takes its step first.
            clickRow(titles(screen), 21);
            clickRow(titles(screen), 20, Qt::ControlModifier);
            if (c.meanwhile)
                session.database().Execute(QString::fromUtf8(c.meanwhile));
            else
                quira::test::refuseInserts(session, m_server.get(), QStringLiteral("QUIRA_FIN.TITULO_PAGAR_APROVACAO"));
            QTest::mouseClick(approveButton(screen), Qt::LeftButton);
            title21 = stateOf(screen, 21);
            title20 = stateOf(screen, 20);
            EXPECT_EQ(labelText(screen, "L_Resultado"), "");
        });
        if (!c.meanwhile)
            quira::test::allowInserts(session, m_server.get(), QStringLiteral("QUIRA_FIN.TITULO_PAGAR_APROVACAO"));
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, c.refusal);
        EXPECT_EQ(title21, "Pendente");
        EXPECT_EQ(title20, c.title20);
        EXPECT_EQ(history(21), "");
        EXPECT_EQ(history(20), "");
        EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 21")),
                  "N");
    }
}

// With two approvals, stamped by one clerk and approved by another; the approval undone
// by the second: the title is pending again, and the first clerk stamps it anew, where a
// step of theirs given before the undoing would have refused it. The history keeps every
// step and the undoing, each by its user, and the detail names it.
TEST_F(TitleApprovalScreenTest, AnApprovalUndoneLeavesTheTitleToBeApprovedAgain)
{
    session.database().Execute(
        QStringLiteral("update QUIRA_FIN.PARAMETROS set QTDE_APROVACAO_FINANCEIRA = 2 where CODIGO_EMPRESA = 1"));
    const auto step = [&](const char *user) {
        session.logIn(QLatin1String(user));
        onApprovalScreen([&](QDialog *screen) {
            clickRow(titles(screen), 20);
            QTest::mouseClick(approveButton(screen), Qt::LeftButton);
        });
    };
    step("QUIRA");
    step("GERENTE");
    ASSERT_EQ(history(20), "V:QUIRA A:GERENTE");
    vcl::Answerer answerer;
    answerer.reply(vcl::mrYes);
    QString listed, after, result, header;
    onApprovalScreen([&](QDialog *screen) {
        EXPECT_FALSE(undoButton(screen)->isVisible());  // not on the titles to approve
        showList(screen, "RB_Aprovados");
        ASSERT_TRUE(undoButton(screen)->isVisible());
        EXPECT_FALSE(approveButton(screen)->isVisible());
        EXPECT_FALSE(keysOf(titles(screen)).contains(21));  // pending
        EXPECT_FALSE(keysOf(titles(screen)).contains(25));  // settled
        listed = stateOf(screen, 20);
        header = titles(screen)->horizontalHeaderItem(6)->text();
        EXPECT_FALSE(undoButton(screen)->isEnabled());
        clickRow(titles(screen), 20);
        QTest::mouseClick(undoButton(screen), Qt::LeftButton);
        result = labelText(screen, "L_Resultado");
        after = stateOf(screen, 20);
        showList(screen, "RB_Pendentes");
        EXPECT_EQ(stateOf(screen, 20), "Pendente");
    });
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "Desfazer a aprovação de título 20? O título volta a Pendente e precisa ser aprovado"
                                    " de novo para ser pago.");
    EXPECT_EQ(answerer.last().defaultButton, vcl::mbNo);
    EXPECT_EQ(listed, "Aprovado");
    EXPECT_TRUE(header.startsWith(QStringLiteral("Aprovado/vistado por")));
    EXPECT_EQ(result, "Aprovação desfeita: 1 título de volta a Pendente.");
    EXPECT_EQ(after, "(fora da lista)");
    EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 20")),
              "N");
    EXPECT_EQ(value(QStringLiteral("select count(*) from QUIRA_FIN.TITULO_PAGAR_APROVACAO where SEQUENCIAL_TITULO_PAGAR = 20"
                                   " and TIPO = 'D' and USUARIO = 'GERENTE' and DATA is not null")),
              "1");

    step("QUIRA");
    EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 20")),
              "V");
    step("GERENTE");
    EXPECT_EQ(history(20), "V:QUIRA A:GERENTE D:GERENTE V:QUIRA A:GERENTE");
    EXPECT_EQ(answerer.count(), 1);

    QStringList rows;
    const host::TitleListRun run = host::inTitleList(session.library(), [&](QWidget *list) {
        host::searchEveryTitle(list);
        EXPECT_EQ(host::inTitleDetail(list, 20,
                                      [&](QWidget *detail) {
                                          auto *grid = host::controlOf<QAbstractItemView>(detail, "dbgHistoricoAprovacao");
                                          for (int r = 0; r < grid->model()->rowCount(); ++r)
                                              rows << grid->model()->index(r, 0).data().toString();
                                      }),
                  QString());
    });
    EXPECT_EQ(run.failure, QString());
    EXPECT_EQ(rows, (QStringList{"Criação", "Visto", "Aprovação", "Aprovação desfeita", "Visto", "Aprovação"}));
}

// A batch holding the title's item unanswered keeps the approval, named in the refusal,
// and nothing of the lot is undone; once the bank refused the item, or the item left the
// batch, the approval is undone. The question answered No undoes nothing.
TEST_F(TitleApprovalScreenTest, ABatchTheBankHasNotAnsweredKeepsTheApproval)
{
    const QString held = QStringLiteral(
        "O título 23 está no pagamento eletrônico 907, que o banco ainda não respondeu: a aprovação só pode ser desfeita"
        " depois que o banco responder ou que o título for retirado do pagamento 907. Nenhuma aprovação foi desfeita.");
    const struct {
        const char *why, *item;  // the batch's item of title 23, if any
        int answer;
        QStringList boxes;
        const char *state, *history;
    } cases[] = {
        {"unanswered", "NULL", vcl::mrYes, {QStringLiteral("question"), held}, "A", ""},
        {"answered No", nullptr, vcl::mrNo, {QStringLiteral("question")}, "A", ""},
        {"refused by the bank", "'R'", vcl::mrYes, {QStringLiteral("question")}, "N", "D:QUIRA"},
        {"taken out of the batch", nullptr, vcl::mrYes, {QStringLiteral("question")}, "N", "D:QUIRA"},
    };
    session.database().Execute(QStringLiteral(
        "insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, TIPO, SITUACAO)"
        " values (907, 1, 'E', 'E')"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        session.database().Execute(QStringLiteral(
            "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'A' where SEQUENCIAL_TITULO_PAGAR in (20, 23)"));
        session.database().Execute(
            QStringLiteral("delete from QUIRA_FIN.TITULO_PAGAR_APROVACAO where SEQUENCIAL_TITULO_PAGAR in (20, 23)"));
        session.database().Execute(
            QStringLiteral("delete from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_ITEM_PAGAMENTO = 90701"));
        if (c.item)
            session.database().Execute(
                QStringLiteral("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                               " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, RETORNO) values (90701, 907, 23, %1)")
                    .arg(QLatin1String(c.item)));
        vcl::Answerer answerer;
        answerer.reply(c.answer);
        onApprovalScreen([&](QDialog *screen) {
            showList(screen, "RB_Aprovados");
            // Title 20 falls due first and is undone first.
            clickRow(titles(screen), 20);
            clickRow(titles(screen), 23, Qt::ControlModifier);
            QTest::mouseClick(undoButton(screen), Qt::LeftButton);
        });
        QStringList boxes;
        for (const vcl::RecordedBox &box : answerer.boxes())
            boxes << (box.buttons == vcl::mbYesNo ? QStringLiteral("question") : box.text);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR"
                                       " = 23")),
                  QLatin1String(c.state));
        EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR"
                                       " = 20")),
                  QLatin1String(c.state));
        EXPECT_EQ(history(23), QLatin1String(c.history));
    }
}

TEST_F(TitleApprovalScreenTest, AUserTheDatabaseDeniesUpdatesCannotUndoAnApproval)
{
    ora::SessionOf(session.database()).setNoUpdate(1);
    const QString before = history(23);
    vcl::Answerer answerer;
    onApprovalScreen([&](QDialog *screen) {
        showList(screen, "RB_Aprovados");
        EXPECT_TRUE(screen->findChild<QLabel *>(QStringLiteral("L_SemPermissao"))->isVisible());
        clickRow(titles(screen), 23);
        EXPECT_FALSE(undoButton(screen)->isEnabled());
        QTest::mouseClick(undoButton(screen), Qt::LeftButton);
        EXPECT_EQ(stateOf(screen, 23), "Aprovado");
    });
    EXPECT_EQ(answerer.count(), 0);
    EXPECT_EQ(history(23), before);
    EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 23")),
              "A");
}

} // namespace
