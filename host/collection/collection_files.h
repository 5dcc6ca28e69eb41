#pragma once
// The collection files as the host drives them, for the "cobranca" verb and the screens of
// the "Cobrança" menu alike: a remittance written through the plug-in of its first
// title's bank, and a return read into the collection's titles and its text report.

#include "src/collection/cobranca.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace host {
class VerbInputFile;
}

namespace host::collection {

// "CNAB 240" or "CNAB 400".
QString layoutName(quira::collection::TLayoutArquivo layout);

// Writes the remittance of the collection's titles to its NomeArquivo, which the file
// takes only once it is whole. Empty when written, else the engine's reason.
QString writeRemittance(quira::collection::TcbCobranca &cobranca);
// "2 título(s), CNAB 400": what a remittance written holds.
QString remittanceSummary(const quira::collection::TcbCobranca &cobranca);

// A collection return read: the collection with the titles it gave, or, without one, why
// the file gave none (the engine's message, a file too short to be a return, a bank
// that reads no return). `named` is the file as the user gave it, which the messages
// and the report show.
struct ReturnRead {
    std::unique_ptr<quira::collection::TcbCobranca> cobranca;
    QString error;
};
ReturnRead readReturn(const VerbInputFile &file, const QString &named);

// The report's amounts as the ERP writes them on a Brazilian workstation ("1.234,56"),
// whatever the locale the program was started under.
void useBrazilianNumbers();
// What a return left out of its report or read only in part, counted, for the clerk who
// would otherwise take the file for read whole; empty when nothing was.
QString unreadSummary(const quira::collection::TcbCobranca &cobranca, const QString &named);

} // namespace host::collection
