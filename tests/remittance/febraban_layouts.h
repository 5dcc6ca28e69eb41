#pragma once
// The position tables of FEBRABAN's CNAB 240 layout v08.6 for supplier payments, as the
// standard publishes them (header and trailer of the file and of the lots of payments,
// slips and taxes; segments A, B, J, J-52, O, N with its tax blocks, W), and the Pix
// forms of Bradesco's segments, which FEBRABAN does not publish. Each record of a file
// is checked field by field: numeric fields hold digits, fixed values and reserved
// blanks are what the standard says.

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <vector>

namespace quira::remittance::testing {

// A field of a published position table: '9' numeric, digits; 'X' alphanumeric; 'b'
// reserved, blanks; 'o' a number the bank takes as optional, digits or blanks; with the
// fixed value the table gives, if any. Numeric fields whose content the tables describe
// further say so: 'D' a date DDMMAAAA, 'd' a date DDMMAAAA that may be absent (zeros),
// 'M' a month MMAAAA, 'R' a RENAVAM with its check digit; and 'x' is an alphanumeric
// field whose case is its content (an e-mail, a Pix key or QR code). The position check
// reads them as '9' and 'X'; the field checker reads what they mean.
struct Pos {
    int from, to;
    char pic;
    const char *fixed = nullptr;
};
using Layout = std::vector<Pos>;

// A record's table put together from its blocks: `head` followed by `tail`, or by each
// of `parts` in turn.
Layout with(Layout head, const Layout &tail);
Layout with(Layout head, std::initializer_list<Layout> parts);

// Whether `code` is one of `codes`, or one of the words of `blankSeparated` ("30 31").
bool isOneOf(const QByteArray &code, std::initializer_list<const char *> codes);
bool isOneOf(const QByteArray &code, const char *blankSeparated);

// The fields of one record that do not fit `layout`, named by `what`; a field within
// `departed` (from, to) is read as the table would have it. The table covers a record of
// `length` positions.
QStringList recordFaults(const QByteArray &line, const Layout &layout, const QString &what,
                         const std::vector<std::pair<int, int>> &departed = {}, int length = 240);

// A field where a bank's file writes what the standard reserves, with the reason the
// file does so.
struct Departure {
    char type;       // record type, 0 1 3 5 9
    char segment;    // detail segment, or ' '
    const char *lotForms;  // launch forms of the lots it applies to ("" for any)
    int from;
    int to;
    const char *reason;
};

struct LayoutRules {
    std::vector<Departure> departures;
    // Lots 45 and 47 take Bradesco's Pix forms of A, B, J and J-52.
    bool bradescoPix = false;
};

// Calls `visit` with the number (from 1) and the bytes of every record of 240 positions,
// its line end removed; a line of another length is a fault in `faults`.
void forEachRecord(const QByteArray &file, QStringList &faults,
                   const std::function<void(int n, const QByteArray &line)> &visit);

// The faults of every record, one line each; empty when the file fits the tables.
QStringList febrabanLayoutFaults(const QByteArray &file, const LayoutRules &rules);

// The departures the writers' files make, by bank code.
LayoutRules layoutRulesOf(int bank);

// The table of one record of a FEBRABAN file, by its lot's launch form (positions 12-13
// of the lot header); null for a record the tables do not give.
const Layout *febrabanTableOf(const QByteArray &line, const QByteArray &lotForm, bool bradescoPix);
// Whether a lot of this launch form pays taxes or bills (its trailer is that of 3.1.4).
bool febrabanTaxLot(const QByteArray &lotForm);

} // namespace quira::remittance::testing
