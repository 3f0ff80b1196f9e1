// Schema tests and DDL operations: the exact statements they send on the
// shared query, and what they answer and change in the embedded database.

#include "tests/update/Dicionario.h"
#include "update/Primitivas.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// CLI: key CLI_PK and three columns; ABC: no constraint; OBS: a not-null
// (check) constraint only; LOG_ACE: an index only; PED: key PED_PK and a second index.
const QString Roteiro = QStringLiteral(R"(
create table CLI (COD number(5), NME varchar2(40), NME_FAN varchar2(40));
alter table CLI add constraint CLI_PK primary key (COD);
insert into CLI values (1, 'Sítio Boa Vista', 'Boa Vista');
create table ABC (COD number(5), FIL number(3), NME varchar2(20));
create table OBS (COD number(5), TXT varchar2(100) not null);
create table LOG_ACE (COD number(5), DTA date);
create index LOG_ACE_DTA on LOG_ACE (DTA);
create table PED (COD number(5), DTA date);
alter table PED add constraint PED_PK primary key (COD);
create index PED_DTA on PED (DTA);
create sequence SEQ_CLI start with 1;
)");

const QString Funcao = QStringLiteral("fdqry_Funcao");

struct TCaso_Comando {
    const char* Nome;
    std::function<void(TPrimitivas&)> Acao;
    QStringList Esperados;           // every statement, in order, all on fdqry_Funcao
    bool Recusado;                   // the database refuses the last statement
};

