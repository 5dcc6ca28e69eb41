// The records of the generic CNAB 240 file.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/generic_writer.h"

namespace quira::remittance::cnab240::generic {

using namespace febraban;

namespace {

// Takes the register row for granted, so records can only be written for a run that has a
// parameter row; GenericWriter::payingBank() is the reader that copes without one and gives 0.
qint64 payingBank(const R &r) { return r.parameter->integer(QStringLiteral("CODIGO_BANCO")); }
// The bank code every record states is the paying bank's number, zero-filled.
bool sicredi(const R &r) { return r.bank == QLatin1String("748"); }
// Decides whether segment A states "PP" or "CC" at 225-226. For Sicredi and for forms other than
// 41 and 43 it is false, and accountKind() then leaves the two places blank.
bool statesAccountKind(const R &r)
{
    return !sicredi(r) && isOneOf(r.item->text(QStringLiteral("MODALIDADE_PAGAMENTO")), {"41", "43"});
}

} // namespace

// Like the other tables here, this one is built on the first call and reused for every later
// record. Its fields must therefore take their values from the R they are handed; a value captured
// from one run would leak into the next.
const Cnab240Table &fileHeader()
{
    static const Cnab240Table t("CNAB 240 header de arquivo", 240,
        febraban::fileHeader({F::accountText<"CODIGO_CONVENIO_PAGAMENTO">(33, 52),
                              F::accountText<"BANCO">(103, 132, Cut | Upper | Fold),
                              F::accountNumber<"VERSAO_LEIAUTE_ARQUIVO_PAGFOR">(164, 166),
                              F::accountNumber<"DENSIDADE_GRAVACAO_PAGFOR">(167, 171),
                              pixReserved()}));
    return t;
}

const Cnab240Table &lotHeader()
{
    static const Cnab240Table t("CNAB 240 header de lote", 240,
        febraban::lotHeader(
            F::number(14, 16,
                      [](const R &r) { return genericLotVersion(r.modality(), payingBank(r), *r.parameter); },
                      "versão do lote"),
            F::text(33, 52,
                    [](const R &r) {
                        // Only the first nine characters of the agreement go in, zero-filled when
                        // there are fewer, whereas the file header gives the same column all
                        // twenty places.
                        return CompletaZeros(r.parameter->text(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")).left(9), 9);
                    },
                    "CODIGO_CONVENIO_PAGAMENTO"),
            // A number in the headers of credit, bill and tax lots; slip lots reserve it.
            {F::text(223, 224,
                     [](const R &r) {
                         if (isOneOf(r.modality(), {"01", "02", "03", "05", "41", "43", "44", "45", "47"}))
                             return QStringLiteral("01");
                         if (isOneOf(r.modality(), {"11", "16", "17", "18", "21", "22", "23", "24"}))
                             return QStringLiteral("00");
                         // An empty value leaves 223-224 blank, which is what the slip lots (30
                         // and 31) get.
                         return QString();
                     },
                     "forma de pagamento"),
             F::blanks(225, 240)}));
    return t;
}

const Cnab240Table &segmentA()
{
    // The pieces meet end to end: prefix to 14, constants and clearing code to 20, payeeAccount()
    // to 43, segmentACredit() to 177 and this bank-neutral rest to 240. Moving a boundary in one
    // piece means moving it in its neighbour.
    static const Cnab240Table t("CNAB 240 segmento A", 240,
        join<R>({detailPrefix("A"),
                 {F::constant(15, 15, "0"), F::constant(16, 17, "00"), F::itemNumber<"CODIGO_COMPENSACAO">(18, 20)},
                 payeeAccount(),
                 segmentACredit(itemReference(74)),
                 {F::blanks(178, 217),
                  F::itemNumber<"COMP_TIPO_SERVICO">(218, 219),
                  F::itemNumber<"FINALIDADE_DOC">(220, 224),
                  accountKind<statesAccountKind>(),
                  F::blanks(227, 229),
                  F::constant(230, 230, "0"),
                  F::blanks(231, 240)}}));
    return t;
}

const Cnab240Table &segmentB()
{
    static const Cnab240Table t("CNAB 240 segmento B", 240,
        join<R>({detailPrefix("B"),
                 segmentBPayee(),
                 {F::amount(196, 210,
                            [](const R &r, QString &out) {
                                // Only Sicredi is told the fine, so 12.34 goes out as 1234 cents;
                                // for other banks a default Currency states zero.
                                appendCents(out, sicredi(r) ? r.item->money(QStringLiteral("MULTA")) : rtl::Currency());
                            },
                            "MULTA"),
                  F::blanks(211, 225),
                  F::constant(226, 226, "0"),
                  F::zeros(227, 232),
                  F::text(233, 240,
                          [](const R &r, QString &out) {
                              // Returning with nothing written leaves 233-240 blank for banks
                              // other than Sicredi.
                              if (!sicredi(r))
                                  return;
                              r.item->textInto(QStringLiteral("CODIGO_ISPB"), out);
                              // A text field is not padded with zeros, so the eight digits are
                              // completed here: "360305" becomes "00360305".
                              zeroFillInPlace(out, 8);
                          },
                          "CODIGO_ISPB")}}));
    return t;
}

const Cnab240Table &segmentJ()
{
    // The same date column feeds both the rebuilt bar code and the due date at 92-99. Changing it
    // in one place only would let a rebuilt code disagree with the date stated beside it.
    static const Cnab240Table t("CNAB 240 segmento J", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 15, "0"), F::constant(16, 17, "00"), slipBarCodeField<"DATA_VENCIMENTO_ORIGINAL">()},
                 segmentJTail(itemDate<"DATA_VENCIMENTO_ORIGINAL">(92), itemReference(183), F::blanks(203, 222))}));
    return t;
}

const Cnab240Table &segmentJ52()
{
    // The movement is "01" for Sicredi and "00" for the rest, although segment J before it states
    // "00" for every bank.
    static const Cnab240Table t("CNAB 240 segmento J-52", 240,
        join<R>({segmentJ52Head(F::number(16, 17,
                                          [](const R &r) {
                                              return sicredi(r) ? QStringLiteral("01") : QStringLiteral("00");
                                          },
                                          "movimento")),
                 segmentJ52Drawer()}));
    return t;
}

const Cnab240Table &segmentO()
{
    // The qualifier is needed: a plain segmentO would find this function, which hides the shared
    // one.
    static const Cnab240Table t("CNAB 240 segmento O", 240, febraban::segmentO(itemReference(123)));
    return t;
}

const Cnab240Table &segmentW()
{
    static const Cnab240Table t("CNAB 240 segmento W", 240, GeraSegmentoW(SegmentWForm::Generic));
    return t;
}

const Cnab240Table &segmentN(const QString &modality)
{
    // The first call builds the tables of all tax blocks, whichever modality it names; the
    // modality only chooses among them afterwards. Reference and revenue code are thus the same
    // fields in each block.
    static const TaxSegments tables(QStringLiteral("CNAB 240"),
                                    itemReference(18),
                                    F::itemText<"CODIGO_RECEITA_TRIBUTO">(111, 116, Cut));
    return tables.of(modality);
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t("CNAB 240 trailer de lote", 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t("CNAB 240 trailer de arquivo", 240, febraban::fileTrailer());
    return t;
}

} // namespace quira::remittance::cnab240::generic
