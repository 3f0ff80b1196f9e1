#pragma once
// Ending the process of a logged-in ERP session, and only that process.
//
// A row of USU_LOG names a process number and the moment of its logon. The
// row may be stale (the ERP crashed, the server was restarted) and its number
// may now belong to any process, the database server included. So the number
// is never handed to a command interpreter and a process is ended only when
// it can be the session: it already ran at the logon, it is not one of the
// system's first processes, and it is neither this program nor one of its
// ancestors.

#include <QDateTime>

namespace plataforma {

// Seconds a process may seem to have started after its own logon: the logon
// moment is kept to the second and the start of a process is known to about
// a second.
constexpr qint64 Tolerancia_Logon_Segundos = 2;

// Process numbers up to this one belong to the system.
constexpr qint64 Maior_Pid_Do_Sistema = 4;

// Whether the process `Pid` of this machine may be the ERP session that
// logged on at `Logon`. False for a process that does not exist, that started
// after the logon (beyond the tolerance), for an unknown logon moment, for a
// number of the system, for this program and every process it descends from.
bool Pode_Ser_Sessao(qint64 Pid, const QDateTime& Logon);

// Ends the process `Pid` together with all its descendants, forcibly, when
// Pode_Ser_Sessao allows it; otherwise does nothing. Never waits for the
// processes to go and reports nothing: a process that cannot be ended stays.
void Encerra_Processo_Sistema(qint64 Pid, const QDateTime& Logon);

} // namespace plataforma
