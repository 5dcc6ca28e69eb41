#include "src/remittance/cnab240/febraban_parts.h"

#include "src/remittance/cnab240/slip_bar_code.h"

namespace quira::remittance::cnab240::febraban {

namespace {

F digit(int s, int index)
{
    return alphaOf(s, 1, [index](const R &r) { return r.parameter->text(QStringLiteral("DIGITO_CONTA")).mid(index, 1); },
                   QStringLiteral("DIGITO_CONTA"), Upper);
}

} // namespace

F payeePostalCode(int s, Fill fill)
{
    return written(s, 8, fill,
                   [](const R &r, QString &out) {
                       r.item->textInto(QStringLiteral("CEP_FORNECEDOR"), out);
                       common::digitsAsNumberInPlace(out, 8);
                       out.truncate(8);
                   },
                   QStringLiteral("CEP_FORNECEDOR"), NeverLonger);
}

std::vector<F> companyAccount()
{
    return {pnum(53, 5, "CODIGO_AGENCIA", Cut),
            palpha(58, 1, "DIGITO_AGENCIA", Cut),
            pnum(59, 12, "NUMERO_CONTA", Cut),
            digit(71, 0),
            digit(72, 1),
            palpha(73, 30, "RAZAO_SOCIAL_EMPRESA", Cut | Upper | Fold)};
}

std::vector<F> fileHeader(const FileHeaderParts &p)
{
    return join<R>({{bankCode(), c(4, 4, "0000"), c(8, 1, "0"), b(9, 9)},
                    companyInscription(),
                    {p.agreement},
                    companyAccount(),
                    {p.bankName, b(133, 10)},
                    fileGeneration(),
                    {p.version, p.density},
                    p.reserved});
}

std::vector<F> fileGeneration()
{
    return {c(143, 1, "1"),
            numOf(144, 8, [](const R &r) { return dateDDMMYYYY(r.today); }, QStringLiteral("data de geração")),
            numOf(152, 6, [](const R &r) { return timeHHMMSS(r.now); }, QStringLiteral("hora de geração")),
            numOf(158, 6, [](const R &r) { return r.payment->text(QStringLiteral("NUMERO_PAGAMENTO")); },
                  QStringLiteral("NUMERO_PAGAMENTO"))};
}

F lotModality(int s)
{
    return numOf(s, 2, [](const R &r) { return r.lot->modalidade; }, QStringLiteral("MODALIDADE_PAGAMENTO"));
}

std::vector<F> lotHeaderHead(F version, F launchForm)
{
    return join<R>({lotNumberAndType("1"),
                    {c(9, 1, "C"),
                     numOf(10, 2, [](const R &r) { return r.lot->finalidade; }, QStringLiteral("FINALIDADE_DOC")),
                     std::move(launchForm),
                     std::move(version),
                     b(17, 1)}});
}

std::vector<F> companyAddress()
{
    return {b(103, 40),
            palpha(143, 30, "ENDERECO", Cut | Upper | Fold),
            // The bank reads the number of the address as a number; the number is part
            // of the street above.
            z(173, 5),
            b(178, 15),
            palpha(193, 20, "CIDADE", Cut | Upper | Fold),
            pnum(213, 5, "CEP"),
            pnum(218, 3, "COMPLEMENTO_CEP"),
            palpha(221, 2, "UF", Cut | Upper | Fold)};
}

F noPaymentFormIndicator(bool (*reserved)(const R &))
{
    return written(223, 2, Fill::Blanks,
                   [reserved](const R &r, QString &out) {
                       if (!reserved(r))
                           out.append(QLatin1StringView("00"));
                   },
                   QStringLiteral("indicativo de forma de pagamento"), NeverLonger);
}

std::vector<F> lotHeader(F version, F agreement, std::vector<F> tail)
{
    return join<R>({lotHeaderHead(std::move(version)),
                    companyInscription(),
                    {std::move(agreement)},
                    companyAccount(),
                    companyAddress(),
                    std::move(tail)});
}

F itemReference(int s)
{
    return written(s, 20, Fill::Blanks,
                   [](const R &r, QString &out) {
                       r.item->textInto(QStringLiteral("TIPO"), out);
                       // The number read into a text kept for it, not into a fresh one.
                       thread_local QString sequence;
                       r.item->textInto(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"), sequence);
                       out.append(sequence);
                       out = std::move(out).trimmed();
                   },
                   QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"));
}

std::vector<F> pixReserved()
{
    return {alphaOf(172, 20,
                    [](const R &r) {
                        return r.payment->integer(QStringLiteral("REMESSA_PIX")) == 1 ? QStringLiteral("PIX") : QString();
                    },
                    QStringLiteral("REMESSA_PIX")),
            b(192, 20),
            b(212, 29)};
}

F payeeDigits(int s)
{
    return written(s, 2, Fill::Blanks,
                   [](const R &r, QString &out) {
                       r.item->textInto(QStringLiteral("DIGITO_CONTA_CORRENTE"), out);
                       out = std::move(out).trimmed();
                       out.truncate(2);
                   },
                   QStringLiteral("DIGITO_CONTA_CORRENTE"), NeverLonger);
}

std::vector<F> payeeAccount()
{
    return {num(21, 3, "CODIGO_BANCO_FORNECEDOR"),
            num(24, 5, "CODIGO_AGENCIA_FORNECEDOR"),
            alpha(29, 1, "DIGITO_AGENCIA_FORNECEDOR", Cut),
            num(30, 12, "CONTA_CORRENTE"),
            payeeDigits(42)};
}

F accountKind(std::function<bool(const R &)> applies)
{
    return written(225, 2, Fill::Blanks,
                   [applies](const R &r, QString &out) {
                       if (!applies(r))
                           return;
                       r.item->textInto(QStringLiteral("TIPO_CONTA_TITULO_PAGAR"), out);
                       const bool savings = out == QLatin1String("02") || out == QLatin1String("12");
                       out.resize(0);
                       out.append(QLatin1StringView(savings ? "PP" : "CC"));
                   },
                   QStringLiteral("TIPO_CONTA_TITULO_PAGAR"), NeverLonger);
}

std::vector<F> segmentBNotice()
{
    // The notice to the payee and the SIAPE unit are numbers to the bank: zeros, not
    // blanks, say that there is none.
    return {b(211, 15), c(226, 1, "0"), z(227, 6), b(233, 8)};
}

std::vector<F> segmentBTail() { return join<R>({{z(196, 15)}, segmentBNotice()}); }

std::vector<F> segmentACredit(F reference)
{
    return {alpha(44, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
            std::move(reference),
            paymentDate(94),
            c(102, 3, "BRL"),
            z(105, 15),
            amountPaid(120),
            b(135, 20),
            z(155, 8),
            z(163, 15)};
}

std::vector<F> segmentBPayee()
{
    return join<R>({segmentBAddress(),
                    {itemDate(128, "DATA_VENCIMENTO_SEM_FORMATO"),
                     amountPaid(136),
                     itemCents(151, 15, "ABATIMENTO"),
                     cents(166, 15, [](const R &r) { return r.adjustment.deductions(); }, QStringLiteral("descontos")),
                     itemCents(181, 15, "VALOR_MORA")}});
}

std::vector<F> segmentBAddress()
{
    return {b(15, 3),
            personKindAt(18, "TIPO_PESSOA_FAVORECIDO"),
            num(19, 14, "CNPJ_FAVORECIDO", Digits | Cut),
            alpha(33, 30, "ENDERECO_FORNECEDOR", Fold | Cut | Upper),
            // The address number: a number to the bank, here inside the street.
            z(63, 5),
            b(68, 15),
            alpha(83, 15, "BAIRRO_FORNECEDOR", Fold | Cut | Upper),
            alpha(98, 20, "CIDADE_FORNECEDOR", Fold | Cut | Upper),
            payeePostalCode(118, Fill::Zeros),
            alpha(126, 2, "UF_FORNECEDOR", Upper)};
}

F slipBarCodeField(const char *factorDate)
{
    return numOf(18, 44,
                 [column = QString::fromLatin1(factorDate)](const R &r) {
                     noteStoredSlipCodeFault(r);
                     const QString valor = QStringLiteral("VALOR_DOCUMENTO");
                     if (r.negatives && storedSlipCode(*r.item).isEmpty() && r.item->money(valor) < rtl::Currency()
                         && !r.negatives->contains(valor))
                         r.negatives->append(valor);
                     return slipBarCode(*r.item, column);
                 },
                 QStringLiteral("código de barras"));
}

std::vector<F> segmentJTail(const char *dueDate, F reference, F nossoNumero, F currency)
{
    return {alpha(62, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
            itemDate(92, dueDate),
            cents(100, 15, [](const R &r) { return r.document; }, QStringLiteral("valor nominal")),
            cents(115, 15, [](const R &r) { return r.adjustment.deductions(); }, QStringLiteral("descontos")),
            cents(130, 15, [](const R &r) { return r.adjustment.charges(); }, QStringLiteral("acréscimos")),
            paymentDate(145),
            amountPaid(153),
            z(168, 15),
            std::move(reference),
            std::move(nossoNumero),
            std::move(currency),
            b(225, 6),
            b(231, 10)};
}

std::vector<F> segmentJ52Head(F movement, F bank)
{
    return join<R>({detailPrefix("J", std::move(bank)),
                    {b(15, 1),
                     std::move(movement),
                     c(18, 2, "52"),
                     personKindAt(20, "TIPO_PESSOA_PAGADOR"),
                     num(21, 15, "CNPJ_CPF_PAGADOR", Digits | Cut),
                     alpha(36, 40, "RAZAO_SOCIAL_PAGADOR", Fold | Cut | Upper),
                     personKindAt(76, "TIPO_PESSOA_FAVORECIDO"),
                     num(77, 15, "CNPJ_FAVORECIDO", Digits | Cut),
                     alpha(92, 40, "RAZAO_SOCIAL_FAVORECIDO", Fold | Cut | Upper)}});
}

std::vector<F> segmentJ52Drawer()
{
    return {personKindAt(132, "TIPO_PESSOA_SACADOR"),
            num(133, 15, "CNPJ_CPF_SACADOR", Digits | Cut),
            alpha(148, 40, "RAZAO_SOCIAL_SACADOR", Fold | Cut | Upper),
            b(188, 53)};
}

std::vector<F> segmentO(F reference, F dueDate, F paidOn)
{
    return join<R>({detailPrefix("O"),
                    {c(15, 1, "0"),
                     c(16, 2, "00"),
                     alpha(18, 44, "CODIGO_BARRA_BOLETO", Cut | Fold | Upper),
                     alpha(62, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
                     std::move(dueDate),
                     std::move(paidOn),
                     amountPaid(108),
                     std::move(reference),
                     alpha(143, 20, "NOSSO_NUMERO", Cut),
                     b(163, 68),
                     b(231, 10)}});
}

std::vector<F> segmentNHead(F reference)
{
    return join<R>({detailPrefix("N"),
                    {c(15, 1, "0"),
                     c(16, 2, "00"),
                     std::move(reference),
                     b(38, 20),
                     alpha(58, 30, "NOME_CONTRIBUINTE", Cut | Upper | Fold),
                     paymentDate(88),
                     amountPaid(96)}});
}

namespace {

rtl::Currency moraAndOthersOf(const R &r)
{
    return r.item->money(QStringLiteral("VALOR_MORA")) + r.item->money(QStringLiteral("VALOR_OUTRAS_ENTIDADES"));
}

F moraAndOthers(int s, int w)
{
    return cents(s, w, moraAndOthersOf, QStringLiteral("juros e outras entidades"));
}

// What the tax block states beside its principal; the total paid (96-110) is the sum.
rtl::Currency statedBesidesPrincipal(const R &r, TaxBlock block)
{
    const rtl::Currency multa = r.item->money(QStringLiteral("MULTA"));
    switch (block) {
    case TaxBlock::Gps:
        return r.item->money(QStringLiteral("VALOR_OUTRAS_ENTIDADES"));
    case TaxBlock::Darj:
        return r.item->money(QStringLiteral("VALOR_MORA")) + multa;
    case TaxBlock::Darf:
    case TaxBlock::DarfSimples:
    case TaxBlock::Gare:
        break;
    }
    return multa + moraAndOthersOf(r);
}

F principal(int s, TaxBlock block)
{
    return cents(s, 15, [block](const R &r) { return r.paid - statedBesidesPrincipal(r, block); },
                 QStringLiteral("valor principal"));
}

// The launch form as the tax's code (133-134).
F taxCode(Fill fill)
{
    return {133, 2, fill, [](const R &r) { return r.modality(); }, Cut, QStringLiteral("MODALIDADE_PAGAMENTO")};
}

std::vector<F> taxBlockFields(TaxBlock block)
{
    switch (block) {
    case TaxBlock::Darf:
        return {taxCode(Fill::Blanks),
                num(135, 8, "EXERCICIO", Cut),
                // The bank reads the reference as a number.
                num(143, 17, "NUMERO_REFERENCIA_TRIBUTO", Cut),
                principal(160, block),
                itemCents(175, 15, "MULTA"),
                moraAndOthers(190, 15),
                itemDate(205, "DATA_VENCIMENTO_SEM_FORMATO"),
                b(213, 18)};
    case TaxBlock::Gps:
        return {taxCode(Fill::Blanks),
                num(135, 6, "EXERCICIO", Cut),
                principal(141, block),
                itemCents(156, 15, "VALOR_OUTRAS_ENTIDADES"),
                z(171, 15),
                b(186, 45)};
    case TaxBlock::DarfSimples:
        return {taxCode(Fill::Blanks),
                num(135, 8, "EXERCICIO", Cut),
                itemCents(143, 15, "VALOR_RECEITA_BRUTA_ACUMULADA"),
                numOf(158, 7, darfSimplesPercent, QStringLiteral("percentual sobre a receita bruta")),
                principal(165, block),
                itemCents(180, 15, "MULTA"),
                moraAndOthers(195, 15),
                b(210, 21)};
    case TaxBlock::Gare:
        return {taxCode(Fill::Zeros),
                itemDate(135, "DATA_VENCIMENTO_SEM_FORMATO"),
                num(143, 12, "INSCRICAO_ESTADUAL_TRIBUTO", Digits | Fold | Cut),
                num(155, 13, "CODIGO_DIVIDA_ATIVA", Digits | Fold | Cut),
                num(168, 6, "EXERCICIO", Cut),
                num(174, 13, "NUMERO_PARCELA_NOTIFICACAO", Digits | Fold | Cut),
                principal(187, block),
                moraAndOthers(202, 14),
                itemCents(216, 14, "MULTA"),
                b(230, 1)};
    case TaxBlock::Darj:
        break;
    }
    return {num(133, 8, "INSCRICAO_ESTADUAL_TRIBUTO", Digits | Fold | Cut),
            num(141, 16, "NUMERO_TITULO", Digits | Fold | Cut),
            principal(157, block),
            z(172, 15),
            itemCents(187, 15, "VALOR_MORA"),
            itemCents(202, 15, "MULTA"),
            itemDate(217, "DATA_VENCIMENTO_SEM_FORMATO"),
            num(225, 6, "EXERCICIO", Cut)};
}

} // namespace

std::optional<TaxBlock> taxBlock(const QString &modality)
{
    if (modality == QLatin1String("16"))
        return TaxBlock::Darf;
    if (modality == QLatin1String("17"))
        return TaxBlock::Gps;
    if (modality == QLatin1String("18"))
        return TaxBlock::DarfSimples;
    if (modality == QLatin1String("21"))
        return TaxBlock::Darj;
    if (isOneOf(modality, {"22", "23", "24"}))
        return TaxBlock::Gare;
    return std::nullopt;
}

std::vector<F> segmentNContributor(F revenue)
{
    return {std::move(revenue), num(117, 2, "TIPO_CONTRIBUINTE", Cut), num(119, 14, "ID_CONTRIBUINTE", Digits | Cut)};
}

std::vector<F> segmentN(TaxBlock block, F reference, F revenue)
{
    return join<R>({segmentNHead(std::move(reference)), segmentNContributor(std::move(revenue)), taxBlockFields(block),
                    {b(231, 10)}});
}

TaxSegments::TaxSegments(const QString &file, const F &reference, const F &revenue)
{
    const std::pair<TaxBlock, const char *> blocks[] = {{TaxBlock::Darf, "DARF"},
                                                        {TaxBlock::Gps, "GPS"},
                                                        {TaxBlock::DarfSimples, "DARF Simples"},
                                                        {TaxBlock::Darj, "DARJ"},
                                                        {TaxBlock::Gare, "GARE-SP"}};
    for (const auto &[block, name] : blocks)
        m_tables.emplace_back(QStringLiteral("%1 segmento N (%2)").arg(file, QString::fromLatin1(name)), 240,
                              segmentN(block, reference, revenue));
}

const Cnab240Table &TaxSegments::of(const QString &modality) const
{
    return m_tables[size_t(taxBlock(modality).value_or(TaxBlock::Darf))];
}

QString revenueShare(const R &r, rtl::Currency amount)
{
    const rtl::Currency revenue = r.item->money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
    if (revenue.isZero())
        return QStringLiteral("0000000");
    return revenuePercent(amount, revenue, 7);
}

QString darfSimplesPercent(const R &r) { return revenueShare(r, r.paid - statedBesidesPrincipal(r, TaxBlock::DarfSimples)); }

namespace {
std::vector<F> segmentWHead(F bank)
{
    return join<R>({detailPrefix("W", std::move(bank)),
                    {c(15, 1, "1"), c(16, 1, "1"), b(17, 80), b(97, 80), c(177, 2, "01")}});
}
} // namespace

std::vector<F> GeraSegmentoW(SegmentWForm form)
{
    // Both forms state the FGTS complement where FEBRABAN's W1 has it; the generic file
    // leads the record with the batch's bank code.
    F bank = form == SegmentWForm::Generic
        ? numOf(1, 3, [](const R &r) { return r.payment->text(QStringLiteral("CODIGO_BANCO")); },
                QStringLiteral("CODIGO_BANCO"), Cut)
        : bankCode();
    return join<R>({segmentWHead(std::move(bank)),
                    {alpha(179, 6, "CODIGO_RECEITA_TRIBUTO", Cut),
                     alpha(185, 2, "TIPO_CONTRIBUINTE", Cut),
                     alpha(187, 14, "ID_CONTRIBUINTE", LettersDigits | Cut),
                     alpha(201, 16, "ID_FGTS", Cut),
                     num(217, 9, "NUMERO_LACRE_CONECT_SOCIAL", Cut),
                     num(226, 2, "DIGITO_LACRE_CONECT_SOCIAL", Cut),
                     b(228, 1),
                     b(229, 2),
                     b(231, 10)}});
}

std::vector<F> lotTrailer()
{
    return join<R>({lotNumberAndType("5"),
                    {b(9, 9),
                     numOf(18, 6, [](const R &r) { return QString::number(qint64(r.lotRecords)); },
                           QStringLiteral("registros do lote")),
                     cents(24, 18, [](const R &r) { return r.lotAmount; }, QStringLiteral("total do lote")),
                     z(42, 18),
                     c(60, 6, "000000"),
                     b(66, 165),
                     b(231, 10)}});
}

std::vector<F> fileTrailerCounts()
{
    return {bankCode(),
            c(4, 4, "9999"),
            c(8, 1, "9"),
            b(9, 9),
            numOf(18, 6, [](const R &r) { return QString::number(r.qtdeLotes); }, QStringLiteral("QTDE_LOTES")),
            numOf(24, 6, [](const R &r) { return QString::number(qint64(r.qtdeRegistrosArquivo)); },
                  QStringLiteral("registros do arquivo"))};
}

std::vector<F> fileTrailer() { return join<R>({fileTrailerCounts(), {c(30, 6, "000000"), b(36, 205)}}); }

} // namespace quira::remittance::cnab240::febraban
