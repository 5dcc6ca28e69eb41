#include "src/remittance/cnab240/itau_fields.h"

#include "src/remittance/pix_payment.h"

namespace quira::remittance::cnab240::itau {

using namespace itau_fields;

namespace {

bool isPix(const R &r) { return r.modality() == QLatin1String("45") || r.modality() == QLatin1String("47"); }
bool isPixTransfer(const R &r) { return r.modality() == QLatin1String("45"); }
bool noAccount(const R &r) { return r.modality() == QLatin1String("02") || r.modality() == QLatin1String("10"); }

// Debited company and account: positions 18-102 of the file and lot headers.
std::vector<F> companyAccount()
{
    return join<R>({companyInscription(),
                    {b(33, 20),
                     pnum(53, 5, "CODIGO_AGENCIA", Cut),
                     b(58, 1),
                     pnum(59, 12, "NUMERO_CONTA", Cut),
                     b(71, 1),
                     pnum(72, 1, "DIGITO_CONTA", Cut | Upper),
                     palpha(73, 30, "RAZAO_SOCIAL_EMPRESA", Cut | Upper | Fold)}});
}

// Segment A around the payee's bank, branch and account (positions 21-43).
std::vector<F> segmentAHead()
{
    return join<R>({detailPrefix("A"),
                    {c(15, 3, "000"),
                     written(18, 3, Fill::Zeros,
                             [](const R &r, QString &out) { out.append(QLatin1StringView(isPixTransfer(r) ? "009" : "000")); },
                             QStringLiteral("camara"), NeverLonger)}});
}

std::vector<F> segmentATail()
{
    return {alpha(44, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
            alpha(74, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Trim),
            itemDate(94, "DATA_PAGAMENTO_SEM_FORMATO"),
            c(102, 3, "009"),
            written(105, 8, Fill::Zeros,
                    [](const R &r, QString &out) {
                        if (isPix(r))
                            r.item->textInto(QStringLiteral("CODIGO_ISPB"), out);
                    },
                    QStringLiteral("CODIGO_ISPB")),
            written(113, 2, Fill::Zeros,
                    [](const R &r, QString &out) {
                        if (isPix(r))
                            out.append(QLatin1StringView("04"));
                    },
                    QStringLiteral("tipo de conta Pix"), NeverLonger),
            c(115, 5, "00000"),
            cents(120, 15, [](const R &r) { return r.paid; }, QStringLiteral("VALOR_BRUTO")),
            b(135, 15),
            b(150, 5),
            c(155, 8, "00000000"),
            c(163, 15, "000000000000000"),
            b(178, 18),
            b(196, 2),
            c(198, 6, "000000"),
            payeeTaxNumber(204),
            b(218, 2),
            b(220, 5),
            b(225, 5),
            c(230, 1, "0"),
            b(231, 10)};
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

// Segment B's 128-227: the Pix key of a transfer, the payee's e-mail otherwise. The
// e-mail is cut before its upper case, which may lengthen it ('ß'), so the bank may still
// be told of one too long.
F payeeKeyOrEmail()
{
    F f = written(128, 100, Fill::Blanks,
                  [](const R &r, QString &out) {
                      if (isPixTransfer(r)) {
                          r.item->textInto(QStringLiteral("CHAVE_PIX"), out);
                      } else {
                          r.item->textInto(QStringLiteral("EMAIL_FORNECEDOR"), out);
                          out = foldText(std::move(out));
                          out.truncate(100);
                      }
                      out = upperText(std::move(out));
                  },
                  QStringLiteral("CHAVE_PIX"));
    // The check only asks whether the text fits. Plain ASCII keeps its length through the
    // folding and the upper case, so a key of at most 100 such characters fits, and so does
    // any e-mail of them, cut to 100; what the row cannot tell so is written to be sure.
    f.length = [](const R &r) {
        if (isPixTransfer(r))
            return r.item->plainTextWithin(QStringLiteral("CHAVE_PIX"), 100) ? 100 : -1;
        return r.item->plainTextWithin(QStringLiteral("EMAIL_FORNECEDOR"), 100) ? 100 : -1;
    };
    return f;
}

bool pixQrCode(const R &r) { return r.modality() == QLatin1String("47"); }

// A slip's nominal value, discount and charges add up to the amount paid; a QR code is
// paid at its amount, with neither.
std::vector<F> segmentJTail()
{
    return {alpha(62, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
            itemDate(92, "DATA_VENCIMENTO_SEM_FORMATO"),
            cents(100, 15, [](const R &r) { return pixQrCode(r) ? r.paid : r.document; }, QStringLiteral("valor do título")),
            cents(115, 15, [](const R &r) { return pixQrCode(r) ? rtl::Currency() : r.adjustment.deductions(); },
                  QStringLiteral("descontos")),
            cents(130, 15, [](const R &r) { return pixQrCode(r) ? rtl::Currency() : r.adjustment.charges(); },
                  QStringLiteral("acréscimos")),
            paymentDate(145),
            amountPaid(153),
            c(168, 15, "000000000000000"),
            alpha(183, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Cut | Upper | Fold),
            b(203, 13),
            b(216, 15),
            b(231, 10)};
}

std::vector<F> segmentJ52Head()
{
    return join<R>({detailPrefix("J"),
                    {c(15, 3, "000"),
                     c(18, 2, "52"),
                     personKindAt(20, "TIPO_PESSOA_PAGADOR"),
                     num(21, 15, "CNPJ_CPF_PAGADOR", Digits | Cut),
                     alpha(36, 40, "RAZAO_SOCIAL_PAGADOR", Fold | Cut | Upper),
                     personKindAt(76, "TIPO_PESSOA_FAVORECIDO"),
                     num(77, 15, "CNPJ_FAVORECIDO", Digits | Cut),
                     alpha(92, 40, "RAZAO_SOCIAL_FAVORECIDO", Fold | Cut | Upper)}});
}

std::vector<F> lotTrailerHead()
{
    return join<R>({lotNumberAndType("5"),
                    {b(9, 9),
                     numOf(18, 6, [](const R &r) { return QString::number(qint64(r.lotRecords)); },
                           QStringLiteral("registros do lote"))}});
}

F lotAmount(int s, int w)
{
    return cents(s, w, [](const R &r) { return r.lotAmount; }, QStringLiteral("total do lote"));
}

} // namespace

const ItauTable &fileHeader()
{
    static const ItauTable t(QStringLiteral("Itaú header de arquivo"), 240,
        join<R>({{c(1, 3, "341"), c(4, 4, "0000"), c(8, 1, "0"), b(9, 6), c(15, 3, "080")},
                 companyAccount(),
                 {alphaOf(103, 30, [](const R &) { return QStringLiteral("BANCO ITAU SA"); }, QStringLiteral("nome do banco")),
                  b(133, 10),
                  c(143, 1, "1"),
                  numOf(144, 8, [](const R &r) { return dateDDMMYYYY(r.today); }, QStringLiteral("data de geração")),
                  numOf(152, 6, [](const R &r) { return timeHHMMSS(r.now); }, QStringLiteral("hora de geração")),
                  c(158, 9, "000000000"),
                  c(167, 5, "00000"),
                  b(172, 69)}}));
    return t;
}

const ItauTable &lotHeader()
{
    static const ItauTable t(QStringLiteral("Itaú header de lote"), 240,
        join<R>({lotNumberAndType("1"),
                 {c(9, 1, "C"),
                  numOf(10, 2, [](const R &r) { return r.lot->finalidade; }, QStringLiteral("FINALIDADE_DOC")),
                  numOf(12, 2, [](const R &r) { return r.lot->modalidade; }, QStringLiteral("MODALIDADE_PAGAMENTO")),
                  alphaOf(14, 3, [](const R &r) { return QString::fromLatin1(itauLotLayout(r.modality())); },
                          QStringLiteral("layout do lote")),
                  b(17, 1)},
                 companyAccount(),
                 {b(103, 30),
                  b(133, 10),
                  palpha(143, 30, "ENDERECO", Cut | Upper | Fold),
                  c(173, 5, "00000"),
                  b(178, 15),
                  palpha(193, 20, "CIDADE", Cut | Upper | Fold),
                  pnum(213, 5, "CEP"),
                  pnum(218, 3, "COMPLEMENTO_CEP"),
                  palpha(221, 2, "UF", Cut | Upper | Fold),
                  b(223, 8),
                  b(231, 10)}}));
    return t;
}

const ItauTable &segmentA(const R &r)
{
    static const ItauTable pix(QStringLiteral("Itaú segmento A (Pix)"), 240,
        // The payee's bank is a number to the bank; the key names the account, which is
        // then left out.
        join<R>({segmentAHead(), {z(21, 3), b(24, 20)}, segmentATail()}));
    static const ItauTable itauPayee(QStringLiteral("Itaú segmento A (favorecido Itaú)"), 240,
        join<R>({segmentAHead(),
                 {num(21, 3, "CODIGO_BANCO_FORNECEDOR"),
                  c(24, 1, "0"),
                  num(25, 4, "CODIGO_AGENCIA_FORNECEDOR", Cut),
                  b(29, 1),
                  c(30, 7, "0000000"),
                  written(37, 5, Fill::Zeros,
                          [](const R &r, QString &out) {
                              if (!noAccount(r))
                                  r.item->textInto(QStringLiteral("CONTA_CORRENTE"), out);
                          },
                          QStringLiteral("CONTA_CORRENTE")),
                  b(42, 1),
                  written(43, 1, Fill::Blanks,
                          [](const R &r, QString &out) {
                              if (noAccount(r)) {
                                  out.append(QLatin1Char('0'));
                                  return;
                              }
                              r.item->textInto(QStringLiteral("DIGITO_CONTA_CORRENTE"), out);
                              out = std::move(out).trimmed();
                              out.truncate(1);
                          },
                          QStringLiteral("DIGITO_CONTA_CORRENTE"), NeverLonger)},
                 segmentATail()}));
    static const ItauTable otherBank(QStringLiteral("Itaú segmento A (outro banco)"), 240,
        join<R>({segmentAHead(),
                 {num(21, 3, "CODIGO_BANCO_FORNECEDOR"),
                  num(24, 5, "CODIGO_AGENCIA_FORNECEDOR", Cut),
                  b(29, 1),
                  num(30, 12, "CONTA_CORRENTE", Cut),
                  written(42, 2, Fill::Blanks, otherBankDigit, QStringLiteral("DIGITO_CONTA_CORRENTE"), NeverLonger)},
                 segmentATail()}));
    if (isPixTransfer(r))
        return pix;
    return r.item->integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 341 ? itauPayee : otherBank;
}

const ItauTable &segmentB(const R &r)
{
    static const ItauTable t(QStringLiteral("Itaú segmento B"), 240,
        join<R>({detailPrefix("B"),
                 {b(15, 3),
                  personKindAt(18, "TIPO_PESSOA_FAVORECIDO"),
                  payeeTaxNumber(19)},
                 payeeAddress(),
                 {payeeKeyOrEmail(),
                  b(228, 3),
                  b(231, 10)}}));
    // A Pix transfer's B holds the TXID and a message to the receiver where the others
    // hold the address: a key transfer has neither.
    static const ItauTable pix(QStringLiteral("Itaú segmento B (Pix)"), 240,
        join<R>({detailPrefix("B"),
                 {alpha(15, 2, "TIPO_CHAVE"),
                  b(17, 1),
                  personKindAt(18, "TIPO_PESSOA_FAVORECIDO"),
                  payeeTaxNumber(19),
                  b(33, 30),
                  b(63, 65),
                  payeeKeyOrEmail(),
                  b(228, 3),
                  b(231, 10)}}));
    return isPixTransfer(r) ? pix : t;
}

const ItauTable &segmentJ(const R &r)
{
    static const ItauTable slip(QStringLiteral("Itaú segmento J"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 3, "000"),
                  num(18, 3, "CODIGO_BANCO_FORNECEDOR"),
                  c(21, 1, "9"),
                  num(22, 1, "DIGITO_CODIGO_BARRA", Cut),
                  num(23, 4, "FATOR_VENCIMENTO"),
                  itemCents(27, 10, "VALOR_DOCUMENTO"),
                  alpha(37, 25, "CAMPO_LIVRE", Fold | Upper)},
                 segmentJTail()}));
    static const ItauTable stored(QStringLiteral("Itaú segmento J (código do boleto)"), 240,
        join<R>({detailPrefix("J"), {c(15, 3, "000"), storedSlipCodeField()}, segmentJTail()}));
    static const ItauTable pixQr(QStringLiteral("Itaú segmento J (Pix QR Code)"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 3, "000"), c(18, 44, "00000000000000000000000000000000000000000000")},
                 segmentJTail()}));
    if (pixQrCode(r))
        return pixQr;
    return storedSlipCode(*r.item).isEmpty() ? slip : stored;
}

