#pragma once
// Colours the data-entry controls of a form by focus: light sky blue for the
// control that has the focus, the system's window colour for the others.

class QWidget;

// Light sky blue: red 166, green 202, blue 240.
constexpr unsigned Cor_Azul_Celeste = 0xA6CAF0;

// Every control of `Form` that is an edit, a grid, a date or numeric edit,
// a memo, a list, a combo box or a check box; the focused grid takes the
// system's highlighted-text colour instead. Parts inside such a control (the
// edit of a spin box, the list of a combo box) follow their control.
void Colore_Controles(QWidget* Form);
