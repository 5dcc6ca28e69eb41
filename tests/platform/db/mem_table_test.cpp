/*
 * Checks a table held in memory and the data sources that watch one. A table gets its field
 * definitions, is opened, and then takes records through Append or Insert, writes to its fields,
 * and Post. Fields read the current record, so what they return depends on where First, Next,
 * Locate or SetRecNo last left the table. The tests compare what was written with what is read
 * back, both during an edit and after it. Those on data sources attach them to the table and
 * follow what its edits make them report.
 */
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/mem_table.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// An open table with a text, an amount and a date, shared by several tests. PAGO_EM is left unset
// by add, so it starts Null in every record made that way.
struct Grid {
    db::TMemTable table;
    Grid()
    {
        // The fields are defined before Open because an open table refuses new definitions, as the
        // first test checks.
        table.Name = QStringLiteral("Resultado");
        table.AddFieldDef(QStringLiteral("TITULO"), db::ftString, 20);
        table.AddFieldDef(QStringLiteral("VALOR"), db::ftCurrency);
        table.AddFieldDef(QStringLiteral("PAGO_EM"), db::ftDate);
        table.Open();
    }
    // Takes the amount in cents, so 1050 is 10.50. The record just posted stays the current one.
    void add(const QString &titulo, qint64 cents)
    {
        table.Append();
        table.FieldByName(QStringLiteral("TITULO"))->SetAsString(titulo);
        table.FieldByName(QStringLiteral("VALOR"))->SetAsCurrency(rtl::Currency::fromCents(cents));
        table.Post();
    }
};

} // namespace

