// The backup and restore kit: the seven files byte for byte against files
// written by hand, the backup folder as PRM_GER keeps it, the failures that
// end in message 236, and the run sequence that calls it.
#include "backup/Prepara_Backup.h"
#include "common/Funcoes.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "tests/update/Console_Gravador.h"
#include "update/Motor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QStringList Arquivos_Kit = {
    QStringLiteral("Parametros"),  QStringLiteral("0-Backup.bat"),  QStringLiteral("1-Manha.bat"),
    QStringLiteral("2-Tarde.bat"), QStringLiteral("3-Noite.bat"),   QStringLiteral("0-Restore.bat"),
    QStringLiteral("Drop_Create_User.sql"),
};

const QString Txt_236 =
    QStringLiteral("BACKUP/RESTORE\r\n\r\nNão foi possivel localizar, alterar ou criar este arquivo de Backup/Restore!\r\n\r\n");

using Apoio::Le_Bytes;

class Prepara_Backup_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        const QString Raiz = Unidade.path() + '/';
        plataforma::Plataforma().Raiz_Unidade = [Raiz] { return Raiz; };
        plataforma::Plataforma().Termina_Aplicacao = [this] { ++Terminos; };
        plataforma::Plataforma().Bloqueia_Entrada = [](bool) {};
        ASSERT_TRUE(QDir().mkpath(Dados()));
    }

    void TearDown() override
    {
        delete dm;
        dm = nullptr;
        Banco.reset();
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    // PRM_GER with one row whose PST_BKP is the literal given ("null" for none).
    void Abre(const QString& Pst_Bkp_Literal, const QString& Extra = QString())
    {
        Banco = std::make_unique<Apoio::Banco_Temporario>(
            QStringList{QStringLiteral("create table PRM_GER (COD number(1) not null, PST_BKP varchar2(200),"
                                       " constraint PRM_GER_PK primary key (COD));\n"
                                       "insert into PRM_GER values (1, %1);\n"
                                       "create table CFG (VER_DAD varchar2(40));\n"
                                       "insert into CFG values ('4D2C09');\n%2")
                            .arg(Pst_Bkp_Literal, Extra)},
            true);
        dm = new Tdm;
    }

    QString Dados() const { return Unidade.path() + QStringLiteral("/Quintara/Dados/"); }
    QByteArray Kit(const QString& Nome) const { return Le_Bytes(Dados() + Nome); }

    QStringList Linhas(const QString& Nome) const
    {
        QStringList L = QString::fromLatin1(Kit(Nome)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(L.takeLast(), QString()) << "last line without CR LF in " << Nome.toStdString();
        return L;
    }

    QStringList Existentes() const { return QDir(Dados()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }

    QStringList Textos_Mostrados() const
    {
        QStringList Textos;
        for (const TDialogo& D : Apoio::Dialogos().Mostrados)
            Textos.append(D.Texto);
        return Textos;
    }

    QTemporaryDir Unidade;
    std::unique_ptr<Apoio::Banco_Temporario> Banco;
    int Terminos = 0;
};

// ------------------------------------------------------------------ the files

TEST_F(Prepara_Backup_Test, SeteArquivosIguaisAosEsperados)
{
    const struct {
        const char* Instalacao;
        const char* Pst_Bkp;
        const char* Versao;
    } Casos[] = {
        {"Nardelvo", "'D:\\Backup'", "16"},                     // 23: second copy of the daily dumps
        {"Lunares_Altina", "'E:\\Cópias Quintara\\'", "17"},    // trailing backslash kept; ó in Windows-1252
    };
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.Instalacao);
        Abre(QString::fromUtf8(Caso.Pst_Bkp));
        // What an earlier kit left must not survive.
        for (const QString& Nome : Arquivos_Kit) {
            QFile Antigo(Dados() + Nome);
            ASSERT_TRUE(Antigo.open(QIODevice::WriteOnly));
            Antigo.write(QByteArray(500, 'x'));
        }

        Prepara_Backup(QString::fromLatin1(Caso.Versao), QString::fromLatin1(Caso.Instalacao));

        for (const QString& Nome : Arquivos_Kit)
            EXPECT_EQ(Kit(Nome), Le_Bytes(Apoio::Fonte(QStringLiteral("tests/backup/esperado/%1/%2")
                                                     .arg(QString::fromLatin1(Caso.Instalacao), Nome))))
                << Nome.toStdString();
        EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
        EXPECT_EQ(Terminos, 0);
        delete dm;
        dm = nullptr;
        Banco.reset();
    }
}

