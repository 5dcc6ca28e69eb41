#include "tests/remittance/cnab240_field_check.h"

#include "tests/remittance/bank_layouts.h"
#include "tests/remittance/field_meaning.h"
#include "tests/remittance/sispag_layouts.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace quira::remittance::testing {

namespace {

using Span = std::pair<int, int>;


bool isJ52(const QByteArray &line) { return line.at(13) == 'J' && line.mid(17, 2) == "52"; }
// The segment as the rules name it: "A", "B", "J", "J52" ...
QByteArray segmentOf(const QByteArray &line) { return isJ52(line) ? QByteArray("J52") : line.mid(13, 1); }

QString recordName(const QByteArray &line)
{
    switch (line.at(7)) {
    case '0': return QStringLiteral("header de arquivo");
    case '1': return QStringLiteral("header de lote");
    case '3': return isJ52(line) ? QStringLiteral("segmento J-52") : QStringLiteral("segmento %1").arg(QChar::fromLatin1(line.at(13)));
    case '5': return QStringLiteral("trailer de lote");
    case '9': return QStringLiteral("trailer de arquivo");
    default: return QStringLiteral("registro %1").arg(QChar::fromLatin1(line.at(7)));
    }
}

// ---------------------------------------------------------------------------------
// Where each table states a slip's amounts, and what a lot's trailer sums.

struct SlipAmounts {
    Span nominal, discount, additions, payment;
};
const SlipAmounts kFebrabanSlip = {{100, 114}, {115, 129}, {130, 144}, {153, 167}};
const SlipAmounts kHsbcSlip = {{102, 114}, {117, 129}, {132, 144}, {155, 167}};

// What a trailer field sums: a field of the lot's segments, or the part of Itaú's tax
// bodies the trailer names.
enum class Part { Field, Principal, OtherEntities, Additions, Total };
struct LotSum {
    Span trailer;
    const char *segment;
    Part part;
    Span field;
};

std::vector<LotSum> febrabanSums(const QByteArray &form)
{
    // A Pix QR code (47) is paid as a slip.
    if (isOneOf(form, "30 31 47"))
        return {{{24, 41}, "J", Part::Field, {153, 167}}, {{42, 59}, "J", Part::Field, {168, 182}}};
    if (febrabanTaxLot(form))
        return {{{24, 41}, "N", Part::Field, {96, 110}}, {{24, 41}, "O", Part::Field, {108, 122}}};
    // The quantity of currency of segments A and J (G058).
    return {{{24, 41}, "A", Part::Field, {120, 134}}, {{42, 59}, "A", Part::Field, {105, 119}},
            {{42, 59}, "J", Part::Field, {168, 182}}};
}

std::vector<LotSum> sispagSums(const QByteArray &form)
{
    switch (sispagLotOf(form)) {
    case SispagLot::Slip: return {{{24, 41}, "J", Part::Field, {153, 167}}};
    case SispagLot::Bill: return {{{24, 41}, "O", Part::Field, {122, 136}}, {{42, 56}, "O", Part::Field, {107, 121}}};
    case SispagLot::Tax:
        return {{{24, 37}, "N", Part::Principal, {}}, {{38, 51}, "N", Part::OtherEntities, {}},
                {{52, 65}, "N", Part::Additions, {}}, {{66, 79}, "N", Part::Total, {}}};
    case SispagLot::Credit: break;
    }
    return {{{24, 41}, "A", Part::Field, {120, 134}}};
}

std::vector<LotSum> lotSumsOf(Cnab240Tables tables, const QByteArray &form)
{
    switch (tables) {
    case Cnab240Tables::Sispag: return sispagSums(form);
    case Cnab240Tables::Hsbc:
        return isOneOf(form, "30 31") ? std::vector<LotSum>{{{27, 41}, "J", Part::Field, {155, 167}}}
                                      : std::vector<LotSum>{{{27, 41}, "A", Part::Field, {122, 134}}};
    case Cnab240Tables::Febraban: break;
    }
    return febrabanSums(form);
}

QString partName(const LotSum &s)
{
    switch (s.part) {
    case Part::Principal: return QStringLiteral("valores principais dos segmentos N");
    case Part::OtherEntities:
        return QStringLiteral("pagamentos da GPS e descontos do IPVA dos segmentos N (nota 1)");
    case Part::Additions: return QStringLiteral("acréscimos dos segmentos N");
    case Part::Total: return QStringLiteral("valores arrecadados dos segmentos N");
    case Part::Field: break;
    }
    return QStringLiteral("%1-%2 dos segmentos %3").arg(s.field.first).arg(s.field.second).arg(QLatin1String(s.segment));
}

// The amount a field states; 0 for a field the record does not have ({0, 0}) or one that
// is not a number (its own rule says so).
qint64 amountAt(const QByteArray &line, Span s) { return s.first ? std::max<qint64>(0, numberAt(line, s.first, s.second)) : 0; }

qint64 sumOf(const QByteArray &line, const std::vector<Span> &spans)
{
    qint64 sum = 0;
    for (const Span &s : spans)
        sum += amountAt(line, s);
    return sum;
}

// The tax segments N of FEBRABAN whose total (96-110) adds principal, fine, interest and
// the others the tax states, by launch form.
struct TaxTotal {
    const char *forms;
    std::vector<Span> parts;
    const char *names;
};
const std::vector<TaxTotal> kFebrabanTaxTotals = {
    {"17", {{141, 155}, {156, 170}, {171, 185}}, "tributo + outras entidades + atualização monetária"},
    {"16", {{160, 174}, {175, 189}, {190, 204}}, "principal + multa + juros"},
    {"18", {{165, 179}, {180, 194}, {195, 209}}, "principal + multa + juros"},
    {"22 23 24", {{187, 201}, {202, 215}, {216, 229}}, "receita + juros + multa"},
    {"21", {{157, 171}, {172, 186}, {187, 201}, {202, 216}}, "principal + atualização monetária + mora + multa"},
};

// A tax number and the field that says what it is.
struct Inscription {
    int typeAt = 0;  // 0: the record names no one
    Span number;
    char cpf = 0, cnpj = 0;  // the type codes of a CPF and a CNPJ; 0 where the layout has none
    const char *otherTypes = "";  // further types, whose numbers are not checked
    bool itauForm = false;        // a CPF as 11 digits and 3 blanks
};

} // namespace

