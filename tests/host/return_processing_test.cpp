// A payment return processed from the host, by clicks and keys from the main window: the
// demo's batch 1 sent from Itaú's sending screen, Itaú's answer to its file read in
// "Retornos" and processed with "Processa Retorno". The titles the bank paid are settled
// once, with the bank's date and amount; the one it refused goes into the day's batch
// again; the batch is not sent again from "Enviados". And each verdict of the grid, as
// processing records it: a money fact standing over the file's other words, a block, an
// item to be checked or only scheduled left as it was, a payment sent back reopening its
// title.

#include "host/main_window.h"
#include "host/payment/day_batch.h"
#include "host/payment/payment_sending.h"
#include "host/returns/return_processing.h"
#include "tests/host/host_menu.h"
#include "tests/host/host_screen_test.h"
#include "tests/payables/host_screen_support.h"
#include "tests/returns/itau_return_file.h"
#include "tests/support/db_fixture.h"
#include "tests/support/host_program.h"

#include "platform/db/field.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/rtl/text_file.h"
#include "platform/vcl/answerer.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using quira::returns::test::ItauOutcome;
using quira::test::filho;
using quira::test::labelText;
using quira::test::openFromMenu;

const QDate kPaidOn(2026, 12, 18);

class ReturnProcessingTest : public quira::test::HostScreenTest {
protected:
    QString value(const QString &sql) { return quira::test::firstValue(session.database(), sql).toString(); }
    QStringList rows(const QString &sql) { return quira::test::rowsOf(session.database(), sql); }
    // Each item of batch 1 by its answer ("-" none yet), in their order.
    QString answers() { return rows(QStringLiteral("select coalesce(RETORNO, '-') from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                                  " where SEQUENCIAL_PAGAMENTO = 1 and SEQUENCIAL_ITEM_PAGAMENTO between 101"
                                                  " and 111 order by SEQUENCIAL_ITEM_PAGAMENTO"))
                                 .join(QString()); }
    // The titles of batch 1 the day's batch of the Itaú account offers on the day paid.
    QList<qint64> offered()
    {
        QList<qint64> titles;
        for (const host::PayingAccount &account : host::payingAccounts(1))
            if (account.key == 1)
                for (const host::DayPayment &p : host::dayPayments(1, account, QDate::currentDate().addYears(1)))
                    if (p.title >= 1 && p.title <= 11)
                        titles << p.title;
        return titles;
    }
};

