// The Cobrança menu as the clerk meets it: the company's open receivables, their
// boletos previewed, printed and saved, and the remittance of each collecting bank
// written to the account's folder, the very file the "cobranca remessa" verb writes.

#include "tests/host/cobranca_screens.h"
#include "tests/support/db_fixture.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"

#include "host/collection/collection_sending.h"
#include "platform/db/database.h"
#include "platform/oracle/schema_loader.h"
#include "platform/report/printing.h"
#include "platform/vcl/answerer.h"
#include "src/collection/layouts/saida_boleto.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using quira::test::CobrancaTest;
using quira::test::bytesOf;
using quira::test::filho;

class CollectionScreenTest : public CobrancaTest {
protected:
    QString demoFolder() const { return host::HostSession::demoRemittanceFolder(session.databasePath()); }

    QStringList collectionFiles() const
    {
        return QDir(demoFolder()).entryList({QStringLiteral("CB*")}, QDir::Files, QDir::Name);
    }

    void execute(const QString &sql)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(sql);
        q.ExecSQL();
    }

    QString fileNumber(qint64 account)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral("select NUMERO_ARQUIVO from QUIRA_FIN.PARAMETRO_COBRANCA"
                                     " where SEQUENCIAL_CONTA_CORRENTE = %1")
                          .arg(account));
        q.Open();
        return q.FieldByName(QStringLiteral("NUMERO_ARQUIVO"))->AsString();
    }

    // Marks `numbers` on the list and clicks `button`; what the screen then says.
    QString markAndClick(const QStringList &numbers, const char *button)
    {
        QString result;
        EXPECT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
            quira::test::mark(filho<QTableWidget>(screen, "G_Titulos"), numbers);
            quira::test::click(screen, button);
            result = filho<QLabel>(screen, "L_Resultado")->text();
        }));
        return result;
    }

    vcl::Answerer answerer;
};

// The pages of a PDF file as Qt writes them.
int pagesOf(const QString &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(bytesOf(pdf)).count(page));
}

QStringList column(QTableWidget *titles, int c)
{
    QStringList out;
    for (int row = 0; row < titles->rowCount(); ++row)
        out << titles->item(row, c)->text();
    return out;
}

