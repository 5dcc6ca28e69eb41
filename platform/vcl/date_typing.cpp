#include "platform/vcl/date_typing.h"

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

} // namespace vcl