// The path typed in the return screen's box and read with Enter.
void readTyped(QDialog *screen, const QString &path)
{
    auto *edit = filho<QLineEdit>(screen, "Edit2");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, path);
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST_F(ReturnProcessingTest, ABatchSentAnsweredAndProcessedSettlesThePaidOnceFreesTheRefusedAndIsNotSentAgain)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto chooseBatch = [](QDialog *screen) {
        auto *batches = filho<QComboBox>(screen, "CB_Pagamento");
        batches->setFocus();
        for (int i = 0; i < batches->count() && batches->currentData().toLongLong() != 1; ++i)
            QTest::keyClick(batches, Qt::Key_Down);
        return batches->currentData().toLongLong() == 1;
    };

    QString sent;
    ASSERT_TRUE(openFromMenu(window, "M_Pagamentos", "ex_gera_pagamento_eletronico_itau", "TF_Enviar_Pagamento_Banco",
                             [&](QDialog *screen) {
                                 ASSERT_TRUE(chooseBatch(screen));
                                 QTest::mouseClick(filho<QPushButton>(screen, "B_Enviar"), Qt::LeftButton);
                                 sent = labelText(screen, "L_Resultado");
                             }));
    ASSERT_TRUE(sent.startsWith(QStringLiteral("Arquivo gerado: "))) << sent.toStdString();

    // Itaú pays every item of the file on the 18th but item 102, which it refuses.
    QMap<QString, ItauOutcome> outcomes;
    for (int item = 101; item <= 111; ++item)
        outcomes.insert(QString::number(item), item == 102 ? ItauOutcome{ItauOutcome::Rejected, {}, "AG"}
                                                           : ItauOutcome{ItauOutcome::Paid, kPaidOn, {}});
    const QString answer = m_dir.filePath(QStringLiteral("ITAU.RET"));
    rtl::writeTextLines(answer, quira::returns::test::itauReturnFrom(rtl::readTextLines(sent.mid(16)), outcomes));

    QStringList told;
    bool offAfter = false;
    ASSERT_TRUE(openFromMenu(window, "M_Retornos", "ex_processar_retorno_itau", "F_Processar_Retorno", [&](QDialog *screen) {
        vcl::Answerer answerer;
        readTyped(screen, answer);
        EXPECT_EQ(filho<QTableView>(screen, "DBGrid1")->model()->rowCount(), 11);
        auto *process = filho<QToolButton>(screen, "b_processa");
        EXPECT_TRUE(process->isEnabled());
        QTest::mouseClick(process, Qt::LeftButton);
        told << (answerer.count() ? answerer.last().text : QString());
        offAfter = !process->isEnabled();
        // The same file read again: the paid items are found as already confirmed, and the
        // refused one was recorded; the clerk, told of the confirmed ones, goes on.
        readTyped(screen, answer);
        EXPECT_EQ(filho<QTableView>(screen, "DBGrid1")->model()->rowCount(), 11);
        if (process->isEnabled()) {
            answerer.reply(vcl::mrYes);
            QTest::mouseClick(process, Qt::LeftButton);
            told << answerer.last().text;
        }
        QTest::mouseClick(filho<QToolButton>(screen, "B_Sair"), Qt::LeftButton);
    }));
    EXPECT_EQ(told, (QStringList{"Retorno processado: 10 pagamentos baixados, 1 recusado, que pode ir em novo lote.",
                                 "Este retorno já foi processado: 1 item já respondido, e nada foi gravado de novo."}));
    EXPECT_TRUE(offAfter);

    EXPECT_EQ(answers(), "OROOOOOOOOO");
    // Each paid title settled once, on the bank's day, for what the bank paid, by the clerk.
    EXPECT_EQ(rows(QStringLiteral("select T.SEQUENCIAL_TITULO_PAGAR, T.DATA_BAIXA, case when T.VALOR_PAGO = T.VALOR then 1 else 0 end,"
                                  " T.USUARIO_BAIXA, count(P.SEQUENCIAL_PAGAMENTO_TITULO),"
                                  " case when sum(P.VALOR) = T.VALOR then 1 else 0 end"
                                  " from QUIRA_FIN.TITULO_PAGAR T left join QUIRA_FIN.PAGAMENTO_TITULO P"
                                  " on P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                                  " where T.SEQUENCIAL_TITULO_PAGAR in (1, 2, 3, 11)"
                                  " group by T.SEQUENCIAL_TITULO_PAGAR order by 1")),
              (QStringList{"1 18/12/2026 1 QUIRA 1 1", "2  0  0 0", "3 18/12/2026 1 QUIRA 1 1", "11 18/12/2026 1 QUIRA 1 1"}));
    // The refused title is offered again; the paid ones are not.
    EXPECT_EQ(offered(), QList<qint64>{2});

    // From "Enviados", the batch the bank answered is refused by name, and no file is written.
    const auto before = host::PaymentSending::lastSend(1);
    ASSERT_TRUE(before.has_value());
    QString refused;
    ASSERT_TRUE(openFromMenu(window, "M_Pagamentos", "ex_gera_pagamento_eletronico_itau", "TF_Enviar_Pagamento_Banco",
                             [&](QDialog *screen) {
                                 QTest::mouseClick(filho<QRadioButton>(screen, "RB_Enviados"), Qt::LeftButton);
                                 ASSERT_TRUE(chooseBatch(screen));
                                 vcl::Answerer answerer;
                                 QTest::mouseClick(filho<QPushButton>(screen, "B_Enviar"), Qt::LeftButton);
                                 refused = answerer.count() ? answerer.last().text : QString();
                                 EXPECT_EQ(labelText(screen, "L_Resultado"), refused);
                             }));
    EXPECT_EQ(refused, "O banco já respondeu ao pagamento 1 (11 itens com o retorno processado): um lote que o banco "
                       "respondeu não é enviado de novo.");
    EXPECT_EQ(host::PaymentSending::lastSend(1)->envio, before->envio);
}

