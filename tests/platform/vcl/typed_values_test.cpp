// What a clerk types into the bound boxes of amounts and of masked codes, key by key
// and then Tab: an amount with or without its thousands separators, shown afterwards
// in the field's display format, and a malformed one refused with the conversion
// message; a bank code of digits only, and a tax id shown in its mask.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The boxes are children of the window, which is declared after the table and source and so is
// destroyed before them. The one stored record, 1500, 237 and the bare tax id, is what the tests
// come back to with Cancel.
struct TypedScreen : ::testing::Test {
    void SetUp() override
    {
        table.AddFieldDef("VALOR", db::ftFloat);
        table.AddFieldDef("BANCO", db::ftString, 3);
        table.AddFieldDef("CGC", db::ftString, 20);
        table.Open();
        table.Append();
        table.FieldByName("VALOR")->SetAsFloat(1500);
        table.FieldByName("BANCO")->SetAsString("237");
        table.FieldByName("CGC")->SetAsString("11222333000181");
        table.Post();
        // The formats are in place before any control is bound, so the first text a box shows
        // already follows them.
        table.FieldByName("VALOR")->DisplayFormat = "#,##0.00";
        table.FieldByName("BANCO")->EditMask = "999";
        table.FieldByName("CGC")->EditMask = "99.999.999/9999-99";
        source.SetDataSet(&table);
        new QVBoxLayout(&window);
        valor = new vcl::TDBEdit("DBEdit7", &window);
        valor->bind(&source, "VALOR");
        banco = new vcl::TDBEdit("DBEdit2", &window);
        banco->bind(&source, "BANCO");
        cgc = new vcl::TDBText("CgcFavorecido", &window);
        cgc->bind(&source, "CGC");
        // Bound to no field, it gives the focus a place to rest while the bound boxes show their
        // formatted text.
        next = new vcl::TEdit("Edit1", &window);
        ASSERT_TRUE(bringToFront(&window));
    }
    // Types over what the box holds, then Tab.
    void type(QLineEdit *box, const char *keys)
    {
        // Emptied first, so that the count read afterwards covers the messages of this entry
        // alone.
        answerer.clear();
        typeIntoControl(box, QString::fromUtf8(keys));
        tabOut();
    }
    vcl::Answerer answerer;
    db::TMemTable table;
    db::TDataSource source;
    QWidget window;
    vcl::TDBEdit *valor = nullptr, *banco = nullptr;
    vcl::TDBText *cgc = nullptr;
    vcl::TEdit *next = nullptr;
};

// Plainly while it is typed in, so that what is typed after it still reads as a number.
TEST_F(TypedScreen, AnAmountShowsInItsFieldsDisplayFormatOutsideItsBox)
{
    next->setFocus();
    settle();
    EXPECT_EQ(valor->text(), "1.500,00");
    table.Edit();
    // The program changes the field while the focus is elsewhere, and the box follows at once,
    // already formatted.
    table.FieldByName("VALOR")->SetAsFloat(1234.5);
    EXPECT_EQ(valor->text(), "1.234,50");
    valor->setFocus();
    settle();
    EXPECT_EQ(valor->text(), "1234,5");
    // The key lands after the plain 1234,5 and makes 1234,56. Had the box kept 1.234,50 on entry,
    // the same key would have made 1.234,506.
    QTest::keyClicks(valor, "6");
    tabOut();
    EXPECT_DOUBLE_EQ(table.FieldByName("VALOR")->AsFloat(), 1234.56);
    EXPECT_EQ(valor->text(), "1.234,56");
    table.Cancel();
}

TEST_F(TypedScreen, AnAmountIsTakenAsABrazilianTypesItAndAMalformedOneRefused)
{
    // A point counts as a thousands separator where groups of three digits follow: 1.234 is 1234,
    // while 12.5 is twelve and a half. In 1.234.56 the last group has two digits, so the whole
    // entry is refused. A refused entry stays in the box exactly as typed, so its shown text
    // equals its typed text.
    const struct {
        const char *typed;
        double stored;  // refused when negative
        const char *shown;
    } cases[] = {
        {"1.234,56", 1234.56, "1.234,56"},
        {"1234,56", 1234.56, "1.234,56"},
        {"1234", 1234, "1.234,00"},
        {"1.234", 1234, "1.234,00"},
        {"1.234.567,8", 1234567.8, "1.234.567,80"},
        {"0,5", 0.5, "0,50"},
        {"12.5", 12.5, "12,50"},  // the keypad's point, where no group of three follows
        {"1.23.4,5", -1, "1.23.4,5"},
        {"12,34,5", -1, "12,34,5"},
        {"1.234.56", -1, "1.234.56"},
        {"1,234.56", -1, "1,234.56"},
        {"12a", -1, "12a"},
        {"R$ 10", -1, "R$ 10"},
    };
    for (const auto &c : cases) {
        type(valor, c.typed);
        if (c.stored < 0) {
            // Fatal, because the next line reads the last message, which must exist.
            ASSERT_EQ(answerer.count(), 1) << c.typed;
            EXPECT_EQ(answerer.last().text, QString::fromUtf8("'%1' não é um valor numérico válido").arg(c.typed));
            // A refusal keeps the focus in the box in spite of the Tab, and the field keeps the
            // stored 1500.
            EXPECT_EQ(QApplication::focusWidget(), valor) << c.typed;
            EXPECT_DOUBLE_EQ(table.FieldByName("VALOR")->AsFloat(), 1500) << c.typed;
        } else {
            EXPECT_EQ(answerer.count(), 0) << c.typed << ": " << answerer.last().text.toStdString();
            EXPECT_NE(QApplication::focusWidget(), valor) << c.typed;  // left
            EXPECT_DOUBLE_EQ(table.FieldByName("VALOR")->AsFloat(), c.stored) << c.typed;
        }
        EXPECT_EQ(valor->text(), QString::fromUtf8(c.shown)) << c.typed;
        // Nothing was posted, so Cancel brings 1500 back for the next case.
        table.Cancel();
    }
}

