#include "src/remittance/cnab240/itau_fields.h"

#include "src/remittance/pix_payment.h"

namespace quira::remittance::cnab240::itau {

namespace {

bool isPix(const R &r) { return r.modality() == QLatin1String("45") || r.modality() == QLatin1String("47"); }
bool isPixTransfer(const R &r) { return r.modality() == QLatin1String("45"); }
bool noAccount(const R &r) { return r.modality() == QLatin1String("02") || r.modality() == QLatin1String("10"); }
// A Pix transfer to the payee's account details rather than to a key (TIPO_CHAVE "05").
bool isPixToAccount(const R &r) { return isPixTransfer(r) && isPixByAccountDetails(*r.item); }

// The kind of transfer of a Pix (113-114, nota 36): by key "04"; to an account, its
// kind: "01" current, "PG" payment, "03" savings.
QString pixTransferKind(const R &r)
{
    if (!isPixToAccount(r))
        return QStringLiteral("04");
    const QString kind = pixAccountKind(*r.item);
    return kind == QLatin1String("02") ? QStringLiteral("PG") : kind;
}

// Debited company and account: positions 18-102 of the file and lot headers.
std::vector<Field> companyAccount()
{
    return join<R>({companyInscription(),
                    {F::blanks(33, 52),
                     F::accountNumber<"CODIGO_AGENCIA">(53, 57, Cut),
                     F::blanks(58, 58),
                     F::accountNumber<"NUMERO_CONTA">(59, 70, Cut),
                     F::blanks(71, 71),
                     F::accountNumber<"DIGITO_CONTA">(72, 72, Cut | Upper),
                     F::accountText<"RAZAO_SOCIAL_EMPRESA">(73, 102, Cut | Upper | Fold)}});
}

// Segment A around the payee's bank, branch and account (positions 21-43).
std::vector<Field> segmentAHead()
{
    return join<R>({detailPrefix("A"),
                    {F::constant(15, 17, "000"),
                     F::number(18, 20,
                               [](const R &r, QString &out) {
                                   out.append(QLatin1StringView(isPixTransfer(r) ? "009" : "000"));
                               },
                               "camara",
                               NeverLonger)}});
}

std::vector<Field> segmentATail()
{
    return {F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(44, 73, Cut | Upper | Fold),
            F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(74, 93, Trim),
            itemDate<"DATA_PAGAMENTO_SEM_FORMATO">(94),
            F::constant(102, 104, "009"),
            F::number(105, 112,
                      [](const R &r, QString &out) {
                          if (isPix(r))
                              r.item->textInto(QStringLiteral("CODIGO_ISPB"), out);
                      },
                      "CODIGO_ISPB"),
            F::text(113, 114,
                    [](const R &r) { return isPix(r) ? pixTransferKind(r) : QStringLiteral("00"); },
                    "tipo de conta Pix", NeverLonger),
            F::constant(115, 119, "00000"),
            F::cents<paidAmount>(120, 134, "VALOR_BRUTO"),
            F::blanks(135, 149),
            F::blanks(150, 154),
            F::constant(155, 162, "00000000"),
            F::constant(163, 177, "000000000000000"),
            F::blanks(178, 195),
            F::blanks(196, 197),
            F::constant(198, 203, "000000"),
            payeeTaxNumber(204),
            F::blanks(218, 219),
            F::blanks(220, 224),
            F::blanks(225, 229),
            F::constant(230, 230, "0"),
            F::blanks(231, 240)};
}

// The payee's trimmed account digit in two places, a single one after a blank.
void otherBankDigit(const R &r, QString &out)
{
    r.item->textInto(QStringLiteral("DIGITO_CONTA_CORRENTE"), out);
    out = std::move(out).trimmed();
    if (out.size() >= 2)
        out.truncate(2);
    else
        out.insert(0, QString(2 - out.size(), u' '));
}

// Segment B's 128-227: the Pix key of a transfer in its kind's one form (nota 40: a
// CPF or CNPJ without dots or dashes, an e-mail as the payee registered it), none for a
// transfer to the account's details; the payee's e-mail otherwise. That e-mail is cut
// before its upper case, which may lengthen it ('ß'), so the bank may still be told of
// one too long.
Field payeeKeyOrEmail()
{
    Field f = F::text(128, 227,
                      [](const R &r, QString &out) {
                          if (isPixTransfer(r)) {
                              if (!isPixByAccountDetails(*r.item))
                                  out.append(pixKeyAsSent(*r.item));
                              return;
                          }
                          r.item->textInto(QStringLiteral("EMAIL_FORNECEDOR"), out);
                          out = foldText(std::move(out));
                          out.truncate(100);
                          out = upperText(std::move(out));
                      },
                      "CHAVE_PIX");
    return f;
}

bool pixQrCode(const R &r) { return r.modality() == QLatin1String("47"); }

// A slip's nominal value, discount and charges add up to the amount paid; a QR code is
// paid at its amount, with neither.
std::vector<Field> segmentJTail()
{
    return {F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(62, 91, Cut | Upper | Fold),
            itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(92),
            F::amount(100, 114,
                      [](const R &r, QString &out) { appendCents(out, pixQrCode(r) ? r.paid : r.document); },
                      "valor do título"),
            F::amount(115, 129,
                      [](const R &r, QString &out) {
                          appendCents(out, pixQrCode(r) ? rtl::Currency() : r.adjustment.deductions());
                      },
                      "descontos"),
            F::amount(130, 144,
                      [](const R &r, QString &out) {
                          appendCents(out, pixQrCode(r) ? rtl::Currency() : r.adjustment.charges());
                      },
                      "acréscimos"),
            paymentDate(145),
            amountPaid(153),
            F::constant(168, 182, "000000000000000"),
            F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(183, 202, Cut | Upper | Fold),
            F::blanks(203, 215),
            F::blanks(216, 230),
            F::blanks(231, 240)};
}

std::vector<Field> segmentJ52Head()
{
    return join<R>({detailPrefix("J"),
                    {F::constant(15, 17, "000")},
                    segmentJ52Parties()});
}

std::vector<Field> lotTrailerHead()
{
    return join<R>({lotNumberAndType("5"),
                    {F::blanks(9, 17),
                     F::number(18, 23,
                               [](const R &r) { return QString::number(qint64(r.lotRecords)); },
                               "registros do lote")}});
}

Field lotAmount(int s, int w)
{
    return F::cents<lotAmountOf>(s, s + w - 1, "total do lote");
}

} // namespace

const ItauTable &fileHeader()
{
    static const ItauTable t("Itaú header de arquivo", 240,
        join<R>({{F::constant(1, 3, "341"),
                  F::constant(4, 7, "0000"),
                  F::constant(8, 8, "0"),
                  F::blanks(9, 14),
                  F::constant(15, 17, "080")},
                 companyAccount(),
                 {F::text(103, 132, [](const R &) { return QStringLiteral("BANCO ITAU SA"); }, "nome do banco"),
                  F::blanks(133, 142),
                  F::constant(143, 143, "1"),
                  F::number(144, 151, [](const R &r) { return dateDDMMYYYY(r.today); }, "data de geração"),
                  F::number(152, 157, [](const R &r) { return timeHHMMSS(r.now); }, "hora de geração"),
                  F::constant(158, 166, "000000000"),
                  F::constant(167, 171, "00000"),
                  F::blanks(172, 240)}}));
    return t;
}

namespace {
// Itaú takes IPTU (19) and GNRE and the taxes with a bar code (91) only in a lot of
// taxes ("22"), whatever service the row names: another answers "TIPO X FORMA NÃO
// COMPATÍVEL".
QString lotServiceType(const R &r)
{
    if (isOneOf(r.lot->modalidade, {"19", "91"}))
        return QStringLiteral("22");
    return r.lot->finalidade;
}
} // namespace

const ItauTable &lotHeader()
{
    static const ItauTable t("Itaú header de lote", 240,
        join<R>({lotNumberAndType("1"),
                 {F::constant(9, 9, "C"),
                  F::number(10, 11, lotServiceType, "FINALIDADE_DOC"),
                  F::number(12, 13, [](const R &r) { return r.lot->modalidade; }, "MODALIDADE_PAGAMENTO"),
                  F::text(14, 16,
                          [](const R &r) { return QString::fromLatin1(itauLotLayout(r.modality())); },
                          "layout do lote"),
                  F::blanks(17, 17)},
                 companyAccount(),
                 {F::blanks(103, 132),
                  F::blanks(133, 142),
                  F::accountText<"ENDERECO">(143, 172, Cut | Upper | Fold),
                  F::constant(173, 177, "00000"),
                  F::blanks(178, 192),
                  F::accountText<"CIDADE">(193, 212, Cut | Upper | Fold),
                  F::accountNumber<"CEP">(213, 217),
                  F::accountNumber<"COMPLEMENTO_CEP">(218, 220),
                  F::accountText<"UF">(221, 222, Cut | Upper | Fold),
                  F::blanks(223, 230),
                  F::blanks(231, 240)}}));
    return t;
}

namespace {

// The payee's bank, branch and account (21-43, nota 11) at Itaú, and at another bank.
std::vector<Field> itauPayeeAccount()
{
    return {F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(21, 23),
            F::constant(24, 24, "0"),
            F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(25, 28, Cut),
            F::blanks(29, 29),
            F::constant(30, 36, "0000000"),
            F::number(37, 41,
                      [](const R &r, QString &out) {
                          if (!noAccount(r))
                              r.item->textInto(QStringLiteral("CONTA_CORRENTE"), out);
                      },
                      "CONTA_CORRENTE"),
            F::blanks(42, 42),
            F::text(43, 43,
                    [](const R &r, QString &out) {
                        if (noAccount(r)) {
                            out.append(QLatin1Char('0'));
                            return;
                        }
                        r.item->textInto(QStringLiteral("DIGITO_CONTA_CORRENTE"), out);
                        out = std::move(out).trimmed();
                        out.truncate(1);
                    },
                    "DIGITO_CONTA_CORRENTE", NeverLonger)};
}

std::vector<Field> otherBankAccount()
{
    return {F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(21, 23),
            F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(24, 28, Cut),
            F::blanks(29, 29),
            F::itemNumber<"CONTA_CORRENTE">(30, 41, Cut),
            F::text(42, 43, otherBankDigit, "DIGITO_CONTA_CORRENTE", NeverLonger)};
}

// A payment account takes the 20 places whole, its digit last (nota 11, "Conta
// Pagamento").
std::vector<Field> paymentAccount()
{
    return {F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(21, 23),
            F::number(24, 43,
                      [](const R &r, QString &out) {
                          r.item->textInto(QStringLiteral("CONTA_CORRENTE"), out);
                          out = SomenteNumeros(out + r.item->text(QStringLiteral("DIGITO_CONTA_CORRENTE")));
                      },
                      "CONTA_CORRENTE")};
}

} // namespace

const ItauTable &segmentA(const R &r)
{
    static const ItauTable pix("Itaú segmento A (Pix)", 240,
        // The payee's bank is a number to the bank; the key names the account, which is
        // then left out.
        join<R>({segmentAHead(), {F::zeros(21, 23), F::blanks(24, 43)}, segmentATail()}));
    static const ItauTable itauPayee("Itaú segmento A (favorecido Itaú)", 240,
        join<R>({segmentAHead(), itauPayeeAccount(), segmentATail()}));
    static const ItauTable otherBank("Itaú segmento A (outro banco)", 240,
        join<R>({segmentAHead(), otherBankAccount(), segmentATail()}));
    static const ItauTable pixPaymentAccount("Itaú segmento A (Pix para conta pagamento)", 240,
        join<R>({segmentAHead(), paymentAccount(), segmentATail()}));
    if (isPixTransfer(r) && !isPixToAccount(r))
        return pix;
    if (isPixToAccount(r) && pixAccountKind(*r.item) == QLatin1String("02"))
        return pixPaymentAccount;
    return r.item->integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 341 ? itauPayee : otherBank;
}

const ItauTable &segmentB(const R &r)
{
    static const ItauTable t("Itaú segmento B", 240,
        join<R>({detailPrefix("B"),
                 {F::blanks(15, 17),
                  personKindAt<"TIPO_PESSOA_FAVORECIDO">(18),
                  payeeTaxNumber(19)},
                 payeeAddress(),
                 {payeeKeyOrEmail(),
                  F::blanks(228, 230),
                  F::blanks(231, 240)}}));
    // A Pix transfer's B holds the TXID and a message to the receiver where the others
    // hold the address: a key transfer has neither.
    static const ItauTable pix("Itaú segmento B (Pix)", 240,
        join<R>({detailPrefix("B"),
                 // The kind of a key (nota 37); a transfer to the account's details has none.
                 {F::text(15, 16,
                          [](const R &r, QString &out) {
                              if (!isPixByAccountDetails(*r.item))
                                  r.item->textInto(QStringLiteral("TIPO_CHAVE"), out);
                          },
                          "TIPO_CHAVE"),
                  F::blanks(17, 17),
                  personKindAt<"TIPO_PESSOA_FAVORECIDO">(18),
                  payeeTaxNumber(19),
                  F::blanks(33, 62),
                  F::blanks(63, 127),
                  payeeKeyOrEmail(),
                  F::blanks(228, 230),
                  F::blanks(231, 240)}}));
    return isPixTransfer(r) ? pix : t;
}

const ItauTable &segmentJ(const R &r)
{
    static const ItauTable slip("Itaú segmento J", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 17, "000")},
                 slipBarCodeParts(),
                 segmentJTail()}));
    static const ItauTable stored("Itaú segmento J (código do boleto)", 240,
        join<R>({detailPrefix("J"), {F::constant(15, 17, "000"), storedSlipCodeField()}, segmentJTail()}));
    static const ItauTable pixQr("Itaú segmento J (Pix QR Code)", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 17, "000"), F::constant(18, 61, "00000000000000000000000000000000000000000000")},
                 segmentJTail()}));
    if (pixQrCode(r))
        return pixQr;
    return storedSlipCode(*r.item).isEmpty() ? slip : stored;
}

