// The records of Bradesco's CNAB 240 file, its Pix forms and its tax and bill segments.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/pix_payment.h"

namespace quira::remittance::cnab240::bradesco {

using namespace febraban;

namespace {

// Read once for the item's segment A (BradescoWriter::itemRecords).
const QString &modality(const R &r) { return r.itemModality; }

std::vector<F> segmentAHead()
{
    return join<R>({detailPrefix("A"),
                    {c(15, 1, "0"),
                     c(16, 2, "00"),
                     // Always three digits.
                     written(18, 3, Fill::Zeros,
                             [](const R &r, QString &out) {
                                 out.append(bradescoClearingCode(
                                     r.item->integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), modality(r)));
                             },
                             QStringLiteral("câmara"), NeverLonger)}});
}

// The purpose of a TED (220-224) and the account kind (225-240). The bank no longer
// takes DOCs: launch form 03 is a TED, and 218-219, once the DOC's purpose, are blanks.
std::vector<F> segmentAPurposes()
{
    auto purpose = [](int s, int w, std::initializer_list<const char *> codes) {
        std::vector<const char *> forms(codes);
        return written(s, w, Fill::Blanks,
                       [w, forms](const R &r, QString &out) {
                           const QString &m = modality(r);
                           for (const char *f : forms) {
                               if (m == QLatin1String(f)) {
                                   r.item->textInto(QStringLiteral("FINALIDADE_DOC"), out);
                                   zeroFillInPlace(out, w);
                                   return;
                               }
                           }
                       },
                       QStringLiteral("FINALIDADE_DOC"));
    };
    return {b(218, 2),
            purpose(220, 5, {"03", "41", "43", "44"}),
            accountKind([](const R &r) { return isOneOf(modality(r), {"03", "41", "43", "44"}); }),
            b(227, 3),
            c(230, 1, "0"),
            b(231, 10)};
}

} // namespace

const Cnab240Table &fileHeader()
{
    static const Cnab240Table t(QStringLiteral("Bradesco header de arquivo"), 240,
        febraban::fileHeader({palpha(33, 20, "CODIGO_CONVENIO_PAGAMENTO"),
                              alphaOf(103, 30, [](const R &) { return QStringLiteral("BANCO BRADESCO"); },
                                      QStringLiteral("nome do banco")),
                              c(164, 3, "089"),
                              c(167, 5, "01600"),
                              pixReserved()}));
    return t;
}

