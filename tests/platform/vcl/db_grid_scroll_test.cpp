// A grid whose columns are wider than its view, as it opens at its first columns: the
// horizontal scroll bar's handle stands at the left and is as long as the part shown.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/db_grid.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(GradeRolagem, TheHandleStandsWhereTheViewIsAndIsAsLongAsWhatShows)
{
    db::TMemTable tabela;
    tabela.AddFieldDef("CAMPO", db::ftString, 20);
    tabela.AddFieldDef("VALOR", db::ftString, 44);
    tabela.Open();
    tabela.Append();
    tabela.FieldByName("CAMPO")->SetAsString("Banco");
    tabela.FieldByName("VALOR")->SetAsString("341");
    tabela.Post();
    db::TDataSource fonte;
    fonte.SetDataSet(&tabela);
    QWidget janela;
    new QVBoxLayout(&janela);
    auto *grade = new vcl::TDBGrid("DBGrid1", &janela);
    // Two wide columns a little wider than the view, as the bar-code layout's are.
    grade->setColumns({{"CAMPO", "Campo", 220, Qt::AlignLeft, true, true},
                       {"VALOR", "Valor", 340, Qt::AlignLeft, true, true}});
    grade->setDataSource(&fonte);
    janela.resize(540, 200);
    ASSERT_TRUE(bringToFront(&janela));
    settle();
    const QScrollBar *barra = grade->horizontalScrollBar();
    const int larguras = grade->columnWidth(0) + grade->columnWidth(1);
    ASSERT_GT(larguras, grade->viewport()->width());
    EXPECT_EQ(grade->columnViewportPosition(0), 0);
    EXPECT_EQ(barra->value(), barra->minimum());
    // The handle is to the track as the view is to the columns.
    EXPECT_EQ(barra->pageStep(), grade->viewport()->width());
    EXPECT_EQ(barra->maximum() - barra->minimum() + barra->pageStep(), larguras);
}

} // namespace
