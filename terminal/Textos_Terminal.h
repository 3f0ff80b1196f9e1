#pragma once
// The terminal front end's own texts.

#include <QString>

extern const QString Txt_Pergunta_Executar;     // the terminal's "Executar"
extern const QString Txt_Resposta_Sim_Opcao;    // after an answer given by --sim
extern const QString Txt_Resposta_Invalida;
extern const QString Txt_Nada_Executado;        // the operator answered No
extern const QString Txt_Sem_Terminal;          // no terminal on input and no --executar
extern const QString Txt_Versao_Nenhuma;        // a version the edit would show empty
extern const QString Txt_Aviso;
extern const QString Txt_Pergunta_Desconectar;  // the logged-users list's question                 // before a warning
