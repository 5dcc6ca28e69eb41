#pragma once
// What a clerk is told once a run of forms went to the printer: how many, which numbers
// or titles, and where they went (the printer, the device, the folder or the files), so
// that a run sent to the wrong place is noticed at the desk rather than at the printer.

#include <QString>
#include <QStringList>

namespace quira::printing {

// "42", "42 a 44": the numbers of a run, consecutive by construction.
QString faixa(int quantos, qint64 primeiro);
// "123-1", "123-1 e 123-2", "123-1, 123-2 e 124-1".
QString lista(QStringList itens);

// "3 cheques impressos (42 a 44) na impressora EPSON."
QString AvisoCheques(int quantos, qint64 primeiro, const QString &onde);
// "2 boletos impressos, números 1500 a 1501 (títulos 123-1 e 123-2), na impressora EPSON."
QString AvisoBoletos(const QStringList &titulos, qint64 primeiro, const QString &onde);
// "2 duplicatas impressas (títulos 123-1 e 123-2) na impressora EPSON."
QString AvisoDuplicatas(const QStringList &titulos, const QString &onde);

// "A duplicata do título 123-1 foi entregue na impressora EPSON, mas não pôde ser marcada como
// impressa: MOTIVO" (duplicatas whole where they went whose marks could not be written).
QString AvisoDuplicatasNaoMarcadas(const QStringList &titulos, const QString &onde, const QString &motivo);
// The same when the server did not confirm the marks' commit (the connection was lost at it).
QString AvisoDuplicatasSemConfirmacao(const QStringList &titulos, const QString &onde);

// The box with the text, once the printer has the run; a run nobody watches prints the
// text on its standard output instead.
void AvisaImpressao(const QString &texto);

} // namespace quira::printing
