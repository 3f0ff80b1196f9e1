// The demo database is what the update tool starts on out of the box: it must
// build from its scripts and hold what start-up and the steps read.
#include "common/Funcoes.h"
#include "data/Cifra_Texto.h"
#include "data/ora/Ora_Database.h"
#include "tests/support/Apoio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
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

class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Banco = new Apoio::Banco_Temporario(Roteiros_Demo()); }
    static void TearDownTestSuite()
    {
        delete Banco;
        Banco = nullptr;
    }

    static ora::Result Consulta(const QString& Texto)
    {
        auto Conexao = ora::Database::open(Banco->Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
        return Conexao->execute(Texto);
    }

    static QVariant Valor(const QString& Texto)
    {
        const ora::Result R = Consulta(Texto);
        EXPECT_EQ(R.rows.size(), 1) << Texto.toStdString();
        return R.rows.value(0).value(0);
    }

    // Each row's values joined by ':'.
    static QStringList Linhas(const QString& Texto)
    {
        QStringList Valores;
        for (const QList<QVariant>& Linha : Consulta(Texto).rows) {
            QStringList Campos;
            for (const QVariant& Campo : Linha)
                Campos.append(Campo.toString());
            Valores.append(Campos.join(':'));
        }
        return Valores;
    }

    static Apoio::Banco_Temporario* Banco;
};

Apoio::Banco_Temporario* Demo::Banco = nullptr;

TEST(Demo_Roteiros, Ha_Roteiros_Terminados_Em_Fim_De_Linha)
{
    // demo.sh joins them with cat: a script without its last line break would
    // glue its last line to the first line of the next.
    const QStringList Roteiros = Roteiros_Demo();
    ASSERT_GE(Roteiros.size(), 2);
    for (const QString& Roteiro : Roteiros) {
        QFile Arquivo(Roteiro);
        ASSERT_TRUE(Arquivo.open(QIODevice::ReadOnly)) << Roteiro.toStdString();
        EXPECT_TRUE(Arquivo.readAll().endsWith('\n')) << Roteiro.toStdString();
    }
}

// The way the demo is built for the program: every script, in name order,
// through the SQL shell into a new file.
TEST(Demo_Roteiros, Constroi_Pelo_Quintara_Sql_Sem_Erro_Nem_Saida)
{
    const QString Programa = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quintara-sql");
    ASSERT_TRUE(QFileInfo::exists(Programa)) << "build the target quintara-sql first";
    QByteArray Tudo;
    for (const QString& Roteiro : Roteiros_Demo()) {
        QFile Arquivo(Roteiro);
        ASSERT_TRUE(Arquivo.open(QIODevice::ReadOnly));
        Tudo += Arquivo.readAll();
    }
    QTemporaryDir Dir;
    QProcess Processo;
    Processo.start(Programa, {QStringLiteral("--create"), Dir.filePath(QStringLiteral("XE.db"))});
    ASSERT_TRUE(Processo.waitForStarted());
    Processo.write(Tudo);
    Processo.closeWriteChannel();
    ASSERT_TRUE(Processo.waitForFinished(120000));
    EXPECT_EQ(QString::fromUtf8(Processo.readAllStandardError()).toStdString(), "");
    EXPECT_EQ(Processo.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(Processo.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath(QStringLiteral("XE.db"))));
}

TEST_F(Demo, Tabelas_Com_Chave_Primaria_Nomeada_Pela_Tabela)
{
    const QStringList Tabelas = {"CFG", "CLI_FRN", "CST_A", "FIL", "PDT", "PDT_PED_ITE_BXA", "PRM_GER",
                                 "ROM", "ROM_BXA", "TEL", "USU", "USU_ACE", "USU_LOG"};
    const QStringList Chaves = Linhas(QStringLiteral(
        "select TABLE_NAME, CONSTRAINT_NAME from USER_CONSTRAINTS where CONSTRAINT_TYPE = 'P' order by TABLE_NAME"));
    QStringList Esperadas;
    for (const QString& Tabela : Tabelas)
        Esperadas.append(Tabela + ':' + Tabela + QStringLiteral("_PK"));
    EXPECT_EQ(Chaves, Esperadas);
}

