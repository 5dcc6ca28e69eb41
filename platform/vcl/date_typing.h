#pragma once
// What a date box does with keys typed over a date it holds, the way a clerk types a
// date from a paper: over the whole date selected, the new date replaces it from its
// day; the separator "/" moves to the next of day, month and year, and never out of the
// box (only Tab leaves it).

#include <QDate>
#include <QString>
#include <optional>

class QDateTimeEdit;
class QKeyEvent;

namespace vcl {

// Handles the key where the box's own handling would go wrong; answers true when the
// key was taken here and must not reach the box.
bool typeOverDate(QDateTimeEdit &box, const QKeyEvent &event);

// The day, month and year as the clerk typed them. The box itself makes a day its month
// has not the month's last ("31" then "02" shows 28/02) without a word; what was typed
// is kept here so that leaving the box can refuse it.
class TypedDate {
public:
    // Before the box handles the key.
    void key(const QDateTimeEdit &box, const QKeyEvent &event);
    void clear();
    // Whether any section was typed since the last clear.
    bool started() const { return !m_day.isEmpty() || !m_month.isEmpty() || !m_year.isEmpty(); }
    // The date as typed, the box's own sections where none was typed; `text` is it as
    // typed ("31/02/2026") and `date` invalid when the calendar has no such day. Nothing
    // when no day or month was typed.
    struct Date {
        QDate date;
        QString text;
    };
    std::optional<Date> typed(const QDateTimeEdit &box) const;

private:
    int m_section = -1;
    QString m_day, m_month, m_year;
};

// The refusal of a text that is no date, as every value that is no date is refused.
QString dateRefusal(const QString &text);

} // namespace vcl
