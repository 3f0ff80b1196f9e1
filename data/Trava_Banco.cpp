#include "data/Trava_Banco.h"

#include "common/Excecao.h"
#include "data/Conexao_Odbc.h"
#include "data/Data_Module.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

namespace {

const QString Sql_Le_Linha = QStringLiteral("select ID from ATU_TRAVA where ID = %1");
const QString Sql_Prende = QStringLiteral("select ID from ATU_TRAVA where ID = 1 for update nowait");
const QString Sql_Le_Dono = QStringLiteral("select QUEM from ATU_TRAVA where ID = 2");
const QString Sql_Grava_Dono = QStringLiteral("update ATU_TRAVA set QUEM = ? where ID = 2");
const QString Sql_Cria_Tabela = QStringLiteral(
    "create table ATU_TRAVA (ID numeric(1) not null, QUEM varchar(250), "
    "constraint ATU_TRAVA_PK primary key (ID))");

// The row is locked by another session: Oracle's ORA-00054, PostgreSQL's
// SQLSTATE 55P03.
bool Trava_Ocupada(const QSqlError& Erro)
{
    const QString Texto = Erro.nativeErrorCode() + QLatin1Char(' ') + Erro.databaseText();
    return Texto.contains(QLatin1String("ORA-00054")) || Texto.contains(QLatin1String("55P03")) ||
           Texto.contains(QLatin1String("could not obtain lock"), Qt::CaseInsensitive);
}

[[noreturn]] void Falha(const QSqlError& Erro)
{
    throw EDatabaseError(Mensagem_Do_Banco(Erro));
}

bool Tem_Linha(QSqlDatabase& Db, int Cod)
{
    QSqlQuery Consulta(Db);
    Consulta.setForwardOnly(true);
    return Consulta.exec(Sql_Le_Linha.arg(Cod)) && Consulta.next();
}

// The database file the server says it keeps its main database in, for an
// SQLite file reached through ODBC; empty for any other server.
QString Arquivo_Do_Servidor(QSqlDatabase& Db)
{
    const QSqlDriver::DbmsType Tipo = Db.driver()->dbmsType();
    if (Tipo != QSqlDriver::UnknownDbms && Tipo != QSqlDriver::SQLite)
        return QString();
    QSqlQuery Consulta(Db);
    Consulta.setForwardOnly(true);
    if (!Consulta.exec(QStringLiteral("PRAGMA database_list")))
        return QString();
    while (Consulta.next())
        if (Consulta.value(1).toString() == QLatin1String("main"))
            return Consulta.value(2).toString();
    return QString();
}

} // namespace

QString Arquivo_Trava(const QString& Arquivo_Banco)
{
    return Arquivo_Banco + QStringLiteral(".trava");
}

// ---------------------------------------------------------------- server lock

TTrava_Banco::TTrava_Banco(const QSqlDatabase& Modelo)
{
    static std::atomic<int> Contador{0};
    Nome_Trava = QStringLiteral("TTrava_Banco_%1").arg(++Contador);
    // Registered now, opened by Adquire: the model may go before the lock.
    QSqlDatabase::cloneDatabase(Modelo, Nome_Trava);
}

TTrava_Banco::~TTrava_Banco()
{
    Libera();
    QSqlDatabase::removeDatabase(Nome_Trava);
}

QSqlDatabase TTrava_Banco::Abre(const QString& Nome)
{
    QSqlDatabase Db = QSqlDatabase::database(Nome, false);
    if (!Db.open())
        Falha(Db.lastError());
    return Db;
}

void TTrava_Banco::Prepara_Tabela(QSqlDatabase& Db)
{
    if (!Tem_Linha(Db, 1)) {
        QSqlQuery Cria(Db);
        QSqlQuery Le(Db);
        // Another copy may make it at the same moment: what counts is that it
        // can be read afterwards. When it cannot, both answers tell why.
        if (!Cria.exec(Sql_Cria_Tabela) && !Le.exec(Sql_Le_Linha.arg(1)))
            throw EDatabaseError(Mensagem_Do_Banco(Le.lastError()) + QStringLiteral("\r\n") +
                                 Mensagem_Do_Banco(Cria.lastError()));
    }
    for (int Cod : {1, 2}) {
        if (Tem_Linha(Db, Cod))
            continue;
        QSqlQuery Inclui(Db);
        if (!Inclui.exec(QStringLiteral("insert into ATU_TRAVA (ID) values (%1)").arg(Cod)) &&
            !Tem_Linha(Db, Cod))
            Falha(Inclui.lastError());
    }
}

