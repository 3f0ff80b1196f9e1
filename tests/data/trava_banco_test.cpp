// One run at a time per database: the lock chosen for each kind of
// connection, and the lock held through a database server (a PostgreSQL
// server of the test's own, reached through ODBC like the ERP's server).
#include "common/Excecao.h"
#include "data/Data_Module.h"
#include "data/Trava_Banco.h"
#include "tests/support/Apoio.h"
#include "tests/support/Fonte_Odbc.h"
#include "tests/support/Servidor_Postgres.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// ---------------------------------------------------------------- the choice

TEST(Trava_Da_Conexao, BancoEmbutidoTravaUmArquivoAoLadoSemAbrirAConexao)
{
    Apoio::Banco_Temporario Banco;
    Tdm Dm;
    TTrava_Escolhida Escolhida = Trava_Da_Conexao(Dm.FDConnection);
    EXPECT_EQ(Escolhida.Banco, Banco.Arquivo());
    EXPECT_FALSE(Dm.FDConnection.Connected());
    ASSERT_NE(Escolhida.Trava, nullptr);
    ASSERT_TRUE(Escolhida.Trava->Adquire(QStringLiteral("primeira")));
    EXPECT_TRUE(QFile::exists(Banco.Arquivo() + QStringLiteral(".trava")));
}

TEST(Trava_Da_Conexao, ArquivoSqliteViaOdbcTravaOArquivoQueOServidorNomeia)
{
    Apoio::Fonte_Odbc Fonte;
    Tdm Primeiro(Apoio::Fonte_Odbc::Config());
    TTrava_Escolhida Primeira = Trava_Da_Conexao(Primeiro.FDConnection);
    EXPECT_EQ(Primeira.Banco, Fonte.Arquivo());
    ASSERT_NE(Primeira.Trava, nullptr);
    ASSERT_TRUE(Primeira.Trava->Adquire(QStringLiteral("primeira")));

    // The same file reached through a connection string is the same database.
    TConfig_Conexao Por_Texto;
    Por_Texto.Motor = TMotor_Conexao::ODBC;
    Por_Texto.Texto_Conexao = Apoio::Fonte_Odbc::Texto_Conexao(Fonte.Arquivo());
    Tdm Segundo(Por_Texto);
    TTrava_Escolhida Segunda = Trava_Da_Conexao(Segundo.FDConnection);
    ASSERT_NE(Segunda.Trava, nullptr);
    EXPECT_FALSE(Segunda.Trava->Adquire(QStringLiteral("segunda")));
    EXPECT_EQ(Segunda.Trava->Dono_Atual(), QStringLiteral("primeira"));
}

TEST(Trava_Da_Conexao, FonteQueNaoAbreFicaSemTravaParaOInicioRelatarOErro)
{
    Tdm Dm(Apoio::Fonte_Odbc::Config(QStringLiteral("SEM_DRIVER")));
    const TTrava_Escolhida Escolhida = Trava_Da_Conexao(Dm.FDConnection);
    EXPECT_EQ(Escolhida.Trava, nullptr);
    EXPECT_THROW(Dm.FDConnection.Open(), EDatabaseError);
}

// ---------------------------------------------------------------- a server

class Trava_Servidor_Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (Apoio::Servidor_Postgres::Motivo_Ausente().isEmpty())
            Servidor = new Apoio::Servidor_Postgres;
    }
    static void TearDownTestSuite()
    {
        delete Servidor;
        Servidor = nullptr;
    }
    void SetUp() override
    {
        if (!Servidor)
            GTEST_SKIP() << Apoio::Servidor_Postgres::Motivo_Ausente().toStdString();
        Servidor->Executa(QStringLiteral("drop table if exists ATU_TRAVA"));
    }

    // A copy of the program: its data module and the lock chosen for it.
    struct Copia {
        Tdm Dm;
        TTrava_Escolhida Escolhida;
        explicit Copia(const TConfig_Conexao& Config) : Dm(Config), Escolhida(Trava_Da_Conexao(Dm.FDConnection)) {}
        plataforma::ITrava& Trava() { return *Escolhida.Trava; }
    };

    static Apoio::Servidor_Postgres* Servidor;
};

