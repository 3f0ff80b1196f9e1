// Steps 19 and 20: the catalogue of screens (TEL) and the grants on it
// (USU_ACE). Step 19 writes the screen number as a text literal, step 20 as a
// bare number, as the ERP has always sent them.

#include "update/Itens.h"

#include "data/Data_Module.h"
#include "update/Primitivas.h"

// Step 19: a screen and every grant on it.
void Aplica_Exclui_Tela(TFDQuery& fdqry_Atualiza, int Numero)
{
    const QString Num = Literal_Texto(QString::number(Numero));
    Executa_Comando(fdqry_Atualiza, "delete from USU_ACE where TEL_NUM = " + Num);
    Executa_Comando(fdqry_Atualiza, "delete from TEL where NUM = " + Num);
}
