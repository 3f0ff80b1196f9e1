// This release's run through an ODBC data source (Debian's SQLite ODBC
// driver): the same outcome as on the embedded database, and a refused
// statement reported with the driver's own message.
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "tests/support/Fonte_Odbc.h"
#include "tests/update/Console_Gravador.h"
#include "tools/Roteiro.h"
#include "update/Liberacao.h"
#include "update/Motor.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The goods-origin codes and products of the demo ERP, in SQL both databases
// read as it is.
const QString Esquema = QStringLiteral(R"(
create table CST_A (COD numeric(2) not null, DES varchar(60), ORI_COD numeric(1),
  constraint CST_A_PK primary key (COD), constraint CST_A_DES_UK unique (DES));
create table PDT (COD numeric(6) not null, DES varchar(60) not null, ORI_COD numeric(1), TPO_COD numeric(2),
  CST_A_COD numeric(2), UND varchar(3), NCM varchar(10), PSO_LIQ numeric(12,3),
  constraint PDT_PK primary key (COD));
)");

// The demo's own rows of CST_A and PDT.
QString Dados_Da_Demonstracao()
{
    // Apoio::Fonte gives the path of a file under the project sources. If the file cannot be
    // opened, the function returns an empty string, and the first test's check for "insert into
    // PDT" then stops that test.
    QFile Arquivo(Apoio::Fonte(QStringLiteral("demo/02_dados.sql")));
    if (!Arquivo.open(QIODevice::ReadOnly))
        return QString();
    QString Dados;
    // Divide_Roteiro splits the demo script into commands. Only commands that start with the
    // column-listed insert prefixes of CST_A or PDT are kept, and each one gets ';' and a newline
    // so that the kept pieces read as one script again.
    for (const TComando_Roteiro& Comando : Divide_Roteiro(QString::fromUtf8(Arquivo.readAll())))
        if (Comando.Texto.startsWith(QLatin1String("insert into CST_A (")) ||
            Comando.Texto.startsWith(QLatin1String("insert into PDT (")))
            Dados += Comando.Texto + QStringLiteral(";\n");
    return Dados;
}

const QString Txt_262 = QStringLiteral("Não foi possível realizar esta operação!\r\n");

class Motor_Odbc_Test : public ::testing::Test {
protected:
    // Clearing the globals and the recorded dialogs makes each test count only its own dialogs.
    // Input blocking becomes a no-op here because these tests do not check it.
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        plataforma::Plataforma().Bloqueia_Entrada = [](bool) {};
    }
    void TearDown() override
    {
        // dm is deleted and set to null, and the default platform services come back, so the no-op
        // blocker and the data module do not carry into the next test. Deleting a null dm after
        // Rodada is harmless.
        delete dm;
        dm = nullptr;
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    // Runs this release on `Conexao` and gives back CST_A and PDT as they end,
    // one line per row, fields by AsString joined by '|'.
    QStringList Rodada(const TConfig_Conexao& Conexao, TConsole_Gravador& Console)
    {
        // The global dm is set before the engine is built and run, and Rodada then reads back
        // through the same data module.
        dm = new Tdm(Conexao);
        TMotor Motor(Console, Liberacao_Atual());
        Motor.Executa();
        // EXPECT rather than ASSERT, so the rows are still read and compared even after a failed
        // run; Num_Err is printed to show why the run failed.
        EXPECT_FALSE(Motor.Erro) << Motor.Num_Err.toStdString();
        QStringList Linhas;
        // Ordering by COD gives both databases the same row order, so their lists can be compared
        // line by line.
        for (const char* Select : {"select * from CST_A order by COD", "select * from PDT order by COD"}) {
            TFDQuery& Q = dm->fdqry_Funcao;
            Q.SQL.Clear();
            Q.SQL.Add(QString::fromLatin1(Select));
            Q.Open();
            for (; !Q.Eof(); Q.Next()) {
                QStringList Campos;
                // Every column is read by position and rendered with AsString, so CST_A code 8
                // becomes "8|Nacional - Mercadoria acima 70% Estrangeira|1".
                for (int I = 0; I < Q.FieldNames().size(); ++I)
                    Campos.append(Q.Fields(I).AsString());
                Linhas.append(Campos.join(u'|'));
            }
        }
        // The module is freed here so the second Rodada in a test can build a new one on another
        // connection.
        delete dm;
        dm = nullptr;
        return Linhas;
    }
};

