#include "src/remittance/host_form_data.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"

#include "platform/db/query.h"

#include <gtest/gtest.h>

using namespace quira::remittance;

namespace {

// What a row gives when every read goes through value(): the reads a query row's own
// ways must match.
struct GeneralRow : Row {
    const Row &row;
    explicit GeneralRow(const Row &r) : row(r) {}
    QVariant value(const QString &column) const override { return row.value(column); }
};

QString readsOf(const Row &row, const QString &column)
{
    QString into = QStringLiteral("texto anterior, mais longo que os outros");
    row.textInto(column, into);
    return QStringList{row.text(column), into, QString(row.text(column).isNull() ? "nulo" : "valor"),
                       row.date(column).toString(Qt::ISODate)}
        .join(QStringLiteral(" | "));
}

// A table of one column, one row a value, in the given order.
QStringList tableOf(const QString &type, const QStringList &values)
{
    QStringList sql{QStringLiteral("CREATE TABLE QUIRA_FIN.VALORES (ORDEM INTEGER, V %1)").arg(type)};
    for (int i = 0; i < values.size(); ++i)
        sql << QStringLiteral("INSERT INTO QUIRA_FIN.VALORES VALUES (%1, %2)").arg(i).arg(values[i]);
    return sql;
}

// Every value read as the general reads give it, walking the rows twice; and every text
// handed out, kept by its reader while the next rows are read, still as it was given:
// a text is made in the storage of the one before it only once nobody holds that one.
void expectReadsAsGeneral(const QString &type, const QStringList &values)
{
    quira::test::DbFixture db(tableOf(type, values));
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("select V from QUIRA_FIN.VALORES order by ORDEM"));
    q.Open();
    const QueryRow row(&q);
    const GeneralRow general(row);
    const QString column = QStringLiteral("V");
    QStringList held, expected;
    for (int walk = 0; walk < 2; ++walk) {
        int at = 0;
        for (q.First(); !q.Eof(); q.Next(), ++at) {
            const QString wanted = readsOf(general, column);
            EXPECT_EQ(readsOf(row, column).toStdString(), wanted.toStdString()) << type.toStdString() << ", " << at;
            if (walk == 1) {
                held << row.text(column);
                expected << general.text(column);
            }
        }
        EXPECT_EQ(at, values.size());
    }
    EXPECT_EQ(held, expected) << type.toStdString();
}

QString quoted(const QString &text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

} // namespace

// Texts of every length up to a few blocks of the widening, and texts with a letter beyond
// ASCII at each place a block of it starts or ends, shorter and longer than the text
// before them.
TEST(QueryRowReads, TextsReadAsTheGeneralReadsGiveThem)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "valores que só o motor embutido guarda (bytes fora do UTF-8, números além da coluna, datas em dias)";
    QStringList values{QStringLiteral("NULL"), QStringLiteral("''")};
    for (int length = 1; length <= 40; length += (length < 18 ? 1 : 7))
        values << quoted(QString(length, QLatin1Char('a' + length % 26)));
    for (int at : {0, 1, 7, 8, 9, 15, 16, 17, 23, 24, 31, 32})
        values << quoted(QString(at, QLatin1Char('x')) + QStringLiteral("ç") + QString(33 - at, QLatin1Char('y')))
               << quoted(QStringLiteral("curto"));
    values << quoted(QStringLiteral("São Paulo – ç")) << quoted(QStringLiteral("  17  ")) << QStringLiteral("NULL")
           << quoted(QString(200, QLatin1Char('z'))) << quoted(QStringLiteral("fim"));
    // Bytes that are not UTF-8, or marks the decoder could drop: a mark of byte order at the
    // start and further in, a lone byte beyond ASCII, a sequence cut short at the end or
    // by a plain letter, an overlong form, an encoded surrogate, a letter beyond the basic
    // plane and a code beyond the last one.
    for (const char *bytes : {"EFBBBF414243", "41EFBBBF42", "41FF42", "414243C3", "41C342", "C0AF41", "EDA08041",
                              "F09F988041", "F490808041", "EFBBBF"})
        values << QStringLiteral("CAST(X'%1' AS TEXT)").arg(QLatin1String(bytes));
    expectReadsAsGeneral(QStringLiteral("VARCHAR2(250)"), values);
}

// Numbers of every length and sign, whole or not, in number columns of both kinds, and
// day serials (whole, with a time, before 1899) in a date column.
TEST(QueryRowReads, NumbersAndDaySerialsReadAsTheGeneralReadsGiveThem)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "valores que só o motor embutido guarda (bytes fora do UTF-8, números além da coluna, datas em dias)";
    const QStringList numbers{QStringLiteral("5"),           QStringLiteral("-123456789"),
                              QStringLiteral("0"),           QStringLiteral("9223372036854775807"),
                              QStringLiteral("-9223372036854775808"), QStringLiteral("NULL"),
                              QStringLiteral("1e15"),        QStringLiteral("999999999999999"),
                              QStringLiteral("2.5"),         QStringLiteral("-0.005"),
                              QStringLiteral("42.0"),        QStringLiteral("7")};
    expectReadsAsGeneral(QStringLiteral("INTEGER"), numbers);
    expectReadsAsGeneral(QStringLiteral("NUMBER(15,2)"), numbers);
    expectReadsAsGeneral(QStringLiteral("DATE"), {QStringLiteral("46001"), QStringLiteral("46000.75"),
                                                  QStringLiteral("0"), QStringLiteral("-700"), QStringLiteral("NULL"),
                                                  QStringLiteral("2958465"), QStringLiteral("46001")});
}

// A one-row query moved to its last row stands at both ends at once; its row reads as
// the general reads give it there too, and again once moved back to the first.
TEST(QueryRowReads, AOneRowQueryReadsAsTheGeneralReadsAtEitherEnd)
{
    quira::test::DbFixture db(tableOf(QStringLiteral("VARCHAR2(10)"), {quoted(QStringLiteral("único"))}));
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("select V from QUIRA_FIN.VALORES"));
    q.Open();
    const QueryRow row(&q);
    const GeneralRow general(row);
    for (const auto move : {&db::TQuery::First, &db::TQuery::Last, &db::TQuery::First}) {
        (q.*move)();
        EXPECT_EQ(readsOf(row, QStringLiteral("V")).toStdString(), readsOf(general, QStringLiteral("V")).toStdString());
    }
}
