#pragma once
// The collection files as the host drives them, for the "cobranca" verb and the screens of
// the "Cobrança" menu alike: a remittance written through the plug-in of its first
// title's bank, and a return read into the collection's titles and its text report.

#include "platform/rtl/input_bound.h"
#include "src/collection/cobranca.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace host {
class VerbInputFile;
}

namespace host::collection {

// A collection file's records are 240 or 400 positions: the wider bounds both.
inline const rtl::InputBound kCollectionFileBound = rtl::bankFileBound(400);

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
// What makes a return read count as failed, for the clerk who would otherwise take the
// file for read whole: the records it left out of its report or read only in part, what
// the file's trailers deny or lack, a remittance the bank's pre-check refused, and a
// return without any title.
struct ReturnFindings {
    QStringList unread;
    QStringList divergences;
    QString unreadSummary;      // the count of each kind, empty when there is none
    QString divergenceSummary;
    QString preCheck;           // the pre-check's refusal, in whole or in part
    QString nothingRead;        // a return without any title

    bool whole() const { return summaries().isEmpty(); }
    // Every finding and count, in the order the verb prints them.
    QStringList lines() const;
    // The counts and the pre-check's refusal alone, for a one-line summary.
    QStringList summaries() const;
};
ReturnFindings returnFindings(const quira::collection::TcbCobranca &cobranca, const QString &named);

} // namespace host::collection
