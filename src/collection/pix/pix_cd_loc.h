#pragma once
// The Pix component: the receiver's identity, automation data, proxy, time-out,
// environment, the log, the link to one payment-service provider, and the local
// static and dynamic BR Code texts.

#include "src/collection/pix/pix_values.h"

#include "platform/rtl/currency.h"

namespace quira::collection {

class TPixCDPSP;

class TPixCDLoc {
public:
    TPixCDLoc();
    virtual ~TPixCDLoc();
    TPixCDLoc(const TPixCDLoc &) = delete;
    TPixCDLoc &operator=(const TPixCDLoc &) = delete;

    virtual QString className() const { return QStringLiteral("TPixCDLoc"); }
    QString Name;

    TKitPixCDAmbienteLoc Ambiente = TKitPixCDAmbienteLoc::ambTeste;
    QString ArqLOG;
    int NivelLog = 1;
    int TimeOut = 90000;  // milliseconds; 0 keeps the HTTP client's defaults
    TKitGravarLog QuandoGravarLog;

    TKitPixRecebedor &Recebedor() { return m_recebedor; }
    TKitPixDadosAutomacao &DadosAutomacao() { return m_dadosAutomacao; }
    TKitHttpProxy &Proxy() { return m_proxy; }
    void setRecebedor(const TKitPixRecebedor &value);
    void setDadosAutomacao(const TKitPixDadosAutomacao &value);
    void setProxy(const TKitHttpProxy &value);

    TPixCDPSP *PSP() const { return m_psp; }
    void setPSP(TPixCDPSP *psp);

    // Every line of the component and of its provider passes here; secrets are masked
    // before the line reaches the event or the file.
    void RegistrarLog(const QString &ALinha, int aNivelLog = 1);
    // Logs "class: message" and throws it.
    template <class E>
    [[noreturn]] void raiseLogged(const E &error)
    {
        RegistrarLog(error.className() + ": " + error.message());
        throw error;
    }

    QString GerarQRCodeEstatico(rtl::Currency Valor, const QString &infoAdicional = {},
                                const QString &TxId = {});
    QString GerarQRCodeEstatico(const QString &ChavePix, rtl::Currency Valor,
                                const QString &infoAdicional = {}, const QString &TxId = {});
    QString GerarQRCodeDinamico(const QString &Location, const QString &TxID = {},
                                rtl::Currency Valor = {});

private:
    friend class TPixCDPSP;
    void forgetPSP() { m_psp = nullptr; }

    TKitPixRecebedor m_recebedor;
    TKitPixDadosAutomacao m_dadosAutomacao;
    TKitHttpProxy m_proxy;
    TPixCDPSP *m_psp = nullptr;
};

// Values in log lines: shortest decimal form with a point.
QString valorLog(rtl::Currency value);

} // namespace quira::collection
