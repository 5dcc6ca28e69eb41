#pragma once
// Value classes and types shared by the Pix charge client: environments, scopes, the
// events, the receiver, the automation data, the proxy and the query parameters.

#include "platform/pixkit/chave_pix.h"
#include "platform/pixkit/pix_exception.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace quira::collection {

using pixkit::EKitPixException;
using pixkit::EKitPixHttpException;
using pixkit::EKitPSPException;
using pixkit::TKitPIXTipoChave;

enum class TKitPixCDAmbienteLoc { ambTeste = 0, ambProducao = 1, ambPreProducao = 2 };

enum class TKitPSPScope {
    scCobWrite, scCobRead, scCobVWrite, scCobVRead, scLoteCobVWrite, scLoteCobVRead, scPixWrite,
    scPixRead, scWebhookWrite, scWebhookRead, scPayloadLocationWrite, scPayloadLocationRead
};
using TKitPSPScopes = unsigned;  // bit (1 << scope)
constexpr TKitPSPScopes scopeBit(TKitPSPScope s) { return 1u << unsigned(s); }

enum class TKitPIXAPIVersion { verNenhuma, ver260, ver261, ver262 };

using TKitGravarLog = std::function<void(const QString &ALogLine, bool &Tratado)>;
using TKitQuandoTransmitirHttp =
    std::function<void(QString &AURL, QString &AMethod, QStringList &ReqHeaders, const QByteArray &ReqBody)>;
using TKitQuandoReceberRespostaHttp = std::function<void(const QString &AURL, const QString &AMethod,
                                                         const QStringList &RespHeaders, int &AResultCode,
                                                         QByteArray &RespostaHttp)>;
using TKitQuandoAcessarEndPoint = std::function<void(const QString &AEndPoint, QString &AURL, QString &AMethod)>;
using TKitQuandoReceberRespostaEndPoint =
    std::function<void(const QString &AEndPoint, const QString &URL, const QString &AMethod, int &AResultCode,
                       QByteArray &RespostaHttp)>;
using TKitOnAntesAutenticar = std::function<void(QString &aToken, QDateTime &aValidadeToken)>;
using TKitOnDepoisAutenticar = std::function<void(const QString &aToken, const QDateTime &aValidadeToken)>;

// The receiver printed into QR texts and certificate requests.
class TKitPixRecebedor {
public:
    const QString &CEP() const { return m_cep; }
    const QString &Cidade() const { return m_cidade; }
    int CodCategoriaComerciante() const { return m_mcc; }
    const QString &Nome() const { return m_nome; }
    const QString &UF() const { return m_uf; }
    void setCEP(const QString &value);
    void setCidade(const QString &value);
    void setCodCategoriaComerciante(int value);
    void setNome(const QString &value);
    void setUF(const QString &value);
    // UF is left as it was by both: nothing in the system clears or copies a receiver
    // after setting its state code.
    void Clear();
    void Assign(const TKitPixRecebedor &source);

private:
    QString m_cep, m_cidade, m_nome, m_uf;
    int m_mcc = 0;
};

struct TKitPixDadosAutomacao {
    QString CNPJSoftwareHouse, NomeAplicacao, NomeSoftwareHouse, VersaoAplicacao;
    void Clear() { *this = TKitPixDadosAutomacao(); }
    void Assign(const TKitPixDadosAutomacao &source) { *this = source; }
};

struct TKitHttpProxy {
    QString Host, Pass, Port, User;
    void Clear() { *this = TKitHttpProxy(); }
    void Assign(const TKitHttpProxy &source) { *this = source; }
};

// One line per parameter, "name=value".
class TKitQueryParams : public QStringList {
public:
    QString AsURL() const;
    void setAsURL(const QString &text);
    void setValue(const QString &name, const QString &value);
};

// Percent-encoding of the query parameters and path parameters (single-byte code page).
QString percentEncode(const QString &text);
QString percentDecode(const QString &text);

} // namespace quira::collection
