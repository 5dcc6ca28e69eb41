#pragma once
// The Enter key of the base screens: it moves to the next control, except in the kinds
// of control a base exempts; in a data grid it moves the selected column instead.

#include <QWidget>

namespace quira::framework {

enum EnterExempt : unsigned {
    ExemptGrid = 1u << 0,
    ExemptMemo = 1u << 1,
};

bool isDataGrid(const QWidget *w);
bool isMemo(const QWidget *w);

// Moves the grid's selected column one to the right, from the last back to the first.
void moveGridColumn(QWidget *grid);

// Handles Enter for the screen; returns true when the key was consumed.
bool handleEnter(QWidget *form, unsigned exempt);

} // namespace quira::framework
