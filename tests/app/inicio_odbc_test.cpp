// The start-up on an ODBC data source (Debian's SQLite ODBC driver), chosen by
// the configuration file beside the program: it reaches the console; a data
// source that cannot be reached ends in the same single dialog as an embedded
// database that cannot be opened.
#include "app/Inicio.h"
#include "app/Sessao.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "tests/support/Fonte_Odbc.h"
#include "users/Usu_Log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Branch 1 "Nardelvo", version 14 enciphered, nobody logged in.
const QString Esquema = QStringLiteral(R"(
create table FIL (COD numeric(3) not null, NME varchar(40), SGL varchar(5), CTL_EST varchar(3),
  constraint FIL_PK primary key (COD));
create table CFG (VER_DAD varchar(40));
create table USU_LOG (PID numeric(7), USU varchar(15), CPU varchar(15), TRS numeric(3), LGN timestamp);
insert into FIL (COD, NME, SGL, CTL_EST) values (1, 'Nardelvo', 'MTZ', 'Sim');
insert into CFG (VER_DAD) values ('4D2C09');
)");

const QString Msg_Desconhecido =
    QStringLiteral("Ocorreu um erro desconhecido.\r\n\r\nContate  para resolver o problema.");

class Inicio_Odbc_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Pasta.isValid());
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        plataforma::Plataforma().Serie_Volume = [](const QString&) { return std::optional<quint32>(0x12345678); };
    }
    void TearDown() override
    {
        delete Estado.Console;
        Estado.Console = nullptr;
        Libera_Usuarios_Logados();
        delete dm;
        dm = nullptr;
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    // The program's folder holds only the configuration file, each in a
    // folder of its own (QSettings keeps what it read of a file).
    void Configura(const QString& Ini)
    {
        Pasta_Programa = Pasta.path() + QStringLiteral("/%1/").arg(++Pastas);
        ASSERT_TRUE(QDir().mkpath(Pasta_Programa));
        const QString Caminho = Pasta_Programa;
        plataforma::Plataforma().Pasta_Programa = [Caminho] { return Caminho; };
        QFile Arquivo(Pasta_Programa + QStringLiteral("quintara-atualiza.ini"));
        ASSERT_TRUE(Arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Arquivo.write(Ini.toUtf8());
    }

    // The program's own start-up, as the window runs it: the configuration
    // file read, the session's data module.
    void Inicia_Programa()
    {
        TSessao Sessao(Le_Configuracao_Do_Programa(), QStringLiteral("janela"));
        TInicio Inicio = Inicio_Padrao();
        Inicio.Cria_Dm = [&Sessao] { return Sessao.Cria_Dm(); };
        Estado = ::Inicia(Inicio);
        // The connection closes before the session lets the database go.
        delete dm;
        dm = nullptr;
    }

    QTemporaryDir Pasta;
    QString Pasta_Programa;   // holds no XE.db: the embedded database would fail to open
    int Pastas = 0;
    TEstado_Inicio Estado;
};

TEST_F(Inicio_Odbc_Test, InicioPelaFonteDeDadosChegaAoConsole)
{
    Apoio::Fonte_Odbc Fonte({Esquema});
    Configura(QStringLiteral("[Conexao]\nMotor=ODBC\nFonte_Dados=QUINTARA\n"));
    Inicia_Programa();
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
    EXPECT_FALSE(Estado.Terminar);
    ASSERT_NE(Estado.Console, nullptr);
    EXPECT_EQ(Idt_Emp, 23);
    EXPECT_EQ(Ver_Dad_Atu, 14);
    EXPECT_FALSE(Tem_Usu_Log);
}

TEST_F(Inicio_Odbc_Test, FonteDeDadosInalcancavelDaUmDialogoSemConsole)
{
    Apoio::Fonte_Odbc Fonte({Esquema});
    const QString Casos[] = {
        QStringLiteral("[Conexao]\nMotor=ODBC\nFonte_Dados=NAO_EXISTE\n"),
        QStringLiteral("[Conexao]\nMotor=ODBC\nFonte_Dados=SEM_DRIVER\n"),
        QStringLiteral("[Conexao]\nMotor=ODBC\nFonte_Dados=SEM_ARQUIVO\n"),
        QStringLiteral("[Conexao]\nMotor=ODBC\nTexto_Conexao=\"DRIVER={Oracle 19 ODBC driver};DBQ=srv:1521/XE\"\n"),
    };
    for (const QString& Ini : Casos) {
        SCOPED_TRACE(Ini.toStdString());
        SetUp();
        Configura(Ini);
        Inicia_Programa();
        ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
        const TDialogo& D = Apoio::Dialogos().Mostrados.first();
        EXPECT_EQ(D.Tipo, TMsgDlgType::mtInformation);
        EXPECT_EQ(D.Texto, Msg_Desconhecido);
        EXPECT_TRUE(Err_Des);
        EXPECT_TRUE(Estado.Terminar);
        EXPECT_EQ(Estado.Console, nullptr);
        TearDown();
    }
}

} // namespace
