// The Quenhardel duplicatas: "Dup.txt" of the demo romaneio against the form's table, the
// marks, the marchant's alternative duplicatas, and what a failed write or hand-over
// leaves.

#include "src/common/extenso.h"
#include "src/printing/duplicata_quenhardel.h"
#include "tests/printing/invoice_fixture.h"
#include "tests/support/test_paths.h"

#include "platform/db/query.h"
#include "platform/rtl/text_file.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/answerer.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quira::printing;
using namespace quira::printing::test;

namespace {

// One duplicata as the form's table lays it out: 36 lines, each field after its blanks.
struct DuplicataFields {
    // The expected texts as they stand in the file, accents included; the source holds them as
    // UTF-8. The words of the amount have three lines, of which unused ones are empty texts.
    const char *emissao, *nota, *valor, *numero, *vencimento, *razao, *endereco, *cidade, *uf, *cep, *cgc, *ie;
    const char *extenso[3];
};

// The blanks count from the end of the previous field, not from the left edge, so a field's column
// depends on the lengths of those before it.
QString after(int blanks, const QString &text) { return QString(blanks, ' ') + text; }

// Builds the 36 lines of one form. Lines not set here stay empty and are compared too, so a stray
// text anywhere in a printed form fails the test.
QStringList tableForm(const DuplicataFields &d)
{
    auto s = [](const char *t) { return QString::fromUtf8(t); };
    QStringList lines(36);
    lines[0] = "\x1b\x0f";
    lines[5] = after(90, s(d.emissao));
    // For the first demo title the fields start at 38, 61 (38 + 6 + 17), 86 (61 + 8 + 17) and 100
    // (86 + 5 + 9), counted from zero. With the shorter "500,00" of the second, the last two start
    // two columns further left.
    lines[9] = after(38, s(d.nota)) + after(17, s(d.valor)) + after(17, s(d.numero)) + after(9, s(d.vencimento));
    lines[16] = after(47, s(d.razao));
    lines[17] = after(47, s(d.endereco));
    lines[18] = after(47, s(d.cidade)) + after(54, s(d.uf));
    lines[19] = after(47, s(d.cidade) + " - " + s(d.uf)) + after(43, s(d.cep));
    lines[20] = after(47, s(d.endereco));
    lines[21] = after(47, s(d.cgc)) + after(43, s(d.ie));
    // An unused line of words still carries its 47 blanks, unlike the empty lines of the form.
    for (int i = 0; i < 3; ++i)
        lines[24 + i] = after(47, s(d.extenso[i]));
    return lines;
}

// In the order of printing, which the tests rely on when they take kDemo[i] for the i-th form. The
// last title falls due on its day of issue and its date is printed like the others'.
const DuplicataFields kDemo[] = {
    {"01/12/2026", "000123", "1.500,00", "123-1", "31/12/2026", "Agropecuária Boa Vista Ltda", "Rua das Palmeiras, 120",
     "Londrina", "PR", "86010-000", "45738192000176", "9012345678", {"UM MIL E QUINHENTOS REAIS", "", ""}},
    {"01/12/2026", "000123", "500,00", "123-2", "05/02/2027", "Agropecuária Boa Vista Ltda", "Rua das Palmeiras, 120",
     "Londrina", "PR", "86010-000", "45738192000176", "9012345678", {"QUINHENTOS REAIS", "", ""}},
    {"01/12/2026", "000124", "617,25", "124-1", "15/01/2027", "João da Silva Pereira", "Rua São Jorge, 45", "Cambé",
     "PR", "86181-000", "38610422747", "ISENTO", {"SEISCENTOS E DEZESSETE REAIS E VINTE E CINCO CENTAVOS", "", ""}},
    {"01/12/2026", "000124", "617,25", "124-2", "01/12/2026", "João da Silva Pereira", "Rua São Jorge, 45", "Cambé",
     "PR", "86181-000", "38610422747", "ISENTO", {"SEISCENTOS E DEZESSETE REAIS E VINTE E CINCO CENTAVOS", "", ""}},
};

// Reads the file anew at each call, so after a second printing it gives the second one's lines.
QStringList dupTxt() { return rtl::readTextLines(QDir::current().filePath("Dup.txt")); }

// For comparisons where the code page and the line ends count, which reading by lines would hide.
// A file that cannot be opened gives the same empty result as an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Quenhardel, TheDemoRomaneiosDupTxtIsItsGoldenFileAndFollowsTheFormsTable)
{
    InvoiceFixture f;
    f.choose(1);
    ImpressaoDuplicataQuenhardel(f.form);

    QStringList expected;
    for (const DuplicataFields &d : kDemo)
        expected << tableForm(d);
    // The closing line comes once, after the last form, and not after each.
    expected << "\x1b\x12";
    EXPECT_EQ(dupTxt(), expected);
    EXPECT_EQ(dupTxt().size(), 4 * 36 + 1);  // every duplicata, the last one too, 36 lines
    EXPECT_EQ(dupTxt()[9].indexOf("000123"), 38);
    EXPECT_EQ(dupTxt()[9].indexOf("1.500,00"), 38 + 6 + 17);

    const QString path = QDir::current().filePath("Dup.txt");
    EXPECT_EQ(f.form.ArquivoDuplicata, path);
    const QByteArray written = bytesOf(path);
    // With this variable set, the golden file is rewritten from this run and the comparison below
    // then matches by construction. The block must end before that comparison: leaving it closes
    // the file, which writes out what is still buffered.
    if (qEnvironmentVariableIsSet("QUIRA_UPDATE_GOLDEN")) {
        QFile golden(quira::test::fixturePath(u"printing/Dup.txt"));
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(written);
    }
    EXPECT_EQ(written, bytesOf(quira::test::fixturePath(u"printing/Dup.txt")));
    // The escape ends at the "r", which is no hex digit; a following letter from a to f would be
    // read as part of it.
    EXPECT_TRUE(written.contains("Agropecu\xe1ria"));  // the system's single-byte code page
    EXPECT_TRUE(written.endsWith("\x1b\x12\r\n"));

    // Handed to PRN whole, and only then marked; the port, whose line names no code page,
    // gets the accents folded to the plain letters any ESC/P table prints.
    ASSERT_EQ(f.spool().size(), 1);
    QByteArray folded = written;
    // These are the accented letters of the demo texts; a new one in the data needs a pair here.
    // One byte replaces one byte, so the columns stay where they were. The first pair names its
    // type, which the two after it take over.
    for (const auto &[accented, plain] : {std::pair{"\xe1", "a"}, {"\xe3", "a"}, {"\xe9", "e"}})
        folded.replace(accented, plain);
    EXPECT_TRUE(folded.contains("Agropecuaria Boa Vista Ltda") && folded.contains("Rua Sao Jorge"));
    EXPECT_EQ(bytesOf(f.spoolFolder() + "/" + f.spool().first()), folded);
    for (int t : {1, 2, 3, 4})
        EXPECT_EQ(f.duplicataState(t), "I") << t;
    // The words of the last duplicata stay in the screen's members.
    EXPECT_EQ(f.form.ExtensoDuplicata, "seiscentos e dezessete reais e vinte e cinco centavos");
}

TEST(Quenhardel, APrintedDuplicataIsPrintedAgainAndOnlyGeneratedOnesAreMarked)
{
    InvoiceFixture f;
    // Title 2 starts as printed and title 3 with another mark. Both are printed again with the
    // rest, but 3 keeps its "C": the step to "I" is taken from "G".
    f.db.host.exec("update QUIRA_FIN.TITULO_RECEBER set SITUACAO_DUPLICATA = 'I' where SEQUENCIAL_TITULO_RECEBER = 2");
    f.db.host.exec("update QUIRA_FIN.TITULO_RECEBER set SITUACAO_DUPLICATA = 'C' where SEQUENCIAL_TITULO_RECEBER = 3");
    f.choose(1);
    ImpressaoDuplicataQuenhardel(f.form);
    EXPECT_EQ(dupTxt().size(), 4 * 36 + 1);
    EXPECT_EQ(dupTxt()[36 + 9], tableForm(kDemo[1])[9]);
    EXPECT_EQ(f.duplicataState(1), "I");
    EXPECT_EQ(f.duplicataState(2), "I");
    EXPECT_EQ(f.duplicataState(3), "C");
    EXPECT_EQ(f.duplicataState(4), "I");
}

// Once Dup.txt is at the port the clerk reads which duplicatas went, where the port took
// them and the file that stays.
TEST(Quenhardel, AfterPrintingTheClerkIsToldWhichDuplicatasWentWhere)
{
    InvoiceFixture f;
    vcl::Answerer answerer;
    // The second argument narrows romaneio 1 to nota 124, which leaves two titles.
    f.choose(1, {124});
    ImpressaoDuplicataQuenhardel(f.form);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text,
              QString::fromUtf8("2 duplicatas impressas (títulos 124-1 e 124-2) na pasta %1 (arquivo %2, porta PRN).")
                  .arg(f.spoolFolder(), QDir::current().filePath("Dup.txt")));
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
}

