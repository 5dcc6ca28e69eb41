// The records of the Unibanco "CONTAS A PAGAR" file: header, the settlement detail of
// the bank's own slips, the payment detail with its blocks by modality, trailer.

#include "src/remittance/layouts/unibanco_writer.h"

namespace quira::remittance::layouts::unibanco {

using namespace layout_fields;

namespace {

// The paying account: agency, account and digit cut to 4, 6 and 1.
std::vector<Field> payingAccount(int s)
{
    // The three fields take 11 positions from s: payingAccount(26) covers 26-36 in the header. A
    // caller's next field therefore starts at s + 11.
    return {F::accountNumber<"CODIGO_AGENCIA">(s, s + 3, Cut),
            F::accountNumber<"NUMERO_CONTA">(s + 4, s + 4 + 5, Cut),
            F::accountNumber<"DIGITO_CONTA">(s + 10, s + 10, Cut)};
}

// The last three digits of the postal code, the first five being postalPrefix's: "01310100" splits
// into "01310" and "100". Both count characters, so they rely on a code without a separator. B1
// and B4 carry this part, far from the prefix in the same record.
Field postalSuffix(int s)
{
    return F::text(s, s + 2,
                   [](const R &r, QString &out) { out.append(QStringView(r.postalCode()).mid(5, 3)); },
                   "CEP_FORNECEDOR",
                   NeverLonger);
}
Field postalPrefix(int s)
{
    return F::number(s, s + 4,
                     [](const R &r, QString &out) { out.append(QStringView(r.postalCode()).left(5)); },
                     "CEP_FORNECEDOR",
                     NeverLonger);
}
Field payeeBank() { return F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(33, 36, Cut); }
Field payeeAgency() { return F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(37, 40, Cut); }
Field title(int s) { return F::itemText<"NUMERO_TITULO">(s, s + 14, Fold | Upper | Cut); }
// Shared by B1 and E1, which split a digit of two characters between them and so have to measure
// the same trimmed text.
QString trimmedDigit(const R &r) { return r.text("DIGITO_CONTA_CORRENTE").trimmed(); }

const LayoutTable *b1()
{
    static const LayoutTable t("Unibanco B1", 13, 50, {
        F::blanks(13, 29), postalSuffix(30), payeeBank(), payeeAgency(),
        // A digit of two characters: the account takes the first of them.
        F::number(41, 50,
                  [](const R &r, QString &out) {
                      const QString account = r.text("CONTA_CORRENTE");
                      const QString digit = trimmedDigit(r);
                      // A digit of two characters costs the account one of its 10 positions.
                      // Account "12345" with digit "7" gives "0000012345"; with digit "12" it
                      // gives "000012345" and then "1", and E1 writes the "2" at 314.
                      const qsizetype room = digit.size() < 2 ? 10 : 9;
                      const QStringView kept = QStringView(account).left(room);
                      // Sets the whole length, not an addition to it, so it counts on out being
                      // empty on entry. The account is at most room characters long by now, which
                      // keeps the count from going below zero.
                      out.resize(room - kept.size(), u'0');
                      out.append(kept);
                      if (digit.size() >= 2)
                          out.append(digit.front());
                  },
                  "CONTA_CORRENTE", NeverLonger)});
    return &t;
}
const LayoutTable *b2()
{
    // Unlike B1, the account has all 10 positions whatever the length of its digit; E2 and E3
    // write the digit through accountDigit().
    static const LayoutTable t("Unibanco B2", 13, 50, {
        F::blanks(13, 32), payeeBank(), payeeAgency(), F::itemNumber<"CONTA_CORRENTE">(41, 50, Cut)});
    return &t;
}
const LayoutTable *b4()
{
    // The same places as B1, but with zeros for the account: an item of this modality states the
    // payee's bank and agency only.
    static const LayoutTable t("Unibanco B4", 13, 50, {
        F::blanks(13, 29), postalSuffix(30), payeeBank(), payeeAgency(), F::constant(41, 50, "0000000000")});
    return &t;
}
const LayoutTable *b5()
{
    static const LayoutTable t("Unibanco B5", 13, 50, {
        F::blanks(13, 32), F::itemCents<"VALOR_RECEITA_BRUTA_ACUMULADA">(33, 45),
        F::number(46, 50,
                  [](const R &r) {
                      const rtl::Currency revenue = r.item->money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
                      // A revenue of zero leaves the percentage empty, as nothing can be a share
                      // of zero. Otherwise the document's value is set against the accumulated
                      // revenue, in the 5 positions 46-50.
                      return revenue.isZero() ? QString() : revenuePercent(r.document, revenue, 5);
                  },
                  "percentual da receita bruta")});
    return &t;
}
const LayoutTable *b6()
{
    static const LayoutTable t("Unibanco B6", 13, 50, {
        F::blanks(13, 32), F::itemNumber<"NUMERO_REFERENCIA_TRIBUTO">(33, 49, Cut), F::blanks(50, 50)});
    return &t;
}
const LayoutTable *b7()
{
    // This modality has nothing to say in the payee block, but the block still has to fill 13-50
    // to keep the later positions in place.
    static const LayoutTable t("Unibanco B7", 13, 50, {F::blanks(13, 50)});
    return &t;
}
const LayoutTable *b31()
{
    static const LayoutTable t("Unibanco B31", 13, 50, {
        F::blanks(13, 32), F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(33, 36), F::blanks(37, 50)});
    return &t;
}

// Used by C5, C6 and C7, which each put one position of their own at 68 before it, so that the
// block ends at 82.
Field contributor() { return F::itemNumber<"ID_CONTRIBUINTE">(69, 82, Digits | Cut); }
const LayoutTable *c1()
{
    static const LayoutTable t("Unibanco C1", 68, 82, {
        F::itemNumber<"SEQUENCIAL_ITEM_PAGAMENTO">(68, 82, Trim)});
    return &t;
}
const LayoutTable *c5()
{
    // The kind of contributor is fixed at 2 here, where C6 works it out from the item.
    static const LayoutTable t("Unibanco C5", 68, 82, {F::constant(68, 68, "2"), contributor()});
    return &t;
}
const LayoutTable *c6()
{
    static const LayoutTable t("Unibanco C6", 68, 82, {
        F::number(68, 68,
                  [](const R &r) {
                      const QString kind = r.text("TIPO_CONTRIBUINTE");
                      // The column's numbering is the reverse of the file's: "1" is written as 2
                      // and "2" as 1. Any other value, an empty one included, gives 0.
                      return isCode(kind, "1") ? QStringLiteral("2")
                          : isCode(kind, "2")  ? QStringLiteral("1")
                                                        : QStringLiteral("0");
                  },
                  "TIPO_CONTRIBUINTE", NeverLonger),
        contributor()});
    return &t;
}
const LayoutTable *c7()
{
    static const LayoutTable t("Unibanco C7", 68, 82, {
        F::itemNumber<"TIPO_DOCUMENTO">(68, 68, Cut), contributor()});
    return &t;
}

// The supplier's address, positions 125-176 of D1 and D4.
std::vector<Field> address()
{
    return {F::itemText<"ENDERECO_FORNECEDOR">(125, 154, Fold | Upper | Cut),
            F::itemText<"CIDADE_FORNECEDOR">(155, 169, Fold | Upper | Cut),
            F::itemText<"UF_FORNECEDOR">(170, 171, Fold | Upper | Cut), postalPrefix(172)};
}
// Positions 235-262 of the credits and orders: "14", blanks, zeros, "01".
std::vector<Field> creditEnd(bool zeroAt261)
{
    // Leaves 220-234 to the caller, which puts the title there, and closes the block at 262. D3
    // and D31 write an ending of their own because they need a date at 242-247, which is blank
    // here.
    std::vector<Field> f{F::constant(235, 236, "14"),
                         F::blanks(237, 247),
                         F::constant(248, 258, "00000000000"),
                         F::constant(259, 260, "01")};
    // D1 and D2 ask for the zero at 261, D4 for a blank. Both branches end at 262, so the block
    // keeps its length.
    if (zeroAt261)
        f.insert(f.end(), {F::constant(261, 261, "0"), F::blanks(262, 262)});
    else
        f.push_back(F::blanks(261, 262));
    return f;
}
// Positions 125-175 of the DARF blocks: revenue code, period, the document's value, its
// fine and its arrears.
std::vector<Field> darf()
{
    // The fields go on past the amounts to 237, so D5 and D6 take up at 238. The three amounts
    // have 13 positions each, from 137 to 175.
    return {F::itemText<"CODIGO_RECEITA_TRIBUTO">(125, 128, Cut),
            F::itemNumber<"EXERCICIO">(129, 136, Cut),
            documentCents(137, 149),
            F::itemCents<"MULTA">(150, 162),
            F::itemCents<"VALOR_MORA">(163, 175),
            F::blanks(176, 234),
            F::constant(235, 236, "14"),
            F::constant(237, 237, "1")};
}
// Tax blocks D5, D6 and D7 carry the item's number here, in the 11 positions that the credits,
// orders and slips fill with zeros.
Field itemKey() { return F::itemNumber<"SEQUENCIAL_ITEM_PAGAMENTO">(248, 258, Cut); }

const LayoutTable *d1()
{
    static const LayoutTable t("Unibanco D1", 125, 262, join<R>({address(), {
        F::blanks(177, 196),
        F::text(197, 216,
                [](const R &r, QString &out) {
                    // The word and its space take 8 of the 20 positions, which leaves 12 for the
                    // bank's name: "BANCO REGIONAL" can show only 12 of its 14 characters.
                    out.append(QStringView(u"AGENCIA ")).append(r.text("NOME_BANCO_FORNECEDOR"));
                },
                "NOME_BANCO_FORNECEDOR",
                Fold | Upper | Cut),
        F::constant(217, 219, "000"), title(220)}, creditEnd(true)}));
    return &t;
}
const LayoutTable *d2()
{
    // No address for this modality: blanks run from 125 up to the title at 220, and the ending is
    // the same as D1's.
    static const LayoutTable t("Unibanco D2", 125, 262, join<R>({{F::blanks(125, 219), title(220)}, creditEnd(true)}));
    return &t;
}
const LayoutTable *d3()
{
    // The bank's title number, reduced to its digits, stands where the other credits put the
    // supplier's title. The code at 237-241 depends on the payee's bank: 77445 for 409, the number
    // the header gives with the bank's name, and 77500 for any other.
    static const LayoutTable t("Unibanco D3", 125, 262, {
        F::blanks(125, 219),
        F::number(220, 234,
                  [](const R &r) { return SomenteNumeros(foldText(r.text("NUMERO_TITULO_BANCO"))); },
                  "NUMERO_TITULO_BANCO",
                  Cut),
        F::constant(235, 236, "14"),
        F::text(237, 241,
                [](const R &r) { return r.payeeBank() == 409 ? QStringLiteral("77445") : QStringLiteral("77500"); },
                "carteira",
                NeverLonger),
        itemDate<"DATA_VENCIMENTO_ORIGINAL", appendDDMMYY, "data de vencimento original">(242, 247),
        F::constant(248, 258, "00000000000"), F::constant(259, 260, "01"), F::blanks(261, 262)});
    return &t;
}
const LayoutTable *d4()
{
    static const LayoutTable t("Unibanco D4",
                               125,
                               262,
                               join<R>({address(), {F::blanks(177, 219), title(220)}, creditEnd(false)}));
    return &t;
}
const LayoutTable *d5()
{
    // Differs from D6 only in 238-247, which are blank here and hold the due date there.
    static const LayoutTable t("Unibanco D5",
                               125,
                               262,
                               join<R>({darf(),
                                        {F::blanks(238, 247),
                                         itemKey(),
                                         F::constant(259, 260, "01"),
                                         F::blanks(261, 262)}}));
    return &t;
}
const LayoutTable *d6()
{
    // The due date is written year first in 8 positions, 240-247, unlike the six-position dates of
    // D3 and D31.
    static const LayoutTable t("Unibanco D6", 125, 262, join<R>({darf(), {F::blanks(238, 239),
                          itemDate<"DATA_VENCIMENTO_SEM_FORMATO", appendYYYYMMDD, "data de vencimento">(240, 247),
                          itemKey(), F::constant(259, 260, "01"), F::blanks(261, 262)}}));
    return &t;
}
const LayoutTable *d7()
{
    // Does not use darf(): the period has 6 positions instead of 8, the amounts start at 135 and
    // are the amount paid, deductions and charges, and 237 holds 2 instead of 1.
    static const LayoutTable t("Unibanco D7", 125, 262, {
        F::itemText<"CODIGO_RECEITA_TRIBUTO">(125, 128, Cut),
        F::itemNumber<"EXERCICIO">(129, 134, Cut),
        paidCents(135, 147),
        deductionsCents(148, 160),
        chargesCents(161, 173),
        F::blanks(174, 234),
        F::constant(235, 236, "14"),
        F::constant(237, 237, "2"),
        F::blanks(238, 247),
        itemKey(), F::constant(259, 260, "01"), F::blanks(261, 262)});
    return &t;
}
// The slip's bar code rebuilt from its parts in 125-168: bank, currency, check digit,
// due factor, value and free field.
const LayoutTable *d31()
{
    // The parts take 3, 1, 1, 4, 10 and 25 positions, the 44 of a Brazilian slip's bar code. Their
    // order and widths have to stay as they are, or the digits no longer form the code. The value
    // has 10 positions here, not the 13 of the other amounts.
    static const LayoutTable t("Unibanco D31", 125, 262, {
        F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(125, 127),
        F::constant(128, 128, "9"),
        F::itemNumber<"DIGITO_CODIGO_BARRA">(129, 129, Cut),
        F::itemNumber<"FATOR_VENCIMENTO">(130, 133),
        F::itemCents<"VALOR_DOCUMENTO">(134, 143),
        F::itemText<"CAMPO_LIVRE">(144, 168, Fold | Upper),
        F::blanks(169, 196),
        F::itemText<"NOSSO_NUMERO">(197, 216, Cut),
        F::blanks(217, 219),
        title(220),
        F::constant(235, 236, "14"),
        F::blanks(237, 241),
        itemDate<"DATA_VENCIMENTO_SEM_FORMATO", appendDDMMYY, "data de vencimento">(242, 247),
        F::constant(248, 258, "00000000000"),
        F::constant(259, 260, "01"), F::blanks(261, 262)});
    return &t;
}

// Positions 281-296 of E1, E2 and E4: the payee's kind and tax number.
std::vector<Field> payeeTaxNumber()
{
    // Any person type other than "F", an empty one included, is written as 02. The tax number
    // keeps its digits only, so the punctuation of a formatted number takes up no room.
    return {F::number(281, 282,
                      [](const R &r, QString &out) {
                          out.append(QStringView(isCode(r.text("TIPO_PESSOA_FAVORECIDO"), "F") ? u"01" : u"02"));
                      },
                      "TIPO_PESSOA_FAVORECIDO", NeverLonger),
            F::itemNumber<"CNPJ_FAVORECIDO">(283, 296, Digits | Cut)};
}
Field accountDigit() { return F::itemText<"DIGITO_CONTA_CORRENTE">(314, 314, Fold | Upper | Cut); }

const LayoutTable *e1()
{
    static const LayoutTable t("Unibanco E1", 281, 314, join<R>({payeeTaxNumber(), {
        F::blanks(297, 306),
        postalPrefix(307),
        F::blanks(312, 312),
        F::itemText<"DIGITO_AGENCIA_FORNECEDOR">(313, 313, Fold | Upper | Cut),
        // The account took the first of a digit of two characters.
        F::text(314, 314,
                [](const R &r) {
                    const QString digit = trimmedDigit(r);
                    // Takes the second character when B1 has already moved the first into the
                    // account: "12" gives "2", while "x" gives "X". An empty digit gives nothing.
                    return foldText(digit).toUpper().mid(digit.size() < 2 ? 0 : 1, 1);
                },
                "DIGITO_CONTA_CORRENTE", NeverLonger)}}));
    return &t;
}
const LayoutTable *e2()
{
    static const LayoutTable t("Unibanco E2", 281, 314, join<R>({payeeTaxNumber(), {
        F::blanks(297, 306),
        F::text(307, 311,
                [](const R &r) {
                    // Built once, on the first item that needs it. The purpose has to match a key
                    // exactly; any other value makes value() return an empty string, so 307-311
                    // are left to the field's filling. The payment detail also writes the first
                    // character of the same column at 54.
                    static const QHash<QString, QString> codes{{QStringLiteral("1"), QStringLiteral("00610")},
                                                               {QStringLiteral("2"), QStringLiteral("00636")},
                                                               {QStringLiteral("3"), QStringLiteral("00617")},
                                                               {QStringLiteral("4"), QStringLiteral("00606")}};
                    return codes.value(r.text("FINALIDADE_DOC"));
                },
                "FINALIDADE_DOC"),
        F::blanks(312, 313), accountDigit()}}));
    return &t;
}
const LayoutTable *e3()
{
    // Carries the item's number in 281-300 where the other credits state the payee's tax number,
    // and ends with the account digit.
    static const LayoutTable t("Unibanco E3", 281, 314, {
        F::itemNumber<"SEQUENCIAL_ITEM_PAGAMENTO">(281, 300, Cut), F::blanks(301, 313), accountDigit()});
    return &t;
}
const LayoutTable *e4()
{
    static const LayoutTable t("Unibanco E4", 281, 314, join<R>({payeeTaxNumber(), {F::blanks(297, 314)}}));
    return &t;
}
const LayoutTable *e5()
{
    // Shared by the three tax modalities 05, 06 and 07, whose contributor already stands in the
    // identification block.
    static const LayoutTable t("Unibanco E5", 281, 314, {F::blanks(281, 314)});
    return &t;
}
const LayoutTable *e31()
{
    // The agency and the account stand here because B31 gives only the bank of the payee block and
    // leaves 37-50 blank.
    static const LayoutTable t("Unibanco E31", 281, 314, {
        F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(281, 285, Cut),
        F::itemNumber<"CONTA_CORRENTE">(286, 300, Cut),
        F::blanks(301, 314)});
    return &t;
}

// One row holds all that changes between payment details: payee block, identification, name
// column, modality block and tail. The blocks are functions, so each table is built when first
// asked for. Row 30 has none, and payment() calls through the row without testing it, so an item
// of that modality must not be written with payment(). A new modality needs a code of two
// characters and all four blocks.
const Modality kModalities[] = {
    {"01", b1, c1, "RAZAO_SOCIAL_FAVORECIDO", d1, e1},
    {"02", b2, c1, "RAZAO_SOCIAL_FAVORECIDO", d2, e2},
    {"03", b2, c1, "RAZAO_SOCIAL_FAVORECIDO", d3, e3},
    {"04", b4, c1, "RAZAO_SOCIAL_FAVORECIDO", d4, e4},
    {"05", b5, c5, "NOME_CONTRIBUINTE", d5, e5},
    {"06", b6, c6, "NOME_CONTRIBUINTE", d6, e5},
    {"07", b7, c7, "NOME_CONTRIBUINTE", d7, e5},
    {"30", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"31", b31, c1, "RAZAO_SOCIAL_FAVORECIDO", d31, e31},
};

// Relies on a code that kModalities holds, as modality() gives a null pointer for any other; the
// code has to be checked before the detail is written.
const Modality &of(const R &r) { return *modality(r.modality()); }

// The column's first character, or nothing.
void firstInto(const R &r, const char *column, QString &out)
{
    // The cut applies to the whole buffer, so out has to be empty on entry. An empty column stays
    // empty.
    r.item->textInto(columnName(column), out);
    out.truncate(1);
}

} // namespace

// The result points into the static table: it stays valid and is not the caller's to free. A code
// of another length or without a row gives null, with no trimming, so "1" or "01 " does not find
// "01". The length test also keeps the two reads by position within the string.
const Modality *modality(const QString &code)
{
    // Every code is two characters: compared by them, as the detail asks several times.
    if (code.size() != 2)
        return nullptr;
    for (const Modality &m : kModalities)
        if (code.at(0) == QLatin1Char(m.code[0]) && code.at(1) == QLatin1Char(m.code[1]))
            return &m;
    return nullptr;
}

const LayoutTable &header()
{
    // Constants are as long as their span, trailing blanks included: the bank's number and name
    // fill the 18 positions 67-84. The date is the day of the run, not that of the payment.
    static const LayoutTable t("Unibanco header", 320, join<R>({
        {F::constant(1, 1, "0"),
         F::constant(2, 2, "1"),
         F::constant(3, 9, "REMESSA"),
         F::constant(10, 11, "08"),
         F::constant(12, 25, "CONTAS A PAGAR")},
        payingAccount(26),
        {F::accountText<"RAZAO_SOCIAL_EMPRESA">(37, 66, Cut | Fold | Upper), F::constant(67, 84, "409UNIBANCO       "),
         today<appendDDMMYY>(85, 90), F::blanks(91, 314),
         F::constant(315, 320, "000001")}}));
    return t;
}

const LayoutTable &settlement()
{
    // The same paying account is written three times in a row, at 2, 13 and 24, each copy 11
    // positions long. The amounts then follow in 13 positions each from 90 to 167, with the group
    // at 116-128 fixed at zero.
    static const LayoutTable t("Unibanco liquidação de títulos", 320, join<R>({
        {F::constant(1, 1, "1")}, payingAccount(2), payingAccount(13), payingAccount(24),
        {F::constant(35, 36, "01"),
         F::blanks(37, 43),
         F::itemNumber<"SEQUENCIAL_ITEM_PAGAMENTO">(44, 68, Trim),
         F::constant(69, 70, "14"),
         F::constant(71, 72, "01"),
         F::itemNumber<"NOSSO_NUMERO">(73, 83, Cut),
         paymentDate<appendDDMMYY>(84, 89),
         F::itemCents<"VALOR_DOCUMENTO">(90, 102),
         F::itemCents<"VALOR_MORA">(103, 115),
         F::constant(116, 128, "0000000000000"),
         deductionsCents(129, 141),
         paidCents(142, 154),
         chargesCents(155, 167), F::blanks(168, 314), sequence(315, 320)}}));
    return t;
}

const LayoutTable &payment()
{
    // The frame common to all payment modalities. Four parts are filled from the item's row in
    // kModalities: 13-50, 68-82, 125-262 and 281-314. The span of each block's table has to equal
    // that of its part, so moving a boundary here means changing all the blocks of that letter as
    // well.
    static const LayoutTable t("Unibanco pagamento", 320, join<R>({
        {F::constant(1, 1, "2")}, payingAccount(2),
        {F::part(13, 50, [](const R &r) -> const LayoutPart * { return of(r).payee(); }, "favorecido"),
         F::constant(51, 51, "4"), F::constant(52, 52, "0"),
         F::number(53, 53,
                   [](const R &r, QString &out) { firstInto(r, "CODIGO_COMPENSACAO", out); },
                   "CODIGO_COMPENSACAO",
                   NeverLonger),
         F::number(54, 54,
                   [](const R &r, QString &out) {
                       // Modality 03 has a fixed 0 at 54, whatever purpose the item states; the
                       // others write the first character of the column.
                       if (isCode(r.modality(), "03"))
                           out.append(u'0');
                       else
                           firstInto(r, "FINALIDADE_DOC", out);
                   },
                   "FINALIDADE_DOC", NeverLonger),
         paidCents(55, 67),
         F::part(68, 82, [](const R &r) -> const LayoutPart * { return of(r).identification(); }, "identificação"),
         today<appendDDMMYY>(83, 88),
         paymentDate<appendDDMMYY>(89, 94),
         F::text(95, 124,
                 [](const R &r, QString &out) { r.item->textInto(columnName(of(r).nameColumn), out); },
                 "nome do favorecido",
                 Cut | Fold | Upper),
         F::part(125, 262, [](const R &r) -> const LayoutPart * { return of(r).block(); }, "modalidade"),
         // Worked out from the rest of the detail once it is written.
         F::zeros(263, 280),
         F::part(281, 314, [](const R &r) -> const LayoutPart * { return of(r).tail(); }, "complemento"),
         sequence(315, 320)}}));
    return t;
}

const LayoutTable &trailer()
{
    // The count is of items and so leaves out the header and the trailer. The trailer's sequence
    // is written twice, at 21-26 among the totals and at 315-320, where the other details have
    // theirs.
    static const LayoutTable t("Unibanco trailer", 320, {
        F::constant(1, 1, "9"),
        F::number(2, 7, [](const R &r) { return QString::number(r.itemCount); }, "QTD_PAGAMENTOS", Cut),
        F::cents<fileTotalOf>(8, 20, "ValorTotalArquivo"),
        sequence(21, 26),
        F::blanks(27, 314),
        sequence(315, 320),
    });
    return t;
}

} // namespace quira::remittance::layouts::unibanco
