/*
 * Runs Oracle-style SQL through db::TQuery and checks the rows, field types and errors that come
 * back, so a translation is judged by its results and not by the text it produces. Most tests call
 * run, which opens a query on the database registered as Data_Base and lets rowsOf flatten every
 * row into one string. Changes made through the fixture's db object and queries opened by that
 * name meet in the same database, so a test can prepare with one and read with the other. Expected
 * texts follow the session's format, with decimal commas and day-first dates, and SYSDATE comes
 * from a fixed clock.
 */
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/rtl/clock.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"

#include <gtest/gtest.h>

namespace statements_test {

using quira::test::DbFixture;

namespace {

// The rows of a query, each as its fields' texts joined by "|".
QStringList rowsOf(db::TQuery &q)
{
    QStringList rows;
    // The query is opened here, so the caller passes it closed with its SQL set. It stays open at
    // its end, which lets a caller inspect the field types after the rows.
    q.Open();
    while (!q.Eof()) {
        QStringList cells;
        // A Null and an empty text both become an empty cell, so "0|S" has two values while "|x"
        // starts with a Null. A date at midnight is written without its time.
        for (const auto &f : q.Fields)
            cells << f->AsString();
        rows << cells.join(QLatin1Char('|'));
        q.Next();
    }
    return rows;
}

QStringList run(const QString &sql)
{
    // The database is found by name, so a fixture must have opened it beforehand. The returned
    // texts do not depend on the query, which ends with this call.
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    return rowsOf(q);
}

// The gaps are deliberate material for the tests: row 2 has no VALOR, row 3 has no NOME, and only
// row 3 has a time of day. The inserts list no columns, so their values must follow the order of
// the CREATE TABLE.
const QStringList kFixture = {
    "CREATE TABLE QUIRA_FIN.ITEM (CODIGO INTEGER, NOME VARCHAR2(30), VALOR NUMBER(15,2), DATA DATE)",
    "INSERT INTO QUIRA_FIN.ITEM VALUES (1, 'Caneta', 2.5, TO_DATE('31/01/2024','DD/MM/YYYY'))",
    "INSERT INTO QUIRA_FIN.ITEM VALUES (2, 'Lápis', NULL, TO_DATE('29/02/2024','DD/MM/YYYY'))",
    "INSERT INTO QUIRA_FIN.ITEM VALUES (3, NULL, 10, TO_DATE('15/03/2024 13:45:10','DD/MM/YYYY HH24:MI:SS'))",
};

class OracleStatements : public ::testing::Test {
protected:
    // Declared before db so that the time is already fixed when the fixture runs its statements,
    // and stays fixed until the fixture is gone. SYSDATE is therefore 15/12/2026 10:30:00 in every
    // test of this class.
    rtl::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 30, 0))};
    DbFixture db{kFixture};
};