TEST(Quenhardel, WordsAreSplitAtNinety)
{
    InvoiceFixture f;
    f.db.host.exec("update QUIRA_FIN.TITULO_RECEBER set VALOR = 345744.54 where SEQUENCIAL_TITULO_RECEBER = 1");
    f.choose(1, {123});
    ImpressaoDuplicataQuenhardel(f.form);
    const QString words = "TREZENTOS E QUARENTA E CINCO MIL, SETECENTOS E QUARENTA E QUATRO REAIS E CINQUENTA E "
                          "QUATRO CENTAVOS";
    // Guards the numbers of this test: 100 characters give one line of 90 and one of 10. The cut
    // does not look for a blank, so the second line starts inside QUATRO, with "O CENTAVOS".
    ASSERT_EQ(words.size(), 100);
    const QStringList lines = dupTxt();
    EXPECT_EQ(lines[24], after(47, words.left(90)));
    EXPECT_EQ(lines[25], after(47, words.mid(90)));
    EXPECT_EQ(lines[26], QString(47, ' '));
}

TEST(Quenhardel, AnExtensoTheHostHandsSpellsTheAmountsInItsOwnCurrency)
{
    InvoiceFixture f;
    // The form is given a pointer to this object, which stays the test's own and has to live until
    // the printing is done.
    quira::common::TExtenso pesos;
    pesos.setCurrency({"peso", "pesos", "centavo", "centavos"});
    f.form.Extenso1 = &pesos;
    f.choose(1, {124});
    ImpressaoDuplicataQuenhardel(f.form);
    const QStringList lines = dupTxt();
    ASSERT_GE(lines.size(), 25);
    EXPECT_EQ(lines[24], after(47, "SEISCENTOS E DEZESSETE PESOS E VINTE E CINCO CENTAVOS"));
    // The caller's object is the one used for the spelling, so it holds the last amount printed,
    // 617,25.
    EXPECT_EQ(pesos.Value(), rtl::Currency::fromCents(61725));
}

