// What the terminal front end adds to a long step: the status line drawn
// along the 999 passes of step 20 (the longest step), and the journal line
// written for each of the 20 921 statements of a full screen-catalogue
// rebuild. Compare with catalogo_bench, the statements themselves.

#include "app/Diario.h"
#include "data/Data_Module.h"
#include "terminal/Console_Terminal.h"
#include "terminal/Terminal.h"
#include "update/Textos_Mnt.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The console calls of one step-20 skeleton, as the engine makes them.
void Passo_20(IConsole& Console)
{
    Console.Define_Par(1);
    Console.Define_Par_Maximo(999);
    Console.Define_Atu(Rotulo_Passo(20));
    const int Passes = Console.Par_Maximo();
    for (int K = 1; K <= Passes; ++K) {
        Console.Define_Par(Console.Par() + 1);
        Console.Processa_Mensagens();
    }
    Console.Define_Tot(Console.Tot() + 1);
}

void BM_Barras_Passo_20(benchmark::State& Estado)
{
    // A real file, as a terminal is: one write per drawing.
    QTemporaryDir Dir;
    QFile Saida(Dir.filePath(QStringLiteral("tty")));
    Saida.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QBuffer Entrada, Erros;
    Entrada.open(QIODevice::ReadOnly);
    Erros.open(QIODevice::WriteOnly);
    TTerminal Terminal(Entrada, Saida, Erros, true, Estado.range(0) != 0);
    Terminal.Largura = [] { return 120; };
    for (auto _ : Estado) {
        TConsole_Terminal Console(Terminal);
        Console.Para_Pisca();   // the run has started
        Passo_20(Console);
    }
}

void BM_Diario_Catalogo(benchmark::State& Estado)
{
    QTemporaryDir Dir;
    TComando_Executado Comando;
    Comando.Consulta = QStringLiteral("fdqry_Atualiza");
    Comando.Texto = QStringLiteral("insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'USU01', 482)");
    Comando.Nanossegundos = 81234;
    Comando.Linhas = 1;
    for (auto _ : Estado) {
        TDiario Diario(Dir.filePath(QStringLiteral("diario.log")), qint64(1) << 40);
        Diario.Oculta(QStringLiteral("VELUDOS"));
        for (int I = 0; I < 20921; ++I)
            Diario.Comando(Comando);
    }
}

} // namespace

BENCHMARK(BM_Barras_Passo_20)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Diario_Catalogo)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication Aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
