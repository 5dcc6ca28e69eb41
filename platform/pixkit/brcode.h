#pragma once
// BR Code texts of Pix (EMV merchant-presented QR): the static form that carries the
// receiver's key and the dynamic form that points at a payment location, and a reader
// that checks a text and gives its fields back.
//
// Fields: 00 payload format "01"; 01 point of initiation "12" (dynamic only); 26 merchant
// account (00 "br.gov.bcb.pix", 01 key, 02 additional information, 25 location URL);
// 52 category "0000"; 53 currency "986"; 54 amount; 58 "BR"; 59 name (25); 60 city (15);
// 61 postal code; 62 additional data (05 TxId, "***" when there is none); 63 CRC16.

#include "platform/rtl/currency.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace pixkit {

class TKitPIXQRCodeEstatico {
public:
    QString MerchantName;
    QString MerchantCity;
    QString PostalCode;
    QString ChavePix;
    QString infoAdicional;
    QString TxId;           // letters and digits only, up to 25; "***" when empty
    rtl::Currency Valor;    // zero: the payer types the amount

    std::string asAscii() const;  // throws EKitPixException on a field that cannot fit
    QString AsString() const { return QString::fromLatin1(asAscii()); }
};

class TKitPIXQRCodeDinamico {
public:
    QString MerchantName;
    QString MerchantCity;
    QString PostalCode;
    QString URL;            // the location; a leading "https://" is left out of the text
    QString TxId;
    rtl::Currency Valor;    // zero: no amount field

    std::string asAscii() const;
    QString AsString() const { return QString::fromLatin1(asAscii()); }
};

// The fields of a BR Code text, as views into it (valid while the text lives).
struct BRCodeView {
    bool dinamico = false;
    std::string_view chave, infoAdicional, url, categoria, moeda, valor, pais, nome, cidade,
        cep, txid, crc;
};

// Null when the text is a sound Pix BR Code, else the reason in Portuguese (UTF-8).
const char *lerBRCode(std::string_view text, BRCodeView &out);

struct BRCodeDados {
    bool dinamico = false;
    QString chave, infoAdicional, url, nome, cidade, cep, txid;
    std::optional<rtl::Currency> valor;
};

// Throws EKitPixException with the reason when the text is not a sound Pix BR Code.
BRCodeDados lerBRCode(const QString &text);

} // namespace pixkit
