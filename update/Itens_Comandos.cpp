// Steps 09 and 13: a release's own statements, sent exactly as written.
#include "update/Itens.h"

#include "data/Data_Module.h"

void Executa_Comando(TFDQuery& Consulta, const QString& Comando)
{
    Consulta.SQL.Clear();
    Consulta.SQL.Add(Comando);
    Consulta.ExecSQL();
}

void Abre_Comando(TFDQuery& Consulta, const QString& Comando)
{
    Consulta.SQL.Clear();
    Consulta.SQL.Add(Comando);
    Consulta.Open();
}

void Aplica_Comandos(TFDQuery& Consulta, const TItem_Comandos& Comandos)
{
    for (const QString& Comando : Comandos)
        Executa_Comando(Consulta, Comando);
}
