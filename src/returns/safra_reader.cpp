/*
 * Turns a Safra return file into rows of the host's grid. After the header check, each record up
 * to the trailer is matched to a transfer or an electronic payment item, and records without an
 * item give no row. The operation letter picks the positions the account, amounts and payment date
 * are read from. The payment date and the occurrence codes then decide the verdict, which is
 * written into the row before the row goes to the frame.
 */
#include "src/returns/other_readers.h"
#include "src/returns/read_frame.h"
#include "src/returns/verdict.h"

#include "platform/records/positions.h"

namespace quira::returns {

namespace {

using Span = records::Positions;

// What depends on the operation letter (C, L, K); other letters set none of it.
struct Operation {
    // A span left unset means the operation has no such field. K has no bank, so BANCO stays as
    // the host's insert gives it.
    Span banco, agencia, conta;
    bool accountEmpty = false;  // K: agency, account and their digits set empty
    // C has no payment date place, so its rows come out of the date test below with Verdict::None.
    Span documento, pago, pagamento;
    CampoTotalForm form;
};

// Null for any other letter: the row then gets zero amounts, no account columns and no CAMPO_TOTAL
// form.
const Operation *operationOf(const QString &letter)
{
    static const Operation c{.banco = {127, 129}, .agencia = {346, 352}, .conta = {353, 362},
                             .documento = {153, 165}, .pago = {153, 165},
                             .form = CampoTotalForm::BankAgencyAccount};
    static const Operation l{.banco = {247, 249}, .agencia = {250, 256}, .conta = {260, 269},
                             .documento = {153, 165}, .pago = {218, 230}, .pagamento = {385, 390},
                             .form = CampoTotalForm::BankAgencyAccount};
    static const Operation k{.accountEmpty = true, .documento = {358, 370}, .pago = {358, 370},
                             .pagamento = {371, 376}, .form = CampoTotalForm::Name};
    if (letter == "C")
        return &c;
    if (letter == "L")
        return &l;
    if (letter == "K")
        return &k;
    return nullptr;
}

// Safra's amounts never stop a read: an empty or unreadable field counts as zero.
double lenientAmount(const RecordLine &line, Span span)
{
    if (!span.isSet())
        return 0.0;
    auto amount = line.amount(span.from, span.to);
    return amount ? amount->toDouble() : 0.0;
}

// Used twice: to decide whether further codes are read, and whether a dated answer counts as
// rejected.
const QStringList kRejectionCodes = {"11", "12", "13", "14", "15", "16", "19", "20", "21"};

// The codes as the file has them: R, and for a rejection the further codes after it.
// Codes the file does not fill stay empty, so they never read as success.
QStringList occurrenceCodes(const RecordLine &line, const QString &r)
{
    // Five entries from the start, one for each of IR1 to IR5, because the caller reads all five
    // by index.
    QStringList codes(5);
    codes[0] = RecordLine::trimBlanks(r);
    if (!kRejectionCodes.contains(r))
        return codes;
    codes[1] = line.text(166, 168);
    // Codes stand in groups of three characters. With "012034" the third code is "012" and the
    // fourth "034", while the fifth stays empty because nine characters are needed to fill it.
    const QString rest = line.text(169, 273);
    if (!rest.isEmpty())
        codes[2] = RecordLine::trimBlanks(rest.mid(0, 3));
    if (rest.size() >= 6)
        codes[3] = RecordLine::trimBlanks(rest.mid(3, 3));
    if (rest.size() >= 9)
        codes[4] = RecordLine::trimBlanks(rest.mid(6, 3));
    return codes;
}

} // namespace

void readSafra(ReturnScreen &screen, ItemLookup &lookup)
{
    ReadFrame frame(screen, RecordShape{400});
    const RecordLine header = frame.atEnd() ? RecordLine() : frame.nextLine();
    if (header.raw(2, 2) == "1")
        frame.refuseRemittance();
    screen.setTipoConfirmacao(0);
    screen.setCaption(kCaptionPagamentos);
    // The lookup has to know the bank before the first item is asked for, as it searches only that
    // bank's batches.
    lookup.forBank(422);
    // Confirmed items must be found too, or a later answer to one would be skipped as unknown
    // instead of reaching confirmedBefore.
    lookup.findConfirmed(true);

    const qsizetype lastDetail = frame.lastDetailBeforeTrailer(u"9");
    while (frame.position() <= lastDetail) {
        const RecordLine line = frame.nextLine();
        // Taken before the checks that can skip the record, so details that give no row pass
        // through here as well.
        const int id = frame.consider();
        if (frame.cutShort(line)) {
            frame.passOver();
            continue;
        }
        const QString kind = line.raw(38, 38);
        // A reference that gives no number becomes 0, and the electronic lookup is not asked for
        // 0.
        const double n = referenceNumber(line.text(39, 62)).value_or(0.0);
        const QString letter = line.raw(108, 108);
        const QString r = line.raw(109, 110);
        // Operations "A", and "K" with "11", answer no payment of ours.
        const bool answersNoPayment = letter == "A" || (letter == "K" && r == "11");
        std::optional<FoundItem> item;
        // Kind "T" is tested first, so a transfer is looked up even when its operation letter is
        // "A".
        if (kind == "T")
            item = lookup.transferItem(n);
        else if (n > 0 && !answersNoPayment)
            item = lookup.electronicItem(n);
        else if (answersNoPayment)
            frame.passOver();
        // The kind is passed along with the number because a transfer and a payment item may share
        // one number. The repeat check runs only for records whose item was found.
        if (!item || frame.repeatsAnAnswer(kind == "T", n))
            continue;

        ReturnRow row;
        row.set(Column::ID, id);
        const Operation *op = operationOf(letter);
        if (op) {
            if (op->banco.isSet())
                row.set(Column::BANCO, line.text(op->banco.from, op->banco.to));
            if (op->accountEmpty) {
                // Clearing stores an explicit empty value. Leaving the columns unset would keep
                // what the host's insert puts there.
                for (Column c : {Column::AGENCIA, Column::DIGITO_AGENCIA, Column::CONTA_CORRENTE,
                                 Column::DIGITO_CONTA_CORRENTE})
                    row.clear(c);
            } else {
                row.set(Column::AGENCIA, line.text(op->agencia.from, op->agencia.to));
                row.set(Column::CONTA_CORRENTE, line.text(op->conta.from, op->conta.to));
            }
            row.campoTotal = op->form;
        }
        // For L the two amounts come from different places, 153-165 and 218-230, so they can
        // differ. C and K read both from one place.
        row.set(Column::VALOR_DOCUMENTO, op ? lenientAmount(line, op->documento) : 0.0);
        row.set(Column::VALOR_PAGAMENTO, op ? lenientAmount(line, op->pago) : 0.0);
        row.set(Column::NUMERO_PAGAMENTO, QString::number(n, 'f', 0));
        // An item without a modality row (key 0) is marked "X" whatever kind the file states.
        row.set(Column::TIPO, item->idTituloPagarModalidade == 0 ? QString("X") : kind);
        row.set(Column::TIPO_DOCUMENTO, 0);
        row.set(Column::FORMA_PAGAMENTO, 0);
        const QStringList codes = occurrenceCodes(line, r);
        // Relies on IR1 to IR5 being consecutive in Column.
        for (int i = 0; i < 5; ++i)
            row.set(Column(int(Column::IR1) + i), codes.at(i));
        row.set(Column::ID_TITULO_PAGAR_MODALIDADE, item->idTituloPagarModalidade);
        row.set(Column::DATA_VENCIMENTO,
                optionalDate(dateFromShortDigitsIn2000s(line.text(147, 152), DateOrder::DayMonthYear)));
        row.set(Column::CGC, line.text(63, 76));
        row.set(Column::FORNECEDOR, line.text(296, 325));
        row.set(Column::NUMERO_TITULO, line.text(80, 89));

        const QString payDate = op && op->pagamento.isSet()
                                    ? line.text(op->pagamento.from, op->pagamento.to) : QString();
        Verdict verdict = Verdict::None;
        // Without a payment date there is no verdict. With R "15" and date "000000" the result is
        // None. With a real date, "15" is Rejected unless one of the codes is "00", and an R
        // outside the rejection list is Ok.
        if (!payDate.isEmpty() && !isAllZeros(payDate)) {
            const bool success = !kRejectionCodes.contains(r) || anyCode(codes, "00");
            verdict = success ? Verdict::Ok : Verdict::Rejected;
        }
        // Has to run before applyVerdict, since the verdict it answers is the one written to the
        // row.
        verdict = frame.confirmedBefore(*item, verdict, row);
        applyVerdict(row, verdict, [&] {
            return requireDate(dateFromShortDigitsIn2000s(payDate, DateOrder::DayMonthYear), payDate);
        });
        frame.addRow(row);
    }
    frame.finish(0, kCaptionPagamentos, true);
}

} // namespace quira::returns