TEST_F(OracleStatements, TranslatesEachConstruct)
{
    // Dates subtract to days: TRUNC(SYSDATE) drops 10:30, so 15/12 less 01/12 is exactly 14 and
    // not 14 and a fraction. MONTHS_BETWEEN gives a whole 1 for 29/02/2024 and 31/01/2024, because
    // both are the last day of their month. For the same reason ADD_MONTHS takes 30/04 to 31/05
    // and not to 30/05.
    struct Case {
        const char *sql;
        // Rows in the form rowsOf gives them, in order; the comparison also fails on a missing or
        // extra row.
        QStringList rows;
    };
    // Rounding is decimal and goes away from zero at a half: ROUND(2.675, 2) is 2,68, though the
    // nearest binary double lies just below 2.675, and ROUND(-2.5) is -3. TRUNC goes towards zero,
    // so -2.7 gives -2. MOD takes the sign of its first argument, -11 by 4 giving -3, and a zero
    // divisor returns the first argument. SUBSTR reads start 0 as 1 and counts a negative start
    // from the end. INSTR with -1 searches backwards and finds the last "a" of "banana" at 6. A
    // number too wide for its TO_CHAR mask becomes a run of "#".
    const Case cases[] = {
        {"SELECT DUMMY FROM DUAL", {"X"}},
        {"select 1 from sys.dual", {"1"}},
        {"SELECT SYSDATE FROM DUAL", {"15/12/2026 10:30:00"}},
        {"SELECT TRUNC(SYSDATE) - 1 D FROM QUIRA.DUAL", {"14/12/2026"}},
        {"SELECT TRUNC(SYSDATE) - TO_DATE('01/12/2026', 'DD/MM/YYYY') FROM DUAL", {"14"}},
        {"SELECT TO_CHAR(SYSDATE - 1, 'DD/MM/YYYY') FROM DUAL", {"14/12/2026"}},
        {"SELECT CAST(U.DATA AS DATE) DIA FROM (SELECT DATA FROM QUIRA_FIN.ITEM WHERE CODIGO = 1"
         " UNION ALL SELECT DATA FROM QUIRA_FIN.ITEM WHERE CODIGO = 3) U",
         {"31/01/2024", "15/03/2024 13:45:10"}},
        {"SELECT USER, UID FROM DUAL", {"QUIRA|1"}},
        {"SELECT NOME FROM QUIRA_FIN.ITEM WHERE CODIGO = 1", {"Caneta"}},
        {"SELECT I.CODIGO FROM quira_fin.item I WHERE i.nome LIKE 'L%' ORDER BY 1", {"2"}},
        // Oracle's LIKE tells letter cases apart.
        {"SELECT COUNT(*) FROM QUIRA_FIN.ITEM WHERE NOME LIKE 'caneta'", {"0"}},
        // a date difference in days, and a date compared with a date
        {"SELECT TO_DATE('10/03/2024','DD/MM/YYYY') - TO_DATE('01/03/2024','DD/MM/YYYY') FROM DUAL", {"9"}},
        {"SELECT CODIGO FROM QUIRA_FIN.ITEM WHERE DATA > TO_DATE('29/02/2024','DD/MM/YYYY')", {"3"}},
        {"SELECT CODIGO FROM QUIRA_FIN.ITEM WHERE TRUNC(DATA) = TO_DATE('15/03/2024','DD/MM/YYYY')", {"3"}},
        // ADD_MONTHS keeps month ends at month ends
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'), 1), 'DD/MM/YYYY') FROM DUAL", {"29/02/2024"}},
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2023','DD/MM/YYYY'), 1), 'DD/MM/YYYY') FROM DUAL", {"28/02/2023"}},
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('30/04/2024','DD/MM/YYYY'), 1), 'DD/MM/YYYY') FROM DUAL", {"31/05/2024"}},
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('31/03/2024','DD/MM/YYYY'), -1), 'DD/MM/YYYY') FROM DUAL", {"29/02/2024"}},
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('15/11/2024','DD/MM/YYYY'), 3), 'YYYYMMDD') FROM DUAL", {"20250215"}},
        {"SELECT MONTHS_BETWEEN(TO_DATE('29/02/2024','DD/MM/YYYY'), TO_DATE('31/01/2024','DD/MM/YYYY')) FROM DUAL", {"1"}},
        {"SELECT TO_CHAR(LAST_DAY(TO_DATE('10/02/2023','DD/MM/YYYY')), 'DD/MM/YYYY') FROM DUAL", {"28/02/2023"}},
        {"SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') FROM QUIRA_FIN.ITEM WHERE CODIGO = 3", {"15/03/2024 13:45:10"}},
        // day of the week: Sunday is 1
        {"SELECT TO_CHAR(TO_DATE('15/12/2026','DD/MM/YYYY'), 'D') FROM DUAL", {"3"}},
        {"SELECT TO_CHAR(TO_DATE('13/12/2026','DD/MM/YYYY'), 'D') FROM DUAL", {"1"}},
        {"SELECT TO_CHAR(1234.5, 'FM99G999G990D00'), TO_CHAR(0.5, 'FM9990D000'), TO_CHAR(-7, 'FM9990D00') FROM DUAL",
         {"1.234,50|0,500|-7,00"}},
        {"SELECT TO_CHAR(123456789, 'FM99G990') FROM DUAL", {"#######"}},
        {"SELECT TO_NUMBER('1.234,56') + 0.44, TO_NUMBER('12') FROM DUAL", {"1235|12"}},
        {"SELECT NVL(VALOR, 0), NVL2(NOME, 'S', 'N') FROM QUIRA_FIN.ITEM ORDER BY CODIGO", {"2,5|S", "0|S", "10|N"}},
        {"SELECT DECODE(CODIGO, 1, 'um', 2, 'dois', 'outro') FROM QUIRA_FIN.ITEM ORDER BY CODIGO", {"um", "dois", "outro"}},
        {"SELECT DECODE(NOME, NULL, 'vazio', NOME) FROM QUIRA_FIN.ITEM WHERE CODIGO = 3", {"vazio"}},
        // a text and a number compare as numbers; a Null matches a Null
        {"SELECT DECODE('1', 1, 'um', 'outro'), DECODE(2.0, 2, 'dois', 'outro'), DECODE(NULL, 1, 'um', NULL, 'nulo')"
         " FROM DUAL",
         {"um|dois|nulo"}},
        {"SELECT DECODE(VALOR, 2.5, 'dois e meio', NULL, 'sem valor', 'outro') FROM QUIRA_FIN.ITEM ORDER BY CODIGO",
         {"dois e meio", "sem valor", "outro"}},
        {"SELECT TRUNC(2.789, 2), TRUNC(-2.7), ROUND(2.675, 2), ROUND(-2.5), ROUND(1234.5678, -2) FROM DUAL",
         {"2,78|-2|2,68|-3|1200"}},
        {"SELECT LPAD('7', 3, '0'), RPAD('ab', 4, '*'), LPAD('abcdef', 3), LPAD(NULL, 3, '0') FROM DUAL", {"007|ab**|abc|"}},
        {"SELECT INSTR('banana', 'an'), INSTR('banana', 'an', 1, 2), INSTR('banana', 'a', -1), INSTR('banana', 'x') FROM DUAL",
         {"2|4|6|0"}},
        {"SELECT SUBSTR('abcdef', 2, 3), SUBSTR('abcdef', -2), SUBSTR('abcdef', 0, 2), SUBSTR('abc', 5) FROM DUAL",
         {"bcd|ef|ab|"}},
        {"SELECT LENGTH('ação'), LENGTH(''), UPPER('ação'), LOWER('ÇA'), TRIM('  x  ') FROM DUAL", {"4||AÇÃO|ça|x"}},
        {"SELECT REPLACE('a-b-c', '-'), REPLACE('a-b', '-', '+') FROM DUAL", {"abc|a+b"}},
        {"SELECT GREATEST(3, 7, 5), LEAST(3, 7, 5), GREATEST(1, NULL), MOD(11, 4), MOD(-11, 4), MOD(5, 0) FROM DUAL",
         {"7|3||3|-3|5"}},
        // a Null joins as an empty text
        {"SELECT 'n:' || NOME || '.' FROM QUIRA_FIN.ITEM ORDER BY CODIGO", {"n:Caneta.", "n:Lápis.", "n:."}},
        {"SELECT LPAD(CODIGO, 3, '0') || '-' || SUBSTR(NOME, 1, 2) FROM QUIRA_FIN.ITEM WHERE CODIGO = 1", {"001-Ca"}},
        // numbers join as the session writes them
        {"SELECT 'v=' || VALOR || ';' || CODIGO, NVL(VALOR, 1.5), TO_CHAR(VALOR, 'FM990D00') FROM QUIRA_FIN.ITEM"
         " ORDER BY CODIGO",
         {"v=2,5;1|2,5|2,50", "v=;2|1,5|", "v=10;3|10|10,00"}},
        {"SELECT COLUMN_NAME, DATA_TYPE FROM ALL_TAB_COLUMNS WHERE OWNER = 'QUIRA_FIN' AND TABLE_NAME = 'ITEM'"
         " ORDER BY COLUMN_ID",
         {"CODIGO|INTEGER", "NOME|VARCHAR2(30)", "VALOR|NUMBER(15,2)", "DATA|DATE"}},
        {"SELECT CODIGO FROM QUIRA_FIN.ITEM MINUS SELECT CODIGO FROM QUIRA_FIN.ITEM WHERE CODIGO > 1", {"1"}},
        {"SELECT CODIGO FROM QUIRA_FIN.ITEM WHERE CODIGO = 2 FOR UPDATE NOWAIT", {"2"}},
        {"SELECT * FROM ( SELECT CODIGO, NOME FROM QUIRA_FIN.ITEM ) WHERE CODIGO = 1", {"1|Caneta"}},
    };
    // EXPECT lets the remaining cases run after a failure, and the SQL in the message tells which
    // one it was. The literals hold accented letters, so they are read as UTF-8.
    for (const Case &c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.sql)), c.rows) << c.sql;
}

