// The records of the Unibanco "CONTAS A PAGAR" file: header, the settlement detail of
// the bank's own slips, the payment detail with its blocks by modality, trailer.

#include "src/remittance/layouts/unibanco_writer.h"

namespace quira::remittance::layouts::unibanco {

using namespace layout_fields;

namespace {

// The paying account: agency, account and digit cut to 4, 6 and 1.
std::vector<F> payingAccount(int s)
{
    return {pnum(s, 4, "CODIGO_AGENCIA", Cut), pnum(s + 4, 6, "NUMERO_CONTA", Cut), pnum(s + 10, 1, "DIGITO_CONTA", Cut)};
}

F postalSuffix(int s)
{
    return written(s, 3, Fill::Blanks, [](const R &r, QString &out) { out.append(QStringView(r.postalCode()).mid(5, 3)); },
                   QStringLiteral("CEP_FORNECEDOR"), NeverLonger);
}
F postalPrefix(int s)
{
    return written(s, 5, Fill::Zeros, [](const R &r, QString &out) { out.append(QStringView(r.postalCode()).left(5)); },
                   QStringLiteral("CEP_FORNECEDOR"), NeverLonger);
}
F payeeBank() { return num(33, 4, "CODIGO_BANCO_FORNECEDOR", Cut); }
F payeeAgency() { return num(37, 4, "CODIGO_AGENCIA_FORNECEDOR", Cut); }
F title(int s) { return alpha(s, 15, "NUMERO_TITULO", Fold | Upper | Cut); }
QString trimmedDigit(const R &r) { return r.text("DIGITO_CONTA_CORRENTE").trimmed(); }

const LayoutTable *b1()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco B1"), 13, 50, {
        b(13, 17), postalSuffix(30), payeeBank(), payeeAgency(),
        // A digit of two characters: the account takes the first of them.
        written(41, 10, Fill::Zeros,
                [](const R &r, QString &out) {
                    const QString account = r.text("CONTA_CORRENTE");
                    const QString digit = trimmedDigit(r);
                    const qsizetype room = digit.size() < 2 ? 10 : 9;
                    const QStringView kept = QStringView(account).left(room);
                    out.resize(room - kept.size(), u'0');
                    out.append(kept);
                    if (digit.size() >= 2)
                        out.append(digit.front());
                },
                QStringLiteral("CONTA_CORRENTE"), NeverLonger)}));
    return &t;
}
const LayoutTable *b2()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco B2"), 13, 50, {
        b(13, 20), payeeBank(), payeeAgency(), num(41, 10, "CONTA_CORRENTE", Cut)}));
    return &t;
}
const LayoutTable *b4()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco B4"), 13, 50, {
        b(13, 17), postalSuffix(30), payeeBank(), payeeAgency(), c(41, 10, "0000000000")}));
    return &t;
}
const LayoutTable *b5()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco B5"), 13, 50, {
        b(13, 20), itemCents(33, 13, "VALOR_RECEITA_BRUTA_ACUMULADA"),
        numOf(46, 5,
              [](const R &r) {
                  const rtl::Currency revenue = r.item->money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
                  return revenue.isZero() ? QString() : revenuePercent(r.document, revenue, 5);
              },
              QStringLiteral("percentual da receita bruta"))}));
    return &t;
}
const LayoutTable *b6()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco B6"), 13, 50, {
        b(13, 20), num(33, 17, "NUMERO_REFERENCIA_TRIBUTO", Cut), b(50, 1)}));
    return &t;
}
const LayoutTable *b7()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco B7"), 13, 50, {b(13, 38)}));
    return &t;
}
const LayoutTable *b31()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco B31"), 13, 50, {
        b(13, 20), num(33, 4, "CODIGO_BANCO_FORNECEDOR"), b(37, 14)}));
    return &t;
}

