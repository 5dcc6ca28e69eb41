#pragma once
// What a date box does with keys typed over a date it holds, the way a clerk types a
// date from a paper: over the whole date selected, the new date replaces it from its
// day; the separator "/" moves to the next of day, month and year, and never out of the
// box (only Tab leaves it).

class QDateTimeEdit;
class QKeyEvent;

namespace vcl {

// Handles the key where the box's own handling would go wrong; answers true when the
// key was taken here and must not reach the box.
bool typeOverDate(QDateTimeEdit &box, const QKeyEvent &event);

} // namespace vcl
