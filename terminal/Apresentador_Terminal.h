#pragma once
// The terminal side of the dialog presenter: a dialog prints its caption and
// its text; a dialog of more than one button reads the answer from the
// terminal, its default on an empty line or without a terminal.

#include "common/Dialogos.h"

#include <optional>

class TTerminal;

class TApresentador_Terminal : public TApresentador {
public:
    // Sim_Para_Tudo: every dialog that offers Yes is answered Yes.
    TApresentador_Terminal(TTerminal& Terminal, bool Sim_Para_Tudo);
    int Apresenta(const TDialogo& Dialogo) override;

private:
    TTerminal& Terminal;
    bool Sim_Para_Tudo;
};

// Asks Texto followed by the buttons and the default ("(Sim/Não) [Não]: ")
// until an answer names a button; the default at the end of input or when
// the input is not a terminal.
TMsgDlgBtn Le_Resposta(TTerminal& Terminal, const QString& Texto, const QList<TMsgDlgBtn>& Botoes, TMsgDlgBtn Padrao);

// The button an answer names: its caption or its shortcut letter, in any
// case; an empty answer names the default. Nothing when it names none.
std::optional<TMsgDlgBtn> Botao_Da_Resposta(const QString& Resposta, const QList<TMsgDlgBtn>& Botoes,
                                            TMsgDlgBtn Padrao);