// ---------------------------------------------------------------------------------

FieldRules fieldRulesOf(int bank)
{
    if (bank == 341)
        return {Cnab240Tables::Sispag, false, {}};
    if (bank == 399)
        return {Cnab240Tables::Hsbc, false, {}};
    const char *taxForms = "11 16 17 18 21 22 23 24 25 26 27";
    FieldRules rules{Cnab240Tables::Febraban, bank == 237,
                     // FEBRABAN reserves 42-230 of a tax lot's trailer; the writers close
                     // it with the zeros of the payment lots' quantity and notice.
                     {{'5', ' ', taxForms, {42, 59, 'n'}, "quantidade de moeda dos lotes de pagamento, em zeros"},
                      {'5', ' ', taxForms, {60, 65, 'n'}, "aviso de débito dos lotes de pagamento, em zeros"}}};
    auto own = [&rules](OwnField f) { rules.ownFields.push_back(f); };
    if (bank == 1)
        own({'0', ' ', "", {226, 228, '9'}, "o Banco do Brasil reserva 226-228 com zeros"});
    if (bank == 237)
        own({'3', 'B', "01 02 03 41 43 44", {233, 240, '9'}, "o Bradesco lê o ISPB do banco do favorecido em 233-240"});
    if (bank == 748)
        own({'3', 'B', "", {233, 240, '9'}, "o Sicredi lê o ISPB do banco do favorecido em 233-240"});
    if (bank == 33) {
        rules.taxCnpj = '2';
        rules.taxCpf = '1';
        own({'3', 'N', "16 17 18 22 23 24 25 26 27", {111, 116, '9'},
             "o Santander lê o código da receita como número (N001), em zeros nos veículos"});
        own({'0', ' ', "", {103, 132, 'x'}, "o Santander dá o nome do banco como o grafa"});
        own({'3', 'B', "", {226, 229, '9', "0183"}, "código próprio do Santander"});
        own({'3', 'B', "", {230, 230, '9', "0"}, "aviso do Santander"});
        own({'3', 'B', "", {231, 232, 'b'}, "o Santander reserva 231-240"});
        // Santander's N5 IPVA and N6 DPVAT read the new RENAVAM at 163-174; N7 licensing,
        // after its CRLV option, at 164-175.
        own({'3', 'N', "25 27", {163, 174, 'R'}, "o Santander lê o novo RENAVAM do IPVA e do DPVAT em 163-174"});
        own({'3', 'N', "26", {164, 175, 'R'}, "o Santander lê o novo RENAVAM do licenciamento em 164-175"});
    }
    return rules;
}

