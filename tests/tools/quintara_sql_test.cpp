// quintara-sql run as the operator runs it: a process, its standard streams
// and its exit status.
#include "data/ora/Ora_Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TSaida {
    int Status = -1;
    QString Saida;    // standard output
    QString Erro;     // standard error
};

QString Programa()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quintara-sql");
}

class Quintara_Sql : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(Programa())) << "build the target quintara-sql first: " << Programa().toStdString();
    }

    QString Caminho(const QString& Nome) const { return Dir.filePath(Nome); }

    static TSaida Roda(const QStringList& Argumentos, const QByteArray& Entrada = QByteArray())
    {
        QProcess Processo;
        Processo.start(Programa(), Argumentos);
        EXPECT_TRUE(Processo.waitForStarted());
        Processo.write(Entrada);
        Processo.closeWriteChannel();
        EXPECT_TRUE(Processo.waitForFinished(60000));
        EXPECT_EQ(Processo.exitStatus(), QProcess::NormalExit);
        return {Processo.exitCode(), QString::fromUtf8(Processo.readAllStandardOutput()),
                QString::fromUtf8(Processo.readAllStandardError())};
    }

    QString Escreve(const QString& Nome, const QByteArray& Conteudo) const
    {
        QFile Arquivo(Caminho(Nome));
        EXPECT_TRUE(Arquivo.open(QIODevice::WriteOnly));
        Arquivo.write(Conteudo);
        return Arquivo.fileName();
    }

    // A database with table T already made, for the tests that only read.
    QString Banco_Com_Tabela()
    {
        const QString Banco = Caminho(QStringLiteral("t.db"));
        const TSaida R = Roda({QStringLiteral("--create"), Banco},
                              "create table T (COD NUMBER(3) not null, NME VARCHAR2(20), constraint T_PK primary key (COD));\n"
                              "insert into T (COD, NME) values (1, 'um');\n");
        EXPECT_EQ(R.Status, 0) << R.Erro.toStdString();
        return Banco;
    }

    QTemporaryDir Dir;
};

// Every kind of value a query can return, printed the one way the shell prints it.
TEST_F(Quintara_Sql, Consulta_Imprime_Cabecalho_E_Linhas_No_Formato_Fixo)
{
    const QString Banco = Caminho(QStringLiteral("novo.db"));
    const QByteArray Roteiro =
        "-- valores de todos os tipos\n"
        "create table VLR (\n"
        "  COD NUMBER(3) not null,\n"
        "  QDE NUMBER(15),\n"
        "  PSO NUMBER(14,4),\n"
        "  NME VARCHAR2(30),\n"
        "  DTA DATE,\n"
        "  constraint VLR_PK primary key (COD)\n"
        ");\n"
        "insert into VLR values (1, 123456789012345, 1234567890.5, 'Maçã; Pêra', to_date('10/02/2025 08:15:07', 'DD/MM/YYYY HH24:MI:SS'));\n"
        "insert into VLR values (2, -7, 0.0001, 'x', to_date('01/01/2001', 'DD/MM/YYYY'));\n"
        "insert into VLR values (3, 0, -2.5, null, null);\n"
        "insert into VLR (COD, PSO) values (4, 18);\n"
        "\n"
        "select COD, QDE, PSO, NME, DTA from VLR order by COD;\n"
        "update VLR set NME = 'y' where COD = 2;\n"
        "select count(*) as N from VLR where NME is not null;\n"
        "select 0.1 + 0.2 as S, 1e20 as G, -2/3.0 as T from dual;\n";

    const TSaida R = Roda({QStringLiteral("--create"), Banco, Escreve(QStringLiteral("v.sql"), Roteiro)});

    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Erro.toStdString(), "");
    EXPECT_EQ(R.Saida.toStdString(),
              "COD|QDE|PSO|NME|DTA\n"
              "1|123456789012345|1234567890.5|Maçã; Pêra|2025-02-10 08:15:07\n"
              "2|-7|0.0001|x|2001-01-01 00:00:00\n"
              "3|0|-2.5||\n"
              "4||18||\n"
              "N\n"
              "2\n"
              "S|G|T\n"
              "0.3|100000000000000000000|-0.66666666666666666666666666666666666667\n");
    EXPECT_TRUE(QFileInfo::exists(Banco));
}