// The text functions answer the same for plain ASCII texts and whole numbers as for
// accented texts and real numbers, which they read the general way: each row pairs them.
TEST_F(OracleStatements, TextFunctionsAnswerAlikeForPlainAndOtherValues)
{
    // Numbers are turned into text as the session writes them before a text function works on
    // them. REPLACE(1.5, ',', '') finds the comma of "1,5" and gives 15, and SUBSTR(1.25, 2) gives
    // ",25". The other way round, TRUNC('3,7') reads the comma as the decimal mark and gives 3.
    struct Case {
        const char *sql;
        // Most statements return one row with many cells, so an empty cell, a Null or an empty
        // text, shows as two bars side by side or as a bar at either end.
        QStringList rows;
    };
    // TRANSLATE('abcabc', 'aba', 'xyz') maps a to x and b to y; the second a is ignored, so z is
    // never used and c passes through: xycxyc. REPLACE('aaa', 'aa', 'b') does not overlap its
    // matches and gives "ba". Fractions in positions and lengths are cut, so SUBSTR('abcdef', 2.9,
    // 2.9) takes two characters from the second: "bc". LPAD('7', 4, 'ab') has three places to fill
    // and starts the filler again: "aba7". Month is padded to the nine letters of Fevereiro, so
    // Janeiro gets two spaces and Março four, while fm drops padding and leading zeros.
    const Case cases[] = {
        {"SELECT REPLACE('11.444.777/0001-61', '.'), REPLACE('ação.x', '.'), REPLACE(12021, 2, 'ab'),"
         " REPLACE(1.5, ',', '')",
         {"11444777/0001-61|açãox|1ab0ab1|15"}},
        {"SELECT REPLACE('aaa', 'aa', 'b'), REPLACE('-', '-'), REPLACE(NULL, '-'), REPLACE('a-b', NULL),"
         " REPLACE('a-b', '-', NULL), REPLACE('', '-')",
         {"ba|||a-b|ab|"}},
        // The first place of a character repeated counts; one with no place in the last
        // text goes.
        {"SELECT TRANSLATE('11.444.777/0001-61', '0-./', '0'), TRANSLATE('ação-x', 'ã-', 'a'), TRANSLATE(12021, 21, 'x'),"
         " TRANSLATE('abcabc', 'aba', 'xyz'), TRANSLATE('---', '0-', '0'), TRANSLATE('a-b', '-', NULL),"
         " TRANSLATE(NULL, 'a', 'b'), TRANSLATE('a-b', '', 'x')",
         {"11444777000161|açaox|x0x|xycxyc||||"}},
        {"SELECT SUBSTR('abcdef', 2.9, 2.9), SUBSTR('ação', 2, 2), SUBSTR(12345, -3), SUBSTR(1.25, 2),"
         " SUBSTR('abc', 1, 0), SUBSTR('abc', -4), SUBSTR('abc', NULL), SUBSTR('', 1)",
         {"bc|çã|345|,25||||"}},
        {"SELECT LENGTH('abc'), LENGTH(12345), LENGTH(-7), LENGTH(2.5), LENGTH(NULL), LENGTH('çã')", {"3|5|2|3||2"}},
        {"SELECT TRIM('  a b  '), LTRIM('xxaxx', 'x'), RTRIM('xxaxx', 'x'), TRIM(' ção '), TRIM('xx', 'x'),"
         " TRIM('a', ''), LTRIM(1200, '1'), RTRIM(1.50, '0')",
         {"a b|axx|xxa|ção|||200|1,5"}},
        {"SELECT LPAD('7', 4, 'ab'), RPAD('7', 4, 'ab'), LPAD('ç', 3, '*'), RPAD(42, 5, 0), LPAD(1.5, 5, '0'),"
         " LPAD('abc', 2.7), RPAD('x', 0), RPAD('x', 3, NULL)",
         {"aba7|7aba|**ç|42000|001,5|ab||"}},
        // An empty filler is a Null one: nothing to fill with.
        {"SELECT LPAD('7', 3, ''), RPAD('7', 3, '') FROM DUAL", {"|"}},
        {"SELECT 'a' || 12 || NULL || 'ç' || -3, 'x' || 2.5, TRUNC(7.9), TRUNC(-7.9), TRUNC(12), TRUNC('3,7')"
         " FROM DUAL",
         {"a12ç-3|x2,5|7|-7|12|3"}},
        {"SELECT TO_CHAR(DATA, 'YYYYMMDD'), TO_CHAR(DATA, 'DDMMYYYY'), TO_CHAR(DATA, 'HH24MI'), TO_CHAR(DATA, 'D'),"
         " TO_CHAR(DATA, '\"dia\" DD \"de\" Month'), TO_CHAR(DATA, 'fmDD/MM')"
         " FROM QUIRA_FIN.ITEM ORDER BY CODIGO",
         {"20240131|31012024|0000|4|dia 31 de Janeiro  |31/1", "20240229|29022024|0000|5|dia 29 de Fevereiro|29/2",
          "20240315|15032024|1345|6|dia 15 de Março    |15/3"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.sql)), c.rows) << c.sql;
}

