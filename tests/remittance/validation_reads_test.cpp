// How the validation pass reads an item's columns: a blank, an empty text, the title kind
// and a numeric title number are told from a text read into a buffer kept from item to
// item, and must answer as the texts of old did (trimmed, compared, cut to digits), for
// null, empty, blanks only, tabs, the non-breaking space and text beyond ASCII; and a
// whole item's messages, for values trimming leaves empty, are those of an empty value.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "src/remittance/fields.h"
#include "src/remittance/remittance_run.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/fake_environment.h"
#include "tests/remittance/layout_batches.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <gtest/gtest.h>

namespace validation_reads_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

// A row that, as the host's query does, writes a column into the caller's text in place,
// so that what a longer text left there would show.
class ReusingRow : public MapRow {
public:
    using MapRow::MapRow;
    void textInto(const QString &column, QString &out) const override
    {
        const QString text = MapRow::text(column);
        out.resize(0);
        out.append(text);
    }
};

struct Probe : GenericWriter {
    using Cnab240Writer::titleNumberIsNumeric;
};

// The test of old: the first 10 characters without their first "-" and then their first
// "/", trimmed, are digits only.
bool titleNumberAsOfOld(const Row &item)
{
    QString number = item.text(QStringLiteral("NUMERO_TITULO")).left(10);
    for (QChar mark : {QLatin1Char('-'), QLatin1Char('/')}) {
        const qsizetype at = number.indexOf(mark);
        if (at >= 0)
            number.remove(at, 1);
    }
    number = number.trimmed();
    return !number.isEmpty() && SomenteNumeros(number) == number;
}

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Column values as the items hold them; a null QVariant is a null column. Long ones come
// before short ones, so that a buffer that kept a longer text would answer wrongly.
const QVariant kValues[] = {
    QVariant(),
    QString(),
    QString(""),
    text("a long text of the payee's name, longer than any short code"),
    text(" "),
    text("\t"),
    text(" \t\r\n\v\f "),
    text("\u00A0"),
    text("\u2003\u3000\u2028"),
    text("\u200B"),
    text("\uFEFF"),
    text("D"),
    text(" D"),
    text("D "),
    text("d"),
    text("DD"),
    text("Dé"),
    text("é"),
    text("ção"),
    text("x"),
    QVariant(0.0),
    QVariant(12.5),
    QVariant(qlonglong(7)),
};

} // namespace

TEST(ValidationReads, ABlankIsWhatTrimmingLeavesEmpty)
{
    EXPECT_TRUE(isBlank(QString()));
    EXPECT_TRUE(isBlank(QStringView()));
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QString alone{QChar(char16_t(c))};
        const QString around = QStringLiteral(" ") + alone + QStringLiteral("\t");
        ASSERT_EQ(isBlank(alone), alone.trimmed().isEmpty()) << "U+" << std::hex << unsigned(c);
        ASSERT_EQ(isBlank(around), around.trimmed().isEmpty()) << "U+" << std::hex << unsigned(c);
    }
    // A character beyond the first plane, as its two halves.
    const QString beyond = QString::fromUcs4(U"\U0001D400", 1);
    EXPECT_EQ(isBlank(beyond), beyond.trimmed().isEmpty());
}

TEST(ValidationReads, AColumnReadIntoAKeptTextAnswersAsItsText)
{
    ReusingRow reusing;
    MapRow plain;
    for (int pass = 0; pass < 2; ++pass)
        for (const QVariant &value : kValues) {
            for (MapRow *row : {static_cast<MapRow *>(&reusing), &plain}) {
                row->values() = {{"TIPO", value}, {"CONTA_CORRENTE", value}};
                const QString t = row->text(QStringLiteral("CONTA_CORRENTE"));
                const std::string shown = (value.isNull() ? QStringLiteral("(null)") : t).toStdString();
                EXPECT_EQ(blankColumn(*row, QStringLiteral("CONTA_CORRENTE")), t.trimmed().isEmpty()) << shown;
                EXPECT_EQ(emptyColumn(*row, QStringLiteral("CONTA_CORRENTE")), t.isEmpty()) << shown;
                EXPECT_EQ(titleItem(*row), t == QLatin1String("D")) << shown;
            }
        }
    // A column the item does not have.
    EXPECT_TRUE(blankColumn(reusing, QStringLiteral("CODIGO_ISPB")));
    EXPECT_TRUE(emptyColumn(reusing, QStringLiteral("CODIGO_ISPB")));
}

TEST(ValidationReads, ATitleNumberIsNumericAsTheTextRoutineSaid)
{
    const char *numbers[] = {
        "", " ", "\t", "123", "0", " 12-3/4 ", "12/3-4", "1-2-3", "1/2/3", "-", "/", "-/", "/-", "--12",
        "//12", "12345678-/", "1234567890", "12345678901", "1234567890123", "12345-6789/0", "123456789-0",
        "123456789/0", "12 3", "\t123\t", "\u00A0123", "123\u00A0", "١٢٣", "12é", "é12", "NF-1", "12.3",
        "+12", "-12", "12-", "\u00A0-1", "0000000000", "12345/6789-",
    };
    ReusingRow row;
    for (const QVariant &number : {QVariant(), QVariant(12345.0), QVariant(qlonglong(-7))}) {
        row.values() = {{"NUMERO_TITULO", number}};
        EXPECT_EQ(Probe::titleNumberIsNumeric(row), titleNumberAsOfOld(row)) << number.toString().toStdString();
    }
    for (int pass = 0; pass < 2; ++pass)
        for (const char *n : numbers) {
            row.values() = {{"NUMERO_TITULO", text(n)}};
            EXPECT_EQ(Probe::titleNumberIsNumeric(row), titleNumberAsOfOld(row)) << n;
        }
}

