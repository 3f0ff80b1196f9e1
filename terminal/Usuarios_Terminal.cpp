#include "terminal/Usuarios_Terminal.h"

#include "data/Data_Module.h"
#include "users/Sessoes.h"

// No window at a terminal: the sessions are read (Tem_Usu_Log), nothing is shown.
void Usuarios_Logados_Terminal(TTerminal&)
{
    TFDQuery fdqry_Usu_Log(QStringLiteral("fdqry_Usu_Log"), dm->FDConnection);
    Le_Sessoes(fdqry_Usu_Log);
}

void Libera_Usuarios_Logados_Terminal() {}
