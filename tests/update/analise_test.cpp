// Steps 21 and 22: the where-used report of column names and the romaneio
// stock-difference report, byte for byte against files written by hand, and
// how each step fails.
#include "common/Globais.h"
#include "platform/Plataforma.h"
#include "tests/update/Console_Gravador.h"
#include "tests/update/Dicionario.h"
#include "update/Motor.h"
#include "update/Textos_Mnt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Apoio::Le_Bytes;

QByteArray Esperado(const QString& Nome)
{
    return Le_Bytes(Apoio::Fonte(QStringLiteral("tests/update/esperado/") + Nome));
}

class Analise_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        const QString Raiz = Unidade.path() + '/';
        plataforma::Plataforma().Raiz_Unidade = [Raiz] { return Raiz; };
        plataforma::Plataforma().Bloqueia_Entrada = [](bool) {};
        ASSERT_TRUE(QDir().mkpath(Pasta()));
    }

    void TearDown() override
    {
        Esquema.reset();
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    void Abre(const QString& Roteiro) { Esquema = std::make_unique<Apoio::Esquema>(Roteiro); }

    QString Pasta() const { return Unidade.path() + QStringLiteral("/OneDrive/Quintara/Atualizacao/"); }
    QStringList Relatorios() const
    {
        QStringList Nomes = QDir(Pasta()).entryList(QDir::Files);
        Nomes.sort();
        return Nomes;
    }

    QStringList Enviados(const QString& Consulta) const
    {
        QStringList T;
        for (const auto& Par : Esquema->Enviados)
            if (Par.first == Consulta)
                T.append(Par.second);
        return T;
    }

    QTemporaryDir Unidade;
    std::unique_ptr<Apoio::Esquema> Esquema;
    TConsole_Gravador Console;
};

// ------------------------------------------------------------------ step 21

const QString Esquema_21 = QStringLiteral(R"(
create table A (XCOD number(1), NME varchar2(10), COD number(3));
create table PRODUTO_EMBALAGEM_CAIXA (COD number(1));
create table PRODUTO_EMBALAGEM_CAIXAS (COD_ANT number(1));
create table PRODUTO_EMBALAGEM_CAIXA_X (CODIGO number(1));
create table PRODUTO_EMBALAGEM_CAIXA_XY (DES_COD number(1));
create table SEM (NME varchar2(10));
)");

TLiberacao Liberacao_21(const QStringList& Fragmentos)
{
    TLiberacao L;
    L.Atu21.Ligado = true;
    for (int I = 0; I < Fragmentos.size(); ++I)
        L.Atu21.Itens[I + 1] = Fragmentos[I];
    return L;
}

