#pragma once
// The field checker of CNAB 240 supplier-payment files: every field of every record read
// for its meaning against the published tables (FEBRABAN 240 v08.6, Itaú SISPAG 080, and
// HSBC's record description, which is not published here), sharing no code with the
// writers. It finds numeric fields that are not digits, reserved fields that are not
// blank, text that is not upper-case ASCII, dates and months that do not exist or are
// absent where the layout needs them, payment dates before the file was made, bar codes,
// RENAVAMs and tax numbers whose check digits fail, slip and tax amounts that do not add
// up, lot and file trailers that do not state what their details do, and detail numbers
// out of the layout's order. The frame (record order, lot numbers, line ends) is
// febraban_frame's.

#include "tests/remittance/febraban_layouts.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace quira::remittance::testing {

enum class Cnab240Tables { Febraban, Sispag, Hsbc };

// A field where a bank's own layout states what the tables do not; it replaces the
// positions it covers in the records of its kind, segment ('j' is J-52, ' ' any) and lots.
struct OwnField {
    char type;
    char segment;
    const char *lotForms;  // launch forms, blank-separated; "" for any lot
    Pos pos;
    const char *reason;
};

struct FieldRules {
    Cnab240Tables tables = Cnab240Tables::Febraban;
    // Lots 45 and 47 take Bradesco's Pix forms.
    bool bradescoPix = false;
    std::vector<OwnField> ownFields;
    // The codes of a CNPJ and a CPF in the tax segment's contributor type (N 117-118):
    // FEBRABAN's N003 gives 1 to a CNPJ, Santander's 2.
    char taxCnpj = '1', taxCpf = '2';
};

// The tables and the bank's own fields of a writer's file, by bank code.
FieldRules fieldRulesOf(int bank);

// The faults of a file, one line each naming the record, the positions, the value and
// the rule; empty when every field means what its layout says.
QStringList cnab240FieldFaults(const QByteArray &file, const FieldRules &rules);

} // namespace quira::remittance::testing
