#pragma once
// What every return reader does around its own records: empties the grid, reads the
// file's lines once, refuses a remittance given as a return, counts the details it
// considers, and converts fields the way the return layouts write them.

#include "src/returns/item_answers.h"
#include "src/returns/record_line.h"
#include "src/returns/verdict.h"
#include "src/returns/return_context.h"

#include "platform/rtl/text_lines.h"

#include <QHash>
#include <QVarLengthArray>
#include <QStringList>
#include <vector>

namespace quira::returns {

inline const QString kCaptionPagamentos = QStringLiteral("Confirmação de Pagamentos");
inline const QString kCaptionAgendamento = QStringLiteral("Confirmação de Agendamento");
inline const QString kCaptionConsistencia = QStringLiteral("Consistência de Arquivo");

// The record length of a layout: exactly `length` characters, or at least that many.
struct RecordShape {
    int length;
    bool atLeast = false;
};

class ReadFrame {
public:
    // Empties the grid, then reads the file named on the screen (an unreadable file
    // raises rtl::TextFileError, with the grid already empty). A file that is not text
    // is refused with a warning and the silent abort; an empty file, or lines that are
    // not of the layout's length, are read as they stand after a warning that says so.
    ReadFrame(ReturnScreen &screen, RecordShape shape);

    ReturnScreen &screen() { return m_screen; }
    int lineCount() const { return int(m_lines.size()); }
    // Lines one by one from the first; `atEnd` when none is left.
    bool atEnd() const { return m_next >= m_lines.size(); }
    RecordLine nextLine() { return RecordLine(m_lines.at(m_next++).toString()); }
    // The lines not read yet, one by one, leaving the frame where it is.
    qsizetype position() const { return m_next; }
    RecordLine lineAt(qsizetype index) const { return RecordLine(m_lines.at(index).toString()); }
    // The file's first line, whether or not it was read yet (empty for an empty file).
    RecordLine firstLine() const { return m_lines.isEmpty() ? RecordLine() : RecordLine(m_lines.first().toString()); }

    // The details considered so far; the row ID of the one being read. A considered
    // detail that gives no row is named to the user at the end as matching nothing.
    int considered() const { return m_considered; }
    int consider();
    // The detail just considered is one the reader does not look up by its layout.
    void passOver();
    // Readers that stop once L - 2 details were considered (the header and trailer).
    bool withinDetailBound() const { return m_considered < lineCount() - 2; }
    // The file's last record, the end-of-file mark aside; -1 in a file without any.
    qsizetype lastRecord() const;
    // The last detail of a layout whose files end in a trailer, the record type at
    // position 1 of which is `trailerType`: the record before it. A file that ends in
    // another record was cut: that is named, and its details are read to its last line.
    qsizetype lastDetailBeforeTrailer(QStringView trailerType);
    // Names the file's end as cut after its last record.
    void endsWithoutTrailer();
    // The 1-based line of the line read last.
    int lineNumber() const { return int(m_next); }

    // What keeps the file from being read whole: a record cut short, a trailer missing or
    // at odds with what was read, a record given twice. Each is named to the clerk with
    // its line at the end, and a file with any is not offered for processing: settling
    // part of a bank's answer would leave paid titles open, or invite a second payment.
    // Only a file with records missing is one to ask the bank for again whole; the
    // others are named for what they are.
    enum class Finding { Cut, Disagrees };
    void notWhole(int line, const QString &what, Finding kind = Finding::Cut);
    bool whole() const { return m_notWhole.empty(); }
    // A record shorter than the layout's: its amounts and codes may be cut, so it is
    // given no verdict (the frame named its line already).
    bool cutShort(const RecordLine &line) const { return line.length() < m_shape.length; }
    // Whether the detail just considered is, byte for byte, a record that answered its
    // item (`item`, as the clerk is told it) earlier in the file: a record given twice,
    // named and given no row. Any other answer to the item is read, and the strongest
    // decides it, wherever it stands in the file (addRow).
    bool repeatsAnAnswer(const QString &item);
    // The same, for an item or a transfer known by its number.
    bool repeatsAnAnswer(bool transfer, double number)
    {
        return repeatsAnAnswer(QString(transfer ? "a transferência %1" : "o item %1").arg(number, 0, 'f', 0));
    }