TEST(Primitivas, EnviamOsComandosExatosNaConsultaCompartilhada)
{
    const QList<TCaso_Comando> Casos = {
        {"Existe_Tabela", [](TPrimitivas& P) { EXPECT_TRUE(P.Existe_Tabela("CLI")); },
         {"select TABLE_NAME from USER_TABLES where TABLE_NAME = 'CLI'"}, false},
        {"Existe_Campo", [](TPrimitivas& P) { EXPECT_TRUE(P.Existe_Campo("CLI", "NME")); },
         {"select COLUMN_NAME from USER_TAB_COLUMNS where TABLE_NAME = 'CLI'"}, false},
        {"Existe_Restricao", [](TPrimitivas& P) { EXPECT_TRUE(P.Existe_Restricao("CLI")); },
         {"select CONSTRAINT_NAME from USER_CONSTRAINTS where TABLE_NAME = 'CLI'"}, false},
        {"Existe_Indice", [](TPrimitivas& P) { EXPECT_TRUE(P.Existe_Indice("CLI")); },
         {"select INDEX_NAME from USER_INDEXES where TABLE_NAME = 'CLI'"}, false},
        {"Existe_Sequencia", [](TPrimitivas& P) { EXPECT_TRUE(P.Existe_Sequencia("SEQ_CLI")); },
         {"select SEQUENCE_NAME from USER_SEQUENCES where SEQUENCE_NAME = 'SEQ_CLI'"}, false},
        {"Cria_Tabela", [](TPrimitivas& P) { P.Cria_Tabela("NOV", "COD number(5), NME varchar2(40) default 'X'"); },
         {"create table NOV (COD number(5), NME varchar2(40) default 'X')"}, false},
        {"Exclui_Tabela", [](TPrimitivas& P) { P.Exclui_Tabela("CLI"); }, {"drop table CLI purge"}, false},
        {"Renomeia_Tabela", [](TPrimitivas& P) { P.Renomeia_Tabela("CLI", "CLIENTE"); }, {"rename CLI to CLIENTE"}, false},
        {"Cria_Chave_Primaria", [](TPrimitivas& P) { P.Cria_Chave_Primaria("ABC", "COD,FIL"); },
         {"alter table ABC add constraint ABC_PK  primary key (COD,FIL)"}, false},
        {"Exclui_Chave_Primaria", [](TPrimitivas& P) { P.Exclui_Chave_Primaria("CLI"); },
         {"alter table CLI drop constraint CLI_PK ", "select INDEX_NAME from USER_INDEXES where TABLE_NAME = 'CLI'"},
         false},
        {"Exclui_Chave_Primaria com outro índice", [](TPrimitivas& P) { P.Exclui_Chave_Primaria("PED"); },
         {"alter table PED drop constraint PED_PK ", "select INDEX_NAME from USER_INDEXES where TABLE_NAME = 'PED'",
          "drop index PED_PK "},
         true},
        {"Exclui_Chave_Primaria sem chave", [](TPrimitivas& P) { P.Exclui_Chave_Primaria("OBS"); },
         {"alter table OBS drop constraint OBS_PK "}, true},
        {"Exclui_Sequencia", [](TPrimitivas& P) { P.Exclui_Sequencia("SEQ_CLI"); }, {"drop sequence SEQ_CLI"}, false},
        {"Renomeia_Sequencia", [](TPrimitivas& P) { P.Renomeia_Sequencia("SEQ_CLI", "SEQ_CLIENTE"); },
         {"rename SEQ_CLI to SEQ_CLIENTE"}, false},
        {"Renomeia_Campo", [](TPrimitivas& P) { P.Renomeia_Campo("CLI", "NME", "NME_CLI"); },
         {"alter table CLI rename column NME to NME_CLI"}, false},
        {"Exclui_Campo", [](TPrimitivas& P) { P.Exclui_Campo("CLI", "NME_FAN"); },
         {"alter table CLI drop column NME_FAN"}, false},
        // A quote in a name: doubled inside the literal of a test, untouched in DDL.
        {"Existe_Tabela com aspa", [](TPrimitivas& P) { EXPECT_FALSE(P.Existe_Tabela("O'BRIEN")); },
         {"select TABLE_NAME from USER_TABLES where TABLE_NAME = 'O''BRIEN'"}, false},
        {"Existe_Campo com aspa", [](TPrimitivas& P) { EXPECT_FALSE(P.Existe_Campo("O'BRIEN", "D'AGUA")); },
         {"select COLUMN_NAME from USER_TAB_COLUMNS where TABLE_NAME = 'O''BRIEN'"}, false},
        {"Existe_Sequencia com aspas", [](TPrimitivas& P) { EXPECT_FALSE(P.Existe_Sequencia("'S'")); },
         {"select SEQUENCE_NAME from USER_SEQUENCES where SEQUENCE_NAME = '''S'''"}, false},
        {"Exclui_Tabela com aspa", [](TPrimitivas& P) { P.Exclui_Tabela("O'BRIEN"); }, {"drop table O'BRIEN purge"}, true},
        {"Exclui_Campo com aspa", [](TPrimitivas& P) { P.Exclui_Campo("CLI", "D'AGUA"); },
         {"alter table CLI drop column D'AGUA"}, true},
    };

    for (const TCaso_Comando& Caso : Casos) {
        SCOPED_TRACE(Caso.Nome);
        Apoio::Esquema E(Roteiro);
        TPrimitivas P(E.Dm().fdqry_Funcao);
        QString Mensagem;
        try {
            Caso.Acao(P);
        } catch (const EDatabaseError& Erro) {
            Mensagem = Erro.Message;
        }
        QStringList Consultas, Textos;
        for (const auto& [Consulta, Texto] : E.Enviados) {
            Consultas.append(Consulta);
            Textos.append(Texto);
        }
        EXPECT_EQ(Textos, Caso.Esperados);
        EXPECT_EQ(Consultas, QStringList(Caso.Esperados.size(), Funcao));
        if (Caso.Recusado)
            EXPECT_TRUE(Mensagem.startsWith("ORA-")) << Mensagem.toStdString();
        else
            EXPECT_EQ(Mensagem, QString());
    }
}