TEST_F(Quintara_Sql, Le_A_Entrada_Padrao_Sem_Roteiro)
{
    const QString Banco = Banco_Com_Tabela();
    const TSaida R = Roda({Banco}, "select NME from T\nwhere COD = 1;\r\nselect COD from T where COD > 1;\n");
    EXPECT_EQ(R.Status, 0) << R.Erro.toStdString();
    EXPECT_EQ(R.Saida.toStdString(), "NME\num\nCOD\n");
}

// The first error stops the script: its message on standard error, status 1,
// the results before it on standard output and nothing after it run.
TEST_F(Quintara_Sql, Primeiro_Erro_Para_Com_A_Mensagem_Do_Banco)
{
    const QString Banco = Banco_Com_Tabela();
    const TSaida R = Roda({Banco},
                          "select COD from T;\n"
                          "\n"
                          "insert into T (COD, NME)\n"
                          "  values (2, 'dois');\n"
                          "select * from NAO_EXISTE;\n"
                          "insert into T (COD, NME) values (3, 'três');\n");

    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Saida.toStdString(), "COD\n1\n");
    EXPECT_TRUE(R.Erro.contains(QStringLiteral("\nORA-00942: table or view does not exist\n"))) << R.Erro.toStdString();
    EXPECT_TRUE(R.Erro.contains(QStringLiteral("linha 5"))) << R.Erro.toStdString();

    const TSaida Depois = Roda({Banco}, "select COD from T order by COD;\n");
    EXPECT_EQ(Depois.Saida.toStdString(), "COD\n1\n2\n");
}

TEST_F(Quintara_Sql, Banco_Inexistente_Sem_Create_E_Recusado)
{
    const QString Banco = Caminho(QStringLiteral("nao_ha.db"));
    const TSaida R = Roda({Banco}, "select 1 from dual;\n");
    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Saida.toStdString(), "");
    EXPECT_TRUE(R.Erro.contains(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified")))
        << R.Erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Banco));
}

TEST_F(Quintara_Sql, Create_Nao_Substitui_Um_Arquivo_Existente)
{
    const QString Banco = Banco_Com_Tabela();
    QFile Arquivo(Banco);
    ASSERT_TRUE(Arquivo.open(QIODevice::ReadOnly));
    const QByteArray Antes = Arquivo.readAll();
    Arquivo.close();

    const TSaida R = Roda({QStringLiteral("--create"), Banco}, "drop table T;\n");

    EXPECT_EQ(R.Status, 1);
    EXPECT_TRUE(R.Erro.contains(Banco)) << R.Erro.toStdString();
    ASSERT_TRUE(Arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(Arquivo.readAll(), Antes);
    EXPECT_EQ(Roda({Banco}, "select NME from T;\n").Saida.toStdString(), "NME\num\n");
}

// A database that --create could not finish would look like a good one to the
// next run (the demo script builds only when the file is absent).
TEST_F(Quintara_Sql, Create_Que_Falha_Nao_Deixa_Banco_Pela_Metade)
{
    const QString Banco = Caminho(QStringLiteral("metade.db"));
    const TSaida R = Roda({QStringLiteral("--create"), Banco},
                          "create table T (COD NUMBER(3));\ninsert into NAO_EXISTE values (1);\n");
    EXPECT_EQ(R.Status, 1);
    EXPECT_TRUE(R.Erro.contains(QStringLiteral("ORA-00942"))) << R.Erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Banco));
}

// A script cut short must not run its last statement half written: nothing runs.
TEST_F(Quintara_Sql, Roteiro_Sem_Ponto_E_Virgula_No_Fim_Nao_Executa_Nada)
{
    const QString Banco = Banco_Com_Tabela();
    const TSaida R = Roda({Banco}, "insert into T (COD, NME) values (2, 'dois');\ndelete from T\n");
    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Saida.toStdString(), "");
    EXPECT_TRUE(R.Erro.contains(QStringLiteral("linha 2"))) << R.Erro.toStdString();
    EXPECT_EQ(Roda({Banco}, "select COD from T order by COD;\n").Saida.toStdString(), "COD\n1\n");
}