TEST_F(Analise_Test, OndeUsaCampoListaPorTabelaEPosicao)
{
    Abre(Esquema_21);
    // An older report of the fragment is replaced, not added to.
    {
        QFile Antigo(Pasta() + QStringLiteral("COD.txt"));
        ASSERT_TRUE(Antigo.open(QIODevice::WriteOnly));
        Antigo.write("relatório antigo\r\n");
    }
    Console.gg_Tot.Define_Posicao(20);
    TMotor Motor(Console, Liberacao_21({QStringLiteral("COD"), QStringLiteral("cod"), QStringLiteral("C_D"),
                                        QStringLiteral("X%D"), QStringLiteral("NADA")}));
    Motor.Atu21_Onde_Usa_Campo();

    EXPECT_FALSE(Motor.Erro);
    EXPECT_EQ(Le_Bytes(Pasta() + QStringLiteral("COD.txt")), Esperado(QStringLiteral("COD.txt")));
    // Case counts; '_' and '%' are wildcards of the pattern.
    EXPECT_EQ(Relatorios(), QStringList({"COD.txt", "C_D.txt", "X%D.txt"}));
    EXPECT_EQ(Le_Bytes(Pasta() + QStringLiteral("C_D.txt")), Esperado(QStringLiteral("COD.txt")));
    EXPECT_EQ(Le_Bytes(Pasta() + QStringLiteral("X%D.txt")), QByteArray("A........................XCOD\r\n"));

    const QStringList Tabelas = Enviados(QStringLiteral("fdqry_Temp"));
    ASSERT_EQ(Tabelas.size(), 5);
    EXPECT_EQ(Tabelas[0], QStringLiteral("select   TABLE_NAME as TABELA from     USER_TABLES order by TABELA "));
    const QStringList Campos = Enviados(QStringLiteral("fdqry_Auxiliar"));
    ASSERT_EQ(Campos.size(), 5 * 6);
    EXPECT_EQ(Campos[0], QStringLiteral("select   TABLE_NAME as TABELA, COLUMN_NAME as CAMPO from     USER_TAB_COLUMNS "
                                        "where    TABLE_NAME     = 'A' and          COLUMN_NAME like '%COD%'order by COLUMN_ID"));

    EXPECT_EQ(Console.Chamadas.mid(0, 4),
              QStringList({"Desmarca_Opcoes", "Define_Par=0", "Define_Par_Maximo=100", "Define_Atu=21 - ONDE USA CAMPO"}));
    EXPECT_FALSE(Console.Opcoes_Marcadas);
    EXPECT_EQ(Console.Turnos, 100);
    EXPECT_EQ(Console.gg_Tot.Posicao, 21);
}

TEST_F(Analise_Test, OndeUsaCampoComAspaNoFragmento)
{
    Abre(Esquema_21);
    TMotor Motor(Console, Liberacao_21({QStringLiteral("O'D")}));
    Motor.Atu21_Onde_Usa_Campo();
    EXPECT_FALSE(Motor.Erro);
    EXPECT_TRUE(Enviados(QStringLiteral("fdqry_Auxiliar"))[0].endsWith(QStringLiteral("like '%O''D%'order by COLUMN_ID")));
    EXPECT_TRUE(Relatorios().isEmpty());
}

TEST_F(Analise_Test, OndeUsaCampoFalhaPeloEsqueletoEGuardaOsAnteriores)
{
    Abre(Esquema_21);
    // The report of the second fragment is a folder: it cannot be deleted.
    ASSERT_TRUE(QDir().mkdir(Pasta() + QStringLiteral("NME.txt")));
    TMotor Motor(Console, Liberacao_21({QStringLiteral("COD"), QStringLiteral("NME"), QStringLiteral("XCOD")}));
    Motor.Atu21_Onde_Usa_Campo();

    EXPECT_TRUE(Motor.Erro);
    const QString Inicio = QStringLiteral("2\r\n\r\nNão foi possível excluir o arquivo \"") +
                           QDir::toNativeSeparators(Pasta() + QStringLiteral("NME.txt")) + QStringLiteral("\": ");
    EXPECT_TRUE(Motor.Num_Err.startsWith(Inicio)) << Motor.Num_Err.toStdString();
    EXPECT_GT(Motor.Num_Err.size(), Inicio.size()) << "the system's reason is missing";
    EXPECT_EQ(Le_Bytes(Pasta() + QStringLiteral("COD.txt")), Esperado(QStringLiteral("COD.txt")));
    EXPECT_FALSE(QFile::exists(Pasta() + QStringLiteral("XCOD.txt")));
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);
}

TEST_F(Analise_Test, OndeUsaCampoSemPasta)
{
    Abre(Esquema_21);
    ASSERT_TRUE(QDir(Pasta()).removeRecursively());
    TMotor Motor(Console, Liberacao_21({QStringLiteral("NADA"), QStringLiteral("COD")}));
    Motor.Atu21_Onde_Usa_Campo();
    EXPECT_TRUE(Motor.Erro);
    EXPECT_EQ(Motor.Num_Err, QStringLiteral("2\r\n\r\nNão foi possível abrir o arquivo \"") +
                                 QDir::toNativeSeparators(Pasta() + QStringLiteral("COD.txt")) +
                                 QStringLiteral("\": No such file or directory"));
    EXPECT_FALSE(QDir(Pasta()).exists());
}

