/*
 * Replaces secrets and payer data in a log line with a fixed mask. The secrets the caller lists go
 * first, then patterns catch token headers, JSON fields, form fields and PEM private keys whose
 * values were not listed.
 */
#include "src/collection/pix/log_mask.h"

#include "src/collection/pix/pix_values.h"

#include <QRegularExpression>

namespace quira::collection {

QString mascararLog(const QString &line, const QStringList &segredos)
{
    QString out = line;
    for (const QString &secret : segredos) {
        if (secret.size() < 4)  // a tiny value would mask half the log
            continue;
        out.replace(secret, kLogMask);
        // In a form body or URL a secret such as ab+/ appears as ab%2B%2F, which the plain search
        // would miss.
        const QString encoded = percentEncode(secret);
        if (encoded != secret)
            out.replace(encoded, kLogMask);
    }
    static const QRegularExpression headers(
        QStringLiteral("((?:Authorization:\\s*Bearer|x-sandbox-token:)\\s*)\\S+"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(headers, QStringLiteral("\\1") + kLogMask);
    // The value pattern steps over escaped quotes, so a name containing \" is masked to its real
    // end. Only string values match; the field name is kept.
    static const QRegularExpression jsonFields(
        QStringLiteral("(\"(?:access_token|refresh_token|id_token|client_secret|cpf|cnpj|nome|email|"
                       "logradouro|cep|infoPagador|senha|password)\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\""),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(jsonFields, QStringLiteral("\\1\"") + kLogMask + "\"");
    static const QRegularExpression formFields(
        QStringLiteral("((?:^|&|\\?)(?:client_secret|access_token|refresh_token|password)=)[^&\\s]*"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(formFields, QStringLiteral("\\1") + kLogMask);
    // The END label must repeat the BEGIN label, and the shortest match is taken, so two keys in
    // one text become two masks with the text between them kept.
    static const QRegularExpression keyBlocks(
        QStringLiteral("-----BEGIN ([A-Z ]*PRIVATE KEY)-----[\\s\\S]*?-----END \\1-----"));
    out.replace(keyBlocks, kLogMask);
    return out;
}

} // namespace quira::collection
