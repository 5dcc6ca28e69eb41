// The day's payments into a batch, from "Pagamentos" by keys and clicks: the paying
// account and the date chosen, the approved titles due up to it with a row of the
// account's bank that no other batch holds listed with their amounts; the ones ticked
// made into a batch that the bank's sending screen then lists with its items, each by the
// row it was batched with; the Pix of Itaú in a batch of their own; and what is refused
// writes nothing.

#include "host/main_window.h"
#include "host/screen_driver.h"
#include "tests/host/host_menu.h"
#include "tests/host/full_disk.h"
#include "tests/host/host_screen_test.h"
#include "tests/support/db_fixture.h"

#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

using quira::test::keysOf;
using quira::test::labelText;
using quira::test::openFromMenu;
using quira::test::tickRow;

const QString kItau = QStringLiteral("341 - BANCO ITAU SA · Ag. 0350-0 · C/C 12345-1 (Conta Movimento Itaú)");
const QString kSicoob = QStringLiteral("756 - BANCO COOPERATIVO DO BRASIL SA · Ag. 3069-0 · C/C 98765-4 (Conta Movimento Sicoob)");

QString description(const char *modality)
{
    const QByteArrayView code(modality);
    return code == "45" ? QStringLiteral("Pix") : code == "41" ? QStringLiteral("TED") : QStringLiteral("Crédito");
}

class DayBatchScreenTest : public quira::test::HostScreenTest {
protected:
    void SetUp() override
    {
        HostScreenTest::SetUp();
        // key, company, approval, due in days, settled, the rows' banks and modalities.
        const struct {
            int key, company;
            const char *approval;
            int due;
            bool settled;
            std::vector<std::pair<int, const char *>> rows;
            const char *amount;
        } titles[] = {
            // Its row at Bradesco is the one the title names; the Itaú batch pays by the other.
            {9101, 1, "A", 0, false, {{237, "01"}, {341, "41"}}, "1000"},
            {9102, 1, "A", 1, false, {{341, "01"}}, "400"},
            {9103, 1, "N", 0, false, {{341, "01"}}, "100"},
            {9104, 1, "A", 0, true, {{341, "01"}}, "100"},
            {9105, 1, "A", 0, false, {{237, "01"}}, "100"},
            {9106, 1, "A", 0, false, {{341, "01"}}, "100"},
            {9107, 1, "A", 0, false, {{341, "01"}}, "300"},
            {9108, 2, "A", 0, false, {{341, "01"}}, "100"},
            {9109, 1, "A", -3, false, {{341, "01"}}, "250"},
            {9110, 1, "A", 0, false, {{341, "01"}}, "100"},
            {9120, 1, "A", 0, false, {{341, "45"}, {756, "45"}}, "80"},
            {9121, 1, "A", 0, false, {{756, "01"}}, "90"},
        };
        for (const auto &t : titles) {
            int row = t.key * 10;
            exec(QStringLiteral(
                     "insert into QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                     " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, CODIGO_INDICE, CODIGO_FORNECEDOR, DATA_EMISSAO,"
                     " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_BAIXA, VALOR, SITUACAO_APROVACAO,"
                     " ID_TITULO_PAGAR_MODALIDADE)"
                     " values (%1, %2, %2, 1, 'NF-%1', 'D', 1, 500, TRUNC(SYSDATE) - 10, TRUNC(SYSDATE) + %3,"
                     " TRUNC(SYSDATE) + %3, %4, %5, '%6', %7)")
                     .arg(t.key)
                     .arg(t.company)
                     .arg(t.due)
                     .arg(t.settled ? QStringLiteral("TRUNC(SYSDATE)") : QStringLiteral("NULL"))
                     .arg(QLatin1String(t.amount), QLatin1String(t.approval))
                     .arg(row + 1));
            for (const auto &[bank, modality] : t.rows)
                exec(QStringLiteral(
                         "insert into QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
                         " CODIGO_BANCO, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, FINALIDADE_DOC,"
                         " VALOR, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO,"
                         " CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,"
                         " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR)"
                         " values (%1, %2, %3, %3, '%4', '%5', '20', %6, 'FORNECEDORA AÇÃO LTDA', 'J',"
                         " '11.444.777/0001-61', '341', '0350', '0', '45678', '9')")
                         .arg(++row)
                         .arg(t.key)
                         .arg(bank)
                         .arg(QLatin1String(modality), description(modality), QLatin1String(t.amount)));
        }
        // 9106 waits for the bank's answer to batch 1, 9110 was paid by it; 9107 was refused
        // by it and may go again.
        for (const auto &[item, title, answer] : {std::tuple{91061, 9106, "NULL"}, std::tuple{91101, 9110, "'O'"},
                                                   std::tuple{91071, 9107, "'R'"}})
            exec(QStringLiteral("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                                " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
                                " values (%1, 1, %2, %3, %4)")
                     .arg(item)
                     .arg(title)
                     .arg(title * 10 + 1)
                     .arg(QLatin1String(answer)));
    }

