// Step 16: a text replaced inside a column, through the engine, on the
// embedded database.
#include "common/Globais.h"
#include "tests/update/Console_Gravador.h"
#include "tests/update/Dicionario.h"
#include "update/Motor.h"
#include "update/Textos_Mnt.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

const QString Esquema_Cli = QStringLiteral(R"(
create table CLI (COD number(5) not null, NME varchar2(20), GRP number(2), constraint CLI_PK primary key (COD));
insert into CLI values (1, 'ABCabc', 1);
insert into CLI values (2, 'sem nada', 1);
insert into CLI values (3, 'Ação abc', 1);
insert into CLI values (4, 'abc de fora', 2);
insert into CLI values (5, null, 1);
)");

TItem_Substitui_String Item(const QString& Filtro, const QString& Ant, const QString& Nov, const QString& Condicao)
{
    return {QStringLiteral("CLI"), QStringLiteral("COD"), QStringLiteral("NME"), Filtro, Ant, Nov, Condicao};
}

struct TRodada {
    bool Erro;
    QString Num_Err;
};

TRodada Roda(TConsole_Gravador& Console, const QMap<int, TItem_Substitui_String>& Itens)
{
    TLiberacao L;
    L.Atu16.Ligado = true;
    for (auto It = Itens.begin(); It != Itens.end(); ++It)
        L.Atu16.Itens[It.key()] = It.value();
    TMotor Motor(Console, L);
    Motor.Atu16_Substitui_String();
    return {Motor.Erro, Motor.Num_Err};
}

const QStringList Antes = {"1|ABCabc", "2|sem nada", "3|Ação abc", "4|abc de fora", "5|"};

TEST(Substitui, CadaOcorrenciaSemConsiderarMaiusculas)
{
    struct TCaso {
        QString Valor, Ant, Nov, Like, Esperado;
    };
    const TCaso Casos[] = {
        {"ABCabc", "abc", "x", "'%ABC%'", "xx"},
        {"Ação abc", "aÇÃo", "Opção", "'%AÇÃO%'", "Opção abc"},     // the locale's capitals, accents included
        {"copo d'água", "D'ÁGUA", "de leite", "'%D''ÁGUA%'", "copo de leite"},
        {"Fazenda", "zen", "O'B", "'%ZEN%'", "FaO'Bda"},
        // No old text: the value stays as it is (QString::replace would put
        // the new text between every two characters).
        {"abc", "", "x", "'%%'", "abc"},
    };
    for (const TCaso& Caso : Casos) {
        SCOPED_TRACE(Caso.Valor.toStdString());
        Apoio::Esquema E(QStringLiteral("create table CLI (COD number(5), NME varchar2(20), GRP number(2));\n"
                                        "insert into CLI values (7, '%1', 1);")
                             .arg(QString(Caso.Valor).replace('\'', "''")));
        TConsole_Gravador Console;
        const TRodada R = Roda(Console, {{1, Item("GRP = 1", Caso.Ant, Caso.Nov, "COD = 7")}});

        EXPECT_FALSE(R.Erro) << R.Num_Err.toStdString();
        EXPECT_EQ(E.Linhas("select NME from CLI"), QStringList{Caso.Esperado});
        QString Novo = Caso.Esperado;
        EXPECT_EQ(E.Textos(), QStringList({
                                   "fdqry_Funcao: select COD, NME from CLI where GRP = 1 and upper(NME) like " +
                                       Caso.Like + " order by COD",
                                   "fdqry_Auxiliar: select COD from CLI where COD = 7",
                                   "fdqry_Atualiza: update CLI set NME = '" + Novo.replace('\'', "''") +
                                       "' where COD = 7",
                               }));
    }
}

TEST(Substitui, SoLinhasQueContemOTextoSaoLidas)
{
    Apoio::Esquema E(Esquema_Cli);
    TConsole_Gravador Console;
    // Rows 1 and 4 hold "abc" too, but the filter leaves them out; row 3 is
    // the only row of group 1 whose capitals hold "AÇÃO".
    const TRodada R = Roda(Console, {{1, Item("GRP = 1 and COD > 1", "ação", "Opção", "COD = 3")}});

    EXPECT_FALSE(R.Erro) << R.Num_Err.toStdString();
    EXPECT_EQ(E.Linhas("select COD, NME from CLI order by COD"),
              QStringList({"1|ABCabc", "2|sem nada", "3|Opção abc", "4|abc de fora", "5|"}));
    EXPECT_EQ(E.Enviados.size(), 3);
    EXPECT_EQ(Console.Rotulos(), QStringList{"16 - SUBSTITUI STRING"});
    EXPECT_EQ(Console.Turnos, 100);
}

TEST(Substitui, FalhaDoBancoParaOPassoEMantemOQueJaFoiGravado)
{
    Apoio::Esquema E(Esquema_Cli);
    TConsole_Gravador Console;
    const TRodada R = Roda(Console, {{1, Item("COD = 1", "abc", "x", "COD = 1")},
                                     // too long for NME varchar2(20)
                                     {2, Item("COD = 3", "abc", "um texto bem comprido", "COD = 3")},
                                     {3, Item("COD = 4", "abc", "x", "COD = 4")}});

    EXPECT_TRUE(R.Erro);
    EXPECT_TRUE(R.Num_Err.startsWith("2\r\n\r\nORA-12899: value too large for column")) << R.Num_Err.toStdString();
    EXPECT_EQ(E.Linhas("select COD, NME from CLI order by COD"),
              QStringList({"1|xx", "2|sem nada", "3|Ação abc", "4|abc de fora", "5|"}));
    EXPECT_EQ(Console.Turnos, 2);
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);
}

// The update writes by the item's condition, which must select the row just
// read and no other; otherwise the step stops before that row is written.
TEST(Substitui, CondicaoQueNaoSelecionaSoALinhaLidaERecusada)
{
    struct TCaso {
        QString Filtro, Condicao;
        QStringList Depois;
        QString Chave;
    };
    const TCaso Casos[] = {
        // Three rows of group 1 answer the condition: none is written.
        {"GRP = 1", "GRP = 1", Antes, "1"},
        // Row 1 is written; row 3 would be written over row 1.
        {"COD in (1, 3)", "COD = 1", {"1|xx", "2|sem nada", "3|Ação abc", "4|abc de fora", "5|"}, "3"},
        // No row answers the condition.
        {"COD = 1", "COD = 99", Antes, "1"},
    };
    for (const TCaso& Caso : Casos) {
        SCOPED_TRACE(Caso.Condicao.toStdString());
        Apoio::Esquema E(Esquema_Cli);
        TConsole_Gravador Console;
        const TRodada R = Roda(Console, {{4, Item(Caso.Filtro, "abc", "x", Caso.Condicao)}});

        EXPECT_TRUE(R.Erro);
        EXPECT_EQ(R.Num_Err, "4\r\n\r\n" + Txt_Err_Condicao_Linha.arg("CLI", "COD", Caso.Chave, Caso.Condicao));
        EXPECT_EQ(E.Linhas("select COD, NME from CLI order by COD"), Caso.Depois);
    }
    EXPECT_EQ(Txt_Err_Condicao_Linha.arg("CLI", "COD", "3", "COD = 1"),
              QStringLiteral("Tabela CLI, linha de COD = 3: a condição de atualização \"COD = 1\" não seleciona "
                             "somente esta linha; a linha não foi alterada."));
}

} // namespace
