// The readers on the host's own objects: the in-memory grid, the items of the
// database and the process button, as the host's return screen hands them over.

#include "fake_return_screen.h"
#include "test_application.h"
#include "src/returns/processar_retorno.h"
#include "src/returns/host_return_screen.h"
#include "src/common/convert_error.h"
#include "tests/support/db_fixture.h"
#include "platform/db/query.h"
#include "platform/vcl/answerer.h"

#include <QLabel>
#include <cstring>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace host_grid_test {

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

// Stands in for the host's screen and passes its parts to a reader through record. Members are
// initialised in the order they stand: app comes first because no QWidget may be made before the
// QApplication exists. edit, label and button come after form, so they are destroyed before it and
// have left its child list when form deletes the children it still has.
struct HostScreen {
    QApplication &app = application();
    QWidget form;
    QLineEdit edit{&form};
    QLabel label{&form};
    QToolButton button{&form};
    db::TMemTable grid;
    db::TQuery localiza{"Data_Base"};
    ProcessarRetornoHostForm record;
    QTemporaryDir dir;

    HostScreen()
    {
        application();
        defineReturnGridFields(grid);
        localiza.SQL.SetText("select SEQUENCIAL_ITEM_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                             "where ID_TITULO_PAGAR_MODALIDADE = :id_titulo_pagar_modalidade");
        // record points at members of this same object, so it is good only while the HostScreen
        // lives.
        record = {&form, &edit, &grid, &label, 5, &button, &localiza};
    }
    // Latin-1 writes one byte per character, so a position in the record is also a byte offset in
    // its line. What is still buffered is written out when f is destroyed at the end of this
    // method, so a reader must run after it returns. A second call replaces the same file.
    void file(const QStringList &lines)
    {
        const QString path = dir.filePath("retorno.ret");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (const QString &line : lines)
            f.write(line.toLatin1() + "\r\n");
        edit.setText(path);
    }
};

QString segmentA(const QString &ref, const QString &codes)
{
    // Each pair is a position counted from 1 and the text that starts there. The name's 30
    // characters fill 44 to 73, right up to the reference at 74. The dates at 94 and 155 are a day
    // apart, so a test can tell which one reached the grid: the 16th comes from 155.
    return record(240, {{1, "341"}, {8, "3"}, {14, "A"}, {21, "033"}, {24, "01234"}, {29, "5"},
                        {30, "000000012345"}, {42, "6"},
                        {44, "NOME DE FAVORECIDO MUITO LONGO"},
                        {74, ref}, {94, "15122026"}, {120, "000000000012345"},
                        {155, "16122026"}, {163, "000000000012345"}, {231, codes}});
}

} // namespace

