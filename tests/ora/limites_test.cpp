// Hostile input: deep nesting, long lists and long literals end in Oracle's
// error for the limit they pass, never in a crash, an internal error or a
// message that repeats the statement.

#include "tests/ora/Banco_Ora.h"

using Apoio::Banco_Ora;

namespace {

// Adds nothing to Banco_Ora. Roda's results are compared as one string: the column headers and
// rows, or the error text.
class Limites : public Banco_Ora {};

// Decodes Texto as UTF-8 before repeating it, so each "ã" counts as one character. For example,
// Repete("+1", 3) gives "+1+1+1".
QString Repete(const char* Texto, int Vezes)
{
    return QString::fromUtf8(Texto).repeated(Vezes);
}

// Writes 0 to Itens-1 separated by commas with no spaces. Lista(3) gives "0,1,2", so Lista(1000)
// is exactly 1000 expressions, and it contains 999.
QString Lista(int Itens)
{
    QStringList Valores;
    for (int I = 0; I < Itens; ++I)
        Valores.append(QString::number(I));
    return Valores.join(u',');
}

TEST_F(Limites, AninhamentoFundoEhRecusadoComErroDoOracle)
{
    // Every case past a depth limit expects this same text. The depth may come from parentheses,
    // subqueries, function calls, CASE, NOT, unary minus, or chains of + and AND.
    const QString Fundo = QStringLiteral("ORA-03095: expression level is too deep, maximum 255");
    // Depth alone decides. 300 chained ANDs are refused while 200 pass. 101 unary minuses still
    // parse and give -1, because the count is odd. The uppercased header of the 30-deep UPPER case
    // shows the expression text becomes the column name.
    struct {
        QString Comando;
        QString Esperado;
    } Casos[] = {
        {"select " + Repete("(", 10000) + "1" + Repete(")", 10000) + " from dual", Fundo},
        {"select 1" + Repete("+1", 5700) + " from dual", Fundo},
        {"select * from " + Repete("(select * from ", 8000) + "dual" + Repete(")", 8000), Fundo},
        {"select " + Repete("upper(", 8000) + "'a'" + Repete(")", 8000) + " from dual", Fundo},
        {"select " + Repete("case when 1 = 1 then ", 8000) + "1" + Repete(" end", 8000) + " from dual", Fundo},
        {"select 1 from dual where " + Repete("not ", 100000) + "1 = 1", Fundo},
        {"select " + Repete("- ", 100000) + "1 from dual", Fundo},
        {"select 1 from dual where 1 = 1" + Repete(" and 1 = 1", 300), Fundo},
        // what SQLite's parser cannot nest is a feature this database lacks
        {"select * from " + Repete("(select * from ", 20) + "dual" + Repete(")", 20), "ORA-03001: unimplemented feature"},
        {"select " + Repete("upper(", 60) + "'a'" + Repete(")", 60) + " from dual", "ORA-03001: unimplemented feature"},
        {"select rownum, 1 from dual group by rownum", "ORA-03001: unimplemented feature"},
        {"select distinct rownum from dual", "ORA-03001: unimplemented feature"},
        {"select 1 from dual having count(*) > 0", "ORA-03001: unimplemented feature"},
        {"select count(*) as N from dual having count(*) = 1", "N\n1"},
        // ordinary nesting works
        {"select " + Repete("upper(", 30) + "'a'" + Repete(")", 30) + " from dual",
         Repete("UPPER(", 30) + "'A'" + Repete(")", 30) + "\nA"},
        {"select count(*) from dual where " + Repete("not ", 120) + "1 = 1", "COUNT(*)\n1"},
        {"select " + Repete("- ", 101) + "1 as N from dual", "N\n-1"},
        {"select " + Repete("(", 100) + "2" + Repete(")", 100) + " as N from dual", "N\n2"},
        {"select * from " + Repete("(select * from ", 10) + "dual" + Repete(")", 10), "DUMMY\nX"},
        {"select count(*) from dual where 1 = 1" + Repete(" and 1 = 1", 200), "COUNT(*)\n1"},
    };
    for (const auto& C : Casos) {
        // Only the first 80 characters are traced, since some statements run to hundreds of
        // thousands of characters.
        SCOPED_TRACE(C.Comando.left(80).toStdString());
        EXPECT_EQ(Roda(C.Comando).toStdString(), C.Esperado.toStdString());
    }
}

TEST_F(Limites, ListasETextosNoLimiteDoOracle)
{
    // The limit counts bytes, not characters. 2000 "ã" make 4000 UTF-8 bytes and pass. 2001 make
    // 4002 bytes and are refused, though they are under 4000 characters. Each '' inside a literal
    // is one escaped quote, so 2001 "x''" make a 4002-character literal.
    const QString Longo = QStringLiteral("ORA-01704: string literal too long");
    struct {
        QString Comando;
        QString Esperado;
    } Casos[] = {
        {"select count(*) from dual where 999 in (" + Lista(1000) + ")", "COUNT(*)\n1"},
        {"select count(*) from dual where 5 in (" + Lista(1001) + ")",
         "ORA-01795: maximum number of expressions in a list is 1000"},
        {"select count(*) from dual where 5 not in (" + Lista(100000) + ")",
         "ORA-01795: maximum number of expressions in a list is 1000"},
        {"select length('" + Repete("x", 4000) + "') as N from dual", "N\n4000"},
        {"select length('" + Repete("ã", 2000) + "') as N from dual", "N\n2000"},
        {"select '" + Repete("x", 4001) + "' from dual", Longo},
        {"select '" + Repete("ã", 2001) + "' from dual", Longo},
        {"select q'[" + Repete("x", 4001) + "]' from dual", Longo},
        {"select '" + Repete("x''", 2001) + "' from dual", Longo},
    };
    for (const auto& C : Casos) {
        SCOPED_TRACE(C.Comando.left(80).toStdString());
        EXPECT_EQ(Roda(C.Comando).toStdString(), C.Esperado.toStdString());
    }
}

// A refusal names at most a short excerpt of the statement.
TEST_F(Limites, MensagemNaoRepeteOComando)
{
    // T gives the INSERT and the long select list a table to name.
    Prepara({"create table T (A number)"});
    // Each statement passes its limit many times over. The fourth also leaves its literal
    // unclosed.
    const QString Comandos[] = {
        "select 1" + Repete("+1", 200000) + " from dual",
        "select 1 from dual where 1 in (" + Lista(200000) + ")",
        "insert into T values (" + Repete("1 + ", 100000) + "1)",
        "select '" + Repete("y", 100000),
        "select " + Repete("x, ", 100000) + "x from T",
    };
    for (const QString& C : Comandos) {
        SCOPED_TRACE(C.left(80).toStdString());
        const QString Erro = Roda(C);
        // Erro.left(200) keeps the failure message short even when the returned text echoes the
        // whole statement.
        EXPECT_TRUE(Erro.startsWith(QStringLiteral("ORA-"))) << Erro.left(200).toStdString();
        // Under 200 characters means at most a short excerpt of a statement that is hundreds of
        // thousands of characters long.
        EXPECT_LT(Erro.size(), 200);
    }
}

} // namespace