// ------------------------------------------------------------------ step 22

const QString Esquema_22 = QStringLiteral(R"(
create table ROM (NUM number(8) not null, ENT_DTA date not null, QDE number(8), PSO_LIQ number(14,4),
  PSO_BRU number(14,4), ENT_QDE number(8), ENT_PSO_LIQ number(14,4), ENT_PSO_BRU number(14,4),
  constraint ROM_PK primary key (NUM));
create table ROM_BXA (ROM_NUM number(8) not null, SEQ number(4) not null, QDE number(8), PSO_LIQ number(14,4),
  PSO_BRU number(14,4), constraint ROM_BXA_PK primary key (ROM_NUM, SEQ));
create table PDT_PED_ITE_BXA (PED_NUM number(8) not null, ITE number(4) not null, NUM number(8) not null,
  QDE number(8), PSO_LIQ number(14,4), PSO_BRU number(14,4), constraint PDT_PED_ITE_BXA_PK primary key (PED_NUM, ITE, NUM));
)");

// 103 keeps a net weight below its balance; 104 differs only in the fourth
// place; 102 has no write-offs and two boxes less; 110 sums two write-offs
// of each kind and keeps a gross weight 0,003 above; 101 balances; 90 is
// from 1999, outside the statement's dates.
const QString Dados_22 = QStringLiteral(R"(
insert into ROM values (110, to_date('05/03/2024', 'DD/MM/YYYY'), 950, 9499.75, 10450, 1000, 10000.25, 11000);
insert into ROM values (102, to_date('05/03/2024', 'DD/MM/YYYY'), 48, 500, 550, 50, 500, 550);
insert into ROM values (101, to_date('05/03/2024', 'DD/MM/YYYY'), 65, 650.15, 715.05, 100, 1000.5, 1100.25);
insert into ROM values (104, to_date('01/02/2024', 'DD/MM/YYYY'), 10, 10.0004, 10, 10, 10, 10);
insert into ROM values (103, to_date('01/02/2024', 'DD/MM/YYYY'), 40, 1234.5, 1300, 40, 1234.5678, 1300);
insert into ROM values (90, to_date('15/06/1999', 'DD/MM/YYYY'), 1, 1, 1, 2, 2, 2);
insert into ROM_BXA values (101, 1, 10, 100.1, 110);
insert into ROM_BXA values (101, 2, 5, 50.05, 55);
insert into ROM_BXA values (103, 1, 0, 0.0005, 0);
insert into ROM_BXA values (110, 1, 15, 150.1, 165.001);
insert into ROM_BXA values (110, 2, 15, 150.2, 165.002);
insert into PDT_PED_ITE_BXA values (7, 1, 101, 20, 200.2, 220.2);
insert into PDT_PED_ITE_BXA values (7, 2, 110, 12, 120.1, 120);
insert into PDT_PED_ITE_BXA values (8, 1, 110, 8, 80.1, 100);
)");

TLiberacao Liberacao_22()
{
    TLiberacao L;
    L.Atu22.Ligado = true;
    return L;
}

const QString Emp_Acentuada = QStringLiteral("AGRÍCOLA SÃO JOÃO – SUL");

