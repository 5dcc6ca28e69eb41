// A collection return as the clerk reads it: from the Cobrança menu, the file typed in
// or chosen, its report on the screen (the very report of the "cobranca retorno" verb),
// and the records the bank's reader left out named beneath it.

#include "tests/host/cobranca_screens.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"

#include "platform/vcl/answerer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

using quira::test::CobrancaTest;
using quira::test::bytesOf;
using quira::test::filho;

// Itaú's answer to the demo's first Itaú remittance (titles 140-1 and 140-2): both paid.
const QString kReturn = quira::test::fixturePath(u"collection/retorno_itau_demo.ret");

class CollectionReturnScreenTest : public CobrancaTest {
protected:
    struct Shown {
        QString report, summary;
        QStringList unread;
        bool unreadShown = false;
    };

    static Shown shown(QWidget *screen)
    {
        Shown s{filho<QPlainTextEdit>(screen, "M_Relatorio")->toPlainText(), filho<QLabel>(screen, "L_Resumo")->text()};
        auto *unread = filho<QListWidget>(screen, "G_NaoLidos");
        for (int i = 0; i < unread->count(); ++i)
            s.unread << unread->item(i)->text();
        s.unreadShown = unread->isVisible();
        return s;
    }

    // Types `path` into the file's box and presses Enter.
    static void typeIn(QWidget *screen, const QString &path)
    {
        auto *file = filho<QLineEdit>(screen, "E_Arquivo");
        file->setFocus();
        file->selectAll();
        QTest::keyClicks(file, path);
        QTest::keyClick(file, Qt::Key_Return);
    }

    vcl::Answerer answerer;
};

TEST_F(CollectionReturnScreenTest, AReturnTypedInShowsTheVerbsReport)
{
    const QLocale before;
    const quira::test::HostRun verb = quira::test::runHost({"cobranca", "retorno", kReturn});
    ASSERT_EQ(verb.status, 0) << verb.err.toStdString();
    Shown s;
    ASSERT_TRUE(fromMenu("F_Retorno_Cobranca", "F_Retorno_Cobranca", [&](QDialog *screen) {
        typeIn(screen, kReturn);
        s = shown(screen);
    }));
    EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
    EXPECT_EQ(s.report + u'\n', verb.out);
    EXPECT_TRUE(s.report.contains("Valor documento  : 1.850,00"));
    EXPECT_EQ(s.summary, "Banco 341 - Banco Itaú S.A.: 2 título(s) no retorno.");
    EXPECT_FALSE(s.unreadShown);
    // The report's Brazilian amounts were the report's alone.
    EXPECT_EQ(QLocale(), before);
}

// CAIXA's return with the wallets' counts and totals of its batch trailer left at zero,
// as the bank writes them: read whole, with no warning beneath the report.
TEST_F(CollectionReturnScreenTest, CaixasReturnWithItsWalletFiguresLeftAtZeroIsShownWhole)
{
    const QString caixa = quira::test::fixturePath(u"collection_files/retorno_104_cnab240_trailer_zerado.ret");
    const quira::test::HostRun verb = quira::test::runHost({"cobranca", "retorno", caixa});
    ASSERT_EQ(verb.status, 0) << verb.err.toStdString();
    Shown s;
    ASSERT_TRUE(fromMenu("F_Retorno_Cobranca", "F_Retorno_Cobranca", [&](QDialog *screen) {
        typeIn(screen, caixa);
        s = shown(screen);
    }));
    EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
    EXPECT_EQ(s.report + u'\n', verb.out);
    EXPECT_TRUE(s.report.contains("Valor documento  : 230,45")) << s.report.toStdString();
    EXPECT_EQ(s.summary, "Banco 104 - Caixa Econ. Federal: 2 título(s) no retorno.");
    EXPECT_FALSE(s.unreadShown);
}

