// The terminal front end as the operator runs it: the program itself, in a
// folder of its own beside a fresh demo database, with no display, its
// input closed and its output a pipe.
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "data/ora/Ora_Database.h"
#include "tests/support/Apoio.h"
#include "tests/update/Console_Gravador.h"
#include "update/Motor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QStringList Roteiros_Demo()
{
    QStringList Roteiros;
    const QDir Pasta(Apoio::Fonte(QStringLiteral("demo")));
    for (const QString& Nome : Pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        Roteiros.append(Pasta.filePath(Nome));
    return Roteiros;
}

struct TSaida {
    int Codigo = -1;
    QString Saida;
    QString Erros;
};

// What the console prints before asking, on the demo installation.
const QString Txt_Console_Demo = QStringLiteral("Atualiza a Base de Dados\n"
                                                "VERZOLAN\n"
                                                "Versão dos Dados: Atual 14, Futura (nenhuma)\n"
                                                "Sempre faça um \"BACKUP\" antes\n"
                                                "de realizar qualquer atualização.\n"
                                                "Atualização que será executada\n");

class Programa_Terminal_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString Original = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quintara-atualiza");
        ASSERT_TRUE(QFile::exists(Original)) << "build the target quintara-atualiza first";
        Programa = Banco.Pasta() + QStringLiteral("quintara-atualiza");
        ASSERT_TRUE(QFile::copy(Original, Programa));
    }

    // The environment of an SSH session: no display, no Qt platform.
    static QProcessEnvironment Sem_Tela()
    {
        QProcessEnvironment Ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* Nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            Ambiente.remove(QString::fromLatin1(Nome));
        Ambiente.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
        return Ambiente;
    }

    TSaida Roda(const QStringList& Argumentos)
    {
        QProcess Processo;
        Processo.setProcessEnvironment(Sem_Tela());
        Processo.start(Programa, Argumentos);
        EXPECT_TRUE(Processo.waitForStarted());
        Processo.closeWriteChannel();
        EXPECT_TRUE(Processo.waitForFinished(60000));
        return {Processo.exitCode(), QString::fromUtf8(Processo.readAllStandardOutput()),
                QString::fromUtf8(Processo.readAllStandardError())};
    }

    QString Journal() const
    {
        QFile F(Banco.Pasta() + QStringLiteral("quintara-atualiza.log"));
        return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
    }

    // The rows step 09 changes, one text per row.
    static QStringList Estado(const QString& Arquivo)
    {
        auto Conexao = ora::Database::open(Arquivo, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
        QStringList Linhas;
        for (const QString& Consulta : {QStringLiteral("select COD, DES, ORI_COD from CST_A order by COD"),
                                        QStringLiteral("select COD, ORI_COD, TPO_COD, CST_A_COD from PDT order by COD")})
            for (const QList<QVariant>& Linha : Conexao->execute(Consulta).rows) {
                QStringList Campos;
                for (const QVariant& Campo : Linha)
                    Campos.append(Campo.toString());
                Linhas.append(Campos.join(u'|'));
            }
        return Linhas;
    }

    Apoio::Banco_Temporario Banco{Roteiros_Demo()};
    QString Programa;
};

TEST_F(Programa_Terminal_Test, ExecucaoTipicaDeixaOBancoComoAJanelaEmiteSucesso)
{
    const QStringList Antes = Estado(Banco.Arquivo());
    const TSaida S = Roda({QStringLiteral("--terminal"), QStringLiteral("--executar")});
    EXPECT_EQ(S.Codigo, 0) << S.Erros.toStdString();
    EXPECT_EQ(S.Erros, QString());
    EXPECT_EQ(S.Saida, Txt_Console_Demo + QStringLiteral("Atualização em andamento.\n"
                                                         "Por favor, aguarde...\n"
                                                         "09 - PREENCHE CAMPO  Total  0/22\n"
                                                         "Operação finalizada\n"
                                                         "Atualização sem erros\n"
                                                         "[Informação]\n"
                                                         "Operação realizada com sucesso!\n"));
    EXPECT_FALSE(S.Saida.contains(u'\x1b'));
    EXPECT_FALSE(S.Saida.contains(u'\r'));

    // The same release run by the engine the window drives, on a second fresh database.
    const QStringList Depois = Estado(Banco.Arquivo());
    EXPECT_NE(Depois, Antes);
    {
        Apoio::Banco_Temporario Outro(Roteiros_Demo());
        Reinicia_Globais();
        dm = new Tdm;
        TConsole_Gravador Console;
        TMotor Motor(Console, Liberacao_Atual());
        Motor.Executa();
        delete dm;
        dm = nullptr;
        ASSERT_FALSE(Motor.Erro);
        EXPECT_EQ(Depois, Estado(Outro.Arquivo()));
    }

    const QString Linhas = Journal();
    EXPECT_TRUE(Linhas.contains(QStringLiteral(" interface=terminal\n"))) << Linhas.toStdString();
    EXPECT_TRUE(Linhas.contains(QStringLiteral(" instalacao empresa=\"Verzolan\" versao_atual=14 versao_futura=0\n")));
    EXPECT_TRUE(Linhas.contains(QStringLiteral(" passo-inicio passo=09 rotulo=\"09 - PREENCHE CAMPO\"\n")));
    EXPECT_TRUE(Linhas.endsWith(QStringLiteral(" fim codigo=0 resultado=sucesso\n")));
}

