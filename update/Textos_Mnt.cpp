#include "update/Textos_Mnt.h"

#include <array>

namespace {

const std::array<QString, Num_Passos> Rotulos = {
    QStringLiteral("01 - RENOMEIA TABELA"),
    QStringLiteral("02 - RENOMEIA SEQUÊNCIA"),
    QStringLiteral("03 - RENOMEIA CAMPO"),
    QStringLiteral("04 - ALTERA CAMPO"),
    QStringLiteral("05 - CRIA TABELA"),
    QStringLiteral("06 - CRIA SEQUÊNCIA"),
    QStringLiteral("07 - CRIA/PREENCHE CAMPO NO FINAL"),
    QStringLiteral("08 - CRIA/REORDENA CAMPO"),
    QStringLiteral("09 - PREENCHE CAMPO"),
    QStringLiteral("10 - EXCLUI TABELA"),
    QStringLiteral("11 - EXCLUI SEQUÊNCIA"),
    QStringLiteral("12 - EXCLUI CAMPO"),
    QStringLiteral("13 - EXCLUI REGISTRO"),
    QStringLiteral("14 - EXCLUI ARQUIVO"),
    QStringLiteral("15 - RENOMEIA ARQUIVO"),
    QStringLiteral("16 - SUBSTITUI STRING"),
    QStringLiteral("17 - INCLUI OPERAÇÕES"),
    QStringLiteral("18 - RODA PROGRAMA"),
    QStringLiteral("19 - EXCLUI TELA"),
    QStringLiteral("20 - INCLUI TELA"),
    QStringLiteral("21 - ONDE USA CAMPO"),
    QStringLiteral("22 - DIFERENCA ESTOQUE ROMANEIO"),
};

} // namespace

QString Rotulo_Passo(int Numero)
{
    return Rotulos.at(std::size_t(Numero - 1));
}

const QString Txt_Titulo_Mnt = QStringLiteral("Atualiza a Base de Dados");
const QString Txt_Tot = QStringLiteral("Total");
const QString Txt_Par = QStringLiteral("Parcial");
const QString Txt_Versao_Dados = QStringLiteral("Versão dos Dados");
const QString Txt_Versao_Atual = QStringLiteral("Atual");
const QString Txt_Versao_Futura = QStringLiteral("Futura");
const QString Txt_Executar = QStringLiteral("Executar");

const QString Txt_Avi_Backup = QStringLiteral("Sempre faça um \"BACKUP\" antes\r\nde realizar qualquer atualização.");
const QString Txt_Avi_Andamento = QStringLiteral("Atualização em andamento.\r\nPor favor, aguarde...");
const QString Txt_Avi_Restauracao =
    QStringLiteral("Restauração da base de dados necessária\r\nContate o suporte técnico para instruções");
const QString Txt_Avi_Finalizada = QStringLiteral("Operação finalizada\r\nAtualização sem erros");
const QString Txt_Atu_Suporte = QStringLiteral("Logado = Quintara");
const QString Txt_Atu_Executada = QStringLiteral("Atualização que será executada");
const QString Txt_Err_Condicao_Linha = QStringLiteral(
    "Tabela %1, linha de %2 = %3: a condição de atualização \"%4\" não seleciona somente esta linha; "
    "a linha não foi alterada.");
const QString Txt_Err_Sequencia = QStringLiteral(
    "DESCRIÇÃO DO ERRO:\r\n\r\nTela de Manutenção:\r\n\r\nAtualização fora de sequencia!\r\nRode a Atualização ");
const QString Txt_Erro_Desconhecido = QStringLiteral("Erro desconhecido");
