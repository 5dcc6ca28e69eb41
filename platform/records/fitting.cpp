#include "platform/records/fitting.h"

#include <algorithm>
#include <cstring>

namespace quira::records {

namespace {

// The characters that count against a refusing field: blanks around the value never
// do, nor zeros in front of a number that is zero-filled anyway.
qsizetype significantLength(const QString &value, const Shape &shape)
{
    QStringView v = QStringView(value).trimmed();
    if (shape.zeroFilled())
        while (v.size() > 1 && v.front() == u'0')
            v = v.mid(1);
    return v.size();
}

QString faultName(const Shape &shape)
{
    return shape.name ? QString::fromUtf8(shape.name) : QString();
}

Fault faultOf(const Shape &shape, qsizetype length, Fault::Cause cause = Fault::TooLong)
{
    return {faultName(shape), shape.from, shape.to, int(length), cause, shape.kind};
}

void refuseIfLonger(const Shape &shape, const QString &value)
{
    if (shape.overflow == Overflow::Refuse && significantLength(value, shape) > shape.width())
        throw Refused(shape.from, shape.to, value.trimmed());
}

void applyRules(const Shape &shape, QString &value, Prepare prepare)
{
    if (shape.prepare)
        shape.prepare(value);
    if (prepare)
        prepare(value);
}

// Every field of every record comes through here.
void fit(QChar *span, const Shape &shape, const QString &value, Faults *faults)
{
    const qsizetype width = shape.width();
    const qsizetype n = value.size();
    const bool right = shape.alignsRight() && shape.overflow != Overflow::TakeFirst;
    if (n >= width) {
        if (n > width && shape.overflow == Overflow::NoteAndCut && faults)
            faults->push_back(faultOf(shape, n));
        const QChar *kept = value.constData() + (right ? n - width : 0);
        std::copy_n(kept, width, span);
        return;
    }
    const QChar pad = shape.zeroFilled() ? QChar(u'0') : QChar(u' ');
    if (shape.alignsRight()) {
        std::fill_n(span, width - n, pad);
        std::copy_n(value.constData(), n, span + (width - n));
    } else {
        std::copy_n(value.constData(), n, span);
        std::fill_n(span + n, width - n, pad);
    }
}

// A value a zero-filled field cannot hold as it stands (an amount below zero among them).
bool holdsNonDigits(const Shape &shape, const QString &value)
{
    return shape.zeroFilled()
        && std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c < u'0' || c > u'9'; });
}

} // namespace

void writeValue(QChar *span, const Shape &shape, QString &value, Prepare prepare, Faults *faults)
{
    refuseIfLonger(shape, value);
    applyRules(shape, value, prepare);
    fit(span, shape, value, faults);
    // Noted as a check notes it, for a writer that asks what writing found.
    if (faults && shape.overflow != Overflow::TakeFirst && holdsNonDigits(shape, value))
        faults->push_back(faultOf(shape, value.size(), Fault::NotDigits));
}

void writePart(QChar *span, const Shape &shape, QString &record, Faults *faults)
{
    fit(span, shape, record, faults);
}

void writeFixed(QChar *span, const Shape &shape)
{
    const qsizetype width = shape.width();
    qsizetype n = 0;
    if (shape.constant) {
        // The table's check holds a constant to its width.
        n = qsizetype(std::strlen(shape.constant));
        for (qsizetype i = 0; i < n; ++i)
            span[i] = QLatin1Char(shape.constant[i]);
    }
    std::fill_n(span + n, width - n, QChar(shape.zeroFilled() ? u'0' : u' '));
}

void checkValue(const Shape &shape, QString &value, Prepare prepare, Faults &faults)
{
    if (shape.overflow == Overflow::Refuse && significantLength(value, shape) > shape.width()) {
        faults.push_back(faultOf(shape, value.trimmed().size()));
        return;
    }
    applyRules(shape, value, prepare);
    if (value.size() > shape.width() && shape.overflow != Overflow::Cut)
        faults.push_back(faultOf(shape, value.size()));
    if (holdsNonDigits(shape, value))
        faults.push_back(faultOf(shape, value.size(), Fault::NotDigits));
}

QString &fieldScratch()
{
    // Records are written field after field, on whichever thread runs the file.
    thread_local QString scratch;
    return scratch;
}

} // namespace quira::records
