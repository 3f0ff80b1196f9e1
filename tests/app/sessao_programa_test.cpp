// What a session sets up around the start-up: the configuration's drive
// root and journal, and the lock that keeps a second session off the same
// database until the first has ended.
#include "app/Sessao_Programa.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "tests/support/Servidor_Postgres.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Sessao_Programa_Test : public ::testing::Test {
protected:
    void TearDown() override { plataforma::Plataforma() = plataforma::Servicos_Padrao(); }
    Apoio::Banco_Temporario Banco;
};

TEST_F(Sessao_Programa_Test, RaizDaUnidadeEDiarioVemDaConfiguracao)
{
    const QString Caminho_Windows = QStringLiteral("C:\\Quintara\\Dados\\0-Backup.bat");
    const QString Padrao = plataforma::Caminho_Local(Caminho_Windows);
    EXPECT_EQ(Padrao, QStringLiteral("/var/lib/quintara/C/Quintara/Dados/0-Backup.bat"));

    TConfiguracao Config = Configuracao_Padrao(Banco.Pasta());
    Config.Arquivo_Diario = Banco.Pasta() + QStringLiteral("logs/atualiza.log");
    {
        TSessao_Programa Sem_Raiz(Config, QStringLiteral("janela"));
        EXPECT_EQ(plataforma::Caminho_Local(Caminho_Windows), Padrao);
    }
    Config.Raiz_Unidade = QStringLiteral("/srv/quintara/C/");
    TSessao_Programa Sessao(Config, QStringLiteral("janela"));
    EXPECT_EQ(plataforma::Caminho_Local(Caminho_Windows), QStringLiteral("/srv/quintara/C/Quintara/Dados/0-Backup.bat"));

    QFile Diario(Config.Arquivo_Diario);
    ASSERT_TRUE(Diario.open(QIODevice::ReadOnly)) << "the journal goes where the configuration says";
    EXPECT_TRUE(Diario.readAll().contains(" inicio versao="));
}

// A second session on the same database is refused, naming the database and
// the first session's machine, until the first has ended.
void Confere_Uma_Sessao_Por_Vez(const TConfiguracao& Config, const QString& Banco)
{
    auto Primeira = std::make_unique<TSessao_Programa>(Config, QStringLiteral("janela"));
    std::unique_ptr<Tdm> Dm(Primeira->Cria_Dm());

    TSessao_Programa Segunda(Config, QStringLiteral("terminal"));
    try {
        delete Segunda.Cria_Dm();
        ADD_FAILURE() << "the second session took the database";
    } catch (const Exception& Erro) {
        EXPECT_TRUE(Erro.Message.startsWith(QStringLiteral("O banco de dados %1 já está sendo atualizado por outra "
                                                           "cópia do programa (máquina ")
                                                .arg(Banco)))
            << Erro.Message.toStdString();
        EXPECT_TRUE(Erro.Message.endsWith(QStringLiteral("). Nada foi alterado.")));
    }

    Dm.reset();
    Primeira.reset();
    std::unique_ptr<Tdm> Outro(Segunda.Cria_Dm());
    EXPECT_NE(Outro, nullptr);
}

TEST_F(Sessao_Programa_Test, SegundaSessaoNoMesmoBancoERecusadaAteAPrimeiraTerminar)
{
    Confere_Uma_Sessao_Por_Vez(Configuracao_Padrao(Banco.Pasta()), Banco.Arquivo());
}

TEST_F(Sessao_Programa_Test, SegundaSessaoNoMesmoServidorERecusadaAteAPrimeiraTerminar)
{
    if (const QString Motivo = Apoio::Servidor_Postgres::Motivo_Ausente(); !Motivo.isEmpty())
        GTEST_SKIP() << Motivo.toStdString();
    Apoio::Servidor_Postgres Servidor;
    TConfiguracao Config = Configuracao_Padrao(Banco.Pasta());
    Config.Conexao = Servidor.Config();
    Confere_Uma_Sessao_Por_Vez(Config, Config.Conexao.Texto_Conexao);
}

} // namespace
