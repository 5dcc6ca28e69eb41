/*
 * Checks how values travel through a query: from the SQL text to its parameters, into the
 * database, and back out through the fields. Nearly every test builds a DbFixture from the same
 * small table first, then makes queries that reach it by the name Data_Base, so the fixture has to
 * be declared before them. The field tests cover types, conversions, Nulls and refusals. The
 * parameter tests cover which names a text yields, what happens when one is left unset and what
 * survives a change of text. The last test needs no database, as it calls the text functions
 * behind the parameters directly.
 */
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sql_params.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using quira::test::DbFixture;

namespace {

// Record 1 fills every column except FOTO, and record 2 has only its ID. The tests count on
// exactly these two: changing them alters the record counts, the Null readings and the sums worked
// out below.
const QStringList kTable = {
    "CREATE TABLE QUIRA_FIN.F (ID INTEGER, NOME VARCHAR2(20), VALOR NUMBER(15,2), DATA DATE, MEMO CLOB, FOTO BLOB,"
    " VAL MONEY)",
    "INSERT INTO QUIRA_FIN.F VALUES (1, 'doze', 12.5, TO_DATE('02/01/2024 08:30:00','DD/MM/YYYY HH24:MI:SS'), 'texto', NULL, 1.2345)",
    "INSERT INTO QUIRA_FIN.F (ID) VALUES (2)",
};

} // namespace

TEST(Fields, TypesSizesAndValues)
{
    DbFixture db(kTable);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT * FROM QUIRA_FIN.F ORDER BY ID"));
    q.Open();
    struct Case { const char *field; db::TFieldCategory category; };
    // The categories follow the declared column types: NUMBER(15,2) is a Float while MONEY is a
    // Currency. The last name is in lower case because fields are found in any letter case.
    const Case cases[] = {{"ID", db::TFieldCategory::Integer}, {"NOME", db::TFieldCategory::String},
                          {"VALOR", db::TFieldCategory::Float},  {"DATA", db::TFieldCategory::DateTime},
                          {"MEMO", db::TFieldCategory::Blob},    {"FOTO", db::TFieldCategory::Blob},
                          {"val", db::TFieldCategory::Currency}};
    for (const Case &c : cases)
        EXPECT_EQ(q.FieldByName(QString::fromLatin1(c.field))->Category(), c.category) << c.field;
    // The size is that of VARCHAR2(20), not the four letters of the stored 'doze'.
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->Size(), 20);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->DisplayWidth(), 20);
    // The text has a decimal comma and no padding to the column's two decimals: 12.5 gives "12,5",
    // not "12,50".
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor"))->AsString(), QStringLiteral("12,5"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsCurrency(), rtl::Currency::fromCents(1250));
    // A raw currency unit is a ten-thousandth, so 1.2345 is held as 12345 with all four decimals.
    EXPECT_EQ(q.FieldByName(QStringLiteral("VAL"))->AsCurrency().raw(), 12345);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA"))->AsDateTime(), QDateTime(QDate(2024, 1, 2), QTime(8, 30)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA"))->AsString(), QStringLiteral("02/01/2024 08:30:00"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("MEMO"))->AsString(), QStringLiteral("texto"));
    // An unknown name raises from FieldByName but gives a null pointer from FindField, so code
    // that probes for a field uses the latter.
    EXPECT_THROW(q.FieldByName(QStringLiteral("NENHUM")), db::EDatabaseError);
    EXPECT_EQ(q.FindField(QStringLiteral("NENHUM")), nullptr);
    EXPECT_EQ(q.Fields[1]->FieldName(), QStringLiteral("NOME"));
}

