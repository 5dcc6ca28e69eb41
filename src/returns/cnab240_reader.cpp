#include "src/returns/cnab240_reader.h"

#include "src/common/rotinas.h"
#include "src/returns/read_frame.h"
#include "src/returns/verdict.h"

#include <algorithm>

namespace quira::returns {

namespace {

// What a batch header says for the details after it.
struct Batch {
    QString formaPagamento;
    QString serviceType;
    bool transfers = false;
};

// Kind of file while reading: the confirmation kind and what the file has shown.
struct Kind {
    int tipoConfirmacao = 0;
    bool paid = false;                // a "00" was seen (Santander, Itaú)
    bool rejectedScheduling = false;  // Itaú
    bool rejectedItem = false;        // HSBC consistency file
};

void setFrom(ReturnRow &row, Column column, const Source &source, const RecordLine &line)
{
    if (source.positions.isSet())
        row.set(column, line.text(source.positions));
    else if (source.clears)
        row.clear(column);
}

QString sourceText(const Source &source, const RecordLine &line)
{
    return source.positions.isSet() ? line.text(source.positions) : QString();
}

bool isJ52(J52Test test, const RecordLine &line)
{
    switch (test) {
    case J52Test::BlankAndCode:
        return line.rawView(15, 15) == u" " && line.rawView(18, 19) == u"52";
    case J52Test::CodeOnly:
        return line.rawView(18, 19) == u"52";
    case J52Test::None:
        return false;
    }
    return false;
}

bool isBankCode(const QString &text)
{
    return text.size() == 3 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

double valorSomenteNumeros(const QString &text)
{
    const QString digits = common::SomenteNumeros(text);
    return digits.isEmpty() ? 0.0 : digits.toDouble();
}

std::optional<double> referenceToNumber(ReferenceToNumber rule, const QString &field)
{
    switch (rule) {
    case ReferenceToNumber::Digits: {
        const QString digits = common::SomenteNumeros(field);
        if (digits.isEmpty())
            return std::nullopt;
        return digits.toDouble();
    }
    case ReferenceToNumber::DigitsOrZero:
        return valorSomenteNumeros(field);
    case ReferenceToNumber::Trimmed:
        return referenceNumber(field);
    }
    return std::nullopt;
}

QString paymentNumberText(PaymentNumberText rule, const QString &field)
{
    switch (rule) {
    case PaymentNumberText::Digits:
        return common::SomenteNumeros(field);
    case PaymentNumberText::NumberText:
        return QString::number(valorSomenteNumeros(field), 'f', 0);
    case PaymentNumberText::Trimmed:
        return field;
    }
    return field;
}

QStringList occurrenceCodes(const RecordLine &line, int count)
{
    QStringList codes;
    codes.reserve(count);
    for (int i = 0; i < count; ++i)
        codes << line.text(231 + 2 * i, 232 + 2 * i);
    return codes;
}

// The kind of file that Santander and Itaú take from every handled detail: a detail
// whose codes say it was paid makes a payment confirmation.
void takeKindFromDetail(const Cnab240Profile &profile, ItemAnswer answer, Kind &kind)
{
    if (profile.verdict != VerdictRule::KindFromPaidDetails && profile.verdict != VerdictRule::KindFromPaidDetailsRefusalsCount)
        return;
    if (answer == ItemAnswer::Paid) {
        kind.tipoConfirmacao = 0;
        kind.paid = true;
    } else if (profile.verdict == VerdictRule::KindFromPaidDetailsRefusalsCount) {
        kind.tipoConfirmacao = 1;
    }
}

Verdict cnab240Verdict(ItemAnswer answer, bool informativeIsPaid)
{
    switch (answer) {
    case ItemAnswer::Paid:
        return Verdict::Ok;
    case ItemAnswer::Scheduled:
        return Verdict::Scheduled;
    case ItemAnswer::Rejected:
        return Verdict::Rejected;
    case ItemAnswer::InformativeOnly:
        return informativeIsPaid ? Verdict::Ok : Verdict::Scheduled;
    }
    return Verdict::Rejected;
}

// The bank's table says what the codes mean; the reader's rule, which kind of file the
// item belongs to. An item whose codes only inform is what its file confirms: paid in a
// payment confirmation, scheduled in a scheduling or consistency one.
Verdict decide(const Cnab240Profile &profile, ItemAnswer answer, const QString &payDate, bool filePays,
               Kind &kind)
{
    if (isAllZeros(payDate))
        return Verdict::None;
    switch (profile.verdict) {
    case VerdictRule::CodesDecideBlankDateWaits:
        if (payDate.isEmpty())
            return Verdict::None;
        return cnab240Verdict(answer, true);
    case VerdictRule::CodesDecide:
        return cnab240Verdict(answer, true);
    case VerdictRule::KindFromPaidDetails:
        return cnab240Verdict(answer, filePays);
    case VerdictRule::KindFromPaidDetailsRefusalsCount:
        if (answer == ItemAnswer::Rejected)
            kind.rejectedScheduling = true;
        return cnab240Verdict(answer, filePays);
    case VerdictRule::ConsistencyByHeader: {
        const bool consistency = kind.tipoConfirmacao == 1;
        if (consistency && answer == ItemAnswer::Rejected)
            kind.rejectedItem = true;
        return cnab240Verdict(answer, !consistency);
    }
    }
    return Verdict::None;
}

QString captionFor(int tipoConfirmacao, bool consistency)
{
    if (tipoConfirmacao != 1)
        return kCaptionPagamentos;
    return consistency ? kCaptionConsistencia : kCaptionAgendamento;
}

// A segment N of a bank whose layout gives each tax its own block reads that block.
SegmentMap effectiveMap(const Cnab240Profile &profile, const SegmentMap &map, const RecordLine &line)
{
    SegmentMap effective = map;
    if (map.segment != 'N')
        return effective;
    if (const TaxBlock *block = profile.taxBlock(line.text(18, 19))) {
        effective[Field::Fornecedor] = block->fornecedor;
        effective[Field::ValorDocumento] = block->valorDocumento;
        effective[Field::ValorPagamento] = block->valorPagamento;
        effective[Field::Vencimento] = block->vencimento;
        effective[Field::Pagamento] = block->pagamento;
    }
    return effective;
}

constexpr std::pair<Column, Field> kTextColumns[] = {
    {Column::FORNECEDOR, Field::Fornecedor},
    {Column::BANCO, Field::Banco},
    {Column::AGENCIA, Field::Agencia},
    {Column::DIGITO_AGENCIA, Field::DigitoAgencia},
    {Column::CONTA_CORRENTE, Field::Conta},
    {Column::DIGITO_CONTA_CORRENTE, Field::DigitoConta},
};

double amountOf(const Source &source, const RecordLine &line)
{
    return requireAmount(line, source.positions.from, source.positions.to).toDouble();
}

// A batch header: what it says for the details after it. False for any other record.
bool takeBatchHeader(const Cnab240Profile &profile, const RecordLine &line, Batch &batch)
{
    if (line.rawView(8, 8) != u"1")
        return false;
    batch.formaPagamento = line.text(12, 13);
    batch.serviceType = line.text(10, 11);
    batch.transfers = profile.transfersInServiceType50 && batch.serviceType == "50";
    return true;
}

// A detail the reader handles: its segment's map and the reference it carries.
struct Detail {
    SegmentMap map;
    QString reference;
};

std::optional<Detail> handledDetail(const Cnab240Profile &profile, const RecordLine &line, const Batch &batch)
{
    if (line.rawView(8, 8) != u"3")
        return std::nullopt;
    const QStringView segment = line.rawView(14, 14);
    const SegmentMap *found = segment.isEmpty() ? nullptr : profile.segment(segment.at(0));
    if (!found || (found->segment == 'J' && isJ52(profile.j52, line)))
        return std::nullopt;
    Detail detail{effectiveMap(profile, *found, line), {}};
    detail.reference = batch.transfers ? line.text(74, 89) : sourceText(detail.map[Field::Reference], line);
    return detail;
}

// The payee's CPF or CNPJ of a segment A: the segment B that follows it carries it
// (kind at 18, number at 19-32); empty when none follows.
QString payeeDocument(const ReadFrame &frame)
{
    if (frame.atEnd())
        return {};
    const RecordLine next = frame.lineAt(frame.position());
    if (next.rawView(8, 8) != u"3" || next.rawView(14, 14) != u"B")
        return {};
    return next.text(19, 32);
}

// What the details from the frame's position on hold, read without moving the frame: the
// electronic-payment items they name, so the lookup can read them all before the first
// detail, and whether one of them says it was paid.
struct Cnab240DetailsAhead {
    std::vector<double> electronicItems;
    bool anyPaid = false;
};

Cnab240DetailsAhead cnab240DetailsAhead(const Cnab240Profile &profile, const ReadFrame &frame, Batch batch)
{
    Cnab240DetailsAhead ahead;
    for (qsizetype i = frame.position(); i < frame.lineCount(); ++i) {
        const RecordLine line = frame.lineAt(i);
        if (takeBatchHeader(profile, line, batch))
            continue;
        const std::optional<Detail> detail = handledDetail(profile, line, batch);
        if (!detail)
            continue;
        const QStringList codes = occurrenceCodes(line, detail->map.occurrenceCount);
        if (itemAnswer(profile.occurrenceTable, codes) == ItemAnswer::Paid)
            ahead.anyPaid = true;
        if (batch.transfers)
            continue;
        if (const std::optional<double> number = referenceToNumber(profile.referenceToNumber, detail->reference))
            ahead.electronicItems.push_back(*number);
    }
    return ahead;
}

// The bank whose batches the file answers: the reader's own, or for the reader of any
// bank the one the file header names.
int cnab240ReturnBank(const Cnab240Profile &profile, const ReadFrame &frame)
{
    if (profile.bankCode)
        return QString::fromLatin1(profile.bankCode).toInt();
    const QString fileBank = frame.firstLine().raw(1, 3);
    return isBankCode(fileBank) ? fileBank.toInt() : 0;
}

ReturnRow buildRow(const Cnab240Profile &profile, const SegmentMap &map, const RecordLine &line,
                   const Batch &batch, const QString &reference, const QStringList &codes, const FoundItem &item)
{
    ReturnRow row;
    for (const auto &[column, field] : kTextColumns)
        setFrom(row, column, map[field], line);
    row.campoTotal = map.accountForm ? CampoTotalForm::Account : CampoTotalForm::Name;
    if (map.ownBankForAccount != 0
        && sourceText(map[Field::Banco], line).toInt() == map.ownBankForAccount) {
        setFrom(row, Column::AGENCIA, map.ownAgencia, line);
        setFrom(row, Column::CONTA_CORRENTE, map.ownConta, line);
        row.campoTotal = CampoTotalForm::Account;
    }
    row.set(Column::NUMERO_PAGAMENTO, paymentNumberText(profile.paymentNumberText, reference));
    row.set(Column::VALOR_DOCUMENTO, amountOf(map[Field::ValorDocumento], line));
    row.set(Column::VALOR_PAGAMENTO, amountOf(map[Field::ValorPagamento], line));
    row.set(Column::DATA_VENCIMENTO,
            optionalDate(dateFromDigits(sourceText(map[Field::Vencimento], line), DateOrder::DayMonthYear)));
    row.set(Column::TIPO, batch.transfers ? QStringLiteral("T") : QStringLiteral("D"));
    row.set(Column::TIPO_DOCUMENTO, profile.serviceTypeAsDocumentType ? batch.serviceType : QStringLiteral("0"));
    row.set(Column::FORMA_PAGAMENTO, batch.formaPagamento);
    for (int i = 0; i < codes.size(); ++i)
        row.set(Column(int(Column::IR1) + i), codes.at(i));
    row.set(Column::NUMERO_TITULO, QString::number(item.numeroTitulo));
    row.set(Column::ID_TITULO_PAGAR_MODALIDADE, item.idTituloPagarModalidade);
    row.set(Column::CODIGO_BANCO, line.text(1, 3));
    return row;
}

} // namespace

void readCnab240(const Cnab240Profile &profile, ReturnScreen &screen, ItemLookup &lookup)
{
    ReadFrame frame(screen, RecordShape{240});
    // A header that names another bank is that bank's file: its items would be found by
    // our numbers and given verdicts by another bank's codes. A header without a bank
    // code is read as before.
    if (profile.bankCode && !frame.atEnd()) {
        const QString fileBank = frame.firstLine().raw(1, 3);
        if (isBankCode(fileBank) && fileBank != QLatin1String(profile.bankCode))
            frame.refuseAnotherBank(fileBank, profile.bankCode, profile.name);
    }
    // A remittance given as a return holds our own items, never answered: every reader
    // refuses it by the file header's remittance code, whatever it does with the header.
    if (!frame.atEnd() && frame.firstLine().raw(8, 8) == "0" && frame.firstLine().raw(143, 143) == "1")
        frame.refuseRemittance();
    Kind kind;
    const bool consistencyKind = profile.startKind == StartKind::FromHeaderDigit;
    if (profile.header != HeaderHandling::InLoop && !frame.atEnd()) {
        const RecordLine header = frame.nextLine();
        if (profile.header == HeaderHandling::ReadFirstRemittanceGuard && header.raw(143, 143) == "1")
            frame.refuseRemittance();
        if (profile.header == HeaderHandling::ReadFirstKindDigit)
            kind.tipoConfirmacao = requireHeaderDigit(header, 181);
    } else if (profile.header == HeaderHandling::ReadFirstKindDigit) {
        kind.tipoConfirmacao = requireHeaderDigit(RecordLine(), 181);
    }
    if (profile.startKind == StartKind::SchedulingUntilPaid)
        kind.tipoConfirmacao = 1;
    screen.setTipoConfirmacao(kind.tipoConfirmacao);
    screen.setCaption(captionFor(kind.tipoConfirmacao, consistencyKind));

    Batch batch;
    const Cnab240DetailsAhead ahead = cnab240DetailsAhead(profile, frame, batch);
    lookup.forBank(cnab240ReturnBank(profile, frame));
    lookup.expectElectronicItems(ahead.electronicItems);
    while (!frame.atEnd() && frame.withinDetailBound()) {
        const RecordLine line = frame.nextLine();
        if (takeBatchHeader(profile, line, batch))
            continue;
        const std::optional<Detail> detail = handledDetail(profile, line, batch);
        if (!detail)
            continue;
        const SegmentMap &map = detail->map;
        const QString &reference = detail->reference;

        const QStringList codes = occurrenceCodes(line, map.occurrenceCount);
        const ItemAnswer answer = itemAnswer(profile.occurrenceTable, codes);
        takeKindFromDetail(profile, answer, kind);
        screen.setTipoConfirmacao(kind.tipoConfirmacao);
        screen.setCaption(captionFor(kind.tipoConfirmacao, consistencyKind));

        const int id = frame.consider();
        // A J-52 that the reader takes for a J carries the payer's and beneficiary's data
        // of the J before it, no payment: it is no line that matched nothing.
        if (map.segment == 'J' && isJ52(J52Test::CodeOnly, line))
            frame.passOver();
        const std::optional<double> number = referenceToNumber(profile.referenceToNumber, reference);
        if (!number)
            continue;
        const std::optional<FoundItem> item = batch.transfers ? lookup.transferItem(*number)
                                                              : lookup.electronicItem(*number);
        if (!item)
            continue;

        ReturnRow row = buildRow(profile, map, line, batch, reference, codes, *item);
        row.set(Column::ID, id);
        if (map.segment == 'A')
            row.set(Column::CGC, payeeDocument(frame));
        const QString payDate = sourceText(map[Field::Pagamento], line);
        applyVerdict(row, decide(profile, answer, payDate, ahead.anyPaid, kind),
                     [&] { return requireDate(payDate); });
        frame.addRow(row);
    }

    bool enabled = true;
    switch (profile.verdict) {
    case VerdictRule::CodesDecideBlankDateWaits:
    case VerdictRule::CodesDecide:
        break;
    case VerdictRule::KindFromPaidDetails:
        kind.tipoConfirmacao = kind.paid ? 0 : 1;
        enabled = kind.paid;
        break;
    case VerdictRule::KindFromPaidDetailsRefusalsCount:
        kind.tipoConfirmacao = kind.paid ? 0 : 1;
        enabled = kind.paid || kind.rejectedScheduling;
        break;
    case VerdictRule::ConsistencyByHeader:
        enabled = !(kind.tipoConfirmacao == 1 && !kind.rejectedItem);
        break;
    }
    frame.finish(kind.tipoConfirmacao, captionFor(kind.tipoConfirmacao, consistencyKind), enabled);
}

} // namespace quira::returns