Apoio::Servidor_Postgres* Trava_Servidor_Test::Servidor = nullptr;

TEST_F(Trava_Servidor_Test, UmaCopiaPorVezESegundaDizQuemTemATrava)
{
    auto Primeira = std::make_unique<Copia>(Servidor->Config());
    EXPECT_EQ(Primeira->Escolhida.Banco, Servidor->Config().Texto_Conexao) << "the server names no file";
    ASSERT_TRUE(Primeira->Trava().Adquire(QStringLiteral("máquina A, usuário ana")));

    Copia Segunda(Servidor->Config());
    EXPECT_FALSE(Segunda.Trava().Adquire(QStringLiteral("máquina B, usuário bia")));
    EXPECT_EQ(Segunda.Trava().Dono_Atual(), QStringLiteral("máquina A, usuário ana"));

    // The holder's own connection still works while it holds the lock.
    Primeira->Dm.fdqry_Atualiza.SQL.Add(QStringLiteral("update ATU_TRAVA set ID = ID where ID = 2"));
    EXPECT_NO_THROW(Primeira->Dm.fdqry_Atualiza.ExecSQL());

    Primeira.reset();
    ASSERT_TRUE(Segunda.Trava().Adquire(QStringLiteral("máquina B, usuário bia")));
    Copia Terceira(Servidor->Config());
    EXPECT_FALSE(Terceira.Trava().Adquire(QStringLiteral("máquina C")));
    EXPECT_EQ(Terceira.Trava().Dono_Atual(), QStringLiteral("máquina B, usuário bia"));
}

TEST_F(Trava_Servidor_Test, TravaDeUmaCopiaMortaCaiComASessaoDela)
{
    {
        Copia Prepara(Servidor->Config());
        ASSERT_TRUE(Prepara.Trava().Adquire(QStringLiteral("antiga")));
    }
    // Another client holds the row in an open transaction and waits idle,
    // as the lock's connection of a running copy does; then it is killed.
    QProcess Outra;
    Outra.start(Servidor->Programa_Psql(), Servidor->Argumentos_Psql());
    ASSERT_TRUE(Outra.waitForStarted());
    Outra.write("begin;\nselect 'preso' from ATU_TRAVA where ID = 1 for update;\n");
    QElapsedTimer Relogio;
    Relogio.start();
    QByteArray Saida;
    while (!Saida.contains("preso") && Relogio.elapsed() < 20000 && Outra.waitForReadyRead(1000))
        Saida += Outra.readAllStandardOutput();
    ASSERT_TRUE(Saida.contains("preso")) << Outra.readAllStandardError().toStdString();

    Copia Bloqueada(Servidor->Config());
    EXPECT_FALSE(Bloqueada.Trava().Adquire(QStringLiteral("nova")));
    EXPECT_EQ(Bloqueada.Trava().Dono_Atual(), QStringLiteral("antiga"));

    Outra.kill();
    ASSERT_TRUE(Outra.waitForFinished());
    // The server ends the session when it sees the connection gone.
    bool Adquiriu = false;
    for (Relogio.restart(); !Adquiriu && Relogio.elapsed() < 10000; QThread::msleep(50))
        Adquiriu = Bloqueada.Trava().Adquire(QStringLiteral("nova"));
    EXPECT_TRUE(Adquiriu) << "the killed client's lock outlived its session";
}

TEST_F(Trava_Servidor_Test, ErroDoServidorQueNaoETravaSobeComAMensagemDele)
{
    // A table of that name that is not the lock's: the lock cannot be read.
    Servidor->Executa(QStringLiteral("create table ATU_TRAVA (X integer)"));
    Copia Uma(Servidor->Config());
    try {
        Uma.Trava().Adquire(QStringLiteral("uma"));
        ADD_FAILURE() << "a broken lock table was taken for a free lock";
    } catch (const EDatabaseError& Erro) {
        EXPECT_TRUE(Erro.Message.contains(QStringLiteral("\"id\""), Qt::CaseInsensitive)) << Erro.Message.toStdString();
    }
}

} // namespace
