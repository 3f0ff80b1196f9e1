#pragma once
// One run at a time per database. A database in a file (the embedded one, or
// an SQLite file reached through ODBC) is locked by a file beside it; a
// database server is locked through the server itself: a connection of the
// lock's own keeps a row of the table ATU_TRAVA locked in an open
// transaction. The server drops that lock with the connection, so a copy that
// was killed (its session ends with its process) never blocks the next one.

#include "platform/Trava.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

class TFDConnection;

// The lock file of an embedded database file.
QString Arquivo_Trava(const QString& Arquivo_Banco);

// The lock held through a database server.
//   ATU_TRAVA row ID = 1: the lock, held by SELECT ... FOR UPDATE NOWAIT;
//   ATU_TRAVA row ID = 2: who holds it, committed by a second short
//   connection, so a copy that finds the lock taken can read it.
// The table and its two rows are made by the first copy that needs them.
class TTrava_Banco final : public plataforma::ITrava {
public:
    // Connections of its own, made like Modelo's (same driver, data source,
    // user and password); Modelo itself is never used nor kept.
    explicit TTrava_Banco(const QSqlDatabase& Modelo);
    ~TTrava_Banco() override;
    TTrava_Banco(const TTrava_Banco&) = delete;
    TTrava_Banco& operator=(const TTrava_Banco&) = delete;

    // Raises EDatabaseError with the server's message when the table cannot
    // be read or made, or the lock fails for another reason than being held.
    bool Adquire(const QString& Dono) override;
    const QString& Dono_Atual() const override { return Dono_Lido; }

private:
    QSqlDatabase Abre(const QString& Nome);
    void Prepara_Tabela(QSqlDatabase& Db);
    bool Prende(const QString& Dono);   // Adquire's work on the open connection
    void Registra_Dono(const QString& Dono);
    void Libera();

    QString Nome_Trava;      // the connection that holds the lock
    QString Dono_Lido;
    bool Conectada = false;
};

// The lock that keeps a second copy off the database of Conexao and the name
// to tell the operator: the file of an embedded database (the connection is
// not opened); for ODBC, the database file the server names when it is a
// file, else the server's own lock (the connection is opened). No lock when
// the ODBC connection cannot be opened: the start-up's first statement then
// fails with the server's message, as without a lock.
struct TTrava_Escolhida {
    std::unique_ptr<plataforma::ITrava> Trava;
    QString Banco;
};
TTrava_Escolhida Trava_Da_Conexao(TFDConnection& Conexao);