TEST_F(TypedScreen, TheCalculatorEditReadsAnAmountAsTheEditBoxDoes)
{
    // A second control on the field that valor is already bound to, held to the same reading
    // rules.
    auto *desconto = new vcl::TDBCalcEdit("AdrockDBCalcEdit4", &window);
    desconto->bind(&source, "VALOR");
    const struct {
        const char *typed;
        double stored;  // refused when negative
    } cases[] = {{"1.234,56", 1234.56}, {"1234,5", 1234.5}, {"1.23.4,5", -1}};
    for (const auto &c : cases) {
        type(desconto, c.typed);
        EXPECT_EQ(answerer.count(), c.stored < 0 ? 1 : 0) << c.typed;
        EXPECT_DOUBLE_EQ(table.FieldByName("VALOR")->AsFloat(), c.stored < 0 ? 1500 : c.stored) << c.typed;
        table.Cancel();
    }
    // The refused case comes last in the table and type clears the messages before each entry, so
    // the last message is the one for 1.23.4,5.
    EXPECT_EQ(answerer.last().text, QString::fromUtf8("'1.23.4,5' não é um valor numérico válido"));
}

TEST_F(TypedScreen, ABankCodeTakesDigitsOnlyAndRefusesWhatIsNoCode)
{
    // A code shorter than the mask is accepted and stored without padding. Too many digits are
    // refused instead of cut: 1234 does not become 123.
    const struct {
        const char *typed;
        const char *stored;  // nullptr: refused
    } cases[] = {
        {"341", "341"},
        {"1", "1"},
        {"3X4y1", "341"},  // the letters are never taken
        {"00457986595-9", nullptr},
        {"1234", nullptr},
    };
    for (const auto &c : cases) {
        type(banco, c.typed);
        if (!c.stored) {
            ASSERT_EQ(answerer.count(), 1) << c.typed;
            // The end of the message is compared; its beginning is left open here.
            EXPECT_TRUE(answerer.last().text.endsWith(
                QString::fromUtf8("não é um valor válido: informe até 3 dígitos, sem letras nem sinais")))
                << answerer.last().text.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), banco) << c.typed;
            // The 237 from SetUp is still in the field, so a refused code overwrites nothing.
            EXPECT_EQ(table.FieldByName("BANCO")->AsString(), "237") << c.typed;
        } else {
            EXPECT_EQ(answerer.count(), 0) << c.typed << ": " << answerer.last().text.toStdString();
            EXPECT_EQ(table.FieldByName("BANCO")->AsString(), c.stored) << c.typed;
        }
        table.Cancel();
    }
}

TEST_F(TypedScreen, ATaxIdShowsInItsMaskWhetherStoredWithOrWithoutIt)
{
    // The record holds fourteen bare digits and the mask supplies the punctuation. The next value
    // is stored with its punctuation and must not get it twice.
    EXPECT_EQ(cgc->text(), "11.222.333/0001-81");
    table.Edit();
    table.FieldByName("CGC")->SetAsString("04.252.011/0001-10");
    EXPECT_EQ(cgc->text(), "04.252.011/0001-10");
    // What the mask cannot hold shows as it stands.
    table.FieldByName("CGC")->SetAsString("EXTERIOR-123");
    EXPECT_EQ(cgc->text(), "EXTERIOR-123");
    table.Cancel();
}

TEST_F(TypedScreen, AGridShowsANumberWithoutFormatWithTheDecimalComma)
{
    // Takes away the format set in SetUp, so the grid has to fall back on the plain number:
    // decimal comma, no thousands separator, no padding zeros.
    table.FieldByName("VALOR")->DisplayFormat.clear();
    table.Edit();
    table.FieldByName("VALOR")->SetAsFloat(1234.5);
    table.Post();
    auto *grid = new vcl::TDBGrid("DBGrid1", &window);
    grid->addColumn("VALOR", "Valor");
    grid->setDataSource(&source);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "1234,5");
}

} // namespace
