#include "src/remittance/slip_parts.h"

#include "src/remittance/cnab240/slip_bar_code.h"
#include "src/remittance/fields.h"
#include "src/remittance/remittance_run.h"

#include <algorithm>

namespace quira::remittance {

namespace run_messages {

QString partesDoBoleto(const QString &titulo, const QString &codigo, const QStringList &colunas)
{
    return QStringLiteral("As partes do boleto do título %1 não conferem com o seu %2 (%3): o banco pagaria o boleto "
                          "que as partes descrevem. Leia o código do boleto de novo na modalidade de pagamento do título.")
        .arg(titulo, codigo, colunas.join(QStringLiteral(", ")));
}

} // namespace run_messages

namespace {

// How a stored part is compared with the stretch of the code it stands for.
enum class Kind {
    Text,    // in capitals, without the blanks around it
    Number,  // without the blanks around it and its leading zeros
    Cents,   // an amount, against the code's ten digits of cents
};

// Where the code's bank places a part in its free field; empty where it does not say.
using FromCode = QStringList (*)(const QString &code);

// Bradesco's free field: agency 20-23, wallet 24-25, nosso número 26-36, account 37-43.
// Unibanco's registered slip ("04" at 20-21): due date 22-27, agency and digit 28-32,
// nosso número 33-42 and its check digit 43, which a row may store with the number or
// without it.
template <int from, int length>
QStringList ofBradesco(const QString &code)
{
    return code.startsWith(QLatin1String("237")) ? QStringList{code.mid(from - 1, length)} : QStringList();
}
QStringList ourNumberOf(const QString &code)
{
    if (code.startsWith(QLatin1String("237")))
        return ofBradesco<26, 11>(code);
    if (code.startsWith(QLatin1String("409")) && code.mid(19, 2) == QLatin1String("04"))
        return {code.mid(32, 11), code.mid(32, 10)};
    return {};
}

struct PartOfCode {
    const char *column;
    Kind kind;
    FromCode fromCode;
};

// The slip's parts by the positions every bar code shares (its bank among them), then
// those the bank places.
const PartOfCode kParts[] = {
    {"CODIGO_BANCO_FORNECEDOR", Kind::Number, [](const QString &c) { return QStringList{c.mid(0, 3)}; }},
    {"CAMPO_LIVRE", Kind::Text, [](const QString &c) { return QStringList{c.mid(19, 25)}; }},
    {"DIGITO_CODIGO_BARRA", Kind::Number, [](const QString &c) { return QStringList{c.mid(4, 1)}; }},
    {"FATOR_VENCIMENTO", Kind::Number, [](const QString &c) { return QStringList{c.mid(5, 4)}; }},
    {"VALOR_DOCUMENTO", Kind::Cents, [](const QString &c) { return QStringList{c.mid(9, 10)}; }},
    {"CODIGO_AGENCIA_FORNECEDOR", Kind::Number, ofBradesco<20, 4>},
    {"CARTEIRA", Kind::Number, ofBradesco<24, 2>},
    {"CONTA_CORRENTE", Kind::Number, ofBradesco<37, 7>},
    {"NOSSO_NUMERO", Kind::Number, ourNumberOf},
};

QString withoutLeadingZeros(const QString &digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == u'0')
        ++first;
    return digits.mid(first);
}

QString comparable(Kind kind, const QString &text)
{
    switch (kind) {
    case Kind::Text:
        return foldedUpperText(text.trimmed());
    case Kind::Number:
        return withoutLeadingZeros(text.trimmed());
    case Kind::Cents:
        return withoutLeadingZeros(text);
    }
    return text;
}

QString storedComparable(const Row &item, const PartOfCode &part)
{
    const QString column = QString::fromLatin1(part.column);
    if (part.kind == Kind::Cents)
        return withoutLeadingZeros(centsText(item.money(column)));
    return comparable(part.kind, item.text(column));
}

const PartOfCode *partOf(const char *column)
{
    const auto found = std::find_if(std::begin(kParts), std::end(kParts),
                                    [column](const PartOfCode &p) { return qstrcmp(p.column, column) == 0; });
    return found == std::end(kParts) ? nullptr : found;
}

const SlipPartsSent *sentFor(const SlipPartsTable &table, const Row &item)
{
    const QString modality = item.text(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed();
    const auto found = std::find_if(table.begin(), table.end(), [&modality](const SlipPartsSent &s) {
        return modality == QLatin1String(s.modality);
    });
    return found == table.end() ? nullptr : &*found;
}

} // namespace

QStringList slipPartsAgainstCode(const Row &item, const std::vector<const char *> &columns)
{
    const QString code = cnab240::storedSlipCode(item);
    // A utility bill's or a tax's code has no such parts.
    if (code.isEmpty() || code.startsWith(QLatin1Char('8')))
        return {};
    QStringList changed;
    for (const char *column : columns) {
        const PartOfCode *part = partOf(column);
        if (!part || isBlank(item.text(QString::fromLatin1(column))))
            continue;
        const QStringList accepted = part->fromCode(code);
        if (accepted.isEmpty())
            continue;
        const QString stored = storedComparable(item, *part);
        if (std::none_of(accepted.begin(), accepted.end(),
                         [&](const QString &a) { return comparable(part->kind, a) == stored; }))
            changed << QString::fromLatin1(column);
    }
    return changed;
}

void checkSlipParts(Cursor &items, ItemValidator &validator, const SlipPartsTable &table)
{
    for (items.first(); !items.eof(); items.next()) {
        const Row &item = items.current();
        if (!titleItem(item))
            continue;
        const SlipPartsSent *sent = sentFor(table, item);
        if (!sent || (sent->sentByCode && sent->sentByCode(item)))
            continue;
        const QStringList changed = slipPartsAgainstCode(item, sent->columns);
        if (changed.isEmpty())
            continue;
        const QString stored = isBlank(item.text(QStringLiteral("CODIGO_BARRA_BOLETO")))
            ? QStringLiteral("linha digitável")
            : QStringLiteral("código de barras");
        validator.log(item, run_messages::partesDoBoleto(itemTitle(item), stored, changed));
    }
}

} // namespace quira::remittance
