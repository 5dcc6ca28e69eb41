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

void refuseIfLonger(const Shape &shape, const QString &value)
{
    if (shape.overflow == Overflow::Refuse && significantLength(value, shape) > shape.width())
        throw Refused(shape.from, shape.to, value.trimmed());
}

} // namespace

void writeValue(QChar *span, const Shape &shape, QString &value, Prepare prepare, Faults *faults)
{
    refuseIfLonger(shape, value);
    if (prepare)
        prepare(value);
    const qsizetype width = shape.width();
    const qsizetype n = value.size();
    const bool right = shape.alignsRight();
    if (n >= width) {
        if (n > width && shape.overflow == Overflow::NoteAndCut && faults)
            faults->push_back({faultName(shape), shape.from, shape.to, int(n)});
        const QChar *kept = value.constData() + (right ? n - width : 0);
        std::copy_n(kept, width, span);
        return;
    }
    const QChar pad = shape.zeroFilled() ? QChar(u'0') : QChar(u' ');
    if (right) {
        std::fill_n(span, width - n, pad);
        std::copy_n(value.constData(), n, span + (width - n));
    } else {
        std::copy_n(value.constData(), n, span);
        std::fill_n(span + n, width - n, pad);
    }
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
        faults.push_back({faultName(shape), shape.from, shape.to, int(value.trimmed().size())});
        return;
    }
    if (prepare)
        prepare(value);
    if (value.size() > shape.width() && shape.overflow != Overflow::Cut)
        faults.push_back({faultName(shape), shape.from, shape.to, int(value.size())});
    if (shape.zeroFilled() && std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c < u'0' || c > u'9'; }))
        faults.push_back({faultName(shape), shape.from, shape.to, int(value.size()), Fault::NotDigits});
}

} // namespace quira::records
