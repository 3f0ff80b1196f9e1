#pragma once
// The window side of the dialog presenter: every dialog of the program as a
// modal QMessageBox. The program installs it at start with Define_Apresentador.

#include "common/Dialogos.h"

class TApresentador_Qt : public TApresentador {
public:
    int Apresenta(const TDialogo& Dialogo) override;
};
