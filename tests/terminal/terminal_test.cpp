// The terminal front end's pieces in process: the progress line, the answers
// to dialogs, and what the console writes along a run, to a terminal and to
// a pipe.
#include "app/Linha_Comando.h"
#include "common/Globais.h"
#include "terminal/Apresentador_Terminal.h"
#include "terminal/Console_Terminal.h"
#include "terminal/Sinais.h"
#include "terminal/Terminal.h"
#include "tests/support/Apoio.h"
#include "update/Motor.h"

#include <QBuffer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// A terminal over buffers: Entrada is what the operator types.
struct Terminal_Teste {
    explicit Terminal_Teste(const QByteArray& Digitado = {}, bool Interativo = true, int Colunas = 80)
        : Entrada_Bytes(Digitado)
    {
        Entrada.setBuffer(&Entrada_Bytes);
        Entrada.open(QIODevice::ReadOnly);
        Saida.open(QIODevice::WriteOnly);
        Erros.open(QIODevice::WriteOnly);
        Terminal = std::make_unique<TTerminal>(Entrada, Saida, Erros, Interativo, Interativo);
        Terminal->Largura = [Colunas] { return Colunas; };
    }
    QString Escrito() const { return QString::fromUtf8(Saida.data()); }

    QByteArray Entrada_Bytes;
    QBuffer Entrada, Saida, Erros;
    std::unique_ptr<TTerminal> Terminal;
};

TProgresso Progresso(int Posicao, int Maximo)
{
    TProgresso P;
    P.Define_Maximo(Maximo);
    P.Define_Posicao(Posicao);
    return P;
}

TEST(Linha_Progresso, CabeNaLarguraEBarrasAcompanhamOsMedidores)
{
    const QString Rotulo = QStringLiteral("09 - PREENCHE CAMPO");
    struct {
        int Largura;
        const char* Esperada;
    } Casos[] = {
        {100, "09 - PREENCHE CAMPO  Total [████████████████████] 22/22  Parcial [██████████░░░░░░░░░░]  50/100"},
        {80, "09 - PREENCHE CAMPO  Total [████████████] 22/22  Parcial [██████░░░░░░]  50/100"},
        {60, "09 - PREENCHE…  Total [████] 22/22  Parcial [██░░]  50/100"},
        {40, "09 - PREENCHE CAMPO 22/22  50/100"},
        {20, "09 - PREENCHE CAMPO"},
        {1, ""},
    };
    for (const auto& Caso : Casos) {
        const QString Linha = Linha_Progresso(Rotulo, Progresso(22, 22), Progresso(50, 100), Caso.Largura);
        EXPECT_EQ(Linha.toStdString(), Caso.Esperada) << Caso.Largura;
        EXPECT_LT(Linha.size(), Caso.Largura);
    }
    // An empty gauge and one of no range draw empty bars.
    EXPECT_EQ(Linha_Progresso(QStringLiteral("X"), Progresso(0, 22), Progresso(0, 0), 60).toStdString(),
              "X  Total [░░░░░░░░░░░░░]  0/22  Parcial [░░░░░░░░░░░░░] 0/0");
}

TEST(Botao_Da_Resposta, LegendaOuAtalhoEmQualquerCaixaEOPadraoNaLinhaVazia)
{
    const QList<TMsgDlgBtn> Sim_Nao = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
    struct {
        const char* Resposta;
        std::optional<TMsgDlgBtn> Botao;
    } Casos[] = {
        {"", TMsgDlgBtn::mbNo},          {"   ", TMsgDlgBtn::mbNo},      {"s", TMsgDlgBtn::mbYes},
        {"S", TMsgDlgBtn::mbYes},        {"sim", TMsgDlgBtn::mbYes},     {" Sim ", TMsgDlgBtn::mbYes},
        {"n", TMsgDlgBtn::mbNo},         {"NÃO", TMsgDlgBtn::mbNo},      {"não", TMsgDlgBtn::mbNo},
        {"si", std::nullopt},            {"y", std::nullopt},            {"ok", std::nullopt},
    };
    for (const auto& Caso : Casos)
        EXPECT_EQ(Botao_Da_Resposta(QString::fromUtf8(Caso.Resposta), Sim_Nao, TMsgDlgBtn::mbNo), Caso.Botao)
            << Caso.Resposta;
}

