#pragma once
// Per-item procedures of the structural and removal steps. Each applies one
// change-list item through the schema primitives; errors travel as exceptions
// to the step skeleton, which records them.

#include "update/Liberacao.h"

class TPrimitivas;
class TFDQuery;
struct TTela;

void Aplica_Renomeia_Tabela(TPrimitivas& P, const TItem_Renomeia_Tabela& Item);
void Aplica_Renomeia_Sequencia(TPrimitivas& P, const TItem_Renomeia_Sequencia& Item);
void Aplica_Renomeia_Campo(TPrimitivas& P, const TItem_Renomeia_Campo& Item);
void Aplica_Altera_Campo(TPrimitivas& P, TFDQuery& fdqry_Atualiza, const TItem_Altera_Campo& Item);
void Aplica_Cria_Tabela(TPrimitivas& P, const TItem_Cria_Tabela& Item);
// A missing table sets `Erro`, releases input and shows message 236; it raises nothing.
void Aplica_Cria_Sequencia(TPrimitivas& P, TFDQuery& fdqry_Funcao, const TItem_Cria_Sequencia& Item, bool& Erro);
void Aplica_Cria_Campo_Final(TPrimitivas& P, TFDQuery& fdqry_Atualiza, const TItem_Cria_Campo_Final& Item);
void Aplica_Reordena_Campo(TPrimitivas& P, TFDQuery& fdqry_Atualiza, const TItem_Reordena_Campo& Item);
void Aplica_Exclui_Tabela(TPrimitivas& P, const QString& Tabela);
void Aplica_Exclui_Sequencia(TPrimitivas& P, const QString& Sequencia);
void Aplica_Exclui_Campo(TPrimitivas& P, const TItem_Exclui_Campo& Item);
// One statement as the steps send it: the query's text emptied, the statement
// added as its one line, then executed or opened.
void Executa_Comando(TFDQuery& Consulta, const QString& Comando);
void Abre_Comando(TFDQuery& Consulta, const QString& Comando);
// Steps 14 and 15 do nothing on a support machine; a delete or a rename that
// fails leaves the entry as it was and raises nothing.
void Aplica_Exclui_Arquivo(const QString& Caminho);
void Aplica_Renomeia_Arquivo(const TItem_Renomeia_Arquivo& Item);
// Step 16: reads the rows on fdqry_Funcao and writes each one on
// fdqry_Atualiza, after fdqry_Auxiliar has found that the update condition
// selects that row alone; otherwise it raises before the row is written.
void Aplica_Substitui_String(TFDQuery& fdqry_Funcao, TFDQuery& fdqry_Auxiliar, TFDQuery& fdqry_Atualiza,
                             const TItem_Substitui_String& Item);
// Step 19.
void Aplica_Exclui_Tela(TFDQuery& fdqry_Atualiza, int Numero);
// Step 20: first the grants of administrators and the whole catalogue go,
// then each screen is inserted with its grants.
void Limpa_Telas(TFDQuery& fdqry_Atualiza);
void Aplica_Inclui_Tela(TFDQuery& fdqry_Funcao, TFDQuery& fdqry_Auxiliar, TFDQuery& fdqry_Atualiza, const TTela& Tela);
// Steps 09 and 13: the statements in order, each executed on `Consulta`.
void Aplica_Comandos(TFDQuery& Consulta, const TItem_Comandos& Comandos);
