// The Unibanco control value beside the database's own evaluation of its formula: the
// three operands bound as texts, turned into numbers and combined by the database in
// exact integers, R written with 20 digits and cut to the 18 between its first and last.

#include "src/remittance/layouts/unibanco_writer.h"
#include "tests/support/db_fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <stdexcept>

using quira::remittance::layouts::unibanco::controlValue;

namespace {

// SQLite keeps integers in 64 bits, as R is: the evaluation is exact where a
// floating-point TO_NUMBER would lose the units of an 18-digit payee operand.
QString evaluatedByTheDatabase(db::TDatabase &database, const QString &payee, const QString &amount,
                               const QString &operation)
{
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(QStringLiteral("select substr(printf('%020d', (cast(:dadosFavorecido as integer)"
                                 " + cast(:valor as integer)) * cast(:tipoOperacao as integer)), 2, 18) retorno"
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
