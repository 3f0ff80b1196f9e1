#pragma once
// The update console at a terminal. Before the run it prints what the window
// shows (installation, data versions, backup reminder, what will run);
// during the run the step label and the two gauges as bars, redrawn in place
// on a terminal and as one line per step into a pipe or file.

#include "update/Console.h"
#include "update/Opcoes_Mnt.h"
#include "update/Progresso.h"

#include <QString>

class TTerminal;

class TConsole_Terminal : public IConsole {
public:
    // Captures the options as the window does when it is created.
    explicit TConsole_Terminal(TTerminal& Terminal, const TOpcoes_Mnt& Opcoes = TOpcoes_Mnt());

    // The window's activation: checks the version sequence (version option
    // on) and prints the console. False when the version is out of sequence:
    // the reason was shown and nothing may run.
    bool Apresenta();

    QString Atu() const override { return lbl_Atu; }
    void Define_Atu(const QString& Texto) override;
    int Par() const override { return gg_Par.Posicao; }
    void Define_Par(int Posicao) override;
    int Par_Maximo() const override { return gg_Par.Maximo; }
    void Define_Par_Maximo(int Maximo) override;
    int Tot() const override { return gg_Tot.Posicao; }
    void Define_Tot(int Posicao) override;
    void Desmarca_Opcoes() override {}
    QString Emp() const override { return lbl_Emp; }
    QString Avi() const override { return lbl_Avi; }
    void Define_Avi(const QString& Texto) override;
    void Mostra_Avi() override {}
    void Para_Pisca() override { Em_Execucao = true; }
    QString Dad_Fut() const override { return Dad_Fut_Texto; }
    void Processa_Mensagens() override {}
    void Fecha() override { Em_Execucao = false; }

private:
    void Desenha();

    TTerminal& Terminal;
    QString lbl_Atu;
    QString lbl_Emp;
    QString lbl_Avi;
    QString Dad_Fut_Texto;
    TProgresso gg_Par;
    TProgresso gg_Tot;
    bool Em_Execucao = false;
    QString Ultima_Linha;
};

// The status line of a run, at most Largura - 1 columns (a full line would
// make the terminal wrap): the step label, then the total and the partial
// gauge as bars with their counts. The label is shortened first, then the
// bars go.
QString Linha_Progresso(const QString& Rotulo, const TProgresso& Tot, const TProgresso& Par, int Largura);