TEST_F(CollectionScreenTest, EveryEntryOfTheMenuIsEnabledAndOpensItsScreen)
{
    struct Case {
        const char *action;
        const char *caption;
        const char *screen;
        const char *title;
    };
    const Case cases[] = {
        {"F_Cobranca", "Boletos e remessa de cobrança", "F_Cobranca", "Cobrança - Títulos a Receber"},
        {"F_Retorno_Cobranca", "Retorno de cobrança", "F_Retorno_Cobranca", "Retorno de Cobrança"},
    };
    QStringList entries;
    for (QAction *a : window->findChild<QMenu *>(QStringLiteral("M_Cobranca"))->actions())
        entries << a->text();
    EXPECT_EQ(entries, QStringList({"Boletos e remessa de cobrança", "Retorno de cobrança"}));
    for (const Case &c : cases) {
        auto *action = window->findChild<QAction *>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_TRUE(action->isEnabled()) << c.action;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        QString title;
        EXPECT_TRUE(fromMenu(c.action, c.screen, [&](QDialog *screen) { title = screen->windowTitle(); })) << c.action;
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(CollectionScreenTest, TheListShowsTheOpenReceivablesOfEachAccount)
{
    // The account chosen with the keys, from "every account" down the list.
    struct Case {
        int downs;
        QString account;
        QStringList numbers;
        QString totals;
    };
    const Case cases[] = {
        {0, "Todas as contas", {"142-1", "142-2", "140-1", "140-2", "141-1", "141-2"},
         "6 título(s) · Total: R$ 9.226,15"},
        {1, "104 - Conta Cobrança Caixa (2004 / 00012345-6)", {"142-1", "142-2"}, "2 título(s) · Total: R$ 3.740,00"},
        {2, "341 - Conta Movimento Itaú (0350 / 12345-1)", {"140-1", "140-2"}, "2 título(s) · Total: R$ 2.775,40"},
        {3, "653 - Conta Cobrança Indusval (0001 / 0012345-3)", {"141-1", "141-2"}, "2 título(s) · Total: R$ 2.710,75"},
    };
    ASSERT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
        auto *accounts = filho<QComboBox>(screen, "CB_Conta");
        auto *titles = filho<QTableWidget>(screen, "G_Titulos");
        for (const Case &c : cases) {
            accounts->setFocus();
            QTest::keyClick(accounts, Qt::Key_Home);
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(accounts, Qt::Key_Down);
            EXPECT_EQ(accounts->currentText(), c.account);
            EXPECT_EQ(column(titles, 0), c.numbers) << c.account.toStdString();
            EXPECT_EQ(filho<QLabel>(screen, "L_Totais")->text(), c.totals);
        }
        // Every column of a title: its bank's number, the payer at its billing name, the
        // Pix charge it carries.
        QTest::keyClick(accounts, Qt::Key_Home);
        const int row = quira::test::rowOf(titles, "140-1");
        QStringList cells;
        for (int c = 0; c < titles->columnCount(); ++c)
            cells << titles->item(row, c)->text();
        EXPECT_EQ(cells, QStringList({"140-1", "00001401", "341", "Agropecuária Boa Vista Ltda", "11/01/2027",
                                      "1.850,00", "", "ATIVA"}));
    }));
    // A title settled leaves the list.
    execute("update QUIRA_FIN.TITULO_RECEBER set DATA_BAIXA = TO_DATE('14/12/2026', 'DD/MM/YYYY')"
            " where SEQUENCIAL_TITULO_RECEBER = 13");
    ASSERT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
        EXPECT_EQ(quira::test::rowOf(filho<QTableWidget>(screen, "G_Titulos"), "141-1"), -1);
    }));
}

// The label beside the account counts the titles marked and their total as the clerk
// marks them with the space bar, and unmarks them.
TEST_F(CollectionScreenTest, TheTotalsCountTheTitlesMarked)
{
    ASSERT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
        auto *titles = filho<QTableWidget>(screen, "G_Titulos");
        auto *totals = filho<QLabel>(screen, "L_Totais");
        quira::test::mark(titles, {"140-1"});
        EXPECT_EQ(totals->text(), "6 título(s) · Total: R$ 9.226,15 · 1 marcado(s): R$ 1.850,00");
        quira::test::mark(titles, {"141-2"});
        EXPECT_EQ(totals->text(), "6 título(s) · Total: R$ 9.226,15 · 2 marcado(s): R$ 2.260,75");
        quira::test::mark(titles, {"140-1", "141-2"});
        EXPECT_EQ(totals->text(), "6 título(s) · Total: R$ 9.226,15");
    }));
}

// "Remessa" shows the titles sent in the list again, each column still as wide as the
// clerk saw it and the last one to the grid's edge.
TEST_F(CollectionScreenTest, TheColumnsKeepTheirWidthAfterARemittance)
{
    ASSERT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
        auto *titles = filho<QTableWidget>(screen, "G_Titulos");
        QList<int> before;
        for (int c = 0; c < titles->columnCount(); ++c)
            before << titles->columnWidth(c);
        quira::test::mark(titles, {"140-1", "140-2"});
        quira::test::click(screen, "B_Remessa");
        ASSERT_TRUE(filho<QLabel>(screen, "L_Resultado")->text().startsWith("Remessa gravada: "));
        int widths = 0;
        for (int c = 0; c < titles->columnCount(); ++c) {
            widths += titles->columnWidth(c);
            if (c + 1 < titles->columnCount()) {
                EXPECT_GE(titles->columnWidth(c), before[c]) << titles->horizontalHeaderItem(c)->text().toStdString();
            }
        }
        // The last column still reaches the grid's right edge.
        EXPECT_GE(widths, titles->viewport()->width());
    }));
}

