/*
 * Checks title items against a table of rules and writes their detail records, filling an 18-digit
 * control value computed from the record's own text. An item goes through validate, which logs
 * every fault it finds. At record level, recordRules tests the payee and operation columns that
 * the control value reads as numbers, so that a letter there becomes a log entry. The same letter
 * met in detail would instead throw from controlDigits. The operand positions cut out in
 * withControlValue and the range scanned in recordRules describe the same columns and must change
 * together.
 */
#include "src/remittance/layouts/unibanco_writer.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

namespace quira::remittance::layouts {

namespace unibanco_messages {
QString banco409(const QString &descricao)
{
    return QStringLiteral("Para esta modalidade %1 o banco do favorecido deve ser 409-Unibanco!").arg(descricao);
}
QString docOuTed(const QString &descricao)
{
    return QStringLiteral("Para esta modalidade %1 deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!")
        .arg(descricao);
}
const QString numeroOc =
    QStringLiteral("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!");
const QString nossoNumero = QStringLiteral("É necessário informar o \"Nosso Número\" na modalidade de pagamento!");
const QString campoLivre25 =
    QStringLiteral("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!");
const QString cobrancaSemRegistro = QStringLiteral(
    "Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!");
const QString bancoFavorecido =
    QStringLiteral("É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!");
const QString digitoCodigoBarra =
    QStringLiteral("É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!");
const QString fatorVencimento =
    QStringLiteral("É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!");
const QString campoLivre = QStringLiteral("É necessário informar o \"Campo Livre\" na modalidade de pagamento!");
const QString valorDocumento = QStringLiteral("É necessário informar o \"Valor Documento\" na modalidade de pagamento!");
// Both values go into one arg call, so a "%1" or "%2" inside the column name or title is left as
// text and not filled in.
QString somenteNumeros(const QString &campo, const QString &titulo)
{
    return QStringLiteral("O campo %1 do título %2 deve conter somente números!").arg(campo, titulo);
}
} // namespace unibanco_messages

namespace unibanco {

namespace {

[[noreturn]] void notANumber(QStringView digits, bool blanksAreZeros)
{
    // The message quotes the operand as it was calculated: with blanks read as zeros, "12 A" is
    // reported as "120A".
    QString shown = digits.toString();
    if (blanksAreZeros)
        shown.replace(QLatin1Char(' '), QLatin1Char('0'));
    throw std::invalid_argument(QStringLiteral("Valor de controle: \"%1\" não é um número").arg(shown).toStdString());
}

// The operand's ASCII digits as a number; anything else, nothing at all or more than 64
// bits is not a number.
quint64 operand(QStringView digits, bool blanksAreZeros = false)
{
    if (digits.isEmpty())
        notANumber(digits, blanksAreZeros);
    quint64 value = 0;
    for (const QChar ch : digits) {
        char16_t c = ch.unicode();
        // Blanks count wherever they stand, not only in front: "12 " reads as 120 and "1 2" as
        // 102.
        if (blanksAreZeros && c == u' ')
            c = u'0';
        if (c < u'0' || c > u'9')
            notANumber(digits, blanksAreZeros);
        const quint64 digit = c - u'0';
        // Tested before the multiplication, because unsigned arithmetic would wrap silently. With
        // 1844674407370955161 read so far, a next digit 5 gives exactly the 64-bit maximum and
        // passes, while a 6 lowers the limit to 1844674407370955160 and is refused.
        if (value > (std::numeric_limits<quint64>::max() - digit) / 10)
            notANumber(digits, blanksAreZeros);
        value = value * 10 + digit;
    }
    return value;
}

// R with 20 digits (all a 64-bit number can have), less its first and last.
void controlDigits(QStringView payee, QStringView amount, QStringView operation, char16_t (&out)[18])
{
    // Below 10^18 + 10^13 times 9: R never leaves 64 bits.
    quint64 r = (operand(payee, true) + operand(amount)) * operand(operation);
    // This drops the last digit, and the loop then fills 18 places from the right, so the first of
    // the 20 is left unread. With operands of the widths withControlValue cuts, R stays below
    // 10^19 and that first digit is 0. For example, payee 123, amount 4567 and operation 5 give
    // 23450, then 2345, written as 000000000000002345.
    r /= 10;
    for (int i = 17; i >= 0; --i, r /= 10)
        out[i] = char16_t(u'0' + r % 10);
}

} // namespace

QString controlValue(const QString &payee, const QString &amount, const QString &operation)
{
    char16_t digits[18];
    controlDigits(payee, amount, operation, digits);
    // The array has no terminating zero, so the length must be given. QChar holds one UTF-16 unit,
    // which is why the char16_t array can be passed as QChars.
    return QString(reinterpret_cast<const QChar *>(digits), 18);
}

QString withControlValue(QString detail)
{
    const QStringView d(detail);
    char16_t digits[18];
    // Offsets count from zero, one less than the record positions: 32 is position 33, 54 is 55 and
    // 52 is 53. The digits must be complete before the replace below, since d is only a view of
    // detail's characters.
    controlDigits(d.mid(32, 18), d.mid(54, 13), d.mid(52, 1), digits);
    // Eighteen characters replace eighteen, so the line keeps its length and the columns after
    // position 280 stay in place.
    detail.replace(262, 18, reinterpret_cast<const QChar *>(digits), 18);
    return detail;
}

} // namespace unibanco

namespace {

using namespace unibanco_messages;

QString modality(const Row &item) { return item.text(QStringLiteral("MODALIDADE_PAGAMENTO")); }
QString description(const Row &item) { return item.text(QStringLiteral("DESCRICAO_MODALIDADE")); }
bool notUnibanco(const Row &item) { return item.integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) != 409; }
// A lone dot counts as a missing value, just like a column of blanks.
bool emptyOrDot(const Row &item, const char *column)
{
    const QString v = item.text(columnName(column)).trimmed();
    return v.isEmpty() || isCode(v, ".");
}

// One test for title items of the listed modalities. The predicate returns true when the item is
// at fault, and the message is built only then. Since fails is a plain function pointer, its
// lambda cannot capture anything and must take all it needs from the row.
struct Rule {
    std::vector<const char *> modalities;
    bool (*fails)(const Row &);
    std::function<QString(const Row &)> message;
};

// The file's own rules for title items, in their order.
const std::vector<Rule> &rules()
{
    // Rules do not exclude each other: an "02" item with another bank and a wrong chamber gets
    // both messages, in table order. The two "CAMPO_LIVRE" rules of "30" cannot both fail, because
    // an empty text does not start with '5'.
    static const std::vector<Rule> all = {
        {{"02"}, notUnibanco, [](const Row &i) { return banco409(description(i)); }},
        {{"02"},
         [](const Row &i) {
             // Text that is not an integer, empty text included, leaves ok false and fails the
             // rule. The comparison is numeric, so "005" passes as 5.
             bool ok = false;
             const int chamber = i.text(QStringLiteral("CODIGO_COMPENSACAO")).toInt(&ok);
             return !ok || (chamber != 5 && chamber != 7);
         },
         [](const Row &i) { return docOuTed(description(i)); }},
        {{"03"}, notUnibanco, [](const Row &i) { return banco409(description(i)); }},
        {{"03"},
         [](const Row &i) { return emptyOrDot(i, "NUMERO_TITULO_BANCO"); },
         [](const Row &) { return numeroOc; }},
        {{"04"}, notUnibanco, [](const Row &i) { return banco409(description(i)); }},
        {{"30", "31"},
         [](const Row &i) { return emptyOrDot(i, "NOSSO_NUMERO"); },
         [](const Row &) { return nossoNumero; }},
        {{"30"}, [](const Row &i) { return i.text(QStringLiteral("CAMPO_LIVRE")).isEmpty(); },
         [](const Row &) { return campoLivre25; }},
        {{"30"}, [](const Row &i) { return i.text(QStringLiteral("CAMPO_LIVRE")).startsWith(QLatin1Char('5')); },
         [](const Row &) { return cobrancaSemRegistro; }},
        {{"31"},
         [](const Row &i) { return blank(i, "CODIGO_BANCO_FORNECEDOR"); },
         [](const Row &) { return bancoFavorecido; }},
        {{"31"},
         [](const Row &i) { return blank(i, "DIGITO_CODIGO_BARRA"); },
         [](const Row &) { return digitoCodigoBarra; }},
        {{"31"},
         [](const Row &i) { return blank(i, "FATOR_VENCIMENTO"); },
         [](const Row &) { return fatorVencimento; }},
        {{"31"}, [](const Row &i) { return blank(i, "CAMPO_LIVRE"); }, [](const Row &) { return campoLivre; }},
        {{"31"}, [](const Row &i) { return blank(i, "VALOR_DOCUMENTO"); }, [](const Row &) { return valorDocumento; }},
    };
    return all;
}

// Another bank's slip is rebuilt by the bank from its parts (D31); the bank's own slip is
// settled by its nosso número and value.
const SlipPartsTable kSlipParts = {
    {"31",
     {"CODIGO_BANCO_FORNECEDOR", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "CAMPO_LIVRE",
      "NOSSO_NUMERO"}},
    {"30", {"NOSSO_NUMERO", "VALOR_DOCUMENTO"}},
};

} // namespace

