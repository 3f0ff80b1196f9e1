#pragma once
// The logged-users step of the start-up at a terminal.

class TTerminal;

// Reads the sessions recorded as logged in and sets Tem_Usu_Log.
void Usuarios_Logados_Terminal(TTerminal& Terminal);
void Libera_Usuarios_Logados_Terminal();
