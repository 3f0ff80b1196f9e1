#include "terminal/Usuarios_Terminal.h"

#include "users/Usu_Log.h"

void Usuarios_Logados_Terminal(TTerminal&)
{
    Cria_Usuarios_Logados();
}

void Libera_Usuarios_Logados_Terminal()
{
    Libera_Usuarios_Logados();
}
