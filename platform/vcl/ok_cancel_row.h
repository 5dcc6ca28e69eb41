#pragma once
// The row that ends the small set-up dialogs of the platform stand-ins: "&OK" (the
// default button, accepting) and "&Cancela" (rejecting), at the right.

class QBoxLayout;
class QDialog;
class QPushButton;

namespace vcl {

struct OkCancelRow {
    QPushButton *ok;
    QPushButton *cancel;
};

// Adds the row at the end of `layout`; the buttons are "B_OK" and "B_Cancela".
OkCancelRow addOkCancelRow(QDialog &dialog, QBoxLayout &layout);

} // namespace vcl
