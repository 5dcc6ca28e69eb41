#pragma once
// Request and answer bodies of the Central Bank's Pix API that the charge client uses:
// the problem of an error answer, the payment location, the immediate charge ("cob")
// and the due-date charge ("cobv"). Amounts travel as texts with two decimals.

#include "platform/rtl/currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace pixkit {

enum class TKitPIXStatusCobranca {
    stcNENHUM, stcATIVA, stcCONCLUIDA, stcREMOVIDA_PELO_USUARIO_RECEBEDOR, stcREMOVIDA_PELO_PSP
};
QString statusCobrancaToString(TKitPIXStatusCobranca status);
TKitPIXStatusCobranca statusCobrancaFromString(const QString &text);

// Every schema reads and writes its JSON; `fromJson` gives false on text that is not a
// JSON object (the schema is then left cleared).
struct TKitPIXSchema {
    virtual ~TKitPIXSchema() = default;
    virtual void Clear() = 0;
    virtual QJsonObject toJsonObject() const = 0;
    virtual void fromJsonObject(const QJsonObject &json) = 0;
    QString AsJSON() const;
    bool fromJson(const QByteArray &json);
};

struct TKitPIXViolacao {
    QString razao, propriedade;
};

struct TKitPIXProblema : TKitPIXSchema {
    QString type_uri, title, detail, correlationId;
    int status = 0;
    QList<TKitPIXViolacao> violacoes;
    void Clear() override { *this = TKitPIXProblema(); }
    QJsonObject toJsonObject() const override;
    void fromJsonObject(const QJsonObject &json) override;
};

struct TKitPIXLocationCobSolicitada : TKitPIXSchema {
    bool IsBacen = true;
    QString tipoCob;  // "cob" or "cobv"; empty sends nothing
    void Clear() override { tipoCob.clear(); }
    QJsonObject toJsonObject() const override;
    void fromJsonObject(const QJsonObject &json) override;
};

struct TKitPIXLocation {
    qint64 id = 0;
    QString txid, location, tipoCob;
    QDateTime criacao;
    bool isEmpty() const { return id == 0 && location.isEmpty(); }
    QJsonObject toJsonObject() const;
    void fromJsonObject(const QJsonObject &json);
};

struct TKitPIXLocationCompleta : TKitPIXSchema {
    bool IsBacen = true;
    TKitPIXLocation loc;
    void Clear() override { loc = TKitPIXLocation(); }
    QJsonObject toJsonObject() const override { return loc.toJsonObject(); }
    void fromJsonObject(const QJsonObject &json) override { loc.fromJsonObject(json); }
};

struct TKitPIXDevedor {
    QString cpf, cnpj, nome;
    bool isEmpty() const { return cpf.isEmpty() && cnpj.isEmpty() && nome.isEmpty(); }
    QJsonObject toJsonObject() const;
    void fromJsonObject(const QJsonObject &json);
};

struct TKitPIXPix {
    QString endToEndId, txid, infoPagador;
    rtl::Currency valor;
    QDateTime horario;
};

// Immediate charge: request, generated answer and complete answer in one shape.
struct TKitPIXCobSolicitada : TKitPIXSchema {
    QString chave, solicitacaoPagador;
    int calendarioExpiracao = 0;
    TKitPIXDevedor devedor;
    rtl::Currency valorOriginal;
    bool modalidadeAlteracao = false;
    void Clear() override { *this = TKitPIXCobSolicitada(); }
    QJsonObject toJsonObject() const override;
    void fromJsonObject(const QJsonObject &json) override;
};

struct TKitPIXCobGerada : TKitPIXCobSolicitada {
    QString txid, location, pixCopiaECola;
    int revisao = 0;
    QDateTime calendarioCriacao;
    TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM;
    TKitPIXLocation loc;
    void Clear() override { *this = TKitPIXCobGerada(); }
    QJsonObject toJsonObject() const override;
    void fromJsonObject(const QJsonObject &json) override;
};

struct TKitPIXCobCompleta : TKitPIXCobGerada {
    QList<TKitPIXPix> pix;
    void Clear() override { *this = TKitPIXCobCompleta(); }
    QJsonObject toJsonObject() const override;
    void fromJsonObject(const QJsonObject &json) override;
};

struct TKitPIXModalidadeValor {
    int modalidade = 0;
    rtl::Currency valorPerc;
};

struct TKitPIXDescontoDataFixa {
    QDate data;
    rtl::Currency valorPerc;
};

// Due-date charge.
struct TKitPIXCobVSolicitada : TKitPIXSchema {
    QString chave, solicitacaoPagador;
    QDate dataDeVencimento;
    int validadeAposVencimento = 0;
    TKitPIXDevedor devedor;
    rtl::Currency valorOriginal;
    TKitPIXModalidadeValor multa, juros, desconto;
    QList<TKitPIXDescontoDataFixa> descontoDataFixa;
    void Clear() override { *this = TKitPIXCobVSolicitada(); }
    QJsonObject toJsonObject() const override;
    void fromJsonObject(const QJsonObject &json) override;
};

struct TKitPIXCobVGerada : TKitPIXCobVSolicitada {
    QString txid, pixCopiaECola;
    int revisao = 0;
    TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM;
    TKitPIXLocation loc;
    void Clear() override { *this = TKitPIXCobVGerada(); }
    QJsonObject toJsonObject() const override;
    void fromJsonObject(const QJsonObject &json) override;
};

// A revision sends only what changes; here, the status.
struct TKitPIXCobVRevisada : TKitPIXSchema {
    TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM;
    void Clear() override { status = TKitPIXStatusCobranca::stcNENHUM; }
    QJsonObject toJsonObject() const override;
    void fromJsonObject(const QJsonObject &json) override;
};

// "123.45": the API's amount form.
QString valorApi(rtl::Currency value);

} // namespace pixkit
