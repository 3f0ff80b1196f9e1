#pragma once
// The console's own texts: the step labels and what lbl_Avi and lbl_Atu show
// along a run.

#include <QString>

constexpr int Num_Passos = 22;

// "01 - RENOMEIA TABELA" ... "22 - DIFERENCA ESTOQUE ROMANEIO"; Numero from 1 to 22.
QString Rotulo_Passo(int Numero);

// Captions of the console, shared by both front ends.
extern const QString Txt_Titulo_Mnt;        // "Atualiza a Base de Dados"
extern const QString Txt_Tot;               // "Total"
extern const QString Txt_Par;               // "Parcial"
extern const QString Txt_Versao_Dados;      // "Versão dos Dados"
extern const QString Txt_Versao_Atual;      // "Atual"
extern const QString Txt_Versao_Futura;     // "Futura"
extern const QString Txt_Executar;          // "Executar"

extern const QString Txt_Avi_Backup;        // the reminder shown while idle
extern const QString Txt_Avi_Andamento;     // while the steps run
extern const QString Txt_Avi_Restauracao;   // after a failed run
extern const QString Txt_Avi_Finalizada;    // after a successful run
extern const QString Txt_Atu_Suporte;       // lbl_Atu on a support machine
extern const QString Txt_Atu_Executada;     // lbl_Atu elsewhere
// Step 16, when an update condition would write more than the row just read:
// %1 table, %2 key column, %3 key value, %4 update condition.
extern const QString Txt_Err_Condicao_Linha;
extern const QString Txt_Err_Sequencia;     // Msg_Err of an out-of-sequence version, before the version to run
extern const QString Txt_Erro_Desconhecido;  // a failure that carried no message