TEST(Primitivas, TestesComparamNomesExatamente)
{
    Apoio::Esquema E(Roteiro);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    EXPECT_TRUE(P.Existe_Tabela("CLI"));
    EXPECT_FALSE(P.Existe_Tabela("cli"));
    EXPECT_FALSE(P.Existe_Tabela("CL"));
    EXPECT_FALSE(P.Existe_Tabela(""));
    EXPECT_TRUE(P.Existe_Sequencia("SEQ_CLI"));
    EXPECT_FALSE(P.Existe_Sequencia("seq_cli"));
    EXPECT_FALSE(P.Existe_Sequencia(""));

    struct {
        const char* Tabela;
        const char* Campo;
        bool Existe;
    } const Campos[] = {
        {"CLI", "COD", true},          // first row
        {"CLI", "NME_FAN", true},      // last row: the walk goes on past the others
        {"CLI", "NME", true},
        {"CLI", "nme", false},         // differs only in case
        {"CLI", "NM", false},          // only the beginning of NME and NME_FAN
        {"CLI", "NME_FANTASIA", false},
        {"CLI", "NME ", false},
        {"CLI", "", false},
        {"cli", "COD", false},
        {"XYZ", "COD", false},         // no such table
    };
    for (const auto& C : Campos)
        EXPECT_EQ(P.Existe_Campo(C.Tabela, C.Campo), C.Existe) << C.Tabela << "." << C.Campo;
}

TEST(Primitivas, RestricaoEIndiceDeQualquerEspecie)
{
    Apoio::Esquema E(Roteiro);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    EXPECT_TRUE(P.Existe_Restricao("CLI"));
    EXPECT_TRUE(P.Existe_Restricao("OBS"));     // a not-null check, no key
    EXPECT_FALSE(P.Existe_Restricao("ABC"));
    EXPECT_FALSE(P.Existe_Restricao("LOG_ACE"));
    EXPECT_FALSE(P.Existe_Restricao("cli"));

    EXPECT_TRUE(P.Existe_Indice("CLI"));        // the key's own index
    EXPECT_TRUE(P.Existe_Indice("LOG_ACE"));    // an index of another name
    EXPECT_FALSE(P.Existe_Indice("OBS"));
    EXPECT_FALSE(P.Existe_Indice("XYZ"));
}

TEST(Primitivas, ChavePrimariaCriadaEExcluida)
{
    Apoio::Esquema E(Roteiro);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    P.Cria_Chave_Primaria("ABC", "COD,FIL");
    EXPECT_EQ(E.Restricoes("ABC"), QStringList{"ABC_PK|P"});
    EXPECT_EQ(E.Indices("ABC"), QStringList{"ABC_PK"});
    EXPECT_EQ(E.Linhas("select COLUMN_NAME, POSITION from USER_CONS_COLUMNS where CONSTRAINT_NAME = 'ABC_PK' "
                       "order by POSITION"),
              (QStringList{"COD|1", "FIL|2"}));

    // The key's index goes with the constraint, so no index is left to drop.
    E.Enviados.clear();
    P.Exclui_Chave_Primaria("ABC");
    EXPECT_EQ(E.Enviados.size(), 2);
    EXPECT_EQ(E.Restricoes("ABC"), QStringList());
    EXPECT_EQ(E.Indices("ABC"), QStringList());
}

TEST(Primitivas, ExcluiChavePrimariaRecusaTabelaSemChave)
{
    Apoio::Esquema E(Roteiro);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    ASSERT_TRUE(P.Existe_Restricao("OBS"));
    try {
        P.Exclui_Chave_Primaria("OBS");
        ADD_FAILURE() << "a table without OBS_PK was accepted";
    } catch (const EDatabaseError& Erro) {
        EXPECT_TRUE(Erro.Message.startsWith("ORA-02443")) << Erro.Message.toStdString();
    }
    EXPECT_EQ(E.Linhas("select CONSTRAINT_TYPE from USER_CONSTRAINTS where TABLE_NAME = 'OBS'"), QStringList{"C"});
}

