// What the records of the banks' own layouts compare and write faster than the routines
// they stand for must give what those routines give.

#include "src/remittance/layouts/layout_record.h"

#include <gtest/gtest.h>

using namespace quira::remittance;
using namespace quira::remittance::layouts;

TEST(LayoutRecord, ACodeIsComparedAsAgainstItsLatin1Text)
{
    const char *codes[] = {"", "0", "01", "02", "31", "CHQ", "745", "D", ".", "\xE9"};
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("1"),
                             QStringLiteral("010"), QStringLiteral("02"), QStringLiteral("31"), QStringLiteral(" 31"),
                             QStringLiteral("CHQ"), QStringLiteral("chq"), QStringLiteral("CH"), QStringLiteral("745"),
                             QStringLiteral("7450"), QStringLiteral("D"), QStringLiteral("."), QStringLiteral("é"),
                             QString(QChar(0x01E9)), QString(QChar(0x0130)) + QStringLiteral("1")};
    for (const QString &text : texts)
        for (const char *code : codes) {
            SCOPED_TRACE(qPrintable(text + QStringLiteral(" / ") + QLatin1String(code)));
            EXPECT_EQ(isCode(text, code), text == QLatin1String(code));
        }
    EXPECT_TRUE(isOneOf(QStringLiteral("07"), {"03", "07", "08"}));
    EXPECT_FALSE(isOneOf(QStringLiteral("7"), {"03", "07", "08"}));
}

TEST(LayoutRecord, AKeptDateTextIsTheTextItsFormatGives)
{
    QList<QDate> dates = {QDate(), QDate(2026, 12, 14), QDate(2026, 12, 15), QDate(999, 1, 2), QDate(10000, 3, 4),
                          QDate(-44, 5, 6), QDate(2000, 2, 29), QDate(1997, 10, 7)};
    for (int day = 1; day <= 20; ++day)
        dates.append(QDate(2027, 1, day));
    QString (*const formats[])(const QDate &) = {dateDDMMYY, dateYYMMDD, dateYYYYMMDD, dateDDMMYYYY};
    // Twice over, more dates than are kept: what is kept and what is worked out again agree.
    for (int round = 0; round < 2; ++round)
        for (const QDate &date : dates)
            for (auto format : formats) {
                SCOPED_TRACE(qPrintable(date.toString(Qt::ISODate)));
                EXPECT_EQ(dateText(date, format), format(date));
                EXPECT_EQ(dateText(date, format), format(date));
            }
}