// The reader of the output goes away at once (a pipe into a command that
// stops reading, an SSH session dropped): the run still ends, whole.
TEST_F(Programa_Terminal_Test, SaidaFechadaNaoInterrompeAExecucao)
{
    const QStringList Antes = Estado(Banco.Arquivo());
    QProcess Processo;
    Processo.setProcessEnvironment(Sem_Tela());
    Processo.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"), QStringLiteral("\"$0\" -t -e < /dev/null | true; echo ${PIPESTATUS[0]}"),
                    Programa});
    ASSERT_TRUE(Processo.waitForFinished(60000));
    EXPECT_EQ(Processo.readAllStandardOutput(), QByteArray("0\n"));
    EXPECT_NE(Estado(Banco.Arquivo()), Antes);
    EXPECT_TRUE(Journal().endsWith(QStringLiteral(" fim codigo=0 resultado=sucesso\n")));
}

TEST_F(Programa_Terminal_Test, SemTelaNemTerminalEscolheOTerminalENaoExecuta)
{
    const QStringList Antes = Estado(Banco.Arquivo());
    const TSaida S = Roda({});
    EXPECT_EQ(S.Codigo, 64);
    EXPECT_EQ(S.Erros, QStringLiteral("Sem tela disponível: usando o modo terminal.\n"));
    EXPECT_EQ(S.Saida, Txt_Console_Demo + QStringLiteral("Sem terminal na entrada padrão: nada foi executado. Use "
                                                         "--executar para executar a atualização sem perguntar.\n"));
    EXPECT_EQ(Estado(Banco.Arquivo()), Antes);
    EXPECT_TRUE(Journal().endsWith(QStringLiteral(" fim codigo=64 resultado=nao-executado\n")));
}

TEST_F(Programa_Terminal_Test, FalhaNoPassoSai1ComO262EODiarioGuardaOComando)
{
    Banco.Executa(QStringLiteral("drop table PDT;\n"));
    const TSaida S = Roda({QStringLiteral("-t"), QStringLiteral("-e")});
    EXPECT_EQ(S.Codigo, 1);
    EXPECT_TRUE(S.Saida.endsWith(QStringLiteral("Restauração da base de dados necessária\n"
                                                "Contate o suporte técnico para instruções\n"
                                                "[Informação]\n"
                                                "Não foi possível realizar esta operação!\n"
                                                "\n"
                                                "09 - PREENCHE CAMPO\n"
                                                "\n"
                                                "i = 2\n"
                                                "\n"
                                                "ORA-00942: table or view does not exist\n"
                                                "\n"
                                                "Restauração da base de dados necessária\n"
                                                "Contate o suporte técnico para instruções\n")))
        << S.Saida.toStdString();
    const QString Linhas = Journal();
    EXPECT_TRUE(Linhas.contains(QStringLiteral(" falha passo=\"09 - PREENCHE CAMPO\" erro=\"2\\r\\n\\r\\nORA-00942: "
                                               "table or view does not exist\" mensagem=\"ORA-00942: table or view "
                                               "does not exist\" comando=\"update pdt set cst_a_cod = 0 where ori_cod "
                                               "= 1\"\n")))
        << Linhas.toStdString();
    EXPECT_TRUE(Linhas.endsWith(QStringLiteral(" fim codigo=1 resultado=falha\n")));
}