namespace {

class FileCheck {
public:
    explicit FileCheck(const FieldRules &rules) : m_rules(rules) {}

    QStringList run(const QByteArray &file)
    {
        forEachRecord(file, m_faults, [this](int n, const QByteArray &line) { record(n, line); });
        return m_faults;
    }

private:
    void fault(int n, const QByteArray &line, Span at, const QString &rule)
    {
        m_faults << faultLine(n, recordName(line), at.first, at.second, fieldAt(line, at.first, at.second), rule);
    }

    void record(int n, const QByteArray &line)
    {
        ++m_records;
        const char type = line.at(7);
        if (type == '1')
            startLot(line);
        else if (type == '3' || type == '5')
            ++m_lot.records;
        const Layout *table = tableOf(line);
        if (!table) {
            m_faults << recordFault(n, recordName(line), QStringLiteral("registro que o leiaute não tem"));
            return;
        }
        checkFields(n, line, *table);
        switch (type) {
        case '0':
            m_generated = dateOf(fieldAt(line, 144, 151), 'D');
            m_fileHeader = line;
            break;
        case '1': pixFile(n, line); break;
        case '3': detail(n, line); break;
        case '5': lotTrailer(n, line); break;
        case '9': fileTrailer(n, line); break;
        }
    }

    const Layout *tableOf(const QByteArray &line) const
    {
        switch (m_rules.tables) {
        case Cnab240Tables::Sispag:
            return sispagTableOf(line, m_lot.form, m_lot.itemSegment, m_lot.j52);
        case Cnab240Tables::Hsbc: return hsbcTableOf(line, m_lot.form);
        case Cnab240Tables::Febraban: break;
        }
        return febrabanTableOf(line, m_lot.form, m_rules.bradescoPix);
    }

    std::vector<Pos> ownFieldsOf(const QByteArray &line) const
    {
        const char segment = line.at(7) != '3' ? ' ' : isJ52(line) ? 'j' : line.at(13);
        std::vector<Pos> own;
        for (const OwnField &f : m_rules.ownFields)
            if (f.type == line.at(7) && (f.segment == ' ' || f.segment == segment)
                && (!*f.lotForms || isOneOf(m_lot.form, f.lotForms)))
                own.push_back(f.pos);
        return own;
    }

    // Every field of the table, the bank's own fields in place of those they cover; a
    // field partly covered keeps its kind over the rest of its positions.
    void checkFields(int n, const QByteArray &line, const Layout &table)
    {
        const std::vector<Pos> own = ownFieldsOf(line);
        auto covered = [&own](int k) {
            return std::any_of(own.begin(), own.end(), [k](const Pos &p) { return k >= p.from && k <= p.to; });
        };
        for (const Pos &p : table) {
            std::vector<Span> rest;
            for (int k = p.from; k <= p.to; ++k)
                if (covered(k))
                    continue;
                else if (!rest.empty() && rest.back().second == k - 1)
                    rest.back().second = k;
                else
                    rest.push_back({k, k});
            if (rest.size() == 1 && rest.front() == Span{p.from, p.to})
                checkField(n, line, p);
            else if (QByteArray("9obXxn").contains(p.pic))
                for (const Span &r : rest)
                    checkField(n, line, Pos{r.first, r.second, p.pic});
        }
        for (const Pos &p : own)
            checkField(n, line, p);
    }

    void checkField(int n, const QByteArray &line, const Pos &p)
    {
        const QByteArray v = fieldAt(line, p.from, p.to);
        if (p.fixed && v != p.fixed)
            fault(n, line, {p.from, p.to}, QStringLiteral("fixo %1").arg(QLatin1String(p.fixed)));
        else if (const QString rule = kindFault(v, p.pic); !rule.isEmpty())
            fault(n, line, {p.from, p.to}, rule);
    }

    // --- lots and their details ---

    void startLot(const QByteArray &header)
    {
        ++m_lots;
        m_lot = {};
        m_lot.form = header.mid(11, 2);
        m_lot.records = 1;
        m_lot.sums = lotSumsOf(m_rules.tables, m_lot.form);
        m_lot.totals.assign(m_lot.sums.size(), 0);
    }

