// Single-row inserts, each its own statement and its own commit, as a script
// or a data load sends them: through the embedded database as texts, and
// through its limit (Limite_Bench.h) as the same translation prepared once
// with bound values, side by side in blocks of a thousand so both see the
// same machine. Each path fills a table of its own of the same shape.

#include "bench/Limite_Bench.h"
#include "bench/Principal_Bench.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const Tabela = "(NUM number(8) not null, DES varchar2(30), VAL number(12,2), QDE number(6),"
                           " constraint %1_PK primary key (NUM))";

void BM_Insercao_Razao(benchmark::State& Estado)
{
    const qint64 Linhas = Estado.range(0);
    constexpr qint64 Bloco = 1000;
    QTemporaryDir Dir;
    const QString Arquivo = Dir.path() + QStringLiteral("/XE.db");
    auto Db = ora::Database::create(Arquivo, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    for (const char* Nome : {"MOV_ORA", "MOV_LIM"})
        Db->execute(QStringLiteral("create table %1 ").arg(QLatin1String(Nome)) +
                    QString::fromLatin1(Tabela).arg(QLatin1String(Nome)));
    TLimite L(Arquivo);
    TComando_Limite Inclui(L, QStringLiteral("insert into MOV_LIM (NUM, DES, VAL, QDE) values (1, 'a', 1.5, 1)"));
    TRazao Razao;
    qint64 Proxima = 1;
    for (auto _ : Estado) {
        for (qint64 Inicio = 0; Inicio < Linhas; Inicio += Bloco) {
            const qint64 Fim = std::min(Linhas, Inicio + Bloco);
            // the texts and the values are the caller's work: made before the clocks run
            QStringList Textos, Descricoes;
            for (qint64 N = Proxima; N < Proxima + (Fim - Inicio); ++N) {
                Descricoes.append(QStringLiteral("Movimento %1").arg(N));
                Textos.append(QStringLiteral("insert into MOV_ORA (NUM, DES, VAL, QDE) values (%1, 'Movimento %1', "
                                             "%2.25, %3)")
                                  .arg(N)
                                  .arg(N % 10000)
                                  .arg(N % 97));
            }
            const qint64 Primeira = Proxima;
            Razao.Mede_Limite([&] {
                for (qint64 N = Primeira; N < Primeira + (Fim - Inicio); ++N)
                    Inclui.Roda({qlonglong(N), Descricoes[N - Primeira], double(N % 10000) + 0.25, qlonglong(N % 97)});
            });
            Razao.Mede_Ora([&] {
                for (const QString& Texto : Textos)
                    Db->execute(Texto);
            });
            Proxima += Fim - Inicio;
        }
    }
    const ora::Result Iguais = Db->execute(QStringLiteral(
        "select count(*) from MOV_ORA o, MOV_LIM l where o.NUM = l.NUM and o.DES = l.DES and o.VAL = l.VAL"
        " and o.QDE = l.QDE"));
    if (Iguais.rows.value(0).value(0).toLongLong() != Proxima - 1)
        Estado.SkipWithError("the engine and its limit stored different rows");
    Razao.Relata(Estado);
    Estado.counters["linhas"] = double(Linhas);
}

} // namespace

BENCHMARK(BM_Insercao_Razao)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return Roda_Benchmarks(argc, argv);
}