TDialogo Pergunta_239()
{
    TDialogo D;
    D.Tipo = TMsgDlgType::mtConfirmation;
    D.Titulo = QStringLiteral("Confirmar");
    D.Texto = QStringLiteral("Excluir o registro?\r\nNão há volta.");
    D.Botoes = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
    D.Padrao = TMsgDlgBtn::mbNo;
    return D;
}

TEST(Apresentador_Terminal, MostraLegendaETextoELeAResposta)
{
    struct {
        const char* Digitado;
        bool Interativo;
        bool Sim;
        int Resultado;
        const char* Escrito;
    } Casos[] = {
        {"\n", true, false, mrNo, "(Sim/Não) [Não]: "},
        {"s\n", true, false, mrYes, "(Sim/Não) [Não]: "},
        {"talvez\nsim\n", true, false, mrYes, "(Sim/Não) [Não]: Resposta não reconhecida.\n(Sim/Não) [Não]: "},
        {"", true, false, mrNo, "(Sim/Não) [Não]: Não\n"},                  // end of input
        {"s\n", false, false, mrNo, "(Sim/Não) [Não]: Não\n"},              // no terminal: nobody answers
        {"n\n", true, true, mrYes, "(Sim/Não) [Não]: Sim (--sim)\n"},      // --sim answers before asking
    };
    for (const auto& Caso : Casos) {
        Terminal_Teste T(Caso.Digitado, Caso.Interativo);
        TApresentador_Terminal Apresentador(*T.Terminal, Caso.Sim);
        EXPECT_EQ(Apresentador.Apresenta(Pergunta_239()), Caso.Resultado) << Caso.Digitado;
        EXPECT_EQ(T.Escrito(), QStringLiteral("[Confirmar]\nExcluir o registro?\nNão há volta.\n") +
                                   QString::fromUtf8(Caso.Escrito))
            << Caso.Digitado;
    }

    // A dialog of one button asks nothing.
    Terminal_Teste T("s\n");
    TApresentador_Terminal Apresentador(*T.Terminal, false);
    TDialogo Aviso;
    Aviso.Titulo = QStringLiteral("Informação");
    Aviso.Texto = QStringLiteral("Operação realizada com sucesso!\r\n");
    EXPECT_EQ(Apresentador.Apresenta(Aviso), mrOk);
    EXPECT_EQ(T.Escrito(), QStringLiteral("[Informação]\nOperação realizada com sucesso!\n"));
    EXPECT_FALSE(T.Entrada.atEnd());
}

class Console_Terminal_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        // Steps 17 and 18 make their 100 passes without touching the database.
        L.Atu17.Ligado = true;
        L.Atu18.Ligado = true;
    }
    TLiberacao L;
};

TEST_F(Console_Terminal_Test, SemTerminalUmaLinhaPorPassoESemCodigosDeCursor)
{
    Terminal_Teste T({}, false);
    TConsole_Terminal Console(*T.Terminal);
    TMotor Motor(Console, L);
    Motor.Executa();
    EXPECT_EQ(T.Escrito(), QStringLiteral("Atualização em andamento.\nPor favor, aguarde...\n"
                                          "17 - INCLUI OPERAÇÕES  Total  0/22\n"
                                          "18 - RODA PROGRAMA  Total  1/22\n"
                                          "Operação finalizada\nAtualização sem erros\n"));
    EXPECT_EQ(Console.Tot(), 22);
}

TEST_F(Console_Terminal_Test, NoTerminalAsBarrasSaoRedesenhadasNoLugarDentroDaLargura)
{
    constexpr int Colunas = 70;
    Terminal_Teste T({}, true, Colunas);
    TConsole_Terminal Console(*T.Terminal);
    TMotor Motor(Console, L);
    Motor.Executa();

    const QString Escrito = T.Escrito();
    const QStringList Desenhos = Escrito.split(u'\r').mid(1);
    // One drawing per pass (2 steps of 100), one per step label, one for each
    // move of the total: 205, never one per call.
    EXPECT_EQ(Desenhos.size(), 205);
    for (QString Desenho : Desenhos) {
        Desenho = Desenho.section(u'\n', 0, 0);
        ASSERT_TRUE(Desenho.endsWith(QStringLiteral("\x1b[K"))) << Desenho.toStdString();
        EXPECT_LT(Desenho.size() - 3, Colunas) << Desenho.toStdString();
    }
    // A step's first drawing shows its own label over its empty gauge.
    EXPECT_TRUE(Escrito.contains(QString::fromUtf8("\r18 - RODA PROGRAMA  Total [░░░░░░░]  1/22  Parcial [░░░░░░░]   "
                                                   "0/100\x1b[K\r")))
        << Escrito.toStdString();
    EXPECT_FALSE(Escrito.contains(QStringLiteral("17 - INCLUI OPERAÇÕES  Total [░░░░░░]  1/22  Parcial [░░░░░░]   0/100")));
    // The last drawing shows the total full, and the end of the run starts a fresh line.
    EXPECT_TRUE(Escrito.contains(QString::fromUtf8("18 - RODA PROGRAMA  Total [███████] 22/22  Parcial [███████] 100/100"
                                                   "\x1b[K\nOperação finalizada\n")));
}

