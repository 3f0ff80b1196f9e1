#include "terminal/Sinais.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <array>
#include <csignal>

namespace {

constexpr std::array<int, 4> Sinais_Do_Operador = {SIGINT, SIGQUIT, SIGTSTP, SIGHUP};
std::array<struct sigaction, 4> Anteriores;
bool Bloqueado = false;

} // namespace

void Bloqueia_Entrada_Terminal(bool Bloqueia)
{
    if (Bloqueia == Bloqueado)
        return;
    Bloqueado = Bloqueia;
    for (std::size_t I = 0; I < Sinais_Do_Operador.size(); ++I) {
        if (Bloqueia) {
            struct sigaction Ignora = {};
            Ignora.sa_handler = SIG_IGN;
            sigemptyset(&Ignora.sa_mask);
            sigaction(Sinais_Do_Operador[I], &Ignora, &Anteriores[I]);
        } else {
            sigaction(Sinais_Do_Operador[I], &Anteriores[I], nullptr);
        }
    }
}

void Ignora_Saida_Fechada()
{
    std::signal(SIGPIPE, SIG_IGN);
}

#else

// A Windows console delivers Ctrl+C to the process as well; BlockInput, the
// window's blocking, already keeps the keys away.
void Bloqueia_Entrada_Terminal(bool) {}
void Ignora_Saida_Fechada() {}

#endif
