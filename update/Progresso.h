#pragma once
// The value behind a gauge: a position kept between a minimum and a maximum.
// A position past either end is clamped to it, and lowering the maximum
// below the position pulls the position down with it.

#include <algorithm>

struct TProgresso {
    int Minimo = 0;
    int Maximo = 100;
    int Posicao = 0;

    void Define_Posicao(int Valor) { Posicao = std::clamp(Valor, Minimo, Maximo); }

    void Define_Maximo(int Valor)
    {
        Maximo = std::max(Valor, Minimo);
        Posicao = std::min(Posicao, Maximo);
    }

    // Whole percent done, rounded down; a gauge of no range shows 0.
    int Percentual() const
    {
        const long long Faixa = (long long)Maximo - Minimo;
        return Faixa <= 0 ? 0 : int(((long long)Posicao - Minimo) * 100 / Faixa);
    }
};
