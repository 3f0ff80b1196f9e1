#pragma once
// The main of every benchmark program. The engine's console gives the
// application a turn, which needs one.

#include <QCoreApplication>
#include <benchmark/benchmark.h>

inline int Roda_Benchmarks(int argc, char** argv)
{
    QCoreApplication Aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