// An amount computed in the query: whole on the first row, a fraction on the next.
TEST(Fields, AComputedNumberKeepsItsFractionsWhateverTheFirstRowHolds)
{
    DbFixture db(kTable);
    // Both records get the same 1000, record 2 having had no VALOR, so only the CASE in the query
    // makes them differ.
    db.exec("UPDATE QUIRA_FIN.F SET VALOR = 1000 WHERE ID = 1");
    db.exec("UPDATE QUIRA_FIN.F SET VALOR = 1000 WHERE ID = 2");
    db::TQuery q(QStringLiteral("Data_Base"));
    // CONVERTIDO is an expression and has no declared column type. Were its type taken from the
    // first record, a whole 1000, the second, 1000 * 5.5012 = 5501.2, would lose its fraction.
    // LINHAS checks the opposite: a count must still read as "2".
    q.SQL.SetText(QStringLiteral("SELECT ID, CASE WHEN ID = 1 THEN VALOR ELSE VALOR * 5.5012 END CONVERTIDO,"
                                 " COUNT(*) OVER () LINHAS FROM QUIRA_FIN.F ORDER BY ID"));
    q.SetCachedUpdates(true);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CONVERTIDO"))->Value().toDouble(), 1000.0);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CONVERTIDO"))->Value().toDouble(), 5501.2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CONVERTIDO"))->AsCurrency(), rtl::Currency::fromCents(550120));
    EXPECT_EQ(q.FieldByName(QStringLiteral("LINHAS"))->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("LINHAS"))->AsString(), QStringLiteral("2"));
    // The edit writes an amount with cents into the computed column and reads it back before
    // Cancel drops it, so the field accepts fractions as well as showing them.
    q.Edit();
    q.FieldByName(QStringLiteral("CONVERTIDO"))->SetAsCurrency(rtl::Currency::fromCents(12345));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CONVERTIDO"))->AsCurrency(), rtl::Currency::fromCents(12345));
    q.Cancel();
}

// The typed readings never fail on a Null; they give the empty value of their type. Code that must
// tell a Null from a stored zero has to ask IsNull or look at Value.
TEST(Fields, NullReadsAsEmptyZeroOrZeroDate)
{
    DbFixture db(kTable);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT * FROM QUIRA_FIN.F WHERE ID = 2"));
    q.Open();
    EXPECT_TRUE(q.FieldByName(QStringLiteral("NOME"))->IsNull());
    // An empty and a null QString compare equal, so this shows only that the text is empty; the
    // IsNull check above carries the rest.
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QString());
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 0.0);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("VALOR"))->AsCurrency().isZero());
    // 30 December 1899 is day number zero, the date counterpart of a numeric 0.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA"))->AsDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_FALSE(q.FieldByName(QStringLiteral("VALOR"))->Value().isValid());
}

// Unreadable text must raise, because a silent 0 would look just like a Null.
TEST(Fields, TextThatIsNotANumberRaisesConvertError)
{
    DbFixture db(kTable);
    db::TQuery q(QStringLiteral("Data_Base"));
    // NOME holds 'doze', which is no number. The two constants are the counter-examples: text that
    // does parse, one of them with a decimal comma.
    q.SQL.SetText(QStringLiteral("SELECT NOME, '12' DOZE, '1,5' MEIO FROM QUIRA_FIN.F WHERE ID = 1"));
    q.Open();
    EXPECT_THROW(q.FieldByName(QStringLiteral("NOME"))->AsInteger(), db::EConvertError);
    EXPECT_THROW(q.FieldByName(QStringLiteral("NOME"))->AsFloat(), db::EConvertError);
    EXPECT_THROW(q.FieldByName(QStringLiteral("NOME"))->AsCurrency(), db::EConvertError);
    EXPECT_THROW(q.FieldByName(QStringLiteral("NOME"))->AsDateTime(), db::EConvertError);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DOZE"))->AsInteger(), 12);
    EXPECT_EQ(q.FieldByName(QStringLiteral("MEIO"))->AsFloat(), 1.5);
}

