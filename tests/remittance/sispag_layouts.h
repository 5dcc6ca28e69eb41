#pragma once
// The position tables of Itaú's SISPAG CNAB 240 layout, file layout 080 with lot layouts
// 040 (credits, cheques, orders, DOC, TED) and 030 (slips, bills and taxes) and the tax
// bodies of its Annex C, as Itaú publishes them; segment J-52, which SISPAG 080 does not
// have, by FEBRABAN's widths with Itaú's movement field; and the Pix forms of launch
// forms 45 (A and B) and 47 (J, J-52 and J-52 PIX) of Itaú's later manual 086. Every field with its kind (febraban_layouts.h), read strictly: reserved
// fields blank, return-only fields blank or zero by their picture.

#include "tests/remittance/febraban_layouts.h"

namespace quira::remittance::testing {

// What a lot of a launch form pays, which chooses its header's layout version and its
// trailer.
enum class SispagLot { Credit, Slip, Bill, Tax };
SispagLot sispagLotOf(const QByteArray &lotForm);

// The table of one record of an Itaú file; `itemSegment` is the segment that opened the
// current item (a segment B after N has the tax form), `j52Before` the J-52 records the
// item had before this one (a QR code's second J-52 is its J-52 PIX). Null for a record
// the layout does not give.
const Layout *sispagTableOf(const QByteArray &line, const QByteArray &lotForm, char itemSegment, int j52Before = 0);

// Where an Annex C tax body states its amounts and dates, by tax (positions 18-19).
struct SispagTax {
    const char *tax;
    std::pair<int, int> principal;
    std::pair<int, int> otherEntities;           // GPS; the discount of IPVA and DPVAT
    std::vector<std::pair<int, int>> additions;  // fine, interest, monetary update
    std::pair<int, int> total;
    std::pair<int, int> payDate;
    bool discounts = false;  // IPVA and DPVAT: the total is the value less the discount
    // What the lot trailer's 38-51 sums, "SOMA VALORES DE OUTRAS ENTIDADES DO LOTE": by its
    // note 1, the sum of the payments of a GPS and the discounts of an IPVA.
    std::pair<int, int> trailerOthers = {0, 0};
    // How 24-38 name the taxpayer: 'P' with 1 a CPF and 2 a CNPJ; 'C' (GARE-SP, FGTS) with
    // 1 a CNPJ and 2 a CEI; 0 not there.
    char taxpayer = 0;
};
const SispagTax *sispagTaxOf(const QByteArray &tax);

} // namespace quira::remittance::testing
