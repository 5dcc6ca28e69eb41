// The host's two screens driven as a user drives them: the boleto print dialog with its
// first number and "Imprime", the invoice screen with its chosen invoices and
// "Duplicatas", each handing its objects to the library's entry.

#include "host/printing/boleto_print_dialog.h"
#include "include/quirafin/exports.h"
#include "tests/printing/invoice_fixture.h"

#include "platform/textprinter/raw_sender.h"
#include "platform/textprinter/recording_output.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/db_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace quira::printing::test;
using Outcome = textprinter::RecordedDocument::Outcome;

namespace {

QStringList bankNumbers(DemoDatabase &db)
{
    QStringList numbers;
    for (int t = 1; t <= 4; ++t)
        numbers << db.value(QString("select coalesce(NUMERO_TITULO_BANCO, '-') from QUIRA_FIN.TITULO_RECEBER"
                                    " where SEQUENCIAL_TITULO_RECEBER = %1").arg(t)).toString();
    return numbers;
}

TEST(BoletoPrintDialog, TheFirstNumberAndImprimePrintTheChosenInvoicesBoletos)
{
    DemoDatabase db;
    SetupAnswers setup;
    vcl::Answerer answerer;
    auto recording = std::make_shared<textprinter::RecordingOutput>();
    host::BoletoPrintDialog dialog(ex_imprime_boletos_nota_saida_bradesco, "Impressão de boletos - Bradesco");
    dialog.printer().setOutput(recording);
    dialog.show();
    auto *notas = dialog.findChild<QComboBox *>("CB_Nota");
    ASSERT_NE(notas, nullptr);
    EXPECT_EQ(notas->currentText(), QString::fromUtf8("123 - Agropecuária Boa Vista Ltda"));
    QTest::keyClick(notas, Qt::Key_Down);  // invoice 124
    EXPECT_EQ(dialog.boletos().RecordCount(), 2);

    // Without a first number nothing prints.
    QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "Informe o número do primeiro boleto.");
    EXPECT_TRUE(recording->documents().empty());

    QTest::keyClicks(dialog.firstNumberEdit(), "1500");
    QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
    ASSERT_EQ(recording->documents().size(), 1u);
    EXPECT_EQ(recording->last().pages.size(), 2u);
    EXPECT_EQ(recording->last().settings.port, "LPT1");
    EXPECT_EQ(recording->last().grid(0)[9], "1.500");
    EXPECT_TRUE(recording->last().grid(0)[4].startsWith("01/12/2026  124-2"));
    EXPECT_EQ(recording->last().grid(1)[14], "    Joao da Silva Pereira - 386.104.227-47");
    EXPECT_EQ(bankNumbers(db), (QStringList{"-", "-", "1501", "1500"}));  // in order of due date
    EXPECT_EQ(setup.asked, 1);
}

// Once the printer has the boletos the clerk reads how many, their numbers and titles,
// and the printer they went to.
TEST(BoletoPrintDialog, AfterPrintingTheClerkIsToldWhichBoletosWentWhere)
{
    DemoDatabase db;
    SetupAnswers setup;
    vcl::Answerer answerer;
    const QMap<QString, QString> ports = textprinter::portTargets();
    textprinter::setPortTargets({{QStringLiteral("LPT1"), QStringLiteral("cups:EPSON_LX300")}});
    auto recording = std::make_shared<textprinter::RecordingOutput>();
    host::BoletoPrintDialog dialog(ex_imprime_boletos_nota_saida_bradesco, "Impressão de boletos - Bradesco");
    dialog.printer().setOutput(recording);
    dialog.show();
    QTest::keyClick(dialog.findChild<QComboBox *>("CB_Nota"), Qt::Key_Down);  // invoice 124
    QTest::keyClicks(dialog.firstNumberEdit(), "1500");
    QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
    textprinter::setPortTargets(ports);
    ASSERT_EQ(recording->documents().size(), 1u);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text,
              QString::fromUtf8("2 boletos impressos, números 1500 a 1501 (títulos 124-2 e 124-1), na impressora EPSON_LX300."));
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
}

