#pragma once
// The print marks a run writes on receivable titles, made all at once or not at all.
// A run writes its marks once the printer has the pages whole and ends them in one
// transaction; until then (a database error) going out of scope takes every mark back.
// When the host holds a transaction of its own the marks are a savepoint inside it, so
// taking them back leaves the host's work alone.

#include "platform/db/errors.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class TQuery;
}

namespace quira::printing {

// The commit of the marks went out and its answer never came back: the connection to the
// server was lost at it, so whether the server recorded them is for the next run to find
// (the claim's rows were written in the same transaction).
class MarksUnconfirmed : public db::EDatabaseError {
public:
    using db::EDatabaseError::EDatabaseError;
};

class MarkTransaction {
public:
    explicit MarkTransaction(const QString &databaseName = QStringLiteral("Data_Base"));
    ~MarkTransaction();
    MarkTransaction(const MarkTransaction &) = delete;
    MarkTransaction &operator=(const MarkTransaction &) = delete;

    // Ends the marks and commits the connection's work (the run's "commit"). Raises
    // MarksUnconfirmed when the connection was lost at the commit itself.
    void commit();
    // Ends the marks without a commit of its own: inside the host's transaction they
    // stay part of it.
    void keep();

private:
    void end(bool commitAll);
    QString m_databaseName;
    bool m_savepoint = false;
    bool m_open = false;
};

// The two marks, each statement prepared once for a whole run.
class TitleMarks {
public:
    TitleMarks();
    ~TitleMarks();
    // NUMERO_TITULO_BANCO := the bank number and SITUACAO := "I" (boleto printed).
    void boletoImpresso(const QVariant &sequencialTituloReceber, qint64 numeroBanco);
    // SITUACAO_DUPLICATA := "I" where it holds "G" (duplicata printed); false when the title
    // held something else and was left as it was.
    bool duplicataImpressa(const QVariant &sequencialTituloReceber);

private:
    std::unique_ptr<db::TQuery> m_boleto;
    std::unique_ptr<db::TQuery> m_duplicata;
};

} // namespace quira::printing