TEST(Quenhardel, WithoutDuplicatasOnlyTheClosingLineIsHandedOver)
{
    InvoiceFixture f;
    // A settlement date on both titles of nota 124 takes them out of the printing, although the
    // nota itself is still chosen.
    f.db.host.exec("update QUIRA_FIN.TITULO_RECEBER set DATA_BAIXA = DATA_EMISSAO where SEQUENCIAL_TITULO_RECEBER in (3, 4)");
    f.choose(1, {124});
    ImpressaoDuplicataQuenhardel(f.form);
    EXPECT_EQ(bytesOf("Dup.txt"), QByteArray("\x1b\x12\r\n"));
    // An empty selection is not an error: the file with its closing line still goes to the port.
    EXPECT_EQ(f.spool().size(), 1);
    EXPECT_EQ(f.db.value("select count(*) from QUIRA_FIN.TITULO_RECEBER where SITUACAO_DUPLICATA = 'I'").toInt(), 0);
}

TEST(Quenhardel, TheMarchantsDuplicatasServeTheirCallAndTheNextRomaneioPrintsItsOwn)
{
    InvoiceFixture f;
    f.choose(2);
    ImpressaoDuplicataQuenhardel(f.form);
    QStringList lines = dupTxt();
    ASSERT_EQ(lines.size(), 2 * 36 + 1);
    EXPECT_EQ(lines[9], after(38, "000130") + after(17, "2.750,00") + after(17, "130-1") + after(9, "02/01/2027"));
    EXPECT_EQ(lines[36 + 9], after(38, "000131") + after(17, "980,40") + after(17, "131-1") + after(9, "02/01/2027"));
    // The marchant's query has to be gone from the form after the call. Left there, it would serve
    // the next romaneio too, and the second half of this test would not find the four demo titles.
    EXPECT_EQ(f.form.SQLDuplicata, host::InvoiceScreen::baseDuplicataSql());

    f.choose(1);
    ImpressaoDuplicataQuenhardel(f.form);
    lines = dupTxt();
    ASSERT_EQ(lines.size(), 4 * 36 + 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[36 * i + 9], tableForm(kDemo[i])[9]) << i;
}