TEST(Params, OneNameUsedTwiceTakesOneValue)
{
    DbFixture db(kTable);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT ID FROM QUIRA_FIN.F"));
    // Three rules in one line: names differing only in case are one parameter, a colon inside
    // quotes is plain text, and a name inside a comment still counts.
    q.SQL.Add(QStringLiteral("WHERE ID = :Codigo OR (ID + 1) = :CODIGO OR NOME = ':nao' /* :comentario */"));
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params[0]->Name(), QStringLiteral("Codigo"));
    EXPECT_EQ(q.Params[1]->Name(), QStringLiteral("comentario"));
    // The single value 2 serves both places: ID = 2 finds record 2 and ID + 1 = 2 finds record 1,
    // hence two records.
    q.ParamByName(QStringLiteral("codigo"))->SetAsInteger(2);
    // The parameter inside the comment needs a value too, since Open refuses any that is unset.
    q.Params[1]->SetAsString(QStringLiteral("x"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST(Params, DoubleColonIsNotAParameterAndUnsetParameterIsRefused)
{
    DbFixture db(kTable);
    db::TQuery q(QStringLiteral("Data_Base"));
    // The doubled colon stands inside a comment, where a single one would count as a parameter, so
    // it is the doubling that keeps NOME out.
    q.SQL.SetText(QStringLiteral("SELECT ID FROM QUIRA_FIN.F WHERE ID = :id /*BLOCO(R) AND NOME = ::NOME BLOCO(R)*/"));
    ASSERT_EQ(q.ParamCount(), 1);
    // The refusal leaves the query usable: once the value is set, the same object opens.
    EXPECT_THROW(q.Open(), db::EDatabaseError);
    q.ParamByName(QStringLiteral("ID"))->SetAsInteger(1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_THROW(q.ParamByName(QStringLiteral("NOME")), db::EDatabaseError);
}

TEST(Params, EveryKindIsBoundNeverSpliced)
{
    DbFixture db(kTable);
    db::TQuery ins(QStringLiteral("Data_Base"));
    ins.SQL.SetText(QStringLiteral("INSERT INTO QUIRA_FIN.F (ID, NOME, VALOR, DATA, FOTO, VAL) VALUES (:id, :nome, :valor, :data, :foto, :val)"));
    ins.ParamByName(QStringLiteral("id"))->SetAsInteger(3);
    // Pasted into the statement, this text would close its literal and start a DELETE. Bound, it
    // is stored letter for letter, and the count of three records below shows that nothing was
    // deleted.
    ins.ParamByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("O'Brien'); DELETE FROM F; --"));
    ins.ParamByName(QStringLiteral("valor"))->SetAsFloat(0.1);
    ins.ParamByName(QStringLiteral("data"))->SetAsDate(QDate(2024, 2, 29));
    ins.ParamByName(QStringLiteral("foto"))->SetAsBlob(QByteArray("\x00\x01\xff", 3));
    // Raw units again: 987654321 is 98765.4321, so all four decimals have to survive the trip.
    ins.ParamByName(QStringLiteral("val"))->SetAsCurrency(rtl::Currency::fromRaw(987654321));
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);

    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT * FROM QUIRA_FIN.F WHERE ID = 3"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("O'Brien'); DELETE FROM F; --"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA"))->AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.FieldByName(QStringLiteral("FOTO"))->AsBytes(), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(q.FieldByName(QStringLiteral("VAL"))->AsCurrency().raw(), 987654321);
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM QUIRA_FIN.F")), 3);

    // An empty text reaches the database as Null.
    db::TQuery upd(QStringLiteral("Data_Base"));
    upd.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.F SET NOME = :nome WHERE ID = 3"));
    // Empty but not a null QString, so it is the emptiness that turns it into Null. Record 2 never
    // had a name, which makes the count below two.
    upd.ParamByName(QStringLiteral("nome"))->SetAsString(QString(""));
    upd.ExecSQL();
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM QUIRA_FIN.F WHERE NOME IS NULL")), 2);
}

