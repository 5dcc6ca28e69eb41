// Fields read as a type straight from the record as fetched give what the same values
// give read through the record opened for editing (the general way, through a QVariant):
// every kind of value the engine holds, in columns of every declared type.

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"

#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Reads the same stored values by different routes and checks that they agree: typed reads of a
// fetched record, the same reads once it is open for editing, a copy of the record, a table filled
// in memory, and the SQLite statement itself. The tests fill a table through DbFixture, open a
// query and walk it, comparing record by record. The helpers turn a value into text so that two
// routes can be compared as strings; attempt does so for a conversion error too, making a refusal
// a result like any other, while other exceptions pass through.
QString attempt(const std::function<QString()> &read)
{
    try {
        return read();
    } catch (const db::EConvertError &e) {
        return QStringLiteral("erro: ") + e.Message();
    }
}

// Every read of a field, as one line.
QString everyRead(const db::TField &f)
{
    QStringList r;
    // Each read has its own attempt, so a conversion that fails fills its own place in the line
    // and the reads after it still run.
    r << attempt([&] { return f.AsString(); });
    r << attempt([&] { return QString::number(f.AsInteger()); });
    r << attempt([&] { return QString::number(f.AsLargeInt()); });
    // Seventeen significant digits tell any two different doubles apart, so a difference in the
    // last bit shows.
    r << attempt([&] { return QString::number(f.AsFloat(), 'g', 17); });
    r << attempt([&] { return f.AsCurrency().toString(4); });
    r << attempt([&] { return f.AsDateTime().toString(Qt::ISODateWithMs); });
    r << attempt([&] { return QString(f.AsBoolean() ? "V" : "F"); });
    r << QString(f.IsNull() ? "nulo" : "valor");
    r << attempt([&] {
        // The type name goes in with the text, because an integer 1 and a string "1" would
        // otherwise look the same.
        const QVariant v = f.Value();
        return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
    });
    return r.join(QStringLiteral(" | "));
}

} // namespace

TEST(TypedReads, AFetchedRecordReadsAsTheSameRecordOpenForEditing)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "valores de outro tipo que o da coluna só o motor embutido guarda";
    // Row 5 holds -9007199254740993, one past 2^53 in size, which a double cannot hold: a read
    // that went through one would give ...992. In the date column the fraction is the time of day,
    // so 46000.25 is 06:00.
    quira::test::DbFixture db(QStringList{
        "CREATE TABLE QUIRA_FIN.TIPOS (ID INTEGER PRIMARY KEY, I INTEGER, R NUMBER(15,2), D DATE, S VARCHAR2(20),"
        " L NUMBER(1), B BLOB)",
        "INSERT INTO QUIRA_FIN.TIPOS VALUES (1, 7, 2.5, 46000.25, 'texto', 1, X'414243')",
        "INSERT INTO QUIRA_FIN.TIPOS VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO QUIRA_FIN.TIPOS VALUES (3, 0, -3.5, 46001, '12', 0, X'')",
        // values of another kind than the column's: the engine keeps what it cannot convert
        "INSERT INTO QUIRA_FIN.TIPOS VALUES (4, 'x', 'abc', '15/03/2024', 42, 'S', 'texto')",
        "INSERT INTO QUIRA_FIN.TIPOS VALUES (5, -9007199254740993, 1234567.891, 2.75, '2,5', 2, 3.5)",
        // a number of the other kind: a fraction in the integer column, a whole one in the others
        "INSERT INTO QUIRA_FIN.TIPOS VALUES (6, 3.5, 7, 46002, 'x', 2.5, NULL)",
        "INSERT INTO QUIRA_FIN.TIPOS VALUES (7, -2.5, -7, -1, '', 0.5, NULL)",
    });
    db::TQuery q(QStringLiteral("Data_Base"));
    db::TUpdateSQL update;
    // Set before Open for the sake of the Edit calls below. The update object is given no SQL,
    // since each edit is cancelled and none is applied.
    q.UpdateObject = &update;
    q.SetCachedUpdates(true);
    // Declared columns, and expressions whose kind the engine tells only by their values.
    q.SQL.SetText(QStringLiteral("SELECT I, R, D, S, L, B, I + 0 IE, R * 1 RE, S || '' SE, ID / 2.0 ME"
                                 " FROM QUIRA_FIN.TIPOS ORDER BY ID"));
    q.Open();
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows) {
        // These reads must come before Edit, which moves the field over to the record open for
        // editing; after it the two lists would be read the same way and the comparison would
        // prove nothing.
        QStringList fetched;
        for (const auto &f : q.Fields)
            fetched << f->FieldName() + QStringLiteral(": ") + everyRead(*f);
        q.Edit();
        QStringList opened;
        for (const auto &f : q.Fields)
            opened << f->FieldName() + QStringLiteral(": ") + everyRead(*f);
        // Closes the edit before Next, so that the walk goes on from a record that is no longer
        // open and the next one is again read as fetched.
        q.Cancel();
        EXPECT_EQ(fetched.join('\n').toStdString(), opened.join('\n').toStdString()) << "registro " << rows + 1;
    }
    // Without the count, a query that returned nothing would pass with no comparison made.
    EXPECT_EQ(rows, 7);
}