TEST_F(Prepara_Backup_Test, PastaDeBackupComoOsParametrosGuardam)
{
    const struct {
        const char* Pst_Bkp;
        const char* Linha_Manha;   // the copy line of the morning backup
    } Casos[] = {
        {"null", R"(COPY /y "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP" "\Quintara\ORBENTA-1M.DMP")"},
        {"''", R"(COPY /y "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP" "\Quintara\ORBENTA-1M.DMP")"},
        {"'F:\\Bkp\\'", R"(COPY /y "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP" "F:\Bkp\\Quintara\ORBENTA-1M.DMP")"},
    };
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.Pst_Bkp);
        Abre(QString::fromLatin1(Caso.Pst_Bkp));
        Prepara_Backup(QStringLiteral("9"), QStringLiteral("Orbenta"));
        EXPECT_EQ(Linhas(QStringLiteral("1-Manha.bat")),
                  QStringList({QStringLiteral("EXPDP parfile=Parametros"), QString::fromLatin1(Caso.Linha_Manha)}));
        delete dm;
        dm = nullptr;
        Banco.reset();
    }
}

TEST_F(Prepara_Backup_Test, SemLinhaDeParametrosAPastaEVazia)
{
    Banco = std::make_unique<Apoio::Banco_Temporario>(
        QStringList{QStringLiteral("create table PRM_GER (COD number(1), PST_BKP varchar2(200));")}, true);
    dm = new Tdm;
    Prepara_Backup(QStringLiteral("9"), QStringLiteral("Orbenta"));
    EXPECT_EQ(Linhas(QStringLiteral("0-Restore.bat")).first(),
              QStringLiteral(R"(rem COPY /y "\Quintara\X.DMP" "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP")"));
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
}

TEST_F(Prepara_Backup_Test, VersaoVaziaEInstalacaoEmMinusculas)
{
    Abre(QStringLiteral("'D:\\B'"));
    Prepara_Backup(QString(), QStringLiteral("Lunares_Altina"));
    EXPECT_EQ(Linhas(QStringLiteral("0-Backup.bat")).last(),
              QStringLiteral(R"(COPY /y "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP" "D:\B\Quintara\-LUNARES_ALTINA.DMP")"));
    EXPECT_EQ(Linhas(QStringLiteral("3-Noite.bat")).size(), 2);

    // Only a to z are raised; the installation text is not checked for case
    // by the kit but by StrToTQuintara, which knows no lower-case name.
    Prepara_Backup(QStringLiteral("5"), QStringLiteral("nardelvo"));
    ASSERT_EQ(Textos_Mostrados().size(), 1);
    EXPECT_TRUE(Textos_Mostrados()[0].startsWith(Txt_236 + QStringLiteral("\r\n\r\nParâmetro - StrToTQuintara")))
        << Textos_Mostrados()[0].toStdString();
}

// ------------------------------------------------------------------ failures

TEST_F(Prepara_Backup_Test, PastaDeDadosAusenteNaoGravaNadaEPedeOFim)
{
    Abre(QStringLiteral("'D:\\B'"));
    ASSERT_TRUE(QDir(Dados()).removeRecursively());
    Prepara_Backup(QStringLiteral("16"), QStringLiteral("Nardelvo"));

    EXPECT_FALSE(QDir(Dados()).exists());
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    const QString Caminho = QDir::toNativeSeparators(Dados() + QStringLiteral("Parametros"));
    EXPECT_EQ(Apoio::Dialogos().Mostrados[0].Texto,
              Txt_236 + QStringLiteral("Parametros\r\n\r\nNão foi possível criar o arquivo \"") + Caminho +
                  QStringLiteral("\": No such file or directory"));
    EXPECT_EQ(Terminos, 1);
}