// Invoice 124's boletos printed from the host's dialog on the forms of `entry`, numbered
// from `first`, to `recording`: the bank numbers its grid showed before the print.
QStringList printInvoice124(host::BoletoEntry entry, const char *caption, const char *first,
                            const std::shared_ptr<textprinter::RecordingOutput> &recording)
{
    host::BoletoPrintDialog dialog(entry, QString::fromUtf8(caption));
    dialog.printer().setOutput(recording);
    dialog.show();
    QTest::keyClick(dialog.findChild<QComboBox *>("CB_Nota"), Qt::Key_Down);  // invoice 124
    QTest::keyClicks(dialog.firstNumberEdit(), first);
    QStringList shown;
    const QAbstractItemModel *grid = dialog.findChild<vcl::TDBGrid *>("DBGrid1")->model();
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->index(row, 4).data().toString();
    EXPECT_EQ(grid->headerData(4, Qt::Horizontal).toString(), QString::fromUtf8("Nº no banco"));
    QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
    return shown;
}

// The boletos of an invoice printed on Bradesco's forms, then asked for on Banco do
// Brasil's: the dialog shows each title's bank number and asks before giving new ones.
TEST(BoletoPrintDialog, TitlesPrintedWithABankNumberAreShownAndNumberedAgainOnlyWhenTheClerkSaysSo)
{
    DemoDatabase db;
    SetupAnswers setup;
    vcl::Answerer answerer;
    auto recording = std::make_shared<textprinter::RecordingOutput>();
    const auto imprime = [&](host::BoletoEntry entry, const char *caption, const char *primeiro) {
        return printInvoice124(entry, caption, primeiro, recording);
    };
    EXPECT_EQ(imprime(ex_imprime_boletos_nota_saida_bradesco, "Impressão de boletos - Bradesco", "1500"),
              QStringList({"", ""}));
    ASSERT_EQ(recording->documents().size(), 1u);
    EXPECT_EQ(answerer.count(), 1);  // what was printed where

    const QString pergunta = QString::fromUtf8(
        "Os títulos 124-2 (nº 1500 do Bradesco) e 124-1 (nº 1501 do Bradesco) já foram impressos com número do "
        "banco.\rImprimir de novo dá "
        "um novo número a cada título e o banco terá dois boletos para ele.\rDeseja imprimir assim mesmo?");
    answerer.clear();
    answerer.reply(vcl::mrNo);
    EXPECT_EQ(imprime(ex_imprime_boletos_nota_saida_banco_do_brasil, "Impressão de boletos - Banco do Brasil", "200"),
              QStringList({"1500", "1501"}));
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, pergunta);
    EXPECT_EQ(answerer.last().caption, ".:: Confirmação ::.");
    EXPECT_EQ(answerer.last().buttons, vcl::mbYesNo);
    EXPECT_EQ(answerer.last().defaultButton, vcl::mbNo);
    EXPECT_EQ(recording->documents().size(), 1u);
    EXPECT_EQ(bankNumbers(db), (QStringList{"-", "-", "1501", "1500"}));

    answerer.clear();
    answerer.reply(vcl::mrYes);
    imprime(ex_imprime_boletos_nota_saida_banco_do_brasil, "Impressão de boletos - Banco do Brasil", "200");
    EXPECT_EQ(answerer.boxes().front().text, pergunta);
    EXPECT_EQ(recording->documents().size(), 2u);
    EXPECT_EQ(bankNumbers(db), (QStringList{"-", "-", "201", "200"}));
}

