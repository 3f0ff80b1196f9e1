#pragma once
// Which database the data module opens: the embedded one (the default) or a
// database server reached through an ODBC data source. The [Conexao] section
// of the configuration file; the file's reader hands the section to this one.

#include <QString>
#include <QStringList>
#include <optional>

class QSettings;

enum class TMotor_Conexao { Embutido, ODBC };

struct TConfig_Conexao {
    TMotor_Conexao Motor = TMotor_Conexao::Embutido;
    QString Fonte_Dados;     // ODBC: the data source name (DSN) ...
    QString Texto_Conexao;   // ... or a whole connection string that names its DRIVER
    QString Usuario;         // empty: the data module's own user
    QString Senha;           // empty: the data module's own password
};

// Every key of the section, as QSettings names them ("Conexao/Motor", ...).
const QStringList& Chaves_Conexao();

// The connection settings of an open INI file. A bad or contradictory value
// raises EConfiguracao naming the key and the file (never a password).
TConfig_Conexao Le_Config_Conexao(const QSettings& Ini);

// The keywords of an ODBC connection string ("DRIVER={x};DBQ=y" gives DRIVER,
// DBQ), in capitals; nothing when a value's braces are not closed.
std::optional<QStringList> Palavras_Chave_Odbc(const QString& Texto);