TEST_F(CollectionReturnScreenTest, ARecordTheReaderLeftOutIsNamedBeneathTheReport)
{
    // The bank's answer with a record of a kind Itaú's layout has not, after the header,
    // which the trailer's counts do not know either: a file that holds more than its
    // trailer says is no cut file, and its summary names the trailers that disagree.
    QByteArray content = bytesOf(kReturn);
    const int second = int(content.indexOf("\r\n")) + 2;
    content.insert(second, QByteArray("7") + QByteArray(399, ' ') + "\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath("RETORNO.RET");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    Shown s;
    QString title;
    ASSERT_TRUE(fromMenu("F_Retorno_Cobranca", "F_Retorno_Cobranca", [&](QDialog *screen) {
        quira::test::answerFileDialog(path, title);
        quira::test::click(screen, "B_Arquivo");
        s = shown(screen);
        EXPECT_EQ(filho<QLineEdit>(screen, "E_Arquivo")->text(), path);
    }));
    EXPECT_EQ(title, "Arquivo retorno de cobrança");
    EXPECT_EQ(answerer.count(), 0);
    EXPECT_EQ(s.summary, QStringLiteral("Banco 341 - Banco Itaú S.A.: 2 título(s) no retorno. Atenção: 1 registro(s) do "
                                        "arquivo %1 fora do relatório ou lidos em parte. Os trailers do arquivo %1 não "
                                        "conferem com os seus registros: 2 divergência(s).")
                             .arg(path));
    EXPECT_EQ(s.unread, QStringList({R"(Linha 2: registro do tipo "7" não lido)",
                                     "Linha 5: o número sequencial do trailer (posições 395 a 400) é 4, mas o arquivo traz 5",
                                     "Linha 5: a quantidade de registros de transação do trailer (posições 213 a 220) é 2, "
                                     "mas o arquivo traz 3"}));
    EXPECT_TRUE(s.unreadShown);
    EXPECT_TRUE(s.report.contains("Nosso número     : 00001402"));
}

// A file that gives no titles is refused with the reason, and the report of the file
// read before it goes: it is not this file's.
TEST_F(CollectionReturnScreenTest, AFileThatGivesNoTitlesIsRefusedAndClearsTheScreen)
{
    QTemporaryDir dir;
    const auto write = [&dir](const char *name, const QByteArray &content) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    struct Case {
        QString path;
        QString message;
    };
    QByteArray damaged = bytesOf(kReturn);
    damaged.replace(108, 5, "AB C1");  // the file's number in the header
    const Case cases[] = {
        {write("NUMERO.RET", damaged),
         "Linha 1, número do retorno Itaú CNAB 400 (posições 109 a 113): \"AB C1\" não é um número inteiro válido"},
        {dir.filePath("NAO.RET"), "O arquivo " + dir.filePath("NAO.RET") + " não foi localizado"},
        {write("CURTO.RET", "02RETORNO\r\n9\r\n"),
         "O arquivo " + dir.filePath("CURTO.RET") + " tem menos de três linhas: não é um retorno de cobrança"},
        {write("ZEROS.RET", QByteArray(400, '0') + "\r\n" + QByteArray(400, '0') + "\r\n" + QByteArray(400, '0')),
         dir.filePath("ZEROS.RET") + " não é um arquivo de retorno de cobrança com layout CNAB400"},
    };
    ASSERT_TRUE(fromMenu("F_Retorno_Cobranca", "F_Retorno_Cobranca", [&](QDialog *screen) {
        for (const Case &c : cases) {
            answerer.clear();
            typeIn(screen, kReturn);
            ASSERT_FALSE(shown(screen).report.isEmpty());
            typeIn(screen, c.path);
            ASSERT_EQ(answerer.count(), 1) << c.path.toStdString();
            EXPECT_EQ(answerer.last().text, c.message);
            EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
            const Shown s = shown(screen);
            EXPECT_EQ(s.report, QString()) << c.path.toStdString();
            EXPECT_EQ(s.summary, QString());
            EXPECT_FALSE(s.unreadShown);
        }
    }));
}

} // namespace