// Start-up: branch 1's name is an installation identity, the version deciphers.
TEST_F(Demo, Identidade_E_Versao_Da_Instalacao)
{
    const QString Nome = Valor(QStringLiteral("select NME, SGL from FIL where COD = 1")).toString();
    EXPECT_EQ(StrToTQuintara(Nome), 33) << Nome.toStdString();   // "Verzolan", a customer installation

    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CFG")).toInt(), 1);
    const QString Cifrada = Valor(QStringLiteral("select VER_DAD as VER_DAD_ATU from CFG")).toString();
    EXPECT_EQ(Cifra_Texto(QStringLiteral("D"), Cifrada, Chv_Cif).toStdString(), "14");
}

TEST_F(Demo, Ninguem_Logado)
{
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from USU_LOG")).toInt(), 0);
}

// The screen catalogue steps grant to unblocked administrators on stock-keeping branches.
TEST_F(Demo, Filiais_De_Estoque_E_Administradores)
{
    EXPECT_EQ(Linhas(QStringLiteral("select COD as FIL_COD from FIL where CTL_EST = 'Sim' order by COD")),
              (QStringList{"1", "2"}));
    EXPECT_GE(Valor(QStringLiteral("select count(*) from FIL where CTL_EST = 'Não'")).toInt(), 1);
    EXPECT_GE(Linhas(QStringLiteral("select IDT from USU where ADM = 'Sim' and BLQ = 'Não' order by IDT")).size(), 2);
    EXPECT_GE(Valor(QStringLiteral("select count(*) from USU where ADM = 'Sim' and BLQ = 'Sim'")).toInt(), 1);
    EXPECT_GE(Valor(QStringLiteral("select count(*) from USU_ACE A, USU U "
                                   "where U.IDT = A.USU_IDT and U.ADM = 'Não'")).toInt(), 1);
}

TEST_F(Demo, Pasta_De_Backup)
{
    EXPECT_EQ(Valor(QStringLiteral("select PST_BKP from PRM_GER")).toString().toStdString(), "D:\\Backup");
}