// The grid as a reader leaves it: one row an answer, in the file's order.
struct Row {
    int item;
    const char *situacao;
    int agendamento = 0;
    const char *referencia = "";
};

void fill(db::TMemTable &grid, const std::vector<Row> &rows)
{
    if (!grid.Active()) {
        for (const auto &[name, type] :
             {std::pair{"ID", db::ftFloat}, {"SITUACAO", db::ftString}, {"NUMERO_PAGAMENTO", db::ftString},
              {"VALOR_PAGAMENTO", db::ftFloat}, {"DATA_PAGAMENTO", db::ftDate}, {"TIPO", db::ftString},
              {"NUMERO_TITULO", db::ftString}, {"ID_TITULO_PAGAR_MODALIDADE", db::ftFloat},
              {"AGENDAMENTO", db::ftFloat}, {"REFERENCIA_BANCO", db::ftString}})
            grid.AddFieldDef(QLatin1String(name), type, type == db::ftString ? 26 : 0);
        grid.Open();
    }
    while (!grid.IsEmpty()) {
        grid.First();
        grid.Delete();
    }
    int id = 0;
    for (const Row &r : rows) {
        grid.Append();
        grid.FieldByName("ID")->SetAsInteger(++id);
        grid.FieldByName("SITUACAO")->SetAsString(QLatin1String(r.situacao));
        grid.FieldByName("NUMERO_PAGAMENTO")->SetAsString(QString::number(r.item));
        grid.FieldByName("TIPO")->SetAsString(QStringLiteral("D"));
        grid.FieldByName("NUMERO_TITULO")->SetAsString(QString::number(r.item - 100));
        grid.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->SetAsInteger(r.item - 100);
        grid.FieldByName("AGENDAMENTO")->SetAsInteger(r.agendamento);
        grid.FieldByName("REFERENCIA_BANCO")->SetAsString(QLatin1String(r.referencia));
        if (QByteArrayView(r.situacao) == "OK" || QByteArrayView(r.situacao) == "DEVOLVIDO") {
            grid.FieldByName("DATA_PAGAMENTO")->SetAsDate(kPaidOn);
            grid.FieldByName("VALOR_PAGAMENTO")->SetAsFloat(100);
        }
        grid.Post();
    }
}