    void detail(int n, const QByteArray &line)
    {
        const QByteArray segment = segmentOf(line);
        sequence(n, line, segment);
        if (segment == "J")
            slip(n, line);
        else if (segment == "N")
            tax(n, line);
        else if (segment == "O")
            bill(n, line);
        else if (segment == "W" && m_rules.tables == Cnab240Tables::Febraban)
            fgts(n, line);
        else if (segment == "B")
            inscription(n, line, segmentBInscription());
        else if (segment == "A")
            paymentDate(n, line, {94, 101});
        pix(n, line, segment);
        if (segment == "J52")
            ++m_lot.j52;
        for (size_t i = 0; i < m_lot.sums.size(); ++i)
            if (segment == m_lot.sums[i].segment)
                m_lot.totals[i] += lotPart(line, m_lot.sums[i]);
    }

    // FEBRABAN numbers every detail of a lot in turn (G038); HSBC gives all the records of
    // an item the number of its A or J; Itaú's complements J-52, B, C, D, E, F, W and Z
    // repeat the number of their A, J or N (SISPAG 086 nota 9), and every A, J, N or O
    // takes the next.
    void sequence(int n, const QByteArray &line, const QByteArray &segment)
    {
        const qint64 got = numberAt(line, 9, 13);
        const bool opens = segment == "A" || segment == "J" || segment == "N" || segment == "O";
        int expected = 0;
        QString rule;
        switch (m_rules.tables) {
        case Cnab240Tables::Febraban:
            expected = m_lot.last + 1;
            rule = QStringLiteral("número seqüencial do registro no lote (G038)");
            break;
        case Cnab240Tables::Hsbc:
            expected = opens ? m_lot.last + 1 : m_lot.item;
            rule = QStringLiteral("todos os registros de um pagamento levam o número do seu A ou J");
            break;
        case Cnab240Tables::Sispag:
            expected = opens ? m_lot.last + 1 : m_lot.item;
            rule = QStringLiteral("os segmentos J-52, B, C, D, E, F, W e Z repetem o número do seu A, J ou N (nota 9)");
            break;
        }
        if (got != expected)
            fault(n, line, {9, 13}, QStringLiteral("%1: esperado %2").arg(rule).arg(expected));
        // A number out of turn is one fault: the records after it are read from the right one.
        if (opens) {
            m_lot.item = expected;
            m_lot.itemSegment = line.at(13);
            m_lot.j52 = 0;
        }
        m_lot.last = std::max(m_lot.last, expected);
    }

    bool pixRules() const { return m_rules.tables == Cnab240Tables::Sispag || m_rules.bradescoPix; }

    // The parts of a Pix payment where the bank reads them: a transfer's key of the kind
    // its B names, a QR code's location or key and its TXID.
    void pix(int n, const QByteArray &line, const QByteArray &segment)
    {
        if (!pixRules())
            return;
        const bool itau = m_rules.tables == Cnab240Tables::Sispag;
        if (segment == "A" && m_lot.form == "45" && itau)
            itauPixTransfer(n, line);
        else if (segment == "A" && m_lot.form == "45")
            pixInformation(n, line);
        else if (segment == "B" && m_lot.form == "45" && !(itau && m_lot.pixToAccount))
            pixKey(n, line, itau ? Span{15, 16} : Span{15, 17}, itau ? Span{128, 227} : Span{128, 226});
        else if (segment == "J52" && m_lot.form == "47" && (!itau || m_lot.j52 == 1)) {
            qrCodeParts(n, line, itau ? Span{132, 208} : Span{132, 210}, itau ? Span{209, 240} : Span{211, 240});
            qrCodeParties(n, line, itau);
        }
    }

    // What an Itaú Pix transfer's A names of the payee (notas 11 and 36): "04" in 113-114
    // for a key, or an account's kind (01 current, PG payment, 03 savings) with the
    // account in 21-43.
    void itauPixTransfer(int n, const QByteArray &line)
    {
        const QByteArray kind = fieldAt(line, 113, 114);
        m_lot.pixToAccount = kind != "04";
        if (!isOneOf(kind, "01 PG 03 04"))
            fault(n, line, {113, 114}, QStringLiteral("tipo de transferência Pix (nota 36)"));
        else if (m_lot.pixToAccount && (numberAt(line, 21, 23) == 0 || fieldAt(line, 24, 43).count('0') +
                                                                          fieldAt(line, 24, 43).count(' ') == 20))
            fault(n, line, {21, 43}, QStringLiteral("banco, agência e conta do favorecido de um Pix por conta (nota 11)"));
    }

