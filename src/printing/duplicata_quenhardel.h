#pragma once
// The Quenhardel duplicatas: every duplicata of the invoices the host put in
// QUIRA.CLAUSULA_IN key 0, as a block of 36 text lines for the continuous pre-printed
// form, in "Dup.txt" of the current folder, handed to port "PRN". The file is written
// whole, then handed over, and only then are the titles marked printed; a failed write
// or hand-over names its reason and marks nothing. The run issues no commit of its own.
// The clerk is then told which titles went, where the port took them and the file.

#include <QString>
#include <QStringList>

struct NotaFaturadaHostForm;

namespace db {
class TDataSet;
}

namespace quira::printing {

// One duplicata's 36 lines from the current row of `duplicatas`; the words of its amount
// come from the screen's Extenso1 and are left in its members.
QStringList LinhasDuplicataQuenhardel(const db::TDataSet &duplicatas, NotaFaturadaHostForm &Form);
// The closing line: back to the normal pitch.
QString FimDuplicatasQuenhardel();

void ImpressaoDuplicataQuenhardel(NotaFaturadaHostForm &Form);

} // namespace quira::printing
