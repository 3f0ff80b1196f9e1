#include "terminal/Programa_Terminal.h"

#include "app/Inicio.h"
#include "app/Linha_Comando.h"
#include "app/Sessao_Programa.h"
#include "common/Excecao.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "terminal/Apresentador_Terminal.h"
#include "terminal/Console_Terminal.h"
#include "terminal/Sinais.h"
#include "terminal/Terminal.h"
#include "terminal/Textos_Terminal.h"
#include "terminal/Usuarios_Terminal.h"
#include "update/Motor.h"

#include <optional>

namespace {

// Whether to run: at once with --executar; else the operator's answer at a
// terminal; without one, nothing runs.
std::optional<bool> Decide_Execucao(const TLinha_Comando& Linha, TTerminal& Terminal)
{
    if (Linha.Executar)
        return true;
    if (!Terminal.Entrada_Interativa())
        return std::nullopt;
    return Le_Resposta(Terminal, Txt_Pergunta_Executar, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, TMsgDlgBtn::mbNo) ==
           TMsgDlgBtn::mbYes;
}

int Roda_Sessao(const TLinha_Comando& Linha, TTerminal& Terminal, TSessao_Programa& Sessao)
{
    std::optional<TConsole_Terminal> Console;
    TInicio Inicio;
    Inicio.Cria_Dm = [&Sessao] { return Sessao.Cria_Dm(); };
    Inicio.Usuarios_Logados = [&Terminal] { Usuarios_Logados_Terminal(Terminal); };
    Inicio.Libera_Usuarios_Logados = [] { Libera_Usuarios_Logados_Terminal(); };
    Inicio.Cria_Console = [&]() -> QWidget* {
        Console.emplace(Terminal);
        return nullptr;   // no window: the terminal's console lives here
    };

    const TEstado_Inicio Estado = Inicia(Inicio);
    Sessao.Registra_Inicio();
    if (Estado.Terminar || !Console)
        return Sai_Falha_Inicio;
    if (!Console->Apresenta())
        return Sai_Falha_Inicio;

    const std::optional<bool> Executa = Decide_Execucao(Linha, Terminal);
    if (!Executa) {
        Terminal.Escreve(Txt_Sem_Terminal);
        return Sai_Uso;
    }
    if (!*Executa) {
        Terminal.Escreve(Txt_Nada_Executado);
        return Sai_Sucesso;
    }

    TMotor Motor(*Console, Liberacao_Atual());
    Sessao.Observa(Motor);
    try {
        Motor.Executa();
    } catch (const std::exception& Erro) {
        // The version write after the steps failed; the window shows this
        // message in the application's error box.
        Terminal.Escreve(Mensagem_Da_Excecao(Erro));
        return Sai_Falha_Execucao;
    }
    return Motor.Erro ? Sai_Falha_Execucao : Sai_Sucesso;
}

} // namespace

int Programa_Terminal(const TLinha_Comando& Linha, TTerminal& Terminal)
{
    TApresentador_Terminal Apresentador(Terminal, Linha.Sim);
    Define_Apresentador(&Apresentador);
    Ignora_Saida_Fechada();
    // The window blocks keyboard and mouse while the steps run; a terminal's
    // keys arrive as signals.
    plataforma::Plataforma().Bloqueia_Entrada = Bloqueia_Entrada_Terminal;
    int Codigo = Sai_Falha_Inicio;
    try {
        TSessao_Programa Sessao(Le_Configuracao_Do_Programa(), QStringLiteral("terminal"),
                       [&Terminal](const QString& Mensagem) { Terminal.Avisa(Txt_Aviso + Mensagem); });
        Codigo = Roda_Sessao(Linha, Terminal, Sessao);
        // The connection closes before the session lets the database go.
        delete dm;
        dm = nullptr;
        Sessao.Termina(Codigo);
    } catch (const EConfiguracao& Erro) {
        Terminal.Avisa(Erro.Message);
    }
    Define_Apresentador(nullptr);
    return Codigo;
}