TEST(Params, ChangingTheTextClosesTheQueryAndKeepsSameNamedValues)
{
    DbFixture db(kTable);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT ID FROM QUIRA_FIN.F WHERE ID = :id"));
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(1);
    q.Open();
    // Any change of the text closes the query and works out the parameters anew. A name that was
    // there before keeps its value, and a new one starts unbound.
    q.SQL.Add(QStringLiteral("AND NOME = :nome"));
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.ParamByName(QStringLiteral("ID"))->AsInteger(), 1);
    EXPECT_FALSE(q.ParamByName(QStringLiteral("nome"))->Bound());
    // Lines count from 0: this removes the added condition, and :nome with it. Otherwise the Open
    // below would be refused for an unset parameter.
    q.SQL.Delete(1);
    q.SQL.Insert(0, QStringLiteral("/* Clausula */"));
    // Text ends every line with a line break, the last one included.
    EXPECT_EQ(q.SQL.Text(), QStringLiteral("/* Clausula */\nSELECT ID FROM QUIRA_FIN.F WHERE ID = :id\n"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

// Names are told apart in any letter case, the first spelling kept, also past ASCII
// (where a letter's folding may meet an ASCII one) and in statements of hundreds.
TEST(Params, NamesAreTheSameInAnyLetterCaseWhateverTheirLettersAndNumber)
{
    // One statement, the names expected from it in order of first appearance, and the same
    // statement with numbered marks.
    struct Case {
        QString sql;
        QStringList names;
        QString positional;
    };
    QStringList many, manyMarks, manyNames;
    for (int i = 0; i < 400; ++i) {
        // 400 places share 300 names: the place at i = 300 is :k0 again and must get ?1, not ?301.
        many << QStringLiteral(":k%1").arg(i % 300);
        manyMarks << QStringLiteral("?%1").arg(i % 300 + 1);
        if (i < 300)
            manyNames << QStringLiteral("k%1").arg(i);
    }
    // Letter case is ignored but accents are not, so Ação and AÇÃO are one name and acao another.
    // The signs $ and # belong to a name, and a name inside quotes is left as it stands.
    const Case cases[] = {
        {"a = :Codigo or b = :CODIGO or c = :codigo2", {"Codigo", "codigo2"}, "a = ?1 or b = ?1 or c = ?2"},
        {"x = :Ação or y = :AÇÃO or z = :acao", {"Ação", "acao"}, "x = ?1 or y = ?1 or z = ?2"},
        // the Kelvin sign folds to an ASCII k, with the ASCII name first or last
        {"x = :k or y = :\u212A", {"k"}, "x = ?1 or y = ?1"},
        {"x = :\u212A or y = :K", {"\u212A"}, "x = ?1 or y = ?1"},
        {"x = :B_1 or y = :b_1 or z = ':b_2' or w = :b$2 or v = :B#3", {"B_1", "b$2", "B#3"},
         "x = ?1 or y = ?1 or z = ':b_2' or w = ?2 or v = ?3"},
        {"in (" + many.join(", ") + ")", manyNames, "in (" + manyMarks.join(", ") + ")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.left(80).toStdString());
        const QStringList names = db::sqlparams::Names(c.sql);
        EXPECT_EQ(names, c.names);
        // A mark's number is the name's place in the list passed in, plus one, so the list used
        // here must be the one the values are later bound by.
        EXPECT_EQ(db::sqlparams::ToPositional(c.sql, names), c.positional);
        // the names given in another case find the same places
        QStringList upper;
        for (const QString &n : names)
            upper << n.toUpper();
        EXPECT_EQ(db::sqlparams::ToPositional(c.sql, upper), c.positional);
    }
    // A name in the statement that the list lacks raises instead of being left in place. The
    // second case does so with names beyond ASCII on both sides.
    EXPECT_THROW(db::sqlparams::ToPositional("a = :um or b = :dois", {"UM"}), db::EDatabaseError);
    EXPECT_THROW(db::sqlparams::ToPositional("a = :\u212A", {"x", "ção"}), db::EDatabaseError);
}
