#pragma once
// An ODBC data source of this test program, on Debian's SQLite ODBC driver:
// the driver and data source files are written in a temporary folder that
// ODBCSYSINI and ODBCINI point at, so nothing of the machine's own ODBC
// configuration is read or changed.
//
// The data sources, all on that folder:
//   QUINTARA      the database file erp.db, created empty by each Fonte_Odbc
//   SEM_DRIVER    a driver whose library is not installed
//   SEM_ARQUIVO   a database file that is absent and may not be created

#include "common/Config_Conexao.h"

#include <QString>
#include <QStringList>

namespace Apoio {

class Fonte_Odbc {
public:
    // A fresh, empty erp.db; `Roteiros` are plain SQL script texts (statements
    // ending with ';' at the end of a line) run in order through the data source.
    explicit Fonte_Odbc(const QStringList& Roteiros = {});
    ~Fonte_Odbc();

    // The connection settings that reach a data source by name.
    static TConfig_Conexao Config(const QString& Fonte_Dados = QStringLiteral("QUINTARA"));
    // The connection string of the SQLite ODBC driver on a database file.
    static QString Texto_Conexao(const QString& Arquivo);

    QString Arquivo() const;                      // .../erp.db
    void Executa(const QString& Roteiro);         // runs a script now
};

} // namespace Apoio
