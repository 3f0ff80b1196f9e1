#pragma once
// What stands for input blocking at a terminal, where an operator's keys
// reach the program as signals.

// While the steps run (off support machines), Ctrl+C, Ctrl+\, Ctrl+Z and a
// dropped connection (SIGHUP) no longer stop the program halfway through a
// step; false gives them back their previous effect.
void Bloqueia_Entrada_Terminal(bool Bloqueia);

// A closed output (the reader of a pipe gone, a dropped SSH session) makes
// writes fail instead of killing the program in the middle of a run.
void Ignora_Saida_Fechada();