TEST_F(ReturnProcessingTest, EachVerdictIsRecordedAsItsAnswerSaysAndOnce)
{
    session.database().Execute(QStringLiteral(
        "update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'E', NOME_ARQUIVO = 'PG181201.REM' where SEQUENCIAL_PAGAMENTO = 1"));
    db::TMemTable grid;
    fill(grid, {
                   {101, "OK", 0, "BANCO-101"},
                   // A payment stands over the same file's refusal of the item, before or after it.
                   {102, "REJEITADO"},
                   {102, "OK"},
                   {103, "OK"},
                   {103, "REJEITADO"},
                   {104, "BLOQUEADO"},
                   {105, "A CONFERIR"},
                   {106, "", 1},     // scheduled
                   {107, "REJEITADO"},
                   {108, "OK", 1},   // an "OK" of a scheduling pays nothing
                   {109, "RESPONDIDO DE NOVO"},
                   {109, "REJEITADO"},
                   {110, ""},        // answered without a verdict
               });
    const host::ReturnProcessing first = host::processReturn(grid, false);
    EXPECT_EQ(first.message(), "Retorno processado: 3 pagamentos baixados, 2 recusados, que podem ir em novo lote, 5 sem "
                               "baixa (agendados, bloqueados, a conferir ou sem resposta).");
    EXPECT_EQ(answers(), "OOO---R-R--");
    EXPECT_EQ(value("select REFERENCIA_BANCO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_ITEM_PAGAMENTO = 101"),
              "BANCO-101");
    EXPECT_EQ(rows("select SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR"
                   " between 1 and 11 and VALOR_PAGO > 0 order by 1"),
              (QStringList{"1 100", "2 100", "3 100"}));
    // The refused and the blocked: only the refused go into a batch again.
    EXPECT_EQ(offered(), (QList<qint64>{7, 9}));

    const host::ReturnProcessing again = host::processReturn(grid, false);
    EXPECT_EQ(again.message(), "Este retorno já foi processado: 5 itens já respondidos, e nada foi gravado de novo.");
    EXPECT_EQ(rows("select count(*) from QUIRA_FIN.PAGAMENTO_TITULO where SEQUENCIAL_TITULO_PAGAR between 1 and 11"),
              QStringList{"3"});

    // A later file: the bank sends back what it paid for item 101, the payment reversed and
    // the title open; and it pays item 107 after all, which it had refused.
    fill(grid, {{101, "DEVOLVIDO"}, {107, "OK"}});
    EXPECT_EQ(host::processReturn(grid, false).message(),
              "Retorno processado: 1 pagamento baixado, 1 devolvido pelo banco, com o título reaberto.");
    EXPECT_EQ(answers(), "DOO---O-R--");
    EXPECT_EQ(rows("select DATA_BAIXA, VALOR_PAGO, (select count(*) from QUIRA_FIN.PAGAMENTO_TITULO P"
                   " where P.SEQUENCIAL_TITULO_PAGAR = 1) from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 1"),
              QStringList{" 0 0"});
    // Its history keeps both: the payment, and its reversal by a movement of the same document.
    EXPECT_EQ(rows("select E.VALOR, M.ESPECIE, M.DOCUMENTO, R.ESPECIE, R.DOCUMENTO"
                   " from QUIRA_FIN.ESTORNO_PAGAMENTO_TITULO E"
                   " join QUIRA_FIN.ESTORNO_PAGAMENTO EP on EP.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO"
                   " join QUIRA_FIN.MOVIMENTO_BANCARIO M on M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.SEQUENCIAL_MOVIMENTO_ESTORNADO"
                   " join QUIRA_FIN.MOVIMENTO_BANCARIO R on R.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.SEQUENCIAL_MOVIMENTO_ESTORNO"
                   " where E.SEQUENCIAL_TITULO_PAGAR = 1"),
              QStringList{"100 PE 101 EST 101"});
    EXPECT_EQ(rows("select RETORNO, DATA_BAIXA from QUIRA_FIN.HISTORICO_CANCELAMENTO_PAGFOR where SEQUENCIAL_TITULO_PAGAR = 1"),
              QStringList{"R 18/12/2026"});
    // As the title's detail prints its history: the payment, and its reversal.
    const QString pdf = m_dir.filePath(QStringLiteral("historico.pdf"));
    const quira::test::HostRun history = quira::test::runHost(
        {"--database", session.databasePath(), "historico", "1", pdf}, {},
        m_dir.filePath(QStringLiteral("quirafin.ini")));
    // The sanitized tree builds the host with the verbs its suites drive only, the history's
    // not among them: there the rows above stand for the print.
    if (!history.err.startsWith(QStringLiteral("Verbo desconhecido: historico"))) {
        EXPECT_EQ(history.out, pdf + "\n2 lançamento(s), 1 página(s)\n") << history.err.toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(60000);
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        for (const char *expected : {"(PE) 101", "(EST) 101"})
            EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << " not in:\n" << printed.toStdString();
    }
    EXPECT_EQ(offered(), (QList<qint64>{1, 9}));
    // Sent back twice, taken back once; paid twice, settled once.
    EXPECT_EQ(host::processReturn(grid, false).message(),
              "Este retorno já foi processado: 2 itens já respondidos, e nada foi gravado de novo.");
    EXPECT_EQ(rows("select count(*) from QUIRA_FIN.ESTORNO_PAGAMENTO_TITULO where SEQUENCIAL_TITULO_PAGAR = 1"),
              QStringList{"1"});
    // Nor does the first file, processed again, settle the title whose payment came back.
    fill(grid, {{101, "OK"}, {107, "OK"}});
    EXPECT_EQ(host::processReturn(grid, false).message(),
              "Este retorno já foi processado: 2 itens já respondidos, e nada foi gravado de novo.");
    EXPECT_EQ(rows("select SEQUENCIAL_TITULO_PAGAR, count(*) from QUIRA_FIN.PAGAMENTO_TITULO"
                   " where SEQUENCIAL_TITULO_PAGAR in (1, 7) group by SEQUENCIAL_TITULO_PAGAR"),
              QStringList{"7 1"});
}

} // namespace
