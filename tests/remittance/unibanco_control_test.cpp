// The Unibanco control value beside the database's own evaluation of its formula: the
// three operands bound as texts, turned into numbers and combined by the database in
// exact integers, R written with 20 digits and cut to the 18 between its first and last.

#include "src/remittance/layouts/unibanco_writer.h"
#include "tests/support/db_fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using quira::remittance::layouts::unibanco::controlValue;
using quira::remittance::layouts::unibanco::withControlValue;

namespace {

// The database keeps integers in 64 bits, as R is: the evaluation is exact where a
// floating-point TO_NUMBER would lose the units of an 18-digit payee operand.
QString evaluatedByTheDatabase(db::TDatabase &database, const QString &payee, const QString &amount,
                               const QString &operation)
{
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(QStringLiteral("select substr(lpad(to_char((cast(:dadosFavorecido as integer)"
                                 " + cast(:valor as integer)) * cast(:tipoOperacao as integer)), 20, '0'), 2, 18) retorno"
                                 " from dual"));
    q.ParamByName(QStringLiteral("dadosFavorecido"))->SetAsString(payee);
    q.ParamByName(QStringLiteral("valor"))->SetAsString(amount);
    q.ParamByName(QStringLiteral("tipoOperacao"))->SetAsString(operation);
    q.Open();
    const QString value = q.FieldByName(QStringLiteral("retorno"))->AsString();
    q.Close();
    return value;
}

} // namespace

TEST(UnibancoControlValue, IsWhatTheDatabaseGivesForEachOperandTable)
{
    quira::test::DbFixture db;
    struct Case {
        const char *payee, *amount, *operation;
    };
    for (const Case &c : {
             Case{"023700010000012345", "0000000010000", "7"},  // the layout's worked example
             Case{"023700010000012345", "0000000010000", "0"},  // no operation: eighteen zeros
             Case{"000000000000000000", "0000000000001", "9"},
             Case{"040905120000055555", "0000000032010", "5"},
             Case{"000000000000000000", "0000000018000", "1"},  // an OP without account
             Case{"123456789012345670", "0000000015000", "3"},  // a DARF reference number
             Case{"040900000000000000", "0000000025000", "8"},  // a slip of another bank
             Case{"999999999999999999", "9999999999999", "9"},  // the largest R, still below 2^63
             Case{"900719925474099300", "0000000000001", "1"},  // beyond a double's exact integers
         }) {
        SCOPED_TRACE(c.payee);
        const QString expected = evaluatedByTheDatabase(db.database(), c.payee, c.amount, c.operation);
        EXPECT_EQ(expected.size(), 18);
        EXPECT_EQ(controlValue(c.payee, c.amount, c.operation), expected);
    }
    EXPECT_EQ(controlValue("023700010000012345", "0000000010000", "7"), "016590007000015641");
}

TEST(UnibancoControlValue, BlanksOfThePayeeAreZerosAndALetterIsRefused)
{
    EXPECT_EQ(controlValue("0237   1     12345", "0000000010000", "7"),
              controlValue("023700010000012345", "0000000010000", "7"));
    EXPECT_THROW(controlValue("02370001000001234X", "0000000010000", "7"), std::invalid_argument);
    EXPECT_THROW(controlValue("023700010000012345", "00000000100-0", "7"), std::invalid_argument);
}

namespace {

// The control value worked out through texts, as the writer first did: each operand read
// by the number parser, refused unless it is its own digits, R formatted with 20 digits.
std::optional<QString> throughTexts(const QString &payee, const QString &amount, const QString &operation)
{
    const auto operand = [](const QString &digits) -> std::optional<quint64> {
        bool ok = false;
        const quint64 value = digits.toULongLong(&ok);
        if (!ok || quira::common::SomenteNumeros(digits) != digits)
            return std::nullopt;
        return value;
    };
    QString payeeDigits = payee;
    payeeDigits.replace(QLatin1Char(' '), QLatin1Char('0'));
    const auto p = operand(payeeDigits), a = operand(amount), o = operand(operation);
    if (!p || !a || !o)
        return std::nullopt;
    return QStringLiteral("%1").arg((*p + *a) * *o, 20, 10, QLatin1Char('0')).mid(1, 18);
}

std::optional<QString> computed(const QString &payee, const QString &amount, const QString &operation)
{
    try {
        return controlValue(payee, amount, operation);
    } catch (const std::invalid_argument &) {
        return std::nullopt;
    }
}

} // namespace

TEST(UnibancoControlValue, GivesWhatTheTextRoutineGaveAndRefusesWhatItRefused)
{
    struct Case {
        QString payee, amount, operation;
    };
    const QString arabicThree = QString(QChar(0x0663));
    for (const Case &c : {
             Case{"023700010000012345", "0000000010000", "7"},
             Case{"000000000000000000", "0000000000000", "0"},
             Case{"999999999999999999", "9999999999999", "9"},
             Case{"                  ", "0000000000001", "1"},
             Case{"0237 0001  0000012", "0000000000100", "5"},
             Case{"18446744073709551615", "0", "1"},    // the largest 64-bit operand
             Case{"18446744073709551616", "0", "1"},    // one beyond it
             Case{"99999999999999999999999", "0", "1"}, // far beyond it
             Case{"9999999999999999999", "9999999999999", "9"}, // R past 64 bits wraps alike
             Case{"02370001000001234X", "0000000010000", "7"},
             Case{"023700010000012345", "00000000100-0", "7"},
             Case{"023700010000012345", "+000000010000", "7"},
             Case{"023700010000012345", " 000000010000", "7"},
             Case{"023700010000012345", "0000000010000", ""},
             Case{"023700010000012345", "", "7"},
             Case{"", "0000000010000", "7"},
             Case{"023700010000012345", "000000001000" + arabicThree, "7"},
             Case{"02370001000001234" + arabicThree, "0000000010000", "7"},
             Case{"023700010000012345", "0000000010000", QStringLiteral("é")},
         }) {
        SCOPED_TRACE(qPrintable(c.payee + u'|' + c.amount + u'|' + c.operation));
        EXPECT_EQ(computed(c.payee, c.amount, c.operation), throughTexts(c.payee, c.amount, c.operation));
    }
}

TEST(UnibancoControlValue, TheDetailTakesItInPlaceOfItsZeros)
{
    QString detail(320, u' ');
    detail.replace(32, 18, QStringLiteral("0237 0001  0000012"));
    detail.replace(52, 1, QStringLiteral("7"));
    detail.replace(54, 13, QStringLiteral("0000000010000"));
    detail.replace(262, 18, QString(18, u'0'));
    const QString written = withControlValue(detail);
    EXPECT_EQ(written.size(), 320);
    EXPECT_EQ(written.mid(262, 18), *throughTexts(detail.mid(32, 18), detail.mid(54, 13), detail.mid(52, 1)));
    EXPECT_EQ(written.left(262) + written.mid(280), detail.left(262) + detail.mid(280));
    detail.replace(40, 1, QStringLiteral("A"));
    EXPECT_THROW(withControlValue(detail), std::invalid_argument);
}
