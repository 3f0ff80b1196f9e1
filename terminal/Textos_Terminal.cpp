/*
 * Holds the terminal front end's fixed texts as constants; the questions end in a blank because
 * Pergunta writes them without a line break and the answer is typed on the same line.
 */
#include "terminal/Textos_Terminal.h"

const QString Txt_Pergunta_Executar = QStringLiteral("Executar a atualização? ");
const QString Txt_Resposta_Sim_Opcao = QStringLiteral(" (--sim)");
const QString Txt_Resposta_Invalida = QStringLiteral("Resposta não reconhecida.");
const QString Txt_Nada_Executado = QStringLiteral("Nada foi executado.");
const QString Txt_Sem_Terminal = QStringLiteral(
    "Sem terminal na entrada padrão: nada foi executado. Use --executar para executar a atualização sem perguntar.");
const QString Txt_Versao_Nenhuma = QStringLiteral("(nenhuma)");
const QString Txt_Aviso = QStringLiteral("Aviso: ");
const QString Txt_Pergunta_Desconectar = QStringLiteral("Número da sessão a desconectar (Enter continua): ");
