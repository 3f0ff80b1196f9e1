#pragma once
// The database module: the program's one connection to the ERP's schema and
// the named queries every part of the program uses. A query is used the same
// way everywhere: empty its statement text, add one statement, open it (a
// select) or execute it. Errors surface as EDatabaseError with the database's
// own message. The connection is the embedded database or an ODBC data
// source, as the connection settings say; the queries behave the same on both.

#include "common/Excecao.h"
#include "common/Config_Conexao.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// One statement as the connection ran it.
struct TComando_Executado {
    QString Consulta;              // the query's name
    QString Texto;
    qint64 Nanossegundos = 0;      // running it, rows fetched included
    bool Devolve_Linhas = false;   // Open (rows returned) or ExecSQL (rows changed)
    int Linhas = 0;
    QString Erro;                  // the database's message; empty when it ran
};

class TFDConnection {
public:
    TFDConnection();
    ~TFDConnection();

    // "DriverID=Ora", "Database=XE", ... or, for a data source, "DriverID=ODBC"
    // with "DataSource=" (its name) or "ODBCAdvanced=" (a connection string).
    QStringList Params;
    bool LoginPrompt = false;

    QString Param(const QString& Nome) const;
    void Open();                   // done by the first statement when not yet open
    void Close();
    bool Connected() const;
    QSqlDatabase& Banco();         // opens on first use

    // Called before each statement runs, with the query's name and the text;
    // tests use it to read the exact statements sent.
    std::function<void(const QString& Consulta, const QString& Texto)> Ao_Executar;
    // Called after each statement, whether it ran or failed: what the run
    // journal records. It is given only what the statement was and did.
    std::function<void(const TComando_Executado& Comando)> Apos_Executar;

private:
    QString Nome_Conexao;
    QSqlDatabase Db;
};

// One field of the current row, read by name.
class TField {
public:
    TField(QString Nome, QVariant Valor) : FieldName(std::move(Nome)), Valor(std::move(Valor)) {}
    QString FieldName;

    bool IsNull() const;
    QString AsString() const;      // null reads as the empty text
    int AsInteger() const;         // null reads as 0; a text that is no integer raises
    double AsFloat() const;
    // The number exactly as the database holds it, as decimal text with a
    // point: "-12.5", "10.0004", "0"; no exponent, no trailing zeros after
    // the point. Null reads as "0"; a value that is no number raises.
    QString AsDecimal() const;
    QDateTime AsDateTime() const;
    QVariant Value() const { return Valor; }

private:
    QVariant Valor;
};

// The statement text of a query, a list of lines as FireDAC keeps it.
class TSQLText {
public:
    void Clear() { Linhas.clear(); }
    void Add(const QString& Linha) { Linhas.append(Linha); }
    QString Text() const { return Linhas.join(QStringLiteral("\r\n")); }
    int Count() const { return int(Linhas.size()); }

private:
    QStringList Linhas;
};

class TFDQuery {
public:
    TFDQuery(QString Nome, TFDConnection& Conexao);

    const QString Name;
    TSQLText SQL;

    void Open();                   // runs the statement and keeps its rows
    void ExecSQL();                // runs a statement that returns no rows
    void Close();
    bool Active() const { return Aberta; }

    bool IsEmpty() const { return Linhas.isEmpty(); }
    bool Eof() const;
    bool Bof() const { return Posicao == 0; }
    void First();
    void Next();
    int RecordCount() const { return int(Linhas.size()); }
    int RowsAffected() const { return Afetadas; }
    int RecNo() const { return Linhas.isEmpty() ? 0 : Posicao + 1; }

    QStringList FieldNames() const { return Colunas; }
    TField FieldByName(const QString& Nome) const;   // raises when the result has no such field
    TField Fields(int Indice) const;

private:
    // Runs the statement text through Roda (which returns the rows fetched or
    // changed) between the connection's two hooks, timing it.
    template <class TRoda>
    void Executa(bool Devolve_Linhas, TRoda Roda);

    TFDConnection& Conexao;
    bool Aberta = false;
    QStringList Colunas;
    QList<QList<QVariant>> Linhas;
    int Posicao = 0;
    int Afetadas = 0;
};

class Tdm {
public:
    // DataModuleCreate: prepares the connection, does not open it.
    explicit Tdm(const TConfig_Conexao& Conexao = TConfig_Conexao());
    ~Tdm();

    TFDConnection FDConnection;
    TFDQuery fdqry_Temp;
    TFDQuery fdqry_Auxiliar;
    TFDQuery fdqry_Atualiza;
    TFDQuery fdqry_Funcao;

private:
    void DataModuleCreate(const TConfig_Conexao& Conexao);
};

extern Tdm* dm;

// Where the embedded database of a "Database=" name lives: that name with ".db"
// added, in the program's folder.
QString Arquivo_Banco(const QString& Nome_Banco);
