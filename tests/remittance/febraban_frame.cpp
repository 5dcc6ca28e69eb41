/*
 * Walks a file once, record by record, checking each against the state the records before it left.
 * `expect` holds which record types may come next, and a Lot gathers the counts, sequence and
 * total that the lot's trailer must state. Faults are collected rather than stopping the walk, so
 * one call reports them all in line order. FrameRules moves the fields or changes the numbering
 * for a bank; the small helpers read fields by their 1-based positions.
 */
#include "tests/remittance/febraban_frame.h"

namespace quira::remittance::testing {

namespace {

// Both ends are 1-based and included, as layouts print them: 18 to 23 becomes mid(17, 6). Past the
// end of a short line the result is shorter or empty.
QByteArray field(const QByteArray &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

bool allDigits(const QByteArray &s)
{
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Blanks, letters or a missing field give -1, which no count or total can equal, so a comparison
// fails instead of reading them as zero. The widest field, 18 digits, fits a qint64.
qint64 number(const QByteArray &line, int from, int to)
{
    const QByteArray s = field(line, from, to);
    return allDigits(s) ? s.toLongLong() : -1;
}

// Index 13 is position 14, the segment letter. The line must have at least 14 bytes, which the
// main loop makes sure of before any of these helpers run.
bool isJ52(const QByteArray &detail) { return detail.at(13) == 'J' && field(detail, 18, 19) == "52"; }

// The payment value a detail adds to its lot's total; 0 for the others.
qint64 paymentValue(const QByteArray &detail, bool slipLot, const FrameRules &rules)
{
    switch (detail.at(13)) {
    case 'A': return number(detail, rules.amountA.first, rules.amountA.second);
    case 'O': return number(detail, 108, 122);
    case 'N': return number(detail, 96, 110);
    // A J-52 has the letter J but no payment value, so it must not be read at the amount's
    // positions. Like the others, this may give -1 for a field that is not numeric.
    case 'J': return slipLot && !isJ52(detail) ? number(detail, rules.amountJ.first, rules.amountJ.second) : 0;
    default: return 0;
    }
}

// Whether a detail starts an item where all the records of an item share its number.
bool startsItem(const QByteArray &detail)
{
    const char segment = detail.at(13);
    return segment == 'A' || segment == 'N' || segment == 'O' || (segment == 'J' && !isJ52(detail));
}

bool completes(const QByteArray &detail) { return QByteArray("BCDEFWZ").contains(detail.at(13)); }

// The running state of one lot, replaced whole at each lot header. `records` counts the header and
// trailer too, and `sequence` is the last number expected of a detail.
struct Lot {
    qint64 number = 0;
    qint64 records = 0;
    qint64 sequence = 0;
    qint64 total = 0;
    bool slip = false;
    qint64 completed = 0;  // the number of the last A, J or N
};

} // namespace

FrameRules hsbcFrame()
{
    FrameRules rules;
    rules.amountA = {122, 134};
    rules.amountJ = {155, 167};
    rules.lotTotal = {27, 41};
    rules.sequencePerItem = true;
    return rules;
}

FrameRules sispagFrame()
{
    FrameRules rules;
    // The sum is still gathered; only its comparison in the lot trailer is left out.
    rules.lotTotals = false;
    // Its complements, a J-52 among them, repeat the number of their A, J or N (086 nota 9).
    rules.sequencePerItem = true;
    return rules;
}

QStringList febrabanFrameFaults(const QByteArray &file, const FrameRules &rules)
{
    QStringList faults;
    auto fault = [&](int line, const QString &what) { faults << QStringLiteral("linha %1: %2").arg(line).arg(what); };
    if (!file.endsWith("\r\n"))
        faults << QStringLiteral("o arquivo não termina em CR LF");
    // The LF that ends the file leaves an empty last piece, which is not a record. Without its
    // removal the count in the file trailer would be off by one.
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    enum class Expect { FileHeader, LotHeaderOrTrailer, Detail, FileEnd };
    // Each known record type sets the next state even when it came out of place, so one misplaced
    // record does not make all that follow it faults.
    Expect expect = Expect::FileHeader;
    Lot lot;
    qint64 lots = 0;
    qint64 bank = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const int n = i + 1;
        QByteArray line = lines[i];
        if (!line.endsWith('\r')) {
            // The line is left whole here, so its length is still measured rightly and a lone LF
            // costs one fault, not two.
            fault(n, QStringLiteral("sem CR antes do LF"));
        } else {
            line.chop(1);
        }
        if (line.size() != 240)
            fault(n, QStringLiteral("%1 posições").arg(line.size()));
        // The cast matters where char is signed: an accented letter such as 0xC3 would be negative
        // and pass for a control byte. One fault a line is enough.
        for (char c : line)
            if (uchar(c) < 0x20 || uchar(c) == 0x7f) {
                fault(n, QStringLiteral("byte de controle"));
                break;
            }
        // Too short to hold the record type and the segment, so reading on would go out of bounds.
        // The line still counts in the file trailer's total.
        if (line.size() < 14)
            continue;
        // Taken from the first line with a numeric code, and compared on the lines after it.
        if (bank < 0)
            bank = number(line, 1, 3);
        else if (number(line, 1, 3) != bank)
            fault(n, QStringLiteral("banco diferente do header"));
        const char type = line.at(7);
        const qint64 lotField = number(line, 4, 7);
        switch (type) {
        case '0':
            if (expect != Expect::FileHeader || lotField != 0)
                fault(n, QStringLiteral("header de arquivo fora do lugar"));
            expect = Expect::LotHeaderOrTrailer;
            break;
        case '1':
            if (expect != Expect::LotHeaderOrTrailer)
                fault(n, QStringLiteral("header de lote fora do lugar"));
            // The check goes by its own count, not the number in the file: if the second header
            // says 3, that is a fault and its details are still expected to say 2.
            ++lots;
            if (lotField != lots)
                fault(n, QStringLiteral("lote %1, esperado %2").arg(lotField).arg(lots));
            // A Pix QR code (47) is paid as a slip, its amount in J.
            lot = {lots, 1, 0, 0, QByteArrayList{"30", "31", "47"}.contains(field(line, 12, 13)), 0};
            expect = Expect::Detail;
            break;
        case '3':
            if (expect != Expect::Detail)
                fault(n, QStringLiteral("detalhe fora de um lote"));
            if (lotField != lot.number)
                fault(n, QStringLiteral("detalhe do lote %1 no lote %2").arg(lotField).arg(lot.number));
            ++lot.records;
            // A complement repeats the number kept in `completed`, which is 0 until an item
            // starts, so one that opens a lot is a fault unless it is numbered zero.
            if (rules.complementsRepeat && completes(line)) {
                if (number(line, 9, 13) != lot.completed)
                    fault(n, QStringLiteral("sequência %1, esperada %2").arg(QString::fromLatin1(field(line, 9, 13))).arg(lot.completed));
            } else {
                // Records A, B, A are expected as 1, 1, 2 with sequencePerItem and as 1, 2, 3
                // without. The test for 0 gives the first detail number 1 even when it starts no
                // item.
                if (!rules.sequencePerItem || startsItem(line) || lot.sequence == 0)
                    ++lot.sequence;
                if (number(line, 9, 13) != lot.sequence)
                    fault(n, QStringLiteral("sequência %1, esperada %2").arg(QString::fromLatin1(field(line, 9, 13))).arg(lot.sequence));
                // A J-52 does not change this, so with complementsRepeat a J numbered 1, a J-52
                // numbered 2 and then a B expect 1 for the B.
                if (startsItem(line))
                    lot.completed = lot.sequence;
            }
            // An unreadable amount comes as -1 and is counted as 0, so it does not lower the sum.
            lot.total += std::max<qint64>(0, paymentValue(line, lot.slip, rules));
            break;
        case '5':
            if (expect != Expect::Detail)
                fault(n, QStringLiteral("trailer de lote fora do lugar"));
            // The trailer counts itself: a header, two details and the trailer must state 4.
            ++lot.records;
            if (lotField != lot.number)
                fault(n, QStringLiteral("trailer do lote %1 no lote %2").arg(lotField).arg(lot.number));
            if (number(line, 18, 23) != lot.records)
                fault(n, QStringLiteral("o lote diz %1 registros e tem %2")
                             .arg(QString::fromLatin1(field(line, 18, 23))).arg(lot.records));
            if (rules.lotTotals && number(line, rules.lotTotal.first, rules.lotTotal.second) != lot.total)
                fault(n, QStringLiteral("o lote diz o total %1 e soma %2")
                             .arg(QString::fromLatin1(field(line, rules.lotTotal.first, rules.lotTotal.second)))
                             .arg(lot.total));
            expect = Expect::LotHeaderOrTrailer;
            break;
        case '9':
            if (expect != Expect::LotHeaderOrTrailer || lotField != 9999)
                fault(n, QStringLiteral("trailer de arquivo fora do lugar"));
            // Compared with all the lines, so anything after this trailer, even an empty line, is
            // a fault.
            if (n != lines.size())
                fault(n, QStringLiteral("registros depois do trailer de arquivo"));
            if (number(line, 18, 23) != lots)
                fault(n, QStringLiteral("o arquivo diz %1 lotes e tem %2").arg(QString::fromLatin1(field(line, 18, 23))).arg(lots));
            if (number(line, 24, 29) != lines.size())
                fault(n, QStringLiteral("o arquivo diz %1 registros e tem %2")
                             .arg(QString::fromLatin1(field(line, 24, 29))).arg(lines.size()));
            expect = Expect::FileEnd;
            break;
        // The state stays as it was, so the next record is judged as if this one were not there.
        default:
            fault(n, QStringLiteral("tipo de registro %1").arg(QChar::fromLatin1(type)));
        }
    }
    // An empty file also ends here, with no record read and the state still at FileHeader.
    if (expect != Expect::FileEnd)
        faults << QStringLiteral("falta o trailer de arquivo");
    return faults;
}

} // namespace quira::remittance::testing
