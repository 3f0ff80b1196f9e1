#pragma once
// What a run looks like from outside the engine: its start, each step that
// runs (switched-off steps leave no trace) and its outcome. The run journal
// watches through it; an observer must not throw.

#include <QString>

class IObservador_Motor {
public:
    virtual ~IObservador_Motor() = default;

    virtual void Inicio_Execucao() = 0;
    virtual void Inicio_Passo(int Numero, const QString& Rotulo) = 0;
    // Erro: the step failed; Num_Err then holds the pass and the message.
    virtual void Fim_Passo(int Numero, bool Erro, const QString& Num_Err) = 0;
    // Before the final report; Num_Err is the run's failure text.
    virtual void Fim_Execucao(bool Erro, const QString& Num_Err) = 0;
};
