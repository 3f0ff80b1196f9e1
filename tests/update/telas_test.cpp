// Step 19 on the catalogue of screens and its grants, and steps 14 to 20
// switched off.
#include "common/Globais.h"
#include "platform/Plataforma.h"
#include "tests/update/Console_Gravador.h"
#include "tests/update/Dicionario.h"
#include "update/Motor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ------------------------------------------------------------ the catalogue

// Branches 1 and 3 keep stock, 2 does not. ANA, BETO and D'AVILA are
// unblocked administrators, CAIO a blocked one, DORA no administrator.
const QString Esquema_Telas = QStringLiteral(R"(
create table TEL (NUM number(3) not null, NME varchar2(30) not null, DES varchar2(100),
  constraint TEL_PK primary key (NUM));
create table USU_ACE (FIL_COD number(3) not null, USU_IDT varchar2(15) not null, TEL_NUM number(3) not null,
  constraint USU_ACE_PK primary key (FIL_COD, USU_IDT, TEL_NUM));
create table USU (IDT varchar2(15) not null, ADM varchar2(3 char), BLQ varchar2(3 char), constraint USU_PK primary key (IDT));
create table FIL (COD number(3) not null, NME varchar2(40), CTL_EST varchar2(3 char), constraint FIL_PK primary key (COD));
insert into FIL values (1, 'Matriz', 'Sim');
insert into FIL values (2, 'Escritório', 'Não');
insert into FIL values (3, 'Packing Sul', 'Sim');
insert into USU values ('BETO', 'Sim', 'Não');
insert into USU values ('ANA', 'Sim', 'Não');
insert into USU values ('CAIO', 'Sim', 'Sim');
insert into USU values ('DORA', 'Não', 'Não');
insert into USU values ('D''AVILA', 'Sim', 'Não');
insert into TEL values (2, 'TELA_VELHA', 'Tela que saiu');
insert into TEL values (5, 'EXC_ETQ_BXA', 'Descrição antiga');
insert into TEL values (999, 'OUTRA', 'Fora do catálogo novo');
insert into USU_ACE values (1, 'ANA', 2);
insert into USU_ACE values (2, 'ANA', 5);
insert into USU_ACE values (1, 'CAIO', 5);
insert into USU_ACE values (1, 'DORA', 5);
insert into USU_ACE values (3, 'DORA', 999);
insert into USU_ACE values (2, 'DORA', 2);
)");

QStringList Ordenada(QStringList Lista)
{
    Lista.sort();
    return Lista;
}

QStringList Acessos(Apoio::Esquema& E)
{
    return Ordenada(E.Linhas("select FIL_COD, USU_IDT, TEL_NUM from USU_ACE"));
}

// ------------------------------------------------------------ step 19

TEST(Exclui_Tela, DuasExclusoesPorNumeroEmOrdem)
{
    Apoio::Esquema E(Esquema_Telas);
    TLiberacao L;
    L.Atu19.Ligado = true;
    L.Atu19.Itens[1] = 5;
    L.Atu19.Itens[40] = 2;
    TConsole_Gravador Console;
    TMotor Motor(Console, L);
    Motor.Atu19_Exclui_Tela();

    EXPECT_FALSE(Motor.Erro) << Motor.Num_Err.toStdString();
    QStringList Textos;
    for (const auto& Par : E.Enviados)
        Textos.append(Par.first + ": " + Par.second);
    EXPECT_EQ(Textos, QStringList({"fdqry_Atualiza: delete from USU_ACE where TEL_NUM = '5'",
                                   "fdqry_Atualiza: delete from TEL where NUM = '5'",
                                   "fdqry_Atualiza: delete from USU_ACE where TEL_NUM = '2'",
                                   "fdqry_Atualiza: delete from TEL where NUM = '2'"}));
    EXPECT_EQ(E.Linhas("select NUM from TEL"), QStringList{"999"});
    EXPECT_EQ(E.Linhas("select FIL_COD, USU_IDT, TEL_NUM from USU_ACE"), QStringList{"3|DORA|999"});
    EXPECT_EQ(Console.Rotulos(), QStringList{"19 - EXCLUI TELA"});
    EXPECT_EQ(Console.Turnos, 100);
}

// ------------------------------------------------------------ switched off

// Steps 14 to 20 with items but switched off: no file, no table, no label, no gauge.
TEST(Passos_14_a_20, DesligadosNaoTocamEmNada)
{
    QTemporaryDir Raiz;
    const QString Caminho = Raiz.path();
    plataforma::Plataforma().Raiz_Unidade = [Caminho] { return Caminho; };
    ASSERT_TRUE(QDir(Caminho).mkpath("Dados"));
    for (const char* Nome : {"Dados/velho.exe", "Dados/cadastro.old"}) {
        QFile F(Caminho + '/' + Nome);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    }
    Apoio::Esquema E(Esquema_Telas + "create table CLI (COD number(5), NME varchar2(20));\n"
                                     "insert into CLI values (1, 'abc');");
    const QStringList Tel_Antes = E.Linhas("select * from TEL order by NUM");
    const QStringList Acessos_Antes = Acessos(E);

    TLiberacao L;
    L.Atu14.Itens[1] = QStringLiteral("C:\\Dados\\velho.exe");
    L.Atu15.Itens[1] = {QStringLiteral("C:\\Dados\\"), "old", ".", "bak"};
    L.Atu16.Itens[1] = {"CLI", "COD", "NME", "1 = 1", "abc", "x", "COD = 1"};
    L.Atu17.Itens[1] = L.Atu18.Itens[1] = 1;
    L.Atu19.Itens[1] = 5;
    TConsole_Gravador Console;
    TMotor Motor(Console, L);
    Motor.Num_Err = QStringLiteral("antes");
    for (int N = 14; N <= 20; ++N)
        (Motor.*TMotor::Sequencia()[N - 1])();

    EXPECT_TRUE(Console.Chamadas.isEmpty()) << Console.Chamadas.join(", ").toStdString();
    EXPECT_FALSE(Motor.Erro);
    EXPECT_EQ(Motor.Num_Err, QStringLiteral("antes"));
    EXPECT_TRUE(E.Enviados.isEmpty());
    EXPECT_EQ(QDir(Caminho + "/Dados").entryList(QDir::Files, QDir::Name), QStringList({"cadastro.old", "velho.exe"}));
    EXPECT_EQ(E.Linhas("select * from TEL order by NUM"), Tel_Antes);
    EXPECT_EQ(Acessos(E), Acessos_Antes);
    EXPECT_EQ(E.Linhas("select NME from CLI"), QStringList{"abc"});
    plataforma::Plataforma() = plataforma::Servicos_Padrao();
}

} // namespace
