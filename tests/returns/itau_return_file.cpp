/*
 * Turns the lines of a remittance into the bank's answer, one for one and in the same order.
 * itauReturnFrom goes by the record type at position 8 and marks the headers itself. For a detail
 * it finds the reference through placesOf and, if the map has an outcome for it, lets answerDetail
 * fill in the fields. Every change goes through put, which keeps a field's width, so the columns
 * after it do not move.
 */
#include "tests/returns/itau_return_file.h"

namespace quira::returns::test {

namespace {

// Positions are counted from 1 and both ends belong to the span: {74, 93} is 20 characters. The
// default 0 means that the segment has no such field.
struct Span {
    int from = 0, to = 0;
    bool isSet() const { return from > 0; }
};

// Where a detail of Itaú's layout carries what the bank fills in on its way back.
struct DetailPlaces {
    Span seuNumero, nossoNumero, paymentDate, plannedAmount, effectiveAmount;
};

DetailPlaces placesOf(const QString &line)
{
    switch (line.at(13).toLatin1()) {
    case 'A':
        return {{74, 93}, {135, 149}, {155, 162}, {120, 134}, {163, 177}};
    case 'J':
        if (line.mid(17, 2) == QLatin1String("52"))
            return {};  // J-52: payer and beneficiary, no item of its own
        return {{183, 202}, {216, 230}, {145, 152}, {}, {}};
    case 'O':
        return {{175, 194}, {216, 230}, {137, 144}, {122, 136}, {145, 159}};
    case 'N': {
        // Annex C: each tax has its payment date at its own place.
        const QString tax = line.mid(17, 2);
        // Stays in force for a tax code not named below.
        Span date{100, 107};  // GPS
        if (tax == QLatin1String("02") || tax == QLatin1String("03"))
            date = {128, 135};
        else if (tax == QLatin1String("04"))
            date = {142, 149};
        else if (tax == QLatin1String("05"))
            date = {147, 154};
        else if (tax == QLatin1String("07") || tax == QLatin1String("08"))
            date = {117, 124};
        else if (tax == QLatin1String("11"))
            date = {144, 151};
        return {{196, 215}, {216, 230}, date, {}, {}};
    }
    default:
        return {};
    }
}

QString at(const QString &line, Span span) { return line.mid(span.from - 1, span.to - span.from + 1); }

// Pads or cuts the text to the span's width: "00" at 231-240 becomes "00" and eight blanks. The
// span must be set.
void put(QString &line, Span span, const QString &text)
{
    const int width = span.to - span.from + 1;
    line.replace(span.from - 1, width, text.leftJustified(width, ' ', true));
}

QString codesOf(const ItauOutcome &outcome)
{
    switch (outcome.kind) {
    case ItauOutcome::Paid:
        return QStringLiteral("00");
    case ItauOutcome::Scheduled:
        return QStringLiteral("BD");
    case ItauOutcome::Rejected:
        return outcome.code;
    }
    return {};
}

void answerDetail(QString &line, const ItauOutcome &outcome, int bankNumber)
{
    const DetailPlaces places = placesOf(line);
    put(line, {231, 240}, codesOf(outcome));
    put(line, places.nossoNumero, QString::number(bankNumber).rightJustified(15, '0'));
    // A rejected item keeps the date and amounts the remittance gave it.
    if (outcome.kind == ItauOutcome::Rejected)
        return;
    put(line, places.paymentDate, outcome.date.toString(QStringLiteral("ddMMyyyy")));
    // Only segments A and O set this span; in A, 120-134 is copied to 163-177.
    if (outcome.kind == ItauOutcome::Paid && places.effectiveAmount.isSet())
        put(line, places.effectiveAmount, at(line, places.plannedAmount));
}

} // namespace

QStringList itauReturnFrom(const QStringList &remittance, const QMap<QString, ItauOutcome> &outcomes)
{
    QStringList answer;
    int bankNumber = 0;
    for (QString line : remittance) {
        // A line shorter than 8 characters matches no record type and is passed on unchanged.
        const QChar recordType = line.size() >= 8 ? line.at(7) : QChar();
        if (recordType == '0') {
            put(line, {143, 143}, QStringLiteral("2"));
        } else if (recordType == '1') {
            put(line, {231, 240}, QStringLiteral("00"));
        } else if (recordType == '3') {
            const DetailPlaces places = placesOf(line);
            // The field's padding is cut off, so a reference of 12 in 20 columns matches the key
            // "12".
            const QString seuNumero = places.seuNumero.isSet() ? at(line, places.seuNumero).trimmed() : QString();
            if (outcomes.contains(seuNumero))
                answerDetail(line, outcomes.value(seuNumero), ++bankNumber);
        }
        answer << line;
    }
    return answer;
}

} // namespace quira::returns::test