RunPolicy UnibancoWriter::policy() const
{
    RunPolicy p;
    // The policy holds only the address, which stays valid because the table has static storage.
    p.slipParts = &kSlipParts;
    return p;
}

AdjustmentRules UnibancoWriter::adjustmentRules() const
{
    AdjustmentRules rules;
    // The other settings keep the defaults of AdjustmentRules.
    rules.slipWithoutDocumentClears = false;
    return rules;
}

// Title tests and the bank's rules apply to title items only, while the common modality checks and
// the tail run for every item. Nothing here stops at the first fault, so the user can see all of
// an item's faults in one run.
void UnibancoWriter::validate(const Row &item, ItemValidator &v)
{
    const QString m = modality(item);
    if (titleItem(item)) {
        v.titleTests(item);
        for (const Rule &rule : rules())
            if (std::any_of(rule.modalities.begin(),
                            rule.modalities.end(),
                            [&m](const char *c) { return isCode(m, c); })
                && rule.fails(item))
                v.log(item, rule.message(item));
    }
    v.commonModality(item, m);
    validateTail(item, v, m);
}

// Returns null for a modality code that the bank's table does not hold. The presence of a payee
// block tells the two details apart: without one, the item settles the bank's own slip and takes
// the type "1" record.
const LayoutTable *UnibancoWriter::detailTable(const LayoutRecord &r) const
{
    const unibanco::Modality *m = unibanco::modality(r.modality());
    if (!m)
        return nullptr;
    return m->payee ? &unibanco::payment() : &unibanco::settlement();
}

