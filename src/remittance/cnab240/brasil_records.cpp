// The records of Banco do Brasil's CNAB 240 file.

#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/febraban_parts.h"

namespace quira::remittance::cnab240::brasil {

using namespace febraban;

namespace {

// The agreement code, then the payment product "0126".
F agreement()
{
    return alphaOf(33, 20,
                   [](const R &r) {
                       return CompletaZeros(r.parameter->text(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")).left(9), 9)
                           + QStringLiteral("0126");
                   },
                   QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"));
}

F itemKey(int s) { return alpha(s, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Cut | Upper | Fold); }

std::vector<F> segmentAHead()
{
    return join<R>({detailPrefix("A"),
                    {c(15, 1, "0"),
                     c(16, 2, "00"),
                     numOf(18, 3, [](const R &r) { return brasilClearingCode(*r.item); }, QStringLiteral("câmara"))}});
}

std::vector<F> segmentATail()
{
    return join<R>({segmentACredit(alpha(74, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Trim)),
                    {b(178, 40), b(218, 12), c(230, 1, "0"), b(231, 10)}});
}

} // namespace

const Cnab240Table &fileHeader()
{
    static const Cnab240Table t(QStringLiteral("Banco do Brasil header de arquivo"), 240,
        febraban::fileHeader({agreement(),
                              alphaOf(103, 30, [](const R &) { return QStringLiteral("BANCO DO BRASIL"); },
                                      QStringLiteral("nome do banco")),
                              c(164, 3, "030"),
                              c(167, 5, "00000"),
                              {b(172, 20), b(192, 20), b(212, 11), b(223, 3), c(226, 3, "000"), b(229, 2), b(231, 10)}}));
    return t;
}

const Cnab240Table &lotHeader()
{
    static const Cnab240Table t(QStringLiteral("Banco do Brasil header de lote"), 240,
        febraban::lotHeader(c(14, 3, "020"), agreement(),
                            {noPaymentFormIndicator([](const R &r) { return brasilForm(r.modality()) == BrasilForm::Slip; }),
                             b(225, 16)}));
    return t;
}

const Cnab240Table &segmentA(const QString &modality)
{
    static const Cnab240Table credit(QStringLiteral("Banco do Brasil segmento A"), 240,
        join<R>({segmentAHead(),
                 {num(21, 3, "CODIGO_BANCO_FORNECEDOR"),
                  num(24, 5, "CODIGO_AGENCIA_FORNECEDOR"),
                  // The agency's digit goes with a DOC or TED (03) too: the bank reads it there.
                  alpha(29, 1, "DIGITO_AGENCIA_FORNECEDOR", Cut),
                  num(30, 12, "CONTA_CORRENTE"),
                  payeeDigits(42)},
                 segmentATail()}));
    // A payment order at the payee's disposal goes to no account: the bank, agency and
    // account numbers are zeros, their digits blanks.
    static const Cnab240Table order(QStringLiteral("Banco do Brasil segmento A (OP à disposição)"), 240,
        join<R>({segmentAHead(), {z(21, 3), z(24, 5), b(29, 1), z(30, 12), b(42, 2)}, segmentATail()}));
    return modality == QLatin1String("10") ? order : credit;
}

const Cnab240Table &segmentB()
{
    static const Cnab240Table t(QStringLiteral("Banco do Brasil segmento B"), 240,
        join<R>({detailPrefix("B"), segmentBPayee(), segmentBTail()}));
    return t;
}

const Cnab240Table &segmentJ()
{
    static const Cnab240Table t(QStringLiteral("Banco do Brasil segmento J"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 1, "0"), c(16, 2, "00"), slipBarCodeField("DATA_VENCIMENTO_SEM_FORMATO")},
                 segmentJTail("DATA_VENCIMENTO_SEM_FORMATO", itemKey(183), alpha(203, 20, "NOSSO_NUMERO", Cut))}));
    return t;
}

const Cnab240Table &segmentJ52()
{
    static const Cnab240Table t(QStringLiteral("Banco do Brasil segmento J-52"), 240,
        join<R>({segmentJ52Head(c(16, 2, "00")), segmentJ52Drawer()}));
    return t;
}

const Cnab240Table &segmentO()
{
    // The title's due date and the batch's payment date, not the bill's own.
    static const Cnab240Table t(QStringLiteral("Banco do Brasil segmento O"), 240,
        febraban::segmentO(itemKey(123), itemDate(92, "DATA_VENCIMENTO_SEM_FORMATO"), paymentDate(100)));
    return t;
}

const Cnab240Table &segmentW()
{
    static const Cnab240Table t(QStringLiteral("Banco do Brasil segmento W"), 240, GeraSegmentoW(SegmentWForm::Bank));
    return t;
}

const Cnab240Table &segmentN(const QString &modality)
{
    static const TaxSegments tables(QStringLiteral("Banco do Brasil"), itemKey(18),
                                    num(111, 6, "CODIGO_RECEITA_TRIBUTO", Cut));
    return tables.of(modality);
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t(QStringLiteral("Banco do Brasil trailer de lote"), 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t(QStringLiteral("Banco do Brasil trailer de arquivo"), 240, febraban::fileTrailer());
    return t;
}

} // namespace quira::remittance::cnab240::brasil
