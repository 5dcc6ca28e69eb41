// The records of Bradesco's CNAB 240 file, its Pix forms and its tax and bill segments.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/pix_payment.h"

namespace quira::remittance::cnab240::bradesco {

using namespace febraban;

namespace {

// Read once for the item's segment A (BradescoWriter::itemRecords).
const QString &modality(const R &r) { return r.itemModality; }

// The launch forms that state a TED's purpose and the account's kind.
bool statesAccountKind(const R &r) { return isOneOf(modality(r), {"03", "41", "43", "44"}); }

std::vector<Field> segmentAHead()
{
    return join<R>({detailPrefix("A"),
                    {F::constant(15, 15, "0"),
                     F::constant(16, 17, "00"),
                     // Always three digits.
                     F::number(18, 20,
                               [](const R &r, QString &out) {
                                   out.append(bradescoClearingCode(
                                       r.item->integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), modality(r)));
                               },
                               "câmara", NeverLonger)}});
}

// The purpose of a TED (220-224) and the account kind (225-240). The bank no longer
// takes DOCs: launch form 03 is a TED, and 218-219, once the DOC's purpose, are blanks.
std::vector<Field> segmentAPurposes()
{
    return {F::blanks(218, 219),
            F::text(220, 224,
                    [](const R &r, QString &out) {
                        if (!statesAccountKind(r))
                            return;
                        r.item->textInto(QStringLiteral("FINALIDADE_DOC"), out);
                        zeroFillInPlace(out, 5);
                    },
                    "FINALIDADE_DOC"),
            accountKind<statesAccountKind>(),
            F::blanks(227, 229),
            F::constant(230, 230, "0"),
            F::blanks(231, 240)};
}

// Informação 2 of a Pix transfer (178-217, G031 p. 86): the payee's CPF or CNPJ in 14
// digits, the ISPB of the payee's bank (8) and the kind of the account (2: 01 current,
// 02 payment, 03 savings). A key names the account and its bank itself: the bank's own
// returns of such a transfer hold blanks for the ISPB, whatever bank the row names.
std::vector<Field> pixInformation()
{
    return {F::number(178, 191,
                      [](const R &r, QString &out) {
                          r.item->textInto(QStringLiteral("CNPJ_FAVORECIDO"), out);
                          common::digitsAsNumberInPlace(out, 14);
                      },
                      "CNPJ_FAVORECIDO"),
            F::text(192, 199,
                    [](const R &r, QString &out) {
                        if (!isPixByAccountDetails(*r.item))
                            return;
                        r.item->textInto(QStringLiteral("CODIGO_ISPB"), out);
                        out = SomenteNumeros(out);
                        if (!out.isEmpty())
                            zeroFillInPlace(out, 8);
                    },
                    "CODIGO_ISPB"),
            // A row that states no kind is taken as the bank's own returns state a
            // transfer by key, a current account.
            F::text(200, 201,
                    [](const R &r) {
                        const QString kind = pixAccountKind(*r.item);
                        return kind.isEmpty() ? QStringLiteral("01") : kind;
                    },
                    "TIPO_CONTA", NeverLonger),
            F::blanks(202, 217)};
}

} // namespace

const Cnab240Table &fileHeader()
{
    static const Cnab240Table t("Bradesco header de arquivo", 240,
        febraban::fileHeader({F::accountText<"CODIGO_CONVENIO_PAGAMENTO">(33, 52),
                              F::text(103, 132,
                                      [](const R &) { return QStringLiteral("BANCO BRADESCO"); },
                                      "nome do banco"),
                              F::constant(164, 166, "089"),
                              F::constant(167, 171, "01600"),
                              pixReserved()}));
    return t;
}

