#pragma once
// The numbered message catalogue shared with the ERP, and its dialog.

#include "common/Dialogos.h"

#include <QString>
#include <cstdint>

struct TEntrada_Mensagem {
    TMsgDlgType Tipo;
    bool Sim_Nao;                  // Yes and No buttons; otherwise OK alone
    TMsgDlgBtn Padrao;
};

// Shows message `Numero` with `Complemento` and returns the modal result
// (1 OK, 6 Yes, 7 No); 0 without any dialog for a number with no entry.
int Mostra_Mensagem(std::uint16_t Numero, const QString& Complemento);

bool Existe_Mensagem(std::uint16_t Numero);
// The text message `Numero` shows for `Complemento`; empty for a number with no entry.
QString Texto_Mensagem(std::uint16_t Numero, const QString& Complemento);
