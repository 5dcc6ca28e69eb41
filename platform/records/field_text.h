#pragma once
// The text of one field of a line read back, by its positions from-to; what lies
// beyond the line's end is simply absent.

#include "platform/rtl/text_lines.h"

#include <QString>
#include <QStringView>

namespace quira::records {

// A view into a line of text, or the field's own characters decoded from a line of
// bytes (only those of the field, in room of its own for the common widths).
class FieldText {
public:
    QStringView view() const
    {
        if (m_ownSize >= 0)
            return QStringView(m_own, m_ownSize);
        return m_long.isNull() ? m_view : QStringView(m_long);
    }
    operator QStringView() const { return view(); }
    QString toString() const { return view().toString(); }
    bool isEmpty() const { return view().isEmpty(); }
    friend bool operator==(const FieldText &a, QStringView b) { return a.view() == b; }

private:
    friend FieldText slice(const rtl::TextLine &line, int from, int to);
    static constexpr qsizetype kOwnRoom = 64;
    QStringView m_view;
    QString m_long;             // a field wider than the room at hand
    qsizetype m_ownSize = -1;   // characters decoded into m_own (-1: none)
    char16_t m_own[kOwnRoom];
};

FieldText slice(const rtl::TextLine &line, int from, int to);
QStringView slice(const QString &line, int from, int to);

} // namespace quira::records
