/*
 * Supplies the records of the FEBRABAN layout as lists of fields, which a bank's writer joins into
 * its 240-position tables. What differs between banks, such as the agreement, the item reference
 * or the due date, comes in as a ready Field and has to fit the gap left between its neighbours.
 * Building a list reads no data: the functions inside the fields run later, once for each record,
 * on the Cnab240Record given to the table. They follow its pointers without testing them, so
 * parameter, payment, lot and item must be set for the records that use them. For taxes,
 * taxBlock() turns a launch form into a block, and TaxSegments keeps one ready table for each
 * block.
 */
#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/tax_values.h"

#include "src/remittance/cnab240/slip_bar_code.h"

namespace quira::remittance::cnab240::febraban {

namespace {

template <int index>
QString accountDigit(const R &r)
{
    // DIGITO_CONTA may hold two characters, split over positions 71 and 72: "12" gives 1 and 2,
    // while "7" gives 7 and an empty text, since mid() past the end returns nothing.
    return r.parameter->text(QStringLiteral("DIGITO_CONTA")).mid(index, 1);
}

} // namespace

Field payeePostalCode(int s, records::Kind kind)
{
    Field f = F::text(s, s + 7,
                      [](const R &r, QString &out) {
                          r.item->textInto(QStringLiteral("CEP_FORNECEDOR"), out);
                          common::digitsAsNumberInPlace(out, 8);
                          // This cut is what makes the NeverLonger mark below true, whatever
                          // length the column had.
                          out.truncate(8);
                      },
                      "CEP_FORNECEDOR", NeverLonger);
    // Set after the field is built, so the same reader serves records that hold the postal code as
    // a number and those that hold it as text.
    f.shape.kind = kind;
    return f;
}

std::vector<Field> companyAccount()
{
    // Covers 53 to 102 without a gap and is used by the file header and the lot header alike, so a
    // change of position here moves both.
    return {F::accountNumber<"CODIGO_AGENCIA">(53, 57, Cut),
            F::accountText<"DIGITO_AGENCIA">(58, 58, Cut),
            F::accountNumber<"NUMERO_CONTA">(59, 70, Cut),
            F::text(71, 71, accountDigit<0>, "DIGITO_CONTA", Upper),
            F::text(72, 72, accountDigit<1>, "DIGITO_CONTA", Upper),
            F::accountText<"RAZAO_SOCIAL_EMPRESA">(73, 102, Cut | Upper | Fold)};
}

std::vector<Field> fileHeader(const FileHeaderParts &p)
{
    // The fixed parts leave 103 to 132 for p.bankName. Generation ends at 163, so version and
    // density have to fill the room up to where p.reserved starts, which is 172 when pixReserved()
    // is used.
    return join<R>({{bankCode(), F::constant(4, 7, "0000"), F::constant(8, 8, "0"), F::blanks(9, 17)},
                    companyInscription(),
                    {p.agreement},
                    companyAccount(),
                    {p.bankName, F::blanks(133, 142)},
                    fileGeneration(),
                    {p.version, p.density},
                    p.reserved});
}

// Date and time come from the record and not from the clock, so they are those given to prepare(),
// however long the run takes. The block covers 143 to 163.
std::vector<Field> fileGeneration()
{
    return {F::constant(143, 143, "1"),
            F::number(144, 151, [](const R &r) { return dateDDMMYYYY(r.today); }, "data de geração"),
            F::number(152, 157, [](const R &r) { return timeHHMMSS(r.now); }, "hora de geração"),
            F::number(158, 163,
                      [](const R &r) { return r.payment->text(QStringLiteral("NUMERO_PAGAMENTO")); },
                      "NUMERO_PAGAMENTO")};
}

Field lotModality(int s)
{
    // Reads the lot directly, unlike Cnab240Record::modality(), which gives an empty text without
    // one; the field therefore belongs only in records written inside a lot.
    return F::number(s, s + 1, [](const R &r) { return r.lot->modalidade; }, "MODALIDADE_PAGAMENTO");
}

std::vector<Field> lotHeaderHead(Field version, Field launchForm)
{
    // Positions 12 to 16 are left to the two arguments. A launch form made by lotModality(12)
    // takes 12 and 13, which leaves 14 to 16 for the version.
    return join<R>({lotNumberAndType("1"),
                    {F::constant(9, 9, "C"),
                     F::number(10, 11, [](const R &r) { return r.lot->finalidade; }, "FINALIDADE_DOC"),
                     std::move(launchForm),
                     std::move(version),
                     F::blanks(17, 17)}});
}

std::vector<Field> companyAddress()
{
    // Goes on where companyAccount() stops, at 103, and ends at 222. The postal code comes from
    // two columns, five digits in 213 to 217 and three in 218 to 220.
    return {F::blanks(103, 142),
            F::accountText<"ENDERECO">(143, 172, Cut | Upper | Fold),
            // The bank reads the number of the address as a number; the number is part
            // of the street above.
            F::zeros(173, 177),
            F::blanks(178, 192),
            F::accountText<"CIDADE">(193, 212, Cut | Upper | Fold),
            F::accountNumber<"CEP">(213, 217),
            F::accountNumber<"COMPLEMENTO_CEP">(218, 220),
            F::accountText<"UF">(221, 222, Cut | Upper | Fold)};
}


// The agreement has to end at 52, just before the account, and the tail has to fill 223 to 240,
// which the address leaves open.
std::vector<Field> lotHeader(Field version, Field agreement, std::vector<Field> tail)
{
    return join<R>({lotHeaderHead(std::move(version)),
                    companyInscription(),
                    {std::move(agreement)},
                    companyAccount(),
                    companyAddress(),
                    std::move(tail)});
}

Field itemReference(int s)
{
    return F::text(s, s + 19,
                   [](const R &r, QString &out) {
                       // The type goes directly before the item's number, with no separator: TIPO
                       // "P" and number 123 give "P123". A reader of the bank's return has to
                       // split them in the same way.
                       r.item->textInto(QStringLiteral("TIPO"), out);
                       out.append(r.item->text(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")));
                       out = std::move(out).trimmed();
                   },
                   "SEQUENCIAL_ITEM_PAGAMENTO");
}

std::vector<Field> pixReserved()
{
    return {F::text(172, 191,
                    [](const R &r) {
                        // The mark appears only when REMESSA_PIX is exactly 1; for another value
                        // the field gets an empty text and the positions remain reserved.
                        return r.payment->integer(QStringLiteral("REMESSA_PIX")) == 1 ? QStringLiteral("PIX") : QString();
                    },
                    "REMESSA_PIX"),
            F::blanks(192, 211),
            F::blanks(212, 240)};
}

Field payeeDigits(int s)
{
    return F::text(s, s + 1,
                   [](const R &r, QString &out) {
                       r.item->textInto(QStringLiteral("DIGITO_CONTA_CORRENTE"), out);
                       // Trimming comes before the cut so that a leading blank does not use up a
                       // position: " 12" gives "12", where cutting first would leave only the 1. A
                       // longer "123" gives "12".
                       out = std::move(out).trimmed();
                       out.truncate(2);
                   },
                   "DIGITO_CONTA_CORRENTE", NeverLonger);
}

std::vector<Field> payeeAccount()
{
    // Runs from 21 to 43, the two digits of the account taking 42 and 43, so that segmentACredit()
    // can follow at 44.
    return {F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(21, 23),
            F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(24, 28),
            F::itemText<"DIGITO_AGENCIA_FORNECEDOR">(29, 29, Cut),
            F::itemNumber<"CONTA_CORRENTE">(30, 41),
            payeeDigits(42)};
}


std::vector<Field> segmentBNotice()
{
    // The notice to the payee and the SIAPE unit are numbers to the bank: zeros, not
    // blanks, say that there is none.
    return {F::blanks(211, 225), F::constant(226, 226, "0"), F::zeros(227, 232), F::blanks(233, 240)};
}

// Starts at 196, right after the 195 where segmentBPayee() ends, and closes the record at 240.
std::vector<Field> segmentBTail() { return join<R>({{F::zeros(196, 210)}, segmentBNotice()}); }

std::vector<Field> segmentACredit(Field reference)
{
    // The reference has 74 to 93, the twenty positions itemReference(74) fills. The list stops at
    // 177, so the writer has to add 178 to 240 itself.
    return {F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(44, 73, Cut | Upper | Fold),
            std::move(reference),
            paymentDate(94),
            F::constant(102, 104, "BRL"),
            F::zeros(105, 119),
            amountPaid(120),
            F::blanks(135, 154),
            F::zeros(155, 162),
            F::zeros(163, 177)};
}

std::vector<Field> segmentBPayee()
{
    // The address ends at 127 and the due date follows at 128. ABATIMENTO and VALOR_MORA are read
    // straight from the item's columns, while the discounts come through deductionsAmount.
    return join<R>({segmentBAddress(),
                    {itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(128),
                     amountPaid(136),
                     F::itemCents<"ABATIMENTO">(151, 165),
                     F::cents<deductionsAmount>(166, 180, "descontos"),
                     F::itemCents<"VALOR_MORA">(181, 195)}});
}

std::vector<Field> segmentBAddress()
{
    return {F::blanks(15, 17),
            personKindAt<"TIPO_PESSOA_FAVORECIDO">(18),
            F::itemNumber<"CNPJ_FAVORECIDO">(19, 32, Digits | Cut),
            F::itemText<"ENDERECO_FORNECEDOR">(33, 62, Fold | Cut | Upper),
            // The address number: a number to the bank, here inside the street.
            F::zeros(63, 67),
            F::blanks(68, 82),
            F::itemText<"BAIRRO_FORNECEDOR">(83, 97, Fold | Cut | Upper),
            F::itemText<"CIDADE_FORNECEDOR">(98, 117, Fold | Cut | Upper),
            payeePostalCode(118, records::Kind::Numeric),
            F::itemText<"UF_FORNECEDOR">(126, 127, Upper)};
}


std::vector<Field> segmentJTail(Field dueDate, Field reference, Field nossoNumero, Field currency)
{
    // The due date has to fill 92 to 99. Reference, nossoNumero and currency share 183 to 224:
    // with a reference from itemReference(183), which ends at 202, the other two have 203 to 224.
    return {F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(62, 91, Cut | Upper | Fold),
            std::move(dueDate),
            F::cents<documentAmount>(100, 114, "valor nominal"),
            F::cents<deductionsAmount>(115, 129, "descontos"),
            F::cents<chargesAmount>(130, 144, "acréscimos"),
            paymentDate(145),
            amountPaid(153),
            F::zeros(168, 182),
            std::move(reference),
            std::move(nossoNumero),
            std::move(currency),
            F::blanks(225, 230),
            F::blanks(231, 240)};
}

std::vector<Field> segmentJ52Head(Field movement, Field bank)
{
    // The movement has 16 and 17. The bank is an argument because a writer may lead this record
    // with another field than the usual bank code.
    return join<R>({detailPrefix("J", std::move(bank)),
                    {F::blanks(15, 15), std::move(movement)},
                    segmentJ52Parties()});
}

std::vector<Field> segmentJ52Drawer()
{
    // Begins at 132 and closes the record, so it can only come last, after the head and the
    // parties.
    return {personKindAt<"TIPO_PESSOA_SACADOR">(132),
            F::itemNumber<"CNPJ_CPF_SACADOR">(133, 147, Digits | Cut),
            F::itemText<"RAZAO_SOCIAL_SACADOR">(148, 187, Fold | Cut | Upper),
            F::blanks(188, 240)};
}

std::vector<Field> segmentO(Field reference, Field dueDate, Field paidOn)
{
    // The due date has 92 to 99 and the day of payment 100 to 107. The amount takes fifteen
    // positions from 108, which leaves 123 to 142 for the reference.
    return join<R>({detailPrefix("O"),
                    {F::constant(15, 15, "0"),
                     F::constant(16, 17, "00"),
                     F::itemText<"CODIGO_BARRA_BOLETO">(18, 61, Cut | Fold | Upper),
                     F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(62, 91, Cut | Upper | Fold),
                     std::move(dueDate),
                     std::move(paidOn),
                     amountPaid(108),
                     std::move(reference),
                     F::itemText<"NOSSO_NUMERO">(143, 162, Cut),
                     F::blanks(163, 230),
                     F::blanks(231, 240)}});
}

std::vector<Field> segmentNHead(Field reference)
{
    // The reference has 18 to 37. The head ends with the amount paid at 96 to 110, whichever tax
    // follows.
    return join<R>({detailPrefix("N"),
                    {F::constant(15, 15, "0"),
                     F::constant(16, 17, "00"),
                     std::move(reference),
                     F::blanks(38, 57),
                     F::itemText<"NOME_CONTRIBUINTE">(58, 87, Cut | Upper | Fold),
                     paymentDate(88),
                     amountPaid(96)}});
}

namespace {

// The DARJ states its arrears and fine beside its principal; the total paid (96-110) is
// the sum.
Field darjPrincipal(int s)
{
    return F::amount(s, s + 14,
                     [](const R &r, QString &out) {
                         // Takes the arrears and the fine out of the amount paid: 115.00 paid with
                         // 10.00 of VALOR_MORA and 5.00 of MULTA leaves 100.00 of principal, so
                         // the three amounts add up to positions 96 to 110 again.
                         appendCents(out, r.paid - r.item->money(QStringLiteral("VALOR_MORA"))
                                              - r.item->money(QStringLiteral("MULTA")));
                     },
                     "valor principal");
}

// The launch form as the tax's code (133-134).
Field taxCode(records::Kind kind)
{
    Field f = F::text(133, 134, [](const R &r) { return r.modality(); }, "MODALIDADE_PAGAMENTO", Cut);
    // The GARE block asks for a numeric code and the other blocks that state one for an
    // alphanumeric code, so the kind is set on the finished field.
    f.shape.kind = kind;
    return f;
}

std::vector<Field> taxBlockFields(TaxBlock block)
{
    // Each block has to cover 133 to 230 exactly, since segmentN() puts the same head before it
    // and the same blanks after it.
    switch (block) {
    case TaxBlock::Darf:
        return {taxCode(records::Kind::Alphanumeric),
                tax::period(135),
                // The bank reads the reference as a number.
                F::itemNumber<"NUMERO_REFERENCIA_TRIBUTO">(143, 159, Cut),
                tax::cents<tax::principal>(160, 174, "valor principal"),
                tax::cents<tax::fine>(175, 189, "MULTA"),
                tax::cents<tax::interest>(190, 204, "VALOR_MORA"),
                itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(205),
                F::blanks(213, 230)};
    case TaxBlock::Gps:
        return {taxCode(records::Kind::Alphanumeric),
                F::itemNumber<"EXERCICIO">(135, 140, Cut),
                tax::cents<tax::gpsInss>(141, 155, "valor do INSS"),
                tax::cents<tax::others>(156, 170, "outras entidades"),
                tax::cents<tax::gpsUpdate>(171, 185, "atualização monetária"),
                F::blanks(186, 230)};
    case TaxBlock::DarfSimples:
        // The percentage has seven positions, 158 to 164, which is the width revenueShare() asks
        // for; changing one means changing the other.
        return {taxCode(records::Kind::Alphanumeric),
                tax::simplesPeriod(135),
                F::itemCents<"VALOR_RECEITA_BRUTA_ACUMULADA">(143, 157),
                F::number(158, 164, darfSimplesPercent, "percentual sobre a receita bruta"),
                tax::cents<tax::principal>(165, 179, "valor principal"),
                tax::cents<tax::fine>(180, 194, "MULTA"),
                tax::cents<tax::interest>(195, 209, "VALOR_MORA"),
                F::blanks(210, 230)};
    case TaxBlock::Gare:
        // Arrears and fine have fourteen positions each here, one fewer than in the DARF, and a
        // single blank at 230 completes the block.
        return {taxCode(records::Kind::Numeric),
                itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(135),
                F::itemNumber<"INSCRICAO_ESTADUAL_TRIBUTO">(143, 154, Digits | Fold | Cut),
                F::itemNumber<"CODIGO_DIVIDA_ATIVA">(155, 167, Digits | Fold | Cut),
                F::itemNumber<"EXERCICIO">(168, 173, Cut),
                F::itemNumber<"NUMERO_PARCELA_NOTIFICACAO">(174, 186, Digits | Fold | Cut),
                tax::cents<tax::principal>(187, 201, "valor da receita"),
                tax::cents<tax::interest>(202, 215, "VALOR_MORA"),
                tax::cents<tax::fine>(216, 229, "MULTA"),
                F::blanks(230, 230)};
    // Leaves the switch for the return below, so the function returns on each path; a new TaxBlock
    // without a case of its own would get the DARJ's fields too.
    case TaxBlock::Darj:
        break;
    }
    // Starts at 133 with the state registration, where the other blocks state the launch form, so
    // a DARJ record does not carry its code here.
    return {F::itemNumber<"INSCRICAO_ESTADUAL_TRIBUTO">(133, 140, Digits | Fold | Cut),
            F::itemNumber<"NUMERO_TITULO">(141, 156, Digits | Fold | Cut),
            darjPrincipal(157),
            F::zeros(172, 186),
            F::itemCents<"VALOR_MORA">(187, 201),
            F::itemCents<"MULTA">(202, 216),
            itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(217),
            F::itemNumber<"EXERCICIO">(225, 230, Cut)};
}

} // namespace

std::optional<TaxBlock> taxBlock(const QString &modality)
{
    // The codes are compared as text and not as numbers, so "016" or " 16" is no DARF. Launch
    // forms 22, 23 and 24 share one layout and differ only in the code written at 133.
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

std::vector<Field> segmentNContributor(Field revenue)
{
    // FEBRABAN's table (N003) gives 1 to a CNPJ and 2 to a CPF, as the pages of the
    // banks that follow it store them.
    return {std::move(revenue),
            tax::contributorKind<tax::kFebrabanCodes, tax::kFebrabanCodes>(117, 118),
            F::itemNumber<"ID_CONTRIBUINTE">(119, 132, Digits | Cut)};
}

std::vector<Field> segmentN(TaxBlock block, Field reference, Field revenue)
{
    return join<R>({segmentNHead(std::move(reference)), segmentNContributor(std::move(revenue)), taxBlockFields(block),
                    {F::blanks(231, 240)}});
}

TaxSegments::TaxSegments(const QString &file, const Field &reference, const Field &revenue)
{
    // of() uses the value of the TaxBlock as an index into m_tables, so this list must follow the
    // order of the enumeration and leave out none of its values; otherwise a tax would be written
    // with another tax's fields.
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
    // A launch form that is no tax gets the DARF table instead of an error, so the caller has to
    // settle beforehand that the form is accepted. For "22" the block is Gare and its table is
    // returned.
    return m_tables[size_t(taxBlock(modality).value_or(TaxBlock::Darf))];
}

QString revenueShare(const R &r, rtl::Currency amount)
{
    const rtl::Currency revenue = r.item->money(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
    // A share of zero revenue has no value, so the field's seven zeros are returned before
    // revenuePercent() is asked for one.
    if (revenue.isZero())
        return QStringLiteral("0000000");
    return revenuePercent(amount, revenue, 7);
}

QString darfSimplesPercent(const R &r)
{
    // Uses the same tax::principal as positions 165 to 179 of the block, so the percentage always
    // belongs to the principal stated beside it.
    return revenueShare(r, tax::principal(r));
}

namespace {
std::vector<Field> segmentWHead(Field bank)
{
    // Ends at 178, and GeraSegmentoW() goes on at 179 with the revenue code.
    return join<R>({detailPrefix("W", std::move(bank)),
                    {F::constant(15, 15, "1"),
                     F::constant(16, 16, "1"),
                     F::blanks(17, 96),
                     F::blanks(97, 176),
                     F::constant(177, 178, "01")}});
}
} // namespace

std::vector<Field> GeraSegmentoW(SegmentWForm form)
{
    // Both forms state the FGTS complement where FEBRABAN's W1 has it; the generic file
    // leads the record with the batch's bank code.
    Field bank = form == SegmentWForm::Generic
        ? F::number(1, 3,
                    [](const R &r) { return r.payment->text(QStringLiteral("CODIGO_BANCO")); },
                    "CODIGO_BANCO",
                    Cut)
        : bankCode();
    // The contributor's number is text here and is read with LettersDigits, while
    // segmentNContributor() reads the same column as a number with Digits.
    return join<R>({segmentWHead(std::move(bank)),
                    {F::itemText<"CODIGO_RECEITA_TRIBUTO">(179, 184, Cut),
                     // FEBRABAN's N003, whichever code the page stored.
                     F::text(185, 186,
                             [](const R &r) { return tax::contributorCode(r, tax::kFebrabanCodes, tax::kFebrabanCodes); },
                             "TIPO_CONTRIBUINTE", Cut),
                     F::itemText<"ID_CONTRIBUINTE">(187, 200, LettersDigits | Cut),
                     F::itemText<"ID_FGTS">(201, 216, Cut),
                     F::itemNumber<"NUMERO_LACRE_CONECT_SOCIAL">(217, 225, Cut),
                     F::itemNumber<"DIGITO_LACRE_CONECT_SOCIAL">(226, 227, Cut),
                     F::blanks(228, 228),
                     F::blanks(229, 230),
                     F::blanks(231, 240)}});
}

std::vector<Field> lotTrailer()
{
    // The count is a double, and QString::number would print 1000000 as "1e+06", which even fits
    // the six positions. The cast to qint64 gives plain digits, so a count that is too long shows
    // as such.
    return join<R>({lotNumberAndType("5"),
                    {F::blanks(9, 17),
                     F::number(18, 23,
                               [](const R &r) { return QString::number(qint64(r.lotRecords)); },
                               "registros do lote"),
                     F::cents<lotAmountOf>(24, 41, "total do lote"),
                     F::zeros(42, 59),
                     F::constant(60, 65, "000000"),
                     F::blanks(66, 230),
                     F::blanks(231, 240)}});
}

std::vector<Field> fileTrailerCounts()
{
    // Stops at 29, apart from fileTrailer(), so that a writer whose trailer differs after the
    // counts can add its own fields from 30 to 240. The record count is cast for the same reason
    // as in lotTrailer().
    return {bankCode(),
            F::constant(4, 7, "9999"),
            F::constant(8, 8, "9"),
            F::blanks(9, 17),
            F::number(18, 23, [](const R &r) { return QString::number(r.qtdeLotes); }, "QTDE_LOTES"),
            F::number(24, 29,
                      [](const R &r) { return QString::number(qint64(r.qtdeRegistrosArquivo)); },
                      "registros do arquivo")};
}

std::vector<Field> fileTrailer() { return join<R>({fileTrailerCounts(),
                                                   {F::constant(30, 35, "000000"), F::blanks(36, 240)}}); }

} // namespace quira::remittance::cnab240::febraban