TEST(TypedReads, AWholeNumberTooLargeForAnAmountIsAConversionErrorEitherWay)
{
    // An amount is a 64-bit integer with four decimals. 922337203685477 becomes
    // 9223372036854770000, just under the limit of 9223372036854775807, while ...478 becomes
    // 9223372036854780000 and does not fit. The third value is far below the lower limit, and too
    // large for a double, so its digits in the message show that it was not rounded.
    quira::test::DbFixture db(QStringList{"CREATE TABLE QUIRA_FIN.GRANDES (I INTEGER)",
                                          "INSERT INTO QUIRA_FIN.GRANDES VALUES (922337203685477)",
                                          "INSERT INTO QUIRA_FIN.GRANDES VALUES (922337203685478)",
                                          "INSERT INTO QUIRA_FIN.GRANDES VALUES (-9007199254740993)"});
    db::TQuery q(QStringLiteral("Data_Base"));
    db::TUpdateSQL update;
    q.UpdateObject = &update;
    q.SetCachedUpdates(true);
    // Insertion order matters: the first row is the one that fits and is checked alone, and the
    // loop starts by moving past it.
    q.SQL.SetText(QStringLiteral("SELECT I FROM QUIRA_FIN.GRANDES ORDER BY ROWID"));
    q.Open();
    // The reference is taken once and follows the query's current record, so the same field object
    // is read in every row, before and after Edit.
    const db::TField &f = *q.FieldByName(QStringLiteral("I"));
    EXPECT_EQ(f.AsCurrency().raw(), 922337203685477 * rtl::Currency::Scale);
    for (q.Next(); !q.Eof(); q.Next()) {
        const QString expected = QStringLiteral("erro: '%1' não cabe em um valor monetário").arg(f.AsLargeInt());
        EXPECT_EQ(attempt([&] { return f.AsCurrency().toString(4); }), expected);
        q.Edit();
        EXPECT_EQ(attempt([&] { return f.AsCurrency().toString(4); }), expected);
        q.Cancel();
    }
}

TEST(TypedReads, NamesAreFoundInAnyCaseAndFollowANewList)
{
    quira::test::DbFixture db(QStringList{"CREATE TABLE QUIRA_FIN.NOMES (A INTEGER, B VARCHAR2(5))",
                                          "INSERT INTO QUIRA_FIN.NOMES VALUES (1, 'b')"});
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT A, B FROM QUIRA_FIN.NOMES WHERE A = :valor"));
    q.ParamByName(QStringLiteral("VALOR"))->SetAsInteger(1);
    // The pointers are compared, not the values: both spellings must lead to the same parameter
    // object.
    EXPECT_EQ(q.ParamByName(QStringLiteral("valor")), q.ParamByName(QStringLiteral("VALOR")));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("b"))->AsString(), QStringLiteral("b"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("B")), q.FieldByName(QStringLiteral("b")));
    q.Close();
    // Another text: other fields and parameters under the same names.
    q.SQL.SetText(QStringLiteral("SELECT B, A FROM QUIRA_FIN.NOMES WHERE B = :valor"));
    EXPECT_EQ(q.ParamByName(QStringLiteral("valor"))->AsInteger(), 1);  // the value stays with its name
    // The parameter is now compared with the text column, so its integer 1 is replaced by the text
    // that the row holds; a parameter may change type between runs.
    q.ParamByName(QStringLiteral("valor"))->SetAsString(QStringLiteral("b"));
    q.Open();
    // A was at index 0 in the first statement and is at 1 in this one, so a lookup remembered from
    // the old list would be caught here.
    EXPECT_EQ(q.FieldByName(QStringLiteral("a"))->Index(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("A"))->AsInteger(), 1);
    // An unknown name raises an error instead of returning a null pointer that the caller would
    // have to test.
    EXPECT_THROW(q.FieldByName(QStringLiteral("C")), db::EDatabaseError);
    EXPECT_THROW(q.ParamByName(QStringLiteral("outro")), db::EDatabaseError);
}

