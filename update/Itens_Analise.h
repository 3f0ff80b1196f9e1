#pragma once
// The work of the two analysis steps, which change nothing in the database
// and write text reports into "C:\OneDrive\Quintara\Atualizacao\".

#include <QString>

class IConsole;
class TFDQuery;
class TArquivo_Texto;

// Step 21, one column-name fragment: the report "<fragment>.txt" lists every
// table column whose name holds it (a LIKE pattern, case-sensitive), one
// line per column. An earlier report of the fragment is deleted first; no
// column found leaves no report.
void Aplica_Onde_Usa_Campo(TFDQuery& fdqry_Temp, TFDQuery& fdqry_Auxiliar, const QString& Fragmento);

// Step 22's report for the installation as lbl_Emp shows it, as a path of this machine.
QString Relatorio_Diferenca_Estoque(const QString& Emp);

// Step 22's work on its report, already created: a line per romaneio whose
// stored quantity or weights differ from its entries minus its write-offs.
// Drives gg_Par row by row and shows the count in lbl_Avi.
void Aplica_Diferenca_Estoque_Romaneio(IConsole& Console, TFDQuery& fdqry_Funcao, TFDQuery& fdqry_Auxiliar,
                                       TArquivo_Texto& Relatorio);
