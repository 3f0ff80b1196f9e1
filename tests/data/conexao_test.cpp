// The connection settings of the configuration file: each key's effect, and
// every bad or contradictory setting refused with a message that names the key
// and the file and never shows a password.
#include "common/Config_Conexao.h"
#include "common/Configuracao.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Config_Conexao_Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    void TearDown() override { qunsetenv("QUINTARA_TESTE_SENHA"); }

    // Each file in a folder of its own: QSettings keeps what it read of a
    // file, and a file rewritten within the same second may look unchanged.
    void Escreve(const char* Texto)
    {
        Pasta = Dir.path() + QStringLiteral("/%1/").arg(++Pastas);
        ASSERT_TRUE(QDir().mkpath(Pasta));
        QFile Arquivo(Arquivo_Ini());
        ASSERT_TRUE(Arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Arquivo.write(Texto);
    }
    QString Arquivo_Ini() const { return Pasta + Nome_Arquivo_Configuracao; }

    // The program's reading of its configuration file.
    TConfig_Conexao Le() const { return Le_Configuracao(Arquivo_Ini(), Pasta).Conexao; }

    // The message of the refusal, or a failure when the file is accepted.
    QString Recusa(const char* Texto)
    {
        Escreve(Texto);
        try {
            Le();
        } catch (const EConfiguracao& Erro) {
            return Erro.Message;
        }
        ADD_FAILURE() << "accepted:\n" << Texto;
        return QString();
    }

    QTemporaryDir Dir;
    QString Pasta = Dir.path() + u'/';
    int Pastas = 0;
};

TEST_F(Config_Conexao_Test, SemArquivoOuSemSecaoOBancoEmbutido)
{
    TConfig_Conexao Config = Le();
    EXPECT_EQ(Config.Motor, TMotor_Conexao::Embutido);
    EXPECT_TRUE(Config.Usuario.isEmpty());
    EXPECT_TRUE(Config.Senha.isEmpty());

    Escreve("[Diario]\nTamanho_Maximo_KB=100\n");
    Config = Le();
    EXPECT_EQ(Config.Motor, TMotor_Conexao::Embutido);
}

TEST_F(Config_Conexao_Test, CadaChaveChegaAoValor)
{
    struct Caso {
        const char* Ini;
        TMotor_Conexao Motor;
        const char* Fonte;
        const char* Texto;
        const char* Usuario;
        const char* Senha;
    } Casos[] = {
        {"[Conexao]\nMotor=Embutido\n", TMotor_Conexao::Embutido, "", "", "", ""},
        {"[Conexao]\nMotor=ODBC\nFonte_Dados=QUINTARA\n", TMotor_Conexao::ODBC, "QUINTARA", "", "", ""},
        {"[Conexao]\nMotor=odbc\nFonte_Dados=Oracle Produção\nUsuario=VERGALIA2\nSenha=s3nh@\n", TMotor_Conexao::ODBC,
         "Oracle Produção", "", "VERGALIA2", "s3nh@"},
        // Quoted, a connection string keeps its ';' and ','.
        {"[Conexao]\nMotor=ODBC\nTexto_Conexao=\"DRIVER={Oracle 19 ODBC driver};DBQ=srv:1521/XE;NUM=US,\"\n",
         TMotor_Conexao::ODBC, "", "DRIVER={Oracle 19 ODBC driver};DBQ=srv:1521/XE;NUM=US,", "", ""},
        {"[Conexao]\nSenha=\"pa;ss, word\"\n", TMotor_Conexao::Embutido, "", "", "", "pa;ss, word"},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Ini);
        Escreve(C.Ini);
        const TConfig_Conexao Config = Le();
        EXPECT_EQ(Config.Motor, C.Motor);
        EXPECT_EQ(Config.Fonte_Dados, QString::fromUtf8(C.Fonte));
        EXPECT_EQ(Config.Texto_Conexao, QString::fromUtf8(C.Texto));
        EXPECT_EQ(Config.Usuario, QString::fromUtf8(C.Usuario));
        EXPECT_EQ(Config.Senha, QString::fromUtf8(C.Senha));
    }
}