const Cnab240Table &lotHeader()
{
    static const Cnab240Table t("Bradesco header de lote", 240,
        febraban::lotHeader(
            F::number(14, 16,
                      [](const R &r) {
                          const auto kind = bradescoLotKind(r.modality());
                          return kind ? QString::fromLatin1(kind->version) : QString();
                      },
                      "versão do lote"),
            F::text(33, 52,
                    [](const R &r) { return r.parameter->text(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")).left(9); },
                    "CODIGO_CONVENIO_PAGAMENTO"),
            {F::text(223, 224,
                     [](const R &r, QString &out) {
                         // A lot of slips, and one of QR codes paid as slips, states no
                         // form of payment: those places are reserved in the header of
                         // such a lot (layout 040, p. 24).
                         const auto kind = bradescoLotKind(r.modality());
                         if (!kind || (kind->form != BradescoForm::Slip && kind->form != BradescoForm::PixQrCode))
                             out.append(QLatin1StringView("01"));
                     },
                     "indicativo de forma de pagamento", NeverLonger),
             F::blanks(225, 240)}));
    return t;
}

const Cnab240Table &segmentA(bool pix, bool pixByAccount)
{
    static const Cnab240Table credit("Bradesco segmento A", 240,
        join<R>({segmentAHead(),
                 payeeAccount(),
                 segmentACredit(itemReference(74)),
                 {F::blanks(178, 217)},
                 segmentAPurposes()}));
    // The payee's bank, branch and account are numbers to the bank: zeros where the key
    // names the account.
    static const Cnab240Table pixA("Bradesco segmento A (Pix)", 240,
        join<R>({segmentAHead(),
                 {F::zeros(21, 23), F::zeros(24, 28), F::blanks(29, 29), F::zeros(30, 41), F::blanks(42, 43)},
                 segmentACredit(itemReference(74)),
                 pixInformation(),
                 segmentAPurposes()}));
    static const Cnab240Table pixAccount("Bradesco segmento A (Pix por dados bancários)", 240,
        join<R>({segmentAHead(),
                 payeeAccount(),
                 segmentACredit(itemReference(74)),
                 pixInformation(),
                 segmentAPurposes()}));
    if (!pix)
        return credit;
    return pixByAccount ? pixAccount : pixA;
}

const Cnab240Table &segmentB(bool pix)
{
    // The bank reads the ISPB of the payee's bank where FEBRABAN keeps blanks (233-240):
    // a TED to a bank without a clearing code goes by it.
    static const Cnab240Table credit("Bradesco segmento B", 240,
        join<R>({detailPrefix("B"), segmentBPayee(),
                 {F::zeros(196, 210),
                  F::blanks(211, 225),
                  F::constant(226, 226, "0"),
                  F::zeros(227, 232),
                  F::itemNumber<"CODIGO_ISPB">(233, 240, Digits)}}));
    // A Pix transfer's B: the kind of key (G100), the payee, a TXID and a message to the
    // receiver (both optional, left blank), the key in its kind's one form (or the
    // account kind of a transfer by account details, "05") and the payee bank's ISPB for
    // such a transfer.
    static const Cnab240Table pixB("Bradesco segmento B (Pix)", 240,
        join<R>({detailPrefix("B"),
                 {F::itemText<"TIPO_CHAVE">(15, 17),
                  personKindAt<"TIPO_PESSOA_FAVORECIDO">(18),
                  F::itemNumber<"CNPJ_FAVORECIDO">(19, 32, Digits | Cut),
                  F::blanks(33, 67),
                  F::blanks(68, 127),
                  F::text(128, 226,
                          [](const R &r) {
                              return isPixByAccountDetails(*r.item) ? pixAccountKind(*r.item) : pixKeyAsSent(*r.item);
                          },
                          "CHAVE_PIX"),
                  F::zeros(227, 232),
                  F::number(233, 240,
                            [](const R &r, QString &out) {
                                if (isPixByAccountDetails(*r.item))
                                    r.item->textInto(QStringLiteral("CODIGO_ISPB"), out);
                            },
                            "CODIGO_ISPB")}}));
    return pix ? pixB : credit;
}

const Cnab240Table &segmentJ(bool pix)
{
    static const Cnab240Table slip("Bradesco segmento J", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 15, "0"), F::constant(16, 17, "00"), slipBarCodeField<"DATA_VENCIMENTO_ORIGINAL">()},
                 segmentJTail(itemDate<"DATA_VENCIMENTO_ORIGINAL">(92), itemReference(183), F::blanks(203, 222))}));
    // A QR code has no bar code, and a Pix is in reais: "09" in 223-224 (G065), where a
    // slip states its code's currency.
    static const Cnab240Table pixJ("Bradesco segmento J (Pix)", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  F::constant(18, 61, "00000000000000000000000000000000000000000000")},
                 segmentJTail(itemDate<"DATA_VENCIMENTO_ORIGINAL">(92), itemReference(183), F::blanks(203, 222),
                              F::constant(223, 224, "09"))}));
    return pix ? pixJ : slip;
}

const Cnab240Table &segmentJ52(const QString &modality)
{
    static const Cnab240Table slip("Bradesco segmento J-52", 240,
        join<R>({segmentJ52Head(F::constant(16, 17, "00")), segmentJ52Drawer()}));
    // The Pix form (p. 27): a payer or payee the row names by no number is of kind "0"
    // (G005), whose zeros the bank reads as not given rather than as a CNPJ of no one.
    static const Cnab240Table pixQr("Bradesco segmento J-52 (Pix QR Code)", 240,
        join<R>({detailPrefix("J"),
                 {F::blanks(15, 15), F::constant(16, 17, "01")},
                 segmentJ52Parties(true),
                 pixQrCodeFields(210)}));
    return modality == QLatin1String("47") ? pixQr : slip;
}

const Cnab240Table &segmentO()
{
    static const Cnab240Table t("Bradesco segmento O", 240, febraban::segmentO(itemReference(123)));
    return t;
}

const Cnab240Table &segmentW()
{
    static const Cnab240Table t("Bradesco segmento W", 240, GeraSegmentoW(SegmentWForm::Bank));
    return t;
}

const Cnab240Table &segmentN(const QString &modality)
{
    static const TaxSegments tables(QStringLiteral("Bradesco"),
                                    itemReference(18),
                                    F::itemText<"CODIGO_RECEITA_TRIBUTO">(111, 116, Cut));
    return tables.of(modality);
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t("Bradesco trailer de lote", 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t("Bradesco trailer de arquivo", 240, febraban::fileTrailer());
    return t;
}

} // namespace quira::remittance::cnab240::bradesco
