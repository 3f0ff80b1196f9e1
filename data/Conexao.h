#pragma once
// Which database the data module opens: the embedded one (the default) or a
// database server reached through an ODBC data source. Read once, at start-up,
// from the [Conexao] section of the configuration file beside the program.

#include <QString>
#include <QStringList>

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
// raises a message that names the key and the file (never a password). Keys the
// section does not know are refused by whoever reads the whole file.
TConfig_Conexao Le_Config_Conexao(const QSettings& Ini);

// The configuration file beside the program.
QString Arquivo_Configuracao();

// The connection settings of the configuration file beside the program,
// refusing keys of the section that it does not know; no file, the defaults.
TConfig_Conexao Le_Config_Conexao_Do_Programa();
