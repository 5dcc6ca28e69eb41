#pragma once
// What a record of the banks' own layouts (PAGFOR 500, Unibanco 320, Safra 400,
// Citibank PAY/TRL) reads: the batch, the paying account, the current item with its
// amounts, the clock of the run, the record's number and the totals the trailers state;
// and the field helpers their record tables are written with.

#include "src/remittance/amount_adjustment.h"
#include "src/remittance/fields.h"
#include "src/remittance/record_field_kit.h"
#include "src/remittance/record_table.h"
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

using LayoutTable = RecordTable<LayoutRecord>;

// A date as `format` writes it. A run writes the same few dates over and over (today,
// the payment's, the items' due dates), so the last texts a thread made are kept.
inline const QString &dateText(const QDate &date, QString (*format)(const QDate &))
{
    struct Kept {
        QString (*format)(const QDate &) = nullptr;
        QDate date;
        QString text;
    };
    thread_local std::array<Kept, 8> kept;
    thread_local size_t next = 0;
    for (const Kept &k : kept)
        if (k.format == format && k.date == date)
            return k.text;
    Kept &k = kept[next];
    next = (next + 1) % kept.size();
    k = {format, date, format(date)};
    return k.text;
}

namespace layout_fields {

QUIRA_RECORD_FIELD_KIT(LayoutRecord);

// The column of the item, or of the batch, written as it stands.
inline void itemInto(const R &r, const char *column, QString &out) { r.item->textInto(columnName(column), out); }
inline void paymentInto(const R &r, const char *column, QString &out) { r.payment->textInto(columnName(column), out); }

inline Src pay(const char *column)
{
    return [c = QString::fromLatin1(column)](const R &r) { return r.payment->text(c); };
}
inline F paidCents(int s, int w)
{
    return cents(s, w, [](const R &r) { return r.paid; }, QStringLiteral("VALOR_BRUTO"));
}
inline F chargesCents(int s, int w)
{
    return cents(s, w, [](const R &r) { return r.adjustment.charges(); }, QStringLiteral("acréscimos"));
}
inline F deductionsCents(int s, int w)
{
    return cents(s, w, [](const R &r) { return r.adjustment.deductions(); }, QStringLiteral("descontos"));
}
inline F documentCents(int s, int w)
{
    return cents(s, w, [](const R &r) { return r.document; }, QStringLiteral("valor do documento"));
}
// While an item is checked, a date its record states and it lacks is noted once, by the
// name `what` the user knows it by: the banks refuse a date of zeros.
inline void noteMissingDate(const R &r, const char *what)
{
    if (r.refusals)
        field_kit::noteRefusal(r, run_messages::dataNaoInformada(QString::fromUtf8(what), itemTitle(*r.item)));
}
// A date the item states as text (a column the host formats), missing when it holds no
// digit but zeros.
inline bool noDate(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch == u'0' || ch.isSpace(); });
}
// A date of the item or of the batch as the layout writes it, `what` naming it for the
// user; the item is refused where it is missing.
inline void appendDate(const R &r, const QDate &date, QString (*format)(const QDate &), const char *what,
                       QString &out)
{
    if (!date.isValid())
        noteMissingDate(r, what);
    out.append(dateText(date, format));
}
inline F itemDate(int s, int w, const char *column, QString (*format)(const QDate &), const char *what)
{
    return written(s, w, Fill::Zeros,
                   [c = column, format, what](const R &r, QString &out) {
                       appendDate(r, r.item->date(columnName(c)), format, what, out);
                   },
                   QString::fromLatin1(column));
}
inline F paymentDate(int s, int w, QString (*format)(const QDate &))
{
    return written(s, w, Fill::Zeros,
                   [format](const R &r, QString &out) {
                       appendDate(r, r.payment->date(QStringLiteral("DATA_PAGAMENTO")), format, "data de pagamento",
                                  out);
                   },
                   QStringLiteral("DATA_PAGAMENTO"));
}
// The day of the run as the layout writes it.
inline F today(int s, int w, QString (*format)(const QDate &))
{
    return written(s, w, Fill::Zeros, [format](const R &r, QString &out) { out.append(dateText(r.today, format)); },
                   QStringLiteral("data de gravação"));
}
// The record's number in the file.
inline F sequence(int s, int w)
{
    return numInto(s, w, [](const R &r, QString &out) { appendNumber(out, r.sequence); },
                   QStringLiteral("sequencial do registro"));
}
// An amount written only when it is above zero, zeros otherwise; one below zero is still
// noted while the item is checked.
inline F positiveCents(int s, int w, std::function<rtl::Currency(const R &)> amount, const QString &name)
{
    return numInto(s, w,
                   [amount, name](const R &r, QString &out) {
                       const rtl::Currency value = amount(r);
                       field_kit::noteNegative(r, value, name);
                       if (value > rtl::Currency())
                           appendCents(out, value);
                   },
                   name);
}
// A block of the record whose fields the item chooses (by its modality, its payee); its
// fields keep their positions in the record.
inline LayoutTable blockTable(const QString &name, int from, int to, std::vector<F> fields)
{
    for (F &f : fields)
        f.start -= from - 1;
    return LayoutTable(name, to - from + 1, std::move(fields));
}
inline F block(int s, int w, std::function<const LayoutTable *(const R &)> choose, const QString &name)
{
    return {s, w, Fill::Blanks, {}, None, name, nullptr, std::move(choose)};
}

// The text's first character, or nothing.
inline QString first(const QString &text) { return text.left(1); }

} // namespace layout_fields

} // namespace quira::remittance::layouts
