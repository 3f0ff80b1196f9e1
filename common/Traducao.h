#pragma once
// Portuguese captions of the standard dialogs and of their buttons.

#include "common/Dialogos.h"
#include <QString>

QString Titulo_Dialogo(TMsgDlgType Tipo);   // "Atenção", "Erro", "Informação", "Confirmar"
QString Texto_Botao(TMsgDlgBtn Botao);      // "OK", "&Sim", "&Não", ...
