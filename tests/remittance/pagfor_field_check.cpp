/*
 * Checks a Bradesco PAG-FOR file of 500-character records field by field and returns its faults as
 * text. One PagforCheck object walks the file once, in order, and its members carry what one
 * record has to tell another. The header leaves the file's date for the payment dates to be
 * compared with, and the details leave the sum and the payment numbers already seen. The trailer
 * is then held to that sum and to the count of records. Position tables settle the form of the
 * fields, and the methods after them settle the rules between fields.
 */
#include "tests/remittance/pagfor_field_check.h"

#include "tests/remittance/febraban_layouts.h"
#include "tests/remittance/field_meaning.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace quira::remittance::testing {

namespace {

using Span = std::pair<int, int>;


// Registro Header, Arquivo-Remessa.
const Layout kHeader = {
    {1, 1, '9', "0"}, {2, 9, '9'}, {10, 10, '9'}, {11, 19, '9'}, {20, 23, '9'}, {24, 25, '9'}, {26, 65, 'X'},
    {66, 67, '9', "20"}, {68, 68, '9', "1"}, {69, 73, '9'}, {74, 78, '9', "00000"}, {79, 86, 'A'}, {87, 92, 'H'},
    {93, 97, 'b'}, {98, 100, 'b'}, {101, 105, 'b'}, {106, 106, '9'}, {107, 180, 'X'}, {181, 260, 'b'},
    {261, 477, 'b'}, {478, 486, '9'}, {487, 494, 'b'}, {495, 500, '9', "000001"}};

// Registro Transação up to the complementary information (374-413), and after it. Fields
// valid only in the return file are blank here.
const Layout kDetailHead = {
    {1, 1, '9', "1"}, {2, 2, '9'}, {3, 11, '9'}, {12, 15, '9'}, {16, 17, '9'}, {18, 47, 'X'}, {48, 87, 'X'},
    {88, 92, '9'}, {93, 95, '9'}, {96, 98, '9'}, {99, 103, '9'}, {104, 104, 'X'}, {105, 117, '9'}, {118, 119, 'X'},
    {120, 135, 'X'}, {136, 138, '9'}, {139, 150, '9'}, {151, 165, 'X'}, {166, 173, 'a'}, {174, 181, 'a'},
    {182, 189, 'a'}, {190, 190, '9', "0"}, {191, 194, '9'}, {195, 204, '9'}, {205, 219, '9'}, {220, 234, '9'},
    {235, 249, '9'}, {250, 251, '9'}, {252, 261, '9'}, {262, 263, 'X'}, {264, 265, '9'}, {266, 273, 'a'},
    {274, 276, 'b'}, {277, 278, '9', "01"}, {279, 280, 'b'}, {281, 288, 'b'}, {289, 289, '9'}, {290, 291, '9'},
    {292, 295, 'n'}, {296, 310, 'b'}, {311, 325, 'b'}, {326, 331, 'b'}, {332, 371, 'X'}, {372, 372, 'b'},
    {373, 373, 'b'}};
// Follows the complementary information, so that kDetailHead (1-373), a block of kComplementary
// (374-413) and this table cover the 500 positions.
const Layout kDetailTail = {{414, 415, '9'}, {416, 450, 'X'}, {451, 472, 'b'}, {473, 477, '9'}, {478, 478, 'b'},
                            {479, 479, '9'}, {480, 486, '9'}, {487, 494, 'b'}, {495, 500, '9'}};

// Positions 374-413 by modality (pages 29 to 34 of the layout).
const std::map<QByteArray, Layout> kComplementary = {
    {"01", {{374, 413, 'b'}}},
    {"05", {{374, 413, 'b'}}},
    {"02", {{374, 413, 'X'}}},
    {"03", {{374, 374, 'X'}, {375, 380, '9', "000000"}, {381, 382, '9'}, {383, 384, '9'}, {385, 409, 'X'}, {410, 413, 'b'}}},
    {"31", {{374, 398, 'X'}, {399, 399, '9'}, {400, 400, '9'}, {401, 413, 'b'}}},
    // Tracking of Bradesco's own collection, and of other banks' titles (DDA).
    {"30-237", {{374, 398, 'b'}, {399, 407, '9'}, {408, 411, '9'}, {412, 413, '9'}}},
    {"30", {{374, 398, 'X'}, {399, 399, '9'}, {400, 400, '9'}, {401, 402, 'n'}, {403, 406, 'n'}, {407, 413, 'b'}}},
};

// 2-7 counts the file's records and 8-24 is the sum of the payments. The table checks only their
// form, and trailer checks the values.
const Layout kTrailer = {{1, 1, '9', "9"}, {2, 7, '9'}, {8, 24, '9'}, {25, 494, 'b'}, {495, 500, '9'}};

// What a modality requires of a field: a fixed value, a number other than zero, or text.
struct Required {
    // Codes parted by blanks, in the form that isOneOf takes.
    const char *modalities;
    // First and last position, counted from 1, both included.
    Span field;
    char what;  // 'f' fixed, 'n' a number other than zero, 't' text, 'z' zeros
    // Read only when what is 'f', and null in the other rows.
    const char *fixed;
    // The text of the fault, shown when the field breaks the rule.
    const char *why;
};
// The rows are independent and all those naming the modality apply. Modality 02, for example,
// needs bank 237, a branch with its digit, an address, a postal code and a payment number, and
// zeros at 136-150. The branch and account of modality 31 are not here because they depend on the
// bank as well, and required handles them after the table.
const std::vector<Required> kRequired = {
    // Modality 30 tracks Bradesco's own titles and, through DDA, those of other banks.
    {"01 02 05", {96, 98}, 'f', "237", "banco do fornecedor fixo 237 nesta modalidade"},
    {"03 07 08 30 31", {96, 98}, 'n', nullptr, "banco do fornecedor obrigatório nesta modalidade"},
    {"01 05 02 03 07 08", {99, 103}, 'n', nullptr, "agência do fornecedor obrigatória nesta modalidade"},
    {"01 05 02", {104, 104}, 't', nullptr, "dígito da agência obrigatório nesta modalidade"},
    {"01 05 03 07 08", {105, 117}, 'n', nullptr, "conta corrente obrigatória nesta modalidade"},
    {"01 05 03 07 08", {118, 119}, 't', nullptr, "dígito da conta obrigatório nesta modalidade"},
    {"02", {48, 87}, 't', nullptr, "endereço do fornecedor obrigatório no cheque OP"},
    {"02", {88, 95}, 'n', nullptr, "CEP do fornecedor obrigatório no cheque OP"},
    {"01 02 03 05 07 08 30 31", {120, 135}, 't', nullptr, "número do pagamento obrigatório"},
    {"01 02 03 05 07 08", {136, 150}, 'z', nullptr, "carteira e nosso número fixos zeros nesta modalidade"},
    {"03 07 08", {381, 382}, 'n', nullptr, "finalidade do DOC/TED obrigatória"},
    {"31", {374, 398}, 't', nullptr, "campo livre do código de barras obrigatório"},
};

// An empty value is not zeros. Without the first test it would pass, having no '0' in a length of
// 0.
bool zeros(const QByteArray &v) { return !v.isEmpty() && v.count('0') == v.size(); }

// Goes by the place in the file and not by the record's first byte, so a record of the wrong type
// is still named for what belongs there.
QString recordName(int n, int last)
{
    return n == 1 ? QStringLiteral("header") : n == last ? QStringLiteral("trailer") : QStringLiteral("transação");
}

// Serves one file: the sum, the date and the payment numbers are never reset, so a second run on
// the same object would start with those of the first.
class PagforCheck {
public:
    QStringList run(const QByteArray &file)
    {
        QByteArray body = file;
        // Only the 1A is removed. The CR LF stays for the split and for the test in record. A file
        // without this ending is reported and still checked.
        if (file.endsWith("\r\n\x1a"))
            body.chop(1);
        else
            m_faults << QStringLiteral("arquivo: o último registro termina com CR LF seguido do byte 1A (micro a micro)");
        // Cutting at LF leaves an empty piece after the last one, which is dropped so that it does
        // not count as a record.
        QList<QByteArray> lines = body.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // Set before the records are read, because it tells which one is the trailer, names the
        // records in the faults and is the count the trailer must state.
        m_last = int(lines.size());
        if (m_last < 2)
            return m_faults << QStringLiteral("arquivo: sem header e trailer");
        for (int i = 0; i < m_last; ++i)
            record(i + 1, lines[i]);
        return m_faults;
    }

private:
    // Adds the record's name and the field's present content, so a caller gives only the positions
    // and the rule broken.
    void fault(int n, const QByteArray &line, Span at, const QString &rule)
    {
        m_faults << faultLine(n, recordName(n, m_last), at.first, at.second, fieldAt(line, at.first, at.second), rule);
    }

