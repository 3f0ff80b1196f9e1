#pragma once
// The window front end: the start-up sequence with the update console as
// main window, the run journal and the session lock around it. Needs a
// QApplication. Always returns 0.

int Programa_Janela();