// A fetched record is packed: integers in as few bytes as hold them, and wider entries
// once its bytes pass 8 KiB. Every width, and the columns after a long text, read back
// as stored, from the record and from a copy of it.
TEST(TypedReads, ValuesOfEveryPackedWidthReadBackAsStored)
{
    // 9000 characters of one byte each pass 8 KiB (8192 bytes), which brings in the wider entries.
    const QString longText(9000, QLatin1Char('x'));
    // The values lie on both sides of each limit of 1, 2 and 4 bytes, and at both ends of 8: 127
    // and -128 fit in one byte, 128 and -129 need two.
    const QStringList integers{"0", "127", "-128", "128", "-129", "32767", "-32768", "32768", "-32769",
                               "2147483647", "-2147483648", "2147483648", "-2147483649",
                               "9223372036854775807", "-9223372036854775808"};
    QStringList sql{"CREATE TABLE QUIRA_FIN.LARGURAS (N INTEGER, S VARCHAR2(10000), F NUMBER, B BLOB, Z INTEGER)"};
    for (const QString &n : integers)
        sql << QStringLiteral("INSERT INTO QUIRA_FIN.LARGURAS VALUES (%1, 'a', 0.5, X'00FF', NULL)").arg(n);
    // In this last row F, B and Z come after the long text, so their positions in the record are
    // beyond 8 KiB.
    sql << QStringLiteral("INSERT INTO QUIRA_FIN.LARGURAS VALUES (-7, '%1', -1.25, X'', NULL)").arg(longText);
    quira::test::DbFixture db(sql);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT N, S, F, B, Z FROM QUIRA_FIN.LARGURAS ORDER BY rowid"));
    q.Open();
    QStringList expected = integers;
    expected << QStringLiteral("-7");
    int row = 0;
    for (; !q.Eof(); q.Next(), ++row) {
        // Rows count from 0 and there are 15 integers, so row 15 is the one with the long text.
        const bool wide = row == int(integers.size());
        const db::TRecordValues copy = q.CurrentRecordValues();
        for (const db::TField *f : {q.Fields[0], q.Fields[1], q.Fields[2], q.Fields[3], q.Fields[4]})
            EXPECT_EQ(copy.Value(*f), f->Value()) << "registro " << row + 1 << ", " << f->FieldName().toStdString();
        EXPECT_EQ(q.Fields[0]->AsLargeInt(), expected[row].toLongLong()) << "registro " << row + 1;
        EXPECT_EQ(q.Fields[1]->AsString(), wide ? longText : QStringLiteral("a"));
        EXPECT_EQ(q.Fields[2]->AsFloat(), wide ? -1.25 : 0.5);
        // The length is given because the first byte is zero: taken as a C string, the literal
        // would end before it began.
        EXPECT_EQ(q.Fields[3]->AsBytes(), wide ? QByteArray() : QByteArray("\x00\xff", 2));
        EXPECT_TRUE(q.Fields[4]->IsNull());
    }
    EXPECT_EQ(row, int(expected.size()));
}