// Each bank's remittance of the titles marked, written from the screen, is the verb's
// for the same titles to the byte; the titles are then shown as sent.
TEST_F(CollectionScreenTest, ARemittanceFromTheScreenIsTheVerbsToTheByte)
{
    struct Case {
        const char *bank;
        QStringList numbers;
        qint64 account;
        QString file;
        QString summary;
    };
    const Case cases[] = {
        {"341", {"140-1", "140-2"}, 1, "CB151201.REM", "2 título(s), CNAB 400"},
        {"653", {"141-1", "141-2"}, 6530, "CB151202.REM", "2 título(s), CNAB 400"},
        {"104", {"142-1", "142-2"}, 1040, "CB151203.REM", "2 título(s), CNAB 240"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bank);
        const QString written = QDir(demoFolder()).filePath(c.file);
        EXPECT_EQ(markAndClick(c.numbers, "B_Remessa"),
                  QStringLiteral("Remessa gravada: %1 (%2)").arg(written, c.summary));
        EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");

        const QString byVerb = dir.filePath(c.file);
        const QString titles = quira::test::fixturePath(QStringLiteral("collection/cobranca_demo_%1.json").arg(c.bank));
        const quira::test::HostRun run = quira::test::runHost({"cobranca", "remessa", titles, byVerb});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QByteArray screen = bytesOf(written);
        ASSERT_FALSE(screen.isEmpty());
        EXPECT_EQ(screen, bytesOf(byVerb));
        EXPECT_EQ(fileNumber(c.account), "1");
    }
    ASSERT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
        EXPECT_EQ(column(filho<QTableWidget>(screen, "G_Titulos"), 6),
                  QStringList({"CB151203.REM", "CB151203.REM", "CB151201.REM", "CB151201.REM", "CB151202.REM",
                               "CB151202.REM"}));
    }));
    EXPECT_EQ(stored(11, "NOME_ARQUIVO_COBRANCA"), QDir(demoFolder()).filePath("CB151201.REM"));
}

// A remittance that cannot go says why, and leaves no file, no title taken and the
// account's file number as it was.
TEST_F(CollectionScreenTest, ARemittanceThatCannotGoLeavesEverythingAsItWas)
{
    struct Case {
        const char *name;
        QString setUp;
        QStringList numbers;
        QString message;
    };
    const Case cases[] = {
        {"nenhum marcado", {}, {}, "Marque os títulos (barra de espaço ou clique na caixa do título)."},
        {"contas diferentes", {}, {"140-1", "141-1"},
         "Os títulos marcados são de contas de cobrança diferentes: uma remessa leva os títulos de uma conta só."},
        {"já enviado",
         "update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = '/tmp/remessas/CB101201.REM'"
         " where SEQUENCIAL_TITULO_RECEBER = 12",
         {"140-1", "140-2"}, "O título 140-2 já foi enviado ao banco na remessa CB101201.REM."},
        {"pasta impossível",
         "update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = '/proc/quira-cobranca/'"
         " where SEQUENCIAL_CONTA_CORRENTE = 1",
         {"140-1"}, "Não foi possível criar a pasta de remessa /proc/quira-cobranca/."},
        // The folder stands, but takes no file: the titles claimed are let go again.
        {"arquivo impossível",
         "update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = '/proc/'"
         " where SEQUENCIAL_CONTA_CORRENTE = 1",
         {"140-1"}, "Remessa não gravada: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = null");
        execute("update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = '" + demoFolder() + "'");
        if (!c.setUp.isEmpty())
            execute(c.setUp);
        answerer.clear();
        EXPECT_EQ(markAndClick(c.numbers, "B_Remessa"), QString());
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_TRUE(answerer.last().text.startsWith(c.message)) << answerer.last().text.toStdString();
        EXPECT_EQ(collectionFiles(), QStringList());
        EXPECT_EQ(stored(11, "NOME_ARQUIVO_COBRANCA"), QString());
        EXPECT_EQ(fileNumber(1), "0");
        EXPECT_EQ(quira::test::firstValue(session.database(), "select count(*) from QUIRA_FIN.ENVIO_COBRANCA").toInt(), 0);
    }
}