TEST_F(Motor_Odbc_Test, RodadaTipicaDeixaOMesmoQueNoBancoEmbutido)
{
    const QString Dados = Dados_Da_Demonstracao();
    ASSERT_TRUE(Dados.contains(QLatin1String("insert into PDT")));

    TConsole_Gravador Console_Embutido;
    QStringList Embutido;
    {
        // The embedded database lives only inside this block, so it is gone before the ODBC source
        // is set up.
        Apoio::Banco_Temporario Banco({Esquema, Dados}, true);
        Embutido = Rodada(TConfig_Conexao(), Console_Embutido);
    }
    // The success dialog from the embedded run is cleared, so the count of one below refers to the
    // ODBC run only.
    Apoio::Dialogos().Limpa();

    Apoio::Fonte_Odbc Fonte({Esquema, Dados});
    TConsole_Gravador Console;
    const QStringList Odbc = Rodada(Apoio::Fonte_Odbc::Config(), Console);

    // Both lists are joined into single strings, so a mismatch shows both whole tables.
    EXPECT_EQ(Odbc.join(u'\n').toStdString(), Embutido.join(u'\n').toStdString());
    EXPECT_TRUE(Odbc.contains(QStringLiteral("8|Nacional - Mercadoria acima 70% Estrangeira|1")));
    // Product 201 is in origin group 1 and ends with CST_A_COD 0. Its weight 0.42 must render the
    // same through the driver.
    EXPECT_TRUE(Odbc.contains(QStringLiteral("201|Caixa de papelão telescópica 18 kg|1|2|0|UN|4819.10.00|0.42")));
    EXPECT_EQ(Console.Rotulos(), Console_Embutido.Rotulos());
    EXPECT_EQ(Console.Turnos, 100);
    EXPECT_EQ(Console.lbl_Avi, QStringLiteral("Operação finalizada\r\nAtualização sem erros"));
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Texto, QStringLiteral("Operação realizada com sucesso!\r\n"));
}

TEST_F(Motor_Odbc_Test, ComandoRecusadoVaiAoDialogo262ComAMensagemDoDriver)
{
    // Code 0 already carries the description that the fifth statement inserts.
    Apoio::Fonte_Odbc Fonte({Esquema, QStringLiteral("insert into CST_A values (0, 'Nacional - Processo produtivo básico', 2);\n"
                                                     "insert into CST_A values (1, 'Estrangeira - Importação direta', 1);\n")});
    dm = new Tdm(Apoio::Fonte_Odbc::Config());
    TConsole_Gravador Console;
    TMotor Motor(Console, Liberacao_Atual());
    Motor.Executa();

    // The driver's text as the engine receives it, with the trailing number in parentheses kept as
    // part of the message.
    const QString Mensagem = QStringLiteral("UNIQUE constraint failed: CST_A.DES (19)");
    EXPECT_TRUE(Motor.Erro);
    // Num_Err is the item number, a blank line, then the database message.
    EXPECT_EQ(Motor.Num_Err, QStringLiteral("1\r\n\r\n") + Mensagem);
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    // The failure dialog joins the failure text, the step label, the failing item as "i = 1", the
    // driver message and the advice to restore the database.
    EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Texto,
              Txt_262 + QStringLiteral("\r\n09 - PREENCHE CAMPO\r\n\r\ni = 1\r\n\r\n") + Mensagem +
                  QStringLiteral("\r\n\r\nRestauração da base de dados necessária\r\n"
                                 "Contate o suporte técnico para instruções"));
    // The four statements before the refused one stay committed.
    TFDQuery& Q = dm->fdqry_Funcao;
    Q.SQL.Add(QStringLiteral("select COD, ORI_COD from CST_A order by COD"));
    Q.Open();
    QStringList Linhas;
    for (; !Q.Eof(); Q.Next())
        Linhas.append(Q.Fields(0).AsString() + u'|' + Q.Fields(1).AsString());
    // Codes 0 and 1 carry the corrected origin groups and code 3 was inserted. Code 4, which the
    // refused statement would have added, is absent.
    EXPECT_EQ(Linhas, QStringList({QStringLiteral("0|1"), QStringLiteral("1|2"), QStringLiteral("3|1")}));
}

} // namespace