TEST(MemTable, HoldsRowsDefinedInCode)
{
    Grid g;
    g.add(QStringLiteral("A1"), 1050);
    g.add(QStringLiteral("B2"), 99);
    EXPECT_EQ(g.table.RecordCount(), 2);
    // Locate also moves to the record it finds. It is an ASSERT because the edit and the delete
    // below act on the current record, which would otherwise still be B2.
    ASSERT_TRUE(g.table.Locate(QStringLiteral("titulo"), QStringLiteral("A1")));
    EXPECT_EQ(g.table.FieldByName(QStringLiteral("VALOR"))->AsCurrency(), rtl::Currency::fromCents(1050));
    // The date was never written, so it is Null and reads as day zero.
    EXPECT_EQ(g.table.FieldByName(QStringLiteral("PAGO_EM"))->AsDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    g.table.Edit();
    g.table.FieldByName(QStringLiteral("PAGO_EM"))->SetAsDate(QDate(2026, 12, 15));
    g.table.Post();
    EXPECT_EQ(g.table.FieldByName(QStringLiteral("PAGO_EM"))->AsString(), QStringLiteral("15/12/2026"));
    // Removes A1, which is still current after its edit; B2 stays until EmptyTable.
    g.table.Delete();
    EXPECT_EQ(g.table.RecordCount(), 1);
    EXPECT_THROW(g.table.AddFieldDef(QStringLiteral("X"), db::ftString), db::EDatabaseError);
    g.table.EmptyTable();
    EXPECT_TRUE(g.table.IsEmpty());
}

TEST(MemTable, FloatsReadBackAsTextInTheGeneralForm)
{
    db::TMemTable table;
    table.AddFieldDef(QStringLiteral("N"), db::ftFloat);
    table.Open();
    // Up to 15 significant digits are written in full, so 999999999999999 stays as it is while
    // 1e15, one digit longer, turns to an exponent. Fractions take a decimal comma, and a negative
    // zero loses its sign.
    const struct {
        double value;
        const char *text;
    } cases[] = {{0, "0"},
                 {-0.0, "0"},
                 {341, "341"},
                 {-12, "-12"},
                 {999999999999999, "999999999999999"},
                 {-999999999999999, "-999999999999999"},
                 {1e15, "1e+15"},
                 {1e16, "1e+16"},
                 {0.5, "0,5"},
                 {-123.45, "-123,45"},
                 {1234567890.125, "1234567890,125"}};
    for (const auto &c : cases) {
        table.Append();
        table.FieldByName(QStringLiteral("N"))->SetAsFloat(c.value);
        table.Post();
        // No move is needed before reading, since the record just posted is the current one.
        EXPECT_EQ(table.FieldByName(QStringLiteral("N"))->AsString(), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(MemTable, DatesWrittenInTurnEachReadBackAsTheirOwnMidnight)
{
    db::TMemTable table;
    table.AddFieldDef(QStringLiteral("D"), db::ftDate);
    table.Open();
    // The dates repeat, change, come back and are broken by an invalid one, so a value carried
    // over from the write before would show up.
    const QDate dates[] = {QDate(2026, 12, 14), QDate(2026, 12, 14), QDate(2026, 12, 15), QDate(2026, 12, 14),
                           QDate(), QDate(2024, 2, 29)};
    for (const QDate &date : dates) {
        table.Append();
        table.FieldByName(QStringLiteral("D"))->SetAsDate(date);
        table.Post();
    }
    int row = 0;
    // The row is advanced in the loop's own step, so the continue for the invalid date keeps it in
    // line with the table.
    for (table.First(); !table.Eof(); table.Next(), ++row) {
        const db::TField *field = table.FieldByName(QStringLiteral("D"));
        if (!dates[row].isValid()) {
            // Writing an invalid date stores a Null.
            EXPECT_TRUE(field->IsNull()) << row;
            continue;
        }
        EXPECT_EQ(field->AsDateTime(), QDateTime(dates[row], QTime(0, 0))) << row;
        EXPECT_EQ(field->AsString(), dates[row].toString(QStringLiteral("dd/MM/yyyy"))) << row;
    }
    EXPECT_EQ(row, 6);
}

TEST(MemTable, PostedRowsReadBackAsWrittenThroughEditsAndDeletes)
{
    db::TMemTable table;
    table.AddFieldDef(QStringLiteral("TEXTO"), db::ftString, 40);
    table.AddFieldDef(QStringLiteral("INTEIRO"), db::ftInteger);
    table.AddFieldDef(QStringLiteral("VALOR"), db::ftFloat);
    table.AddFieldDef(QStringLiteral("DIA"), db::ftDate);
    table.AddFieldDef(QStringLiteral("DADOS"), db::ftBlob);
    table.Open();
    // Half of a surrogate pair, which is not valid UTF-16. A trip through UTF-8 would replace it,
    // so the text has to be kept unit by unit.
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("x");
    // The integer is a QVariant so that no value (second row) and a zero (last row) can be told
    // apart. The third row's date is day number 0, which must be read as a date and not as Null.
    const struct {
        QString texto;
        QVariant inteiro;
        double valor;
        QDate dia;
        QByteArray dados;
    } rows[] = {{QStringLiteral("José da Conceição"), 7, 12.5, QDate(2026, 12, 15), QByteArray("\x00\x01", 2)},
                {QStringLiteral("emoji \U0001F600 e ß"), QVariant(), -0.25, QDate(), QByteArray()},
                {loneSurrogate, -3, 0, QDate(1899, 12, 30), QByteArray("b")},
                {QString(), 0, 1e20, QDate(2000, 1, 1), QByteArray()}};
    for (const auto &r : rows) {
        table.Append();
        table.FieldByName(QStringLiteral("TEXTO"))->SetAsString(r.texto);
        // Fields skipped here are never written in the new record and have to come back Null.
        if (!r.inteiro.isNull())
            table.FieldByName(QStringLiteral("INTEIRO"))->SetAsInteger(r.inteiro.toInt());
        table.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(r.valor);
        table.FieldByName(QStringLiteral("DIA"))->SetAsDate(r.dia);
        if (!r.dados.isEmpty())
            table.FieldByName(QStringLiteral("DADOS"))->SetAsBytes(r.dados);
        table.Post();
    }
    // Compares the current record with rows[at]; the caller must have moved the table there. The
    // expected text comes separately because the edit below changes that one field of the first
    // record and nothing else.
    const auto check = [&](int at, const QString &texto) {
        const auto &r = rows[at];
        EXPECT_EQ(table.FieldByName(QStringLiteral("TEXTO"))->AsString(), texto) << at;
        // An empty text counts as Null, as the last row's does.
        EXPECT_EQ(table.FieldByName(QStringLiteral("TEXTO"))->IsNull(), texto.isEmpty()) << at;
        EXPECT_EQ(table.FieldByName(QStringLiteral("INTEIRO"))->IsNull(), r.inteiro.isNull()) << at;
        // An empty QVariant converts to 0, just as a Null field reads, so this line holds for the
        // second row as well.
        EXPECT_EQ(table.FieldByName(QStringLiteral("INTEIRO"))->AsInteger(), r.inteiro.toInt()) << at;
        EXPECT_EQ(table.FieldByName(QStringLiteral("VALOR"))->AsFloat(), r.valor) << at;
        EXPECT_EQ(table.FieldByName(QStringLiteral("DIA"))->IsNull(), !r.dia.isValid()) << at;
        if (r.dia.isValid()) {
            EXPECT_EQ(table.FieldByName(QStringLiteral("DIA"))->AsDateTime().date(), r.dia) << at;
        }
        EXPECT_EQ(table.FieldByName(QStringLiteral("DADOS"))->AsBytes(), r.dados) << at;
    };
    int at = 0;
    for (table.First(); !table.Eof(); table.Next(), ++at)
        check(at, rows[at].texto);
    ASSERT_EQ(at, 4);

    // An edit changes one field and keeps the others; a kept copy of the row keeps its values.
    table.First();
    // Taken before the edit: the copy must go on giving the old text after the record itself has
    // changed.
    const db::TRecordValues before = table.CurrentRecordValues();
    table.Edit();
    table.FieldByName(QStringLiteral("TEXTO"))->SetAsString(QStringLiteral("outro"));
    table.Post();
    check(0, QStringLiteral("outro"));
    EXPECT_EQ(before.Value(*table.FieldByName(QStringLiteral("TEXTO"))).toString(), rows[0].texto);
    // Deleting the first record makes the one after it current, so the next check is against
    // rows[1] without any move.
    table.Delete();
    check(1, rows[1].texto);
    EXPECT_EQ(table.RecordCount(), 3);
}

// Rows wider than most (many columns, long texts, texts beyond plain ASCII) are posted
// and read back as written.
TEST(MemTable, WidePostedRowsReadBackAsWritten)
{
    // Even columns hold text and odd ones integers. The last two fill letters take two and three
    // bytes in UTF-8, so the length in bytes differs from the length in characters.
    const struct {
        int columns;
        int textLength;
        QChar fill;
    } cases[] = {{70, 10, QLatin1Char('a')}, {3, 5000, QLatin1Char('b')}, {80, 100, QChar(0x00E7)},
                 {2, 3000, QChar(0x20AC)}};
    for (const auto &c : cases) {
        db::TMemTable table;
        // The text columns are given size 0, yet texts of over 5000 characters must come back
        // uncut.
        for (int i = 0; i < c.columns; ++i)
            table.AddFieldDef(QStringLiteral("C%1").arg(i), i % 2 ? db::ftInteger : db::ftString, 0);
        table.Open();
        // The number at the end makes each text in the table different: row 2, column 4 ends in
        // 2004. A value read from the wrong row or column would not match.
        const auto text = [&](int row, int column) { return QString(c.textLength, c.fill) + QString::number(row * 1000 + column); };
        for (int row = 0; row < 3; ++row) {
            table.Append();
            for (int i = 0; i < c.columns; ++i) {
                if (i % 2)
                    table.Fields[i]->SetAsInteger(row * 1000 + i);
                else
                    table.Fields[i]->SetAsString(text(row, i));
            }
            table.Post();
        }
        int row = 0;
        for (table.First(); !table.Eof(); table.Next(), ++row)
            for (int i = 0; i < c.columns; ++i) {
                if (i % 2)
                    EXPECT_EQ(table.Fields[i]->AsInteger(), row * 1000 + i) << c.columns << " " << i;
                else
                    EXPECT_EQ(table.Fields[i]->AsString(), text(row, i)) << c.columns << " " << i;
            }
        EXPECT_EQ(row, 3);
    }
}

// While a record is being inserted, the position it will take once posted (what a grid
// shows it at): the current record's for Insert, after the last for Append, and it is
// where the post puts it.
TEST(MemTable, ARecordBeingInsertedKnowsThePositionItWillTake)
{
    const struct {
        const char *nome;
        int registros;
        int atual;     // the record the insert starts from (0: none)
        bool acrescentar;
        int posicao;
    } casos[] = {
        {"acrescentado a uma tabela vazia", 0, 0, true, 1},
        {"inserido numa tabela vazia", 0, 0, false, 1},
        {"acrescentado depois do último", 3, 1, true, 4},
        {"inserido no lugar do primeiro", 3, 1, false, 1},
        {"inserido no meio", 3, 2, false, 2},
        {"inserido no lugar do último", 3, 3, false, 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Grid g;
        // The records are R1, R2 and so on; after the loop the last one is current, hence the
        // explicit move below for the other starting points.
        for (int i = 0; i < c.registros; ++i)
            g.add(QStringLiteral("R%1").arg(i + 1), i);
        EXPECT_EQ(g.table.InsertRecNo(), 0);  // browsing
        // An empty table has no record to move to.
        if (c.atual > 0)
            g.table.SetRecNo(c.atual);
        c.acrescentar ? g.table.Append() : g.table.Insert();
        // Append ignores the current record: from 1 of 3 it gives 4. Insert takes the current
        // place: from 2 it gives 2, and the old second record moves down.
        EXPECT_EQ(g.table.InsertRecNo(), c.posicao);
        g.table.FieldByName(QStringLiteral("TITULO"))->SetAsString(QStringLiteral("NOVO"));
        g.table.Post();
        EXPECT_EQ(g.table.InsertRecNo(), 0);
        EXPECT_EQ(g.table.RecNo(), c.posicao);
        EXPECT_EQ(g.table.FieldByName(QStringLiteral("TITULO"))->AsString(), QStringLiteral("NOVO"));
        // Only a table that had records at the start goes through this part. Editing an existing
        // record is not an insertion, so it reports 0, as browsing does.
        if (c.registros > 0) {
            g.table.SetRecNo(1);
            g.table.Edit();
            EXPECT_EQ(g.table.InsertRecNo(), 0);  // editing
            g.table.Cancel();
        }
    }
}

TEST(DataSource, TwoSourcesShareOneRecordAndHearItsChanges)
{
    Grid g;
    g.add(QStringLiteral("A1"), 100);
    g.add(QStringLiteral("B2"), 200);
    db::TDataSource list(&g.table);
    db::TDataSource detail(&g.table);
    QStringList heard;
    // Writes down each event in order, so the test can compare the whole sequence and not just the
    // final state. The number returned is what Unsubscribe needs later.
    const int id = detail.Subscribe([&](db::TDataEvent event, db::TField *field) {
        if (event == db::TDataEvent::FieldChange)
            heard << QStringLiteral("campo ") + field->FieldName();
        else if (event == db::TDataEvent::StateChange)
            heard << QStringLiteral("estado %1").arg(int(g.table.State()));
        else if (event == db::TDataEvent::DataSetScroll)
            heard << QStringLiteral("rolou");
    });
    int listChanges = 0;
    // The other source is watched through its handler property, so both ways of listening are
    // covered on one table.
    list.OnDataChange = [&](db::TDataSource &, db::TField *) { ++listChanges; };

    g.table.First();
    // Either source can start the edit, and it puts the shared table into that state, not a copy
    // of its own.
    ASSERT_TRUE(detail.Edit());
    g.table.FieldByName(QStringLiteral("TITULO"))->SetAsString(QStringLiteral("A1-x"));
    // What one screen typed the other reads from the same buffer.
    EXPECT_EQ(list.DataSet()->FieldByName(QStringLiteral("TITULO"))->AsString(), QStringLiteral("A1-x"));
    g.table.Post();
    // First moves off B2 and scrolls, Edit brings state 2, the write reports its field, and Post
    // returns to state 1.
    EXPECT_EQ(heard, (QStringList{"rolou", "estado 2", "campo TITULO", "estado 1"}));
    EXPECT_GE(listChanges, 3);

    detail.Unsubscribe(id);
    // Moves the table once more with nobody subscribed: the list must stay at its four entries.
    g.table.Next();
    EXPECT_EQ(heard.size(), 4);

    // A data set that goes away leaves its sources empty, not dangling.
    auto temp = std::make_unique<db::TMemTable>();
    db::TDataSource source(temp.get());
    // Destroys the table while the source is still attached to it.
    temp.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
}

TEST(DataSource, ControlsWriteTheirTextBeforeAPost)
{
    Grid g;
    db::TDataSource source(&g.table);
    QString typed = QStringLiteral("digitado");
    source.OnUpdateData = [&](db::TDataSource &s) {
        // The exchange empties the typed text before the write takes place, so a further call of
        // the handler finds nothing to write.
        if (!typed.isEmpty())
            s.DataSet()->FieldByName(QStringLiteral("TITULO"))->SetAsString(std::exchange(typed, QString()));
    };
    // Nothing is written to the field between Append and Post, so the text can only have come from
    // the handler during Post.
    g.table.Append();
    g.table.Post();
    EXPECT_EQ(g.table.FieldByName(QStringLiteral("TITULO"))->AsString(), QStringLiteral("digitado"));
}

// A text or a number written as such keeps what the general way (a value converted to
// the field) keeps: type, value and null-ness, in fields of every kind, while editing
// and once posted.
TEST(MemTable, TextsAndNumbersWrittenAsSuchStoreWhatTheGeneralWayStores)
{
    // Every type is paired with every text and number, including pairs that cannot convert, such
    // as "abc" in an integer: there the two ways have to agree on the error.
    const db::TFieldType types[] = {db::ftString, db::ftMemo, db::ftFloat, db::ftInteger, db::ftCurrency, db::ftDate};
    const QStringList texts = {QString(), QString(""), QStringLiteral(" "), QStringLiteral("abc"),
                               QStringLiteral("ação ü"), QStringLiteral("12"), QStringLiteral("-2,5"), QStringLiteral("15/03/2024")};
    // The last number is 2^53 + 1, which as a double is already 9007199254740992. As a day number,
    // 46000.75 has a time of 18:00.
    const double numbers[] = {0.0, -0.0, 2.5, -1e300, 1e-300, 46000.75, 9007199254740993.0};
    // Joins type, value and null-ness in one text, so a single comparison catches a difference in
    // any of them.
    const auto shown = [](const db::TField &f) {
        const QVariant v = f.Value();
        return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString() + (f.IsNull() ? " nulo" : "");
    };
    // What a write leaves in one field, while inserting and posted; or the error's text.
    const auto written = [&](db::TFieldType type, const std::function<void(db::TField &)> &write) {
        db::TMemTable t;
        t.AddFieldDef(QStringLiteral("F"), type, 40);
        t.Open();
        t.Append();
        db::TField &f = *t.FieldByName(QStringLiteral("F"));
        try {
            write(f);
        } catch (const std::exception &e) {
            // The error's message becomes the result, so two writes match only if both fail with
            // the same words.
            return QStringLiteral("erro: ") + QString::fromUtf8(e.what());
        }
        // Read before Post, while the value is still in the record being inserted; the second
        // reading takes it from the posted one.
        const QString editing = shown(f);
        t.Post();
        return editing + QStringLiteral(" / ") + shown(f);
    };
    for (const db::TFieldType type : types) {
        for (const QString &text : texts) {
            SCOPED_TRACE(QString("tipo %1, texto '%2'").arg(int(type)).arg(text).toStdString());
            EXPECT_EQ(written(type, [&](db::TField &f) { f.SetAsString(text); }),
                      written(type, [&](db::TField &f) { f.SetValue(QVariant(text)); }));
        }
        for (const double number : numbers) {
            // Seventeen significant digits are enough to identify any double exactly in a failure
            // message.
            SCOPED_TRACE(QString("tipo %1, número %2").arg(int(type)).arg(number, 0, 'g', 17).toStdString());
            EXPECT_EQ(written(type, [&](db::TField &f) { f.SetAsFloat(number); }),
                      written(type, [&](db::TField &f) { f.SetValue(QVariant(number)); }));
        }
    }
}