F contributor() { return num(69, 14, "ID_CONTRIBUINTE", Digits | Cut); }
const LayoutTable *c1()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco C1"), 68, 82, {
        num(68, 15, "SEQUENCIAL_ITEM_PAGAMENTO", Trim)}));
    return &t;
}
const LayoutTable *c5()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco C5"), 68, 82, {c(68, 1, "2"), contributor()}));
    return &t;
}
const LayoutTable *c6()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco C6"), 68, 82, {
        numOf(68, 1,
              [](const R &r) {
                  const QString kind = r.text("TIPO_CONTRIBUINTE");
                  return isCode(kind, "1") ? QStringLiteral("2")
                      : isCode(kind, "2")  ? QStringLiteral("1")
                                                    : QStringLiteral("0");
              },
              QStringLiteral("TIPO_CONTRIBUINTE"), NeverLonger),
        contributor()}));
    return &t;
}
const LayoutTable *c7()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco C7"), 68, 82, {
        num(68, 1, "TIPO_DOCUMENTO", Cut), contributor()}));
    return &t;
}

// The supplier's address, positions 125-176 of D1 and D4.
std::vector<F> address()
{
    return {alpha(125, 30, "ENDERECO_FORNECEDOR", Fold | Upper | Cut), alpha(155, 15, "CIDADE_FORNECEDOR", Fold | Upper | Cut),
            alpha(170, 2, "UF_FORNECEDOR", Fold | Upper | Cut), postalPrefix(172)};
}
// Positions 235-262 of the credits and orders: "14", blanks, zeros, "01".
std::vector<F> creditEnd(bool zeroAt261)
{
    std::vector<F> f{c(235, 2, "14"), b(237, 11), c(248, 11, "00000000000"), c(259, 2, "01")};
    if (zeroAt261)
        f.insert(f.end(), {c(261, 1, "0"), b(262, 1)});
    else
        f.push_back(b(261, 2));
    return f;
}
// Positions 125-175 of the DARF blocks: revenue code, period, the document's value, its
// fine and its arrears.
std::vector<F> darf()
{
    return {alpha(125, 4, "CODIGO_RECEITA_TRIBUTO", Cut), num(129, 8, "EXERCICIO", Cut), documentCents(137, 13),
            itemCents(150, 13, "MULTA"), itemCents(163, 13, "VALOR_MORA"), b(176, 59), c(235, 2, "14"), c(237, 1, "1")};
}
F itemKey() { return num(248, 11, "SEQUENCIAL_ITEM_PAGAMENTO", Cut); }

const LayoutTable *d1()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco D1"), 125, 262, join<R>({address(), {
        b(177, 20),
        written(197, 20, Fill::Blanks,
                [](const R &r, QString &out) { out.append(QStringView(u"AGENCIA ")).append(r.text("NOME_BANCO_FORNECEDOR")); },
                QStringLiteral("NOME_BANCO_FORNECEDOR"), Fold | Upper | Cut),
        c(217, 3, "000"), title(220)}, creditEnd(true)})));
    return &t;
}
const LayoutTable *d2()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco D2"), 125, 262,
        join<R>({{b(125, 95), title(220)}, creditEnd(true)})));
    return &t;
}
const LayoutTable *d3()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco D3"), 125, 262, {
        b(125, 95),
        numOf(220, 15, [](const R &r) { return SomenteNumeros(foldText(r.text("NUMERO_TITULO_BANCO"))); },
              QStringLiteral("NUMERO_TITULO_BANCO"), Cut),
        c(235, 2, "14"),
        alphaOf(237, 5, [](const R &r) { return r.payeeBank() == 409 ? QStringLiteral("77445") : QStringLiteral("77500"); },
                QStringLiteral("carteira"), NeverLonger),
        itemDate(242, 6, "DATA_VENCIMENTO_ORIGINAL", dateDDMMYY, "data de vencimento original"),
        c(248, 11, "00000000000"), c(259, 2, "01"), b(261, 2)}));
    return &t;
}
const LayoutTable *d4()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco D4"), 125, 262,
        join<R>({address(), {b(177, 43), title(220)}, creditEnd(false)})));
    return &t;
}
const LayoutTable *d5()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco D5"), 125, 262,
        join<R>({darf(), {b(238, 10), itemKey(), c(259, 2, "01"), b(261, 2)}})));
    return &t;
}
const LayoutTable *d6()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco D6"), 125, 262,
        join<R>({darf(), {b(238, 2),
                          itemDate(240, 8, "DATA_VENCIMENTO_SEM_FORMATO", dateYYYYMMDD, "data de vencimento"),
                          itemKey(), c(259, 2, "01"), b(261, 2)}})));
    return &t;
}
const LayoutTable *d7()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco D7"), 125, 262, {
        alpha(125, 4, "CODIGO_RECEITA_TRIBUTO", Cut), num(129, 6, "EXERCICIO", Cut), paidCents(135, 13),
        deductionsCents(148, 13), chargesCents(161, 13), b(174, 61), c(235, 2, "14"), c(237, 1, "2"), b(238, 10),
        itemKey(), c(259, 2, "01"), b(261, 2)}));
    return &t;
}
// The slip's bar code rebuilt from its parts in 125-168: bank, currency, check digit,
// due factor, value and free field.
const LayoutTable *d31()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco D31"), 125, 262, {
        num(125, 3, "CODIGO_BANCO_FORNECEDOR"), c(128, 1, "9"), num(129, 1, "DIGITO_CODIGO_BARRA", Cut),
        num(130, 4, "FATOR_VENCIMENTO"), itemCents(134, 10, "VALOR_DOCUMENTO"), alpha(144, 25, "CAMPO_LIVRE", Fold | Upper),
        b(169, 28), alpha(197, 20, "NOSSO_NUMERO", Cut), b(217, 3), title(220), c(235, 2, "14"), b(237, 5),
        itemDate(242, 6, "DATA_VENCIMENTO_SEM_FORMATO", dateDDMMYY, "data de vencimento"), c(248, 11, "00000000000"),
        c(259, 2, "01"), b(261, 2)}));
    return &t;
}

