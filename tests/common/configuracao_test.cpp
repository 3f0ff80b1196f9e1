// The configuration file: each key's effect, and every file the program
// cannot use refused with a message that names the key (or line) and the file.
#include "common/Configuracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Configuracao_Test : public ::testing::Test {
protected:
    QString Pasta() const { return Dir.path() + '/'; }
    QString Arquivo() const { return Dir.filePath(Nome_Arquivo_Configuracao); }

    void Escreve(const QByteArray& Conteudo)
    {
        QFile F(Arquivo());
        ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
        F.write(Conteudo);
    }

    TConfiguracao Le() { return Le_Configuracao(Arquivo(), Pasta()); }

    // The message of the refusal, or "" when the file was accepted.
    QString Recusa(const QByteArray& Conteudo)
    {
        Escreve(Conteudo);
        try {
            Le();
        } catch (const EConfiguracao& Erro) {
            return Erro.Message;
        }
        return QString();
    }

    QTemporaryDir Dir;
};

TEST_F(Configuracao_Test, SemArquivoValeOComportamentoDeSempre)
{
    const TConfiguracao Config = Le();
    EXPECT_TRUE(Config.Raiz_Unidade.isEmpty());
    EXPECT_EQ(Config.Arquivo_Diario, Pasta() + QStringLiteral("quintara-atualiza.log"));
    EXPECT_EQ(Config.Limite_Diario, 4096 * 1024);
}

TEST_F(Configuracao_Test, CadaChaveMudaSoOQueNomeia)
{
    Escreve("; comentário\n"
            "# outro\n"
            "\n"
            "[Pastas]\n"
            "Unidade_C = /srv/quintara/C//\n"
            "[Diario]\n"
            "Arquivo=registros/atualiza.log\n"
            "Tamanho_Maximo_KB=64\n");
    const TConfiguracao Config = Le();
    EXPECT_EQ(Config.Raiz_Unidade, QStringLiteral("/srv/quintara/C/"));
    EXPECT_EQ(Config.Arquivo_Diario, Pasta() + QStringLiteral("registros/atualiza.log"));
    EXPECT_EQ(Config.Limite_Diario, 64 * 1024);

    Escreve("[Diario]\nArquivo=/var/log/quintara.log\n");
    const TConfiguracao So_Diario = Le();
    EXPECT_EQ(So_Diario.Arquivo_Diario, QStringLiteral("/var/log/quintara.log"));
    EXPECT_TRUE(So_Diario.Raiz_Unidade.isEmpty());
    EXPECT_EQ(So_Diario.Limite_Diario, 4096 * 1024);
}

TEST_F(Configuracao_Test, MarcaDeOrdemDeBytesNoInicioEAceita)
{
    Escreve("\xEF\xBB\xBF[Pastas]\nUnidade_C=/c\n");
    EXPECT_EQ(Le().Raiz_Unidade, QStringLiteral("/c/"));
}

TEST_F(Configuracao_Test, ChavesDesconhecidasRecusadasPeloNome)
{
    struct {
        const char* Conteudo;
        const char* Chave;
    } Casos[] = {
        {"[Diario]\nArqivo=x.log\n", "Diario/Arqivo"},
        {"[diario]\narquivo=x.log\n", "diario/arquivo"},      // names are exact
        {"Unidade_C=/c\n", "Unidade_C"},                       // outside its section
        {"[Pastas]\nUnidade_C=/c\n[Conexao]\nPorta=1521\n", "Conexao/Porta"},
    };
    for (const auto& Caso : Casos) {
        const QString Mensagem = Recusa(Caso.Conteudo);
        EXPECT_EQ(Mensagem, QStringLiteral("Chave desconhecida \"%1\" no arquivo de configuração %2")
                                .arg(QString::fromUtf8(Caso.Chave), Arquivo()))
            << Caso.Conteudo;
    }
}

TEST_F(Configuracao_Test, ValoresInvalidosRecusadosComChaveArquivoEMotivo)
{
    struct {
        const char* Conteudo;
        const char* Chave;
        const char* Motivo;
    } Casos[] = {
        {"[Pastas]\nUnidade_C=relativa/C\n", "Pastas/Unidade_C", "\"relativa/C\" não é o caminho absoluto de uma pasta"},
        {"[Pastas]\nUnidade_C=\n", "Pastas/Unidade_C", "\"\" não é o caminho absoluto de uma pasta"},
        {"[Pastas]\nUnidade_C=/a,b\n", "Pastas/Unidade_C", "um valor com vírgula deve vir entre aspas"},
        {"[Diario]\nArquivo=\n", "Diario/Arquivo", "o nome do arquivo está vazio"},
        {"[Diario]\nTamanho_Maximo_KB=abc\n", "Diario/Tamanho_Maximo_KB", "\"abc\" não é um número inteiro de 1 a 1048576"},
        {"[Diario]\nTamanho_Maximo_KB=0\n", "Diario/Tamanho_Maximo_KB", "\"0\" não é um número inteiro de 1 a 1048576"},
        {"[Diario]\nTamanho_Maximo_KB=1048577\n", "Diario/Tamanho_Maximo_KB",
         "\"1048577\" não é um número inteiro de 1 a 1048576"},
    };
    for (const auto& Caso : Casos) {
        const QString Mensagem = Recusa(Caso.Conteudo);
        EXPECT_EQ(Mensagem, QStringLiteral("Valor inválido da chave \"%1\" no arquivo de configuração %2: %3")
                                .arg(QString::fromUtf8(Caso.Chave), Arquivo(), QString::fromUtf8(Caso.Motivo)))
            << Caso.Conteudo;
    }
}

TEST_F(Configuracao_Test, DiarioQueEPastaERecusado)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("logs")));
    EXPECT_EQ(Recusa("[Diario]\nArquivo=logs\n"),
              QStringLiteral("Valor inválido da chave \"Diario/Arquivo\" no arquivo de configuração %1: %2logs é uma "
                             "pasta, não um arquivo")
                  .arg(Arquivo(), Pasta()));
}

TEST_F(Configuracao_Test, LinhaQueNaoEChaveNemSecaoERecusadaPeloNumero)
{
    // QSettings alone would skip the line and the key would silently keep its default.
    EXPECT_EQ(Recusa("[Pastas]\n\nUnidade_C /srv/C\n"),
              QStringLiteral("Linha 3 do arquivo de configuração %1 não é \"chave=valor\" nem \"[seção]\": "
                             "Unidade_C /srv/C")
                  .arg(Arquivo()));
    EXPECT_EQ(Recusa("[Diario]\n= x\n"),
              QStringLiteral("Linha 2 do arquivo de configuração %1 não é \"chave=valor\" nem \"[seção]\": = x")
                  .arg(Arquivo()));
}

TEST_F(Configuracao_Test, ArquivoIlegivelNomeiaOCaminhoEOMotivo)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir(Nome_Arquivo_Configuracao));   // a folder by that name
    try {
        Le();
        ADD_FAILURE() << "a folder was read as the configuration";
    } catch (const EConfiguracao& Erro) {
        EXPECT_EQ(Erro.Message,
                  QStringLiteral("Não foi possível ler o arquivo de configuração %1: é uma pasta").arg(Arquivo()));
    }
}

} // namespace