TEST_F(Programa_Terminal_Test, FalhasDoInicioSaem2ComSuaMensagem)
{
    Banco.Executa(QStringLiteral("delete from CFG;\n"));
    const TSaida S = Roda({QStringLiteral("-t"), QStringLiteral("-e")});
    EXPECT_EQ(S.Codigo, 2);
    EXPECT_EQ(S.Saida, QStringLiteral("[Informação]\nOcorreu um erro desconhecido.\n\nContate  para resolver o problema.\n"));
    EXPECT_TRUE(Journal().endsWith(QStringLiteral(" fim codigo=2 resultado=falha-inicio\n")));

    QFile Ini(Banco.Pasta() + QStringLiteral("quintara-atualiza.ini"));
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write("[Diario]\nTamanho=10\n");
    Ini.close();
    const TSaida Configuracao = Roda({QStringLiteral("-t"), QStringLiteral("-e")});
    EXPECT_EQ(Configuracao.Codigo, 2);
    EXPECT_EQ(Configuracao.Saida, QString());
    EXPECT_EQ(Configuracao.Erros, QStringLiteral("Chave desconhecida \"Diario/Tamanho\" no arquivo de configuração ") +
                                      Ini.fileName() + u'\n');
}

TEST_F(Programa_Terminal_Test, LinhaDeComandoInvalidaSai64EAjudaDocumentaOsCodigos)
{
    const TSaida Invalida = Roda({QStringLiteral("--execute")});
    EXPECT_EQ(Invalida.Codigo, 64);
    EXPECT_EQ(Invalida.Erros, QStringLiteral("Opção desconhecida: --execute\nUse --ajuda para ver as opções.\n"));
    const TSaida Ajuda = Roda({QStringLiteral("--help")});
    EXPECT_EQ(Ajuda.Codigo, 0);
    for (const char* Codigo : {"\n  0   ", "\n  1   ", "\n  2   ", "\n  64  "})
        EXPECT_TRUE(Ajuda.Saida.contains(QString::fromLatin1(Codigo))) << Codigo;
    EXPECT_TRUE(Journal().isEmpty());   // neither ran anything
}

// A first copy, the window on the offscreen platform, holds the database
// while its console waits; a second copy, terminal, is turned away without
// touching anything; once the first is killed, the next copy runs.
TEST_F(Programa_Terminal_Test, SegundaCopiaRecusadaEAtravaDeUmaCopiaMortaNaoPrende)
{
    QProcess Primeira;
    QProcessEnvironment Ambiente = Sem_Tela();
    Ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Primeira.setProcessEnvironment(Ambiente);
    Primeira.start(Programa, {});
    ASSERT_TRUE(Primeira.waitForStarted());
    QFile Trava(Banco.Arquivo() + QStringLiteral(".trava"));
    for (int I = 0; I < 300 && Trava.size() == 0; ++I)
        QThread::msleep(50);
    ASSERT_GT(Trava.size(), 0) << "the window never took the lock";

    const QStringList Antes = Estado(Banco.Arquivo());
    const TSaida Segunda = Roda({QStringLiteral("-t"), QStringLiteral("-e")});
    EXPECT_EQ(Segunda.Codigo, 2);
    EXPECT_TRUE(Segunda.Saida.startsWith(
        QStringLiteral("[Informação]\nNão é permitido Incluir/Alterar/Excluir\n\nCaso seja necessário,\nentre em contato "
                       "com a Quintara\n\nDESCRIÇÃO DO ERRO:\nO banco de dados %1 já está sendo atualizado por outra "
                       "cópia do programa (máquina ")
            .arg(Banco.Arquivo())))
        << Segunda.Saida.toStdString();
    EXPECT_TRUE(Segunda.Saida.contains(QStringLiteral(", processo %1, desde ").arg(Primeira.processId())));
    EXPECT_TRUE(Segunda.Saida.endsWith(QStringLiteral("). Nada foi alterado.\n")));
    EXPECT_EQ(Estado(Banco.Arquivo()), Antes);

    Primeira.kill();
    ASSERT_TRUE(Primeira.waitForFinished(10000));
    const TSaida Terceira = Roda({QStringLiteral("-t"), QStringLiteral("-e")});
    EXPECT_EQ(Terceira.Codigo, 0) << Terceira.Saida.toStdString();
    EXPECT_NE(Estado(Banco.Arquivo()), Antes);
}

} // namespace
