#include "tests/support/Servidor_Postgres.h"

#include "data/Conexao_Odbc.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>
#include <pwd.h>
#include <unistd.h>

namespace Apoio {

namespace {

const QString Usuario = QStringLiteral("quintara");
const QString Porta = QStringLiteral("5432");

// The newest installed server's programs.
QString Pasta_Binarios()
{
    const QDir Raiz(QStringLiteral("/usr/lib/postgresql"));
    const QStringList Versoes = Raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto I = Versoes.crbegin(); I != Versoes.crend(); ++I) {
        const QString Pasta = Raiz.filePath(*I) + QStringLiteral("/bin/");
        if (QFile::exists(Pasta + QStringLiteral("initdb")))
            return Pasta;
    }
    return QString();
}

QString Driver_Odbc()
{
    for (const QString& Caminho : {QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"),
                                   QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so"),
                                   QStringLiteral("/usr/lib/odbc/psqlodbcw.so")})
        if (QFile::exists(Caminho))
            return Caminho;
    return QString();
}

// Runs a server program, as the postgres account when this process is root.
void Roda(const QString& Programa, const QStringList& Argumentos)
{
    QProcess Processo;
    if (::geteuid() == 0)
        Processo.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                              QStringLiteral("--"), Programa} + Argumentos);
    else
        Processo.start(Programa, Argumentos);
    if (!Processo.waitForFinished(60000) || Processo.exitStatus() != QProcess::NormalExit || Processo.exitCode() != 0)
        throw std::runtime_error((Programa + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(Processo.readAllStandardError() + Processo.readAllStandardOutput()))
                                     .toStdString());
}

} // namespace

QString Servidor_Postgres::Motivo_Ausente()
{
    if (Pasta_Binarios().isEmpty())
        return QStringLiteral("PostgreSQL's server (Debian package postgresql) is not installed");
    if (Driver_Odbc().isEmpty())
        return QStringLiteral("PostgreSQL's ODBC driver (Debian package odbc-postgresql) is not installed");
    return QString();
}

Servidor_Postgres::Servidor_Postgres() : Pasta(QStringLiteral("/tmp/qpg-XXXXXX"))
{
    if (!Pasta.isValid())
        throw std::runtime_error("no temporary folder for the server");
    // A short path: the socket's whole name must fit in 107 bytes.
    Dados = Pasta.path() + QStringLiteral("/dados");
    if (::geteuid() == 0) {
        const passwd* Conta = ::getpwnam("postgres");
        if (!Conta || ::chown(QFile::encodeName(Pasta.path()).constData(), Conta->pw_uid, Conta->pw_gid) != 0)
            throw std::runtime_error("the folder cannot be given to the postgres account");
    }
    const QString Bin = Pasta_Binarios();
    Roda(Bin + QStringLiteral("initdb"), {QStringLiteral("-D"), Dados, QStringLiteral("-A"), QStringLiteral("trust"),
                                          QStringLiteral("-U"), Usuario, QStringLiteral("-E"), QStringLiteral("UTF8"),
                                          QStringLiteral("--no-locale"), QStringLiteral("--no-sync")});
    Roda(Bin + QStringLiteral("pg_ctl"),
         {QStringLiteral("-D"), Dados, QStringLiteral("-w"), QStringLiteral("-l"), Pasta.path() + QStringLiteral("/log"),
          QStringLiteral("-o"),
          QStringLiteral("-k %1 -p %2 -c listen_addresses= -c fsync=off").arg(Pasta.path(), Porta),
          QStringLiteral("start")});
}

Servidor_Postgres::~Servidor_Postgres()
{
    try {
        Roda(Pasta_Binarios() + QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), Dados, QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
              QStringLiteral("stop")});
    } catch (const std::exception&) {
    }
}

TConfig_Conexao Servidor_Postgres::Config() const
{
    TConfig_Conexao Config;
    Config.Motor = TMotor_Conexao::ODBC;
    Config.Texto_Conexao = QStringLiteral("DRIVER=%1;Servername=%2;Port=%3;Database=postgres")
                               .arg(Valor_Odbc(Driver_Odbc()), Valor_Odbc(Pasta.path()), Porta);
    Config.Usuario = Usuario;
    return Config;
}

QString Servidor_Postgres::Programa_Psql() const
{
    return Pasta_Binarios() + QStringLiteral("psql");
}

QStringList Servidor_Postgres::Argumentos_Psql() const
{
    return {QStringLiteral("-h"), Pasta.path(), QStringLiteral("-p"), Porta, QStringLiteral("-U"), Usuario,
            QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")};
}

void Servidor_Postgres::Executa(const QString& Sql) const
{
    QProcess Psql;
    Psql.start(Programa_Psql(), Argumentos_Psql() + QStringList{QStringLiteral("-q"), QStringLiteral("-c"), Sql});
    if (!Psql.waitForFinished(30000) || Psql.exitCode() != 0)
        throw std::runtime_error(("psql failed: " + QString::fromLocal8Bit(Psql.readAllStandardError())).toStdString());
}

} // namespace Apoio