// Recent dates are kept, a slot each, and more days than slots come back in a walk: each
// read, forwards and backwards, is its own day and time, in local time.
TEST(TypedReads, DatesOfMoreDaysThanAreKeptEachReadAsTheirOwn)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "datas guardadas como números de dias são do motor embutido";
    constexpr int kDays = 10000;
    // The recursion starts at 0 and stops at 9999, which gives 10000 consecutive days, and N % 4
    // adds that many quarters of a day. N = 5 is stored as 36005.25. The doubled percent sign is
    // made single after arg, to leave SQL's modulo.
    quira::test::DbFixture db(QStringList{
        "CREATE TABLE QUIRA_FIN.DIAS (N INTEGER, D DATE)",
        QStringLiteral("WITH RECURSIVE S(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM S WHERE N < %1)"
                       " INSERT INTO QUIRA_FIN.DIAS SELECT N, 36000 + N + (N %% 4) * 0.25 FROM S")
            .arg(kDays - 1)
            .replace(QStringLiteral("%%"), QStringLiteral("%")),
    });
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT N, D FROM QUIRA_FIN.DIAS ORDER BY N"));
    q.Open();
    const db::TField &n = *q.Fields[0];
    const db::TField &d = *q.Fields[1];
    const auto check = [&] {
        const int day = int(n.AsInteger());
        // Day 0 is 30 December 1899 and a quarter of a day is 6 hours: for N = 5 the expected
        // value is day 36005 at 06:00.
        const QDateTime expected(QDate(1899, 12, 30).addDays(36000 + day), QTime(6 * (day % 4), 0));
        const QDateTime value = d.Value().toDateTime();
        EXPECT_EQ(value, expected) << "dia " << day;
        // Checked apart because QDateTime's equality compares instants: the same moment given in
        // UTC would pass the line above.
        EXPECT_EQ(value.timeSpec(), Qt::LocalTime) << "dia " << day;
        EXPECT_EQ(d.AsDateTime(), expected) << "dia " << day;
    };
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows)
        check();
    EXPECT_EQ(rows, kDays);
    // On the way back the early days are asked for again after thousands of others were read, so a
    // slot that now holds another day must not be taken for theirs.
    for (q.Last(); !q.Bof(); q.Prior())
        check();
}

// A record's bytes go to the free end of the store's current block as they are read; a
// record that outgrows what is left there, one wider than 8 KiB and one wider than a
// whole block are moved once more. Rows of texts of every such length, one after another
// across many blocks, read back as stored, fetched and posted alike.
TEST(TypedReads, RowsOfEveryLengthAcrossTheStoreBlocksReadBackAsStored)
{
    // The 17 lengths and the 4 kinds of integer below have no common factor, so each length meets
    // each kind within 68 rows, and 300 rows go round more than four times. The text is one
    // character longer than listed, for the digit added at its end.
    const int lengths[] = {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 100, 3000, 5000, 8100, 9000, 40000, 70000};
    constexpr int kRows = 300;
    // The multiplier changes with the row, to vary the width of the integer ahead of the text: row
    // 5 gives -1500, and row 7 gives 70000000000, which needs more than 32 bits.
    const auto integer = [](int row) { return qint64(row) * (row % 4 == 0 ? 1 : row % 4 == 1 ? -300 : row % 4 == 2 ? 100000 : 10000000000); };
    // Letter and digit come from the row number, so a neighbour's bytes read by mistake do not
    // match. Row 20 takes length 4, the letter u and the digit 0: "uuuu0".
    const auto text = [&](int row) {
        return QString(lengths[row % std::size(lengths)], QChar(u'a' + row % 26)) + QChar(u'0' + row % 10);
    };
    // A short text behind the long one: a wrong length or offset for the text before it would show
    // here.
    const auto after = [](int row) { return QStringLiteral("fim %1").arg(row); };
    quira::test::DbFixture db(QStringList{
        "CREATE TABLE QUIRA_FIN.TAMANHOS (ID INTEGER, N INTEGER, S VARCHAR2(80000), F NUMBER, Z INTEGER, T VARCHAR2(10))"});
    {
        db::TQuery insert(QStringLiteral("Data_Base"));
        insert.SQL.SetText(QStringLiteral("INSERT INTO QUIRA_FIN.TAMANHOS VALUES (:id, :n, :s, :f, NULL, :t)"));
        for (int row = 0; row < kRows; ++row) {
            insert.ParamByName(QStringLiteral("id"))->SetAsInteger(row);
            insert.ParamByName(QStringLiteral("n"))->SetAsLargeInt(integer(row));
            insert.ParamByName(QStringLiteral("s"))->SetAsString(text(row));
            // Adding 0.25 is exact in binary, so the value can later be compared for equality
            // without a tolerance.
            insert.ParamByName(QStringLiteral("f"))->SetAsFloat(row + 0.25);
            insert.ParamByName(QStringLiteral("t"))->SetAsString(after(row));
            insert.ExecSQL();
        }
    }
    db::TQuery fetched(QStringLiteral("Data_Base"));
    fetched.SQL.SetText(QStringLiteral("SELECT N, S, F, Z, T FROM QUIRA_FIN.TAMANHOS ORDER BY ID"));
    fetched.Open();
    // The same columns in the same order as the query's, filled by Append and Post, so that one
    // loop can check both sets. The size of S must hold the longest text, 70001 characters.
    db::TMemTable posted;
    posted.AddFieldDef(QStringLiteral("N"), db::ftInteger);
    posted.AddFieldDef(QStringLiteral("S"), db::ftString, 80000);
    posted.AddFieldDef(QStringLiteral("F"), db::ftFloat);
    posted.AddFieldDef(QStringLiteral("Z"), db::ftInteger);
    posted.AddFieldDef(QStringLiteral("T"), db::ftString, 10);
    posted.Open();
    for (int row = 0; row < kRows; ++row) {
        // Fields[3] is left out on purpose: a column not set before Post must read back as null,
        // like the NULL inserted in the table.
        posted.Append();
        posted.Fields[0]->SetAsLargeInt(integer(row));
        posted.Fields[1]->SetAsString(text(row));
        posted.Fields[2]->SetAsFloat(row + 0.25);
        posted.Fields[4]->SetAsString(after(row));
        posted.Post();
    }
    for (db::TDataSet *set : {static_cast<db::TDataSet *>(&fetched), static_cast<db::TDataSet *>(&posted)}) {
        int row = 0;
        // First is needed because the memory table stands on the last record appended.
        for (set->First(); !set->Eof(); set->Next(), ++row) {
            EXPECT_EQ(set->Fields[0]->AsLargeInt(), integer(row)) << "registro " << row;
            EXPECT_EQ(set->Fields[1]->AsString(), text(row)) << "registro " << row;
            EXPECT_EQ(set->Fields[2]->AsFloat(), row + 0.25) << "registro " << row;
            EXPECT_TRUE(set->Fields[3]->IsNull()) << "registro " << row;
            EXPECT_EQ(set->Fields[4]->Value(), QVariant(after(row))) << "registro " << row;
        }
        EXPECT_EQ(row, kRows);
    }
}

