// Steps 19 and 20 on the catalogue of screens and its grants, the screen list
// they carry, and steps 14 to 20 switched off.
#include "common/Globais.h"
#include "platform/Plataforma.h"
#include "tests/update/Console_Gravador.h"
#include "tests/update/Dicionario.h"
#include "update/Motor.h"
#include "update/Telas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ------------------------------------------------------------ the screen list

struct TFaixa {
    int De, Ate, Quantas;
    QString Prefixo_Codigo, Prefixo_Descricao;
};
const TFaixa Faixas[] = {
    {1, 42, 40, QString(), QString()},
    {100, 209, 110, "CAD_", "Cadastro"},
    {400, 482, 83, "MVT_", "Movimento"},
    {700, 833, 134, "REL_", "Relatório"},
};

TEST(Lista_Telas, RegrasDaLista)
{
    const auto Lista = Telas();
    ASSERT_EQ(Lista.size(), 367u);
    const QRegularExpression Codigo(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)*$"));
    QMap<QString, QList<int>> Numeros_Do_Codigo;
    int Contagem[4] = {};
    int Anterior = 0;
    for (const TTela& T : Lista) {
        SCOPED_TRACE(T.Num);
        const QString Nme = T.Nme.toString(), Des = T.Des.toString();
        EXPECT_GT(T.Num, Anterior);
        Anterior = T.Num;
        Numeros_Do_Codigo[Nme].append(T.Num);

        const TFaixa* Faixa = nullptr;
        for (int F = 0; F < 4; ++F)
            if (T.Num >= Faixas[F].De && T.Num <= Faixas[F].Ate) {
                Faixa = &Faixas[F];
                ++Contagem[F];
            }
        ASSERT_NE(Faixa, nullptr) << "number outside the four bands";
        EXPECT_TRUE(Codigo.match(Nme).hasMatch()) << Nme.toStdString();
        EXPECT_LE(Nme.size(), 27);
        EXPECT_TRUE(Nme.startsWith(Faixa->Prefixo_Codigo)) << Nme.toStdString();
        EXPECT_FALSE(Des.isEmpty());
        EXPECT_LE(Des.size(), 69) << Des.toStdString();
        EXPECT_EQ(Des, Des.simplified()) << "blanks at an end or doubled: " << Des.toStdString();
        if (!Faixa->Prefixo_Descricao.isEmpty()) {
            EXPECT_TRUE(Des.startsWith(Faixa->Prefixo_Descricao + ' ')) << Des.toStdString();
        }
    }
    for (int F = 0; F < 4; ++F)
        EXPECT_EQ(Contagem[F], Faixas[F].Quantas) << Faixas[F].De;
    EXPECT_EQ(Lista.back().Num, 833);
    for (const TTela& T : Lista)
        EXPECT_TRUE(T.Num != 2 && T.Num != 33);

    // Codes are unique but for CAD_EPT, under 111 and 200.
    for (auto It = Numeros_Do_Codigo.begin(); It != Numeros_Do_Codigo.end(); ++It) {
        if (It.key() != QLatin1String("CAD_EPT")) {
            EXPECT_EQ(It.value().size(), 1) << It.key().toStdString();
        }
    }
    EXPECT_EQ(Numeros_Do_Codigo.value("CAD_EPT"), QList<int>({111, 200}));
}

TEST(Lista_Telas, LinhasCitadasComoSaoNoERP)
{
    const QMap<int, QPair<QString, QString>> Citadas = {
        {1, {"CRA_EBL", "Crachá da Embaladora"}},
        {3, {"USU_LOG", "Usuário Logados"}},
        {111, {"CAD_EPT", "Cadastro de Empreiteiro"}},
        {131, {"CAD_FRT", "Cadastro de Fruta"}},
        {200, {"CAD_EPT", "Cadastro de Empreiteiro"}},
        {205, {"CAD_TMP_AMB", "Cadastro de Tempertura Ambiente"}},
        {400, {"MVT_FIT_RCT", "Movimento Fitossanitário - Receituário"}},
        {700, {"REL_AMX_BXA", "Relatório de Almoxarifado - Baixa"}},
        {833, {"REL_CTA_CXA_ITE_CTB", QString::fromUtf16(u"Relatório de Conta Caixa \u2013 Conta Contábil")}},
    };
    int Achadas = 0;
    for (const TTela& T : Telas())
        if (Citadas.contains(T.Num)) {
            ++Achadas;
            EXPECT_EQ(T.Nme.toString(), Citadas[T.Num].first) << T.Num;
            EXPECT_EQ(T.Des.toString(), Citadas[T.Num].second) << T.Num;
        }
    EXPECT_EQ(Achadas, Citadas.size());
}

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