// Positions 281-296 of E1, E2 and E4: the payee's kind and tax number.
std::vector<F> payeeTaxNumber()
{
    return {written(281, 2, Fill::Zeros,
                    [](const R &r, QString &out) {
                        out.append(QStringView(isCode(r.text("TIPO_PESSOA_FAVORECIDO"), "F") ? u"01" : u"02"));
                    },
                    QStringLiteral("TIPO_PESSOA_FAVORECIDO"), NeverLonger),
            num(283, 14, "CNPJ_FAVORECIDO", Digits | Cut)};
}
F accountDigit() { return alpha(314, 1, "DIGITO_CONTA_CORRENTE", Fold | Upper | Cut); }

const LayoutTable *e1()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco E1"), 281, 314, join<R>({payeeTaxNumber(), {
        b(297, 10), postalPrefix(307), b(312, 1), alpha(313, 1, "DIGITO_AGENCIA_FORNECEDOR", Fold | Upper | Cut),
        // The account took the first of a digit of two characters.
        alphaOf(314, 1,
                [](const R &r) {
                    const QString digit = trimmedDigit(r);
                    return foldText(digit).toUpper().mid(digit.size() < 2 ? 0 : 1, 1);
                },
                QStringLiteral("DIGITO_CONTA_CORRENTE"), NeverLonger)}})));
    return &t;
}
const LayoutTable *e2()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco E2"), 281, 314, join<R>({payeeTaxNumber(), {
        b(297, 10),
        alphaOf(307, 5,
                [](const R &r) {
                    static const QHash<QString, QString> codes{{QStringLiteral("1"), QStringLiteral("00610")},
                                                               {QStringLiteral("2"), QStringLiteral("00636")},
                                                               {QStringLiteral("3"), QStringLiteral("00617")},
                                                               {QStringLiteral("4"), QStringLiteral("00606")}};
                    return codes.value(r.text("FINALIDADE_DOC"));
                },
                QStringLiteral("FINALIDADE_DOC")),
        b(312, 2), accountDigit()}})));
    return &t;
}
const LayoutTable *e3()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco E3"), 281, 314, {
        num(281, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Cut), b(301, 13), accountDigit()}));
    return &t;
}
const LayoutTable *e4()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco E4"), 281, 314,
        join<R>({payeeTaxNumber(), {b(297, 18)}})));
    return &t;
}
const LayoutTable *e5()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco E5"), 281, 314, {b(281, 34)}));
    return &t;
}
const LayoutTable *e31()
{
    static const LayoutTable t(blockTable(QStringLiteral("Unibanco E31"), 281, 314, {
        num(281, 5, "CODIGO_AGENCIA_FORNECEDOR", Cut), num(286, 15, "CONTA_CORRENTE", Cut), b(301, 14)}));
    return &t;
}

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