bool TTrava_Banco::Adquire(const QString& Dono)
{
    Libera();
    Dono_Lido.clear();
    bool Adquiriu = false;
    try {
        Adquiriu = Prende(Dono);
    } catch (...) {
        Libera();
        throw;
    }
    if (!Adquiriu)
        Libera();
    return Adquiriu;
}

bool TTrava_Banco::Prende(const QString& Dono)
{
    Conectada = true;   // from here on Libera closes the connection
    QSqlDatabase Db = Abre(Nome_Trava);
    Prepara_Tabela(Db);

    if (!Db.transaction())
        Falha(Db.lastError());
    QSqlQuery Prende(Db);
    Prende.setForwardOnly(true);
    if (Prende.exec(Sql_Prende) && Prende.next()) {
        Registra_Dono(Dono);
        return true;
    }
    const QSqlError Erro = Prende.lastError();
    Prende.finish();
    Db.rollback();
    if (!Trava_Ocupada(Erro))
        Falha(Erro);
    QSqlQuery Le(Db);
    Le.setForwardOnly(true);
    if (Le.exec(Sql_Le_Dono) && Le.next())
        Dono_Lido = Le.value(0).toString().trimmed();
    return false;
}

void TTrava_Banco::Registra_Dono(const QString& Dono)
{
    // Who holds it is a courtesy to the next copy: the lock stands even when
    // the line cannot be written.
    const QString Nome = Nome_Trava + QStringLiteral("_dono");
    QSqlDatabase::cloneDatabase(Nome_Trava, Nome);
    try {
        QSqlDatabase Db = Abre(Nome);
        QSqlQuery Grava(Db);
        Grava.prepare(Sql_Grava_Dono);
        Grava.addBindValue(Dono.left(250));
        Grava.exec();
        Grava = QSqlQuery();
        Db.close();
    } catch (const EDatabaseError&) {
    }
    QSqlDatabase::removeDatabase(Nome);
}

void TTrava_Banco::Libera()
{
    if (!Conectada)
        return;
    Conectada = false;
    QSqlDatabase Db = QSqlDatabase::database(Nome_Trava, false);
    if (Db.isOpen()) {
        Db.rollback();
        Db.close();
    }
}

// ---------------------------------------------------------------- choice

TTrava_Escolhida Trava_Da_Conexao(TFDConnection& Conexao)
{
    TTrava_Escolhida Escolhida;
    if (Conexao.Param(QStringLiteral("DriverID")).compare(QStringLiteral("Ora"), Qt::CaseInsensitive) == 0) {
        Escolhida.Banco = Arquivo_Banco(Conexao.Param(QStringLiteral("Database")));
        Escolhida.Trava = std::make_unique<plataforma::TTrava>(Arquivo_Trava(Escolhida.Banco));
        return Escolhida;
    }
    QSqlDatabase* Aberta = nullptr;
    try {
        Aberta = &Conexao.Banco();
    } catch (const EDatabaseError&) {
        // Nothing can run on a database that cannot be reached: the start-up
        // meets the same failure at its first statement and reports it there.
        return Escolhida;
    }
    QSqlDatabase& Db = *Aberta;
    const QString Arquivo = Arquivo_Do_Servidor(Db);
    if (!Arquivo.isEmpty()) {
        Escolhida.Banco = Arquivo;
        Escolhida.Trava = std::make_unique<plataforma::TTrava>(Arquivo_Trava(Arquivo));
        return Escolhida;
    }
    const QString Fonte = Conexao.Param(QStringLiteral("DataSource"));
    Escolhida.Banco = Fonte.isEmpty() ? Conexao.Param(QStringLiteral("ODBCAdvanced")) : Fonte;
    Escolhida.Trava = std::make_unique<TTrava_Banco>(Db);
    return Escolhida;
}