// The host keeps the bank only after the entry returns; the module keeps it with the mark.
// A run cut off between the two still has the question name the bank, and a run cut off
// with the titles in its claim is the module's to tell before any question.
TEST(BoletoPrintDialog, TheQuestionNamesTheBankTheMarkWasMadeWithAndARunCutOffIsToldFirst)
{
    DemoDatabase db;
    SetupAnswers setup;
    vcl::Answerer answerer;
    auto recording = std::make_shared<textprinter::RecordingOutput>();
    const auto imprime = [&](host::BoletoEntry entry, const char *caption, const char *primeiro) {
        return printInvoice124(entry, caption, primeiro, recording);
    };
    imprime(ex_imprime_boletos_nota_saida_bradesco, "Impressão de boletos - Bradesco", "1500");
    ASSERT_EQ(recording->documents().size(), 1u);
    db.host.exec("delete from QUIRA_FIN.BOLETO_IMPRESSO");

    answerer.clear();
    answerer.reply(vcl::mrNo);
    imprime(ex_imprime_boletos_nota_saida_banco_do_brasil, "Impressão de boletos - Banco do Brasil", "200");
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.startsWith(
        QString::fromUtf8("Os títulos 124-2 (nº 1500 do Bradesco) e 124-1 (nº 1501 do Bradesco) já foram impressos")))
        << answerer.last().text.toStdString();

    // As a run cut off once the titles were marked leaves its claim.
    db.host.exec("insert into QUIRA_FIN.IMPRESSAO_FORMULARIO (TIPO, CHAVE, IMPRESSAO, SITUACAO, DESCRICAO, CONFIRA,"
                 " ESTACAO, DESTINO) select 'B', SEQUENCIAL_TITULO_RECEBER, 99, 'R', '2 boletos', 'os boletos 1500 a 1501',"
                 " 'caixa-9', 'na impressora EPSON' from QUIRA_FIN.TITULO_RECEBER where NUMERO_TITULO_BANCO is not null");
    answerer.clear();
    imprime(ex_imprime_boletos_nota_saida_banco_do_brasil, "Impressão de boletos - Banco do Brasil", "200");
    ASSERT_EQ(answerer.count(), 2) << answerer.last().text.toStdString();
    EXPECT_TRUE(answerer.boxes().front().text.endsWith(
        QString::fromUtf8("pela estação caixa-9 foi interrompida: confira os boletos 1500 a 1501 na impressora EPSON.")))
        << answerer.boxes().front().text.toStdString();
    EXPECT_TRUE(answerer.last().text.startsWith(QString::fromUtf8("Nada foi impresso: confira primeiro")));
    EXPECT_EQ(recording->documents().size(), 1u);
    EXPECT_EQ(db.value("select count(*) from QUIRA_FIN.IMPRESSAO_FORMULARIO").toInt(), 0);

    // A run cut off before it handed anything over, its titles numbered by an earlier one:
    // told, and the titles, which no question was asked about, are not numbered again.
    db.host.exec("insert into QUIRA_FIN.IMPRESSAO_FORMULARIO (TIPO, CHAVE, IMPRESSAO, SITUACAO, DESCRICAO, CONFIRA,"
                 " ESTACAO) select 'B', SEQUENCIAL_TITULO_RECEBER, 98, 'G', '2 boletos', 'os boletos 300 a 301',"
                 " 'caixa-9' from QUIRA_FIN.TITULO_RECEBER where NUMERO_TITULO_BANCO is not null");
    answerer.clear();
    imprime(ex_imprime_boletos_nota_saida_banco_do_brasil, "Impressão de boletos - Banco do Brasil", "300");
    ASSERT_EQ(answerer.count(), 2);
    EXPECT_TRUE(answerer.boxes().front().text.endsWith(
        QString::fromUtf8("foi interrompida antes de ser registrada: nada foi entregue à impressora.")));
    EXPECT_TRUE(answerer.last().text.contains(QString::fromUtf8("acaba de ser impresso com o número do banco 150")))
        << answerer.last().text.toStdString();
    EXPECT_EQ(recording->count(Outcome::Sent), 1);
    EXPECT_EQ(bankNumbers(db), (QStringList{"-", "-", "1501", "1500"}));
}

