// Thousands of random and mutated statements on the statement path: nothing
// crashes, every refusal is an ORA error in Oracle's shape, and no translation
// is ever one that SQLite itself rejects (that would surface as ORA-00600).

#include "fuzz/Sementes.h"
#include "tests/ora/Banco_Ora.h"

#include <QFile>
#include <QRegularExpression>
#include <random>

namespace {

const QStringList& Pedacos()
{
    static const QStringList Lista = {
        "select", "from", "where", "insert", "into", "values", "update", "set", "delete", "create", "table",
        "alter", "drop", "add", "modify", "rename", "to", "column", "constraint", "primary", "key", "unique",
        "check", "index", "on", "sequence", "nextval", "currval", "order", "by", "group", "having", "union",
        "all", "minus", "distinct", "and", "or", "not", "null", "is", "like", "escape", "between", "in", "exists",
        "case", "when", "then", "else", "end", "nvl", "decode", "to_date", "to_char", "substr", "trunc", "round",
        "count", "sum", "max", "sysdate", "dual", "varchar2", "number", "date", "char", "default", "purge",
        "CLI", "PED", "COD", "NME", "LIM", "DTA", "SGL", "NUM", "VLR", "OBS", "PED_SEQ", "USER_TABLES",
        "USER_TAB_COLUMNS", "c", "p", "p.NUM", "c.COD", "PED_SEQ.nextval", "'01/01/01'", "'31/12/30'", "''",
        "'x'", "'ação'", "'%'", "'_'", "0", "1", "-1", "2.345", "1e3", "99999999999999999999", ".5", "(", ")",
        ",", "*", "/", "+", "-", "||", "=", "<>", "<", ">=", ";", "\"CLI\"", "\"x\"", "'", "\"", "(+)", ":1",
        "--", "/*", "\r\n", "ROWNUM", "USER", "as"};
    return Lista;
}

QStringList Palavras(const QString& Comando)
{
    return Comando.split(u' ', Qt::SkipEmptyParts);
}

QString Sorteia(std::mt19937& G)
{
    const QStringList& P = Pedacos();
    std::uniform_int_distribution<int> Modo(0, 9);
    if (Modo(G) < 3) {
        std::uniform_int_distribution<int> Tamanho(1, 18), Qual(0, int(P.size()) - 1);
        QStringList Saida;
        for (int I = Tamanho(G); I > 0; --I)
            Saida.append(P[Qual(G)]);
        return Saida.join(u' ');
    }
    const QStringList& Base = Sementes::Comandos();
    QStringList W = Palavras(Base[std::uniform_int_distribution<int>(0, int(Base.size()) - 1)(G)]);
    const int Mutacoes = std::uniform_int_distribution<int>(0, 3)(G);
    for (int M = 0; M < Mutacoes && !W.isEmpty(); ++M) {
        const int At = std::uniform_int_distribution<int>(0, int(W.size()) - 1)(G);
        switch (std::uniform_int_distribution<int>(0, 5)(G)) {
        case 0: W.removeAt(At); break;
        case 1: W.insert(At, W[At]); break;
        case 2: W[At] = P[std::uniform_int_distribution<int>(0, int(P.size()) - 1)(G)]; break;
        case 3: W.swapItemsAt(At, std::uniform_int_distribution<int>(0, int(W.size()) - 1)(G)); break;
        case 4: W = W.mid(0, At + 1); break;
        default: {
            QString Palavra = W[At];
            const int Pos = std::uniform_int_distribution<int>(0, int(Palavra.size()))(G);
            Palavra.insert(Pos, QChar(std::uniform_int_distribution<int>(32, 126)(G)));
            W[At] = Palavra;
        }
        }
    }
    return W.join(u' ');
}

class Aleatorio : public Apoio::Banco_Ora {};

TEST_F(Aleatorio, TodaRecusaEUmErroOracleENadaQuebra)
{
    static const QRegularExpression Forma(QStringLiteral("^ORA-(\\d{5}): \\S"));
    std::mt19937 G(20250214);
    int Aceitos = 0, Recusados = 0;
    for (int Rodada = 0; Rodada < 60; ++Rodada) {
        Banco.reset();
        for (const char* Sufixo : {"", "-wal", "-shm"})
            QFile::remove(Arquivo() + QLatin1String(Sufixo));
        Banco = ora::Database::create(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
        for (const QString& Comando : Sementes::Esquema())
            Banco->execute(Comando);
        for (int I = 0; I < 250; ++I) {
            const QString Comando = Sorteia(G);
            try {
                Banco->execute(Comando);
                ++Aceitos;
            } catch (const ora::Error& Erro) {
                ++Recusados;
                const auto M = Forma.match(Erro.text());
                ASSERT_TRUE(M.hasMatch()) << Comando.toStdString() << "\n" << Erro.what();
                ASSERT_EQ(M.captured(1).toInt(), Erro.code()) << Comando.toStdString();
                ASSERT_NE(Erro.code(), 600) << Comando.toStdString() << "\n" << Erro.what();
            }
        }
    }
    // the mix reaches both outcomes in numbers
    EXPECT_GT(Aceitos, 1000);
    EXPECT_GT(Recusados, 1000);
}

} // namespace