const QStringList Acessos_Da_Dora = {"1|DORA|5", "2|DORA|2", "3|DORA|999"};

// Every grant of step 20: each screen, branch 1 and 3, each unblocked administrator.
QStringList Acessos_Novos(int Ate_Tela = 999)
{
    QStringList Acessos;
    for (const TTela& T : Telas())
        if (T.Num <= Ate_Tela)
            for (const char* Filial : {"1", "3"})
                for (const char* Usuario : {"ANA", "BETO", "D'AVILA"})
                    Acessos.append(QStringLiteral("%1|%2|%3").arg(Filial, Usuario).arg(T.Num));
    return Acessos;
}

QStringList Ordenada(QStringList Lista)
{
    Lista.sort();
    return Lista;
}

QStringList Acessos(Apoio::Esquema& E)
{
    return Ordenada(E.Linhas("select FIL_COD, USU_IDT, TEL_NUM from USU_ACE"));
}

TLiberacao Com_Passo_20()
{
    TLiberacao L;
    L.Atu20.Ligado = true;
    return L;
}

TEST(Inclui_Tela, ReconstroiOCatalogoEAsPermissoes)
{
    Apoio::Esquema E(Esquema_Telas);
    TConsole_Gravador Console;
    Console.gg_Tot.Define_Posicao(19);
    TMotor Motor(Console, Com_Passo_20());
    Motor.Atu20_Inclui_Tela();

    ASSERT_FALSE(Motor.Erro) << Motor.Num_Err.toStdString();
    EXPECT_EQ(E.Linhas("select count(*), max(NUM) from TEL"), QStringList{"367|833"});
    EXPECT_TRUE(E.Linhas("select NUM from TEL where NUM in (2, 33, 999)").isEmpty());
    EXPECT_EQ(E.Linhas("select NUM from TEL where NME = 'CAD_EPT' order by NUM"), QStringList({"111", "200"}));
    EXPECT_EQ(E.Linhas("select NME, DES from TEL where NUM = 833"),
              QStringList{QString::fromUtf16(u"REL_CTA_CXA_ITE_CTB|Relatório de Conta Caixa \u2013 Conta Contábil")});
    QStringList Tel_Esperado;
    for (const TTela& T : Telas())
        Tel_Esperado.append(QString::number(T.Num) + '|' + T.Nme.toString() + '|' + T.Des.toString());
    EXPECT_EQ(E.Linhas("select NUM, NME, DES from TEL order by NUM"), Tel_Esperado);

    // The blocked administrator lost every grant; the others have exactly
    // the new ones; DORA keeps hers, also on screens the catalogue lacks.
    EXPECT_EQ(Acessos(E), Ordenada(Acessos_Novos() + Acessos_Da_Dora));

    // 2 + 367 x (2 + 2 branches x (1 + 3 administrators)) statements.
    ASSERT_EQ(E.Enviados.size(), 2 + 367 * (2 + 2 * (1 + 3)));
    EXPECT_EQ(E.Textos().mid(0, 12), QStringList({
        "fdqry_Atualiza: delete from USU_ACE where USU_IDT = (select IDT from USU where IDT = USU_ACE.USU_IDT and ADM = 'Sim')",
        "fdqry_Atualiza: delete from TEL",
        "fdqry_Funcao: insert into TEL (NUM, NME, DES) values (1, 'CRA_EBL', 'Crachá da Embaladora')",
        "fdqry_Funcao: select COD as FIL_COD from FIL where CTL_EST = 'Sim' order by COD",
        "fdqry_Auxiliar: select IDT from USU where ADM = 'Sim' and BLQ = 'Não' order by IDT",
        "fdqry_Atualiza: insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'ANA', 1)",
        "fdqry_Atualiza: insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'BETO', 1)",
        "fdqry_Atualiza: insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'D''AVILA', 1)",
        "fdqry_Auxiliar: select IDT from USU where ADM = 'Sim' and BLQ = 'Não' order by IDT",
        "fdqry_Atualiza: insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (3, 'ANA', 1)",
        "fdqry_Atualiza: insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (3, 'BETO', 1)",
        "fdqry_Atualiza: insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (3, 'D''AVILA', 1)",
    }));

    // The gauge runs from 1 to 999; one message turn per pass.
    EXPECT_EQ(Console.Chamadas.mid(0, 3), QStringList({"Define_Par=1", "Define_Par_Maximo=999", "Define_Atu=20 - INCLUI TELA"}));
    EXPECT_EQ(Console.gg_Par.Maximo, 999);
    EXPECT_EQ(Console.gg_Par.Posicao, 999);
    EXPECT_EQ(Console.Turnos, 999);
    EXPECT_EQ(Console.gg_Tot.Posicao, 20);
}