// The question on the screen, answered with Enter as a clerk who reads no further: "Não",
// and nothing prints again.
TEST(BoletoPrintDialog, EnterOnTheQuestionOfNewNumbersPrintsNothing)
{
    DemoDatabase db;
    SetupAnswers setup;
    auto recording = std::make_shared<textprinter::RecordingOutput>();
    const auto imprime = [&](host::BoletoEntry entry, const char *caption, const char *primeiro) {
        return printInvoice124(entry, caption, primeiro, recording);
    };
    {
        vcl::Answerer answerer;
        imprime(ex_imprime_boletos_nota_saida_bradesco, "Impressão de boletos - Bradesco", "1500");
    }
    ASSERT_EQ(recording->documents().size(), 1u);
    vcl::setBoxesAnsweredOnScreen(true);
    QString asked;
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start();
    imprime(ex_imprime_boletos_nota_saida_banco_do_brasil, "Impressão de boletos - Banco do Brasil", "200");
    vcl::setBoxesAnsweredOnScreen(false);
    EXPECT_TRUE(asked.startsWith(QString::fromUtf8("Os títulos 124-2 (nº 1500 do Bradesco)"))) << asked.toStdString();
    EXPECT_EQ(recording->count(Outcome::Sent), 1);
    EXPECT_EQ(bankNumbers(db), (QStringList{"-", "-", "1501", "1500"}));
}

TEST(InvoiceScreen, ChosenInvoicesAndDuplicatasPrintTheirTitles)
{
    InvoiceFixture f(ex_impressao_duplicata_teldravo);
    SetupAnswers setup;
    vcl::Answerer answerer;
    answerer.type("2,00%");
    auto recording = std::make_shared<textprinter::RecordingOutput>();
    f.screen.printer().setOutput(recording);
    f.screen.show();
    auto *romaneios = f.screen.findChild<QComboBox *>("CB_Romaneio");
    ASSERT_NE(romaneios, nullptr);
    QTest::keyClick(romaneios, Qt::Key_Down);
    QTest::keyClick(romaneios, Qt::Key_Up);  // back to romaneio 1
    vcl::TDBGrid *grid = f.screen.grid();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // A click on the second invoice only.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QTest::mouseClick(f.screen.duplicatasButton(), Qt::LeftButton);

    EXPECT_EQ(f.db.value("select count(*) from QUIRA.CLAUSULA_IN where CHAVE = 0 and NUMERO = 1002").toInt(), 1);
    EXPECT_EQ(f.db.value("select count(*) from QUIRA.CLAUSULA_IN where CHAVE = 0").toInt(), 1);
    EXPECT_EQ(f.db.value("select LISTAGG(NUMERO, ',') WITHIN GROUP (ORDER BY NUMERO) from QUIRA.CLAUSULA_IN where CHAVE = 2").toString(), "3,4");
    ASSERT_EQ(recording->documents().size(), 2u);
    EXPECT_EQ(recording->documents()[0].settings.lines, 36);
    EXPECT_EQ(recording->documents()[0].settings.columns, 80);
    EXPECT_EQ(f.duplicataState(1), "G");
    EXPECT_EQ(f.duplicataState(3), "I");
    EXPECT_EQ(f.duplicataState(4), "I");

    EXPECT_EQ(grid->SelectedRows().size(), 1u);  // the choice outlives the printing
    // Both invoices, chosen with the control key: the conditions are not asked again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      grid->visualRect(grid->model()->index(0, 0)).center());
    QTest::mouseClick(f.screen.duplicatasButton(), Qt::LeftButton);
    EXPECT_EQ(f.db.value("select count(*) from QUIRA.CLAUSULA_IN where CHAVE = 0").toInt(), 2);
    EXPECT_EQ(recording->documents().size(), 6u);
    EXPECT_EQ(std::count_if(answerer.boxes().begin(), answerer.boxes().end(),
                            [](const vcl::RecordedBox &b) { return b.isInput; }),
              1);
}

} // namespace