const ItauTable &segmentJ52(const R &)
{
    static const ItauTable drawer("Itaú segmento J-52", 240,
        join<R>({segmentJ52Head(),
                 // A slip without a drawer states none: a kind must match its number, and
                 // zeros are no one's (Itaú refuses a CNPJ kind with them).
                 {namedPersonKindAt<"TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR">(132),
                  F::itemNumber<"CNPJ_CPF_SACADOR">(133, 147, Digits | Cut),
                  F::itemText<"RAZAO_SOCIAL_SACADOR">(148, 187, Fold | Cut | Upper),
                  F::blanks(188, 240)}}));
    return drawer;
}

const ItauTable &segmentJ52Pix()
{
    static const ItauTable t("Itaú segmento J-52 (Pix QR Code)", 240,
        join<R>({segmentJ52Head(), pixQrCodeFields(208)}));
    return t;
}

const ItauTable &segmentO()
{
    static const ItauTable t("Itaú segmento O", 240,
        join<R>({detailPrefix("O"),
                 {F::constant(15, 17, "000"),
                  F::itemText<"LINHA_DIGITAVEL_BOLETO">(18, 65, Cut),
                  F::itemText<"NOME_CONTRIBUINTE">(66, 95, Cut | Upper | Fold),
                  itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(96),
                  F::constant(104, 106, "REA"),
                  // A quantity of currency is stated only for a bill in another currency.
                  F::zeros(107, 121),
                  amountPaid(122),
                  paymentDate(137),
                  F::constant(145, 159, "000000000000000"),
                  F::blanks(160, 174),
                  F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(175, 194, Trim),
                  F::blanks(195, 215),
                  F::blanks(216, 230),
                  F::blanks(231, 240)}}));
    return t;
}