// Four workstations sending the same titles at the same moment, each on its own
// connection: one file goes, the others are told, and no title is in two files.
TEST_F(CollectionScreenTest, StationsSendingTheSameTitlesAtOnceWriteOneFile)
{
    constexpr int kStations = 4;
    const std::vector<qint64> keys = {11, 12};
    std::unique_ptr<db::TDatabase> stations[kStations];
    for (int i = 0; i < kStations; ++i) {
        stations[i] = std::make_unique<db::TDatabase>(QStringLiteral("Estacao_%1").arg(i));
        ora::OpenOrCreate(*stations[i], session.databasePath(), host::HostSession::schemaFolder(), true);
    }
    execute("update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = '" + demoFolder() + "'");
    std::atomic<int> ready{0};
    QString outcome[kStations];
    std::vector<std::thread> threads;
    for (int i = 0; i < kStations; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready < kStations) {
            }
            try {
                outcome[i] = QStringLiteral("enviada ")
                    + host::collection::sendRemittance(*stations[i], keys, [](const QString &) {}).path;
            } catch (const std::exception &e) {
                outcome[i] = QString::fromUtf8(e.what());
            }
        });
    for (std::thread &t : threads)
        t.join();
    const QString file = QDir(demoFolder()).filePath("CB151201.REM");
    EXPECT_EQ(std::count_if(std::begin(outcome), std::end(outcome), [](const QString &o) { return o.startsWith("enviada "); }),
              1)
        << QStringList(std::begin(outcome), std::end(outcome)).join(" | ").toStdString();
    EXPECT_EQ(collectionFiles(), QStringList{"CB151201.REM"});
    EXPECT_EQ(stored(11, "NOME_ARQUIVO_COBRANCA"), file);
    EXPECT_EQ(stored(12, "NOME_ARQUIVO_COBRANCA"), file);
    EXPECT_EQ(fileNumber(1), "1");
    // The stations that came later are told in the clerk's words: that the titles were
    // sent, or are being sent, by the other.
    const QRegularExpression told(QStringLiteral("^O título 140-[12] (já foi enviado ao banco na remessa CB151201\\.REM|"
                                                 "está sendo enviado ao banco na remessa CB151201\\.REM pela estação "
                                                 ".+ desde 15/12/2026 10:00|"
                                                 "acaba de ser enviado ao banco por outra estação)\\.$"));
    for (const QString &o : outcome) {
        if (!o.startsWith("enviada ")) {
            EXPECT_TRUE(told.match(o).hasMatch()) << o.toStdString();
        }
    }
}

TEST_F(CollectionScreenTest, TheMarkedBoletosArePreviewedOneAfterTheOther)
{
    QStringList previewed;
    // Each preview, once up, is read and closed with Escape, and the next one awaited.
    std::function<void(int)> closeNext = [&](int left) {
        quira::test::quandoAparecer("TF_Preview", [&, left](QWidget *preview) {
            previewed << preview->windowTitle() + u'|' + filho<QLabel>(preview, "L_Status")->text();
            QTest::keyClick(preview, Qt::Key_Escape);
            if (left > 1)
                closeNext(left - 1);
        });
    };
    closeNext(2);
    markAndClick({"140-1", "141-2"}, "B_Visualizar");
    EXPECT_EQ(answerer.count(), 0);
    ASSERT_EQ(previewed.size(), 2) << previewed.join(", ").toStdString();
    // In the list's order, each its own title's one page.
    EXPECT_TRUE(previewed[0].contains("Cobrança - 140-1 ")) << previewed[0].toStdString();
    EXPECT_TRUE(previewed[1].contains("Cobrança - 141-2 ")) << previewed[1].toStdString();
    for (const QString &p : previewed)
        EXPECT_TRUE(p.endsWith("|Página 1 de 1")) << p.toStdString();
}

