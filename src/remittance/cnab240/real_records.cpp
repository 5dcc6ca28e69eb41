// The records of Banco Real's CNAB 240 file.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/real_writer.h"

namespace quira::remittance::cnab240::real {

using namespace febraban;

namespace {

// The agency, the account and "PG".
F agreement()
{
    return alphaOf(33, 20,
                   [](const R &r) {
                       return CompletaZeros(r.parameter->text(QStringLiteral("CODIGO_AGENCIA")).left(4), 4)
                           + CompletaZeros(r.parameter->text(QStringLiteral("NUMERO_CONTA")).left(7), 7)
                           + QStringLiteral("PG");
                   },
                   QStringLiteral("código do convênio"));
}

F itemKey(int s) { return alpha(s, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Cut | Upper | Fold); }

F taxCode(Fill fill)
{
    return {133, 2, fill, [](const R &r) { return r.modality(); }, Cut, QStringLiteral("MODALIDADE_PAGAMENTO")};
}

F charges(int s)
{
    return cents(s, 15, [](const R &r) { return r.adjustment.charges(); }, QStringLiteral("acréscimos"));
}

// The principal of a tax: the total paid (96-110) less what the block states beside it.
rtl::Currency principalOf(const R &r, RealForm form)
{
    if (form == RealForm::Gps)
        return r.paid - r.adjustment.charges();
    return r.paid - r.item->money(QStringLiteral("MULTA")) - r.item->money(QStringLiteral("VALOR_MORA"));
}
F principal(int s, RealForm form)
{
    return cents(s, 15, [form](const R &r) { return principalOf(r, form); }, QStringLiteral("valor principal"));
}

// The tax's own positions (133-230), by the lot's tax.
std::vector<F> taxBlock(RealForm form)
{
    switch (form) {
    case RealForm::Gps:
        return {taxCode(Fill::Blanks), num(135, 6, "EXERCICIO", Cut), principal(141, form), charges(156), z(171, 15),
                b(186, 45)};
    case RealForm::DarfSimples:
        return {taxCode(Fill::Blanks),
                num(135, 8, "EXERCICIO", Cut),
                itemCents(143, 15, "VALOR_RECEITA_BRUTA_ACUMULADA"),
                numOf(158, 7, [](const R &r) { return revenueShare(r, principalOf(r, RealForm::DarfSimples)); },
                      QStringLiteral("percentual sobre a receita bruta")),
                principal(165, form),
                itemCents(180, 15, "MULTA"),
                itemCents(195, 15, "VALOR_MORA"),
                b(210, 21)};
    case RealForm::Gare:
        return {taxCode(Fill::Blanks),
                itemDate(135, "DATA_VENCIMENTO_SEM_FORMATO"),
                num(143, 12, "INSCRICAO_ESTADUAL_TRIBUTO", Digits | Fold | Cut),
                num(155, 13, "CODIGO_DIVIDA_ATIVA", Digits | Fold | Cut),
                num(168, 6, "EXERCICIO", Cut),
                num(174, 13, "NUMERO_PARCELA_NOTIFICACAO", Digits | Fold | Cut),
                principal(187, form),
                itemCents(202, 14, "VALOR_MORA"),
                itemCents(216, 14, "MULTA"),
                b(230, 1)};
    case RealForm::Vehicle:
        return {taxCode(Fill::Blanks),
                num(135, 4, "EXERCICIO", Cut),
                renavam(139),
                alpha(148, 2, "UNIDADE_FEDERATIVA", Cut | Upper),
                num(150, 5, "CODIGO_MUNICIPIO", Digits | Fold | Cut),
                vehiclePlate(155),
                alpha(162, 1, "NUMERO_PARCELA_NOTIFICACAO", Cut),
                alphaOf(163, 1, [](const R &r) { return r.modality() == QLatin1String("26") ? QStringLiteral("1") : QString(); },
                        QStringLiteral("retirada do CRLV")),
                b(164, 67)};
    default:
        break;
    }
    return {taxCode(Fill::Blanks),
            num(135, 8, "EXERCICIO", Cut),
            num(143, 17, "NUMERO_REFERENCIA_TRIBUTO", Cut),
            principal(160, RealForm::Darf),
            itemCents(175, 15, "MULTA"),
            itemCents(190, 15, "VALOR_MORA"),
            itemDate(205, "DATA_VENCIMENTO_SEM_FORMATO"),
            b(213, 18)};
}

Cnab240Table segmentNTable(const char *tax, RealForm form)
{
    return Cnab240Table(QStringLiteral("Real segmento N (%1)").arg(QString::fromLatin1(tax)), 240,
                        join<R>({segmentNHead(itemKey(18)),
                                 segmentNContributor(alpha(111, 6, "CODIGO_RECEITA_TRIBUTO", Cut)),
                                 taxBlock(form),
                                 {b(231, 10)}}));
}

} // namespace

const Cnab240Table &fileHeader()
{
    static const Cnab240Table t(QStringLiteral("Real header de arquivo"), 240,
        febraban::fileHeader({agreement(),
                              alphaOf(103, 30, [](const R &) { return QStringLiteral("ABN AMRO REAL S.A."); },
                                      QStringLiteral("nome do banco")),
                              c(164, 3, "040"),
                              c(167, 5, "00000"),
                              {b(172, 20), b(192, 20), b(212, 29)}}));
    return t;
}

const Cnab240Table &lotHeader()
{
    static const Cnab240Table t(QStringLiteral("Real header de lote"), 240,
        febraban::lotHeader(numOf(14, 3, [](const R &r) { return realLotVersion(r.modality()); },
                                  QStringLiteral("versão do lote")),
                            agreement(),
                            {noPaymentFormIndicator([](const R &r) { return realForm(r.modality()) == RealForm::Slip; }),
                             b(225, 6), b(231, 10)}));
    return t;
}

const Cnab240Table &segmentA()
{
    static const Cnab240Table t(QStringLiteral("Real segmento A"), 240,
        join<R>({detailPrefix("A"),
                 {c(15, 1, "0"), c(16, 2, "00"), num(18, 3, "CODIGO_COMPENSACAO", Cut)},
                 payeeAccount(),
                 {alpha(44, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
                  alpha(74, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Trim),
                  dueDateNotPast(94),
                  c(102, 3, "BRL"),
                  z(105, 15),
                  amountPaid(120),
                  b(135, 20),
                  z(155, 8),
                  z(163, 15),
                  b(178, 40),
                  b(218, 2),
                  b(220, 10),
                  c(230, 1, "0"),
                  b(231, 10)}}));
    return t;
}

const Cnab240Table &segmentB()
{
    static const Cnab240Table t(QStringLiteral("Real segmento B"), 240,
        join<R>({detailPrefix("B"),
                 segmentBAddress(),
                 {z(128, 8),
                  z(136, 15),
                  itemCents(151, 15, "ABATIMENTO"),
                  cents(166, 15, [](const R &r) { return r.adjustment.deductions(); }, QStringLiteral("descontos")),
                  itemCents(181, 15, "VALOR_MORA"),
                  itemCents(196, 15, "MULTA")},
                 segmentBNotice()}));
    return t;
}

const Cnab240Table &segmentJ()
{
    // The currency is the bar code's (its fourth digit); the file states no code of its
    // own, and the bank reads the field as a number.
    static const Cnab240Table t(QStringLiteral("Real segmento J"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 1, "0"), c(16, 2, "00"), slipBarCodeField("DATA_VENCIMENTO_SEM_FORMATO")},
                 segmentJTail("DATA_VENCIMENTO_SEM_FORMATO", itemKey(183), alpha(203, 20, "NOSSO_NUMERO", Cut),
                              z(223, 2))}));
    return t;
}

