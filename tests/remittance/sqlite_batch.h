#pragma once
// A payment batch in an SQLite database on "Data_Base", with the module's and the
// host's tables in attached schemas, and the host's screen objects over it. Used by the
// host-side tests and the benchmark.

#include "include/quirafin/pagamento_banco.h"

#include "platform/db/database.h"

#include <QTemporaryDir>
#include <memory>

namespace quira::remittance::testing {

class SqliteBatch {
public:
    SqliteBatch();
    ~SqliteBatch();

    // `items` credit items of modality "01"; every seventh a TED, every eleventh a slip.
    void addItems(int items);
    void exec(const QString &sql);
    QVariant value(const QString &sql);

    QTemporaryDir dir;
    db::TDatabase database{QStringLiteral("Data_Base")};
    db::TQuery qPagamento, qParametro, qArquivo, qRemessa, qLote;
    PagamentoBancoHostForm form;
    PagamentoBancoSenhaHostForm dialog;
};

} // namespace quira::remittance::testing