const ItauTable &segmentJ52(const R &)
{
    static const ItauTable drawer(QStringLiteral("Itaú segmento J-52"), 240,
        join<R>({segmentJ52Head(),
                 {personKindAt(132, "TIPO_PESSOA_SACADOR"),
                  num(133, 15, "CNPJ_CPF_SACADOR", Digits | Cut),
                  alpha(148, 40, "RAZAO_SOCIAL_SACADOR", Fold | Cut | Upper),
                  b(188, 53)}}));
    return drawer;
}

const ItauTable &segmentJ52Pix()
{
    // What the bank reads of the QR code: the location of a dynamic code or the key of a
    // static one, and its TXID, not the code's whole text.
    static const ItauTable t(QStringLiteral("Itaú segmento J-52 (Pix QR Code)"), 240,
        join<R>({segmentJ52Head(),
                 {written(132, 77, Fill::Blanks,
                          [](const R &r, QString &out) {
                              out.append(pixQrCodeParts(r.item->text(QStringLiteral("PIX_QRCODE"))).locationOrKey);
                          },
                          QStringLiteral("URL ou chave do Pix QR-CODE")),
                  written(209, 32, Fill::Blanks,
                          [](const R &r, QString &out) {
                              out.append(pixQrCodeParts(r.item->text(QStringLiteral("PIX_QRCODE"))).txid);
                          },
                          QStringLiteral("TXID do Pix QR-CODE"))}}));
    return t;
}

