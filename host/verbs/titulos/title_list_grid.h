#pragma once
// What the payable-title list shows of each title, read from its grid as a person reads
// it: the columns the titulos verb prints, each found by the title the list gives it.

#include <QList>
#include <QStringList>

class QWidget;

namespace host {

// The verb's columns, named as the list's query names them.
extern const QStringList kTitleListColumns;

using TitleListRows = QList<QStringList>;

// Every row of the list's grid (DBGrid1), the kTitleListColumns of each in their order.
TitleListRows titleListRows(QWidget *list);

} // namespace host