TEST(Primitivas, ExcluiChavePrimariaDerrubaIndiceInexistentePorNome)
{
    Apoio::Esquema E(Roteiro);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // The constraint goes; PED_DTA answers the index test, and the drop of
    // PED_PK, gone with its constraint, is refused.
    try {
        P.Exclui_Chave_Primaria("PED");
        ADD_FAILURE() << "drop index PED_PK was accepted";
    } catch (const EDatabaseError& Erro) {
        EXPECT_TRUE(Erro.Message.startsWith("ORA-01418")) << Erro.Message.toStdString();
    }
    EXPECT_EQ(E.Restricoes("PED"), QStringList());
    EXPECT_EQ(E.Indices("PED"), QStringList{"PED_DTA"});
}

TEST(Primitivas, ExcluiChavePrimariaDerrubaOIndiceQueSobrevive)
{
    // A key built on an index made before it: the index outlives the
    // constraint and the third exchange drops it.
    Apoio::Esquema E(Roteiro + "create unique index ABC_PK on ABC (COD);\n"
                               "alter table ABC add constraint ABC_PK primary key (COD);\n");
    TPrimitivas P(E.Dm().fdqry_Funcao);

    P.Exclui_Chave_Primaria("ABC");

    ASSERT_EQ(E.Enviados.size(), 3);
    EXPECT_EQ(E.Enviados.at(2).second, "drop index ABC_PK ");
    EXPECT_EQ(E.Restricoes("ABC"), QStringList());
    EXPECT_EQ(E.Indices("ABC"), QStringList());
}

TEST(Primitivas, DdlMudaOEsquema)
{
    Apoio::Esquema E(Roteiro);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    P.Cria_Tabela("NOV", "COD number(5), DTA date");
    EXPECT_EQ(E.Colunas("NOV"), (QStringList{"COD|NUMBER", "DTA|DATE"}));

    P.Renomeia_Tabela("NOV", "NOVA");
    EXPECT_FALSE(E.Tabela("NOV"));
    EXPECT_TRUE(E.Tabela("NOVA"));

    P.Exclui_Tabela("NOVA");
    EXPECT_FALSE(E.Tabela("NOVA"));
    // Purged: the name is free at once.
    P.Cria_Tabela("NOVA", "COD number(5)");
    EXPECT_TRUE(E.Tabela("NOVA"));

    P.Renomeia_Campo("CLI", "NME", "NME_CLI");
    P.Exclui_Campo("CLI", "NME_FAN");
    EXPECT_EQ(E.Colunas("CLI"), (QStringList{"COD|NUMBER", "NME_CLI|VARCHAR2"}));
    EXPECT_EQ(E.Linhas("select COD, NME_CLI from CLI"), QStringList{"1|Sítio Boa Vista"});

    P.Renomeia_Sequencia("SEQ_CLI", "SEQ_CLIENTE");
    EXPECT_FALSE(E.Sequencia("SEQ_CLI"));
    EXPECT_TRUE(E.Sequencia("SEQ_CLIENTE"));
    P.Exclui_Sequencia("SEQ_CLIENTE");
    EXPECT_FALSE(E.Sequencia("SEQ_CLIENTE"));
}

TEST(Primitivas, ErroDoBancoChegaAoChamador)
{
    Apoio::Esquema E(Roteiro);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    struct {
        const char* Nome;
        std::function<void()> Acao;
        const char* Codigo;
    } const Casos[] = {
        {"tabela ausente", [&] { P.Exclui_Tabela("XYZ"); }, "ORA-00942"},
        {"nome já usado", [&] { P.Cria_Tabela("CLI", "COD number(5)"); }, "ORA-00955"},
        {"sequência ausente", [&] { P.Exclui_Sequencia("SEQ_XYZ"); }, "ORA-02289"},
        {"coluna ausente", [&] { P.Renomeia_Campo("CLI", "XYZ", "ABC"); }, "ORA-00904"},
    };
    for (const auto& Caso : Casos) {
        try {
            Caso.Acao();
            ADD_FAILURE() << Caso.Nome << ": accepted";
        } catch (const EDatabaseError& Erro) {
            EXPECT_TRUE(Erro.Message.startsWith(Caso.Codigo)) << Caso.Nome << ": " << Erro.Message.toStdString();
        }
    }
}

} // namespace