TEST(HostReturnGrid, ItauReturnFillsTheHostGridFromTheDatabaseItems)
{
    quira::test::DbFixture db;
    // The items' batch, written to a file for Itaú.
    db.exec("insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) values (1, 341)");
    db.exec("insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) values (1, 1)");
    db.exec("insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO) "
            "values (1, 1, 'PG1612A1.REM')");
    // Item 12 has a null RETORNO and is still open; item 13 below has 'O'. Both belong to payment
    // 1, whose account is at an agency of bank 341, the bank the file names.
    db.exec("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
            "(SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
            "values (12, 1, 500, 900, null)");
    db.exec("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
            "(SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
            "values (13, 1, 501, 901, 'O')");

    vcl::Answerer answerer;
    HostScreen host;
    // Disabled first, so that finding it enabled at the end shows that the reader did it.
    host.button.setEnabled(false);
    host.file(cnab240Closed({record(240, {{1, "341"}, {8, "0"}}), record(240, {{1, "341"}, {8, "1"}, {12, "01"}}),
                             segmentA("13", "00"), segmentA("12", "00"), record(240, {{8, "5"}}),
                             record(240, {{8, "9"}})}));
    ProcessarRetornoItau(host.record);

    // Item 13, which an earlier return confirmed, is found and shown as such, not offered
    // for processing again.
    ASSERT_EQ(host.grid.RecordCount(), 2);
    host.grid.First();
    EXPECT_EQ(host.grid.FieldByName("NUMERO_PAGAMENTO")->AsString(), "13");
    EXPECT_EQ(host.grid.FieldByName("SITUACAO")->AsString(), "JÁ CONFIRMADO");
    // The record of item 13 has 16122026 at 155 as well, but a row shown as confirmed earlier gets
    // no date.
    EXPECT_TRUE(host.grid.FieldByName("DATA_PAGAMENTO")->IsNull());
    host.grid.Next();
    auto f = [&](const char *field) { return host.grid.FieldByName(field)->AsString(); };
    EXPECT_EQ(f("ID"), "2");
    EXPECT_EQ(f("FORNECEDOR"), "NOME DE FAVORECIDO MUITO L");  // cut to 26
    EXPECT_EQ(f("CAMPO_TOTAL"), "33/01234-5/12345-6");
    EXPECT_EQ(f("NUMERO_TITULO"), "500");
    EXPECT_EQ(f("ID_TITULO_PAGAR_MODALIDADE"), "900");
    EXPECT_EQ(f("SITUACAO"), "OK");
    EXPECT_EQ(host.grid.FieldByName("DATA_PAGAMENTO")->AsDate(), QDate(2026, 12, 16));
    EXPECT_EQ(host.label.text(), "Confirmação de Pagamentos");
    EXPECT_EQ(host.record.TipoConfirmacao, 0);
    EXPECT_TRUE(host.button.isEnabled());
    // The confirmed item's line is named as such, never as not found.
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.contains("responde de novo por itens que um retorno anterior já confirmou"))
        << answerer.last().text.toStdString();
    EXPECT_TRUE(answerer.last().text.contains("o item 13 (linha 3)")) << answerer.last().text.toStdString();
}

