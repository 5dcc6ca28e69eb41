// What the records of the banks' own layouts compare and write faster than the routines
// they stand for must give what those routines give.

#include "src/remittance/layouts/layout_record.h"
#include "tests/remittance/record_writing.h"
#include "src/remittance/layouts/pagfor_writer.h"
#include "tests/remittance/fake_environment.h"

#include <gtest/gtest.h>

using namespace quira::remittance;
using namespace quira::remittance::layouts;

// The plain comparison of a QString with a QLatin1String serves as the yardstick, so the test
// needs no table of answers: isCode must agree with it for the whole cross product of texts and
// codes.
TEST(LayoutRecord, ACodeIsComparedAsAgainstItsLatin1Text)
{
    const char *codes[] = {"", "0", "01", "02", "31", "CHQ", "745", "D", ".", "\xE9"};
    // The texts are near misses of the codes: a null and an empty string, a leading blank, another
    // case, one character more or fewer. U+01E9 and U+0130 have the low bytes of é and of 0, so a
    // comparison that cut characters to eight bits would take the last text for "01".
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
    // A code must match in full. "7" is a piece of "07", yet it is not one of the three.
    EXPECT_TRUE(isOneOf(QStringLiteral("07"), {"03", "07", "08"}));
    EXPECT_FALSE(isOneOf(QStringLiteral("7"), {"03", "07", "08"}));
}

// The PAG-FOR detail's fields that depend on the item's modality, payee bank, person kind
// and discount, each read into the reused text: what each case states where.
TEST(LayoutRecord, PagforDetailStatesWhatTheItemsModalityAndPayeeCallFor)
{
    struct Case {
        const char *modality;
        const char *bank;
        const char *person;      // TIPO_PESSOA
        bool discountDate;       // DATA_DESCONTO given
        rtl::Currency deduction;
        // Positions 2-17, 96-98, 136-150, 166-173, 182-189 and 191-194 as written.
        const char *identification, *payeeBank, *slipOfBradesco, *due, *discountUntil, *factor;
    };
    // Due on 31/12, paid on 15/12: credits, cheque orders and DOCs state the day paid as
    // their due date, and no discount deadline after it.
    const rtl::Currency none, five = rtl::Currency::fromDouble(5);
    // The deadline written follows from two inputs. With no date and no deduction it is zeros;
    // with a deduction of 5 and no date it is the due date stated; with a date it is the earlier
    // of that date and the due date, so 20/12 stays under a due date of 31/12 but becomes 15/12
    // for the DOC. Modalities 01 and 05 write 237 whatever the item's bank, here 341. The slip of
    // bank 237 joins wallet 9 and number 1234567 as 009 and 000001234567.
    const std::vector<Case> cases{
        {"01", "341", "J", false, none, "2011444777000161", "237", "000000000000000", "20261215", "00000000", "0000"},
        {"05", "341", "F", false, none, "1000123456789-09", "237", "000000000000000", "20261231", "00000000", "0000"},
        {"03", "341", "J", true, none, "2011444777000161", "341", "000000000000000", "20261215", "20261215", "0000"},
        {"01", "341", "J", false, five, "2011444777000161", "237", "000000000000000", "20261215", "20261215", "0000"},
        {"07", "001", "J", false, five, "2011444777000161", "001", "000000000000000", "20261231", "20261231", "0000"},
        {"08", "001", "J", true, none, "2011444777000161", "001", "000000000000000", "20261231", "20261220", "0000"},
        {"31", "237", "J", true, five, "2011444777000161", "237", "009000001234567", "20261231", "20261220", "9850"},
        {"31", "341", "J", false, none, "2011444777000161", "341", "000000000000000", "20261231", "00000000", "9850"},
        {"30", "237", "F", false, none, "1000123456789-09", "237", "000000000000000", "20261231", "00000000", "0000"},
    };
    quira::remittance::testing::MapRow payment(QVariantMap{{"DATA_PAGAMENTO_ARQUIVO", "20261215"}});
    quira::remittance::testing::MapRow parameter;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.modality + std::string(" ") + k.bank);
        quira::remittance::testing::MapRow item(QVariantMap{
            {"MODALIDADE_PAGAMENTO", k.modality}, {"CODIGO_BANCO_FORNECEDOR", k.bank}, {"TIPO", "D"},
            {"TIPO_PESSOA", k.person}, {"CPF_FORNECEDOR", "000123456789-09"}, {"CGC_FORNECEDOR", "11.444.777/0001-61"},
            {"CEP_FORNECEDOR", "14010-100"}, {"CARTEIRA", "9"}, {"NOSSO_NUMERO", "1234567"},
            {"DATA_VENCIMENTO", "20261231"}, {"FATOR_VENCIMENTO", "9850"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 12},
            {"CODIGO_RASTREAMENTO", " R-77 "},
            {"DATA_DESCONTO", k.discountDate ? QVariant("20261220") : QVariant()}});
        // The record holds pointers to the three rows, so they have to outlive the writing of the
        // line.
        LayoutRecord r;
        r.payment = &payment;
        r.parameter = &parameter;
        r.item = &item;
        r.modalityCode = QString::fromLatin1(k.modality);
        r.adjustment.desconto = k.deduction;
        r.paid = rtl::Currency::fromDouble(100);
        // Document less discount must give the amount paid: with a deduction of 5 the document is
        // 105 and the payment 100.
        r.document = r.paid + k.deduction;
        Overflows overflows;
        const QString line = test::writeNoting(pagfor::detail(false), r, overflows);
        // The length is asserted first because the slices below count from the start of the line.
        // They are zero-based: mid(1, 16) is positions 2 to 17 of the record.
        ASSERT_EQ(line.size(), 500);
        EXPECT_EQ(line.mid(1, 16), QLatin1String(k.identification));
        EXPECT_EQ(line.mid(87, 8), QLatin1String("14010100"));
        EXPECT_EQ(line.mid(95, 3), QLatin1String(k.payeeBank));
        // A tracked title names its tracking code; any other, its kind and number.
        EXPECT_EQ(line.mid(119, 16), QLatin1String(isCode(r.modality(), "30") ? "R-77            " : "D12             "));
        EXPECT_EQ(line.mid(135, 15), QLatin1String(k.slipOfBradesco));
        EXPECT_EQ(line.mid(165, 8), QLatin1String(k.due));
        EXPECT_EQ(line.mid(181, 8), QLatin1String(k.discountUntil));
        EXPECT_EQ(line.mid(190, 4), QLatin1String(k.factor));
        EXPECT_EQ(line.mid(265, 8), QLatin1String("20261215"));
        // A value too wide for its field would be noted here, even where the slices above happen
        // to look right.
        EXPECT_TRUE(overflows.empty());
    }
}