// A quote or comment never closed swallows the ';' after it: the message
// names it and the line where it opens, and nothing runs.
TEST_F(Quintara_Sql, Aspas_Ou_Comentario_Sem_Fecho_Sao_Nomeados_Com_A_Linha)
{
    const QString Banco = Banco_Com_Tabela();
    const struct {
        const char* Roteiro;
        const char* Erro;
    } Casos[] = {
        {"insert into T (COD) values (2);\n\ninsert into T (COD, NME) values (3, 'tr\u00eas);\nselect 1 from dual;\n",
         "quintara-sql: linha 3: texto entre aspas (') aberto e nunca fechado; nada foi executado\n"},
        {"insert into T (COD) values (2);\nselect \"COD from T;\n",
         "quintara-sql: linha 2: nome entre aspas (\") aberto e nunca fechado; nada foi executado\n"},
        {"insert into T (COD, NME) values (2, q'[it's]');\ninsert into T (COD, NME) values (3, q'[x');\n",
         "quintara-sql: linha 2: texto q'...' aberto e nunca fechado; nada foi executado\n"},
        {"insert into T (COD) values (2);\ninsert into T (COD) values (3);\n/* sem fim;\nselect 1 from dual;\n",
         "quintara-sql: linha 3: comentário /* aberto e nunca fechado; nada foi executado\n"},
        {"insert into T (COD) values (2);\ndelete from T\n",
         "quintara-sql: linha 2: comando sem ';' no fim do roteiro; nada foi executado\n"},
    };
    for (const auto& C : Casos) {
        SCOPED_TRACE(C.Roteiro);
        const TSaida R = Roda({Banco}, C.Roteiro);
        EXPECT_EQ(R.Status, 1);
        EXPECT_EQ(R.Saida.toStdString(), "");
        EXPECT_EQ(R.Erro.toStdString(), std::string(C.Erro));
    }
    EXPECT_EQ(Roda({Banco}, "select COD from T order by COD;\n").Saida.toStdString(), "COD\n1\n");
}

// Autocommit: a rollback undoes nothing, and the shell says so.
TEST_F(Quintara_Sql, Rollback_Avisa_Que_Nada_Foi_Desfeito)
{
    const QString Banco = Banco_Com_Tabela();
    const TSaida R = Roda({Banco}, "insert into T (COD) values (2);\nROLLBACK ;\nselect count(*) as N from T;\n");
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Saida.toStdString(), "N\n2\n");
    EXPECT_EQ(R.Erro.toStdString(), "quintara-sql: linha 2: cada comando é gravado quando termina (autocommit);"
                                    " o rollback não desfez nada\n");
}

// The safe copy and restore: the restored file is the copy, whatever log
// the replaced run left beside it.
TEST_F(Quintara_Sql, Copia_E_Restaura_O_Banco)
{
    const QString Banco = Banco_Com_Tabela();
    const QString Copia = Caminho(QStringLiteral("copia.db"));
    EXPECT_EQ(Roda({QStringLiteral("--copy"), Banco, Copia}).Status, 0);
    EXPECT_EQ(Roda({Banco}, "insert into T (COD) values (2);\n").Status, 0);
    const TSaida Repetida = Roda({QStringLiteral("--copy"), Banco, Copia});
    EXPECT_EQ(Repetida.Status, 1);
    EXPECT_TRUE(Repetida.Erro.startsWith(QStringLiteral("ORA-01119"))) << Repetida.Erro.toStdString();
    EXPECT_EQ(Roda({QStringLiteral("--restore"), Copia, Banco}).Status, 0);
    EXPECT_EQ(Roda({Banco}, "select COD from T order by COD;\n").Saida.toStdString(), "COD\n1\n");
    EXPECT_EQ(Roda({Copia}, "select COD from T order by COD;\n").Saida.toStdString(), "COD\n1\n");
    const TSaida Ausente = Roda({QStringLiteral("--restore"), Caminho(QStringLiteral("nada.db")), Banco});
    EXPECT_EQ(Ausente.Status, 1);
    EXPECT_TRUE(Ausente.Erro.startsWith(QStringLiteral("ORA-12154"))) << Ausente.Erro.toStdString();
    EXPECT_EQ(Roda({QStringLiteral("--copy"), Banco}).Status, 2);
}