const Cnab240Table &lotHeader()
{
    static const Cnab240Table t(QStringLiteral("Bradesco header de lote"), 240,
        febraban::lotHeader(
            numOf(14, 3,
                  [](const R &r) {
                      const auto kind = bradescoLotKind(r.modality());
                      return kind ? QString::fromLatin1(kind->version) : QString();
                  },
                  QStringLiteral("versão do lote")),
            alphaOf(33, 20, [](const R &r) { return r.parameter->text(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")).left(9); },
                    QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")),
            {written(223, 2, Fill::Blanks,
                     [](const R &r, QString &out) {
                         // A lot of slips states no form of payment: those places are
                         // reserved in its header.
                         const auto kind = bradescoLotKind(r.modality());
                         if (!kind || kind->form != BradescoForm::Slip)
                             out.append(QLatin1StringView("01"));
                     },
                     QStringLiteral("indicativo de forma de pagamento"), NeverLonger),
             b(225, 16)}));
    return t;
}

const Cnab240Table &segmentA(bool pix, bool pixByAccount)
{
    static const Cnab240Table credit(QStringLiteral("Bradesco segmento A"), 240,
        join<R>({segmentAHead(), payeeAccount(), segmentACredit(itemReference(74)), {b(178, 40)}, segmentAPurposes()}));
    // The payee's bank, branch and account are numbers to the bank: zeros where the key
    // names the account.
    static const Cnab240Table pixA(QStringLiteral("Bradesco segmento A (Pix)"), 240,
        join<R>({segmentAHead(),
                 {z(21, 3), z(24, 5), b(29, 1), z(30, 12), b(42, 2)},
                 segmentACredit(itemReference(74)),
                 {alpha(178, 40, "INFORMACAO_PIX")},
                 segmentAPurposes()}));
    static const Cnab240Table pixAccount(QStringLiteral("Bradesco segmento A (Pix por dados bancários)"), 240,
        join<R>({segmentAHead(),
                 payeeAccount(),
                 segmentACredit(itemReference(74)),
                 {alpha(178, 40, "INFORMACAO_PIX")},
                 segmentAPurposes()}));
    if (!pix)
        return credit;
    return pixByAccount ? pixAccount : pixA;
}

const Cnab240Table &segmentB(bool pix)
{
    // The bank reads the ISPB of the payee's bank where FEBRABAN keeps blanks (233-240):
    // a TED to a bank without a clearing code goes by it.
    static const Cnab240Table credit(QStringLiteral("Bradesco segmento B"), 240,
        join<R>({detailPrefix("B"), segmentBPayee(),
                 {z(196, 15), b(211, 15), c(226, 1, "0"), z(227, 6), num(233, 8, "CODIGO_ISPB", Digits)}}));
    // A Pix transfer's B: the kind of key (G100), the payee, a TXID and a message to the
    // receiver (both optional, left blank), the key (or the account kind of a transfer by
    // account details, "05") and the payee bank's ISPB for such a transfer.
    static const Cnab240Table pixB(QStringLiteral("Bradesco segmento B (Pix)"), 240,
        join<R>({detailPrefix("B"),
                 {alpha(15, 3, "TIPO_CHAVE"),
                  personKindAt(18, "TIPO_PESSOA_FAVORECIDO"),
                  num(19, 14, "CNPJ_FAVORECIDO", Digits | Cut),
                  b(33, 35),
                  b(68, 60),
                  written(128, 99, Fill::Blanks,
                          [](const R &r, QString &out) {
                              const bool byAccount = r.item->text(QStringLiteral("TIPO_CHAVE")).trimmed() == QLatin1String("05");
                              r.item->textInto(byAccount ? QStringLiteral("TIPO_CONTA") : QStringLiteral("CHAVE_PIX"), out);
                          },
                          QStringLiteral("CHAVE_PIX")),
                  z(227, 6),
                  written(233, 8, Fill::Zeros,
                          [](const R &r, QString &out) {
                              if (r.item->text(QStringLiteral("TIPO_CHAVE")).trimmed() == QLatin1String("05"))
                                  r.item->textInto(QStringLiteral("CODIGO_ISPB"), out);
                          },
                          QStringLiteral("CODIGO_ISPB"))}}));
    return pix ? pixB : credit;
}

const Cnab240Table &segmentJ(bool pix)
{
    static const Cnab240Table slip(QStringLiteral("Bradesco segmento J"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 1, "0"), c(16, 2, "00"), slipBarCodeField("DATA_VENCIMENTO_ORIGINAL")},
                 segmentJTail("DATA_VENCIMENTO_ORIGINAL", itemReference(183), b(203, 20))}));
    static const Cnab240Table pixJ(QStringLiteral("Bradesco segmento J (Pix)"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 1, "0"), c(16, 2, "00"), c(18, 44, "00000000000000000000000000000000000000000000")},
                 segmentJTail("DATA_VENCIMENTO_ORIGINAL", itemReference(183), b(203, 20))}));
    return pix ? pixJ : slip;
}

const Cnab240Table &segmentJ52(const QString &modality)
{
    static const Cnab240Table slip(QStringLiteral("Bradesco segmento J-52"), 240,
        join<R>({segmentJ52Head(c(16, 2, "00")), segmentJ52Drawer()}));
    // What the bank reads of a QR code: the location of a dynamic code or the key of a
    // static one, and its TXID, not the code's whole text.
    static const Cnab240Table pixQr(QStringLiteral("Bradesco segmento J-52 (Pix QR Code)"), 240,
        join<R>({segmentJ52Head(c(16, 2, "01")),
                 {written(132, 79, Fill::Blanks,
                          [](const R &r, QString &out) {
                              out.append(pixQrCodeParts(r.item->text(QStringLiteral("PIX_QRCODE"))).locationOrKey);
                          },
                          QStringLiteral("URL ou chave do Pix QR-CODE")),
                  written(211, 30, Fill::Blanks,
                          [](const R &r, QString &out) {
                              out.append(pixQrCodeParts(r.item->text(QStringLiteral("PIX_QRCODE"))).txid);
                          },
                          QStringLiteral("TXID do Pix QR-CODE"))}}));
    return modality == QLatin1String("47") ? pixQr : slip;
}

const Cnab240Table &segmentO()
{
    static const Cnab240Table t(QStringLiteral("Bradesco segmento O"), 240, febraban::segmentO(itemReference(123)));
    return t;
}

const Cnab240Table &segmentW()
{
    static const Cnab240Table t(QStringLiteral("Bradesco segmento W"), 240, GeraSegmentoW(SegmentWForm::Bank));
    return t;
}

const Cnab240Table &segmentN(const QString &modality)
{
    static const TaxSegments tables(QStringLiteral("Bradesco"), itemReference(18), alpha(111, 6, "CODIGO_RECEITA_TRIBUTO", Cut));
    return tables.of(modality);
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t(QStringLiteral("Bradesco trailer de lote"), 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t(QStringLiteral("Bradesco trailer de arquivo"), 240, febraban::fileTrailer());
    return t;
}

} // namespace quira::remittance::cnab240::bradesco
