#pragma once
// The limit an embedded engine that receives statement texts cannot beat:
// the engine's own translation of a statement, prepared once on a plain
// SQLite connection to the same file with the same SQL functions, its values
// bound at each run and every value read into the same QVariant the engine
// gives. What the engine costs beyond it is the handling of the text (tokens,
// cache key, lookup, binding of the literals) and of the connection.
//
// Each ratio case runs the engine and its limit side by side in the same
// iteration, each timed on its own, and reports ora_ms, limite_ms and their
// ratio as counters.

#include "data/ora/Catalog.h"
#include "data/ora/Compiler.h"
#include "data/ora/Functions.h"
#include "data/ora/Lexer.h"
#include "data/ora/Ora_Database.h"
#include "data/ora/Parser.h"
#include "data/ora/Sqlite.h"
#include "data/ora/Values.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

// A plain connection to a database file of the engine, with its functions.
class TLimite {
public:
    explicit TLimite(const QString& Arquivo)
    {
        const QByteArray Nome = Arquivo.toUtf8();
        if (sqlite3_open_v2(Nome.constData(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the database");
        ora::lite::exec(Db, "PRAGMA journal_mode = WAL");
        ora::lite::exec(Db, "PRAGMA synchronous = NORMAL");
        ora::lite::exec(Db, "PRAGMA case_sensitive_like = ON");
        Sessao.db = Db;
        ora::registerFunctions(Db, &Sessao);
        Catalogo = std::make_unique<ora::Catalog>(Db);
        Catalogo->load();
    }
    ~TLimite()
    {
        Sessao.readSequence = ora::lite::Statement();
        Sessao.writeSequence = ora::lite::Statement();
        Catalogo.reset();
        sqlite3_close_v2(Db);
    }
    TLimite(const TLimite&) = delete;
    TLimite& operator=(const TLimite&) = delete;

    // The engine's translation of an Oracle statement.
    ora::Compiled Traduz(const QString& Comando) const
    {
        const std::vector<ora::Token> Tokens = ora::tokenize(Comando);
        ora::Parser P(Tokens);
        ora::Compiler C(*Catalogo, Tokens, P);
        if (P.acceptWord("INSERT"))
            return C.insert(P.insert());
        if (P.acceptWord("UPDATE"))
            return C.update(P.update());
        if (P.acceptWord("DELETE"))
            return C.remove(P.remove());
        return C.query(*P.query());
    }

    sqlite3* Db = nullptr;
    ora::Session Sessao;
    std::unique_ptr<ora::Catalog> Catalogo;
};

// One statement prepared once; `Roda` binds the values (qlonglong, double,
// QString, or an invalid QVariant for the null an empty text literal is, in
// the order of the literals they stand for) and reads every row.
class TComando_Limite {
public:
    // `Comando` is the Oracle text with literals where the values go.
    TComando_Limite(TLimite& L, const QString& Comando) : Db(L.Db), Traducao(L.Traduz(Comando))
    {
        Comando_ = ora::lite::Statement(Db, Traducao.sql);
    }
    // A statement written straight for SQLite; its columns read as `Tipos`.
    TComando_Limite(TLimite& L, const QByteArray& Sql, std::vector<ora::VType> Tipos) : Db(L.Db)
    {
        Traducao.sql = Sql;
        Traducao.query = true;
        for (ora::VType T : Tipos)
            Traducao.columns.push_back(ora::OutColumn{QString(), -1, -1, T});
        Comando_ = ora::lite::Statement(Db, Sql);
    }

    ora::Result Roda(std::initializer_list<QVariant> Valores)
    {
        ora::Result R;
        R.isQuery = Traducao.query;
        Comando_.reset();
        int I = 0;
        for (const QVariant& V : Valores) {
            ++I;
            switch (V.typeId()) {
            case QMetaType::UnknownType: Comando_.bindNull(I); break;
            case QMetaType::LongLong: Comando_.bind(I, qint64(V.toLongLong())); break;
            case QMetaType::Double: Comando_.bind(I, V.toDouble()); break;
            default: Comando_.bind(I, V.toString());
            }
        }
        sqlite3_stmt* S = Comando_.get();
        if (Traducao.query) {
            const int N = int(Traducao.columns.size());
            while (Comando_.step()) {
                QList<QVariant> Linha;
                Linha.reserve(N);
                for (int C = 0; C < N; ++C)
                    Linha.append(Valor(S, C, Traducao.columns[size_t(C)].type));
                R.rows.append(std::move(Linha));
            }
        } else {
            Comando_.step();
            R.rowsAffected = sqlite3_changes64(Db);
        }
        Comando_.reset();
        return R;
    }

private:
    // The engine's reading of a value: a NUMBER as a whole number or as its
    // exact decimal text, a DATE as a QDateTime.
    static QVariant Numero(const ora::val::Decimal& D, ora::VType Tipo)
    {
        if (Tipo == ora::VType::Text)
            return ora::val::numberText(D);
        if (ora::val::fitsInteger(D))
            return QVariant(qlonglong(ora::val::toInteger(D)));
        return QVariant::fromValue(ora::Number{QString::fromLatin1(ora::val::plainText(D))});
    }
    static QVariant Valor(sqlite3_stmt* S, int I, ora::VType Tipo)
    {
        switch (sqlite3_column_type(S, I)) {
        case SQLITE_NULL: return QVariant();
        case SQLITE_INTEGER:
            if (Tipo == ora::VType::Text)
                return ora::val::numberText(ora::val::fromInteger(sqlite3_column_int64(S, I)));
            return QVariant(qlonglong(sqlite3_column_int64(S, I)));
        case SQLITE_FLOAT: return Numero(ora::val::fromDouble(sqlite3_column_double(S, I)), Tipo);
        case SQLITE_BLOB: return Numero(ora::val::wideValue(sqlite3_column_blob(S, I), sqlite3_column_bytes(S, I)), Tipo);
        default: {
            const QString Texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(S, I)),
                                                    sqlite3_column_bytes(S, I));
            if (Tipo == ora::VType::Date) {
                ora::val::Moment M;
                if (ora::val::parseStored(Texto, M))
                    return ora::val::toQDateTime(M);
            }
            return Texto;
        }
        }
    }

    sqlite3* Db;
    ora::Compiled Traducao;
    ora::lite::Statement Comando_;
};

// Times the engine and its limit side by side.
struct TRazao {
    std::chrono::steady_clock::duration Ora{}, Limite{};

    template <typename F>
    static std::chrono::steady_clock::duration Mede(F&& Funcao)
    {
        const auto Inicio = std::chrono::steady_clock::now();
        Funcao();
        return std::chrono::steady_clock::now() - Inicio;
    }
    template <typename F>
    void Mede_Ora(F&& Funcao) { Ora += Mede(Funcao); }
    template <typename F>
    void Mede_Limite(F&& Funcao) { Limite += Mede(Funcao); }

    void Relata(benchmark::State& Estado, const char* Nome_Limite = "limite_ms") const
    {
        const double Vezes = double(Estado.iterations());
        const double Ms_Ora = std::chrono::duration<double, std::milli>(Ora).count() / Vezes;
        const double Ms_Limite = std::chrono::duration<double, std::milli>(Limite).count() / Vezes;
        Estado.counters["ora_ms"] = Ms_Ora;
        Estado.counters[Nome_Limite] = Ms_Limite;
        Estado.counters["razao"] = Ms_Limite > 0 ? Ms_Ora / Ms_Limite : 0;
    }
};
