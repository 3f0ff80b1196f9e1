#pragma once
// The logged-users step of the start-up: the ERP sessions recorded in USU_LOG.

// Creates the logged-users form: reads the sessions ("select * from USU_LOG
// order by TRS desc, CPU, LGN") and sets Tem_Usu_Log. Raises the database's
// error when the sessions cannot be read.
void Cria_Usuarios_Logados();
// Releases the form created by Cria_Usuarios_Logados.
void Libera_Usuarios_Logados();