TEST_F(Analise_Test, DiferencaEstoqueIgualAoEsperado)
{
    Abre(Esquema_22 + Dados_22);
    Console.lbl_Emp = Emp_Acentuada;
    Console.gg_Tot.Define_Posicao(21);
    const QString Relatorio = Pasta() + QStringLiteral("Romaneio - ") + Emp_Acentuada + QStringLiteral(".txt");
    {
        QFile Antigo(Relatorio);
        ASSERT_TRUE(Antigo.open(QIODevice::WriteOnly));
        Antigo.write(QByteArray(300, 'x'));
    }
    TMotor Motor(Console, Liberacao_22());
    Motor.Atu22_Diferenca_Estoque_Romaneio();

    EXPECT_FALSE(Motor.Erro) << Motor.Num_Err.toStdString();
    EXPECT_EQ(Le_Bytes(Relatorio), Esperado(QStringLiteral("Romaneio.txt")));

    const QStringList Romaneios = Enviados(QStringLiteral("fdqry_Funcao"));
    EXPECT_EQ(Romaneios, QStringList{QStringLiteral(
                             "select * from ROM where ENT_DTA between '01/01/01' and '31/12/30' order by ENT_DTA, NUM")});
    const QStringList Somas = Enviados(QStringLiteral("fdqry_Auxiliar"));
    ASSERT_EQ(Somas.size(), 10);
    EXPECT_EQ(Somas[0], QStringLiteral("select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU from   "
                                       "ROM_BXA where  ROM_NUM = 103"));
    EXPECT_EQ(Somas[1], QStringLiteral("select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU from   "
                                       "PDT_PED_ITE_BXA where  NUM = 103"));

    // The frame: boxes cleared, the label, the gauge over the rows, the
    // counter in lbl_Avi at every row, no tick of gg_Tot.
    EXPECT_EQ(Console.Chamadas.mid(0, 4),
              QStringList({"Desmarca_Opcoes", "Define_Par=0", "Define_Par_Maximo=100",
                           "Define_Atu=22 - DIFERENCA ESTOQUE ROMANEIO"}));
    QStringList Contador;
    for (const QString& C : Console.Chamadas)
        if (C.startsWith(QStringLiteral("Define_Avi=")))
            Contador.append(C.mid(11));
    EXPECT_EQ(Contador, QStringList({"1 de 5", "2 de 5", "3 de 5", "4 de 5", "5 de 5"}));
    EXPECT_EQ(Console.Turnos, 5);
    EXPECT_EQ(Console.gg_Par.Maximo, 5);
    EXPECT_EQ(Console.gg_Par.Posicao, 5);
    EXPECT_EQ(Console.gg_Tot.Posicao, 21);
}

