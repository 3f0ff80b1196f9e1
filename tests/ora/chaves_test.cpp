// Unique keys of several columns with null parts, as Oracle keeps them: rows
// whose non-null parts are equal and whose other parts are null collide; rows
// whose key is entirely null never do. A UNIQUE constraint and a unique index
// made by CREATE UNIQUE INDEX behave alike.
#include "tests/ora/Banco_Ora.h"

#include <sqlite3.h>

namespace {

using Chaves = Apoio::Banco_Ora;

TEST_F(Chaves, ParteNulaDaChaveUnica)
{
    Prepara({"create table K (A number, B varchar2(5), C number, constraint K_UK unique (A, B))",
             "create table X (A number, B varchar2(5), C number)", "create unique index X_UX on X (A, B)"});
    for (const char* T : {"K", "X"}) {
        SCOPED_TRACE(T);
        const QString Chave = QString::fromLatin1(T) == QLatin1String("K") ? "K_UK" : "X_UX";
        const std::string Violou = ("ORA-00001: unique constraint (VERGALIA." + Chave + ") violated").toStdString();
        const struct {
            const char* Valores;
            bool Entra;
        } Casos[] = {
            {"(1, null, 1)", true},  {"(1, null, 2)", false},   // null meets null when the rest is equal
            {"(null, 'a', 3)", true}, {"(null, 'a', 4)", false},
            {"(null, null, 5)", true}, {"(null, null, 6)", true}, // an entirely null key never collides
            {"(1, 'a', 7)", true},   {"(1, 'a', 8)", false},
            {"(2, null, 9)", true},  {"(1, 'b', 10)", true},
        };
        for (const auto& C : Casos) {
            SCOPED_TRACE(C.Valores);
            EXPECT_EQ(Roda(QStringLiteral("insert into %1 values %2").arg(T, C.Valores)).toStdString(),
                      C.Entra ? std::string("1") : Violou);
        }
        // an update that makes a partly null key equal to another collides too
        EXPECT_EQ(Roda(QStringLiteral("update %1 set A = 1 where C = 9").arg(T)).toStdString(), Violou);
        EXPECT_EQ(Roda(QStringLiteral("update %1 set A = null, B = null where C = 9").arg(T)).toStdString(), "1");
        EXPECT_EQ(Roda(QStringLiteral("select count(*) from %1").arg(T)).toStdString(), "COUNT(*)\n7");
    }
}

// A key added to a table that has rows checks them by the same rule.
TEST_F(Chaves, ValidarLinhasExistentes)
{
    Prepara({"create table N (A number, B number)", "insert into N values (null, null)",
             "insert into N values (null, null)", "insert into N values (1, null)",
             "create table D (A number, B number)", "insert into D values (1, null)", "insert into D values (1, null)"});
    Confere({
        {"alter table N add constraint N_UK unique (A, B)", "0"},
        {"alter table D add constraint D_UK unique (A, B)",
         "ORA-02299: cannot validate (VERGALIA.D_UK) - duplicate keys found"},
        {"create unique index D_UX on D (A, B)", "ORA-01452: cannot CREATE UNIQUE INDEX; duplicate keys found"},
        {"create unique index D_AX on D (A)", "ORA-01452: cannot CREATE UNIQUE INDEX; duplicate keys found"},
    });
}

// A primary key's columns never hold a null, so its index stays a plain one
// that SQLite uses to look rows up by the key or by its first column; only
// the unique key that may hold nulls takes the form that makes them meet.
TEST_F(Chaves, ChavePrimariaServeAsBuscas)
{
    Prepara({"create table P (A number(8), B number(4), C number, D number,"
             " constraint P_PK primary key (A, B), constraint P_UK unique (C, D))"});
    sqlite3* Db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Arquivo().toUtf8().constData(), &Db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // the rows of Sql, the fields of the last `Campos` columns joined by '|'
    const auto Linhas = [&](const QString& Sql, int Campos) {
        QStringList Saida;
        sqlite3_stmt* S = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(Db, Sql.toUtf8().constData(), -1, &S, nullptr), SQLITE_OK) << sqlite3_errmsg(Db);
        while (S && sqlite3_step(S) == SQLITE_ROW) {
            QStringList Campo;
            for (int I = sqlite3_column_count(S) - Campos; I < sqlite3_column_count(S); ++I)
                Campo.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(S, I))));
            Saida.append(Campo.join(u'|'));
        }
        sqlite3_finalize(S);
        return Saida;
    };
    const QStringList Indices =
        Linhas("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY sql", 2);
    ASSERT_EQ(Indices.size(), 2) << Indices.join(u'\n').toStdString();
    const QString Tabela = Indices[0].section(u'|', 0, 0);
    EXPECT_FALSE(Indices.filter(QStringLiteral("(c1, c2)")).isEmpty()) << Indices.join(u'\n').toStdString();
    EXPECT_EQ(Indices.filter(QStringLiteral("coalesce(")).size(), 1) << Indices.join(u'\n').toStdString();
    for (const char* Onde : {"c1 = 1 AND c2 = 2", "c1 = 1"}) {
        const QStringList Plano = Linhas(QStringLiteral("EXPLAIN QUERY PLAN SELECT c3 FROM %1 WHERE %2").arg(Tabela, Onde), 1);
        EXPECT_TRUE(Plano.join(u' ').contains(QLatin1String("USING INDEX"))) << Onde << ": " << Plano.join(u' ').toStdString();
    }
    sqlite3_close(Db);
}

} // namespace