// The engine types a compound's column by one branch only (the first of a statement, the
// last of a subquery); a branch of bare nulls there must not leave a date column as a
// number of days.
TEST_F(OracleStatements, AUnionsColumnTakesItsTypeFromTheBranchesThatHaveOne)
{
    struct Case {
        const char *sql;
        QStringList rows;
        // Index of the one field that must be typed as a date. -1 equals no index, so in that case
        // no field may be one.
        int dateColumn;  // -1: none
    };
    // The bare null stands in the first branch, in the last, and on both sides of the dated one,
    // so taking the type from either end would fail some case. In the fourth the star puts DATA
    // after Q and K, hence index 2. The last case guards the other direction: a number beside a
    // null must stay a number.
    const Case cases[] = {
        {"SELECT NULL D FROM DUAL UNION ALL SELECT DATA FROM QUIRA_FIN.ITEM WHERE CODIGO = 1", {"", "31/01/2024"}, 0},
        {"SELECT V.* FROM (SELECT DATA D FROM QUIRA_FIN.ITEM WHERE CODIGO = 1 UNION ALL SELECT NULL FROM DUAL) V",
         {"31/01/2024", ""}, 0},
        {"SELECT V.D, V.N FROM (SELECT NULL D, 'x' N FROM DUAL UNION ALL SELECT DATA, NOME FROM QUIRA_FIN.ITEM"
         " WHERE CODIGO = 2 UNION ALL SELECT NULL, NULL FROM DUAL) V WHERE 1 = 1",
         {"|x", "29/02/2024|Lápis", "|"}, 0},
        {"SELECT COUNT(*) OVER () Q, V.* FROM (SELECT 1 K, DATA FROM QUIRA_FIN.ITEM WHERE CODIGO = 3 UNION"
         " SELECT 2, NULL FROM DUAL ORDER BY 1) V",
         {"2|1|15/03/2024 13:45:10", "2|2|"}, 2},
        {"SELECT NULL FROM DUAL UNION ALL SELECT VALOR FROM QUIRA_FIN.ITEM WHERE CODIGO = 1", {"", "2,5"}, -1},
    };
    for (const Case &c : cases) {
        // The query is kept here instead of calling run, because its field types are read after
        // its rows.
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromUtf8(c.sql));
        EXPECT_EQ(rowsOf(q), c.rows) << c.sql;
        // Comparing two booleans checks both directions: the expected field must be a date and the
        // others must not. For the fourth case the fields have to answer no, no, yes.
        for (int i = 0; i < q.Fields.Count(); ++i)
            EXPECT_EQ(q.Fields[i]->DataType() == db::ftDateTime, i == c.dateColumn) << c.sql << " #" << i;
    }
}

