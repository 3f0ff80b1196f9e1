#include "tests/support/Fonte_Odbc.h"

#include "data/Conexao_Odbc.h"
#include "data/Data_Module.h"
#include "tools/Roteiro.h"

#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <stdexcept>

namespace Apoio {

namespace {

void Grava(const QString& Caminho, const QString& Texto)
{
    QFile Arquivo(Caminho);
    if (!Arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || Arquivo.write(Texto.toUtf8()) < 0)
        throw std::runtime_error(("cannot write " + Caminho).toStdString());
}

// The ODBC folder of this test program. The driver manager reads ODBCSYSINI
// once per process, so it is written once and kept until the program ends.
const QString& Pasta_Odbc()
{
    static const QString Pasta = [] {
        static QTemporaryDir Dir;
        const QString Driver = QStringLiteral(QUINTARA_SQLITE_ODBC);
        if (!Dir.isValid() || Driver.isEmpty() || !QFile::exists(Driver))
            throw std::runtime_error("the SQLite ODBC driver (Debian package libsqliteodbc) is not installed");
        const QString Caminho = Dir.path() + u'/';
        Grava(Caminho + QStringLiteral("odbcinst.ini"),
              QStringLiteral("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%1\n\n"
                             "[Ausente]\nDescription=driver not installed\nDriver=%2nao_instalado.so\n")
                  .arg(Driver, Caminho));
        Grava(Caminho + QStringLiteral("odbc.ini"),
              QStringLiteral("[QUINTARA]\nDriver=SQLite3\nDatabase=%1erp.db\n\n"
                             "[SEM_DRIVER]\nDriver=Ausente\nDatabase=%1erp.db\n\n"
                             "[SEM_ARQUIVO]\nDriver=SQLite3\nDatabase=%1nao_existe.db\nNoCreat=1\n")
                  .arg(Caminho));
        // The driver manager loads and unloads its installer library at every
        // connection; kept loaded, what that library leaves allocated is
        // reported under its name (and suppressed in tests/lsan.supp) instead
        // of an unknown module that hides where a leak comes from.
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
        qputenv("ODBCSYSINI", Caminho.toLocal8Bit());
        qputenv("ODBCINI", (Caminho + QStringLiteral("odbc.ini")).toLocal8Bit());
        return Caminho;
    }();
    return Pasta;
}

} // namespace

Fonte_Odbc::Fonte_Odbc(const QStringList& Roteiros)
{
    QFile::remove(Arquivo());
    for (const QString& Roteiro : Roteiros)
        Executa(Roteiro);
}

Fonte_Odbc::~Fonte_Odbc()
{
    QFile::remove(Arquivo());
}

TConfig_Conexao Fonte_Odbc::Config(const QString& Fonte_Dados)
{
    Pasta_Odbc();
    TConfig_Conexao Config;
    Config.Motor = TMotor_Conexao::ODBC;
    Config.Fonte_Dados = Fonte_Dados;
    return Config;
}

QString Fonte_Odbc::Texto_Conexao(const QString& Arquivo)
{
    Pasta_Odbc();
    return QStringLiteral("DRIVER=SQLite3;Database=") + Valor_Odbc(Arquivo);
}

QString Fonte_Odbc::Arquivo() const
{
    return Pasta_Odbc() + QStringLiteral("erp.db");
}

void Fonte_Odbc::Executa(const QString& Roteiro)
{
    Tdm Dm(Config());
    for (const TComando_Roteiro& Comando : Divide_Roteiro(Roteiro)) {
        Dm.fdqry_Atualiza.SQL.Clear();
        Dm.fdqry_Atualiza.SQL.Add(Comando.Texto);
        try {
            if (!Comando.Terminado)
                throw Exception(QStringLiteral("statement without ';'"));
            Dm.fdqry_Atualiza.ExecSQL();
        } catch (const Exception& Erro) {
            throw std::runtime_error(
                QStringLiteral("line %1: %2\n%3").arg(Comando.Linha).arg(Erro.Message, Comando.Texto).toStdString());
        }
    }
}

} // namespace Apoio
