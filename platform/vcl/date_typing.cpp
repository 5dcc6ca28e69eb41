#include "platform/vcl/date_typing.h"

#include <QDate>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace vcl {

namespace {

void selectSection(QDateTimeEdit &box, int index)
{
    box.setCurrentSectionIndex(index);
    box.setSelectedSection(box.sectionAt(index));
}

} // namespace

bool typeOverDate(QDateTimeEdit &box, const QKeyEvent &event)
{
    const QLineEdit *line = box.findChild<QLineEdit *>();
    if (!line || event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const QString typed = event.text();
    if (typed == QLatin1String("/")) {
        // A section filled by its digits has moved on by itself: the separator typed
        // after it must not skip the next one. At the year there is nowhere to go.
        const int at = line->cursorPosition();
        const bool movedOn = at > 0 && line->text().at(at - 1) == u'/';
        const int next = box.currentSectionIndex() + 1;
        if (!movedOn && next < box.sectionCount())
            selectSection(box, next);
        return true;
    }
    // The whole date selected: its first section takes the digit, the others follow as
    // they are typed.
    if (typed.size() == 1 && typed.at(0).isDigit() && !line->text().isEmpty()
        && line->selectedText() == line->text() && box.sectionCount() > 1)
        selectSection(box, 0);
    return false;
}

void TypedDate::clear()
{
    m_section = -1;
    m_day.clear();
    m_month.clear();
    m_year.clear();
}

void TypedDate::key(const QDateTimeEdit &box, const QKeyEvent &event)
{
    const QString text = event.text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    int section = int(box.currentSection());
    // Over the whole date selected a new date is typed from its day (typeOverDate).
    if (const QLineEdit *line = box.findChild<QLineEdit *>();
        digit && line && !line->text().isEmpty() && line->selectedText() == line->text()) {
        clear();
        section = int(box.sectionAt(0));
    }
    QString *typed = section == QDateTimeEdit::DaySection     ? &m_day
                     : section == QDateTimeEdit::MonthSection ? &m_month
                     : section == QDateTimeEdit::YearSection  ? &m_year
                                                              : nullptr;
    if (!typed)
        return;
    if (digit) {
        // A section entered anew is typed anew.
        if (section != m_section)
            typed->clear();
        *typed += text;
        m_section = section;
        return;
    }
    // A section changed by other keys is the box's again.
    static const int kChanging[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                    Qt::Key_PageDown};
    for (const int k : kChanging)
        if (event.key() == k)
            typed->clear();
    m_section = -1;
}

std::optional<TypedDate::Date> TypedDate::typed(const QDateTimeEdit &box) const
{
    if (m_day.isEmpty() && m_month.isEmpty())
        return std::nullopt;
    const QDate shown = box.date();
    const int day = m_day.isEmpty() ? shown.day() : m_day.toInt();
    const int month = m_month.isEmpty() ? shown.month() : m_month.toInt();
    const int year = m_year.size() == 4 ? m_year.toInt() : shown.year();
    const QString text = QStringLiteral("%1/%2/%3")
                             .arg(day, 2, 10, QChar(u'0'))
                             .arg(month, 2, 10, QChar(u'0'))
                             .arg(year, 4, 10, QChar(u'0'));
    return Date{QDate(year, month, day), text};
}

QString dateRefusal(const QString &text) { return QStringLiteral("'%1' não é uma data válida").arg(text); }

} // namespace vcl