// No branch keeps stock, or no administrator is unblocked: the screens come,
// no grant does, and every administrator has lost every grant.
TEST(Inclui_Tela, SemFilialOuSemAdministradorNenhumaPermissao)
{
    for (const char* Ajuste : {"update FIL set CTL_EST = 'Não';", "update USU set BLQ = 'Sim' where ADM = 'Sim';"}) {
        SCOPED_TRACE(Ajuste);
        Apoio::Esquema E(Esquema_Telas + QString::fromUtf8(Ajuste));
        TConsole_Gravador Console;
        TMotor Motor(Console, Com_Passo_20());
        Motor.Atu20_Inclui_Tela();

        EXPECT_FALSE(Motor.Erro) << Motor.Num_Err.toStdString();
        EXPECT_EQ(E.Linhas("select count(*) from TEL"), QStringList{"367"});
        EXPECT_EQ(Acessos(E), Acessos_Da_Dora);
    }
}

TEST(Inclui_Tela, FalhaNasPermissoesDaTela5)
{
    // BETO's grant on screen 5 is refused: ANA's on branch 1 went in before it.
    Apoio::Esquema E(Esquema_Telas +
                     "alter table USU_ACE add constraint USU_ACE_CK check (TEL_NUM <> 5 or USU_IDT <> 'BETO');");
    TConsole_Gravador Console;
    TMotor Motor(Console, Com_Passo_20());
    Motor.Num_Err = QStringLiteral("anterior");
    Motor.Atu20_Inclui_Tela();

    EXPECT_TRUE(Motor.Erro);
    EXPECT_TRUE(Motor.Num_Err.startsWith("6\r\n\r\nORA-02290: check constraint (VERGALIA.USU_ACE_CK) violated"))
        << Motor.Num_Err.toStdString();
    EXPECT_EQ(E.Linhas("select NUM from TEL order by NUM"), QStringList({"1", "3", "4", "5"}));
    EXPECT_EQ(Acessos(E), Ordenada(Acessos_Novos(4) + Acessos_Da_Dora + QStringList{"1|ANA|5"}));
    EXPECT_EQ(Console.gg_Par.Posicao, 6);
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);
}

TEST(Inclui_Tela, FalhaNaUltimaTelaMostraAPassagemSeguinte)
{
    Apoio::Esquema E(Esquema_Telas + "alter table TEL add constraint TEL_CK check (NUM <> 833);");
    TConsole_Gravador Console;
    TMotor Motor(Console, Com_Passo_20());
    Motor.Atu20_Inclui_Tela();
    EXPECT_TRUE(Motor.Num_Err.startsWith("834\r\n\r\nORA-02290")) << Motor.Num_Err.toStdString();
    EXPECT_EQ(E.Linhas("select count(*), max(NUM) from TEL"), QStringList{"366|832"});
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
    EXPECT_EQ(E.Textos(), QStringList({"fdqry_Atualiza: delete from USU_ACE where TEL_NUM = '5'",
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