TEST_F(Analise_Test, DiferencaEstoqueSemDiferencaDeixaRelatorioVazio)
{
    Abre(Esquema_22 + QStringLiteral(R"(
insert into ROM values (1, to_date('02/01/2024', 'DD/MM/YYYY'), 7, 70.5, 75, 7, 70.5, 75);
insert into ROM values (2, to_date('03/01/2024', 'DD/MM/YYYY'), 0, 0, 0, null, null, null);
insert into ROM values (3, to_date('04/01/2024', 'DD/MM/YYYY'), 2, 0.0004, 3, 4, 1.0004, 5);
insert into ROM_BXA values (3, 1, 2, 1, 2);
)"));
    TMotor Motor(Console, Liberacao_22());
    Motor.Atu22_Diferenca_Estoque_Romaneio();
    EXPECT_FALSE(Motor.Erro) << Motor.Num_Err.toStdString();
    EXPECT_EQ(Le_Bytes(Pasta() + QStringLiteral("Romaneio - E M P R E S A.txt")), QByteArray());
}

// 9 995 write-offs of 0,0001 kg: exactly 0,9995 kg, which rounds to 1 (half
// to even), so a romaneio that entered 1 kg and keeps none balances. Summed
// in binary doubles it would be 0,99949999999990..., rounded to 0,999: a
// false difference.
TEST_F(Analise_Test, DiferencaEstoqueSomaExataDeMuitasBaixas)
{
    QString Roteiro = Esquema_22 + QStringLiteral(
        "insert into ROM values (1, to_date('02/01/2024', 'DD/MM/YYYY'), 0, 0, 0, 9995, 1, 0);\n");
    for (int I = 1; I <= 9995; ++I)
        Roteiro += QStringLiteral("insert into ROM_BXA values (1, %1, 1, 0.0001, 0);\n").arg(I);
    Abre(Roteiro);
    TMotor Motor(Console, Liberacao_22());
    Motor.Atu22_Diferenca_Estoque_Romaneio();
    EXPECT_FALSE(Motor.Erro);
    EXPECT_EQ(Le_Bytes(Pasta() + QStringLiteral("Romaneio - E M P R E S A.txt")), QByteArray());
}

TEST_F(Analise_Test, DiferencaEstoqueContadorComMilhares)
{
    QString Roteiro = Esquema_22;
    for (int I = 1; I <= 1001; ++I)
        Roteiro += QStringLiteral("insert into ROM values (%1, to_date('02/01/2024', 'DD/MM/YYYY'), 1, 1, 1, 1, 1, 1);\n").arg(I);
    Abre(Roteiro);
    Esquema->Dm().FDConnection.Ao_Executar = nullptr;
    TMotor Motor(Console, Liberacao_22());
    Motor.Atu22_Diferenca_Estoque_Romaneio();
    EXPECT_FALSE(Motor.Erro);
    EXPECT_EQ(Console.lbl_Avi, QStringLiteral("1.001 de 1.001"));
    EXPECT_TRUE(Console.Chamadas.contains(QStringLiteral("Define_Avi=999 de 1.001")));
}

TEST_F(Analise_Test, DiferencaEstoqueSomaQueFalhaApagaORelatorio)
{
    Abre(Esquema_22 + Dados_22);
    const QString Relatorio = Pasta() + QStringLiteral("Romaneio - E M P R E S A.txt");
    bool Existia = false;
    // After two rows the order write-offs are gone: the third row's sum fails.
    Console.Ao_Processar = [&] {
        if (Console.Turnos == 3) {
            Esquema->Dm().FDConnection.Ao_Executar = nullptr;
            TFDQuery Q(QStringLiteral("fdqry_Teste"), Esquema->Dm().FDConnection);
            Q.SQL.Add(QStringLiteral("drop table PDT_PED_ITE_BXA"));
            Q.ExecSQL();
            Existia = QFile::exists(Relatorio);
        }
    };
    TMotor Motor(Console, Liberacao_22());
    Motor.Atu22_Diferenca_Estoque_Romaneio();

    EXPECT_TRUE(Motor.Erro);
    EXPECT_EQ(Motor.Num_Err, QStringLiteral("3\r\n\r\nORA-00942: table or view does not exist"));
    EXPECT_TRUE(Existia);
    EXPECT_FALSE(QFile::exists(Relatorio));
}

TEST_F(Analise_Test, DiferencaEstoqueSemPastaFalhaNaRodadaSemPosicao)
{
    Abre(Esquema_22 + Dados_22);
    ASSERT_TRUE(QDir(Pasta()).removeRecursively());
    Console.lbl_Emp = QStringLiteral("ORBENTA");
    Console.lbl_Atu = QStringLiteral("Atualização que será executada");
    TMotor Motor(Console, Liberacao_22());
    Motor.Executa();

    EXPECT_TRUE(Motor.Erro);
    const QString Caminho = QDir::toNativeSeparators(Pasta() + QStringLiteral("Romaneio - ORBENTA.txt"));
    EXPECT_EQ(Motor.Num_Err, QStringLiteral("\r\nNão foi possível criar o arquivo \"") + Caminho +
                                 QStringLiteral("\": No such file or directory"));
    EXPECT_TRUE(Enviados(QStringLiteral("fdqry_Funcao")).isEmpty());
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    EXPECT_TRUE(Apoio::Dialogos().Mostrados[0].Texto.contains(QStringLiteral("22 - DIFERENCA ESTOQUE ROMANEIO\r\n\r\ni = \r\n")));
    EXPECT_FALSE(QDir(Pasta()).exists());
}

} // namespace
