/*
 * Feeds a payment listing from an in-memory table through DataSetSource and looks for the expected
 * texts in the prepared pages. The table is opened and filled before the source is made, and the
 * source is then given to the report. Closing the table comes last, as the same source and report
 * are used again to see the effect.
 */
#include "report_fixture.h"

#include "platform/report/dataset_source.h"
#include "platform/db/field.h"
#include "platform/db/mem_table.h"

#include <gtest/gtest.h>

namespace {

// A listing fed by a data set of the database layer: fields by name, exact amounts,
// dates in the short format, a closed data set printing as an empty one.
TEST(DataSetSource, aDataSetFeedsTheListingWithItsTypedValues)
{
    db::TMemTable table;
    table.AddFieldDef("FORNECEDOR", db::ftInteger);
    table.AddFieldDef("NOME", db::ftString, 60);
    table.AddFieldDef("DOCUMENTO", db::ftString, 10);
    table.AddFieldDef("VALOR", db::ftCurrency);
    table.AddFieldDef("DATA", db::ftDate);
    table.Open();
    // 0.10 + 0.20 is not exactly 0.30 in binary floating point, so the group sum shows whether
    // amounts stay decimal. ALFA's rows stand together to fall into one group.
    const struct { int supplier; const char *name, *document, *value; } rows[] = {
        {1, "ALFA", "001", "0.10"}, {1, "ALFA", "002", "0.20"}, {2, "BETA", "003", "1000000.05"}};
    for (const auto &row : rows) {
        // Each row is opened by Append and stored by Post, with its values set in between.
        table.Append();
        table.FieldByName("FORNECEDOR")->SetAsInteger(row.supplier);
        table.FieldByName("NOME")->SetAsString(row.name);
        table.FieldByName("DOCUMENTO")->SetAsString(row.document);
        table.FieldByName("VALOR")->SetAsCurrency(*rtl::Currency::parse(row.value));
        table.FieldByName("DATA")->SetAsDate(QDate(2026, 12, 14));
        table.Post();
    }
    DataSetSource source(table);
    EXPECT_EQ(source.fieldNames(), QStringList({"FORNECEDOR", "NOME", "DOCUMENTO", "VALOR", "DATA"}));

    // Declared after the source it points to, so it is destroyed first.
    PaymentListing l;
    l.report.setDataSource(&source);
    // An extra column in the detail band, with no mask, so the date prints in the default format
    // once for each row.
    auto *date = l.detail->add<DataField>("txtData", 60, 0, 30, 5);
    date->fieldName = "DATA";
    const QStringList texts = allTexts(l.report.prepare());
    EXPECT_TRUE(texts.contains("0,30"));              // ALFA's group, exact
    EXPECT_TRUE(texts.contains("1.000.000,05"));
    EXPECT_TRUE(texts.contains("1.000.000,35"));      // the total
    EXPECT_EQ(texts.count("14/12/2026"), 3);
    EXPECT_TRUE(texts.contains("BETA"));

    table.Close();
    EXPECT_TRUE(source.eof());
    EXPECT_EQ(l.report.prepare().pageCount(), 0);
}

} // namespace
