/*
 * Puts translated questions, a delete that can skip its question, and title-click sorting on top
 * of the base detail screen. The base runs the deletion itself; sorting rewrites the grid query's
 * text and reopens it.
 */
#include "src/framework/detail_grid5.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/hourglass.h"
#include "src/framework/sql_sort.h"

#include <QCoreApplication>

namespace quira::framework {

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : TF_DetailGrid2(parent, true) {}

QString TF_DetailGrid5::perguntaExcluir() const
{
    return QCoreApplication::translate("quirafin", "Deseja excluir registro?");
}

QString TF_DetailGrid5::perguntaGravar() const
{
    return QCoreApplication::translate("quirafin", "Dados alterados. Deseja gravar o registro?");
}

void TF_DetailGrid5::ExcluiRegistro(db::TQuery *MTable, bool Pergunta, int Retorno)
{
    // Retorno counts only when Pergunta is false; any value other than mrYes then leaves the
    // record alone.
    const int answer = Pergunta ? vcl::MessageDlg(perguntaExcluir(), vcl::MsgType::Confirmation, vcl::mbYesNo) : Retorno;
    if (answer != vcl::mrYes)
        return;
    excluir(MTable);
}

void TF_DetailGrid5::CliqueTitulo(vcl::TDBGrid *grid, const vcl::TColumn &Column)
{
    auto *query = grid && grid->DataSource() ? dynamic_cast<db::TQuery *>(grid->DataSource()->DataSet()) : nullptr;
    if (!query || Column.FieldName.isEmpty())
        return;
    vcl::HourGlass wait;
    QStringList lines = query->SQL.Lines();
    const int marker = lastLineWith(*query, QStringLiteral("/* Clausula ORDER BY */"), 1);
    if (marker >= 0)
        lines = lines.mid(0, marker);
    else
        lines << QStringLiteral("/* Clausula WHERE */");
    lines << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY ") + quotedIdentifier(Column.FieldName);
    query->Close();
    query->SQL.Assign(lines);
    query->Open();
}

} // namespace quira::framework
