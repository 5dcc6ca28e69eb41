// The records of the generic CNAB 240 file.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/generic_writer.h"

namespace quira::remittance::cnab240::generic {

using namespace febraban;

namespace {

qint64 payingBank(const R &r) { return r.parameter->integer(QStringLiteral("CODIGO_BANCO")); }
// The bank code every record states is the paying bank's number, zero-filled.
bool sicredi(const R &r) { return r.bank == QLatin1String("748"); }

} // namespace

const Cnab240Table &fileHeader()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 header de arquivo"), 240,
        febraban::fileHeader({palpha(33, 20, "CODIGO_CONVENIO_PAGAMENTO"),
                              palpha(103, 30, "BANCO", Cut | Upper | Fold),
                              pnum(164, 3, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"),
                              pnum(167, 5, "DENSIDADE_GRAVACAO_PAGFOR"),
                              pixReserved()}));
    return t;
}

const Cnab240Table &lotHeader()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 header de lote"), 240,
        febraban::lotHeader(
            numOf(14, 3, [](const R &r) { return genericLotVersion(r.modality(), payingBank(r), *r.parameter); },
                  QStringLiteral("versão do lote")),
            alphaOf(33, 20,
                    [](const R &r) { return CompletaZeros(r.parameter->text(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")).left(9), 9); },
                    QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")),
            // A number in the headers of credit, bill and tax lots; slip lots reserve it.
            {alphaOf(223, 2,
                     [](const R &r) {
                         if (isOneOf(r.modality(), {"01", "02", "03", "05", "41", "43", "44", "45", "47"}))
                             return QStringLiteral("01");
                         if (isOneOf(r.modality(), {"11", "16", "17", "18", "21", "22", "23", "24"}))
                             return QStringLiteral("00");
                         return QString();
                     },
                     QStringLiteral("forma de pagamento")),
             b(225, 16)}));
    return t;
}

const Cnab240Table &segmentA()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 segmento A"), 240,
        join<R>({detailPrefix("A"),
                 {c(15, 1, "0"), c(16, 2, "00"), num(18, 3, "CODIGO_COMPENSACAO")},
                 payeeAccount(),
                 segmentACredit(itemReference(74)),
                 {b(178, 40),
                  num(218, 2, "COMP_TIPO_SERVICO"),
                  num(220, 5, "FINALIDADE_DOC"),
                  accountKind([](const R &r) { return !sicredi(r) && isOneOf(r.item->text(QStringLiteral("MODALIDADE_PAGAMENTO")), {"41", "43"}); }),
                  b(227, 3),
                  c(230, 1, "0"),
                  b(231, 10)}}));
    return t;
}

const Cnab240Table &segmentB()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 segmento B"), 240,
        join<R>({detailPrefix("B"),
                 segmentBPayee(),
                 {cents(196, 15,
                        [](const R &r) { return sicredi(r) ? r.item->money(QStringLiteral("MULTA")) : rtl::Currency(); },
                        QStringLiteral("MULTA")),
                  b(211, 15),
                  c(226, 1, "0"),
                  z(227, 6),
                  written(233, 8, Fill::Blanks,
                          [](const R &r, QString &out) {
                              if (!sicredi(r))
                                  return;
                              r.item->textInto(QStringLiteral("CODIGO_ISPB"), out);
                              zeroFillInPlace(out, 8);
                          },
                          QStringLiteral("CODIGO_ISPB"))}}));
    return t;
}

const Cnab240Table &segmentJ()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 segmento J"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 1, "0"), c(16, 2, "00"), slipBarCodeField("DATA_VENCIMENTO_ORIGINAL")},
                 segmentJTail("DATA_VENCIMENTO_ORIGINAL", itemReference(183), b(203, 20))}));
    return t;
}

const Cnab240Table &segmentJ52()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 segmento J-52"), 240,
        join<R>({segmentJ52Head(numOf(16, 2, [](const R &r) { return sicredi(r) ? QStringLiteral("01") : QStringLiteral("00"); },
                                      QStringLiteral("movimento"))),
                 segmentJ52Drawer()}));
    return t;
}

const Cnab240Table &segmentO()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 segmento O"), 240, febraban::segmentO(itemReference(123)));
    return t;
}

const Cnab240Table &segmentW()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 segmento W"), 240, GeraSegmentoW(SegmentWForm::Generic));
    return t;
}

const Cnab240Table &segmentN(const QString &modality)
{
    static const TaxSegments tables(QStringLiteral("CNAB 240"), itemReference(18), alpha(111, 6, "CODIGO_RECEITA_TRIBUTO", Cut));
    return tables.of(modality);
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 trailer de lote"), 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t(QStringLiteral("CNAB 240 trailer de arquivo"), 240, febraban::fileTrailer());
    return t;
}

} // namespace quira::remittance::cnab240::generic
