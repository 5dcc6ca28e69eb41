#pragma once
// The form definition of the payable-title list's query: the design text of
// Q_TituloPagar with its optional blocks, and the statements of UpdateSQL1 that write
// a title back by its key.

#include <QString>
#include <QStringList>

namespace db {
class TUpdateSQL;
}

namespace quira::payables {

// The list query as the screen is designed with it: every block switched on, no
// operator replaced yet.
const QString &DesignSqlTituloPagar();

// Modify by the old key, insert, delete by the old key.
QString ModifySqlTituloPagar();
QString InsertSqlTituloPagar();
QString DeleteSqlTituloPagar();
void PreencheUpdateSQL1(db::TUpdateSQL &update);

// Every block name of the list query ("CRITERIO-A" ...), in the order they are
// switched off before each opening.
const QStringList &BlocosTituloPagar();
// "CRITERIO-04" for search field 4.
QString BlocoDoCampo(int campo);

} // namespace quira::payables