TEST_F(Prepara_Backup_Test, ArquivoQueNaoAbreNoMeioDeixaOsAnteriores)
{
    Abre(QStringLiteral("'D:\\B'"));
    // A folder where "2-Tarde.bat" goes: it cannot be opened as a file, even by root.
    ASSERT_TRUE(QDir().mkdir(Dados() + QStringLiteral("2-Tarde.bat")));
    Prepara_Backup(QStringLiteral("16"), QStringLiteral("Orbenta"));

    EXPECT_EQ(Existentes(), QStringList({"0-Backup.bat", "1-Manha.bat", "2-Tarde.bat", "Parametros"}));
    EXPECT_EQ(Linhas(QStringLiteral("1-Manha.bat")).size(), 2);
    EXPECT_EQ(Linhas(QStringLiteral("Parametros")).size(), 5);
    ASSERT_EQ(Textos_Mostrados().size(), 1);
    EXPECT_TRUE(Textos_Mostrados()[0].startsWith(Txt_236 + QStringLiteral("2-Tarde.bat\r\n\r\nNão foi possível criar o arquivo \"")))
        << Textos_Mostrados()[0].toStdString();
    EXPECT_EQ(Terminos, 1);
}

TEST_F(Prepara_Backup_Test, ErroDoBancoAntesDoPrimeiroArquivo)
{
    Banco = std::make_unique<Apoio::Banco_Temporario>();
    dm = new Tdm;
    Prepara_Backup(QStringLiteral("16"), QStringLiteral("Orbenta"));
    EXPECT_TRUE(Existentes().isEmpty());
    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_236 + QStringLiteral("\r\n\r\nORA-00942: table or view does not exist")});
    EXPECT_EQ(Terminos, 1);
}

// ------------------------------------------------------------------ the run sequence

class Prepara_Backup_Rodada_Test : public Prepara_Backup_Test {
protected:
    void Roda(const TLiberacao& L = TLiberacao())
    {
        Console.Dad_Fut_Texto = QStringLiteral("16");
        TMotor Motor(Console, L);
        Motor.Executa();
    }
    TConsole_Gravador Console;
};

TEST_F(Prepara_Backup_Rodada_Test, RodadaComOpcaoDeVersaoGravaOKit)
{
    Abre(QStringLiteral("'D:\\Backup'"));
    Val_Atu_Ver = true;
    Idt_Emp = 23;
    Roda();
    for (const QString& Nome : Arquivos_Kit)
        EXPECT_EQ(Kit(Nome), Le_Bytes(Apoio::Fonte(QStringLiteral("tests/backup/esperado/Nardelvo/") + Nome))) << Nome.toStdString();
    EXPECT_EQ(Textos_Mostrados(), QStringList{QStringLiteral("Operação realizada com sucesso!\r\n")});
    EXPECT_EQ(Terminos, 0);
}

TEST_F(Prepara_Backup_Rodada_Test, FalhaDoKitMostra236EAindaFechaARodada)
{
    Abre(QStringLiteral("'D:\\Backup'"));
    ASSERT_TRUE(QDir(Dados()).removeRecursively());
    Val_Atu_Ver = true;
    Idt_Emp = 23;
    Roda();
    const QStringList Textos = Textos_Mostrados();
    ASSERT_EQ(Textos.size(), 2);
    EXPECT_TRUE(Textos[0].startsWith(Txt_236 + QStringLiteral("Parametros\r\n\r\n")));
    EXPECT_EQ(Textos[1], QStringLiteral("Operação realizada com sucesso!\r\n"));
    EXPECT_EQ(Terminos, 1);
    EXPECT_TRUE(Console.Fechado);
    EXPECT_EQ(Console.gg_Tot.Posicao, 22);
}

TEST_F(Prepara_Backup_Rodada_Test, NenhumArquivoSemOpcaoNoSuporteOuAposFalha)
{
    const struct {
        const char* Caso;
        bool Opcao;
        bool Suporte;
        bool Falha;
    } Casos[] = {
        {"opção desligada", false, false, false},
        {"máquina de suporte", true, true, false},
        {"rodada com erro", true, false, true},
    };
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.Caso);
        Reinicia_Globais();
        Abre(QStringLiteral("'D:\\Backup'"));
        Val_Atu_Ver = Caso.Opcao;
        Maq_Sup = Caso.Suporte;
        Idt_Emp = 23;
        TLiberacao L;
        if (Caso.Falha) {
            L.Atu09.Ligado = true;
            L.Atu09.Itens[1] = {QStringLiteral("insert into NAO_EXISTE values (1)")};
        }
        Roda(L);
        EXPECT_TRUE(Existentes().isEmpty());
        EXPECT_EQ(Terminos, 0);
        delete dm;
        dm = nullptr;
        Banco.reset();
    }
}

} // namespace