TEST(Quenhardel, AFileThatCannotBeWrittenIsToldAndNothingIsSentOrMarked)
{
    InvoiceFixture f;
    // A folder of that name makes the opening fail whatever rights the test runs with, which a
    // write-protected file would not do for an administrator.
    QDir().mkpath(QDir::current().filePath("Dup.txt"));  // a folder where the file should go
    f.choose(1);
    try {
        ImpressaoDuplicataQuenhardel(f.form);
        // Reached when the call returns without throwing; an exception of another type passes the
        // catch and fails the test as well.
        FAIL() << "no error";
    } catch (const rtl::TextFileError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Dup.txt")) << e.what();
    }
    EXPECT_TRUE(f.spool().isEmpty());
    EXPECT_EQ(f.db.value("select count(*) from QUIRA_FIN.TITULO_RECEBER where SITUACAO_DUPLICATA = 'I'").toInt(), 0);
}

TEST(Quenhardel, AFailedHandOverNamesItsReasonKeepsTheFileAndMarksNothing)
{
    InvoiceFixture f;
    // The file is written first and the port fails afterwards, so this covers the step between
    // writing and marking. The end of the message is the system's own text for a path that does
    // not exist.
    textprinter::setPortTargets({{"PRN", "dispositivo:/nao/existe/lp0"}});
    f.choose(1);
    try {
        ImpressaoDuplicataQuenhardel(f.form);
        FAIL() << "no error";
    } catch (const textprinter::RawSendError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Não foi possível enviar a impressão à porta PRN "
                                               "(dispositivo:/nao/existe/lp0): No such file or directory");
    }
    EXPECT_EQ(dupTxt().size(), 4 * 36 + 1);
    EXPECT_EQ(f.db.value("select count(*) from QUIRA_FIN.TITULO_RECEBER where SITUACAO_DUPLICATA = 'I'").toInt(), 0);
}

TEST(Quenhardel, MarksStayInTheHostsTransactionWithoutACommitOfTheirOwn)
{
    InvoiceFixture f;
    f.choose(1, {123});
    f.db.host.database().StartTransaction();
    ImpressaoDuplicataQuenhardel(f.form);
    // A commit inside the printing would have ended the transaction, and the rollback below could
    // no longer bring the mark back from "I" to "G".
    EXPECT_TRUE(f.db.host.database().InTransaction());
    EXPECT_EQ(f.duplicataState(1), "I");
    f.db.host.database().Rollback();
    EXPECT_EQ(f.duplicataState(1), "G");
}

} // namespace