// An account whose stored check digit is not the one Itaú's rule gives (modulus 10 over
// agency and account, which the bar code computes) is named where its boleto is made, and
// no boleto shows: it would print one account and pay into another.
TEST_F(CollectionScreenTest, AStoredCheckDigitItausRuleDeniesIsNamedAndNoBoletoIsMade)
{
    struct Case {
        const char *sql;
        QString told;
    };
    const Case cases[] = {
        {"update QUIRA_FIN.CONTA_CORRENTE set DIGITO_CONTA = '7' where SEQUENCIAL_CONTA_CORRENTE = 1",
         "O dígito 7 da conta 0350/12345 não confere com a regra do Itaú (módulo 10 da agência e da conta): o dígito "
         "é 1. Corrija o cadastro da conta de cobrança."},
        {"update QUIRA_FIN.PARAMETRO_COBRANCA set DIGITO_CEDENTE = '7' where SEQUENCIAL_CONTA_CORRENTE = 1",
         "O dígito 7 do código do beneficiário 0350/12345 não confere com a regra do Itaú (módulo 10 da agência e da "
         "conta): o dígito é 1. Corrija o cadastro da conta de cobrança."},
    };
    for (const Case &c : cases) {
        execute("update QUIRA_FIN.CONTA_CORRENTE set DIGITO_CONTA = '1' where SEQUENCIAL_CONTA_CORRENTE = 1");
        execute("update QUIRA_FIN.PARAMETRO_COBRANCA set DIGITO_CEDENTE = '1' where SEQUENCIAL_CONTA_CORRENTE = 1");
        execute(QString::fromLatin1(c.sql));
        answerer.clear();
        // A preview that shows all the same is closed, for as long as this case lasts.
        bool previewed = false;
        QObject watch;
        auto *poll = new QTimer(&watch);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [&previewed] {
            if (QWidget *preview = quira::test::janela("TF_Preview")) {
                previewed = true;
                QTest::keyClick(preview, Qt::Key_Escape);
            }
        });
        poll->start();
        markAndClick({"140-1"}, "B_Visualizar");
        ASSERT_EQ(answerer.count(), 1) << c.sql;
        EXPECT_EQ(answerer.last().text, c.told);
        EXPECT_FALSE(previewed) << c.sql;
    }
}

TEST_F(CollectionScreenTest, TheMarkedBoletosArePrintedAndSavedInOneFile)
{
    QTemporaryDir dir;
    const QString printed = dir.filePath("impressora.pdf");
    int setups = 0;
    report::setPrinterSetupRunner([&](QPrinter &printer, int, QWidget *) {
        ++setups;
        printer.setOutputFileName(printed);
        return true;
    });
    EXPECT_EQ(markAndClick({"140-1", "141-2", "142-1"}, "B_Imprimir"),
              QStringLiteral("Impresso(s) 3 boletos em %1.").arg(printed));
    report::setPrinterSetupRunner({});
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(pagesOf(printed), 3);

    const QString pdf = dir.filePath("boletos.pdf");
    QString title;
    quira::test::answerFileDialog(pdf, title);
    EXPECT_EQ(markAndClick({"140-2", "142-2"}, "B_GerarPDF"), QStringLiteral("PDF gravado: %1 (2 boletos)").arg(pdf));
    EXPECT_EQ(title, "Gravar os boletos em PDF");
    EXPECT_EQ(pagesOf(pdf), 2);
    // The engine's own copy in the temporary folder went with the saving.
    EXPECT_EQ(quira::collection::layouts::PDFsGerados(), QStringList());

    // Cancelled, the dialog writes nothing and says nothing.
    QFile::remove(pdf);
    quira::test::answerFileDialog(QString(), title);
    EXPECT_EQ(markAndClick({"140-2"}, "B_GerarPDF"), QString());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(answerer.count(), 0);

    // Nothing marked, nothing is asked.
    for (const char *button : {"B_Visualizar", "B_Imprimir", "B_GerarPDF"}) {
        answerer.clear();
        EXPECT_EQ(markAndClick({}, button), QString());
        ASSERT_EQ(answerer.count(), 1) << button;
        EXPECT_EQ(answerer.last().text, "Marque os títulos (barra de espaço ou clique na caixa do título).");
    }
}

} // namespace