    void exec(const QString &sql) { session.database().Execute(sql); }
    QString value(const QString &sql) { return quira::test::firstValue(session.database(), sql).toString(); }
    QStringList rows(const QString &sql) { return quira::test::rowsOf(session.database(), sql); }

    // The main window, and on it the screen opened from "Pagamentos" with `account` chosen.
    void onDayBatch(const QString &account, const std::function<void(QDialog *)> &drive,
                    const std::function<void(host::MainWindow &)> &after = {})
    {
        host::MainWindow window(session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(openFromMenu(window, "M_Pagamentos", "TF_Pagamentos_Dia", "TF_Pagamentos_Dia", [&](QDialog *screen) {
            auto *accounts = screen->findChild<QComboBox *>(QStringLiteral("CB_Conta"));
            ASSERT_TRUE(host::chooseInList(accounts, account)) << account.toStdString();
            drive(screen);
        }));
        if (after)
            after(window);
    }
};

QTableWidget *payments(QDialog *screen) { return screen->findChild<QTableWidget *>(QStringLiteral("G_Titulos")); }
QPushButton *makeButton(QDialog *screen) { return screen->findChild<QPushButton *>(QStringLiteral("B_GerarLote")); }

// The date moved a day by the arrow keys on its day.
void moveDay(QDialog *screen, Qt::Key key)
{
    auto *day = screen->findChild<QDateEdit *>(QStringLiteral("DE_Pagamento"));
    day->setFocus();
    QTest::keyClick(day, Qt::Key_Home);
    QTest::keyClick(day, key);
}

// The payment date typed as a clerk types it: a click in the box, wherever it leaves the
// caret, and the day, month and year with their bars.
TEST_F(DayBatchScreenTest, TheDateTypedAfterAClickAnywhereInTheBoxIsTaken)
{
    const QDate today = rtl::Clock::workstationToday();
    QList<QDate> typed;
    QList<qint64> byArrow, byTyping;
    onDayBatch(kItau, [&](QDialog *screen) {
        auto *day = screen->findChild<QDateEdit *>(QStringLiteral("DE_Pagamento"));
        moveDay(screen, Qt::Key_Up);
        byArrow = keysOf(payments(screen));
        for (const QDate &d : {today.addDays(1), today.addDays(2)}) {
            for (const QString &keys : {d.toString(QStringLiteral("dd/MM/yyyy")), d.toString(QStringLiteral("d/M/yyyy"))}) {
                screen->findChild<QComboBox *>(QStringLiteral("CB_Conta"))->setFocus();
                QTest::mouseClick(day, Qt::LeftButton, {}, QPoint(day->width() - 40, day->height() / 2));
                QTest::keyClicks(day, keys);
                QTest::keyClick(day, Qt::Key_Tab);
                typed << day->date();
                if (d == today.addDays(1))
                    byTyping = keysOf(payments(screen));
            }
        }
    });
    EXPECT_EQ(typed, QList<QDate>({today.addDays(1), today.addDays(1), today.addDays(2), today.addDays(2)}));
    EXPECT_EQ(byTyping, byArrow);
}

TEST_F(DayBatchScreenTest, TheTicksMakeABatchThatTheBanksSendingScreenLists)
{
    QList<qint64> today, tomorrow, left;
    QString before, ticked, made;
    bool couldMakeNone = true, spansWidth = false;
    onDayBatch(
        kItau,
        [&](QDialog *screen) {
            // Overdue first; neither the pending, the settled, Bradesco's, the other company's
            // nor those the bank holds or paid.
            today = keysOf(payments(screen));
            moveDay(screen, Qt::Key_Up);
            tomorrow = keysOf(payments(screen));
            moveDay(screen, Qt::Key_Down);
            // Filled again while it is shown, the list still spans its width.
            QApplication::processEvents();
            spansWidth = payments(screen)->horizontalHeader()->length() == payments(screen)->viewport()->width();
            before = labelText(screen, "L_Marcados");
            couldMakeNone = makeButton(screen)->isEnabled();
            tickRow(payments(screen), 9101);
            tickRow(payments(screen), 9109);
            ticked = labelText(screen, "L_Marcados");
            QTest::mouseClick(makeButton(screen), Qt::LeftButton);
            made = labelText(screen, "L_Resultado");
            left = keysOf(payments(screen));
        },
        [&](host::MainWindow &window) {
            // "Enviar pagamento eletrônico - Itaú" proposes it, its items read as the writer reads them.
            EXPECT_TRUE(openFromMenu(window, "M_Pagamentos", "ex_gera_pagamento_eletronico_itau",
                                     "TF_Enviar_Pagamento_Banco", [&](QDialog *screen) {
                auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
                EXPECT_EQ(batches->currentData().toLongLong(), 10000);
                EXPECT_EQ(labelText(screen, "L_Totais"), "2 itens · Total: R$ 1.250,00");
                EXPECT_EQ(labelText(screen, "L_Banco"), "Banco: " + kItau);
                auto *items = screen->findChild<QTableWidget *>(QStringLiteral("G_Itens"));
                QStringList modalities;
                for (int row = 0; row < items->rowCount(); ++row)
                    modalities << items->item(row, 1)->text() + QLatin1Char(' ') + items->item(row, 3)->text();
                modalities.sort();
                EXPECT_EQ(modalities, (QStringList{"01 - Crédito 250,00", "41 - TED 1.000,00"}));
            }));
        });
    EXPECT_EQ(today, (QList<qint64>{9109, 9101, 9107, 9120}));
    EXPECT_EQ(tomorrow, (QList<qint64>{9109, 9101, 9107, 9120, 9102}));
    EXPECT_TRUE(spansWidth);
    EXPECT_EQ(before, "0 de 4 títulos marcados · Total: R$ 0,00");
    EXPECT_FALSE(couldMakeNone);
    EXPECT_EQ(ticked, "2 de 4 títulos marcados · Total: R$ 1.250,00");
    EXPECT_EQ(made, "Lote 10000 gerado: 2 títulos, R$ 1.250,00. Envie-o em Pagamentos.");
    EXPECT_EQ(left, (QList<qint64>{9107, 9120}));
    // The header the sending screen lists, to be paid today: the number after the account's
    // highest (its parameters say 1, its Pix batch has 7), kept in its parameters.
    EXPECT_EQ(rows("select CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX,"
                   " case when DATA_PAGAMENTO = TRUNC(SYSDATE) then 'hoje' end from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                   " where SEQUENCIAL_PAGAMENTO = 10000"),
              QStringList{"1 1 8 E A 0 hoje"});
    EXPECT_EQ(value("select NUMERO_PAGAMENTO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO where SEQUENCIAL_CONTA_CORRENTE = 1"),
              "8");
    EXPECT_EQ(rows("select SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                   " where SEQUENCIAL_PAGAMENTO = 10000 order by 1"),
              (QStringList{"9101 91012", "9109 91091"}));
    // Approved before anything was kept, the titles keep where the rows they were batched
    // with send their money, for the writer to send nothing else.
    EXPECT_EQ(rows("select SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, CODIGO_BANCO, MODALIDADE_PAGAMENTO,"
                   " CONTA_CORRENTE_FORNECEDOR, VALOR from QUIRA_FIN.DESTINO_APROVADO"
                   " where SEQUENCIAL_TITULO_PAGAR in (9101, 9109) order by 1"),
              (QStringList{"9101 91012 341 41 45678 100000", "9109 91091 341 01 45678 25000"}));
}

// Itaú's files take Pix alone: ticked with a credit, the Pix go into a batch of their own,
// marked as a Pix remittance. Sicoob's take them together.
TEST_F(DayBatchScreenTest, ThePixOfABankThatTakesThemApartGoIntoABatchOfTheirOwn)
{
    const struct {
        QString account;
        qint64 credit;
        const char *made;
        QStringList batches;
    } cases[] = {
        {kItau, 9109, "Lotes 10000 e 10001 gerados, os Pix num lote só deles: 2 títulos, R$ 330,00. Envie-os em Pagamentos.",
         {"10000 0 9109", "10001 1 9120"}},
        {kSicoob, 9121, "Lote 10002 gerado: 2 títulos, R$ 170,00. Envie-o em Pagamentos.",
         {"10002 0 9120", "10002 0 9121"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        QString made;
        onDayBatch(c.account, [&](QDialog *screen) {
            tickRow(payments(screen), c.credit);
            tickRow(payments(screen), 9120);
            QTest::mouseClick(makeButton(screen), Qt::LeftButton);
            made = labelText(screen, "L_Resultado");
        });
        EXPECT_EQ(made, QString::fromUtf8(c.made));
        EXPECT_EQ(rows(QStringLiteral("select P.SEQUENCIAL_PAGAMENTO, P.REMESSA_PIX, I.SEQUENCIAL_TITULO_PAGAR"
                                      " from QUIRA_FIN.PAGAMENTO_ELETRONICO P join QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                      " on I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO"
                                      " where P.SEQUENCIAL_CONTA_CORRENTE = %1 and P.SEQUENCIAL_PAGAMENTO >= 10000"
                                      " order by 1, 3")
                           .arg(c.account == kItau ? 1 : 11)),
                  c.batches);
        // The title batched at one bank is not listed at another.
        exec(QStringLiteral("delete from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_TITULO_PAGAR = 9120"));
    }
}

// What cannot go is refused with a word and nothing written: a title another station
// batched since the list was shown (the one ticked with it does not go either), a
// payment date already past, and a batch the database will not take.
TEST_F(DayBatchScreenTest, ARefusedBatchWritesNothing)
{
    const struct {
        const char *why;
        std::function<void(QDialog *)> before;
        QString refusal;
        QList<qint64> left;
    } cases[] = {
        {"batched elsewhere",
         [this](QDialog *) {
             exec(QStringLiteral("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                                 " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)"
                                 " values (91099, 1, 9101, 91012)"));
         },
         QStringLiteral("O título 9101 não pode mais ir neste lote: entrou em outro lote, foi liquidado ou perdeu a"
                        " aprovação desde que a lista foi mostrada. Nenhum lote foi gerado."),
         {9109, 9107, 9120}},
        {"paid yesterday", [](QDialog *screen) { moveDay(screen, Qt::Key_Down); },
         QStringLiteral("A data de pagamento %1 já passou: escolha hoje ou um dia adiante.")
             .arg(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))),
         {9109}},
        // A full disk, or a lock another station holds too long: the header written goes
        // back with the items, and the list stays as it was.
        {"refused by the database midway",
         [this](QDialog *) {
             quira::test::refuseInserts(session, m_server.get(), QStringLiteral("QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"));
         },
         QStringLiteral("O banco de dados recusou a gravação do lote (%1). Nenhum lote foi gerado.")
             .arg(quira::test::fullDiskCause(session)),
         {9109, 9101, 9107, 9120}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        vcl::Answerer answerer;
        QList<qint64> left;
        onDayBatch(kItau, [&](QDialog *screen) {
            tickRow(payments(screen), 9109);
            tickRow(payments(screen), 9101);
            c.before(screen);
            if (quira::test::rowWithKey(payments(screen), 9101) < 0)
                tickRow(payments(screen), 9109);  // the day moved: the list was read again
            QTest::mouseClick(makeButton(screen), Qt::LeftButton);
            EXPECT_EQ(labelText(screen, "L_Resultado"), "");
            left = keysOf(payments(screen));
        });
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, c.refusal);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(value("select count(*) from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO >= 10000"), "0");
        EXPECT_EQ(value("select NUMERO_PAGAMENTO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                        " where SEQUENCIAL_CONTA_CORRENTE = 1"),
                  "1");
        exec(QStringLiteral("delete from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_ITEM_PAGAMENTO = 91099"));
        quira::test::allowInserts(session, m_server.get(), QStringLiteral("QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"));
    }
}

} // namespace
