// The records of the Bradesco PAG-FOR file: header, detail with its identification,
// account and complementary blocks, trailer.

#include "src/remittance/layouts/pagfor_writer.h"

namespace quira::remittance::layouts::pagfor {

using namespace layout_fields;

namespace {

bool slipOfBradesco(const R &r) { return isCode(r.modality(), "31") && r.payeeBank() == 237; }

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

std::vector<F> identification(const Party &p)
{
    return {written(2, 1, Fill::Zeros,
                    [p](const R &r, QString &out) {
                        const bool person = isPerson(r, p, out);
                        out.resize(0);
                        out.append(QLatin1Char(person ? '1' : '2'));
                    },
                    QString::fromLatin1(p.kind), NeverLonger),
            written(3, 15, Fill::Zeros,
                    [p](const R &r, QString &out) {
                        if (isPerson(r, p, out))
                            itemInto(r, p.cpf, out);
                        else
                            cnpjInto(r, p.cnpj, out);
                    },
                    QString::fromLatin1(p.cnpj)),
            alpha(18, 30, p.name, Cut | Upper | Fold)};
}

// Positions 48-95: the supplier's street and postal code, the only address the items hold.
std::vector<F> supplierAddress()
{
    return {alpha(48, 40, "ENDERECO_FORNECEDOR", Fold | Cut | Upper),
            written(88, 8, Fill::Zeros,
                    [](const R &r, QString &out) {
                        itemInto(r, "CEP_FORNECEDOR", out);
                        quira::common::digitsAsNumberInPlace(out, 8);  // CEPNumerico
                    },
                    QStringLiteral("CEP_FORNECEDOR"), Cut)};
}

const LayoutTable &supplierIdentification()
{
    static const LayoutTable t(blockTable(QStringLiteral("PAGFOR fornecedor"), 2, 95,
        join<R>({identification(kSupplier), supplierAddress()})));
    return t;
}

const LayoutTable &payeeIdentification()
{
    static const LayoutTable t(blockTable(QStringLiteral("PAGFOR favorecido"), 2, 95,
        join<R>({identification(kPayee), {b(48, 40), z(88, 8)}})));
    return t;
}

// A cheque order names its payee and the address the bank must have for it.
const LayoutTable &chequePayeeIdentification()
{
    static const LayoutTable t(blockTable(QStringLiteral("PAGFOR favorecido do cheque OP"), 2, 95,
        join<R>({identification(kPayee), supplierAddress()})));
    return t;
}

const LayoutTable *identificationOf(const R &r, bool payeeForm)
{
    if (!payeeForm || r.item->isNull(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")))
        return &supplierIdentification();
    return isCode(r.modality(), "02") ? &chequePayeeIdentification() : &payeeIdentification();
}

// Positions 99-119: agency, its digit, account, its digit.
const LayoutTable *account(const R &r)
{
    static const LayoutTable full(blockTable(QStringLiteral("PAGFOR conta"), 99, 119, {
        num(99, 5, "CODIGO_AGENCIA_FORNECEDOR"),
        alpha(104, 1, "DIGITO_AGENCIA_FORNECEDOR"),
        num(105, 13, "CONTA_CORRENTE"),
        // Trimmed, then blanks up to its two characters or cut to them.
        written(118, 2, Fill::Blanks,
                [](const R &r, QString &out) {
                    itemInto(r, "DIGITO_CONTA_CORRENTE", out);
                    out = std::move(out).trimmed();
                    out.resize(2, u' ');
                },
                QStringLiteral("DIGITO_CONTA_CORRENTE"), NeverLonger)}));
    static const LayoutTable agency(blockTable(QStringLiteral("PAGFOR agência do cheque"), 99, 119, {
        num(99, 5, "CODIGO_AGENCIA_FORNECEDOR"), num(104, 1, "DIGITO_AGENCIA_FORNECEDOR"), z(105, 13), b(118, 2)}));
    static const LayoutTable none(blockTable(QStringLiteral("PAGFOR sem conta"), 99, 119, {
        z(99, 5), b(104, 1), z(105, 13), b(118, 2)}));
    const QString m = r.modality();
    if (isOneOf(m, {"01", "03", "05", "07", "08"}) || slipOfBradesco(r))
        return &full;
    return isCode(m, "02") ? &agency : &none;
}

// Positions 374-413 by modality.
const LayoutTable *complementary(const R &r)
{
    static const LayoutTable credit(blockTable(QStringLiteral("PAGFOR crédito"), 374, 413, {b(374, 40)}));
    static const LayoutTable cheque(blockTable(QStringLiteral("PAGFOR cheque OP"), 374, 413, {
        alpha(374, 40, "INSTRUCAO", Fold | Cut | Upper)}));
    static const LayoutTable docTed(blockTable(QStringLiteral("PAGFOR DOC e TED"), 374, 413, {
        alpha(374, 1, "CAMPO_LIVRE", Fold | Upper | Cut),
        c(375, 6, "000000"),
        num(381, 2, "FINALIDADE_DOC"),
        num(383, 2, "TIPO_CONTA_TITULO_PAGAR"),
        b(385, 29)}));
    static const LayoutTable slip(blockTable(QStringLiteral("PAGFOR título de terceiros"), 374, 413, {
        alpha(374, 25, "CAMPO_LIVRE", Cut | Upper),
        alpha(399, 1, "DIGITO_CODIGO_BARRA", Cut),
        alpha(400, 1, "CODIGO_INDICE", Cut),
        b(401, 13)}));
    // The drawer's tax number closes a tracked Bradesco title; the bank reads it as a
    // number, so a title without one states zeros.
    static const LayoutTable trackedBradesco(blockTable(QStringLiteral("PAGFOR rastreamento Bradesco"), 374, 413, {
        b(374, 25), z(399, 15)}));
    static const LayoutTable tracked(blockTable(QStringLiteral("PAGFOR rastreamento"), 374, 413, {
        alpha(374, 25, "CAMPO_LIVRE", Fold | Cut | Upper),
        alpha(399, 1, "DIGITO_CODIGO_BARRA", Cut),
        alpha(400, 1, "MOEDA", Cut),
        alpha(401, 2, "RECONHECIMENTO_DIVIDA"),
        alpha(403, 4, "CODIGO_MOTIVO_ALEGACAO"),
        b(407, 7)}));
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
F bradescoSlipColumn(int s, int w, const char *column)
{
    return written(s, w, Fill::Zeros,
                   [column](const R &r, QString &out) {
                       if (slipOfBradesco(r))
                           itemInto(r, column, out);
                   },
                   QString::fromLatin1(column));
}

std::vector<F> detailFields(bool payeeForm)
{
    return {
        c(1, 1, "1"),
        block(2, 94, [payeeForm](const R &r) { return identificationOf(r, payeeForm); },
              QStringLiteral("identificação do fornecedor")),
        written(96, 3, Fill::Zeros,
                [](const R &r, QString &out) {
                    const QString &m = r.modality();
                    if (isOneOf(m, {"01", "02", "05"}))
                        out.append(QLatin1StringView("237"));
                    else if (isOneOf(m, {"03", "07", "08", "31", "30"}))
                        itemInto(r, "CODIGO_BANCO_FORNECEDOR", out);
                },
                QStringLiteral("CODIGO_BANCO_FORNECEDOR")),
        block(99, 21, account, QStringLiteral("conta do fornecedor")),
        written(120, 16, Fill::Blanks,
                [](const R &r, QString &out) {
                    if (isCode(r.modality(), "30")) {
                        itemInto(r, "CODIGO_RASTREAMENTO", out);
                    } else {
                        itemInto(r, "TIPO", out);
                        // The number read into a text kept for it, not into a fresh one.
                        thread_local QString number;
                        itemInto(r, "SEQUENCIAL_ITEM_PAGAMENTO", number);
                        out.append(number);
                    }
                    out = std::move(out).trimmed();
                },
                QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")),
        bradescoSlipColumn(136, 3, "CARTEIRA"),
        bradescoSlipColumn(139, 12, "NOSSO_NUMERO"),
        b(151, 15),
        written(166, 8, Fill::Zeros,
                [](const R &r, QString &out) {
                    dueDateInto(r, out);
                    if (noDate(out) && !(isCode(r.modality(), "31") && !blankFactor(r)))
                        noteMissingDate(r, "data de vencimento");
                },
                QStringLiteral("DATA_VENCIMENTO")),
        num(174, 8, "DATA_EMISSAO"),
        // A discount without its own deadline lasts up to the due date; the bank refuses a
        // deadline after the due date the detail states.
        written(182, 8, Fill::Zeros,
                [](const R &r, QString &out) {
                    thread_local QString due;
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
                QStringLiteral("DATA_DESCONTO")),
        c(190, 1, "0"),
        written(191, 4, Fill::Zeros,
                [](const R &r, QString &out) {
                    if (isCode(r.modality(), "31"))
                        itemInto(r, "FATOR_VENCIMENTO", out);
                },
                QStringLiteral("FATOR_VENCIMENTO")),
        cents(195, 10, documentValue, QStringLiteral("valor do documento")),
        paidCents(205, 15),
        // A discount or a charge below zero is the item's fault, refused however it nets.
        positiveCents(220, 15,
                      [](const R &r) {
                          field_kit::noteNegative(r, r.adjustment.deductions(), QStringLiteral("descontos"));
                          return statedDiscount(r);
                      },
                      QStringLiteral("descontos")),
        positiveCents(235, 15,
                      [](const R &r) {
                          field_kit::noteNegative(r, r.adjustment.charges(), QStringLiteral("acréscimos"));
                          return statedSurcharge(r);
                      },
                      QStringLiteral("acréscimos")),
        numOf(250, 2, documentKind, QStringLiteral("TIPO_DOCUMENTO")),
        numOf(252, 10, documentNumber, QStringLiteral("NUMERO_TITULO")),
        b(262, 2),
        num(264, 2, "MODALIDADE_PAGAMENTO"),
        written(266, 8, Fill::Zeros,
                [](const R &r, QString &out) { paymentInto(r, "DATA_PAGAMENTO_ARQUIVO", out); },
                QStringLiteral("DATA_PAGAMENTO_ARQUIVO")),
        b(274, 3),
        c(277, 2, "01"),
        b(279, 10),
        numOf(289, 1, [](const R &r) { return isCode(r.modality(), "30") ? QStringLiteral("5") : QStringLiteral("0"); },
              QStringLiteral("tipo de movimento"), NeverLonger),
        c(290, 2, "00"),
        alpha(292, 4, "HORA_CONSULTA_SALDO"),
        b(296, 15),
        b(311, 15),
        b(326, 6),
        b(332, 40),
        b(372, 1),
        b(373, 1),
        block(374, 40, complementary, QStringLiteral("informações complementares")),
        c(414, 2, "00"),
        alpha(416, 35, "NUMERO_TITULO", Trim | Fold),
        b(451, 22),
        numOf(473, 5, [](const R &r) { return isCode(r.text("ORIGEM"), "L") ? QStringLiteral("298") : QString(); },
              QStringLiteral("código de lançamento"), NeverLonger),
        b(478, 1),
        numOf(479, 1, [](const R &r) { return isOneOf(r.modality(), {"01", "05"}) ? r.text("TIPO_CONTA") : QString(); },
              QStringLiteral("TIPO_CONTA")),
        pnum(480, 7, "CONTA_COMPLEMENTAR"),
        b(487, 8),
        sequence(495, 6),
    };
}

} // namespace

bool takes(const QString &modality) { return isOneOf(modality, {"01", "02", "03", "05", "07", "08", "30", "31"}); }

const LayoutTable &header()
{
    static const LayoutTable t(QStringLiteral("PAGFOR header"), 500, {
        c(1, 1, "0"),
        pnum(2, 8, "IDENTIFICACAO_EMPRESA"),
        c(10, 1, "2"),
        numOf(11, 15, [](const R &r) { return CNPJNumerico(r.parameter->text(QStringLiteral("CNPJ_EMPRESA"))); },
              QStringLiteral("CNPJ_EMPRESA")),
        palpha(26, 40, "RAZAO_SOCIAL_EMPRESA", Cut | Upper | Fold),
        c(66, 2, "20"),
        c(68, 1, "1"),
        numOf(69, 5, pay("NUMERO_PAGAMENTO"), QStringLiteral("NUMERO_PAGAMENTO")),
        c(74, 5, "00000"),
        numOf(79, 8, [](const R &r) { return dateYYYYMMDD(r.today); }, QStringLiteral("data de gravação")),
        numOf(87, 6, [](const R &r) { return timeHHMMSS(r.now); }, QStringLiteral("hora de gravação")),
        b(93, 5),
        b(98, 3),
        b(101, 5),
        c(106, 1, "0"),
        b(107, 74),
        b(181, 80),
        b(261, 217),
        // The debit list number is a number to the bank: zeros when there is none.
        z(478, 9),
        b(487, 8),
        c(495, 6, "000001"),
    });
    return t;
}

const LayoutTable &detail(bool payeeForm)
{
    static const LayoutTable supplier(QStringLiteral("PAGFOR transação"), 500, detailFields(false));
    static const LayoutTable payee(QStringLiteral("PAGFOR transação com favorecido"), 500, detailFields(true));
    return payeeForm ? payee : supplier;
}

const LayoutTable &trailer()
{
    static const LayoutTable t(QStringLiteral("PAGFOR trailer"), 500, {
        c(1, 1, "9"),
        sequence(2, 6),
        cents(8, 17, [](const R &r) { return r.fileTotal; }, QStringLiteral("ValorTotalArquivo")),
        b(25, 470),
        numOf(495, 6, [](const R &r) { return QString::number(qint64(r.details) + 2); }, QStringLiteral("QtdeDetalhes")),
    });
    return t;
}

} // namespace quira::remittance::layouts::pagfor
