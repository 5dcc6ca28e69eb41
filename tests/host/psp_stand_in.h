#pragma once
// A payment-service provider on loopback for the host's Pix screens: Itaú's paths over
// TLS (the test's own certificates), its OAuth token for the client it knows, and the
// Pix API's immediate charges (PUT and GET cob/{txid}) and their locations (GET
// loc/{id}). Production takes only a client that shows its certificate. Every request
// is held against the API's schemas, and every exchange is kept for the test to read.

#include "tests/platform/http/https_stub.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <memory>
#include <mutex>

namespace quira::test {

class PspStandIn {
public:
    struct Exchange {
        teststub::Request request;
        int status = 0;
        QByteArray answer;
    };

    static constexpr const char *kClientId = "quira-bancada-01";
    // A made-up credential of this stand-in alone, which no provider knows.
    static constexpr const char *kClientSecret = "segredo-da-bancada&nao=real";
    static constexpr const char *kPixKey = "11222333000181";

    explicit PspStandIn(const teststub::TestPki &pki);
    ~PspStandIn();

    // The [PixItau] section of an installation pointed at this provider; `production`
    // gives the client's certificate and key as well.
    void writeSettings(const QString &iniFile, bool production) const;

    // The charge `txid` paid now, in full, by transfer `endToEndId`.
    void pay(const QString &txid, const QString &endToEndId, const QDateTime &at);

    QList<Exchange> exchanges() const;
    // What the requests broke of the API's schemas, one line a rule.
    QStringList violations() const;
    // The exchanges as text, the values that change from run to run (TXID, token,
    // correlation id) and the secret named rather than written.
    QString transcript() const;

private:
    struct Charge {
        QJsonObject cob;  // as the provider gave it
        qint64 loc = 0;
    };
    teststub::Response answer(const teststub::Request &request);
    teststub::Response token(const teststub::Request &request);
    teststub::Response createCharge(const QString &txid, const teststub::Request &request);
    teststub::Response charge(const QString &txid) const;
    teststub::Response location(qint64 id) const;
    // False, with what it broke among the violations, when the request breaks the API's schemas.
    bool check(const teststub::Request &request, const QString &txid, const QString &schema);

    const teststub::TestPki &m_pki;
    mutable std::mutex m_mutex;
    QMap<QString, Charge> m_charges;
    QMap<qint64, QString> m_locations;  // id to TXID
    QStringList m_tokens, m_violations;
    QList<Exchange> m_exchanges;
    qint64 m_nextLocation = 5001;
    std::unique_ptr<teststub::HttpsStub> m_stub;
};

} // namespace quira::test