// A statement is translated once for a connection, until the schema changes under it: the
// same text on a table made again with a text column no longer reads that column as dates.
TEST_F(OracleStatements, AStatementRunAgainAfterTheSchemaChangedIsReadByTheNewSchema)
{
    // One text serves every call; if it differed by a character, the later calls could not show
    // whether an earlier translation was used again.
    const QString sql = QStringLiteral("SELECT NULL D FROM DUAL UNION ALL SELECT QUANDO FROM QUIRA_FIN.MARCO");
    // A new query is made on each call, so no state of an earlier TQuery can explain the answer.
    // The table stays empty and the single row is the Null, so the type must come from the
    // column's declaration and not from a stored value.
    const auto firstFieldIsDate = [&sql] {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(sql);
        q.Open();
        return q.Fields[0]->DataType() == db::ftDateTime;
    };
    db.exec(QStringLiteral("CREATE TABLE QUIRA_FIN.MARCO (QUANDO DATE)"));
    EXPECT_TRUE(firstFieldIsDate());
    // The second run, with the schema unchanged, must give the same type as the first.
    EXPECT_TRUE(firstFieldIsDate());
    db.exec(QStringLiteral("DROP TABLE QUIRA_FIN.MARCO"));
    // Same table and column name but a text type. A translation kept from before the DROP would
    // still report a date here.
    db.exec(QStringLiteral("CREATE TABLE QUIRA_FIN.MARCO (QUANDO VARCHAR2(10))"));
    EXPECT_FALSE(firstFieldIsDate());
}

