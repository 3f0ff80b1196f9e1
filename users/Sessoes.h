#pragma once
// The ERP sessions recorded in USU_LOG, and their safe disconnection. No
// window here: the logged-users form and the terminal both list and
// disconnect through this unit.

#include <QDateTime>
#include <QList>
#include <QString>

class TFDQuery;

// One row of USU_LOG.
struct TSessao {
    QString PID;          // process number on the server, as decimal text; empty when null
    QString USU;          // the ERP user
    QString CPU;          // the computer
    QString TRS;          // as decimal text; empty when null
    QDateTime LGN;        // the logon; invalid when null
};

struct TColuna_Usu_Log {
    const char16_t* Campo;     // column of USU_LOG
    const char16_t* Titulo;    // the column's title
    int Largura;               // designed width in the form's grid, in pixels, grid line not included
    QString (*Texto)(const TSessao& Sessao);   // the value as shown (LGN through DateTimeToStr)
};

// The fields of a session, in order, and their columns in a list of sessions.
extern const TColuna_Usu_Log Colunas_Usu_Log[5];

// The statement that lists the sessions.
extern const QString Sql_Usu_Log;   // "select * from USU_LOG order by TRS desc, CPU, LGN"

// Runs Sql_Usu_Log on `fdqry_Usu_Log` (closed and reopened), returns its rows
// in order and sets Tem_Usu_Log to whether there is any. Raises the
// database's error (a missing USU_LOG, a missing column).
QList<TSessao> Le_Sessoes(TFDQuery& fdqry_Usu_Log);

// The statement that removes a session's row: its PID and its CPU, quoted.
QString Sql_Exclui_Sessao(const TSessao& Sessao);

// Disconnects a session: ends its process and that process's descendants
// (only when the number still names the session that logged on at LGN,
// plataforma::Pode_Ser_Sessao), then deletes its row on dm->fdqry_Atualiza,
// whether or not a process was ended. The caller reads the sessions again.
// Raises the database's error when the delete fails.
void Desconecta_Sessao(const TSessao& Sessao);