const ItauTable &lotTrailer(const R &r)
{
    static const ItauTable aForm("Itaú trailer de lote", 240,
        join<R>({lotTrailerHead(),
                 {lotAmount(24, 18),
                  F::constant(42, 59, "000000000000000000"),
                  F::blanks(60, 230),
                  F::blanks(231, 240)}}));
    static const ItauTable oForm("Itaú trailer de lote (concessionárias)", 240,
        join<R>({lotTrailerHead(), {lotAmount(24, 18), F::zeros(42, 56), F::blanks(57, 230), F::blanks(231, 240)}}));
    // The sums of what the lot's segments N state.
    static const ItauTable nForm("Itaú trailer de lote (tributos)", 240,
        join<R>({lotTrailerHead(),
                 {F::cents<lotPrincipalOf>(24, 37, "total do valor principal"),
                  // A GPS lot states here the sum of its payments; an IPVA lot its discounts.
                  F::amount(38, 51,
                            [](const R &r, QString &out) {
                                appendCents(out, r.modality() == QLatin1String("17") ? r.lotAmount : r.lotOthers);
                            },
                            "outras entidades"),
                  F::cents<lotChargesOf>(52, 65, "acréscimos"),
                  lotAmount(66, 14),
                  F::blanks(80, 230),
                  F::blanks(231, 240)}}));
    if (r.marker.startsWith(QLatin1Char('N')))
        return nForm;
    return r.marker == QLatin1String("O") ? oForm : aForm;
}

const ItauTable &fileTrailer()
{
    static const ItauTable t("Itaú trailer de arquivo", 240,
        {F::constant(1, 3, "341"), F::constant(4, 7, "9999"), F::constant(8, 8, "9"), F::blanks(9, 17),
         F::number(18, 23, [](const R &r) { return QString::number(r.qtdeLotes); }, "QTDE_LOTES"),
         F::number(24, 29,
                   [](const R &r) { return QString::number(qint64(r.qtdeRegistrosArquivo)); },
                   "registros do arquivo"),
         F::blanks(30, 240)});
    return t;
}

} // namespace quira::remittance::cnab240::itau