    // Takes the line by value because it cuts off the CR. A record that lacks only the CR still
    // has 500 characters and goes through the other checks.
    void record(int n, QByteArray line)
    {
        if (!line.endsWith('\r'))
            m_faults << recordFault(n, recordName(n, m_last), QStringLiteral("sem CR LF no fim"));
        else
            line.chop(1);
        // Tested after the CR is gone, which would count itself. The cast keeps accented bytes,
        // negative where char is signed, from looking like control characters.
        if (std::any_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x20; }))
            m_faults << recordFault(n, recordName(n, m_last), QStringLiteral("caractere de controle"));
        // The methods below read fixed positions without testing the length, so this return is
        // what keeps them inside the line. A detail dropped here is missing from the sum, and the
        // trailer's total may then be reported too.
        if (line.size() != 500) {
            m_faults << recordFault(n, recordName(n, m_last), QStringLiteral("%1 posições, o registro tem 500").arg(line.size()));
            return;
        }
        if (numberAt(line, 495, 500) != n)
            fault(n, line, {495, 500}, QStringLiteral("número seqüencial do registro: %1").arg(n));
        // The place in the file picks the method, which then requires the matching first byte.
        if (n == 1)
            header(n, line);
        else if (n == m_last)
            trailer(n, line);
        else
            detail(n, line);
    }

    void checkFields(int n, const QByteArray &line, const Layout &table)
    {
        // At most one fault per field: a wrong fixed value is reported as such, and the kind of
        // content is looked at only when there is no fixed value or it is right.
        for (const Pos &p : table) {
            const QByteArray v = fieldAt(line, p.from, p.to);
            if (p.fixed && v != p.fixed)
                fault(n, line, {p.from, p.to}, QStringLiteral("fixo %1").arg(QLatin1String(p.fixed)));
            else if (const QString rule = kindFault(v, p.pic); !rule.isEmpty())
                fault(n, line, {p.from, p.to}, rule);
        }
    }

    void header(int n, const QByteArray &line)
    {
        // Leaving here keeps m_processed invalid, and the dates of the details are then not
        // compared with the file's date.
        if (line.at(0) != '0')
            return fault(n, line, {1, 1}, QStringLiteral("o primeiro registro é o header (0)"));
        checkFields(n, line, kHeader);
        // The type is at 10 and the number fills 11-25, which the table holds as three fields of
        // 9, 4 and 2 positions.
        inscription(n, line, 10, 11);
        // Has to be read before the details, which use it in dates.
        m_processed = dateOf(fieldAt(line, 79, 86), 'A');
    }

    void trailer(int n, const QByteArray &line)
    {
        if (line.at(0) != '9')
            return fault(n, line, {1, 1}, QStringLiteral("o último registro é o trailer (9)"));
        checkFields(n, line, kTrailer);
        // The count includes the header and the trailer: 3 payments make 5.
        if (numberAt(line, 2, 7) != m_last)
            fault(n, line, {2, 7}, QStringLiteral("quantidade de registros do arquivo: %1").arg(m_last));
        // Holds the trailer to what detail added up, in the same units as the fields, with no
        // decimal point.
        if (numberAt(line, 8, 24) != m_total)
            fault(n, line, {8, 24}, QStringLiteral("soma dos valores de pagamento (205-219): %1").arg(m_total));
    }

    void detail(int n, const QByteArray &line)
    {
        if (line.at(0) != '1')
            return fault(n, line, {1, 1}, QStringLiteral("registro de transação (1) entre o header e o trailer"));
        QByteArray modality = fieldAt(line, 264, 265);
        const QByteArray bank = fieldAt(line, 96, 98);
        // An unknown modality is reported and the check goes on with the rules that do not depend
        // on it.
        if (!isOneOf(modality, "01 02 03 05 07 08 30 31"))
            fault(n, line, {264, 265}, QStringLiteral("modalidade de pagamento (01, 02, 03, 05, 07, 08, 30, 31)"));
        // Only the table of 374-413 is chosen by this key. Modality 08 borrows the block of 03,
        // but the rules below still receive 08. Modality 30 has two blocks, and the bank at 96-98
        // decides between them.
        const QByteArray block = modality == "30" && bank == "237" ? QByteArray("30-237")
            : isOneOf(modality, "07 08")                           ? QByteArray("03")
                                                                   : modality;
        const auto complementary = kComplementary.find(block);
        // A modality without a block gets an empty one, which leaves 374-413 unchecked while the
        // rest of the record is held to its tables.
        checkFields(n, line, with(kDetailHead, {complementary == kComplementary.end() ? Layout{} : complementary->second,
                                                kDetailTail}));
        inscription(n, line, 2, 3);
        codes(n, line, modality);
        required(n, line, modality, bank);
        dates(n, line, modality);
        amounts(n, line);
        // These are the records that carry a slip's free field at 374-398. In a Bradesco title of
        // modality 30 those positions are blank, so there is no code to put together.
        if (isOneOf(modality, "31") || (modality == "30" && bank != "237"))
            slipCode(n, line);
        const QByteArray payment = fieldAt(line, 120, 135);
        // A blank number is not a repetition, since required already reports it as missing. The 16
        // positions are compared with their padding.
        if (!payment.trimmed().isEmpty() && m_payments.contains(payment))
            fault(n, line, {120, 135}, QStringLiteral("número do pagamento repetido no arquivo"));
        m_payments.insert(payment);
        // Fed only by records of type 1 with 500 characters, and a negative reading counts as
        // zero.
        m_total += std::max<qint64>(0, numberAt(line, 205, 219));
    }

    // 1 a CPF (base 9 digits, branch 0000, control 2), 2 a CNPJ (base, branch, control,
    // in 15 positions), 3 another number.
    void inscription(int n, const QByteArray &line, int typeAt, int from)
    {
        const char type = line.at(typeAt - 1);
        const QByteArray number = fieldAt(line, from, from + 14);
        const Span at{from, from + 14};
        // Of the 15 positions, the first 9 and the last 2 make the 11 digits of a CPF, and the 4
        // between must be 0000. A CNPJ has 14 digits, so one zero must stand before it, and mid(1)
        // skips that zero.
        if (type == '1' && !(number.mid(9, 4) == "0000" && validCpf(number.left(9) + number.right(2))))
            fault(n, line, at, QStringLiteral("tipo 1: CPF (base, filial 0000, controle) com seus dígitos verificadores"));
        else if (type == '2' && !(number.startsWith('0') && validCnpj(number.mid(1))))
            fault(n, line, at, QStringLiteral("tipo 2: CNPJ com seus dígitos verificadores"));
        else if (type == '3' && zeros(number))
            fault(n, line, at, QStringLiteral("tipo 3: número diferente de zero"));
        else if (type != '1' && type != '2' && type != '3')
            fault(n, line, {typeAt, typeAt}, QStringLiteral("tipo de inscrição (1, 2, 3)"));
    }

    void codes(int n, const QByteArray &line, const QByteArray &modality)
    {
        if (!isOneOf(fieldAt(line, 250, 251), "01 02 03 04 05"))
            fault(n, line, {250, 251}, QStringLiteral("tipo de documento (01 a 05)"));
        // Tracked Bradesco titles are changed (5), every other payment included (0).
        const char movement = modality == "30" ? '5' : '0';
        // Offset 288 is position 289, as the line counts from 0 and the layout from 1.
        if (line.at(288) != movement)
            fault(n, line, {289, 289}, QStringLiteral("tipo de movimento %1 nesta modalidade").arg(QChar::fromLatin1(movement)));
        if (!isOneOf(fieldAt(line, 290, 291), "00 25 50"))
            fault(n, line, {290, 291}, QStringLiteral("código do movimento (00, 25, 50)"));
        // In the other modalities 374-413 holds something else or blanks, so these codes are
        // looked for only here.
        if (isOneOf(modality, "03 07 08")) {
            if (!isOneOf(fieldAt(line, 374, 374), "C D"))
                fault(n, line, {374, 374}, QStringLiteral("tipo do DOC/TED (C ou D)"));
            if (!isOneOf(fieldAt(line, 383, 384), "01 02 03 11 12 13"))
                fault(n, line, {383, 384}, QStringLiteral("tipo de conta do DOC/TED (01, 02, 03, 11, 12, 13)"));
        }
        // The table asks only for a digit in 479, which lets a 0 through. Modalities 01 and 05
        // need a real type.
        if (isOneOf(modality, "01 05") && !isOneOf(fieldAt(line, 479, 479), "1 2 3 4 5"))
            fault(n, line, {479, 479}, QStringLiteral("tipo de conta do fornecedor obrigatório (1 a 5)"));
        // Types 01 and 03 make the invoice number numeric and required in modality 01.
        if (modality == "01" && isOneOf(fieldAt(line, 250, 251), "01 03") && numberAt(line, 252, 261) <= 0)
            fault(n, line, {252, 261}, QStringLiteral("número da nota fiscal/fatura obrigatório nos tipos de documento 01 e 03"));
    }

    void required(int n, const QByteArray &line, const QByteArray &modality, const QByteArray &bank)
    {
        for (const Required &r : kRequired) {
            if (!isOneOf(modality, r.modalities))
                continue;
            const QByteArray v = fieldAt(line, r.field.first, r.field.second);
            // The last branch, for text, takes any letter other than f, n and z, and is met by one
            // character that is not blank.
            const bool ok = r.what == 'f' ? v == r.fixed
                : r.what == 'n'           ? numberAt(line, r.field.first, r.field.second) > 0
                : r.what == 'z'           ? zeros(v)
                                          : !v.trimmed().isEmpty();
            if (!ok)
                fault(n, line, r.field, QString::fromUtf8(r.why));
        }
        // The rules that follow hang on the bank as well as the modality, which a row of kRequired
        // cannot express.
        if (modality != "31")
            return;
        // A third-party title of Bradesco gives its account, wallet and our number; one of
        // another bank zeros in their place (pages 19, 20 and 27).
        const bool bradesco = bank == "237";
        // For bank 237 the four fields must be above zero, and for another bank they must be zero:
        // a branch of 01234 is right in the first case and a fault in the second.
        for (const Span &s : {Span{99, 103}, Span{105, 117}, Span{136, 138}, Span{139, 150}}) {
            const qint64 v = numberAt(line, s.first, s.second);
            if (bradesco ? v <= 0 : v != 0)
                fault(n, line, s, bradesco ? QStringLiteral("obrigatório no título do Bradesco (modalidade 31)")
                                           : QStringLiteral("zeros no título de outro banco (modalidade 31)"));
        }
    }

    // The due date is required but for a title of a due factor; in modalities 01, 02 and
    // 03 the payment date is stated and is the due date, not after it; in the others a
    // title past due is paid late with its charges (the bank answers GM, paid after the
    // due date); no payment is before the day the file is made; a discount has its
    // deadline, not after the due date (FG).
    void dates(int n, const QByteArray &line, const QByteArray &modality)
    {
        const QDate due = dateOf(fieldAt(line, 166, 173), 'A');
        const QDate pay = dateOf(fieldAt(line, 266, 273), 'A');
        const bool factor = modality == "31" && numberAt(line, 191, 194) > 0;
        if (!due.isValid() && !factor)
            fault(n, line, {166, 173}, QStringLiteral("data de vencimento obrigatória"));
        // The raw bytes are compared, so two blank dates count as equal here. The missing due date
        // has its own fault above.
        const QByteArray effective = fieldAt(line, 266, 273);
        if (isOneOf(modality, "01 02 03") && effective != fieldAt(line, 166, 173))
            fault(n, line, {266, 273},
                  QStringLiteral("data para efetivação do pagamento igual ao vencimento (166-173) nas modalidades 1, 2 e 3"));
        // Comes on top of the fault before it: due on the 10th and paid on the 12th gives both,
        // while due on the 12th and paid on the 10th gives only the first.
        if (isOneOf(modality, "01 02 03") && due.isValid() && pay.isValid() && due < pay)
            fault(n, line, {166, 173}, QStringLiteral("vencimento anterior à data do pagamento (266-273)"));
        // Without a payment date the bank pays on the due date, which a late title of
        // modality 31 may have passed.
        const QString before = QStringLiteral("pagamento anterior à data do arquivo (%1)")
                                   .arg(m_processed.toString(QStringLiteral("dd/MM/yyyy")));
        // Both branches need the file's date, so a header without a valid one skips them. The due
        // date is looked at only when there is no valid payment date to compare.
        if (m_processed.isValid() && pay.isValid() && pay < m_processed)
            fault(n, line, {266, 273}, before);
        else if (m_processed.isValid() && !pay.isValid() && due.isValid() && due < m_processed && modality != "31")
            fault(n, line, {166, 173}, before);
        const QDate discountUntil = dateOf(fieldAt(line, 182, 189), 'A');
        // A deadline is required only when there is a discount, but one that is given is compared
        // with the due date even if the discount is zero.
        if (numberAt(line, 220, 234) > 0 && !discountUntil.isValid())
            fault(n, line, {182, 189}, QStringLiteral("data limite para desconto obrigatória com valor de desconto (220-234)"));
        else if (discountUntil.isValid() && due.isValid() && discountUntil > due)
            fault(n, line, {182, 189}, QStringLiteral("data limite para desconto posterior ao vencimento (166-173)"));
    }

    // Payment = document − discount + surcharge, one of the two at most (pages 21 and 22).
    void amounts(int n, const QByteArray &line)
    {
        const qint64 document = numberAt(line, 195, 204), payment = numberAt(line, 205, 219);
        // Without a document value there is no difference to hold the discount and the surcharge
        // to.
        if (document <= 0 || payment < 0)
            return;
        // With a document of 10000, a payment of 9500 needs a discount of 500 and a surcharge of
        // 0, and a payment of 10300 needs 0 and 300. Cutting the difference at zero is what allows
        // only one of them. The type is spelled out because max cannot deduce one from an int and
        // a qint64.
        if (numberAt(line, 220, 234) != std::max<qint64>(0, document - payment))
            fault(n, line, {220, 234}, QStringLiteral("valor do desconto = documento (195-204) − pagamento (205-219): %1")
                                           .arg(std::max<qint64>(0, document - payment)));
        if (numberAt(line, 235, 249) != std::max<qint64>(0, payment - document))
            fault(n, line, {235, 249}, QStringLiteral("valor do acréscimo = pagamento (205-219) − documento (195-204): %1")
                                           .arg(std::max<qint64>(0, payment - document)));
    }

    // The slip's bar code as the record gives it in pieces (pages 35 to 41): bank, currency,
    // check digit, due factor, document value, free field.
    void slipCode(int n, const QByteArray &line)
    {
        // The record holds the check digit (399) before the currency (400), the reverse of the bar
        // code, so the two are read in swapped order. The pieces make 3 + 1 + 1 + 4 + 10 + 25 = 44
        // positions.
        const QByteArray code = fieldAt(line, 96, 98) + fieldAt(line, 400, 400) + fieldAt(line, 399, 399)
            + fieldAt(line, 191, 194) + fieldAt(line, 195, 204) + fieldAt(line, 374, 398);
        // The fault is placed at the check digit, whichever piece is wrong, and quotes the whole
        // code so that the pieces can be compared.
        if (const QString rule = slipCodeFault(code); !rule.isEmpty())
            fault(n, line, {399, 399}, rule + QStringLiteral(" de ") + QString::fromLatin1(code));
    }

    QStringList m_faults;
    // The number of records, which is also the number of the last one.
    int m_last = 0;
    // The sum of 205-219 over the details read so far, complete once the trailer is reached.
    qint64 m_total = 0;
    // The file's date from the header, invalid until it is read or when it cannot be.
    QDate m_processed;
    // The payment numbers already met in this file, by which a repeated one is found.
    QSet<QByteArray> m_payments;
};

} // namespace

// A new object for each call, so that no sum, date or payment number passes from one file to the
// next.
QStringList pagforFieldFaults(const QByteArray &file) { return PagforCheck().run(file); }

} // namespace quira::remittance::testing