TEST_F(Quintara_Sql, Roteiro_Fora_De_Utf8_E_Recusado)
{
    const QString Banco = Banco_Com_Tabela();
    // "Não" in Windows-1252.
    const QString Roteiro = Escreve(QStringLiteral("ansi.sql"), "update T set NME = 'N\xE3o';\n");
    const TSaida R = Roda({Banco, Roteiro});
    EXPECT_EQ(R.Status, 1);
    EXPECT_TRUE(R.Erro.contains(Roteiro)) << R.Erro.toStdString();
    EXPECT_EQ(Roda({Banco}, "select NME from T;\n").Saida.toStdString(), "NME\num\n");
}

// The script runs as it is read, yet a fault found at its end still keeps
// every statement before it from running, from a file as from standard input.
TEST_F(Quintara_Sql, Defeito_No_Fim_Do_Roteiro_Nao_Deixa_Nada_Executar)
{
    const QString Banco = Banco_Com_Tabela();
    const QByteArray Inicio = "\xEF\xBB\xBFinsert into T (COD, NME) values (2, 'dois');\r\n"
                              "insert into T (COD, NME)\n values (3, 'três');\n";
    for (const QByteArray& Fim : {QByteArray("update T set NME = 'N\xE3o';\n"), QByteArray("delete from T\n")}) {
        SCOPED_TRACE(Fim.toStdString());
        EXPECT_EQ(Roda({Banco, Escreve(QStringLiteral("r.sql"), Inicio + Fim)}).Status, 1);
        EXPECT_EQ(Roda({Banco}, Inicio + Fim).Status, 1);
        EXPECT_EQ(Roda({Banco}, "select COD from T order by COD;\n").Saida.toStdString(), "COD\n1\n");
    }
    const TSaida R = Roda({Banco}, Inicio + "select COD, NME from T order by COD;");
    EXPECT_EQ(R.Status, 0) << R.Erro.toStdString();
    EXPECT_EQ(R.Saida.toStdString(), "COD|NME\n1|um\n2|dois\n3|três\n");
}

TEST_F(Quintara_Sql, Roteiro_Ilegivel_Cita_O_Caminho)
{
    const QString Banco = Banco_Com_Tabela();
    const QString Roteiro = Caminho(QStringLiteral("nao_ha.sql"));
    const TSaida R = Roda({Banco, Roteiro});
    EXPECT_EQ(R.Status, 1);
    EXPECT_TRUE(R.Erro.contains(Roteiro)) << R.Erro.toStdString();
}

TEST_F(Quintara_Sql, Uso_Errado_Sai_Com_Status_2)
{
    const QString Banco = Caminho(QStringLiteral("u.db"));
    const QList<QStringList> Casos = {
        {},
        {QStringLiteral("--create")},
        {QStringLiteral("--criar"), Banco},
        {Banco, QStringLiteral("a.sql"), QStringLiteral("b.sql")},
        {Banco, QStringLiteral("--create")},
        {QStringLiteral("--create"), QStringLiteral("--create"), Banco},
    };
    for (const QStringList& Argumentos : Casos) {
        SCOPED_TRACE(Argumentos.join(' ').toStdString());
        const TSaida R = Roda(Argumentos);
        EXPECT_EQ(R.Status, 2);
        EXPECT_EQ(R.Saida.toStdString(), "");
        EXPECT_TRUE(R.Erro.startsWith(QStringLiteral("uso: quintara-sql [--create] ARQUIVO.db [ROTEIRO.sql]")))
            << R.Erro.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Banco));
}

} // namespace
