// The records of the Bradesco PAG-FOR file: header, detail with its identification,
// account and complementary blocks, trailer.

#include "src/remittance/layouts/pagfor_writer.h"

#include "src/remittance/cnab240/slip_bar_code.h"

namespace quira::remittance::layouts::pagfor {

using namespace layout_fields;

namespace {

bool slipOfBradesco(const R &r) { return isCode(r.modality(), "31") && r.payeeBank() == 237; }

// A slip of Bradesco itself paid under modality 30 by the code its row holds (typed,
// scanned or stored by any other road), rather than by what the bank's tracking file
// gave: its bank's own procedure lays the code out, whatever parts the row kept. Empty
// for any other item.
QString ownSlipCode(const R &r)
{
    if (!isCode(r.modality(), "30"))
        return {};
    const QString code = cnab240::storedSlipCode(*r.item);
    return code.startsWith(QLatin1String("237")) ? code : QString();
}
bool ownSlip(const R &r) { return !ownSlipCode(r).isEmpty(); }

// Bradesco's free field: agency 20-23, wallet 24-25, nosso número 26-36, account 37-43.
QString ownSlipAgency(const R &r) { return ownSlipCode(r).mid(19, 4); }
QString ownSlipWallet(const R &r) { return ownSlipCode(r).mid(23, 2); }
QString ownSlipNumber(const R &r) { return ownSlipCode(r).mid(25, 11); }
QString ownSlipAccount(const R &r) { return ownSlipCode(r).mid(36, 7); }

// Bradesco's check digit of an agency or an account: modulus 11, weights 2 to 7 from the
// right; a remainder of 0 or 1 gives 0.
QString bradescoDigit(const QString &digits)
{
    int sum = 0, weight = 2;
    for (auto c = digits.crbegin(); c != digits.crend(); ++c) {
        sum += (c->unicode() - u'0') * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return QString::number(rest <= 1 ? 0 : 11 - rest);
}

// Whose identification the detail states: the supplier's or the modality row's payee.
struct Party {
    const char *kind;
    const char *cpf;   // the 15-character form of the tax number
    const char *cnpj;  // the tax number as typed
    const char *name;
};
constexpr Party kSupplier{"TIPO_PESSOA", "CPF_FORNECEDOR", "CGC_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR"};
constexpr Party kPayee{"TIPO_PESSOA_FAVORECIDO", "CPF_FAVORECIDO", "CNPJ_FAVORECIDO", "RAZAO_SOCIAL_FAVORECIDO"};

// CNPJNumerico of the item's `column`, in `out`.
void cnpjInto(const R &r, const char *column, QString &out)
{
    itemInto(r, column, out);
    quira::common::digitsAsNumberInPlace(out, 14);
}

// Whether the party is a natural person, read into `out` (which it leaves holding the kind).
bool isPerson(const R &r, const Party &p, QString &out)
{
    itemInto(r, p.kind, out);
    return isCode(out, "F");
}

template <const Party &p>
std::vector<Field> identification()
{
    return {F::number(2, 2,
                      [](const R &r, QString &out) {
                          const bool person = isPerson(r, p, out);
                          out.resize(0);
                          out.append(QLatin1Char(person ? '1' : '2'));
                      },
                      p.kind, NeverLonger),
            F::number(3, 17,
                      [](const R &r, QString &out) {
                          if (isPerson(r, p, out))
                              itemInto(r, p.cpf, out);
                          else
                              cnpjInto(r, p.cnpj, out);
                      },
                      p.cnpj),
            F::text(18, 47, [](const R &r, QString &out) { itemInto(r, p.name, out); }, p.name, Cut | Upper | Fold)};
}

// Positions 48-95: the supplier's street and postal code, the only address the items hold.
std::vector<Field> supplierAddress()
{
    return {F::itemText<"ENDERECO_FORNECEDOR">(48, 87, Fold | Cut | Upper),
            F::number(88, 95,
                      [](const R &r, QString &out) {
                          itemInto(r, "CEP_FORNECEDOR", out);
                          quira::common::digitsAsNumberInPlace(out, 8);  // CEPNumerico
                      },
                      "CEP_FORNECEDOR", Cut)};
}

const LayoutTable &supplierIdentification()
{
    static const LayoutTable t("PAGFOR fornecedor", 2, 95, join<R>({identification<kSupplier>(), supplierAddress()}));
    return t;
}

const LayoutTable &payeeIdentification()
{
    static const LayoutTable t("PAGFOR favorecido",
                               2,
                               95,
                               join<R>({identification<kPayee>(), {F::blanks(48, 87), F::zeros(88, 95)}}));
    return t;
}

// A cheque order names its payee and the address the bank must have for it.
const LayoutTable &chequePayeeIdentification()
{
    static const LayoutTable t("PAGFOR favorecido do cheque OP",
                               2,
                               95,
                               join<R>({identification<kPayee>(), supplierAddress()}));
    return t;
}

// The supplier, or the item's payee where the layout names one and the item has it.
const LayoutPart *supplierOnly(const R &) { return &supplierIdentification(); }
const LayoutPart *payeeOrSupplier(const R &r)
{
    if (r.item->isNull(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")))
        return &supplierIdentification();
    return isCode(r.modality(), "02") ? &chequePayeeIdentification() : &payeeIdentification();
}

// Positions 99-119: agency, its digit, account, its digit.
const LayoutPart *account(const R &r)
{
    static const LayoutTable full("PAGFOR conta", 99, 119, {
        F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(99, 103),
        F::itemText<"DIGITO_AGENCIA_FORNECEDOR">(104, 104),
        F::itemNumber<"CONTA_CORRENTE">(105, 117),
        // Trimmed, then blanks up to its two characters or cut to them.
        F::text(118, 119,
                [](const R &r, QString &out) {
                    itemInto(r, "DIGITO_CONTA_CORRENTE", out);
                    out = std::move(out).trimmed();
                    out.resize(2, u' ');
                },
                "DIGITO_CONTA_CORRENTE", NeverLonger)});
    static const LayoutTable agency("PAGFOR agência do cheque", 99, 119, {
        F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(99, 103),
        F::itemNumber<"DIGITO_AGENCIA_FORNECEDOR">(104, 104),
        F::zeros(105, 117),
        F::blanks(118, 119)});
    static const LayoutTable none("PAGFOR sem conta", 99, 119, {
        F::zeros(99, 103), F::blanks(104, 104), F::zeros(105, 117), F::blanks(118, 119)});
    static const LayoutTable ownSlipAccountBlock("PAGFOR conta do boleto Bradesco", 99, 119, {
        F::number(99, 103, ownSlipAgency, "agência do código de barras"),
        F::text(104, 104, [](const R &r) { return bradescoDigit(ownSlipAgency(r)); }, "dígito da agência", NeverLonger),
        F::number(105, 117, ownSlipAccount, "conta do código de barras"),
        F::text(118, 118, [](const R &r) { return bradescoDigit(ownSlipAccount(r)); }, "dígito da conta", NeverLonger),
        F::blanks(119, 119)});
    if (ownSlip(r))
        return &ownSlipAccountBlock;
    const QString m = r.modality();
    if (isOneOf(m, {"01", "03", "05", "07", "08"}) || slipOfBradesco(r))
        return &full;
    return isCode(m, "02") ? &agency : &none;
}

// Positions 374-413 by modality.
const LayoutPart *complementary(const R &r)
{
    static const LayoutTable credit("PAGFOR crédito", 374, 413, {F::blanks(374, 413)});
    static const LayoutTable cheque("PAGFOR cheque OP", 374, 413, {
        F::itemText<"INSTRUCAO">(374, 413, Fold | Cut | Upper)});
    static const LayoutTable docTed("PAGFOR DOC e TED", 374, 413, {
        F::itemText<"CAMPO_LIVRE">(374, 374, Fold | Upper | Cut),
        F::constant(375, 380, "000000"),
        F::itemNumber<"FINALIDADE_DOC">(381, 382),
        F::itemNumber<"TIPO_CONTA_TITULO_PAGAR">(383, 384),
        F::blanks(385, 413)});
    static const LayoutTable slip("PAGFOR título de terceiros", 374, 413, {
        F::itemText<"CAMPO_LIVRE">(374, 398, Cut | Upper),
        F::itemText<"DIGITO_CODIGO_BARRA">(399, 399, Cut),
        F::itemText<"CODIGO_INDICE">(400, 400, Cut),
        F::blanks(401, 413)});
    // The drawer's tax number closes a tracked Bradesco title; the bank reads it as a
    // number, so a title without one states zeros.
    static const LayoutTable trackedBradesco("PAGFOR rastreamento Bradesco", 374, 413, {
        F::blanks(374, 398), F::zeros(399, 413)});
    static const LayoutTable tracked("PAGFOR rastreamento", 374, 413, {
        F::itemText<"CAMPO_LIVRE">(374, 398, Fold | Cut | Upper),
        F::itemText<"DIGITO_CODIGO_BARRA">(399, 399, Cut),
        F::itemText<"MOEDA">(400, 400, Cut),
        F::itemText<"RECONHECIMENTO_DIVIDA">(401, 402),
        F::itemText<"CODIGO_MOTIVO_ALEGACAO">(403, 406),
        F::blanks(407, 413)});
    // The code's free field whole (agency, wallet, nosso número, account and its zero),
    // its check digit and currency, then the tracking's answer fields.
    static const LayoutTable ownSlipBlock("PAGFOR boleto Bradesco", 374, 413, {
        F::text(374, 398, [](const R &r) { return ownSlipCode(r).mid(19, 25); }, "campo livre do código de barras"),
        F::number(399, 399, [](const R &r) { return ownSlipCode(r).mid(4, 1); }, "dígito do código de barras"),
        F::number(400, 400, [](const R &r) { return ownSlipCode(r).mid(3, 1); }, "moeda do código de barras"),
        F::itemText<"RECONHECIMENTO_DIVIDA">(401, 402),
        F::itemText<"CODIGO_MOTIVO_ALEGACAO">(403, 406),
        F::blanks(407, 413)});
    if (ownSlip(r))
        return &ownSlipBlock;
    const QString m = r.modality();
    if (isOneOf(m, {"01", "05"}))
        return &credit;
    if (isCode(m, "02"))
        return &cheque;
    if (isOneOf(m, {"03", "07", "08"}))
        return &docTed;
    if (isCode(m, "31"))
        return &slip;
    if (isCode(m, "30"))
        return r.payeeBank() == 237 ? &trackedBradesco : &tracked;
    return nullptr;
}

rtl::Currency documentValue(const R &r)
{
    if (!r.titleItem())
        return {};
    if (const QString code = ownSlipCode(r); !code.isEmpty() && code.mid(9, 10).toLongLong() > 0)
        return rtl::Currency::fromCents(code.mid(9, 10).toLongLong());
    return isCode(r.modality(), "31") ? r.item->money(QStringLiteral("VALOR_DOCUMENTO")) : r.document;
}

// The bank adds the amounts up: the payment is the document less the discount plus the
// surcharge. Only their difference is stated, so an item with charges and deductions
// both states one of them; a document of zero states neither.
rtl::Currency statedDiscount(const R &r)
{
    const rtl::Currency document = documentValue(r);
    return !document.isZero() && document > r.paid ? document - r.paid : rtl::Currency();
}
rtl::Currency statedSurcharge(const R &r)
{
    const rtl::Currency document = documentValue(r);
    return !document.isZero() && r.paid > document ? r.paid - document : rtl::Currency();
}

// Credits, cheque orders and DOCs are made on the due date the detail states, which the
// bank wants equal to the date of the payment (266-273) and never before it: those
// state the batch's payment date; the other modalities the title's own due date.
bool paidOnItsDueDate(const R &r) { return isOneOf(r.modality(), {"01", "02", "03"}); }
void dueDateInto(const R &r, QString &out)
{
    if (paidOnItsDueDate(r))
        paymentInto(r, "DATA_PAGAMENTO_ARQUIVO", out);
    else
        itemInto(r, "DATA_VENCIMENTO", out);
}

// A slip's due factor stands for its due date.
bool blankFactor(const R &r) { return isBlank(r.text("FATOR_VENCIMENTO")); }

// Positions 250-251 and 252-261: the document's kind and, for an invoice paid by credit,
// its number. The bank requires the number of a credit of kind 01 or 03, which a
// transfer between the company's own accounts has not: it goes as another document (05).
QString documentKind(const R &r)
{
    if (!r.titleItem())
        return QStringLiteral("05");
    return isCode(r.modality(), "01") ? r.text("TIPO_DOCUMENTO") : QStringLiteral("04");
}
QString documentNumber(const R &r)
{
    if (!r.titleItem() || r.modality() != QLatin1String("01") || !isOneOf(r.text("TIPO_DOCUMENTO"), {"01", "03"}))
        return {};
    return foldText(titleDigits(r.text("NUMERO_TITULO")));
}

// A column stated only for a slip of Bradesco itself; zeros otherwise.
template <Name column>
void bradescoSlipColumnInto(const R &r, QString &out)
{
    if (slipOfBradesco(r))
        r.item->textInto(columnOf<column>(), out);
}
// The same column of a slip of Bradesco paid under modality 30, taken from its code.
template <Name column, QString (*fromCode)(const R &)>
void ownSlipColumnInto(const R &r, QString &out)
{
    if (ownSlip(r))
        out.append(fromCode(r));
    else
        bradescoSlipColumnInto<column>(r, out);
}
template <Name column, QString (*fromCode)(const R &)>
Field bradescoSlipColumn(int from, int to)
{
    return F::number(from, to, &ownSlipColumnInto<column, fromCode>, column.chars);
}

std::vector<Field> detailFields(bool payeeForm)
{
    return {
        F::constant(1, 1, "1"),
        F::part(2, 95, payeeForm ? payeeOrSupplier : supplierOnly, "identificação do fornecedor"),
        F::number(96, 98,
                  [](const R &r, QString &out) {
                      const QString &m = r.modality();
                      if (isOneOf(m, {"01", "02", "05"}) || ownSlip(r))
                          out.append(QLatin1StringView("237"));
                      else if (isOneOf(m, {"03", "07", "08", "31", "30"}))
                          itemInto(r, "CODIGO_BANCO_FORNECEDOR", out);
                  },
                  "CODIGO_BANCO_FORNECEDOR"),
        F::part(99, 119, account, "conta do fornecedor"),
        F::text(120, 135,
                [](const R &r, QString &out) {
                    // A slip the tracking file did not give has no number of the bank's.
                    if (isCode(r.modality(), "30") && !r.item->isNull(QStringLiteral("CODIGO_RASTREAMENTO"))) {
                        itemInto(r, "CODIGO_RASTREAMENTO", out);
                    } else {
                        itemInto(r, "TIPO", out);
                        out.append(r.text("SEQUENCIAL_ITEM_PAGAMENTO"));
                    }
                    out = std::move(out).trimmed();
                },
                "SEQUENCIAL_ITEM_PAGAMENTO"),
        bradescoSlipColumn<"CARTEIRA", ownSlipWallet>(136, 138),
        bradescoSlipColumn<"NOSSO_NUMERO", ownSlipNumber>(139, 150),
        F::blanks(151, 165),
        F::number(166, 173,
                  [](const R &r, QString &out) {
                      dueDateInto(r, out);
                      if (noDate(out) && !(isCode(r.modality(), "31") && !blankFactor(r)))
                          noteMissingDate(r, "data de vencimento");
                  },
                  "DATA_VENCIMENTO"),
        F::itemNumber<"DATA_EMISSAO">(174, 181),
        // A discount without its own deadline lasts up to the due date; the bank refuses a
        // deadline after the due date the detail states.
        F::number(182, 189,
                  [](const R &r, QString &out) {
                      QString due;
                      dueDateInto(r, due);
                      if (r.item->isNull(QStringLiteral("DATA_DESCONTO"))) {
                          if (statedDiscount(r) > rtl::Currency())
                              out.append(due);
                          return;
                      }
                      itemInto(r, "DATA_DESCONTO", out);
                      if (!noDate(due) && out > due)
                          out = due;
                  },
                  "DATA_DESCONTO"),
        F::constant(190, 190, "0"),
        F::number(191, 194,
                  [](const R &r, QString &out) {
                      if (isCode(r.modality(), "31"))
                          itemInto(r, "FATOR_VENCIMENTO", out);
                      else if (ownSlip(r))
                          out.append(ownSlipCode(r).mid(5, 4));
                  },
                  "FATOR_VENCIMENTO"),
        F::cents<documentValue>(195, 204, "valor do documento"),
        paidCents(205, 219),
        // A discount or a charge below zero is the item's fault, refused however it nets.
        F::number(220, 234,
                  [](const R &r, QString &out) {
                      noteNegative(r, r.adjustment.deductions(), "descontos");
                      appendPositiveCents(r, statedDiscount(r), "descontos", out);
                  },
                  "descontos"),
        F::number(235, 249,
                  [](const R &r, QString &out) {
                      noteNegative(r, r.adjustment.charges(), "acréscimos");
                      appendPositiveCents(r, statedSurcharge(r), "acréscimos", out);
                  },
                  "acréscimos"),
        F::number(250, 251, documentKind, "TIPO_DOCUMENTO"),
        F::number(252, 261, documentNumber, "NUMERO_TITULO"),
        F::blanks(262, 263),
        F::itemNumber<"MODALIDADE_PAGAMENTO">(264, 265),
        F::number(266, 273,
                  [](const R &r, QString &out) { paymentInto(r, "DATA_PAGAMENTO_ARQUIVO", out); },
                  "DATA_PAGAMENTO_ARQUIVO"),
        F::blanks(274, 276),
        F::constant(277, 278, "01"),
        F::blanks(279, 288),
        F::number(289, 289,
                  [](const R &r) { return isCode(r.modality(), "30") ? QStringLiteral("5") : QStringLiteral("0"); },
                  "tipo de movimento",
                  NeverLonger),
        F::constant(290, 291, "00"),
        F::itemText<"HORA_CONSULTA_SALDO">(292, 295),
        F::blanks(296, 310),
        F::blanks(311, 325),
        F::blanks(326, 331),
        F::blanks(332, 371),
        F::blanks(372, 372),
        F::blanks(373, 373),
        F::part(374, 413, complementary, "informações complementares"),
        F::constant(414, 415, "00"),
        F::itemText<"NUMERO_TITULO">(416, 450, Trim | Fold),
        F::blanks(451, 472),
        F::number(473, 477,
                  [](const R &r) { return isCode(r.text("ORIGEM"), "L") ? QStringLiteral("298") : QString(); },
                  "código de lançamento",
                  NeverLonger),
        F::blanks(478, 478),
        F::number(479, 479,
                  [](const R &r) { return isOneOf(r.modality(), {"01", "05"}) ? r.text("TIPO_CONTA") : QString(); },
                  "TIPO_CONTA"),
        F::accountNumber<"CONTA_COMPLEMENTAR">(480, 486),
        F::blanks(487, 494),
        sequence(495, 500),
    };
}

} // namespace

bool takes(const QString &modality) { return isOneOf(modality, {"01", "02", "03", "05", "07", "08", "30", "31"}); }

const LayoutTable &header()
{
    static const LayoutTable t("PAGFOR header", 500, {
        F::constant(1, 1, "0"),
        F::accountNumber<"IDENTIFICACAO_EMPRESA">(2, 9),
        F::constant(10, 10, "2"),
        F::number(11, 25,
                  [](const R &r) { return CNPJNumerico(r.parameter->text(QStringLiteral("CNPJ_EMPRESA"))); },
                  "CNPJ_EMPRESA"),
        F::accountText<"RAZAO_SOCIAL_EMPRESA">(26, 65, Cut | Upper | Fold),
        F::constant(66, 67, "20"),
        F::constant(68, 68, "1"),
        F::number(69, 73, &paymentColumn<"NUMERO_PAGAMENTO">, "NUMERO_PAGAMENTO"),
        F::constant(74, 78, "00000"),
        F::number(79, 86, [](const R &r) { return dateYYYYMMDD(r.today); }, "data de gravação"),
        F::number(87, 92, [](const R &r) { return timeHHMMSS(r.now); }, "hora de gravação"),
        F::blanks(93, 97),
        F::blanks(98, 100),
        F::blanks(101, 105),
        F::constant(106, 106, "0"),
        F::blanks(107, 180),
        F::blanks(181, 260),
        F::blanks(261, 477),
        // The debit list number is a number to the bank: zeros when there is none.
        F::zeros(478, 486),
        F::blanks(487, 494),
        F::constant(495, 500, "000001"),
    });
    return t;
}

const LayoutTable &detail(bool payeeForm)
{
    static const LayoutTable supplier("PAGFOR transação", 500, detailFields(false));
    static const LayoutTable payee("PAGFOR transação com favorecido", 500, detailFields(true));
    return payeeForm ? payee : supplier;
}

const LayoutTable &trailer()
{
    static const LayoutTable t("PAGFOR trailer", 500, {
        F::constant(1, 1, "9"),
        sequence(2, 7),
        F::cents<fileTotalOf>(8, 24, "ValorTotalArquivo"),
        F::blanks(25, 494),
        F::number(495, 500, [](const R &r) { return QString::number(qint64(r.details) + 2); }, "QtdeDetalhes"),
    });
    return t;
}

} // namespace quira::remittance::layouts::pagfor