const Modality &of(const R &r) { return *modality(r.modality()); }

// The column's first character, or nothing.
void firstInto(const R &r, const char *column, QString &out)
{
    r.item->textInto(columnName(column), out);
    out.truncate(1);
}

} // namespace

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
    static const LayoutTable t(QStringLiteral("Unibanco header"), 320, join<R>({
        {c(1, 1, "0"), c(2, 1, "1"), c(3, 7, "REMESSA"), c(10, 2, "08"), c(12, 14, "CONTAS A PAGAR")},
        payingAccount(26),
        {palpha(37, 30, "RAZAO_SOCIAL_EMPRESA", Cut | Fold | Upper), c(67, 18, "409UNIBANCO       "),
         today(85, 6, dateDDMMYY), b(91, 224),
         c(315, 6, "000001")}}));
    return t;
}

const LayoutTable &settlement()
{
    static const LayoutTable t(QStringLiteral("Unibanco liquidação de títulos"), 320, join<R>({
        {c(1, 1, "1")}, payingAccount(2), payingAccount(13), payingAccount(24),
        {c(35, 2, "01"), b(37, 7), num(44, 25, "SEQUENCIAL_ITEM_PAGAMENTO", Trim), c(69, 2, "14"), c(71, 2, "01"),
         num(73, 11, "NOSSO_NUMERO", Cut), paymentDate(84, 6, dateDDMMYY), itemCents(90, 13, "VALOR_DOCUMENTO"),
         itemCents(103, 13, "VALOR_MORA"), c(116, 13, "0000000000000"), deductionsCents(129, 13), paidCents(142, 13),
         chargesCents(155, 13), b(168, 147), sequence(315, 6)}}));
    return t;
}

const LayoutTable &payment()
{
    static const LayoutTable t(QStringLiteral("Unibanco pagamento"), 320, join<R>({
        {c(1, 1, "2")}, payingAccount(2),
        {block(13, 38, [](const R &r) { return of(r).payee(); }, QStringLiteral("favorecido")),
         c(51, 1, "4"), c(52, 1, "0"),
         written(53, 1, Fill::Zeros, [](const R &r, QString &out) { firstInto(r, "CODIGO_COMPENSACAO", out); },
                 QStringLiteral("CODIGO_COMPENSACAO"), NeverLonger),
         written(54, 1, Fill::Zeros,
                 [](const R &r, QString &out) {
                     if (isCode(r.modality(), "03"))
                         out.append(u'0');
                     else
                         firstInto(r, "FINALIDADE_DOC", out);
                 },
                 QStringLiteral("FINALIDADE_DOC"), NeverLonger),
         paidCents(55, 13),
         block(68, 15, [](const R &r) { return of(r).identification(); }, QStringLiteral("identificação")),
         today(83, 6, dateDDMMYY),
         paymentDate(89, 6, dateDDMMYY),
         written(95, 30, Fill::Blanks,
                 [](const R &r, QString &out) { r.item->textInto(columnName(of(r).nameColumn), out); },
                 QStringLiteral("nome do favorecido"), Cut | Fold | Upper),
         block(125, 138, [](const R &r) { return of(r).block(); }, QStringLiteral("modalidade")),
         // Worked out from the rest of the detail once it is written.
         z(263, 18),
         block(281, 34, [](const R &r) { return of(r).tail(); }, QStringLiteral("complemento")),
         sequence(315, 6)}}));
    return t;
}

const LayoutTable &trailer()
{
    static const LayoutTable t(QStringLiteral("Unibanco trailer"), 320, {
        c(1, 1, "9"),
        numOf(2, 6, [](const R &r) { return QString::number(r.itemCount); }, QStringLiteral("QTD_PAGAMENTOS"), Cut),
        cents(8, 13, [](const R &r) { return r.fileTotal; }, QStringLiteral("ValorTotalArquivo")),
        sequence(21, 6),
        b(27, 288),
        sequence(315, 6),
    });
    return t;
}

} // namespace quira::remittance::layouts::unibanco