namespace {

const FileWriter kCnab240Writers[] = {
    {"genérico", 756, GeraPagamentoEletronicoCNAB240},
    {"Bradesco", 237, GeraPagamentoEletronicoBradescoCNAB240},
    {"Banco do Brasil", 1, GeraPagamentoEletronicoBrasil},
    {"Itaú", 341, GeraPagamentoEletronicoItau},
    {"Santander", 33, GeraPagamentoEletronicoSantander},
    {"Real", 356, GeraPagamentoEletronicoReal},
    {"HSBC", 399, GeraPagamentoEletronicoHSBC},
};

// The log rows of a run of `w` over the items `fill` adds, with the bank's account.
QStringList logOfBatch(const FileWriter &w, const std::function<void(FakeBatch &)> &fill)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    FakeBatch b(w.bank);
    runWithAccount(w, b, fill);
    return logRows(b);
}

QStringList logOf(const FileWriter &w, const QString &modality, const QVariantMap &values,
                  const std::function<void(FakeBatch &)> &setUp = {})
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    return logOfItem(w, modality, values, setUp);
}

// The columns the validation asks to be filled in, each in turn.
const char *const kColumns[] = {
    "MODALIDADE_PAGAMENTO", "FINALIDADE_DOC", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "CARTEIRA", "NOSSO_NUMERO",
    "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "CODIGO_INDICE", "FATOR_VENCIMENTO", "LINHA_DIGITAVEL_BOLETO",
    "CODIGO_ISPB",
};
// Texts trimming leaves empty, each against the plain blank (of its length: a longer one
// would not fit a field of one position).
const char *const kBlanks[] = {"\t", "\u00A0", "\u3000"};
// Launch forms that ask for the columns above in one writer or another.
const char *const kModalities[] = {"01", "02", "03", "05", "13", "31", "41"};

} // namespace

TEST(ValidationReads, ABlankOfAnyKindGivesTheMessagesOfAPlainBlank)
{
    for (const FileWriter &w : kCnab240Writers)
        for (const char *m : kModalities)
            for (const char *column : kColumns) {
                const QStringList plain = logOf(w, QString::fromLatin1(m), {{column, QStringLiteral(" ")}});
                for (const char *b : kBlanks)
                    EXPECT_EQ(logOf(w, QString::fromLatin1(m), {{column, text(b)}}), plain)
                        << w.name << ", " << m << ", " << column << " = \"" << b << '"';
            }
}

TEST(ValidationReads, TheKindOfItemAndABlankLaunchFormAreToldAsBefore)
{
    struct Case {
        const char *type;      // TIPO
        const char *modality;  // MODALIDADE_PAGAMENTO
    };
    const Case cases[] = {{"D", "\t"}, {"D", "\u00A0"}, {"D", "01"}, {" D", "01"}, {"D ", "01"},
                          {"d", "01"}, {"", "01"}, {"Dé", "01"}, {"D", " 01"}};
    // Item 1 pays a title already settled: only a title item is told so.
    const auto settled = [](FakeBatch &b) { b.data.settled[1] = SettledTitle{1, 500}; };
    const auto check = [](const char *writer, const Case &c, const QStringList &log) {
        EXPECT_EQ(log.contains(run_messages::titulosLiquidado), text(c.type) == QLatin1String("D"))
            << writer << ", \"" << c.type << "\", \"" << c.modality << "\": " << log.join(" | ").toStdString();
        EXPECT_EQ(log.contains(run_messages::modalidadeInvalida), text(c.modality).trimmed().isEmpty()
                  && std::string(writer) != "Real")
            << writer << ", \"" << c.type << "\", \"" << c.modality << "\": " << log.join(" | ").toStdString();
    };
    for (const Case &c : cases) {
        for (const OwnLayout *w : {&kPagfor, &kPagforV2, &kUnibanco, &kSafra, &kCitibank})
            check(w->name, c, runLayout(*w, [&](LayoutBatch &b) {
                                  settled(b);
                                  b.item(text(c.modality), "100.00", 1).values().insert("TIPO", text(c.type));
                              }).log);
        for (const FileWriter &w : kCnab240Writers)
            check(w.name, c, logOf(w, text(c.modality), {{"TIPO", text(c.type)}}, settled));
    }
}

TEST(ValidationReads, EveryItemOfEveryLotIsToldWhatItsHeadersCannotTake)
{
    // The agreement code is in the file's header and in every lot's; the headers are
    // checked once a run and once a lot, and each item is told of them all the same.
    const QString agreement(21, QLatin1Char('9'));
    const char *modalities[] = {"01", "03", "01", "41", "03"};
    const auto items = [&](FakeBatch &b, qint64 from, qint64 to) {
        b.data.parameterRow->values().insert("CODIGO_CONVENIO_PAGAMENTO", agreement);
        for (qint64 key = from; key <= to; ++key)
            b.title(QString::fromLatin1(modalities[key - 1]), "100.00", key);
    };
    const qint64 count = qint64(std::size(modalities));
    for (const FileWriter &w : {kCnab240Writers[0], kCnab240Writers[1]}) {
        QStringList oneByOne;
        for (qint64 key = 1; key <= count; ++key)
            oneByOne << logOfBatch(w, [&](FakeBatch &b) { items(b, key, key); });
        const QStringList together = logOfBatch(w, [&](FakeBatch &b) { items(b, 1, count); });
        EXPECT_TRUE(together.contains(run_messages::campoNaoCabe(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"), 20,
                                                                 QStringLiteral("NF-5"))))
            << w.name << ": " << together.join(" | ").toStdString();
        EXPECT_EQ(together, oneByOne) << w.name;
    }
}

} // namespace validation_reads_test
