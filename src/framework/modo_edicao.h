#pragma once
// Edit and view mode of a screen or of one control. Only visual state changes
// (enabled, read-only, tab stop, colour), never data.

class QWidget;

namespace quira::framework {

// Enables or disables the container's controls, entering every container.
void HabilitaControles(QWidget *container, bool Habilita);

// Modo 0 is view mode; any other value is edit mode for the edit controls, and only 1
// enables buttons, check boxes and radio groups. A container with a single control is
// not entered.
void ModoEdicaoTela(QWidget *container, int Modo);

// Switches one control; classes not listed (a masked edit, for one) are left alone.
void ModoEdicaoControle(QWidget *control, int Modo);
void ModoEdicaoControle(QWidget *control, bool editar);

} // namespace quira::framework