TEST_F(OracleStatements, PseudoColumnsKeepTheirOracleNames)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT SYSDATE, USER FROM DUAL"));
    q.Open();
    // The caller looks fields up by the name it wrote, so whatever SYSDATE is translated into must
    // not show as the field's name. The lookup below finds USER by a lower-case name.
    EXPECT_EQ(q.Fields[0]->FieldName(), QStringLiteral("SYSDATE"));
    EXPECT_EQ(q.Fields[0]->AsDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    EXPECT_TRUE(q.FindField(QStringLiteral("user")));
}

TEST_F(OracleStatements, DeleteWithoutFromAndRowsAffected)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    // The parameter is written in lower case and set in upper case, so the match must ignore case.
    // Codes 2 and 3 satisfy the condition, hence two rows affected and one left.
    q.SQL.SetText(QStringLiteral("DELETE QUIRA_FIN.ITEM WHERE CODIGO >= :codigo"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsInteger(2);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM QUIRA_FIN.ITEM")), 1);
}

TEST_F(OracleStatements, SequencesGiveNextAndCurrentValues)
{
    db.exec(QStringLiteral("CREATE SEQUENCE QUIRA_FIN.SQ_ITEM START WITH 10 INCREMENT BY 5 NOCACHE"));
    // The first NEXTVAL gives START WITH itself, 10, and the increment counts from the second call
    // on. The lower-case spelling below reaches the same sequence and gives 15.
    EXPECT_EQ(run(QStringLiteral("SELECT QUIRA_FIN.SQ_ITEM.NEXTVAL SEQUENCIAL FROM DUAL")), QStringList{"10"});
    EXPECT_EQ(run(QStringLiteral("select quira_fin.sq_item.nextval from dual")), QStringList{"15"});
    EXPECT_EQ(run(QStringLiteral("SELECT QUIRA_FIN.SQ_ITEM.CURRVAL FROM DUAL")), QStringList{"15"});
    // NEXTVAL works inside VALUES too. The new code is 20, which also proves that reading CURRVAL
    // did not advance the sequence, since it would then be 25. MAX finds it because the fixture's
    // codes end at 3.
    db.exec(QStringLiteral("INSERT INTO QUIRA_FIN.ITEM (CODIGO) VALUES (QUIRA_FIN.SQ_ITEM.NEXTVAL)"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT MAX(CODIGO) FROM QUIRA_FIN.ITEM")).toInt(), 20);
}

TEST_F(OracleStatements, SequenceErrors)
{
    EXPECT_THROW(run(QStringLiteral("SELECT QUIRA_FIN.SQ_NENHUMA.NEXTVAL FROM DUAL")), db::EDatabaseError);
    db.exec(QStringLiteral("CREATE SEQUENCE SQ_A"));
    // The sequence exists, but this session has drawn no value from it, so there is no current one
    // to give.
    EXPECT_THROW(run(QStringLiteral("SELECT SQ_A.CURRVAL FROM DUAL")), db::EDatabaseError);
    EXPECT_THROW(db.exec(QStringLiteral("CREATE SEQUENCE SQ_A")), db::EDatabaseError);
    // Three-part or punctuated names are refused before anything runs.
    for (const char *sql : {"SELECT A.B.C.NEXTVAL FROM DUAL", "SELECT X; DROP TABLE T.NEXTVAL FROM DUAL",
                            "CREATE SEQUENCE A.B.C"}) {
        // ADD_FAILURE records a statement that was accepted and lets the loop go on to the next.
        // The text looked for in the message tells this refusal from other database errors, such
        // as an unknown sequence.
        try {
            run(QString::fromLatin1(sql));
            ADD_FAILURE() << sql;
        } catch (const db::EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Comando SQL"))) << e.Message().toStdString();
        }
    }
    // A valid name has one or two parts, the schema being optional; a space, a quote or a third
    // part makes it invalid.
    EXPECT_TRUE(ora::IsValidSequenceName(QStringLiteral("QUIRA_FIN.SQ_TITULO_PAGAR")));
    EXPECT_FALSE(ora::IsValidSequenceName(QStringLiteral("SQ X")));
    EXPECT_FALSE(ora::IsValidSequenceName(QStringLiteral("A.B.C")));
    EXPECT_FALSE(ora::IsValidSequenceName(QStringLiteral("SQ'")));
}

TEST_F(OracleStatements, BlockCallsRoutinesWithBoundParameters)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;"));
    // Bound as a float, yet the company reads back as "7", without decimals.
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(7);
    q.ExecSQL();
    EXPECT_EQ(run(QStringLiteral("select QUIRA.PKG_QUIRA.Get_Empresa EMPRESA from dual")), QStringList{"7"});

    // The same query takes a new text and then offers that text's parameters. The block runs in
    // order: 41 + 1 sets the company to 42, and the next statement reads it back into :b. The
    // lower-case name without a schema must reach the same package as the full one.
    q.SQL.SetText(QStringLiteral("BEGIN\n  pkg_quira.set_empresa(:a + 1);\n  :b := QUIRA.PKG_QUIRA.GET_EMPRESA;\nEND;"));
    q.ParamByName(QStringLiteral("a"))->SetAsInteger(41);
    // Set to 0 beforehand, so the 42 read at the end can only have been written by the block.
    q.ParamByName(QStringLiteral("b"))->SetAsInteger(0);
    q.ExecSQL();
    EXPECT_EQ(q.ParamByName(QStringLiteral("b"))->AsInteger(), 42);
}

TEST_F(OracleStatements, UnknownRoutineIsADatabaseError)
{
    try {
        db.exec(QStringLiteral("BEGIN QUIRA.PKG_NENHUM.FAZ(1); END;"));
        FAIL();
    } catch (const db::EDatabaseError &e) {
        // The whole three-part name has to be in the message, so that a caller learns which
        // routine was not found.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("QUIRA.PKG_NENHUM.FAZ")));
    }
}

TEST_F(OracleStatements, ThreePartFunctionOverManyRows)
{
    db.exec(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500)"
                           " INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, VALOR_PAGO) SELECT I, I * 10, I FROM N"));
    const QStringList rows = run(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) ABERTO"
        " FROM QUIRA_FIN.TITULO_PAGAR T ORDER BY 1"));
    // Stops the test on a wrong count, because first() and last() may not be called on an empty
    // list. The amounts are VALOR less VALOR_PAGO: 10 - 1 = 9 in the first row and 5000 - 500 =
    // 4500 in the last.
    ASSERT_EQ(rows.size(), 500);
    EXPECT_EQ(rows.first(), QStringLiteral("1|9"));
    EXPECT_EQ(rows.last(), QStringLiteral("500|4500"));
}