TEST_F(Config_Conexao_Test, SenhaDeUmaVariavelDeAmbiente)
{
    Escreve("[Conexao]\nMotor=ODBC\nFonte_Dados=QUINTARA\nVariavel_Senha=QUINTARA_TESTE_SENHA\n");
    qputenv("QUINTARA_TESTE_SENHA", "segredo;}");
    EXPECT_EQ(Le().Senha, QStringLiteral("segredo;}"));

    qunsetenv("QUINTARA_TESTE_SENHA");
    const QString Msg = Recusa("[Conexao]\nVariavel_Senha=QUINTARA_TESTE_SENHA\n");
    EXPECT_TRUE(Msg.contains(QStringLiteral("Conexao/Variavel_Senha"))) << Msg.toStdString();
    EXPECT_TRUE(Msg.contains(QStringLiteral("QUINTARA_TESTE_SENHA"))) << Msg.toStdString();
}

TEST_F(Config_Conexao_Test, ValoresRuinsRecusadosPeloNomeDaChaveEDoArquivo)
{
    struct Caso {
        const char* Ini;
        const char* Chave;
    } Casos[] = {
        {"[Conexao]\nMotor=Oracle\n", "Conexao/Motor"},
        {"[Conexao]\nMotor=ODBC\n", "Conexao/Fonte_Dados"},
        {"[Conexao]\nMotor=ODBC\nFonte_Dados=A\nTexto_Conexao=\"DRIVER=x;DBQ=y\"\n", "Conexao/Texto_Conexao"},
        {"[Conexao]\nFonte_Dados=QUINTARA\n", "Conexao/Fonte_Dados"},
        {"[Conexao]\nMotor=Embutido\nTexto_Conexao=\"DRIVER=x;DBQ=y\"\n", "Conexao/Texto_Conexao"},
        {"[Conexao]\nMotor=ODBC\nFonte_Dados=\"QUIN(TARA)\"\n", "Conexao/Fonte_Dados"},
        // Unquoted, the INI file cuts the text at its first ';'.
        {"[Conexao]\nMotor=ODBC\nTexto_Conexao=DRIVER={Oracle 19 ODBC driver};DBQ=srv:1521/XE\n", "Conexao/Texto_Conexao"},
        {"[Conexao]\nMotor=ODBC\nTexto_Conexao=\"DSN=QUINTARA;NUM=US\"\n", "Conexao/Texto_Conexao"},
        {"[Conexao]\nMotor=ODBC\nTexto_Conexao=\"DRIVER={Oracle;DBQ=y\"\n", "Conexao/Texto_Conexao"},
        {"[Conexao]\nMotor=ODBC\nTexto_Conexao=\"DRIVER=x;DBQ=y;Uid=A\"\n", "Conexao/Texto_Conexao"},
        {"[Conexao]\nUsuario=\n", "Conexao/Usuario"},
        {"[Conexao]\nUsuario=A,B\n", "Conexao/Usuario"},
        {"[Conexao]\nSenha=x\nVariavel_Senha=QUINTARA_TESTE_SENHA\n", "Conexao/Variavel_Senha"},
        {"[Conexao]\nPorta=1521\n", "Conexao/Porta"},
        {"[Conexao]\nmotor=ODBC\n", "Conexao/motor"},
        {"[conexao]\nMotor=ODBC\n", "conexao/Motor"},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Ini);
        const QString Msg = Recusa(C.Ini);
        EXPECT_TRUE(Msg.contains(QString::fromUtf8(C.Chave))) << Msg.toStdString();
        EXPECT_TRUE(Msg.contains(Arquivo_Ini())) << Msg.toStdString();
    }
}

TEST_F(Config_Conexao_Test, NenhumaRecusaMostraASenha)
{
    for (const char* Ini : {"[Conexao]\nMotor=ODBC\nTexto_Conexao=\"DRIVER=x;DBQ=y;PWD=Segredo42\"\n",
                            "[Conexao]\nMotor=ODBC\nTexto_Conexao=DRIVER={x};PWD=Segredo42\n",
                            "[Conexao]\nSenha=Segredo42\nVariavel_Senha=Segredo42_NAO\n"}) {
        SCOPED_TRACE(Ini);
        const QString Msg = Recusa(Ini);
        EXPECT_FALSE(Msg.isEmpty());
        EXPECT_FALSE(Msg.contains(QStringLiteral("Segredo42"), Qt::CaseInsensitive)) << Msg.toStdString();
    }
}

// The file's reader knows the section's keys.
TEST_F(Config_Conexao_Test, ChavesDaSecaoNaTabelaDoArquivo)
{
    for (const QString& Chave : Chaves_Conexao())
        EXPECT_TRUE(Chaves_Configuracao().contains(Chave)) << Chave.toStdString();
}

} // namespace
