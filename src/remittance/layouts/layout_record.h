#pragma once
// What a record of the banks' own layouts (PAGFOR 500, Unibanco 320, Safra 400,
// Citibank PAY/TRL) reads: the batch, the paying account, the current item with its
// amounts, the clock of the run, the record's number and the totals the trailers state;
// and the field helpers their record tables are written with.

#include "src/remittance/amount_adjustment.h"
#include "src/remittance/fields.h"
#include "src/remittance/row_fields.h"
#include "src/remittance/remittance_run.h"

#include <QStringList>
#include <QTime>

#include <algorithm>
#include <array>
#include <optional>

namespace quira::remittance::layouts {

using quira::remittance::columnName;

struct LayoutRecord {
    const Row *payment = nullptr;    // Q_Pagamento
    const Row *parameter = nullptr;  // Q_Parametro
    const Row *item = nullptr;       // Q_Arquivo's current item
    QString modalityCode;            // its MODALIDADE_PAGAMENTO, read once: most fields depend on it
    Adjustment adjustment;
    rtl::Currency paid;              // VALOR_BRUTO
    rtl::Currency document;          // paid - charges + deductions
    QDate today;
    QTime now;
    int sequence = 0;                // the record's number in the file, the header's 1
    // Trailers.
    rtl::Currency fileTotal;         // ValorTotalArquivo
    rtl::Currency chargeTotal;
    rtl::Currency deductionTotal;
    qint64 itemCount = 0;            // QTD_PAGAMENTOS
    double details = 0;              // QtdeDetalhes
    // While an item is checked, the amounts that came out below zero, by name, and what
    // else the bank would refuse in its records, as the log's messages.
    QStringList *negatives = nullptr;
    QStringList *refusals = nullptr;
    mutable std::optional<QString> postal;
    mutable std::optional<QString> bankText;
    mutable std::optional<bool> title;

    QString text(const char *column) const { return item->text(columnName(column)); }
    // CEP_FORNECEDOR as the number of eight digits the layouts write, worked out once a
    // record: several fields take parts of it.
    const QString &postalCode() const
    {
        if (!postal)
            postal = CEPNumerico(text("CEP_FORNECEDOR"));
        return *postal;
    }
    const QString &modality() const { return modalityCode; }
    // TIPO is "D", read once a record: the document's kind, number and value all ask it.
    bool titleItem() const
    {
        if (!title)
            title = isCode(text("TIPO"), "D");
        return *title;
    }
    // CODIGO_BANCO_FORNECEDOR read as a number.
    qint64 payeeBank() const { return item->integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")); }
    // CODIGO_BANCO_FORNECEDOR as typed, read once a record: several fields ask whose
    // account the item pays.
    const QString &payeeBankText() const
    {
        if (!bankText)
            bankText = text("CODIGO_BANCO_FORNECEDOR");
        return *bankText;
    }
};

using LayoutTable = records::ComposedRecord<LayoutRecord>;
// A part of a record, chosen for the item, as the field that holds it reads it.
using LayoutPart = records::Record<LayoutRecord>;

namespace layout_fields {

using R = LayoutRecord;
using Field = records::Field<R>;
using F = RowFields<R>;
using records::join;

// The column of the item, or of the batch, written as it stands.
inline void itemInto(const R &r, const char *column, QString &out) { r.item->textInto(columnName(column), out); }
inline void paymentInto(const R &r, const char *column, QString &out) { r.payment->textInto(columnName(column), out); }

// A column of the batch, as a field's value.
template <Name column>
void paymentColumn(const R &r, QString &out)
{
    r.payment->textInto(columnOf<column>(), out);
}

// The amounts the records state, by name, for F::cents.
inline rtl::Currency paidAmount(const R &r) { return r.paid; }
inline rtl::Currency chargesAmount(const R &r) { return r.adjustment.charges(); }
inline rtl::Currency deductionsAmount(const R &r) { return r.adjustment.deductions(); }
inline rtl::Currency documentAmount(const R &r) { return r.document; }
inline rtl::Currency fileTotalOf(const R &r) { return r.fileTotal; }
inline rtl::Currency chargeTotalOf(const R &r) { return r.chargeTotal; }
inline rtl::Currency deductionTotalOf(const R &r) { return r.deductionTotal; }
inline Field paidCents(int from, int to) { return F::cents<paidAmount>(from, to, "VALOR_BRUTO"); }
inline Field chargesCents(int from, int to) { return F::cents<chargesAmount>(from, to, "acréscimos"); }
inline Field deductionsCents(int from, int to) { return F::cents<deductionsAmount>(from, to, "descontos"); }
inline Field documentCents(int from, int to) { return F::cents<documentAmount>(from, to, "valor do documento"); }

// While an item is checked, a date its record states and it lacks is noted once, by the
// name `what` the user knows it by: the banks refuse a date of zeros.
inline void noteMissingDate(const R &r, const char *what)
{
    if (r.refusals)
        noteRefusal(r, run_messages::dataNaoInformada(QString::fromUtf8(what), itemTitle(*r.item)));
}
// A date the item states as text (a column the host formats), missing when it holds no
// digit but zeros.
inline bool noDate(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch == u'0' || ch.isSpace(); });
}
// A date of the item or of the batch as the layout writes it, `what` naming it for the
// user; the item is refused where it is missing.
// A date as a layout writes it, appended to the text given (appendDDMMYY and the like).
using DateFormat = void (*)(QString &, const QDate &);
inline void appendDate(const R &r, const QDate &date, DateFormat format, const char *what, QString &out)
{
    if (!date.isValid())
        noteMissingDate(r, what);
    format(out, date);
}
template <Name column, DateFormat format, Name what>
void itemDateInto(const R &r, QString &out)
{
    appendDate(r, r.item->date(columnOf<column>()), format, what.chars, out);
}
template <Name column, DateFormat format, Name what>
Field itemDate(int from, int to)
{
    return F::number(from, to, &itemDateInto<column, format, what>, column.chars);
}
template <DateFormat format>
void paymentDateInto(const R &r, QString &out)
{
    appendDate(r, r.payment->date(QStringLiteral("DATA_PAGAMENTO")), format, "data de pagamento", out);
}
template <DateFormat format>
Field paymentDate(int from, int to)
{
    return F::number(from, to, &paymentDateInto<format>, "DATA_PAGAMENTO");
}
// The day of the run as the layout writes it.
template <DateFormat format>
void todayInto(const R &r, QString &out)
{
    format(out, r.today);
}
template <DateFormat format>
Field today(int from, int to)
{
    return F::number(from, to, &todayInto<format>, "data de gravação");
}
// The record's number in the file.
inline Field sequence(int from, int to)
{
    return F::number(from, to, [](const R &r, QString &out) { appendNumber(out, r.sequence); },
                     "sequencial do registro");
}
// While the item is checked, an amount below zero is noted once by `name`, as the banks
// read the amounts as unsigned numbers.
inline void noteNegative(const R &r, rtl::Currency value, const char *name)
{
    if (r.negatives && value < rtl::Currency() && !r.negatives->contains(QString::fromUtf8(name)))
        r.negatives->append(QString::fromUtf8(name));
}
// An amount written only when it is above zero, zeros otherwise; while the item is
// checked, one below zero is noted by `name`.
inline void appendPositiveCents(const R &r, rtl::Currency value, const char *name, QString &out)
{
    noteNegative(r, value, name);
    if (value > rtl::Currency())
        appendCents(out, value);
}

// The text's first character, or nothing.
inline QString first(const QString &text) { return text.left(1); }

} // namespace layout_fields

} // namespace quira::remittance::layouts