TEST_F(OracleStatements, RoleNeedsTheInstallationPassword)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "no servidor o papel é do usuário por concessão, e a senha da instalação não entra";
    // The password is handed over by a free function and not through the session, so it has to be
    // set before the statement that is checked against it.
    ora::SetRolePassword(QStringLiteral("s3gredo"));
    db.exec(QStringLiteral("SET ROLE QUIRA_USER IDENTIFIED BY s3gredo"));
    EXPECT_EQ(ora::SessionOf(db.database()).role(), QStringLiteral("QUIRA_USER"));
    try {
        // The refusal must name the role but never repeat the password that was tried.
        db.exec(QStringLiteral("SET ROLE QUIRA_USER IDENTIFIED BY chute123"));
        FAIL();
    } catch (const db::EDatabaseError &e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("chute123")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("QUIRA_USER")));
    }
    // With the installation's password cleared, the statement accepted above is refused. Clearing
    // it also keeps it from reaching later tests.
    ora::SetRolePassword(QString());
    EXPECT_THROW(db.exec(QStringLiteral("SET ROLE QUIRA_USER IDENTIFIED BY s3gredo")), db::EDatabaseError);
}

TEST_F(OracleStatements, UnparseableStatementNamesItself)
{
    // The statements fail in different ways: a misspelled verb, an unclosed text, an unclosed
    // parenthesis, two statements in one, and an operator with no left side. The message must
    // quote at least the first eight characters, "SELEC * " for the first, so that the faulty
    // statement can be recognised.
    for (const char *sql : {"SELEC * FROM DUAL", "SELECT 'aberto FROM DUAL", "SELECT (1 FROM DUAL",
                            "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "SELECT || 'x' FROM DUAL"}) {
        try {
            run(QString::fromLatin1(sql));
            ADD_FAILURE() << sql;
        } catch (const db::EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(sql).left(8))) << e.Message().toStdString();
        }
    }
}

TEST_F(OracleStatements, CreateOrReplaceView)
{
    db.exec(QStringLiteral("CREATE OR REPLACE VIEW QUIRA_FIN.V_ITEM AS SELECT CODIGO FROM QUIRA_FIN.ITEM WHERE CODIGO < 3"));
    // The name is taken by now, so this must replace the view and not fail. The old definition
    // would return codes 1 and 2, the new one only 1.
    db.exec(QStringLiteral("CREATE OR REPLACE VIEW QUIRA_FIN.V_ITEM AS SELECT CODIGO FROM QUIRA_FIN.ITEM WHERE CODIGO < 2"));
    EXPECT_EQ(run(QStringLiteral("SELECT * FROM QUIRA_FIN.V_ITEM")), QStringList{"1"});
}

} // namespace

} // namespace statements_test