TEST(HostReturnGrid, ADatabaseErrorIsShownNotTakenForNotFound)
{
    quira::test::DbFixture db;
    // With the table gone, the query for item 12 fails. The exception has to leave
    // ProcessarRetornoItau; if it were swallowed, the item would pass for one that does not exist.
    db.exec("drop table QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    HostScreen host;
    host.file({record(240, {{1, "341"}, {8, "0"}}), segmentA("12", "00"), record(240, {{8, "9"}})});
    EXPECT_THROW(ProcessarRetornoItau(host.record), std::exception);
}

namespace {

// An open, empty grid for tests that call writeReturnRow without a reader. The fields are defined
// before Open(). Where a case writes one row to a fresh grid, FieldByName reads that row without
// moving the cursor.
struct GridRow {
    db::TMemTable grid;
    GridRow()
    {
        defineReturnGridFields(grid);
        grid.Open();
    }
};

} // namespace

TEST(HostReturnGrid, NumberCellsTakeTheFilesTextAsItsNumber)
{
    // Outer blanks and leading zeros drop away, and a decimal point reads back as a comma. Fifteen
    // digits come back whole; with sixteen, 1234567890123456 is rounded to fifteen and shown with
    // an exponent.
    const struct {
        const char *text;
        const char *reads;  // empty: the cell is left null
    } cases[] = {{"000000000012345", "12345"},
                 {"  42 ", "42"},
                 {"0", "0"},
                 {"12.5", "12,5"},
                 {"-7", "-7"},
                 {"999999999999999", "999999999999999"},
                 {"1234567890123456", "1,23456789012346e+15"},
                 {"", ""},
                 {"   ", ""}};
    for (const auto &c : cases) {
        GridRow g;
        ReturnRow row;
        row.set(Column::VALOR_PAGAMENTO, QString::fromLatin1(c.text));
        writeReturnRow(g.grid, row);
        const db::TField *valor = g.grid.FieldByName("VALOR_PAGAMENTO");
        // reads is empty when its first character is the terminator, so null is expected for the
        // last two cases only; "0" is a value and must not become null.
        EXPECT_EQ(valor->IsNull(), *c.reads == 0) << c.text;
        EXPECT_EQ(valor->AsString(), QString::fromLatin1(c.reads)) << c.text;
    }
}

// A number cell given as a number of any kind stores what that value reads as a double.
TEST(HostReturnGrid, NumberCellsTakeANumberOfAnyKindAsItsValue)
{
    // 9007199254740993 is 2 to the 53rd plus 1, which no double holds, so the cell is expected to
    // have 9007199254740992. The smallest int is written as a subtraction because 2147483648 alone
    // is too big for an int.
    const QVariant cases[] = {QVariant(7),
                              QVariant(-2147483647 - 1),
                              QVariant(qint64(9007199254740993)),
                              QVariant(qint64(-42)),
                              QVariant(12.345),
                              QVariant(-0.0),
                              QVariant(1e300),
                              QVariant(quint32(4000000000u)),
                              QVariant(true),
                              QVariant(float(2.5f))};
    for (const QVariant &value : cases) {
        SCOPED_TRACE(value.typeName());
        GridRow g;
        ReturnRow row;
        row.set(Column::VALOR_PAGAMENTO, value);
        writeReturnRow(g.grid, row);
        const QVariant stored = g.grid.FieldByName("VALOR_PAGAMENTO")->Value();
        // The next check reads the stored bytes as a double, so the type has to be settled first;
        // ASSERT ends the test if it is another.
        ASSERT_EQ(stored.typeId(), QMetaType::Double);
        const double expected = value.toDouble();
        // Comparing bytes tells -0.0 from 0.0, which == calls equal.
        EXPECT_EQ(std::memcmp(stored.constData(), &expected, sizeof(double)), 0) << stored.toDouble() << " " << expected;
    }
}

// A null value of any kind, and an empty text, leave a cell of every kind null.
TEST(HostReturnGrid, NullsAndEmptyTextsLeaveCellsOfEveryKindNull)
{
    const QVariant values[] = {QVariant(), QVariant(QMetaType::fromType<QString>()), QVariant(QString()),
                               QVariant(QString("")), QVariant(QMetaType::fromType<double>()),
                               QVariant(QMetaType::fromType<QDate>()), QVariant::fromValue(nullptr)};
    // A text, a number and a date column each get all seven values, so a null of one type also
    // meets a cell of another, such as a null date in the number cell.
    for (const Column column : {Column::FORNECEDOR, Column::VALOR_PAGAMENTO, Column::DATA_PAGAMENTO}) {
        for (const QVariant &value : values) {
            // typeName() is null for an invalid QVariant, and a std::string cannot be built from a
            // null pointer.
            SCOPED_TRACE(std::string(columnDef(column).name) + " " + (value.typeName() ? value.typeName() : "inválido"));
            GridRow g;
            ReturnRow row;
            row.set(Column::ID, 1);
            row.set(column, value);
            writeReturnRow(g.grid, row);
            EXPECT_TRUE(g.grid.FieldByName(columnDef(column).name)->IsNull());
        }
    }
}

TEST(HostReturnGrid, TextThatIsNoNumberEndsTheReadWithoutAHalfRow)
{
    // All three texts go to the same grid, so the count of 0 at the end covers each failed write.
    GridRow g;
    // A parser that stopped at the first bad character would take these for 12, 1 and 1. Blanks
    // are accepted around a number, as in "  42 ", but not inside it.
    for (const char *text : {"12a", "1 2", "0000000000000001x"}) {
        ReturnRow row;
        row.set(Column::ID, 1);
        row.set(Column::VALOR_PAGAMENTO, QString::fromLatin1(text));
        try {
            writeReturnRow(g.grid, row);
            ADD_FAILURE() << text << " was taken for a number";
        } catch (const quira::common::EConvertError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'%1' não é um valor numérico válido para VALOR_PAGAMENTO")
                                                 .arg(QString::fromLatin1(text))))
                << e.Message().toStdString();
        }
    }
    EXPECT_EQ(g.grid.RecordCount(), 0);
}

