#pragma once
// The logged-users step of the start-up at a terminal: the sessions of
// USU_LOG as a table in the form's column order. At a terminal the operator
// types a row's number to disconnect it, as the form's "Desconectar" does,
// or an empty line to go on, as closing the form does; without a terminal
// the table is printed and the start-up goes on.

#include "users/Sessoes.h"

#include <QList>
#include <QString>

class TTerminal;

// Reads the sessions (raising the database's error) and sets Tem_Usu_Log.
void Usuarios_Logados_Terminal(TTerminal& Terminal);

// The table: a numbered row per session under the columns' titles, each
// column as wide as its widest text.
QString Tabela_Sessoes(const QList<TSessao>& Sessoes);