const ItauTable &segmentO()
{
    static const ItauTable t(QStringLiteral("Itaú segmento O"), 240,
        join<R>({detailPrefix("O"),
                 {c(15, 3, "000"),
                  alpha(18, 48, "LINHA_DIGITAVEL_BOLETO", Cut),
                  alpha(66, 30, "NOME_CONTRIBUINTE", Cut | Upper | Fold),
                  itemDate(96, "DATA_VENCIMENTO_SEM_FORMATO"),
                  c(104, 3, "REA"),
                  // A quantity of currency is stated only for a bill in another currency.
                  z(107, 15),
                  amountPaid(122),
                  paymentDate(137),
                  c(145, 15, "000000000000000"),
                  b(160, 15),
                  alpha(175, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Trim),
                  b(195, 21),
                  b(216, 15),
                  b(231, 10)}}));
    return t;
}

const ItauTable &lotTrailer(const R &r)
{
    static const ItauTable aForm(QStringLiteral("Itaú trailer de lote"), 240,
        join<R>({lotTrailerHead(), {lotAmount(24, 18), c(42, 18, "000000000000000000"), b(60, 171), b(231, 10)}}));
    static const ItauTable oForm(QStringLiteral("Itaú trailer de lote (concessionárias)"), 240,
        join<R>({lotTrailerHead(), {lotAmount(24, 18), z(42, 15), b(57, 174), b(231, 10)}}));
    // The sums of what the lot's segments N state.
    static const ItauTable nForm(QStringLiteral("Itaú trailer de lote (tributos)"), 240,
        join<R>({lotTrailerHead(),
                 {cents(24, 14, [](const R &r) { return r.lotPrincipal; }, QStringLiteral("total do valor principal")),
                  // A GPS lot states here the sum of its payments; an IPVA lot its discounts.
                  cents(38, 14, [](const R &r) { return r.modality() == QLatin1String("17") ? r.lotAmount : r.lotOthers; },
                        QStringLiteral("outras entidades")),
                  cents(52, 14, [](const R &r) { return r.lotCharges; }, QStringLiteral("acréscimos")),
                  lotAmount(66, 14),
                  b(80, 151),
                  b(231, 10)}}));
    if (r.marker.startsWith(QLatin1Char('N')))
        return nForm;
    return r.marker == QLatin1String("O") ? oForm : aForm;
}

const ItauTable &fileTrailer()
{
    static const ItauTable t(QStringLiteral("Itaú trailer de arquivo"), 240,
        {c(1, 3, "341"), c(4, 4, "9999"), c(8, 1, "9"), b(9, 9),
         numOf(18, 6, [](const R &r) { return QString::number(r.qtdeLotes); }, QStringLiteral("QTDE_LOTES")),
         numOf(24, 6, [](const R &r) { return QString::number(qint64(r.qtdeRegistrosArquivo)); },
               QStringLiteral("registros do arquivo")),
         b(30, 211)});
    return t;
}

} // namespace quira::remittance::cnab240::itau
