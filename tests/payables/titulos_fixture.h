#pragma once
// A small payables database: two permitted companies, one currency, two species the
// user may use, two suppliers, the finance parameters of company 1, the clocks pinned,
// and titles added one statement each.

#include "tests/support/db_fixture.h"

#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"
#include "src/framework/rights.h"

#include <QDate>
#include <optional>
#include <gtest/gtest.h>

namespace quira::test {

// The server's today: every due date of the tests is counted from it.
inline QDate hoje() { return QDate(2027, 3, 10); }

struct Titulo {
    int chave;
    int vencimento = 0;  // days from today
    std::optional<int> baixa;  // days from today; none while open
    QString origem = QStringLiteral("D");
    QString usuario = QStringLiteral("QUIRA");
    int empresa = 1;
    int fornecedor = 10;
    double valor = 100;
    QString situacao = QStringLiteral("N");
};

class TitulosFixture : public ::testing::Test {
protected:
    TitulosFixture();
    ~TitulosFixture() override;

    void adiciona(const Titulo &t);
    void exec(const QString &sql) { db.exec(sql); }
    QVariant valor(const QString &sql) { return db.value(sql); }
    int conta(const QString &sql) { return db.value(sql).toInt(); }
    // "QUIRA_FIN.SQ_TITULO_PAGAR" gives this next.
    void proximaChave(int chave);

    DbFixture db;
    vcl::Answerer answerer;
};

} // namespace quira::test