namespace {

// A value as the engine gives it for the column of the statement's current row.
QString engineValue(sqlite3_stmt *stmt, int i)
{
    // The case is chosen by the type of the value itself, not of the column, since SQLite may keep
    // a different one in each row. The prefix keeps 1, 1.0 and '1' apart as i:1, f:1 and t:1.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QStringLiteral("i:%1").arg(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return QStringLiteral("f:%1").arg(sqlite3_column_double(stmt, i), 0, 'g', 17);
    case SQLITE_TEXT:
        return QStringLiteral("t:") + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                                        sqlite3_column_bytes(stmt, i));
    case SQLITE_BLOB:
        return QStringLiteral("b:") + QString::fromLatin1(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                                                     sqlite3_column_bytes(stmt, i)).toHex());
    default: return QStringLiteral("nulo");
    }
}

QString fetchedValue(const db::TField &f)
{
    db::TFetchedValue v;
    // This text matches nothing engineValue can return, so a field that could not be read as
    // fetched fails the comparison even where the engine has a null.
    if (!f.Fetched(v))
        return QStringLiteral("não lido");
    switch (v.kind) {
    case db::TFetchedValue::Integer: return QStringLiteral("i:%1").arg(v.integer);
    case db::TFetchedValue::Float: return QStringLiteral("f:%1").arg(v.real, 0, 'g', 17);
    // Text and blob are both taken by their length, so a zero byte inside does not cut them short.
    // The prefixes and formats must stay the same as in engineValue.
    case db::TFetchedValue::Text: return QStringLiteral("t:") + QString::fromUtf8(v.bytes, v.length);
    case db::TFetchedValue::Blob: return QStringLiteral("b:") + QString::fromLatin1(QByteArray(v.bytes, v.length).toHex());
    case db::TFetchedValue::Null: break;
    }
    return QStringLiteral("nulo");
}

} // namespace