int Sinais_Recebidos = 0;
void Conta_Sinal(int)
{
    ++Sinais_Recebidos;
}

void (*Tratador(int Sinal))(int)
{
    struct sigaction Atual = {};
    sigaction(Sinal, nullptr, &Atual);
    return Atual.sa_handler;
}

TEST(Bloqueia_Entrada_Terminal, CtrlCNaoInterrompeOsPassosEDepoisVoltaAoQueEra)
{
    std::signal(SIGINT, Conta_Sinal);
    Bloqueia_Entrada_Terminal(true);
    for (int Sinal : {SIGINT, SIGQUIT, SIGTSTP, SIGHUP})
        EXPECT_EQ(Tratador(Sinal), SIG_IGN) << Sinal;
    std::raise(SIGINT);   // ignored: the test program goes on
    EXPECT_EQ(Sinais_Recebidos, 0);

    Bloqueia_Entrada_Terminal(false);
    EXPECT_EQ(Tratador(SIGINT), &Conta_Sinal);
    EXPECT_EQ(Tratador(SIGHUP), SIG_DFL);
    std::raise(SIGINT);
    EXPECT_EQ(Sinais_Recebidos, 1);
    std::signal(SIGINT, SIG_DFL);
}

TEST(Linha_Comando, OpcoesEEscolhaDaInterface)
{
    using A = TLinha_Comando::TAcao;
    struct {
        QStringList Argumentos;
        A Acao;
        TInterface Interface;
        bool Executar, Sim;
    } Casos[] = {
        {{}, A::Roda, TInterface::Automatica, false, false},
        {{"--terminal"}, A::Roda, TInterface::Terminal, false, false},
        {{"-t", "-e"}, A::Roda, TInterface::Terminal, true, false},
        {{"--executar"}, A::Roda, TInterface::Terminal, true, false},
        {{"--sim"}, A::Roda, TInterface::Terminal, false, true},
        {{"--janela"}, A::Roda, TInterface::Janela, false, false},
        {{"--janela", "--executar"}, A::Erro, TInterface::Automatica, true, false},
        {{"--ajuda"}, A::Ajuda, TInterface::Automatica, false, false},
        {{"--version", "--help"}, A::Ajuda, TInterface::Automatica, false, false},
        {{"-v"}, A::Versao, TInterface::Automatica, false, false},
        {{"--executa"}, A::Erro, TInterface::Automatica, false, false},
        {{"XE"}, A::Erro, TInterface::Automatica, false, false},
    };
    for (const auto& Caso : Casos) {
        const TLinha_Comando Linha = Le_Linha_Comando(Caso.Argumentos);
        const std::string Nome = Caso.Argumentos.join(' ').toStdString();
        EXPECT_EQ(Linha.Acao, Caso.Acao) << Nome;
        EXPECT_EQ(Linha.Interface, Caso.Interface) << Nome;
        EXPECT_EQ(Linha.Executar, Caso.Executar) << Nome;
        EXPECT_EQ(Linha.Sim, Caso.Sim) << Nome;
        EXPECT_EQ(Linha.Erro.isEmpty(), Caso.Acao != A::Erro) << Nome;
    }
    EXPECT_EQ(Le_Linha_Comando({QStringLiteral("--executa")}).Erro, QStringLiteral("Opção desconhecida: --executa"));

    EXPECT_EQ(Escolhe_Interface(Le_Linha_Comando({}), false), TInterface::Terminal);
    EXPECT_EQ(Escolhe_Interface(Le_Linha_Comando({}), true), TInterface::Janela);
    EXPECT_EQ(Escolhe_Interface(Le_Linha_Comando({QStringLiteral("--janela")}), false), TInterface::Janela);
    EXPECT_EQ(Escolhe_Interface(Le_Linha_Comando({QStringLiteral("-t")}), true), TInterface::Terminal);
}

} // namespace
