#pragma once
// The update engine: the run sequence behind "Executar" and the 22 steps of
// a release, each inside the step skeleton. It drives the console through
// IConsole and never assumes that a window exists.

#include "update/Console.h"
#include "update/Liberacao.h"
#include "update/Observador_Motor.h"

#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <utility>

class TMotor {
public:
    // The release is copied: the engine runs the switches and change lists it
    // was given (the program gives Liberacao_Atual()).
    TMotor(IConsole& Console, const TLiberacao& Liberacao);

    // A run has failed: no further step is called.
    bool Erro = false;
    // The failure's text: the failing pass, "\r\n" twice and the message.
    QString Num_Err;

    // The backup and restore kit after a successful run with the version
    // option on, off support machines: Prepara_Backup unless a test replaces it.
    std::function<void(const QString& Ver_Fut, const QString& Ins)> Chama_Prepara_Backup;

    // Sees the run's start, each step that runs and the outcome; may stay null.
    IObservador_Motor* Observador = nullptr;

    // The run sequence: blocks input (not on a support machine), calls the
    // steps in order while Erro is false, releases input, reports with
    // message 262 or 258 and closes the console. One run per engine: a call
    // while a run is in progress, or after it, does nothing. An error of the
    // version write after a successful run escapes to the caller, with input
    // already released and the console left open.
    void Executa();
    bool Em_Execucao() const { return Executando; }
    bool Iniciou() const { return Iniciado; }

    // The steps. Only the run sequence calls them in the program; each one
    // returns at once when its switch is off.
    void Atu01_Renomeia_Tabela();
    void Atu02_Renomeia_Sequencia();
    void Atu03_Renomeia_Campo();
    void Atu04_Altera_Campo();
    void Atu05_Cria_Tabela();
    void Atu06_Cria_Sequencia();
    void Atu07_Cria_Preenche_Campo_Final();
    void Atu08_Cria_Reordena_Campo();
    void Atu09_Preenche_Campo();
    void Atu10_Exclui_Tabela();
    void Atu11_Exclui_Sequencia();
    void Atu12_Exclui_Campo();
    void Atu13_Exclui_Registro();
    void Atu14_Exclui_Arquivo();
    void Atu15_Renomeia_Arquivo();
    void Atu16_Substitui_String();
    void Atu17_Inclui_Operacoes();
    void Atu18_Roda_Programa();
    void Atu19_Exclui_Tela();
    void Atu20_Inclui_Tela();
    void Atu21_Onde_Usa_Campo();
    void Atu22_Diferenca_Estoque_Romaneio();

    // The 22 steps in the order the run sequence calls them.
    using TPasso_Motor = void (TMotor::*)();
    static const std::array<TPasso_Motor, 22>& Sequencia();

private:
    // How a step's skeleton opens and closes.
    struct TForma {
        int Par_Inicial = 0;          // gg_Par's first position
        int Par_Maximo = 100;         // and its maximum: the number of passes
        bool Desmarca_Opcoes = false; // untick both option boxes first
        bool Avanca_Tot = true;       // tick gg_Tot at the end
        // Work of the step before its passes, inside the guarded part.
        std::function<void()> Abertura;
    };

    template <class TItem, class TAplica>
    void Roda_Passo(int Numero, const TPasso<TItem>& Passo, TAplica Aplica, TForma Forma);
    // The usual skeleton. (An overload, not a default argument: clang cannot
    // build TForma's initializers before the enclosing class is complete.)
    template <class TItem, class TAplica>
    void Roda_Passo(int Numero, const TPasso<TItem>& Passo, TAplica Aplica)
    {
        Roda_Passo(Numero, Passo, std::move(Aplica), TForma());
    }

    // A failure inside a step's guarded part: the pass on gg_Par, twice
    // "\r\n" and the message replace Num_Err.
    void Registra_Falha(const std::exception& E);

    void Roda_Passos();
    void Finaliza();
    void Grava_Versao();

    IConsole& Console;
    const TLiberacao Liberacao;
    bool Iniciado = false;
    bool Executando = false;
};
