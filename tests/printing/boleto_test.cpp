// The five boleto forms: every text of a page against the form's table, the numbers the
// titles get, the values' formats, the conditional lines, and what a cancelled set-up,
// a failing printer or a failing mark leave behind.

#include "src/printing/boleto_form.h"
#include "src/printing/impressao_boleto.h"
#include "tests/printing/boleto_rows.h"
#include "tests/printing/printing_fixture.h"

#include "platform/db/field.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/textprinter/setup_dialog.h"
#include "platform/vcl/answerer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <sqlite3.h>
#include <sys/stat.h>

namespace boleto_test {

using namespace quira::printing;
using namespace quira::printing::test;
using textprinter::comp12;
using textprinter::comp17;
using textprinter::comp20;
using textprinter::negrito;
using Outcome = textprinter::RecordedDocument::Outcome;

namespace {

using Printer = void (*)(db::TDataSet &, textprinter::TTextPrinter &);

// The names are also the keys of kTable and kPages and are compared exactly, so a form renamed
// here has to be renamed there.
const struct {
    const char *name;
    Printer print;
} kPrinters[] = {
    {"Sorvani", ImpressaoBoletoSorvani},
    {"Banco do Brasil", ImprimeBoletosNotaSaidaBancoDoBrasil},
    {"Bradesco", ImprimeBoletosNotaSaidaBradesco},
    {"Credinosp", ImprimeBoletosNotaSaidaCredinosp},
    {"Real", ImprimeBoletosNotaSaidaReal},
};

Printer printerNamed(const QString &name)
{
    for (const auto &p : kPrinters)
        if (name == QLatin1String(p.name))
            return p.print;
    // Callers call the result straight away, so a name passed in has to be one from kPrinters.
    return nullptr;
}

// The forms' tables with the typical title numbered 1500, columns after each form's
// offset, right-aligned values at E - n (the value 1.234,50 has 8 characters).
struct Expected {
    const char *printer;
    Item item;
};
// These two strings stand before kTable because objects in a file are initialised in the order of
// their definition, and the table copies them.
const QString kCliente = "AGRO BOA VISTA LTDA, 11.222.333/0001-81";
const QString kEndereco = "AV HIGIENOPOLIS, 1500 - JD HIGIENOPOLIS";
// The rows of a form are compared as a whole list, so their order counts, and a missing or an
// extra text fails the test. An item is line, column, text and, where given, style. For example,
// 72 - 8 puts the value at column 64, and its eight characters end at column 71.
const Expected kTable[] = {
    {"Sorvani", {2, 2, "LONDRINA"}},
    {"Sorvani", {2, 62, "31/12/2026"}},
    {"Sorvani", {6, 2, "01/12/2026"}},
    {"Sorvani", {6, 14, "123-1"}},
    {"Sorvani", {6, 30, "DUPL."}},
    {"Sorvani", {6, 39, "N"}},
    {"Sorvani", {7, 72 - 8, "1.234,50"}},
    {"Sorvani", {9, 36, "R$ 4,07"}},  // 1234,50 x 0,0033 = 4,07385
    {"Sorvani", {11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"}},
    {"Sorvani", {12, 2, "NAO EFETUAR DEPOSITOS"}},
    {"Sorvani", {16, 9, kCliente}},
    {"Sorvani", {17, 9, kEndereco}},
    {"Sorvani", {18, 9, "86015-010 - LONDRINA"}},

    {"Banco do Brasil", {2, 67, "31/12/2026", negrito | comp12}},
    {"Banco do Brasil", {5, 2, "01/12/2026"}},
    {"Banco do Brasil", {5, 14, "123-1"}},
    {"Banco do Brasil", {5, 38, "DM"}},
    {"Banco do Brasil", {5, 47, "N"}},
    {"Banco do Brasil", {5, 51, "01/12/2026"}},
    {"Banco do Brasil", {6, 81 - 8, "1.234,50"}},
    {"Banco do Brasil", {8, 2, "1.500"}},
    {"Banco do Brasil", {9, 2, "Permanencia por dia: R$ 4,07"}},
    {"Banco do Brasil", {10, 2, "Apos o vencimento pagar somente no Banco do Brasil."}},
    {"Banco do Brasil", {11, 2, "CNPJ cedente : 11.222.333/0001-81"}},
    {"Banco do Brasil", {12, 2, "PROTESTAR 05 DIAS APOS O VENCIMENTO"}},
    {"Banco do Brasil", {15, 6, kCliente}},
    {"Banco do Brasil", {16, 6, kEndereco}},
    {"Banco do Brasil", {17, 6, "86015-010 - LONDRINA"}},
    {"Banco do Brasil", {17, 81 - 6, "100/10"}},

    {"Bradesco", {1, 68, "31/12/2026", negrito | comp12}},
    {"Bradesco", {2, 1, "LONDRINA"}},
    {"Bradesco", {5, 1, "01/12/2026"}},
    {"Bradesco", {5, 13, "123-1"}},
    {"Bradesco", {5, 43, "01/12/2026"}},
    {"Bradesco", {6, 78 - 8, "1.234,50"}},
    {"Bradesco", {8, 1, "R$ 37,04"}},
    {"Bradesco", {8, 23, "20/12/2026"}},
    {"Bradesco", {8, 35, "R$ 4,07"}},
    {"Bradesco", {10, 1, "1.500"}},
    {"Bradesco", {11, 1, "CNPJ cedente: 11.222.333/0001-81"}},
    {"Bradesco", {12, 1, "PROTESTAR 05 DIAS APOS O VENCIMENTO"}},
    {"Bradesco", {14, 1, " "}},
    {"Bradesco", {15, 5, "AGRO BOA VISTA LTDA - 11.222.333/0001-81"}},
    {"Bradesco", {16, 5, kEndereco}},
    {"Bradesco", {17, 5, "86015-010 - LONDRINA - PR"}},
    {"Bradesco", {17, 78 - 6, "100/10"}},

    {"Credinosp", {3, 62, "31/12/2026", negrito | comp12}},
    {"Credinosp", {7, 1, "01/12/2026"}},
    {"Credinosp", {7, 13, "123-1"}},
    {"Credinosp", {7, 44, "01/12/2026", comp17}},
    {"Credinosp", {9, 70 - 8, "1.234,50"}},
    {"Credinosp", {12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", comp12}},
    {"Credinosp", {13, 1, "DE 5% AO MES", comp12}},
    {"Credinosp", {15, 1, "Nota Fiscal: 101/102/103", comp20}},
    {"Credinosp", {21, 3, "AGRO BOA VISTA LTDA - 11.222.333/0001-81", comp20}},
    {"Credinosp", {22, 3, kEndereco, comp20}},
    {"Credinosp", {23, 3, "86015-010 - LONDRINA - PR", comp20}},

    {"Real", {2, 1, "LONDRINA"}},
    {"Real", {2, 68, "31/12/2026", negrito | comp12}},
    {"Real", {6, 1, "01/12/2026"}},
    {"Real", {6, 13, "123-1"}},
    {"Real", {6, 47, "01/12/2026"}},
    {"Real", {7, 78 - 8, "1.234,50"}},
    {"Real", {9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"}},
    {"Real", {10, 1, "AO MES"}},
    {"Real", {12, 1, "Nota Fiscal: 101/102/103", comp20}},
    {"Real", {15, 5, "AGRO BOA VISTA LTDA - 11.222.333/0001-81", comp20}},
    {"Real", {16, 5, kEndereco, comp20}},
    {"Real", {17, 5, "86015-010 - LONDRINA - PR", comp20}},
};

// The page each printer sets: lines, columns, lines per inch, default pitch.
const struct {
    // Credinosp has 32 lines at eight to the inch, the others 24 at six: both make a page four
    // inches high.
    const char *printer;
    int lines;
    int columns;
    textprinter::TLinhasPorPolegada lpp;
    textprinter::TFonteTamanho pitch;
} kPages[] = {
    {"Sorvani", 24, 82, textprinter::TLinhasPorPolegada::Seis, textprinter::TFonteTamanho::S12cpp},
    {"Banco do Brasil", 24, 82, textprinter::TLinhasPorPolegada::Seis, textprinter::TFonteTamanho::S12cpp},
    {"Bradesco", 24, 82, textprinter::TLinhasPorPolegada::Seis, textprinter::TFonteTamanho::S12cpp},
    {"Credinosp", 32, 82, textprinter::TLinhasPorPolegada::Oito, textprinter::TFonteTamanho::S12cpp},
    {"Real", 24, 82, textprinter::TLinhasPorPolegada::Seis, textprinter::TFonteTamanho::S12cpp},
};

struct BoletoRun : ::testing::Test {
    DemoDatabase db;
    RecordingPrinter printer;
    BoletoRows rows;

    // The records differ in their title number alone; all carry 1500 as the first bank number.
    void addTitles(std::initializer_list<qint64> titles)
    {
        for (qint64 t : titles)
            rows.add(typicalBoleto(t));
    }
    // Gives "A/" for a title that is not marked and, for example, "I/1500" for one marked as
    // printed under bank number 1500.
    QString situacao(int title)
    {
        return db.value(QString("select SITUACAO || '/' || NUMERO_TITULO_BANCO from QUIRA_FIN.TITULO_RECEBER"
                                " where SEQUENCIAL_TITULO_RECEBER = %1").arg(title)).toString();
    }
    // Looks at the last document recorded, so it has to be read before the next run prints. The
    // index counts from 0, and at() throws when the page does not exist.
    std::vector<Item> page(int index) const { return itemsOf(printer.recording->last().pages.at(size_t(index))); }
};

TEST_F(BoletoRun, EveryTextOfEachFormIsWhereItsTableSays)
{
    SetupAnswers setup;
    for (const auto &p : kPrinters) {
        SCOPED_TRACE(p.name);
        // Every form gets its own data set, so none starts from the position where the run before
        // it stopped.
        BoletoRows three;
        for (qint64 t : {1, 2, 3})
            three.add(typicalBoleto(t));
        // A dialog's own printer, as the host configures it: the printers set their page on it.
        RecordingPrinter fresh;
        p.print(three, fresh.RDprint);
        ASSERT_EQ(fresh.recording->documents().size(), 1u);
        const textprinter::RecordedDocument &d = fresh.recording->last();
        std::vector<Item> expected;
        for (const Expected &e : kTable)
            if (QLatin1String(e.printer) == QLatin1String(p.name))
                expected.push_back(e.item);
        // Fatal, because pages 0 and 2 are read below.
        ASSERT_EQ(d.pages.size(), 3u);  // one form a title, no page after the last
        EXPECT_EQ(itemsOf(d.pages[0]), expected);
        for (const auto &pg : kPages)
            if (QLatin1String(pg.printer) == QLatin1String(p.name)) {
                EXPECT_EQ(d.settings.lines, pg.lines);
                EXPECT_EQ(d.settings.columns, pg.columns);
                EXPECT_EQ(d.settings.lpp, pg.lpp);
                EXPECT_EQ(d.settings.pitch, pg.pitch);
            }
        // The first page is compared text by text. For the last one it is enough that it is filled
        // in, since its bank number differs from the table's.
        EXPECT_TRUE(d.pages[2].items.size() > 5);
        EXPECT_TRUE(d.overflows().empty());
    }
}

TEST_F(BoletoRun, TitlesGetConsecutiveBankNumbersPrintedWithTheThousandsSeparator)
{
    SetupAnswers setup;
    addTitles({1, 2, 3});
    for (const char *name : {"Banco do Brasil", "Bradesco"}) {
        SCOPED_TRACE(name);
        // The run before has moved the data set, so it goes back to the first title. The second
        // form prints titles that the first has already marked, and they are expected to get the
        // same numbers again.
        rows.First();
        printerNamed(name)(rows, printer.RDprint);
        // The place of the bank number on the two forms, the same as in kTable.
        const int line = QLatin1String(name) == QLatin1String("Bradesco") ? 10 : 8;
        const int column = QLatin1String(name) == QLatin1String("Bradesco") ? 1 : 2;
        for (int p = 0; p < 3; ++p) {
            const auto items = page(p);
            // Pages 0, 1 and 2 are expected to show 1.500, 1.501 and 1.502; the separator is for
            // print, as the database holds 1500 without it.
            EXPECT_NE(std::find(items.begin(), items.end(), Item{line, column, QString("1.50%1").arg(p)}), items.end());
        }
        EXPECT_EQ(situacao(1), "I/1500");
        EXPECT_EQ(situacao(2), "I/1501");
        EXPECT_EQ(situacao(3), "I/1502");
    }
    // Title 4 was not in the data set, so it stays unmarked.
    EXPECT_EQ(situacao(4), "A/");
}

TEST_F(BoletoRun, ValueEndsInTheColumnBeforeItsEnd)
{
    SetupAnswers setup;
    addTitles({1});
    ImprimeBoletosNotaSaidaBancoDoBrasil(rows, printer.RDprint);
    const auto &items = printer.recording->last().pages[0].items;
    const auto value = std::find_if(items.begin(), items.end(), [](const auto &i) { return i.text == "1.234,50"; });
    ASSERT_NE(value, items.end());
    // The value starts at column 73, which is 81 - 8, and 73 + 8 - 1 = 80 is the column of its
    // last digit.
    EXPECT_EQ(value->column + value->text.size() - 1, 80);
}

TEST_F(BoletoRun, TheSurchargeIsAnnouncedOnlyBelowTheMinimum)
{
    SetupAnswers setup;
    // The typical title has a minimum of 50.0 and a surcharge of 3.5. A value equal to the minimum
    // is not below it, so 50.0 announces nothing.
    for (const auto &[valor, announced] : {std::pair{49.99, true}, std::pair{50.0, false}, std::pair{50.01, false}}) {
        BoletoRows one;
        BoletoValues v = typicalBoleto(1);
        v["VALOR"] = valor;
        one.add(v);
        ImprimeBoletosNotaSaidaBradesco(one, printer.RDprint);
        const auto items = page(0);
        const bool found = std::find(items.begin(), items.end(), Item{13, 1, "Taxa Adicional: 3,50"}) != items.end();
        EXPECT_EQ(found, announced) << valor;
    }
}

TEST_F(BoletoRun, InvoiceLinesFollowTheCooperativeAndAreCutAt55And166)
{
    SetupAnswers setup;
    addTitles({1});
    // With cooperative 0 the invoice line is left out, although the title still has its invoice
    // numbers.
    db.host.exec("update QUIRA.CONFIG_QUIRA set CODIGO_COOPERATIVA = 0");
    for (const char *name : {"Credinosp", "Real"}) {
        rows.First();
        printerNamed(name)(rows, printer.RDprint);
        for (const Item &i : page(0))
            EXPECT_FALSE(i.text.startsWith("Nota Fiscal")) << name;
    }
    // Forty invoice numbers: 212 characters, of which the two lines take 166.
    db.host.exec("update QUIRA.CONFIG_QUIRA set CODIGO_COOPERATIVA = 7");
    // Removes the numbers the demo title comes with, so that the text consists of the forty
    // inserted below and nothing else.
    db.host.exec("delete from QUIRA_FIN.TITULO_RECEBER_OBSERVACAO");
    QStringList numbers;
    for (int n = 0; n < 40; ++n) {
        numbers << QString::number(1001 + n);
        db.host.exec(QString("insert into QUIRA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO,"
                             " SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) values (%1, 1, '%2')").arg(n + 1).arg(1001 + n));
    }
    const QString text = "Nota Fiscal: " + numbers.join('/');
    // 13 characters of heading, 40 numbers of 4 digits and 39 slashes: 13 + 160 + 39 = 212.
    ASSERT_EQ(text.size(), 212);
    // The line where a form starts the invoice text; the rest goes on the line right below it.
    const struct {
        const char *name;
        int first;
    } lines[] = {{"Credinosp", 15}, {"Real", 12}};
    for (const auto &l : lines) {
        rows.First();
        printerNamed(l.name)(rows, printer.RDprint);
        const auto items = page(0);
        EXPECT_NE(std::find(items.begin(), items.end(), Item{l.first, 1, text.left(55), comp20}), items.end()) << l.name;
        // The second line takes characters 55 to 165, counted from 0. With the 55 of the first
        // line that makes 166, and the last 46 of the 212 are not printed.
        EXPECT_NE(std::find(items.begin(), items.end(), Item{l.first + 1, 1, text.mid(55, 111), comp20}), items.end())
            << l.name;
        EXPECT_TRUE(printer.recording->last().overflows().empty()) << l.name;  // 111 characters at 20 cpi fit
    }
}

// The late charge of a day is the exact product rounded once, half away from zero.
TEST_F(BoletoRun, SorvanisDailyChargeIsRoundedHalfAwayFromZero)
{
    SetupAnswers setup;
    // The double nearest to 0.825 lies slightly below it, so rounding that binary value would
    // print 0,82. The second case therefore fails if the product is not taken in decimal.
    const struct {
        double valor;
        double mora;
        const char *printed;
    } cases[] = {
        {1.00, 0.005, "R$ 0,01"},       // exactly half a cent
        {250.00, 0.0033, "R$ 0,83"},    // 0,825: half-even would give 0,82
        {0.99, 0.00505, "R$ 0,00"},     // 0,0049995: rounding to four places first would give 0,01
        {1234.50, 0.0033, "R$ 4,07"},
        {1000.00, 0.001667, "R$ 1,67"}, // 5% a month, per day
    };
    for (const auto &c : cases) {
        BoletoRows one;
        BoletoValues v = typicalBoleto(1);
        v["VALOR"] = c.valor;
        v["MORA"] = c.mora;
        one.add(v);
        ImpressaoBoletoSorvani(one, printer.RDprint);
        const auto items = page(0);
        EXPECT_NE(std::find(items.begin(), items.end(), Item{9, 36, c.printed}), items.end()) << c.valor << " " << c.mora;
    }
}

TEST_F(BoletoRun, AnEmptyDataSetShowsTheSetupAndMarksNothing)
{
    SetupAnswers setup;
    // Opened by hand, because add, which would have opened it, is not called.
    rows.Open();
    ImprimeBoletosNotaSaidaBradesco(rows, printer.RDprint);
    EXPECT_EQ(setup.asked, 1);
    ASSERT_EQ(printer.recording->documents().size(), 1u);
    // The run without titles still leaves a document of one page, with no text on it.
    EXPECT_EQ(printer.recording->last().pages.size(), 1u);
    EXPECT_TRUE(printer.recording->last().pages[0].items.empty());
    EXPECT_FALSE(printer.RDprint.Aberto());
    EXPECT_EQ(db.value("select count(*) from QUIRA_FIN.TITULO_RECEBER where SITUACAO = 'I'").toInt(), 0);
}

TEST_F(BoletoRun, ACancelledSetupPrintsAndMarksNothing)
{
    // The single false is the answer to the set-up: the user cancels.
    SetupAnswers setup({false});
    addTitles({1, 2, 3});
    ImprimeBoletosNotaSaidaBancoDoBrasil(rows, printer.RDprint);
    EXPECT_EQ(printer.recording->count(Outcome::Sent), 0);
    // The cancelled document is recorded as discarded, and the report is closed, so the same
    // printer object can be used again.
    EXPECT_EQ(printer.recording->count(Outcome::Discarded), 1);
    EXPECT_FALSE(printer.RDprint.Aberto());
    for (int t : {1, 2, 3})
        EXPECT_EQ(situacao(t), "A/");
}

// A printer port that answers "no": lp exits 1.
struct FailingQueue {
    QTemporaryDir dir;
    // Initialised before the constructor's body runs, so it holds the PATH from before the change.
    QByteArray path = qgetenv("PATH");
    FailingQueue()
    {
        QFile lp(dir.filePath("lp"));
        lp.open(QIODevice::WriteOnly);
        lp.write("#!/bin/sh\necho 'lp: Unable to connect to the printer' >&2\nexit 1\n");
        // Closed here so that the script is completely written before anything runs it.
        lp.close();
        ::chmod(QFile::encodeName(lp.fileName()).constData(), 0755);
        // The directory goes in front of the old PATH, so this lp is found before the system's
        // own.
        qputenv("PATH", QFile::encodeName(dir.path()) + ":" + path);
        // Sends LPT1 to a CUPS queue, the way that leads to the lp command.
        textprinter::setPortTargets({{"LPT1", "cups:Matricial"}});
    }
    // PATH and the port targets belong to the whole process, so both are put back for the tests
    // that run afterwards.
    ~FailingQueue()
    {
        qputenv("PATH", path);
        textprinter::setPortTargets({});
    }
};

TEST_F(BoletoRun, AFailingPrinterTakesEveryMarkBackAndLeavesNoReportOpen)
{
    SetupAnswers setup;
    FailingQueue queue;
    addTitles({1, 2, 3});
    textprinter::TTextPrinter RDprint;  // the real port
    RDprint.TamanhoQteLinhas = 24;
    RDprint.PortaComunicacao = "LPT1";
    // Caught by hand instead of with EXPECT_THROW, because the text is checked as well: it names
    // the port and its target, and ends with what lp wrote to its error output.
    try {
        ImprimeBoletosNotaSaidaBradesco(rows, RDprint);
        FAIL() << "no error";
    } catch (const textprinter::RawSendError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Não foi possível enviar a impressão à porta LPT1 (cups:Matricial): lp: Unable to connect to the printer");
    }
    EXPECT_FALSE(RDprint.Aberto());
    // The failure comes from sending the print, and by then no title may be left marked, nor a
    // transaction left open.
    for (int t : {1, 2, 3})
        EXPECT_EQ(situacao(t), "A/");
    EXPECT_FALSE(db.host.database().InTransaction());
}

TEST_F(BoletoRun, AFailingMarkTakesTheEarlierMarksBackAndPrintsNothing)
{
    SetupAnswers setup;
    addTitles({1, 2, 3});
    // The condition lets title 1 through and refuses title 2, so the run fails with one mark
    // already made, which it has to take back.
    refuseUpdates(db.host, "QUIRA_FIN.TITULO_RECEBER", "new.SEQUENCIAL_TITULO_RECEBER = 2", QString::fromUtf8("título bloqueado"));
    EXPECT_THROW(ImprimeBoletosNotaSaidaReal(rows, printer.RDprint), std::exception);
    EXPECT_FALSE(printer.RDprint.Aberto());
    EXPECT_EQ(printer.recording->count(Outcome::Sent), 0);
    EXPECT_EQ(printer.recording->count(Outcome::Discarded), 1);
    for (int t : {1, 2, 3})
        EXPECT_EQ(situacao(t), "A/");
}

TEST_F(BoletoRun, InsideTheHostsTransactionTheMarksAreASavepoint)
{
    SetupAnswers setup;
    addTitles({1, 2});
    db.host.database().StartTransaction();
    // Title 4 is not among those printed, so its new NUMERO_TITULO is the host's own work and
    // shows whether that survives the failed run.
    db.host.exec("update QUIRA_FIN.TITULO_RECEBER set NUMERO_TITULO = 'HOST' where SEQUENCIAL_TITULO_RECEBER = 4");
    refuseUpdates(db.host, "QUIRA_FIN.TITULO_RECEBER", "new.SEQUENCIAL_TITULO_RECEBER = 2", QString::fromUtf8("título bloqueado"));
    EXPECT_THROW(ImprimeBoletosNotaSaidaBancoDoBrasil(rows, printer.RDprint), std::exception);
    // The host's own work is still there, in its transaction; only the marks went.
    EXPECT_TRUE(db.host.database().InTransaction());
    EXPECT_EQ(db.value("select NUMERO_TITULO from QUIRA_FIN.TITULO_RECEBER where SEQUENCIAL_TITULO_RECEBER = 4").toString(), "HOST");
    EXPECT_EQ(situacao(1), "A/");
    // With the refusal lifted, the same titles are printed again from the first record. They get
    // 1500 and 1501, so the failed run has used up no number.
    allowUpdates(db.host, "QUIRA_FIN.TITULO_RECEBER");
    rows.First();
    ImprimeBoletosNotaSaidaBancoDoBrasil(rows, printer.RDprint);
    // Printed: the run's commit commits the connection's work, as it always did.
    EXPECT_FALSE(db.host.database().InTransaction());
    EXPECT_EQ(situacao(1), "I/1500");
    EXPECT_EQ(situacao(2), "I/1501");
}

TEST_F(BoletoRun, AMissingColumnEndsTheCallWithTheDataSetsErrorAndNoReportOpen)
{
    SetupAnswers setup;
    // Has the two columns that number a title and none of the others, so the run fails on a column
    // it needs for the page.
    db::TMemTable partial;
    partial.AddFieldDef("numero_primeiro_boleto", db::ftString, 10);
    partial.AddFieldDef("sequencial_titulo_receber", db::ftInteger);
    partial.Open();
    partial.Append();
    partial.FieldByName("numero_primeiro_boleto")->SetAsString("10");
    partial.FieldByName("sequencial_titulo_receber")->SetAsInteger(1);
    partial.Post();
    EXPECT_THROW(ImpressaoBoletoSorvani(partial, printer.RDprint), std::exception);
    EXPECT_FALSE(printer.RDprint.Aberto());
    EXPECT_EQ(situacao(1), "A/");
}

} // namespace

} // namespace boleto_test

namespace boleto_test {

// Each bank's forms carry their own series, in each company: a number is refused only
// where the same form of the same company gave it to another title.
TEST_F(BoletoRun, ABankNumberIsRefusedOnlyWithinItsFormsSeriesAndCompany)
{
    // The first title has always been printed on the Bradesco form for company 1 with number 1500.
    // Banco do Brasil has another series, and company 2 its own, so 1500 is free in both. In the
    // last row form and company are the same, and 1500 is refused.
    const struct {
        const char *second;
        int companyOfTheSecondTitle;
        bool accepted;
    } kCases[] = {
        {"Banco do Brasil", 1, true},
        {"Bradesco", 2, true},
        {"Bradesco", 1, false},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1, empresa %2").arg(c.second).arg(c.companyOfTheSecondTitle).toStdString());
        // The cases share one database. Clearing the numbers given and resetting both titles lets
        // each case start with 1500 unused.
        db.host.exec("delete from QUIRA_FIN.BOLETO_NUMERO");
        db.host.exec("update QUIRA_FIN.TITULO_RECEBER set NUMERO_TITULO_BANCO = null, SITUACAO = 'A', CODIGO_EMPRESA = 1"
                     " where SEQUENCIAL_TITULO_RECEBER in (1, 2)");
        db.host.exec(QStringLiteral("update QUIRA_FIN.TITULO_RECEBER set CODIGO_EMPRESA = %1"
                                    " where SEQUENCIAL_TITULO_RECEBER = 2")
                         .arg(c.companyOfTheSecondTitle));
        SetupAnswers setup;
        // Two separate runs that both start at 1500, for different titles: that is the clash under
        // test.
        BoletoRows first, second;
        first.add(typicalBoleto(1));
        second.add(typicalBoleto(2));
        ImprimeBoletosNotaSaidaBradesco(first, printer.RDprint);
        ASSERT_EQ(situacao(1), "I/1500");
        // The printer is shared by the cases too, so the second run is judged by how much the
        // count grows.
        const int sent = printer.recording->count(Outcome::Sent);
        if (c.accepted) {
            printerNamed(c.second)(second, printer.RDprint);
            EXPECT_EQ(situacao(2), "I/1500");
            EXPECT_EQ(printer.recording->count(Outcome::Sent), sent + 1);
        } else {
            EXPECT_THROW(printerNamed(c.second)(second, printer.RDprint), std::exception);
            EXPECT_EQ(situacao(2), "A/");
            EXPECT_EQ(printer.recording->count(Outcome::Sent), sent);
        }
        // Whether the second run was accepted or refused, no run stays registered once it has
        // ended.
        EXPECT_EQ(db.value("select count(*) from QUIRA_FIN.IMPRESSAO_FORMULARIO").toInt(), 0);
    }
}

} // namespace boleto_test

namespace boleto_test {

namespace {

// The demo database in a file, for another program to open.
struct FileDemo {
    // The module's database adopts the handle the host has opened, so both work on one connection
    // and share its transactions.
    explicit FileDemo(const QString &file)
        : host(quira::test::DbFixtureOptions{true, QStringLiteral("Host_Base"), {}, file})
    {
        module.AdoptHandle(host.database().Handle());
    }
    // Lets go of the handle before the members are destroyed, so the connection stays the host's
    // to close.
    ~FileDemo() { module.DetachHandle(); }
    quira::test::DbFixture host;
    db::TDatabase module{QStringLiteral("Data_Base")};
};

// Another program's write transaction on the database, as long as the test wants it.
struct OtherProgram {
    // A connection of its own to the same file, so SQLite's locks stand between it and the host as
    // they would between two programs.
    sqlite3 *handle = nullptr;
    explicit OtherProgram(const QString &file) { sqlite3_open(file.toUtf8().constData(), &handle); }
    ~OtherProgram() { sqlite3_close(handle); }
    // "begin immediate" takes the write lock at once, without writing anything; from then on
    // another connection that tries to write finds the database busy.
    void hold() { sqlite3_exec(handle, "begin immediate", nullptr, nullptr, nullptr); }
    void letGo() { sqlite3_exec(handle, "rollback", nullptr, nullptr, nullptr); }
};

// Each time the run finds the database locked it waits no time: the second time (its end,
// after the marks were refused) the other program lets go as it gives up.
struct Waits {
    OtherProgram *other;
    // Counts how many times a lock was met anew, not how many times it was retried.
    int episodes = 0;
};
// SQLite calls this when a lock stands in the way; count tells how often it has already been
// called for the same lock, so 0 means a new wait.
int busy(void *context, int count)
{
    auto *waits = static_cast<Waits *>(context);
    if (count == 0 && ++waits->episodes == 2)
        waits->other->letGo();
    // Returning 0 tells SQLite not to try again, so the statement fails as busy, even the one
    // during which the lock was let go. A later statement finds the database free.
    return 0;
}

} // namespace

// A run refused because another program held the database leaves nothing of its claim
// behind when that program lets go by the time it ends: the next run has no run to call
// interrupted.
TEST(BoletoLockWait, ARunThatWaitedOnAnotherProgramsLockLeavesNoClaimBehind)
{
    // The database has to be a real file here, as a private in-memory one cannot be opened by a
    // second connection. Declared first, the directory is removed after the connections have
    // closed.
    QTemporaryDir dir;
    const QString file = dir.filePath("demo.db");
    FileDemo demo(file);
    quira::test::DbFixture &host = demo.host;
    OtherProgram other(file);
    Waits waits{&other};
    // The set-up is the moment the other program steps in: what the run did before it found the
    // database free, and what follows finds it locked. Returning true accepts the set-up, so the
    // run goes on to its marks.
    textprinter::setSetupRunner([&](textprinter::SetupChoice &, QWidget *) {
        other.hold();
        // Installed together with the lock, so the episodes are counted from this point on.
        sqlite3_busy_handler(host.database().Handle(), busy, &waits);
        return true;
    });
    vcl::Answerer answerer;
    RecordingPrinter printer;
    BoletoRows rows;
    rows.add(typicalBoleto(1));
    EXPECT_THROW(ImprimeBoletosNotaSaidaBradesco(rows, printer.RDprint), std::exception);
    // The runner holds references to variables of this test, so it has to be taken out before they
    // go.
    textprinter::setSetupRunner(nullptr);
    // A connection has one busy handler, and setting a timeout replaces it, so the pointer to
    // waits is no longer used by the queries below.
    sqlite3_busy_timeout(host.database().Handle(), 5000);
    ASSERT_GE(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.startsWith(QString::fromUtf8("Não foi possível marcar o boleto 1500 como impresso")))
        << answerer.last().text.toStdString();
    EXPECT_EQ(printer.recording->count(Outcome::Sent), 0);
    // The marks failed in the first wait and the lock went in the second, so the run could still
    // remove its own entry here.
    EXPECT_EQ(host.value("select count(*) from QUIRA_FIN.IMPRESSAO_FORMULARIO").toInt(), 0);
}

} // namespace boleto_test
