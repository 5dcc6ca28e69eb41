#include "src/returns/cnab240_reader.h"

#include "src/common/rotinas.h"
#include "src/returns/cnab240_trailers.h"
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
    QString refusal;  // the code with which the bank refused the whole lot
};

// Kind of file while reading: the confirmation kind and what the file has shown.
struct Kind {
    int tipoConfirmacao = 0;
    bool paid = false;  // a "00" was seen (Santander, Itaú)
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
// whose codes say it was paid makes a payment confirmation, also when another of its
// codes returns the money.
void takeKindFromDetail(const Cnab240Profile &profile, const QStringList &codes, Kind &kind)
{
    if (profile.verdict != VerdictRule::KindFromPaidDetails && profile.verdict != VerdictRule::KindFromPaidDetailsRefusalsCount)
        return;
    if (!firstCodeMeaning(profile.occurrenceTable, codes, CodeMeaning::Paid).isEmpty()) {
        kind.tipoConfirmacao = 0;
        kind.paid = true;
    } else if (profile.verdict == VerdictRule::KindFromPaidDetailsRefusalsCount) {
        kind.tipoConfirmacao = 1;
    }
}

// The codes say what the bank did; a payment also needs the day it was made, which a
// scheduling or a refusal does not: the bank zeroes that date for them.
Verdict decide(const Cnab240Profile &profile, ItemAnswer answer, const QString &payDate)
{
    switch (answer) {
    case ItemAnswer::Paid:
        if (isAllZeros(payDate) || (payDate.isEmpty() && profile.verdict != VerdictRule::CodesDecide))
            return Verdict::None;
        return Verdict::Ok;
    case ItemAnswer::Scheduled:
        return Verdict::Scheduled;
    case ItemAnswer::Rejected:
        return Verdict::Rejected;
    case ItemAnswer::Blocked:
        return Verdict::Blocked;
    case ItemAnswer::Returned:
        return Verdict::Returned;
    case ItemAnswer::ToCheck:
    case ItemAnswer::MovementRefused:
        return Verdict::ToCheck;
    }
    return Verdict::None;
}

// What the clerk is told of a row whose answer neither settles nor frees its item, or
// returns its money.
QString answerNote(const Cnab240Profile &profile, ItemAnswer answer, const QStringList &codes)
{
    const OccurrenceLayout table = profile.occurrenceTable;
    switch (answer) {
    case ItemAnswer::Returned: {
        const QString code = firstCodeMeaning(table, codes, CodeMeaning::Undone);
        const QString reason = returnReason(table, codes);
        return reason.isEmpty() ? QString("Pagamento devolvido pelo banco (%1)").arg(code)
                                : QString("Transferência devolvida pelo banco (%1): %2").arg(code, reason);
    }
    case ItemAnswer::ToCheck:
        return QString("O banco respondeu com o código %1, que a sua tabela de ocorrências não tem: o item não "
                       "é baixado nem volta a ser pago até ser conferido com o banco")
            .arg(firstCodeMeaning(table, codes, CodeMeaning::Unknown));
    case ItemAnswer::MovementRefused:
        return QString("O banco recusou o tipo de movimento (%1), como responde a um item que já tem (uma segunda "
                       "crítica da mesma remessa): o item não é dado como recusado, e é para conferir com o "
                       "banco antes de pagá-lo de novo")
            .arg(firstCodeMeaning(table, codes, CodeMeaning::MovementRefused));
    default:
        return {};
    }
}

// The item as the clerk is told of it.
QString itemName(bool transfer, double number)
{
    return QString(transfer ? "a transferência %1" : "o item %1").arg(number, 0, 'f', 0);
}

// What a file says of items an earlier return confirmed, told once it is read.
struct ConfirmedBefore {
    QStringList cameBack, secondSending, answeredAgain;
    // And the answers that neither settle nor free their item.
    QStringList toCheck;
};

// The verdict of an answer to an item an earlier return confirmed: the money coming back
// from the sending that paid it stands; any other answer leaves the item as it is.
Verdict confirmedVerdict(ItemAnswer answer, const FoundItem &item, const QString &reference, const QString &named,
                         int line, ReturnRow &row, ConfirmedBefore &told)
{
    const bool otherSending = !item.referenciaBanco.isEmpty() && !reference.isEmpty() && reference != item.referenciaBanco;
    const QString paidOn = item.paidOn.isValid() ? item.paidOn.toString("dd/MM/yyyy") : QString("data anterior");
    if (answer == ItemAnswer::Returned && !otherSending) {
        told.cameBack << QString("%1 do título %2 (linha %3), já baixado como pago em %4")
                             .arg(named).arg(item.numeroTitulo).arg(line).arg(paidOn);
        return Verdict::Returned;
    }
    QString note = QString("Já confirmado como pago em %1 por um retorno anterior: esta resposta não muda o item").arg(paidOn);
    if (otherSending && (answer == ItemAnswer::Blocked || answer == ItemAnswer::Scheduled)) {
        note = QString("O banco recebeu de novo o pagamento já feito em %1: não o autorize").arg(paidOn);
        told.secondSending << QString("%1 (linha %2, referência do banco %3): o banco recebeu de novo o pagamento já "
                                      "feito em %4: não o autorize")
                                  .arg(named).arg(line).arg(reference, paidOn);
    } else {
        told.answeredAgain << QString("%1 (linha %2)").arg(named).arg(line);
    }
    row.set(Column::AVISO, note);
    return Verdict::AlreadyConfirmed;
}

void tellConfirmedBefore(ReadFrame &frame, const ConfirmedBefore &told, const QString &path)
{
    if (!told.toCheck.isEmpty())
        frame.warnOf(QString("O banco deu a itens do arquivo \"%1\" respostas que não dizem se pagou ou recusou: "
                             "eles ficam \"A CONFERIR\", não são baixados nem voltam a ser pagos até serem "
                             "conferidos com o banco.\n%2")
                         .arg(path, told.toCheck.join("\n")));
    if (!told.cameBack.isEmpty())
        frame.warnOf(QString("O banco devolveu no arquivo \"%1\" pagamentos que um retorno anterior confirmou: "
                             "processar o retorno faz o título de cada um voltar a ser pago.\n%2")
                         .arg(path, told.cameBack.join("\n")));
    if (!told.secondSending.isEmpty())
        frame.warnOf(QString("O arquivo \"%1\" responde a um segundo envio de pagamentos já feitos:\n%2")
                         .arg(path, told.secondSending.join("\n")));
    if (!told.answeredAgain.isEmpty())
        frame.tell(QString("O arquivo \"%1\" responde de novo por itens que um retorno anterior já confirmou; eles "
                           "ficam na grade como \"JÁ CONFIRMADO\" e não são processados outra vez:\n%2")
                       .arg(path, told.answeredAgain.join("\n")));
}

// A refusal that makes a file processable which alone would not be: a refused scheduling
// (Itaú), a refused item of a consistency check (HSBC).
bool refusalToProcess(const Cnab240Profile &profile, Verdict verdict, const Kind &kind)
{
    if (verdict != Verdict::Rejected)
        return false;
    return profile.verdict == VerdictRule::KindFromPaidDetailsRefusalsCount
           || (profile.verdict == VerdictRule::ConsistencyByHeader && kind.tipoConfirmacao == 1);
}

QString captionFor(int tipoConfirmacao, bool consistency)
{
    if (tipoConfirmacao != 1)
        return kCaptionPagamentos;
    return consistency ? kCaptionConsistencia : kCaptionAgendamento;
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

// A detail the reader handles: its segment's map, the reference it carries and whether
// that names a transfer by its kind letter (or by its batch, in HSBC).
struct Detail {
    SegmentMap map;
    QString reference;
    bool transfer = false;
};

std::optional<Detail> handledDetail(const Cnab240Profile &profile, const RecordLine &line, const Batch &batch)
{
    std::optional<SegmentMap> map = profile.detailMap(line);
    if (!map)
        return std::nullopt;
    Detail detail{std::move(*map), {}};
    detail.reference = batch.transfers ? line.text(74, 89) : sourceText(detail.map[Field::Reference], line);
    detail.transfer = batch.transfers || (profile.referenceHasKindLetter && detail.reference.startsWith(u'T'));
    return detail;
}

// A remittance that writes a transfer's number bare writes it as a credit to the
// company's own account: that account, not the number, tells it from a title's item.
bool mayBeBareTransfer(const Cnab240Profile &profile, const Detail &detail)
{
    return !profile.referenceHasKindLetter && !detail.transfer && detail.map.segment == 'A';
}

CreditedAccount creditedAccount(const SegmentMap &map, const RecordLine &line)
{
    return {sourceText(map[Field::Banco], line), sourceText(map[Field::Agencia], line), sourceText(map[Field::Conta], line)};
}

// The item a detail answers: a transfer by its letter or batch, or by the account a
// bare number credits; else the title's item of that number.
std::optional<FoundItem> identify(const Cnab240Profile &profile, const Detail &detail, const RecordLine &line,
                                  double number, ItemLookup &lookup, bool &transfer)
{
    transfer = detail.transfer;
    if (transfer)
        return lookup.transferItem(number);
    if (mayBeBareTransfer(profile, detail)) {
        const std::optional<FoundItem> own = lookup.transferItem(number);
        if (own && own->destination.sameAs(creditedAccount(detail.map, line))) {
            transfer = true;
            return own;
        }
    }
    return lookup.electronicItem(number);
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

// The items the details from the frame's position on name, read without moving the
// frame, so the lookup can read them all before the first detail.
struct Cnab240DetailsAhead {
    std::vector<double> electronicItems, transferItems;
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
        const std::optional<double> number = referenceToNumber(profile.referenceToNumber, detail->reference);
        if (!number)
            continue;
        if (detail->transfer || mayBeBareTransfer(profile, *detail))
            ahead.transferItems.push_back(*number);
        if (!detail->transfer)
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
                   const Batch &batch, const QString &reference, const QStringList &codes, const FoundItem &item,
                   bool transfer)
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
    row.set(Column::TIPO, transfer ? QStringLiteral("T") : QStringLiteral("D"));
    row.set(Column::TIPO_DOCUMENTO, profile.serviceTypeAsDocumentType ? batch.serviceType : QStringLiteral("0"));
    row.set(Column::FORMA_PAGAMENTO, batch.formaPagamento);
    for (int i = 0; i < codes.size(); ++i)
        row.set(Column(int(Column::IR1) + i), codes.at(i));
    row.set(Column::NUMERO_TITULO, QString::number(item.numeroTitulo));
    row.set(Column::ID_TITULO_PAGAR_MODALIDADE, item.idTituloPagarModalidade);
    row.set(Column::CODIGO_BANCO, line.text(1, 3));
    setFrom(row, Column::REFERENCIA_BANCO, map[Field::BankReference], line);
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

    checkCnab240Trailers(profile, frame);
    Batch batch;
    const Cnab240DetailsAhead ahead = cnab240DetailsAhead(profile, frame, batch);
    lookup.forBank(cnab240ReturnBank(profile, frame));
    lookup.findConfirmed(true);
    ConfirmedBefore confirmedBefore;
    lookup.expectElectronicItems(ahead.electronicItems);
    lookup.expectTransferItems(ahead.transferItems);
    while (!frame.atEnd() && frame.withinDetailBound()) {
        const RecordLine line = frame.nextLine();
        if (takeBatchHeader(profile, line, batch)) {
            batch.refusal = lotRefusal(frame, frame.position() - 1);
            continue;
        }
        const std::optional<Detail> detail = handledDetail(profile, line, batch);
        if (!detail)
            continue;
        const SegmentMap &map = detail->map;
        const QString &reference = detail->reference;

        QStringList codes = occurrenceCodes(line, map.occurrenceCount);
        ItemAnswer answer = itemAnswer(profile.occurrenceTable, codes);
        // A lot the bank refused refuses each of its items, unless the item says its money moved.
        const bool lotRefused = !batch.refusal.isEmpty() && answer != ItemAnswer::Paid && answer != ItemAnswer::Returned;
        if (lotRefused) {
            answer = ItemAnswer::Rejected;
            if (std::all_of(codes.begin(), codes.end(), [](const QString &c) { return c.isEmpty(); }))
                codes[0] = batch.refusal;
        }
        takeKindFromDetail(profile, codes, kind);
        screen.setTipoConfirmacao(kind.tipoConfirmacao);
        screen.setCaption(captionFor(kind.tipoConfirmacao, consistencyKind));

        const int id = frame.consider();
        // A J-52 that the reader takes for a J carries the payer's and beneficiary's data
        // of the J before it, no payment: it is no line that matched nothing.
        if (map.segment == 'J' && isJ52(J52Test::CodeOnly, line))
            frame.passOver();
        if (frame.cutShort(line)) {
            frame.passOver();
            continue;
        }
        const std::optional<double> number = referenceToNumber(profile.referenceToNumber, reference);
        if (!number)
            continue;
        bool transfer = false;
        const std::optional<FoundItem> item = identify(profile, *detail, line, *number, lookup, transfer);
        if (!item || frame.repeatsAnAnswer(transfer, *number))
            continue;

        ReturnRow row = buildRow(profile, map, line, batch, reference, codes, *item, transfer);
        row.set(Column::ID, id);
        if (map.segment == 'A')
            row.set(Column::CGC, payeeDocument(frame));
        const QString payDate = sourceText(map[Field::Pagamento], line);
        if (const QString note = answerNote(profile, answer, codes); !note.isEmpty())
            row.set(Column::AVISO, note);
        if (lotRefused)
            row.set(Column::AVISO, QString("O banco recusou o lote inteiro (%1: %2)")
                                       .arg(batch.refusal, batch.refusal == u"TA"
                                                               ? "Lote não aceito - totais do lote com diferença"
                                                               : "Lote não aceito"));
        const Verdict verdict = item->confirmed
            ? confirmedVerdict(answer, *item, sourceText(map[Field::BankReference], line), itemName(transfer, *number),
                               frame.lineNumber(), row, confirmedBefore)
            : decide(profile, answer, payDate);
        applyVerdict(row, verdict, [&] { return requireDate(payDate); });
        if (verdict == Verdict::ToCheck)
            confirmedBefore.toCheck << QString("linha %1, %2: %3")
                                           .arg(frame.lineNumber())
                                           .arg(itemName(transfer, *number), row.cell(Column::AVISO)->toString());
        frame.addRow(row, refusalToProcess(profile, verdict, kind));
    }
    tellConfirmedBefore(frame, confirmedBefore, screen.filePath());

    bool enabled = true;
    switch (profile.verdict) {
    case VerdictRule::CodesDecideBlankDateWaits:
    case VerdictRule::CodesDecide:
        break;
    // A transfer sent back makes any file processable: its title is to be paid again.
    case VerdictRule::KindFromPaidDetails:
        kind.tipoConfirmacao = kind.paid ? 0 : 1;
        enabled = kind.paid || frame.returnStands();
        break;
    case VerdictRule::KindFromPaidDetailsRefusalsCount:
        kind.tipoConfirmacao = kind.paid ? 0 : 1;
        enabled = kind.paid || frame.refusalStands() || frame.returnStands();
        break;
    case VerdictRule::ConsistencyByHeader:
        enabled = !(kind.tipoConfirmacao == 1 && !frame.refusalStands() && !frame.returnStands());
        break;
    }
    frame.finish(kind.tipoConfirmacao, captionFor(kind.tipoConfirmacao, consistencyKind), enabled);
}

} // namespace quira::returns