const Cnab240Table &segmentO()
{
    static const Cnab240Table t(QStringLiteral("Real segmento O"), 240,
        febraban::segmentO(itemKey(123), itemDate(92, "DATA_VENCIMENTO_SEM_FORMATO"), paymentDate(100)));
    return t;
}

const Cnab240Table &segmentW()
{
    static const Cnab240Table t(QStringLiteral("Real segmento W"), 240, GeraSegmentoW(SegmentWForm::Bank));
    return t;
}

const Cnab240Table &segmentN(RealForm form)
{
    static const Cnab240Table darf = segmentNTable("DARF", RealForm::Darf);
    static const Cnab240Table gps = segmentNTable("GPS", RealForm::Gps);
    static const Cnab240Table simples = segmentNTable("DARF Simples", RealForm::DarfSimples);
    static const Cnab240Table gare = segmentNTable("GARE-SP", RealForm::Gare);
    static const Cnab240Table vehicle = segmentNTable("IPVA, licenciamento e DPVAT", RealForm::Vehicle);
    switch (form) {
    case RealForm::Gps: return gps;
    case RealForm::DarfSimples: return simples;
    case RealForm::Gare: return gare;
    case RealForm::Vehicle: return vehicle;
    default: return darf;
    }
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t(QStringLiteral("Real trailer de lote"), 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t(QStringLiteral("Real trailer de arquivo"), 240, febraban::fileTrailer());
    return t;
}

} // namespace quira::remittance::cnab240::real