TEST(HostReturnGrid, CampoTotalIsPutTogetherFromTheCellsAsTheyReadBack)
{
    // The cases share the same six cells and differ only in the form. The bank 033 reads back as
    // 33 and the account 000000012345 as 12345, while the agency keeps its zero. AccountAndName
    // drops the agency's digit but keeps the account's; BankAgencyAccount drops both.
    const struct {
        CampoTotalForm form;
        const char *reads;
    } cases[] = {{CampoTotalForm::Account, "33/01234-5/12345-6"},
                 {CampoTotalForm::Name, "33/FAVORECIDO"},
                 {CampoTotalForm::AccountAndName, "33/01234/12345-6/FAVORECIDO"},
                 {CampoTotalForm::BankAgencyAccount, "33/01234/12345"},
                 {CampoTotalForm::Darf, "33/DARF/FAVORECIDO"},
                 {CampoTotalForm::Gps, "33/GPS/FAVORECIDO"}};
    for (const auto &c : cases) {
        GridRow g;
        ReturnRow row;
        row.set(Column::BANCO, QStringLiteral("033"));
        row.set(Column::AGENCIA, QStringLiteral("01234"));
        row.set(Column::DIGITO_AGENCIA, QStringLiteral("5"));
        row.set(Column::CONTA_CORRENTE, QStringLiteral("000000012345"));
        row.set(Column::DIGITO_CONTA_CORRENTE, QStringLiteral("6"));
        row.set(Column::FORNECEDOR, QStringLiteral("FAVORECIDO"));
        row.campoTotal = c.form;
        writeReturnRow(g.grid, row);
        EXPECT_EQ(g.grid.FieldByName("CAMPO_TOTAL")->AsString(), QString::fromLatin1(c.reads)) << c.reads;
    }
}

// A part the file leaves empty keeps its separators, so the form shows which part is
// missing: a segment N without an account reads as the bank and the separators with
// empty parts between them, an agency without its digit keeps its hyphen.
TEST(HostReturnGrid, CampoTotalKeepsTheSeparatorsOfWhatTheFileLeftEmpty)
{
    // Zero is not empty: an account of "0" reads as 0 and the agency "00000" keeps its five zeros,
    // while an empty part adds nothing between its separators. In "341//12345-/FAVORECIDO" the
    // double slash shows the missing agency and the hyphen the missing account digit.
    const struct {
        CampoTotalForm form;
        const char *agencia, *digitoAgencia, *conta, *digitoConta, *fornecedor;
        const char *reads;
    } cases[] = {{CampoTotalForm::Account, "00350", "", "12345", "7", "", "341/00350-/12345-7"},
                 {CampoTotalForm::Account, "", "", "", "", "", "341/-/-"},
                 {CampoTotalForm::Account, "00000", "", "0", "0", "", "341/00000-/0-0"},
                 {CampoTotalForm::Account, "00350", "0", "", "", "", "341/00350-0/-"},
                 {CampoTotalForm::Name, "", "", "", "", "", "341/"},
                 {CampoTotalForm::AccountAndName, "", "", "12345", "", "FAVORECIDO", "341//12345-/FAVORECIDO"},
                 {CampoTotalForm::BankAgencyAccount, "", "", "", "", "", "341//"},
                 {CampoTotalForm::Darf, "", "", "", "", "", "341/DARF/"},
                 {CampoTotalForm::Gps, "", "", "", "", "", "341/GPS/"}};
    for (const auto &c : cases) {
        GridRow g;
        ReturnRow row;
        row.set(Column::BANCO, QStringLiteral("341"));
        row.set(Column::AGENCIA, QString::fromLatin1(c.agencia));
        row.set(Column::DIGITO_AGENCIA, QString::fromLatin1(c.digitoAgencia));
        row.set(Column::CONTA_CORRENTE, QString::fromLatin1(c.conta));
        row.set(Column::DIGITO_CONTA_CORRENTE, QString::fromLatin1(c.digitoConta));
        row.set(Column::FORNECEDOR, QString::fromLatin1(c.fornecedor));
        row.campoTotal = c.form;
        writeReturnRow(g.grid, row);
        EXPECT_EQ(g.grid.FieldByName("CAMPO_TOTAL")->AsString(), QString::fromLatin1(c.reads)) << c.reads;
    }
}

} // namespace host_grid_test
