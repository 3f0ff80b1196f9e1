#pragma once
// A PostgreSQL server of this test, a database server reached through ODBC
// like the ERP's own: a cluster made in a temporary folder, listening only on
// a socket in that folder, stopped and removed with the object. Run as root,
// the server runs as the system's postgres account, as PostgreSQL demands.
//
// Needs Debian's postgresql and odbc-postgresql packages; Motivo_Ausente()
// says which is missing, for the test to skip with that reason.

#include "common/Config_Conexao.h"

#include <QString>
#include <QTemporaryDir>

namespace Apoio {

class Servidor_Postgres {
public:
    Servidor_Postgres();   // raises std::runtime_error when it cannot start
    ~Servidor_Postgres();
    Servidor_Postgres(const Servidor_Postgres&) = delete;
    Servidor_Postgres& operator=(const Servidor_Postgres&) = delete;

    // Empty when the server and its ODBC driver are installed.
    static QString Motivo_Ausente();

    // The connection settings of the data module for the server's database.
    TConfig_Conexao Config() const;
    // Runs SQL through the server's own client (psql), failing on an error.
    void Executa(const QString& Sql) const;
    // The server's client and the arguments that connect it to the database,
    // for a test that starts a client of its own.
    QString Programa_Psql() const;
    QStringList Argumentos_Psql() const;

private:
    QTemporaryDir Pasta;
    QString Dados;
};

} // namespace Apoio
