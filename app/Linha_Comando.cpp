#include "app/Linha_Comando.h"

#include <QtGlobal>

const QString Txt_Ajuda = QStringLiteral(
    "Uso: quintara-atualiza [opções]\n"
    "\n"
    "Atualiza a base de dados do Quintara. Sem opções abre a janela de atualização;\n"
    "sem tela disponível usa o modo terminal.\n"
    "\n"
    "Opções:\n"
    "  -t, --terminal   usa o modo terminal, mesmo havendo tela\n"
    "      --janela     usa a janela (falha sem tela)\n"
    "  -e, --executar   executa a atualização sem perguntar (modo terminal)\n"
    "  -s, --sim        responde Sim a toda pergunta (modo terminal)\n"
    "  -h, --ajuda, --help     mostra esta ajuda\n"
    "  -v, --versao, --version mostra a versão do programa\n"
    "\n"
    "Códigos de saída do modo terminal:\n"
    "  0   atualização executada com sucesso, ou nada executado a pedido do operador\n"
    "  1   a atualização falhou: restaure a base de dados\n"
    "  2   falha no início (configuração, banco em uso, conexão, ...); nada foi executado\n"
    "  64  linha de comando inválida\n"
    "A janela termina sempre com 0.\n");

const QString Txt_Sem_Tela = QStringLiteral("Sem tela disponível: usando o modo terminal.");

QString Txt_Uso_Invalido(const QString& Erro)
{
    return Erro + QStringLiteral("\nUse --ajuda para ver as opções.");
}

TLinha_Comando Le_Linha_Comando(const QStringList& Argumentos)
{
    TLinha_Comando Linha;
    bool Pediu_Janela = false;
    bool Pediu_Terminal = false;
    for (const QString& Arg : Argumentos) {
        if (Arg == QLatin1String("-t") || Arg == QLatin1String("--terminal"))
            Pediu_Terminal = true;
        else if (Arg == QLatin1String("--janela"))
            Pediu_Janela = true;
        else if (Arg == QLatin1String("-e") || Arg == QLatin1String("--executar"))
            Linha.Executar = true;
        else if (Arg == QLatin1String("-s") || Arg == QLatin1String("--sim"))
            Linha.Sim = true;
        else if (Arg == QLatin1String("-h") || Arg == QLatin1String("--ajuda") || Arg == QLatin1String("--help"))
            Linha.Acao = TLinha_Comando::TAcao::Ajuda;
        else if (Arg == QLatin1String("-v") || Arg == QLatin1String("--versao") || Arg == QLatin1String("--version")) {
            if (Linha.Acao != TLinha_Comando::TAcao::Ajuda)
                Linha.Acao = TLinha_Comando::TAcao::Versao;
        } else {
            Linha.Acao = TLinha_Comando::TAcao::Erro;
            Linha.Erro = Arg.startsWith('-') ? QStringLiteral("Opção desconhecida: %1").arg(Arg)
                                             : QStringLiteral("Argumento inesperado: %1").arg(Arg);
            return Linha;
        }
    }
    if (Pediu_Janela && (Pediu_Terminal || Linha.Executar || Linha.Sim)) {
        Linha.Acao = TLinha_Comando::TAcao::Erro;
        Linha.Erro = QStringLiteral("--janela não combina com --terminal, --executar nem --sim");
        return Linha;
    }
    // --executar and --sim speak for an operator at a terminal.
    if (Pediu_Terminal || Linha.Executar || Linha.Sim)
        Linha.Interface = TInterface::Terminal;
    else if (Pediu_Janela)
        Linha.Interface = TInterface::Janela;
    return Linha;
}

bool Tem_Tela()
{
#ifdef Q_OS_WIN
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

TInterface Escolhe_Interface(const TLinha_Comando& Linha, bool Ha_Tela)
{
    if (Linha.Interface != TInterface::Automatica)
        return Linha.Interface;
    return Ha_Tela ? TInterface::Janela : TInterface::Terminal;
}
