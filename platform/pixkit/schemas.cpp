/*
 * Converts the Pix charge structures to JSON objects and back. AsJSON and fromJson are the entry
 * points; they handle the text and call the virtual toJsonObject and fromJsonObject of the
 * concrete schema. Derived charges let their base write or read first and then add their own
 * members to the same object. Writers leave out empty texts, invalid dates and unset groups, while
 * readers turn a missing member into a default value, so an omitted field reads back as unset.
 */
#include "platform/pixkit/schemas.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace pixkit {

namespace {

// Indexed by the numeric value of TKitPIXStatusCobranca, so both lists must keep the same order
// and length. The empty first entry stands for stcNENHUM.
const char *const kStatusNames[] = {"", "ATIVA", "CONCLUIDA", "REMOVIDA_PELO_USUARIO_RECEBEDOR",
                                    "REMOVIDA_PELO_PSP"};

// Keeps an unset text out of the JSON altogether instead of sending it as "", which is how
// optional members disappear from a request.
void putText(QJsonObject &json, const char *name, const QString &value)
{
    if (!value.isEmpty())
        json.insert(QLatin1String(name), value);
}

// Accepts an amount as a JSON number or as text, so both 12.5 and "12.50" can be read. A missing
// member arrives here as an undefined value, whose text is empty; text that does not parse gives a
// default Currency, with no error reported.
rtl::Currency readAmount(const QJsonValue &value)
{
    if (value.isDouble())
        return rtl::Currency::fromDouble(value.toDouble());
    return rtl::Currency::parse(value.toString()).value_or(rtl::Currency());
}

// Missing or malformed text gives an invalid QDateTime, which the writers test with isValid before
// they send it.
QDateTime readDateTime(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// Normalizes to UTC with milliseconds: 2024-05-10T09:00:00-03:00 is written as
// 2024-05-10T12:00:00.000Z.
QString writeDateTime(const QDateTime &value)
{
    return value.toUTC().toString(Qt::ISODateWithMs);
}

// The mode goes out as a JSON number but the value as text, for example
// {"modalidade":2,"valorPerc":"1.00"}. Callers test for mode 0, which means unset, before calling.
QJsonObject modalidadeValor(const TKitPIXModalidadeValor &value)
{
    QJsonObject json;
    json.insert(QStringLiteral("modalidade"), value.modalidade);
    json.insert(QStringLiteral("valorPerc"), valorApi(value.valorPerc));
    return json;
}

TKitPIXModalidadeValor readModalidadeValor(const QJsonObject &json)
{
    return {json.value(QStringLiteral("modalidade")).toInt(), readAmount(json.value(QStringLiteral("valorPerc")))};
}

} // namespace

QString valorApi(rtl::Currency value)
{
    return value.toString(2);
}

QString statusCobrancaToString(TKitPIXStatusCobranca status)
{
    return QLatin1String(kStatusNames[int(status)]);
}

// Ignores case and starts at 1, so empty text never matches the blank entry. Unknown text gives
// stcNENHUM, the same result as a missing status. The bound 5 is the length of kStatusNames and
// has to grow with it.
TKitPIXStatusCobranca statusCobrancaFromString(const QString &text)
{
    for (int i = 1; i < 5; ++i)
        if (text.compare(QLatin1String(kStatusNames[i]), Qt::CaseInsensitive) == 0)
            return TKitPIXStatusCobranca(i);
    return TKitPIXStatusCobranca::stcNENHUM;
}

QString TKitPIXSchema::AsJSON() const
{
    return QString::fromUtf8(QJsonDocument(toJsonObject()).toJson(QJsonDocument::Compact));
}

bool TKitPIXSchema::fromJson(const QByteArray &json)
{
    // Clearing comes before parsing, so old values do not survive a failed read. Valid JSON that
    // is not an object, such as [], fails as well.
    Clear();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    fromJsonObject(doc.object());
    return true;
}

QJsonObject TKitPIXProblema::toJsonObject() const
{
    QJsonObject json;
    putText(json, "type", type_uri);
    putText(json, "title", title);
    // 0 means that no status was given; fromJsonObject produces it for a missing or non-numeric
    // status.
    if (status != 0)
        json.insert(QStringLiteral("status"), status);
    putText(json, "detail", detail);
    putText(json, "correlationId", correlationId);
    if (!violacoes.isEmpty()) {
        QJsonArray list;
        // Both members are written for each violation, even when empty, unlike the optional texts
        // above.
        for (const auto &v : violacoes)
            list.append(QJsonObject{{QStringLiteral("razao"), v.razao}, {QStringLiteral("propriedade"), v.propriedade}});
        json.insert(QStringLiteral("violacoes"), list);
    }
    return json;
}

void TKitPIXProblema::fromJsonObject(const QJsonObject &json)
{
    type_uri = json.value(QStringLiteral("type")).toString();
    title = json.value(QStringLiteral("title")).toString();
    status = json.value(QStringLiteral("status")).toInt();
    detail = json.value(QStringLiteral("detail")).toString();
    correlationId = json.value(QStringLiteral("correlationId")).toString();
    // Emptied first because this method can be called directly, without the Clear that fromJson
    // makes; otherwise the entries would pile up.
    violacoes.clear();
    for (const auto &item : json.value(QStringLiteral("violacoes")).toArray()) {
        const QJsonObject v = item.toObject();
        violacoes.append({v.value(QStringLiteral("razao")).toString(), v.value(QStringLiteral("propriedade")).toString()});
    }
}

QJsonObject TKitPIXLocationCobSolicitada::toJsonObject() const
{
    QJsonObject json;
    putText(json, "tipoCob", tipoCob);
    return json;
}

void TKitPIXLocationCobSolicitada::fromJsonObject(const QJsonObject &json)
{
    tipoCob = json.value(QStringLiteral("tipoCob")).toString();
}

QJsonObject TKitPIXLocation::toJsonObject() const
{
    QJsonObject json;
    if (id != 0)
        json.insert(QStringLiteral("id"), id);
    putText(json, "txid", txid);
    putText(json, "location", location);
    putText(json, "tipoCob", tipoCob);
    if (criacao.isValid())
        json.insert(QStringLiteral("criacao"), writeDateTime(criacao));
    return json;
}

void TKitPIXLocation::fromJsonObject(const QJsonObject &json)
{
    const QJsonValue idValue = json.value(QStringLiteral("id"));
    // The id may come as text or as a number: "123" and 123 both give 123. toInteger keeps whole
    // numbers in 64 bits, where a double would lose digits above 2^53. Text that is not a number
    // gives 0, which counts as no id.
    id = idValue.isString() ? idValue.toString().toLongLong() : idValue.toInteger();
    txid = json.value(QStringLiteral("txid")).toString();
    location = json.value(QStringLiteral("location")).toString();
    tipoCob = json.value(QStringLiteral("tipoCob")).toString();
    criacao = readDateTime(json.value(QStringLiteral("criacao")));
}

QJsonObject TKitPIXDevedor::toJsonObject() const
{
    QJsonObject json;
    putText(json, "cpf", cpf);
    putText(json, "cnpj", cnpj);
    putText(json, "nome", nome);
    return json;
}

void TKitPIXDevedor::fromJsonObject(const QJsonObject &json)
{
    cpf = json.value(QStringLiteral("cpf")).toString();
    cnpj = json.value(QStringLiteral("cnpj")).toString();
    nome = json.value(QStringLiteral("nome")).toString();
}

QJsonObject TKitPIXCobSolicitada::toJsonObject() const
{
    QJsonObject json;
    QJsonObject calendario;
    if (calendarioExpiracao > 0)
        calendario.insert(QStringLiteral("expiracao"), calendarioExpiracao);
    // Written even when it has no members, so a charge without an expiry sends "calendario":{}.
    // Only a positive expiry is put inside.
    json.insert(QStringLiteral("calendario"), calendario);
    if (!devedor.isEmpty())
        json.insert(QStringLiteral("devedor"), devedor.toJsonObject());
    QJsonObject valor;
    valor.insert(QStringLiteral("original"), valorApi(valorOriginal));
    // The flag is sent as the number 1 or left out; 0 is never written.
    if (modalidadeAlteracao)
        valor.insert(QStringLiteral("modalidadeAlteracao"), 1);
    json.insert(QStringLiteral("valor"), valor);
    putText(json, "chave", chave);
    putText(json, "solicitacaoPagador", solicitacaoPagador);
    return json;
}

void TKitPIXCobSolicitada::fromJsonObject(const QJsonObject &json)
{
    const QJsonObject calendario = json.value(QStringLiteral("calendario")).toObject();
    calendarioExpiracao = calendario.value(QStringLiteral("expiracao")).toInt();
    devedor.fromJsonObject(json.value(QStringLiteral("devedor")).toObject());
    const QJsonObject valor = json.value(QStringLiteral("valor")).toObject();
    valorOriginal = readAmount(valor.value(QStringLiteral("original")));
    // Only the number 1 sets the flag. A missing member gives 0, and so does the text "1", because
    // toInt does not convert strings.
    modalidadeAlteracao = valor.value(QStringLiteral("modalidadeAlteracao")).toInt() == 1;
    chave = json.value(QStringLiteral("chave")).toString();
    solicitacaoPagador = json.value(QStringLiteral("solicitacaoPagador")).toString();
}

// Starts from the object the request part builds, then adds what the provider generated. The
// revision is written even at 0, while an unknown status turns into empty text and is dropped by
// putText.
QJsonObject TKitPIXCobGerada::toJsonObject() const
{
    QJsonObject json = TKitPIXCobSolicitada::toJsonObject();
    putText(json, "txid", txid);
    json.insert(QStringLiteral("revisao"), revisao);
    // isEmpty looks only at the id and the location text, so a loc that holds just a txid or
    // tipoCob is not written.
    if (!loc.isEmpty())
        json.insert(QStringLiteral("loc"), loc.toJsonObject());
    putText(json, "location", location);
    putText(json, "status", statusCobrancaToString(status));
    putText(json, "pixCopiaECola", pixCopiaECola);
    if (calendarioCriacao.isValid()) {
        // The base class already wrote calendario, perhaps with expiracao. toObject gives a copy,
        // so criacao is added to that copy and the whole is put back; inserting a new object
        // instead would lose expiracao.
        QJsonObject calendario = json.value(QStringLiteral("calendario")).toObject();
        calendario.insert(QStringLiteral("criacao"), writeDateTime(calendarioCriacao));
        json.insert(QStringLiteral("calendario"), calendario);
    }
    return json;
}

void TKitPIXCobGerada::fromJsonObject(const QJsonObject &json)
{
    TKitPIXCobSolicitada::fromJsonObject(json);
    txid = json.value(QStringLiteral("txid")).toString();
    revisao = json.value(QStringLiteral("revisao")).toInt();
    // Without a loc member this reads an empty object, which resets each field of loc rather than
    // keeping the earlier ones.
    loc.fromJsonObject(json.value(QStringLiteral("loc")).toObject());
    location = json.value(QStringLiteral("location")).toString();
    status = statusCobrancaFromString(json.value(QStringLiteral("status")).toString());
    pixCopiaECola = json.value(QStringLiteral("pixCopiaECola")).toString();
    calendarioCriacao = readDateTime(json.value(QStringLiteral("calendario")).toObject().value(QStringLiteral("criacao")));
}

QJsonObject TKitPIXCobCompleta::toJsonObject() const
{
    QJsonObject json = TKitPIXCobGerada::toJsonObject();
    // No received payments means no pix member at all, not an empty array.
    if (!pix.isEmpty()) {
        QJsonArray list;
        for (const auto &p : pix) {
            QJsonObject item;
            putText(item, "endToEndId", p.endToEndId);
            putText(item, "txid", p.txid);
            item.insert(QStringLiteral("valor"), valorApi(p.valor));
            if (p.horario.isValid())
                item.insert(QStringLiteral("horario"), writeDateTime(p.horario));
            putText(item, "infoPagador", p.infoPagador);
            list.append(item);
        }
        json.insert(QStringLiteral("pix"), list);
    }
    return json;
}

void TKitPIXCobCompleta::fromJsonObject(const QJsonObject &json)
{
    TKitPIXCobGerada::fromJsonObject(json);
    pix.clear();
    for (const auto &value : json.value(QStringLiteral("pix")).toArray()) {
        const QJsonObject item = value.toObject();
        // The values follow the field order of TKitPIXPix, not the order in which toJsonObject
        // writes them. The first three are all texts, so a swap among them would still compile.
        pix.append({item.value(QStringLiteral("endToEndId")).toString(), item.value(QStringLiteral("txid")).toString(),
                    item.value(QStringLiteral("infoPagador")).toString(), readAmount(item.value(QStringLiteral("valor"))),
                    readDateTime(item.value(QStringLiteral("horario")))});
    }
}

// Builds the due-date charge. Fine, interest and discount each appear only when their mode is not
// 0, so a value set without a mode is not sent.
QJsonObject TKitPIXCobVSolicitada::toJsonObject() const
{
    QJsonObject json;
    QJsonObject calendario;
    if (dataDeVencimento.isValid())
        calendario.insert(QStringLiteral("dataDeVencimento"), dataDeVencimento.toString(Qt::ISODate));
    // Written even at 0, unlike expiracao in the immediate charge.
    calendario.insert(QStringLiteral("validadeAposVencimento"), validadeAposVencimento);
    json.insert(QStringLiteral("calendario"), calendario);
    if (!devedor.isEmpty())
        json.insert(QStringLiteral("devedor"), devedor.toJsonObject());
    QJsonObject valor;
    valor.insert(QStringLiteral("original"), valorApi(valorOriginal));
    if (multa.modalidade != 0)
        valor.insert(QStringLiteral("multa"), modalidadeValor(multa));
    if (juros.modalidade != 0)
        valor.insert(QStringLiteral("juros"), modalidadeValor(juros));
    if (desconto.modalidade != 0) {
        QJsonObject d;
        d.insert(QStringLiteral("modalidade"), desconto.modalidade);
        // A discount carries either a list of dated values or one single value, never both; the
        // list wins when it has entries. Mode 1 with 5.00 until 2024-12-01 gives
        // {"modalidade":1,"descontoDataFixa":[{"data":"2024-12-01","valorPerc":"5.00"}]}, and
        // desconto.valorPerc is then ignored.
        if (!descontoDataFixa.isEmpty()) {
            QJsonArray list;
            for (const auto &item : descontoDataFixa)
                list.append(QJsonObject{{QStringLiteral("data"), item.data.toString(Qt::ISODate)},
                                        {QStringLiteral("valorPerc"), valorApi(item.valorPerc)}});
            d.insert(QStringLiteral("descontoDataFixa"), list);
        } else {
            d.insert(QStringLiteral("valorPerc"), valorApi(desconto.valorPerc));
        }
        valor.insert(QStringLiteral("desconto"), d);
    }
    json.insert(QStringLiteral("valor"), valor);
    putText(json, "chave", chave);
    putText(json, "solicitacaoPagador", solicitacaoPagador);
    return json;
}

void TKitPIXCobVSolicitada::fromJsonObject(const QJsonObject &json)
{
    const QJsonObject calendario = json.value(QStringLiteral("calendario")).toObject();
    dataDeVencimento = QDate::fromString(calendario.value(QStringLiteral("dataDeVencimento")).toString(), Qt::ISODate);
    validadeAposVencimento = calendario.value(QStringLiteral("validadeAposVencimento")).toInt();
    devedor.fromJsonObject(json.value(QStringLiteral("devedor")).toObject());
    const QJsonObject valor = json.value(QStringLiteral("valor")).toObject();
    valorOriginal = readAmount(valor.value(QStringLiteral("original")));
    multa = readModalidadeValor(valor.value(QStringLiteral("multa")).toObject());
    juros = readModalidadeValor(valor.value(QStringLiteral("juros")).toObject());
    const QJsonObject d = valor.value(QStringLiteral("desconto")).toObject();
    // For a discount with dated entries valorPerc is absent here, so only the mode carries
    // information and the amounts come from the list below.
    desconto = readModalidadeValor(d);
    descontoDataFixa.clear();
    for (const auto &item : d.value(QStringLiteral("descontoDataFixa")).toArray()) {
        const QJsonObject o = item.toObject();
        descontoDataFixa.append({QDate::fromString(o.value(QStringLiteral("data")).toString(), Qt::ISODate),
                                 readAmount(o.value(QStringLiteral("valorPerc")))});
    }
    chave = json.value(QStringLiteral("chave")).toString();
    solicitacaoPagador = json.value(QStringLiteral("solicitacaoPagador")).toString();
}

// Extends the request's object as the immediate charge does, but has no separate location text and
// no creation time.
QJsonObject TKitPIXCobVGerada::toJsonObject() const
{
    QJsonObject json = TKitPIXCobVSolicitada::toJsonObject();
    putText(json, "txid", txid);
    json.insert(QStringLiteral("revisao"), revisao);
    if (!loc.isEmpty())
        json.insert(QStringLiteral("loc"), loc.toJsonObject());
    putText(json, "status", statusCobrancaToString(status));
    putText(json, "pixCopiaECola", pixCopiaECola);
    return json;
}

void TKitPIXCobVGerada::fromJsonObject(const QJsonObject &json)
{
    TKitPIXCobVSolicitada::fromJsonObject(json);
    txid = json.value(QStringLiteral("txid")).toString();
    revisao = json.value(QStringLiteral("revisao")).toInt();
    loc.fromJsonObject(json.value(QStringLiteral("loc")).toObject());
    status = statusCobrancaFromString(json.value(QStringLiteral("status")).toString());
    pixCopiaECola = json.value(QStringLiteral("pixCopiaECola")).toString();
}

QJsonObject TKitPIXCobVRevisada::toJsonObject() const
{
    QJsonObject json;
    // With stcNENHUM the status text is empty, so the result is {} and the revision asks for no
    // change.
    putText(json, "status", statusCobrancaToString(status));
    return json;
}

void TKitPIXCobVRevisada::fromJsonObject(const QJsonObject &json)
{
    status = statusCobrancaFromString(json.value(QStringLiteral("status")).toString());
}

} // namespace pixkit