    // Puts the row of an item found among the payments sent into the grid: the item of
    // the detail considered last. Of the answers the file gives one item, the strongest
    // decides it (item_answers.h); the rows of the others keep their codes and read
    // "RESPONDIDO DE NOVO", whichever line came first. `refusal`: the row is a refusal
    // that makes a file of schedulings or a consistency check processable, as long as no
    // stronger answer of its item stands in its place.
    void addRow(const ReturnRow &row, bool refusal = false);
    // Whether a refusal of that kind stands in the grid.
    bool refusalStands() const { return m_standingRefusals > 0; }
    // Whether a transfer the bank sent back stands in the grid: its title is to be
    // made payable again, whatever kind of file brought it.
    bool returnStands() const;
    // The verdict of an answer to `item`: as given, unless an earlier return confirmed the
    // item, which a later answer leaves confirmed ("JÁ CONFIRMADO", named to the clerk)
    // save one that returns its money. For the readers whose layouts give no reference
    // of the sending.
    Verdict confirmedBefore(const FoundItem &item, Verdict verdict, ReturnRow &row);
    // A note for the clerk, shown with the others once the file is read.
    void tell(const QString &note) { m_told << note; }
    // A warning the clerk is to see, with the others once the file is read.
    void warnOf(const QString &warning) { m_warned << warning; }

    // Shows the warning and ends the read silently, the grid left empty.
    [[noreturn]] void refuseRemittance();
    // The same for a file of another bank than the reader's (`bankName`, `bankCode`):
    // its items would be matched to ours by number and given the other bank's verdicts.
    [[noreturn]] void refuseAnotherBank(const QString &fileBank, const QString &bankCode,
                                        const QString &bankName);

    // The read's kind, caption and button; a file with details none of which was found
    // among the payments sent says so, rather than leave the clerk an empty grid to
    // wonder at, and one with some found names the lines of the others; so does a file
    // without any detail the reader reads. A file not read whole says what is missing,
    // and its button stays off. Items the bank answered more than once are named with
    // the line whose answer decides them.
    void finish(int tipoConfirmacao, const QString &caption, bool processaEnabled);

private:
    void checkShape(RecordShape shape);
    // A receipt of a transmission, or a notice printed to a file, given in place of a
    // return: refused for what it is, not read as a return cut short.
    void refuseWhatIsNoReturn(RecordShape shape);
    [[noreturn]] void refuse(const QString &warning);

    ReturnScreen &m_screen;
    RecordShape m_shape;
    // The file's bytes with each line a view into them: a line becomes text only when
    // it is read, so a large file is not held twice over.
    rtl::TextLines m_lines;
    qsizetype m_next = 0;
    int m_considered = 0;
    int m_rows = 0;
    // Lines (1-based) of the details considered that gave no row.
    std::vector<int> m_unmatched;
    struct FindingAt {
        int line;
        QString what;
        Finding kind;
    };
    // What keeps the file from being whole.
    std::vector<FindingAt> m_notWhole;
    // What the file answered for each item: the records (0-based lines) and the row of
    // what each said; which of them decides the item.
    struct Answers {
        QVarLengthArray<qsizetype, 1> records;
        std::vector<Said> said;
        int deciding = -1;
        bool refusal = false;
    };
    QHash<QString, Answers> m_answers;
    // The items in the order the file first answered them.
    QStringList m_items;
    QStringList m_told, m_warned;
    // Lines of answers to items an earlier return confirmed, and of those returning them.
    QStringList m_confirmedLines, m_returnedLines;
    // The item of the detail considered last, when its answer is read.
    QString m_item;
    int m_standingRefusals = 0;

    // What the answers of the items answered more than once say beside each other: the
    // clerk is warned of conflicts and of second sendings, told of the rest; the deciding
    // row of an item carries its warning.
    void weighAnswers();
};

// Field conversions. A field that must hold a number and does not raises the
// conversion error naming the field, which ends the read at that record.
rtl::Currency requireAmount(const RecordLine &line, int from, int to);
QDate requireDate(const QString &ddmmyyyy);
// A converted date, or the conversion error naming the field as the file holds it.
QDate requireDate(const std::optional<QDate> &date, const QString &field);
// The digit at `position` of a header, or the conversion error naming the position.
int requireHeaderDigit(const RecordLine &header, int position);
// A count of a trailer: its digits, all of them, or nothing.
std::optional<int> countField(const RecordLine &line, int from, int to);
// A trailer's field the bank left blank or at zero states nothing: some banks leave
// figures of their trailers unfilled, and only a figure stated can disagree.
bool notStated(const RecordLine &line, int from, int to);
// An amount as the clerk reads it: "1234,56".
QString moneyText(rtl::Currency amount);
// The due date: empty when zeros or no calendar day.
QVariant optionalDate(const std::optional<QDate> &date);
// A reference as a number: only digits (after trimming) convert.
std::optional<double> referenceNumber(const QString &text);

} // namespace quira::returns
