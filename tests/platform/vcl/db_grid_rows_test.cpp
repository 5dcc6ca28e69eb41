// A grid over a data set takes in one record begun, posted or cancelled as one row
// inserted, changed or removed, not as every row read again: a return of a hundred
// thousand items fills its grid a record at a time. Whatever the change, the rows are
// the data set's records in its order, the one being typed in where it will stand.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/db_grid.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A grid over a table of the records A, B and C, on the first.
struct Grade {
    Grade()
    {
        tabela.AddFieldDef("NOME", db::ftString, 10);
        tabela.Open();
        for (const char *nome : {"A", "B", "C"})
            acrescentar(nome);
        tabela.First();
        fonte.SetDataSet(&tabela);
        grade.addColumn("NOME", "Nome");
        grade.setDataSource(&fonte);
    }
    void acrescentar(const char *nome)
    {
        tabela.Append();
        tabela.FieldByName("NOME")->SetAsString(nome);
        tabela.Post();
    }
    QStringList linhas() const
    {
        QStringList l;
        for (int r = 0; r < grade.model()->rowCount(); ++r)
            l << grade.model()->index(r, 0).data().toString();
        return l;
    }
    // The records in the data set's order, walked without moving it for good.
    QStringList registros()
    {
        const db::TBookmark aqui = tabela.GetBookmark();
        QStringList l;
        for (tabela.First(); !tabela.Eof(); tabela.Next())
            l << tabela.FieldByName("NOME")->AsString();
        tabela.GotoBookmark(aqui);
        return l;
    }

    db::TMemTable tabela;
    db::TDataSource fonte;
    vcl::TDBGrid grade;
};

class GradeLinhas : public ::testing::Test, protected Grade {};

TEST_F(GradeLinhas, EachChangeOfOneRecordIsOneRowAndTheRowsAreTheRecords)
{
    const struct {
        const char *nome;
        std::function<void(db::TMemTable &)> mudar;
        const char *sinal;  // what the view is told instead of a reset
        QStringList depois;
    } casos[] = {
        {"acrescentado e gravado",
         [](db::TMemTable &t) {
             t.Append();
             t.FieldByName("NOME")->SetAsString("D");
             t.Post();
         },
         SIGNAL(rowsInserted(QModelIndex, int, int)), {"A", "B", "C", "D"}},
        {"inserido no meio e gravado",
         [](db::TMemTable &t) {
             t.SetRecNo(2);
             t.Insert();
             t.FieldByName("NOME")->SetAsString("X");
             t.Post();
         },
         SIGNAL(rowsInserted(QModelIndex, int, int)), {"A", "X", "B", "C"}},
        {"acrescentado e cancelado",
         [](db::TMemTable &t) {
             t.Append();
             t.FieldByName("NOME")->SetAsString("D");
             t.Cancel();
         },
         SIGNAL(rowsRemoved(QModelIndex, int, int)), {"A", "B", "C"}},
        {"alterado e gravado",
         [](db::TMemTable &t) {
             t.SetRecNo(2);
             t.Edit();
             t.FieldByName("NOME")->SetAsString("Y");
             t.Post();
         },
         SIGNAL(dataChanged(QModelIndex, QModelIndex, QList<int>)), {"A", "Y", "C"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Grade g;
        QSignalSpy reinicios(g.grade.model(), &QAbstractItemModel::modelReset);
        QSignalSpy sinal(g.grade.model(), c.sinal);
        c.mudar(g.tabela);
        EXPECT_EQ(reinicios.count(), 0);
        EXPECT_GE(sinal.count(), 1);
        EXPECT_EQ(g.linhas(), c.depois);
        EXPECT_EQ(g.registros(), c.depois);
        // The current row is the data set's record.
        EXPECT_EQ(g.grade.currentRow(), g.tabela.RecNo() - 1);
    }
}

// While a record is being appended its row is the last one, after every stored record,
// and shows what has been typed into it so far; a record inserted stands at the
// position it will take.
TEST_F(GradeLinhas, TheRecordBeingTypedInStandsWhereItWillBeStored)
{
    tabela.Append();
    tabela.FieldByName("NOME")->SetAsString("D");
    EXPECT_EQ(linhas(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(grade.currentRow(), 3);
    tabela.Cancel();

    tabela.SetRecNo(2);
    tabela.Insert();
    tabela.FieldByName("NOME")->SetAsString("X");
    EXPECT_EQ(linhas(), QStringList({"A", "X", "B", "C"}));
    EXPECT_EQ(grade.currentRow(), 1);
    tabela.Cancel();
    EXPECT_EQ(linhas(), QStringList({"A", "B", "C"}));
}

// A grid filled a record at a time is never read whole again, and a change that is not
// one record's (a delete, the data set closed) still gives the data set's rows.
TEST_F(GradeLinhas, AGridFilledRecordByRecordIsNotReadAgainForEachRecord)
{
    QSignalSpy reinicios(grade.model(), &QAbstractItemModel::modelReset);
    for (int i = 0; i < 200; ++i)
        acrescentar("N");
    EXPECT_EQ(reinicios.count(), 0);
    EXPECT_EQ(grade.model()->rowCount(), 203);
    EXPECT_EQ(grade.currentRow(), 202);

    tabela.SetRecNo(2);
    tabela.Delete();
    EXPECT_EQ(grade.model()->rowCount(), 202);
    EXPECT_EQ(linhas().mid(0, 3), QStringList({"A", "C", "N"}));
    tabela.Close();
    EXPECT_EQ(grade.model()->rowCount(), 0);
}

} // namespace
