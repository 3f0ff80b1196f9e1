#pragma once
// The terminal front end: the same start-up sequence and engine as the
// window, through a console and a dialog presenter of its own. Needs only a
// QCoreApplication. Returns the exit code (TCodigo_Saida).

struct TLinha_Comando;
class TTerminal;

int Programa_Terminal(const TLinha_Comando& Linha, TTerminal& Terminal);