// Wide rows of every kind of value, given by statements whose rows come from different
// places of the engine (the arms of a union, a sort, constants, a join): every column of
// every row is fetched as the engine gives it.
TEST(TypedReads, WideRowsOfEveryShapeOfStatementAreFetchedAsTheEngineGivesThem)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "compara as leituras com as do próprio motor embutido";
    constexpr int kColumns = 140;
    QStringList columns, values, reversed, constants;
    for (int c = 0; c < kColumns; ++c) {
        columns << QStringLiteral("C%1").arg(c);
        // Prepending puts C139 first, so in the third arm of the union position 0 gets a value of
        // the last kind where the first arm has an integer, and one result column mixes types.
        reversed.prepend(QStringLiteral("C%1").arg(c));
        switch (c % 5) {
        // For IDs 1 to 60 the values run from -39999 to -31840, across the 16-bit limit of -32768.
        case 0: values << QStringLiteral("(ID * %1) - 40000").arg(c + 1); constants << QString::number(c); break;
        case 1: values << QStringLiteral("ID / 7.0 + %1").arg(c); constants << QStringLiteral("%1.5").arg(c); break;
        // The accented letters take two bytes each in UTF-8, so the byte length differs from the
        // character count, and the slice of the alphabet varies from 0 to 26 letters.
        case 2: values << QStringLiteral("'texto ' || ID || ' ção ' || substr('abcdefghijklmnopqrstuvwxyz', 1, ID % 27)");
                constants << QStringLiteral("'constante %1'").arg(c); break;
        // The blob begins with a zero byte and ends in the column's number modulo 16 as two hex
        // digits: column 13 gives X'00FF0D'. Every third row has a null instead.
        case 3: values << QStringLiteral("case when ID % 3 = 0 then null else X'00FF%1' end").arg(c % 16, 2, 16, QChar('0'));
                constants << QStringLiteral("X'0102'"); break;
        // Null, text, integer and real follow one another down the same column, so its type cannot
        // be settled from the first row.
        default: values << QStringLiteral("case ID % 4 when 0 then null when 1 then 'x' when 2 then 12 else 2.25 end");
                 constants << QStringLiteral("null"); break;
        }
    }
    // The C columns are declared without a type, so SQLite stores each value as given and converts
    // none of them.
    quira::test::DbFixture db(QStringList{
        QStringLiteral("CREATE TABLE LARGA (ID INTEGER, %1)").arg(columns.join(QStringLiteral(", "))),
        QStringLiteral("WITH RECURSIVE S(ID) AS (SELECT 1 UNION ALL SELECT ID + 1 FROM S WHERE ID < 60)"
                       " INSERT INTO LARGA SELECT ID, %1 FROM S").arg(values.join(QStringLiteral(", ")))});
    const QString all = columns.join(QStringLiteral(", "));
    // The join pairs each row with its opposite, 1 with 60 and 2 with 59, and takes the wide
    // columns from the second table. The last two statements are narrow, one of them with a number
    // and a text in the same column.
    const QStringList statements = {
        QStringLiteral("select ID, %1 from LARGA").arg(all),
        QStringLiteral("select ID, %1 from LARGA union all select 0, %2 union all select -ID, %3 from LARGA where ID < 9")
            .arg(all, constants.join(QStringLiteral(", ")), reversed.join(QStringLiteral(", "))),
        QStringLiteral("select ID, %1 from LARGA order by C2 desc, ID").arg(all),
        QStringLiteral("select A.ID, %1 from LARGA A join LARGA B on B.ID = 61 - A.ID").arg(QStringList(columns).replaceInStrings(QRegularExpression("^"), "B.").join(", ")),
        QStringLiteral("select ID, C0 from LARGA union all select 0, 'só duas'"),
        QStringLiteral("select C2 from LARGA"),
    };
    for (const QString &sql : statements) {
        SCOPED_TRACE(sql.left(120).toStdString());
        db::TQuery q;
        q.SetDatabase(&db.database());
        q.SQL.SetText(sql);
        q.Open();
        sqlite3_stmt *raw = nullptr;
        // The same text is prepared directly on the same connection, so both walks get their rows
        // in the same order even where the statement has no ORDER BY.
        ASSERT_EQ(sqlite3_prepare_v2(db.database().Handle(), sql.toUtf8().constData(), -1, &raw, nullptr), SQLITE_OK);
        int rows = 0;
        for (q.First(); !q.Eof(); q.Next(), ++rows) {
            // One step of the raw statement for each record of the query keeps the two in line.
            // The ASSERT forms stop at the first difference, as the rows after it would only
            // repeat the failure.
            ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
            ASSERT_EQ(q.FieldCount(), sqlite3_column_count(raw));
            for (int i = 0; i < q.FieldCount(); ++i)
                ASSERT_EQ(fetchedValue(*q.Fields[i]), engineValue(raw, i)) << "linha " << rows << ", coluna " << i;
        }
        // The engine must have no rows left either, which catches a query that ended too soon.
        EXPECT_EQ(sqlite3_step(raw), SQLITE_DONE);
        sqlite3_finalize(raw);
        EXPECT_GT(rows, 0);
    }
}
