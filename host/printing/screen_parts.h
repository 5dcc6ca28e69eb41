#pragma once
// What the host's printing screens share: their button row and the way the ERP sets up
// their text printers for the pre-printed forms.

#include "platform/textprinter/text_printer.h"

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace host {

// The screen's action button and "&Sair" (which closes it), right-aligned under the rest.
QPushButton *addActionButtons(QDialog *screen, QVBoxLayout *layout, const QString &caption, const QString &objectName);

// LPT1, ESC/P, accents folded, 6 lines an inch, no preview, `lines` by `columns` at `pitch`.
void configureFormPrinter(textprinter::TTextPrinter &printer, const QString &name, int lines, int columns,
                          textprinter::TFonteTamanho pitch, QWidget *owner);

} // namespace host
