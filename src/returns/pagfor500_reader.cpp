#include "src/returns/other_readers.h"
#include "src/returns/occurrence_codes.h"
#include "src/returns/read_frame.h"
#include "src/returns/verdict.h"

#include "platform/records/reading.h"

namespace quira::returns {

namespace {

// A field's text trimmed of blanks, as RecordLine::text gives it.
QString trimmedText(QStringView field)
{
    while (!field.isEmpty() && field.front() == u' ')
        field = field.mid(1);
    while (!field.isEmpty() && field.back() == u' ')
        field.chop(1);
    return field.toString();
}

template <Column column>
void setText(ReturnRow &row, QStringView field)
{
    row.set(column, trimmedText(field));
}

// The columns a detail gives as the bank wrote them; the amounts, dates, codes and
// numbers that depend on the item are read after.
constexpr records::ReadField<ReturnRow> kDetailTextFields[] = {
    {3, 17, setText<Column::CGC>},
    {18, 47, setText<Column::FORNECEDOR>},
    {96, 98, setText<Column::BANCO>},
    {99, 103, setText<Column::AGENCIA>},
    {104, 104, setText<Column::DIGITO_AGENCIA>},
    {105, 117, setText<Column::CONTA_CORRENTE>},
    {118, 119, setText<Column::DIGITO_CONTA_CORRENTE>},
    {250, 251, setText<Column::TIPO_DOCUMENTO>},
    {264, 265, setText<Column::FORMA_PAGAMENTO>},
    {416, 450, setText<Column::NUMERO_TITULO>},
};
constexpr records::Reading<ReturnRow> kDetailText{"detalhe do retorno PAG-FOR", kDetailTextFields};

// The item behind a detail: by transfer number, by item number or by tracking code.
std::optional<FoundItem> identify(const RecordLine &line, ItemLookup &lookup)
{
    const QString kind = line.raw(120, 120);
    const QString number = line.text(121, 135);
    const QString reference = kind == "D" ? number : line.text(120, 135);
    if (kind == "T") {
        auto n = referenceNumber(number);
        return n ? lookup.transferItem(*n) : std::nullopt;
    }
    if (line.text(264, 265) != "30") {
        auto n = referenceNumber(reference);
        return n ? lookup.electronicItem(*n) : std::nullopt;
    }
    if (auto modality = lookup.modalityByTrackingCode(reference))
        return FoundItem{0, *modality};
    return std::nullopt;
}

// The item a detail answers, as named to the clerk when a later line answers it again.
QString answeredItem(const RecordLine &line, const FoundItem &item)
{
    if (line.raw(120, 120) == "T")
        return QString("a transferência %1").arg(line.text(121, 135));
    if (line.text(264, 265) == "30")
        return QString("o pagamento da modalidade %1").arg(item.idTituloPagarModalidade);
    return QString("o item %1").arg(line.raw(120, 120) == "D" ? line.text(121, 135) : line.text(120, 135));
}

// By PAG-FOR's own table: "BW" and "HF" paid, "BD" and "HA" among the scheduled, the
// codes of levels 1 and 2 refusals. A payment needs its date; a scheduling or refusal
// is what the codes say, whatever the date.
Verdict decide(const QStringList &codes, const QString &payDate)
{
    switch (itemAnswer(OccurrenceLayout::Pagfor, codes)) {
    case ItemAnswer::Paid:
        return isAllZeros(payDate) ? Verdict::None : Verdict::Ok;
    case ItemAnswer::Scheduled:
        return Verdict::Scheduled;
    case ItemAnswer::Rejected:
        break;
    case ItemAnswer::Blocked:
        return Verdict::Blocked;
    case ItemAnswer::Returned:
        return Verdict::Returned;
    case ItemAnswer::ToCheck:
    case ItemAnswer::MovementRefused:
        return Verdict::ToCheck;
    }
    return Verdict::Rejected;
}

// The trailer closes the file with the count of its records and the sum of the amounts
// paid (205-219). The bank's own note: in a scheduling confirmation both are the
// remittance's, "mesmo que eventualmente divergentes", so only their presence is asked.
// The index of the last detail after it.
qsizetype checkTrailer(ReadFrame &frame, int tipoConfirmacao)
{
    const qsizetype lastDetail = frame.lastDetailBeforeTrailer(u"9");
    const qsizetype last = frame.lastRecord();
    if (lastDetail == last || tipoConfirmacao == 1)
        return lastDetail;
    const RecordLine trailer = frame.lineAt(last);
    const std::optional<int> records = countField(trailer, 2, 7);
    if (!notStated(trailer, 2, 7) && (!records || *records != last + 1))
        frame.notWhole(int(last + 1),
                       QString("o trailer conta %1 registros, e o arquivo tem %2").arg(trailer.text(2, 7)).arg(last + 1),
                       records && *records > last + 1 ? ReadFrame::Finding::Cut : ReadFrame::Finding::Disagrees);
    rtl::Currency paid;
    for (qsizetype i = 1; i < last; ++i) {
        const std::optional<rtl::Currency> amount = frame.lineAt(i).amount(205, 219);
        if (!amount)
            return last - 1;  // a detail without its amount is named where it is read
        paid += *amount;
    }
    const std::optional<rtl::Currency> stated = trailer.amount(8, 24);
    if (!notStated(trailer, 8, 24) && (!stated || *stated != paid))
        frame.notWhole(int(last + 1),
                       QString("o trailer soma %1, e os pagamentos do arquivo somam %2")
                           .arg(stated ? moneyText(*stated) : trailer.text(8, 24), moneyText(paid)),
                       ReadFrame::Finding::Disagrees);
    return last - 1;
}

} // namespace

void readPagfor500(ReturnScreen &screen, ItemLookup &lookup)
{
    ReadFrame frame(screen, RecordShape{500});
    const RecordLine header = frame.atEnd() ? RecordLine() : frame.nextLine();
    if (header.raw(106, 106) == "0")
        frame.refuseRemittance();
    const int tipo = requireHeaderDigit(header, 68);
    const QString caption = tipo == 1 ? kCaptionAgendamento : kCaptionPagamentos;
    screen.setTipoConfirmacao(tipo);
    screen.setCaption(caption);

    // PAG-FOR is Bradesco's.
    lookup.forBank(237);
    lookup.findConfirmed(true);
    const qsizetype lastDetail = checkTrailer(frame, tipo);
    while (frame.position() <= lastDetail) {
        const RecordLine line = frame.nextLine();
        const int id = frame.consider();
        if (frame.cutShort(line)) {
            frame.passOver();
            continue;
        }
        const std::optional<FoundItem> item = identify(line, lookup);
        const QString kind = line.raw(120, 120);
        if (!item || frame.repeatsAnAnswer(answeredItem(line, *item)))
            continue;
        const QString forma = line.text(264, 265);

        ReturnRow row;
        row.set(Column::ID, id);
        kDetailText.read(rtl::TextLine(QStringView(line.line())), row, [](int, int) {});
        row.campoTotal = CampoTotalForm::Account;
        row.set(Column::DATA_VENCIMENTO,
                optionalDate(dateFromDigits(line.text(166, 173), DateOrder::YearMonthDay)));
        row.set(Column::VALOR_DOCUMENTO, requireAmount(line, 195, 204).toDouble());
        row.set(Column::VALOR_PAGAMENTO, requireAmount(line, 205, 219).toDouble());
        QStringList codes;
        for (int i = 0; i < 5; ++i)
            codes << line.text(279 + 2 * i, 280 + 2 * i);
        for (int i = 0; i < 5; ++i)
            row.set(Column(int(Column::IR1) + i), codes.at(i));
        if (forma == "30")
            row.set(Column::NUMERO_PAGAMENTO,
                    screen.localizaPagamento(item->idTituloPagarModalidade).value_or("0"));
        else
            row.set(Column::NUMERO_PAGAMENTO,
                    kind == "D" || kind == "T" ? line.text(121, 135) : line.text(120, 135));
        row.set(Column::TIPO, kind == "D" || kind == "T" ? kind : QString("X"));
        row.set(Column::ID_TITULO_PAGAR_MODALIDADE, item->idTituloPagarModalidade);

        const QString payDate = line.text(266, 273);
        const Verdict verdict = frame.confirmedBefore(*item, decide(codes, payDate), row);
        applyVerdict(row, verdict, [&] {
            return requireDate(dateFromDigits(payDate, DateOrder::YearMonthDay), payDate);
        });
        // A refused scheduling makes a scheduling confirmation processable.
        frame.addRow(row, tipo == 1 && verdict == Verdict::Rejected);
    }
    frame.finish(tipo, caption, tipo != 1 || frame.refusalStands());
}

} // namespace quira::returns
