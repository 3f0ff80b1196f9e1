#pragma once
// What both front ends set up around the start-up sequence: the configuration
// applied, the run journal, and the lock that keeps a second copy of the
// program off the same database for the whole session.

#include "app/Diario.h"
#include "common/Configuracao.h"
#include "platform/Trava.h"

#include <QString>
#include <functional>
#include <memory>

class Tdm;
class TMotor;

// The configuration file beside the program; raises EConfiguracao.
TConfiguracao Le_Configuracao_Do_Programa();

// Who runs the program, as the journal and the lock tell it.
QString Nome_Maquina();
QString Nome_Usuario();
// The program's version.
QString Versao_Programa();

class TSessao_Programa {
public:
    // Applies the configuration (the drive root) and opens the journal with
    // the program's start; Interface is "janela" or "terminal". Ao_Falhar_Diario
    // hears once when the journal cannot be written.
    TSessao_Programa(const TConfiguracao& Config, const QString& Interface,
            std::function<void(const QString&)> Ao_Falhar_Diario = {});
    ~TSessao_Programa();

    TDiario Diario;

    // The data module of the start-up, created only when this copy holds the
    // lock of its database; the journal then watches its statements. Raises
    // Exception naming the machine and user of the copy that holds it.
    Tdm* Cria_Dm();
    // The journal watches the engine's run.
    void Observa(TMotor& Motor);
    // After the start-up: its failure, or the installation it found.
    void Registra_Inicio();
    // The program's end and its exit code.
    void Termina(int Codigo);

private:
    TConfig_Conexao Conexao;
    std::unique_ptr<plataforma::ITrava> Trava;
};