// This release's data step, sent exactly as the program sends it, must apply
// to the demo: inserts by position into cst_a, both origin groups and type 6.
TEST_F(Demo, Recebe_O_Preenchimento_De_Campos_Desta_Versao)
{
    Apoio::Banco_Temporario Copia(Roteiros_Demo());
    auto Conexao = ora::Database::open(Copia.Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    const auto Codigos = [&](const QString& Texto) {
        QStringList Valores;
        for (const QList<QVariant>& Linha : Conexao->execute(Texto).rows) {
            QStringList Campos;
            for (const QVariant& Campo : Linha)
                Campos.append(Campo.toString());
            Valores.append(Campos.join(':'));
        }
        return Valores;
    };
    EXPECT_EQ(Codigos(QStringLiteral("select cod, ori_cod from cst_a where cod <= 2 order by cod")).size(), 3);
    EXPECT_GE(Codigos(QStringLiteral("select cod, ori_cod from cst_a where cod > 2")).size(), 2);
    EXPECT_GE(Codigos(QStringLiteral("select cod, tpo_cod from pdt where ori_cod = 2 and tpo_cod = 6")).size(), 1);

    for (const char* Comando : {
             "delete from cst_a where cod > 2",
             "update cst_a set ori_cod=1 where cod = 0",
             "update cst_a set ori_cod=2 where cod = 1 or cod = 2",
             "insert into cst_a values (3, 'Nacional - Mercadoria 40 a 70% Estrangeira', 1)",
             "insert into cst_a values (4, 'Nacional - Processo produtivo básico', 1)",
             "insert into cst_a values (5, 'Nacional - Mercadoria até 40% Estrangeira', 1)",
             "insert into cst_a values (6, 'Estrangeira - Import. Direta sem similar nacional', 2)",
             "insert into cst_a values (7, 'Estrangeira - Adquirida MI sem similar nacional', 2)",
             "insert into cst_a values (8, 'Nacional - Mercadoria acima 70% Estrangeira', 1)",
             "update pdt set cst_a_cod = 0 where ori_cod = 1",
             "update pdt set cst_a_cod = 1 where ori_cod = 2",
             "update pdt set cst_a_cod = 2 where ori_cod = 2 and tpo_cod = 6"})
        EXPECT_NO_THROW(Conexao->execute(QString::fromUtf8(Comando))) << Comando;

    EXPECT_EQ(Codigos(QStringLiteral("select cod, ori_cod from cst_a order by cod")),
              (QStringList{"0:1", "1:2", "2:2", "3:1", "4:1", "5:1", "6:2", "7:2", "8:1"}));
    EXPECT_EQ(Codigos(QStringLiteral("select distinct ori_cod, tpo_cod, cst_a_cod from pdt "
                                     "where ori_cod in (1, 2) order by ori_cod, tpo_cod")),
              (QStringList{"1:1:0", "1:2:0", "1:3:0", "1:6:0", "2:1:1", "2:2:1", "2:6:2"}));
    // A product outside both origin groups keeps its code.
    EXPECT_EQ(Codigos(QStringLiteral("select cod, cst_a_cod from pdt where ori_cod is null")), (QStringList{"901:"}));
}

// Step 22 lists the romaneios whose stored figures differ from entries minus
// write-offs; the demo holds two such and one that differs only past the
// third decimal place.
TEST_F(Demo, Romaneios_Com_Diferenca_De_Estoque)
{
    const ora::Result Romaneios = Consulta(QStringLiteral(
        "select * from ROM where ENT_DTA between '01/01/01' and '31/12/30' order by ENT_DTA, NUM"));
    const int Num = int(Romaneios.columns.indexOf(QStringLiteral("NUM")));
    const auto Coluna_De = [&](const QList<QVariant>& Linha, const char* Nome) {
        return Linha.value(int(Romaneios.columns.indexOf(QString::fromLatin1(Nome)))).toDouble();
    };
    const auto Arredonda = [](double Valor) { return std::round(Valor * 1000.0) / 1000.0; };

    QStringList Diferentes;
    for (const QList<QVariant>& Linha : Romaneios.rows) {
        const QString Numero = Linha.value(Num).toString();
        double Saldo[3] = {Coluna_De(Linha, "ENT_QDE"), Coluna_De(Linha, "ENT_PSO_LIQ"), Coluna_De(Linha, "ENT_PSO_BRU")};
        for (const QString& Baixas : {QStringLiteral("ROM_BXA where  ROM_NUM = "),
                                      QStringLiteral("PDT_PED_ITE_BXA where  NUM = ")}) {
            const ora::Result Soma = Consulta(
                QStringLiteral("select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU from   ")
                + Baixas + Numero);
            for (int I = 0; I < 3; ++I)
                Saldo[I] -= Soma.rows.value(0).value(I).toDouble();
        }
        const double Guardado[3] = {Coluna_De(Linha, "QDE"), Coluna_De(Linha, "PSO_LIQ"), Coluna_De(Linha, "PSO_BRU")};
        for (int I = 0; I < 3; ++I)
            if (Arredonda(Saldo[I]) != Arredonda(Guardado[I])) {
                Diferentes.append(Numero);
                break;
            }
    }
    EXPECT_EQ(Romaneios.rows.size(), 6);
    EXPECT_EQ(Diferentes, (QStringList{"1003", "1005"}));
    EXPECT_EQ(Valor(QStringLiteral("select PSO_LIQ from ROM where NUM = 1004")).toDouble(), 900.0004);
}

} // namespace