    // Bradesco's Informação 2 of a Pix transfer (G031, p. 86): the payee's CPF or CNPJ
    // in 14 digits, the ISPB of its bank (8 digits, or blanks where a key names it) and
    // the account's kind (01, 02 or 03).
    void pixInformation(int n, const QByteArray &line)
    {
        const QByteArray taxNumber = fieldAt(line, 178, 191);
        if (!validCnpj(taxNumber) && !(taxNumber.startsWith("000") && validCpf(taxNumber.mid(3))))
            fault(n, line, {178, 191}, QStringLiteral("CNPJ ou CPF do favorecido, 14 dígitos (G031)"));
        const QByteArray ispb = fieldAt(line, 192, 199);
        if (ispb.trimmed().size() && kindFault(ispb, '9').size())
            fault(n, line, {192, 199}, QStringLiteral("ISPB do banco do favorecido, 8 dígitos ou brancos (G031)"));
        if (!isOneOf(fieldAt(line, 200, 201), "01 02 03"))
            fault(n, line, {200, 201}, QStringLiteral("tipo de conta do favorecido: 01, 02 ou 03 (G031)"));
    }

    // Itaú nota 40, Bradesco G100 and G101: a telephone "+55" and its digits, an e-mail,
    // a CPF or CNPJ of digits, a random key of 36; Bradesco's "05", the account's kind.
    static bool soundKey(const QByteArray &kind, const QByteArray &key)
    {
        const auto digits = [](const QByteArray &v) { return !v.isEmpty() && std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(uchar(c)) != 0; }); };
        if (kind == "01")
            return key.startsWith("+55") && digits(key.mid(1)) && key.size() == 14;
        if (kind == "02")
            return key.count('@') == 1 && key.indexOf('@') > 0 && key.size() <= 77 && !key.contains(' ');
        if (kind == "03")
            return digits(key) && ((key.size() == 11 && validCpf(key)) || (key.size() == 14 && validCnpj(key)));
        if (kind == "04")
            return key.size() == 36 && key.count('-') == 4 && key.indexOf('-') == 8;
        return false;
    }

    void pixKey(int n, const QByteArray &line, Span kindAt, Span keyAt)
    {
        const QByteArray kind = fieldAt(line, kindAt.first, kindAt.second).trimmed();
        const QByteArray key = fieldAt(line, keyAt.first, keyAt.second).trimmed();
        bool sound = false;
        if (isOneOf(kind, "01 02 03 04"))
            sound = soundKey(kind, key);
        else if (kind == "05" && m_rules.bradescoPix)
            sound = isOneOf(key, "01 02 03");
        else {
            fault(n, line, kindAt, QStringLiteral("tipo de chave Pix"));
            return;
        }
        if (!sound)
            fault(n, line, keyAt, QStringLiteral("chave Pix do tipo %1").arg(QLatin1String(kind)));
    }

    // A QR code's parts, not its text (Itaú notas 38, 40 and 41, Bradesco G102): the
    // location of a dynamic code, a host and a path without "https://", or the key of a
    // static one in its kind's form; a TXID of letters and digits, or none.
    void qrCodeParts(int n, const QByteArray &line, Span keyAt, Span txidAt)
    {
        const QByteArray key = fieldAt(line, keyAt.first, keyAt.second).trimmed();
        const int slash = key.indexOf('/');
        const bool location = slash > 0 && key.left(slash).contains('.') && !key.contains(' ') && !key.contains(':');
        const bool staticKey = std::any_of(std::begin(kKeyKinds), std::end(kKeyKinds),
                                           [&key](const char *kind) { return soundKey(kind, key); });
        if (!location && !staticKey)
            fault(n, line, keyAt, QStringLiteral("URL do QR Code dinâmico, sem https://, ou chave do estático (nota 40)"));
        const QByteArray txid = fieldAt(line, txidAt.first, txidAt.second).trimmed();
        if (!std::all_of(txid.begin(), txid.end(), [](char c) { return std::isalnum(uchar(c)) != 0; }))
            fault(n, line, txidAt, QStringLiteral("TXID do QR Code: letras e dígitos"));
    }
    static constexpr const char *kKeyKinds[] = {"01", "02", "03", "04"};

    // The payer and the payee of a QR code's J-52, each a kind that matches its number of
    // 15 digits (a CPF after four zeros, a CNPJ after one). Bradesco names a party it is
    // not given by kind 0 and zeros (G005, G006); Itaú knows kinds 1 and 2 only, takes
    // the lot header's company for a payer of zeros and refuses a payee of none (BI).
    void qrCodeParties(int n, const QByteArray &line, bool itau)
    {
        struct Party {
            int typeAt;
            Span number;
            bool payer;
        };
        for (const Party &p : {Party{20, {21, 35}, true}, Party{76, {77, 91}, false}}) {
            const char type = line.at(p.typeAt - 1);
            const QByteArray number = fieldAt(line, p.number.first, p.number.second);
            const bool none = number.count('0') == number.size();
            const bool sound = (type == '1' && number.startsWith("0000") && validCpf(number.mid(4)))
                               || (type == '2' && number.startsWith('0') && validCnpj(number.mid(1)))
                               || (none && (itau ? p.payer && (type == '1' || type == '2') : type == '0'));
            if (!sound)
                fault(n, line, {p.typeAt, p.number.second},
                      QStringLiteral("%1: tipo 1 CPF, 2 CNPJ%2, e o número que o tipo diz")
                          .arg(p.payer ? QStringLiteral("pagador") : QStringLiteral("favorecido"),
                               itau ? QString() : QStringLiteral(", 0 com zeros quando não informado (G005)")));
        }
    }

    // Itaú and Bradesco take Pix lots only in a file of their own; Bradesco's file header
    // then says "PIX" in 172-174 (G021).
    void pixFile(int n, const QByteArray &header)
    {
        if (!pixRules())
            return;
        const bool pixLot = isOneOf(m_lot.form, "45 47");
        (pixLot ? m_pixLots : m_otherLots) += 1;
        if (m_pixLots && m_otherLots && (pixLot ? m_pixLots : m_otherLots) == 1)
            fault(n, header, {12, 13}, QStringLiteral("lotes Pix vão em arquivo separado das demais formas de pagamento"));
        if (pixLot && m_pixLots == 1 && m_rules.bradescoPix && m_fileHeader.mid(171, 3) != "PIX")
            m_faults << faultLine(1, recordName(m_fileHeader), 172, 174, fieldAt(m_fileHeader, 172, 174),
                                  QStringLiteral("PIX no header de um arquivo de lotes Pix (G021)"));
    }

    void slip(int n, const QByteArray &line)
    {
        const SlipAmounts &a = m_rules.tables == Cnab240Tables::Hsbc ? kHsbcSlip : kFebrabanSlip;
        paymentDate(n, line, {145, 152});
        const QByteArray code = fieldAt(line, 18, 61);
        const bool pix = code.count('0') == code.size();  // a Pix item's J has no bar code
        if (const QString rule = slipCodeFault(code); !pix && !rule.isEmpty())
            fault(n, line, {18, 61}, rule);
        // The title's nominal value is the one its bar code states, where it states one
        // (G042); the payment is that value less discount and rebate, plus interest and
        // fine (L002, L003, P010).
        const qint64 nominal = numberAt(line, a.nominal.first, a.nominal.second);
        const qint64 coded = numberAt(line, 27, 36);
        if (!pix && coded > 0 && nominal >= 0 && nominal != coded)
            fault(n, line, a.nominal, QStringLiteral("valor do título: o do código de barras (27-36), %1").arg(coded));
        const qint64 expected = amountAt(line, a.nominal) - amountAt(line, a.discount) + amountAt(line, a.additions);
        if (numberAt(line, a.payment.first, a.payment.second) != expected)
            fault(n, line, a.payment,
                  QStringLiteral("valor do pagamento = título %1-%2 − desconto %3-%4 + acréscimos %5-%6 = %7")
                      .arg(a.nominal.first).arg(a.nominal.second).arg(a.discount.first).arg(a.discount.second)
                      .arg(a.additions.first).arg(a.additions.second).arg(expected));
    }

    void tax(int n, const QByteArray &line)
    {
        if (m_rules.tables == Cnab240Tables::Sispag)
            return sispagTax(n, line);
        paymentDate(n, line, {88, 95});
        // The contributor (117-132) by the bank's N003, its number of the kind the code says.
        if (line.at(116) != '0')
            fault(n, line, {117, 118}, QStringLiteral("tipo de identificação do contribuinte (N003)"));
        else
            inscription(n, line, Inscription{118, {119, 132}, m_rules.taxCpf, m_rules.taxCnpj, "3 4 6 7 8 9", false});
        for (const TaxTotal &t : kFebrabanTaxTotals)
            if (isOneOf(m_lot.form, t.forms)) {
                const qint64 total = numberAt(line, 96, 110), sum = sumOf(line, t.parts);
                if (total != sum)
                    fault(n, line, {96, 110}, QStringLiteral("valor total = %1 = %2").arg(QString::fromUtf8(t.names)).arg(sum));
            }
    }

    void sispagTax(int n, const QByteArray &line)
    {
        const QByteArray code = fieldAt(line, 18, 19);
        const SispagTax *t = sispagTaxOf(code);
        if (!t)
            return;
        paymentDate(n, line, t->payDate);
        const qint64 others = amountAt(line, t->otherEntities);
        const qint64 expected = amountAt(line, t->principal) + (t->discounts ? -others : others) + sumOf(line, t->additions);
        const QString parts = t->discounts ? QStringLiteral("valor − desconto")
                                           : QStringLiteral("principal + outras entidades + acréscimos");
        if (numberAt(line, t->total.first, t->total.second) != expected)
            fault(n, line, t->total, QStringLiteral("valor total = %1 = %2").arg(parts).arg(expected));
        if (t->taxpayer == 'C')
            inscription(n, line, Inscription{24, {25, 38}, 0, '1', "2", false});
        else if (t->taxpayer == 'P')
            inscription(n, line, Inscription{24, {25, 38}, '1', '2', "", true});
    }

    void bill(int n, const QByteArray &line)
    {
        const bool itau = m_rules.tables == Cnab240Tables::Sispag;
        const Span code = itau ? Span{18, 65} : Span{18, 61};
        if (const QString rule = utilityCodeFault(fieldAt(line, code.first, code.second)); !rule.isEmpty())
            fault(n, line, code, rule);
        paymentDate(n, line, itau ? Span{137, 144} : Span{100, 107});
    }

    // FEBRABAN's W1: the FGTS complement names its taxpayer by an N003 code and carries
    // the taxpayer, the FGTS identifier and the Conectividade Social seal.
    void fgts(int n, const QByteArray &line)
    {
        if (fieldAt(line, 177, 178) != "01")
            return;
        QByteArray kind = fieldAt(line, 185, 186).trimmed();
        while (kind.startsWith('0'))
            kind.remove(0, 1);
        if (!isOneOf(kind, "1 2 3 4 6 7 8 9"))
            fault(n, line, {185, 186}, QStringLiteral("tipo de identificação do contribuinte (N003)"));
        for (const Span &s : {Span{187, 200}, Span{201, 216}, Span{217, 225}, Span{226, 227}})
            if (fieldAt(line, s.first, s.second).trimmed().isEmpty())
                fault(n, line, s, QStringLiteral("obrigatório no pagamento de FGTS (W1)"));
    }

    // Segment B names the payee by FEBRABAN's types (G005: 0 none, 1 CPF, 2 CNPJ, 3
    // PIS/PASEP, 9 others) or Itaú's (1 CPF, 2 CNPJ); Itaú's B after N names no one.
    Inscription segmentBInscription() const
    {
        if (m_rules.tables != Cnab240Tables::Sispag)
            return Inscription{18, {19, 32}, '1', '2', "0 3 9", false};
        if (m_lot.itemSegment == 'N')
            return Inscription{};
        return Inscription{18, {19, 32}, '1', '2', "", false};
    }

    // The tax number agrees with the type before it: FEBRABAN's 14 digits hold a CPF with
    // zeros on the left, and zeros for no number (G006), as Itaú's payee does (manual 086,
    // nota 15); Itaú's taxpayer a CPF as 11 digits and three blanks (Anexo C).
    void inscription(int n, const QByteArray &line, const Inscription &i)
    {
        if (!i.typeAt)
            return;
        const char type = line.at(i.typeAt - 1);
        const QByteArray number = fieldAt(line, i.number.first, i.number.second);
        if (i.itauForm && !kindFault(number, 'T').isEmpty())
            return;  // the field's own rule has said it
        if (i.cpf && type == i.cpf) {
            const bool cpf = i.itauForm ? validCpf(number.left(11)) && number.mid(11) == "   "
                                        : number.startsWith("000") && validCpf(number.mid(3));
            if (!cpf)
                fault(n, line, i.number, i.itauForm ? QStringLiteral("tipo 1: CPF de 11 dígitos e 3 brancos (nota 15)")
                                                    : QStringLiteral("tipo %1: CPF com seus dígitos verificadores").arg(QChar::fromLatin1(type)));
        } else if (type == i.cnpj) {
            if (!validCnpj(number))
                fault(n, line, i.number,
                      QStringLiteral("tipo %1: CNPJ de 14 dígitos com seus dígitos verificadores").arg(QChar::fromLatin1(type)));
        } else if (!i.cpf && type != i.cnpj && validCnpj(number)) {
            // GARE-SP and FGTS: 2 is a CEI, and a CNPJ is 1 (Annex C items 5 and 7).
            fault(n, line, {i.typeAt, i.typeAt}, QStringLiteral("tipo %1 para um CNPJ: %2").arg(QChar::fromLatin1(type)).arg(QChar::fromLatin1(i.cnpj)));
        } else if (!isOneOf(QByteArray(1, type), i.otherTypes)) {
            fault(n, line, {i.typeAt, i.typeAt}, QStringLiteral("tipo de inscrição"));
        } else if (type == '0' && number.count('0') != number.size()) {
            fault(n, line, i.number, QStringLiteral("tipo 0: zeros (G006)"));
        }
    }

    // A payment is for the day the file is made or a later one.
    void paymentDate(int n, const QByteArray &line, Span at)
    {
        const QDate date = dateOf(fieldAt(line, at.first, at.second), 'D');
        if (m_generated.isValid() && date.isValid() && date < m_generated)
            fault(n, line, at, QStringLiteral("data de pagamento anterior à geração do arquivo (%1)")
                                   .arg(m_generated.toString(QStringLiteral("dd/MM/yyyy"))));
    }

    static qint64 lotPart(const QByteArray &line, const LotSum &s)
    {
        if (s.part == Part::Field)
            return amountAt(line, s.field);
        const SispagTax *t = sispagTaxOf(fieldAt(line, 18, 19));
        if (!t)
            return 0;
        switch (s.part) {
        case Part::Principal: return amountAt(line, t->principal);
        case Part::OtherEntities: return amountAt(line, t->trailerOthers);
        case Part::Additions: return sumOf(line, t->additions);
        case Part::Total: return amountAt(line, t->total);
        case Part::Field: break;
        }
        return 0;
    }

    void lotTrailer(int n, const QByteArray &line)
    {
        if (numberAt(line, 18, 23) != m_lot.records)
            fault(n, line, {18, 23}, QStringLiteral("registros do lote, com header e trailer: %1").arg(m_lot.records));
        std::map<Span, std::pair<qint64, QStringList>> byField;
        for (size_t i = 0; i < m_lot.sums.size(); ++i) {
            auto &[total, names] = byField[m_lot.sums[i].trailer];
            total += m_lot.totals[i];
            names << partName(m_lot.sums[i]);
        }
        for (const auto &[at, sum] : byField)
            if (numberAt(line, at.first, at.second) != sum.first)
                fault(n, line, at, QStringLiteral("soma dos %1 do lote: %2").arg(sum.second.join(QStringLiteral(" e "))).arg(sum.first));
    }

    void fileTrailer(int n, const QByteArray &line)
    {
        if (numberAt(line, 18, 23) != m_lots)
            fault(n, line, {18, 23}, QStringLiteral("lotes do arquivo: %1").arg(m_lots));
        if (numberAt(line, 24, 29) != m_records)
            fault(n, line, {24, 29}, QStringLiteral("registros do arquivo: %1").arg(m_records));
    }

    struct Lot {
        QByteArray form;
        qint64 records = 0;
        int last = 0;         // the highest detail number given in the lot
        int item = 0;         // the number of the current item
        char itemSegment = ' ';
        int j52 = 0;          // the J-52 records of the current item so far
        bool pixToAccount = false;  // the current Pix transfer names an account, not a key
        std::vector<LotSum> sums;
        std::vector<qint64> totals;
    };

    const FieldRules &m_rules;
    QStringList m_faults;
    QDate m_generated;
    qint64 m_records = 0;
    qint64 m_lots = 0;
    QByteArray m_fileHeader;
    int m_pixLots = 0, m_otherLots = 0;
    Lot m_lot;
};

} // namespace

QStringList cnab240FieldFaults(const QByteArray &file, const FieldRules &rules) { return FileCheck(rules).run(file); }

} // namespace quira::remittance::testing