QString UnibancoWriter::detail(const LayoutTable &table, const LayoutRecord &r) const
{
    QString line = table.write(r);
    // The tables are compared by address, so table must be the very object that payment() returns.
    // A copy with equal fields would be written without its control value.
    return &table == &unibanco::payment() ? unibanco::withControlValue(std::move(line)) : line;
}

bool UnibancoWriter::recordRules(const LayoutRecord &r, ItemValidator &v)
{
    const unibanco::Modality *m = unibanco::modality(r.modality());
    // This test comes first and ends the check, so an "05" item with no accumulated gross revenue
    // gets this one message and its columns are not examined.
    if (isCode(r.modality(), "05") && r.item->money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).isZero()) {
        v.log(*r.item, run_messages::receitaBruta);
        return false;
    }
    // A record without a payee block is the settlement one, which carries no control value, so
    // there are no operands to test.
    if (!m->payee)
        return true;
    // The control value takes the payee's bank, agency and account, the amount and the
    // operation digit as numbers: a letter among them is the item's fault, not the file's.
    // Only block B (13-50) and the operation digit (53) are read: the whole detail is
    // built once more when it is written.
    const QString payee = m->payee()->write(r);
    // A set, so a column with several letters is logged once; the messages come out in order of
    // column name.
    std::set<QString> faulty;
    for (int at = 33; at <= 50; ++at) {
        // The block starts at position 13, so position 33 is index 20 and position 50 is index 37.
        // Blanks pass because controlDigits reads them as zeros in this operand.
        const QChar ch = payee.at(at - 13);
        if (ch.isDigit() || ch == QLatin1Char(' '))
            continue;
        // Field bounds count from one within the block, hence 12 and not 13: position 33 is the
        // block's 21, and the field whose from and to enclose 21 is named.
        for (const auto &f : m->payee()->fields())
            if (at - 12 >= f.shape.from && at - 12 <= f.shape.to)
                faulty.insert(QString::fromUtf8(f.shape.name));
    }
    const QString operation = layout_fields::first(r.text("CODIGO_COMPENSACAO"));
    if (!operation.isEmpty() && !operation.at(0).isDigit())
        faulty.insert(QStringLiteral("CODIGO_COMPENSACAO"));
    for (const QString &name : faulty)
        v.log(*r.item, somenteNumeros(name, itemTitle(*r.item)));
    return faulty.empty();
}

RunResult GeraPagamentoEletronicoUnibanco(RunEnvironment &env)
{
    UnibancoWriter writer;
    return runLayout(writer, env);
}

} // namespace quira::remittance::layouts
