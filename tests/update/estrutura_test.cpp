// Per-item procedures of the structural and removal steps, applied to small
// schemas and checked through the data dictionary.

#include "common/Globais.h"
#include "platform/Plataforma.h"
#include "tests/update/Console_Gravador.h"
#include "tests/update/Dicionario.h"
#include "update/Itens.h"
#include "update/Motor.h"
#include "update/Primitivas.h"

#include <gtest/gtest.h>

namespace {

// Runs the action and returns the message of an EDatabaseError it throws, or an empty string when
// it returns normally. Any other exception goes on to the caller. Tests check the 'ORA-' prefix of
// the result.
QString Mensagem_De(const std::function<void()>& Acao)
{
    try {
        Acao();
    } catch (const EDatabaseError& Erro) {
        return Erro.Message;
    }
    return QString();
}

// --------------------------------------------------------------- step 01

const QString Roteiro_01 = QStringLiteral(R"(
create table CLI_ANT (COD number(5), FIL number(3), NME varchar2(40));
alter table CLI_ANT add constraint CLI_ANT_PK primary key (COD);
insert into CLI_ANT values (1, 1, 'Fazenda Santa Luzia');
insert into CLI_ANT values (2, 1, 'Packing Vale do São Francisco');
)");

// The item is old name, new name and key fields. The table is renamed, its old key CLI_ANT_PK
// gives way to CLI_PK on the listed fields with an index of the same name, and the rows are kept.
TEST(Estrutura, RenomeiaTabelaComNovaChave)
{
    Apoio::Esquema E(Roteiro_01);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    Aplica_Renomeia_Tabela(P, {"CLI_ANT", "CLI", "COD,FIL"});

    EXPECT_FALSE(E.Tabela("CLI_ANT"));
    EXPECT_EQ(E.Restricoes("CLI"), QStringList{"CLI_PK|P"});
    EXPECT_EQ(E.Indices("CLI"), QStringList{"CLI_PK"});
    EXPECT_EQ(E.Linhas("select COD, NME from CLI order by COD"),
              (QStringList{"1|Fazenda Santa Luzia", "2|Packing Vale do São Francisco"}));

    // Again: the old table is gone, the new one gets its key added once more,
    // which the database refuses (the exact error: RenomeiaTabelaDuasVezes below).
    E.Enviados.clear();
    // Enviados was cleared so Textos holds only this second pass, which finds no CLI_ANT and
    // renames nothing but still adds the key to CLI.
    const QString Erro = Mensagem_De([&] { Aplica_Renomeia_Tabela(P, {"CLI_ANT", "CLI", "COD,FIL"}); });
    EXPECT_TRUE(Erro.startsWith("ORA-")) << Erro.toStdString();
    // The double space after CLI_PK is part of the statement as sent.
    EXPECT_EQ(E.Textos(), (QStringList{
                             "fdqry_Funcao: select CONSTRAINT_NAME from USER_CONSTRAINTS where TABLE_NAME = 'CLI_ANT'",
                             "fdqry_Funcao: select TABLE_NAME from USER_TABLES where TABLE_NAME = 'CLI_ANT'",
                             "fdqry_Funcao: select TABLE_NAME from USER_TABLES where TABLE_NAME = 'CLI'",
                             "fdqry_Funcao: alter table CLI add constraint CLI_PK  primary key (COD,FIL)",
                         }));
}

// --------------------------------------------------------------- step 02

TEST(Estrutura, RenomeiaSequenciaSoQuandoExiste)
{
    Apoio::Esquema E("create sequence SEQ_ANT start with 40;");
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // The sequence keeps its next value: SEQ_ANT started with 40, and SEQ_NOV then gives 40.
    Aplica_Renomeia_Sequencia(P, {"SEQ_ANT", "SEQ_NOV"});
    EXPECT_FALSE(E.Sequencia("SEQ_ANT"));
    EXPECT_TRUE(E.Sequencia("SEQ_NOV"));
    EXPECT_EQ(E.Linhas("select SEQ_NOV.nextval from DUAL"), QStringList{"40"});

    // Applied again, or in the wrong case: nothing to rename.
    E.Enviados.clear();
    Aplica_Renomeia_Sequencia(P, {"SEQ_ANT", "SEQ_NOV"});
    // The dictionary holds names in capitals and the lookup uses the name as given, so 'seq_nov'
    // is not found either.
    Aplica_Renomeia_Sequencia(P, {"seq_nov", "SEQ_OUTRA"});
    // One existence query per call and nothing else.
    EXPECT_EQ(E.Enviados.size(), 2);
    EXPECT_TRUE(E.Sequencia("SEQ_NOV"));
}

// --------------------------------------------------------------- step 03

const QString Roteiro_03 = QStringLiteral(R"(
create table PED_ITE (PED_COD number(6), SEQ number(3), QTD number(9,3));
alter table PED_ITE add constraint PED_ITE_PK primary key (PED_COD, SEQ);
insert into PED_ITE values (10, 1, 2.5);
)");

TEST(Estrutura, RenomeiaCampoDaChave)
{
    Apoio::Esquema E(Roteiro_03);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // The fields are table, old name, new name, key flag and the new key list. With the flag set,
    // the key is rebuilt on PED_COD,ITE_SEQ in that order, and the column keeps its place and its
    // values.
    Aplica_Renomeia_Campo(P, {"PED_ITE", "SEQ", "ITE_SEQ", true, "PED_COD,ITE_SEQ"});

    EXPECT_EQ(E.Colunas("PED_ITE"), (QStringList{"PED_COD|NUMBER", "ITE_SEQ|NUMBER", "QTD|NUMBER"}));
    EXPECT_EQ(E.Restricoes("PED_ITE"), QStringList{"PED_ITE_PK|P"});
    EXPECT_EQ(E.Linhas("select COLUMN_NAME from USER_CONS_COLUMNS where CONSTRAINT_NAME = 'PED_ITE_PK' "
                       "order by POSITION"),
              (QStringList{"PED_COD", "ITE_SEQ"}));
    EXPECT_EQ(E.Linhas("select PED_COD, ITE_SEQ, QTD from PED_ITE"), QStringList{"10|1|2.5"});
}

TEST(Estrutura, RenomeiaCampoForaDaChave)
{
    Apoio::Esquema E(Roteiro_03);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // Without the flag only the column is renamed, and the key is untouched.
    Aplica_Renomeia_Campo(P, {"PED_ITE", "QTD", "QTD_PED", false, ""});
    EXPECT_EQ(E.Colunas("PED_ITE"), (QStringList{"PED_COD|NUMBER", "SEQ|NUMBER", "QTD_PED|NUMBER"}));
    EXPECT_EQ(E.Restricoes("PED_ITE"), QStringList{"PED_ITE_PK|P"});

    // A missing table is skipped; a missing column is the database's to refuse.
    E.Enviados.clear();
    Aplica_Renomeia_Campo(P, {"XYZ", "QTD", "QTD_PED", false, ""});
    // Only the table lookup is sent for XYZ.
    EXPECT_EQ(E.Enviados.size(), 1);
    // QTD is gone after the first rename, so the database answers ORA-00904 and the error leaves
    // Aplica_Renomeia_Campo as an exception.
    const QString Erro = Mensagem_De([&] { Aplica_Renomeia_Campo(P, {"PED_ITE", "QTD", "QTD_PED", false, ""}); });
    EXPECT_TRUE(Erro.startsWith("ORA-00904")) << Erro.toStdString();
}

// --------------------------------------------------------------- step 04

const QString Roteiro_04 = QStringLiteral(R"(
create table PDT (COD number(5), NME varchar2(20), VLR number(8,3), DTA date);
alter table PDT add constraint PDT_PK primary key (COD);
insert into PDT values (1, 'Laranja Pera', 1234.5, to_date('15/03/2024', 'DD/MM/YYYY'));
insert into PDT values (2, 'Uva', null, null);
)");

TEST(Estrutura, AlteraCampoDaChaveEnviaOsComandosNaOrdem)
{
    Apoio::Esquema E(Roteiro_04);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // The item is table, field, old type and size, new type and size, key flag and key fields.
    // Dictionary questions and key statements go through P's query (fdqry_Funcao); data and column
    // changes go through fdqry_Atualiza.
    Aplica_Altera_Campo(P, E.Dm().fdqry_Atualiza, {"PDT", "COD", "number", "5", "number", "8", true, "COD"});

    // The field is copied into an OLD_CAMPO of the old type, and the key is dropped because the
    // flag is set. The field is then emptied, modified and refilled from OLD_CAMPO cut by substr
    // to the new size. Only after OLD_CAMPO is dropped is the key added back.
    EXPECT_EQ(E.Textos(),
              (QStringList{
                  "fdqry_Funcao: select COLUMN_NAME from USER_TAB_COLUMNS where TABLE_NAME = 'PDT'",
                  "fdqry_Atualiza: alter table PDT add OLD_CAMPO number (5)",
                  "fdqry_Atualiza: update PDT set OLD_CAMPO = COD",
                  "fdqry_Funcao: select CONSTRAINT_NAME from USER_CONSTRAINTS where TABLE_NAME = 'PDT'",
                  "fdqry_Funcao: alter table PDT drop constraint PDT_PK ",
                  "fdqry_Funcao: select INDEX_NAME from USER_INDEXES where TABLE_NAME = 'PDT'",
                  "fdqry_Atualiza: update PDT set COD = null",
                  "fdqry_Atualiza: alter table PDT modify COD number (8)",
                  "fdqry_Atualiza: update PDT set COD = substr(OLD_CAMPO,1,8)",
                  "fdqry_Funcao: select COLUMN_NAME from USER_TAB_COLUMNS where TABLE_NAME = 'PDT'",
                  "fdqry_Funcao: alter table PDT drop column OLD_CAMPO",
                  "fdqry_Funcao: alter table PDT add constraint PDT_PK  primary key (COD)",
              }));
    EXPECT_EQ(E.Linhas("select DATA_PRECISION from USER_TAB_COLUMNS where TABLE_NAME = 'PDT' and COLUMN_NAME = 'COD'"),
              QStringList{"8"});
    EXPECT_EQ(E.Colunas("PDT"), (QStringList{"COD|NUMBER", "NME|VARCHAR2", "VLR|NUMBER", "DTA|DATE"}));
    EXPECT_EQ(E.Restricoes("PDT"), QStringList{"PDT_PK|P"});
    EXPECT_EQ(E.Linhas("select COD, NME from PDT order by COD"), (QStringList{"1|Laranja Pera", "2|Uva"}));
}

TEST(Estrutura, AlteraCampoCortaOsValoresAoNovoTamanho)
{
    Apoio::Esquema E(Roteiro_04);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // substr cuts each value to the new size: 'Laranja Pera' at 5 characters is 'Laran', and 'Uva'
    // fits.
    Aplica_Altera_Campo(P, E.Dm().fdqry_Atualiza, {"PDT", "NME", "varchar2", "20", "varchar2", "5", false, ""});

    EXPECT_EQ(E.Linhas("select DATA_LENGTH from USER_TAB_COLUMNS where TABLE_NAME = 'PDT' and COLUMN_NAME = 'NME'"),
              QStringList{"5"});
    EXPECT_EQ(E.Linhas("select NME from PDT order by COD"), (QStringList{"Laran", "Uva"}));
    EXPECT_EQ(E.Colunas("PDT"), (QStringList{"COD|NUMBER", "NME|VARCHAR2", "VLR|NUMBER", "DTA|DATE"}));
    // Without the key flag the key is left alone.
    EXPECT_EQ(E.Restricoes("PDT"), QStringList{"PDT_PK|P"});
    // No statement of this run touches a constraint.
    for (const auto& Par : E.Enviados)
        EXPECT_FALSE(Par.second.contains("constraint")) << Par.second.toStdString();
}

TEST(Estrutura, AlteraCampoComPrecisaoEEscala)
{
    Apoio::Esquema E(Roteiro_04);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // Sizes with precision and scale pass through as written in the add and the modify.
    Aplica_Altera_Campo(P, E.Dm().fdqry_Atualiza, {"PDT", "VLR", "number", "8,3", "number", "10,2", false, ""});

    // The comma becomes a point only inside substr; the modify keeps 10,2.
    const QStringList T = E.Textos();
    EXPECT_TRUE(T.contains("fdqry_Atualiza: alter table PDT add OLD_CAMPO number (8,3)"));
    EXPECT_TRUE(T.contains("fdqry_Atualiza: alter table PDT modify VLR number (10,2)"));
    EXPECT_TRUE(T.contains("fdqry_Atualiza: update PDT set VLR = substr(OLD_CAMPO,1,10.2)"));
    EXPECT_EQ(E.Linhas("select DATA_PRECISION, DATA_SCALE from USER_TAB_COLUMNS where TABLE_NAME = 'PDT' and "
                       "COLUMN_NAME = 'VLR'"),
              QStringList{"10|2"});
    // 1234.5 fits 10,2 unchanged, and the null row stays null.
    EXPECT_EQ(E.Linhas("select VLR from PDT order by COD"), (QStringList{"1234.5", ""}));
}

TEST(Estrutura, AlteraCampoSoOmiteOTamanhoParaDateExato)
{
    {
        Apoio::Esquema E(Roteiro_04);
        TPrimitivas P(E.Dm().fdqry_Funcao);
        // 'Date' spelled exactly like this takes the unsized form for OLD_CAMPO. The date reads
        // back as the 8 characters '15/03/24', and the null stays empty.
        Aplica_Altera_Campo(P, E.Dm().fdqry_Atualiza, {"PDT", "DTA", "Date", "", "varchar2", "8", false, ""});
        EXPECT_TRUE(E.Textos().contains("fdqry_Atualiza: alter table PDT add OLD_CAMPO Date"));
        EXPECT_EQ(E.Colunas("PDT"), (QStringList{"COD|NUMBER", "NME|VARCHAR2", "VLR|NUMBER", "DTA|VARCHAR2"}));
        EXPECT_EQ(E.Linhas("select DTA from PDT order by COD"), (QStringList{"15/03/24", ""}));
    }
    {
        // In capitals it takes the sized form, which the database refuses
        // after OLD_CAMPO was dropped and before anything else changed.
        Apoio::Esquema E(Roteiro_04);
        TPrimitivas P(E.Dm().fdqry_Funcao);
        const QString Erro = Mensagem_De([&] {
            Aplica_Altera_Campo(P, E.Dm().fdqry_Atualiza, {"PDT", "DTA", "DATE", "", "varchar2", "8", false, ""});
        });
        EXPECT_TRUE(Erro.startsWith("ORA-")) << Erro.toStdString();
        // The refused add is the last statement sent, and DTA is still a DATE.
        EXPECT_EQ(E.Textos().last(), "fdqry_Atualiza: alter table PDT add OLD_CAMPO DATE ()");
        EXPECT_EQ(E.Colunas("PDT"), (QStringList{"COD|NUMBER", "NME|VARCHAR2", "VLR|NUMBER", "DTA|DATE"}));
    }
}

TEST(Estrutura, AlteraCampoDescartaOldCampoDeExecucaoAnterior)
{
    // A leftover OLD_CAMPO, as an earlier run can leave, is dropped right after the column query
    // and before the new copy is added.
    Apoio::Esquema E(Roteiro_04 + "alter table PDT add OLD_CAMPO varchar2(1);\n");
    TPrimitivas P(E.Dm().fdqry_Funcao);

    Aplica_Altera_Campo(P, E.Dm().fdqry_Atualiza, {"PDT", "NME", "varchar2", "20", "varchar2", "30", false, ""});
    EXPECT_EQ(E.Textos().at(1), "fdqry_Funcao: alter table PDT drop column OLD_CAMPO");
    EXPECT_EQ(E.Colunas("PDT"), (QStringList{"COD|NUMBER", "NME|VARCHAR2", "VLR|NUMBER", "DTA|DATE"}));
    EXPECT_EQ(E.Linhas("select NME from PDT order by COD"), (QStringList{"Laranja Pera", "Uva"}));
}

// --------------------------------------------------------------- step 05

TEST(Estrutura, CriaTabelaSubstituiAExistente)
{
    Apoio::Esquema E("create table UND (SGL varchar2(2));\ninsert into UND values ('KG');\n");
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // The item is table, column list and key fields. An existing table is dropped with purge and
    // made again empty, so 'KG' is lost. Each new table gets a key named after the table plus
    // '_PK'.
    Aplica_Cria_Tabela(P, {"UND", "SGL varchar2(3), DSC varchar2(30) default 'Sem descrição'", "SGL"});
    Aplica_Cria_Tabela(P, {"EMB", "COD number(4), DSC varchar2(30)", "COD"});

    EXPECT_EQ(E.Colunas("UND"), (QStringList{"SGL|VARCHAR2", "DSC|VARCHAR2"}));
    EXPECT_EQ(E.Linhas("select SGL from UND"), QStringList());
    EXPECT_EQ(E.Restricoes("UND"), QStringList{"UND_PK|P"});
    EXPECT_EQ(E.Colunas("EMB"), (QStringList{"COD|NUMBER", "DSC|VARCHAR2"}));
    EXPECT_EQ(E.Restricoes("EMB"), QStringList{"EMB_PK|P"});
    EXPECT_TRUE(E.Textos().contains("fdqry_Funcao: drop table UND purge"));
}

// --------------------------------------------------------------- step 06

struct Entrada_Gravada {
    // Swaps the platform's input-blocking service for one that records each call's flag, for as
    // long as the object lives. The destructor puts the default back, so the object must outlive
    // every call it should catch.
    QList<bool> Chamadas;
    Entrada_Gravada()
    {
        plataforma::Plataforma().Bloqueia_Entrada = [this](bool Bloqueia) { Chamadas.append(Bloqueia); };
    }
    ~Entrada_Gravada() { plataforma::Plataforma().Bloqueia_Entrada = plataforma::Servicos_Padrao().Bloqueia_Entrada; }
};

const QString Roteiro_06 = QStringLiteral(R"(
create table PED (COD number(9), DSC varchar2(20));
insert into PED values (12, 'a');
insert into PED values (57, 'b');
insert into PED values (3, 'c');
create table NFE (COD number(9));
create sequence SEQ_PED start with 900;
)");

TEST(Estrutura, CriaSequenciaComecaNoMaiorValor)
{
    Apoio::Esquema E(Roteiro_06);
    TPrimitivas P(E.Dm().fdqry_Funcao);
    bool Erro = false;

    // The item is table, field and sequence. The start is the field's maximum as it stands, 57
    // rather than 58. The empty NFE starts at 1, and the existing SEQ_PED is dropped first.
    Aplica_Cria_Sequencia(P, E.Dm().fdqry_Funcao, {"PED", "COD", "SEQ_PED"}, Erro);
    Aplica_Cria_Sequencia(P, E.Dm().fdqry_Funcao, {"NFE", "COD", "SEQ_NFE"}, Erro);

    EXPECT_FALSE(Erro);
    const QStringList T = E.Textos();
    EXPECT_TRUE(T.contains("fdqry_Funcao: select max(COD) as COD from PED"));
    EXPECT_TRUE(T.contains("fdqry_Funcao: drop sequence SEQ_PED"));
    EXPECT_TRUE(T.contains("fdqry_Funcao:  create sequence SEQ_PED increment by 1 start with 57 nocache order "));
    EXPECT_TRUE(T.contains("fdqry_Funcao:  create sequence SEQ_NFE increment by 1 start with 1 nocache order "));
    EXPECT_EQ(E.Linhas("select SEQ_PED.nextval from DUAL"), QStringList{"57"});
    EXPECT_EQ(E.Linhas("select SEQ_NFE.nextval from DUAL"), QStringList{"1"});
}

TEST(Estrutura, CriaSequenciaSemTabelaAvisaSemExcecao)
{
    Apoio::Esquema E(Roteiro_06);
    TPrimitivas P(E.Dm().fdqry_Funcao);
    Entrada_Gravada Entrada;
    Apoio::Dialogos().Limpa();
    bool Erro = false;

    // Neither the table nor the sequence exists. No exception leaves the call; the flag is set
    // instead.
    EXPECT_NO_THROW(Aplica_Cria_Sequencia(P, E.Dm().fdqry_Funcao, {"cad_pé", "COD", "seq_ação"}, Erro));

    EXPECT_TRUE(Erro);
    // The only call to the input service unblocks input.
    EXPECT_EQ(Entrada.Chamadas, QList<bool>{false});
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    // Both names come out in capitals, accents included: 'cad_pé' becomes 'CAD_PÉ'.
    const QString Complemento = QStringLiteral("SEQUÊNCIA\r\n\r\nNão foi possível criar a sequência \"SEQ_AÇÃO\".\r\n\r\n"
                                               "Crie primeiro a tabela \"CAD_PÉ\"!");
    // Message 236 shows the complement alone.
    EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Texto, Complemento);
    EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Tipo, TMsgDlgType::mtInformation);
    // Only the table lookup reaches the database.
    EXPECT_EQ(E.Enviados.size(), 1);
    EXPECT_FALSE(E.Sequencia("SEQ_AÇÃO"));
}

// --------------------------------------------------------------- step 07

const QString Roteiro_07 = QStringLiteral(R"(
create table PDT (COD number(5), NME varchar2(20), UND varchar2(2));
insert into PDT values (1, 'Manga Tommy', 'CX');
insert into PDT values (2, 'Limão Tahiti', 'KG');
)");

TEST(Estrutura, CriaCampoNoFinalEPreenche)
{
    Apoio::Esquema E(Roteiro_07);
    TPrimitivas P(E.Dm().fdqry_Funcao);
    TFDQuery& Atu = E.Dm().fdqry_Atualiza;

    // The item is table, field, type, size and value. The value goes in quotes with each
    // apostrophe doubled, so D'Água becomes 'D''Água'. The type is sent as written. 'dAtE' with an
    // empty size gets no parentheses, and an empty value gets no update.
    Aplica_Cria_Campo_Final(P, Atu, {"PDT", "QTD", "number", "5", "0"});
    Aplica_Cria_Campo_Final(P, Atu, {"PDT", "ORI", "varchar2", "20", "D'Água"});
    Aplica_Cria_Campo_Final(P, Atu, {"PDT", "DTA_CAD", "dAtE", "", ""});
    Aplica_Cria_Campo_Final(P, Atu, {"PDT", "UND", "varchar2", "3", "UN"});   // an existing column goes first

    const QStringList T = E.Textos();
    EXPECT_TRUE(T.contains("fdqry_Atualiza: alter table PDT add QTD number (5)"));
    EXPECT_TRUE(T.contains("fdqry_Atualiza: update PDT set QTD = '0'"));
    EXPECT_TRUE(T.contains("fdqry_Atualiza: update PDT set ORI = 'D''Água'"));
    EXPECT_TRUE(T.contains("fdqry_Atualiza: alter table PDT add DTA_CAD dAtE"));
    EXPECT_FALSE(T.contains("fdqry_Atualiza: update PDT set DTA_CAD = ''"));
    EXPECT_TRUE(T.contains("fdqry_Funcao: alter table PDT drop column UND"));

    // UND was dropped and added again at the end, so its old values 'CX' and 'KG' give way to
    // 'UN'.
    EXPECT_EQ(E.Colunas("PDT"),
              (QStringList{"COD|NUMBER", "NME|VARCHAR2", "QTD|NUMBER", "ORI|VARCHAR2", "DTA_CAD|DATE", "UND|VARCHAR2"}));
    EXPECT_EQ(E.Linhas("select COD, QTD, ORI, DTA_CAD, UND from PDT order by COD"),
              (QStringList{"1|0|D'Água||UN", "2|0|D'Água||UN"}));
}

// --------------------------------------------------------------- step 08

const QString Roteiro_08 = QStringLiteral(R"(
create table PDT (COD number(5), NME varchar2(20));
alter table PDT add constraint PDT_PK primary key (COD);
insert into PDT values (1, 'Abacate');
insert into PDT values (2, 'Caju');
)");

// Table, new column list, columns copied from the old rows, and key fields. GRP is not copied and
// takes its default of 7.
const TItem_Reordena_Campo Item_08 = {"PDT", "COD number(5), GRP number(3) default 7, NME varchar2(20)", "COD,NME", "COD"};

TEST(Estrutura, ReordenaCampoRecriaATabela)
{
    Apoio::Esquema E(Roteiro_08);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    Aplica_Reordena_Campo(P, E.Dm().fdqry_Atualiza, Item_08);

    // The rows pass through a TMP table. The new PDT is filled from it by the copied columns, then
    // TMP is dropped and the key restored.
    EXPECT_TRUE(E.Textos().contains("fdqry_Atualiza: insert into PDT (COD,NME) select COD,NME from TMP"));
    EXPECT_EQ(E.Colunas("PDT"), (QStringList{"COD|NUMBER", "GRP|NUMBER", "NME|VARCHAR2"}));
    EXPECT_EQ(E.Linhas("select COD, GRP, NME from PDT order by COD"), (QStringList{"1|7|Abacate", "2|7|Caju"}));
    EXPECT_EQ(E.Restricoes("PDT"), QStringList{"PDT_PK|P"});
    EXPECT_FALSE(E.Tabela("TMP"));
}

TEST(Estrutura, ReordenaCampoDescartaTmpAntigo)
{
    Apoio::Esquema E(Roteiro_08 + "create table TMP (X number(1));\n");
    TPrimitivas P(E.Dm().fdqry_Funcao);

    Aplica_Reordena_Campo(P, E.Dm().fdqry_Atualiza, Item_08);

    // A TMP left by an earlier run is dropped as the second statement.
    EXPECT_EQ(E.Textos().at(1), "fdqry_Funcao: drop table TMP purge");
    EXPECT_EQ(E.Linhas("select COD, GRP, NME from PDT order by COD"), (QStringList{"1|7|Abacate", "2|7|Caju"}));
    EXPECT_FALSE(E.Tabela("TMP"));
}

// ---------------------------------------------------------- steps 10-12

const QString Roteiro_Remocao = QStringLiteral(R"(
create table OBS (COD number(5), TXT varchar2(20), TXT_ANT varchar2(20));
create table ANT (COD number(5));
create sequence SEQ_ANT;
)");

TEST(Estrutura, RemocoesPodemSerAplicadasDeNovo)
{
    Apoio::Esquema E(Roteiro_Remocao);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    // Each call asks first and acts only on what exists, so the second pass throws nothing.
    for (int Vez = 1; Vez <= 2; ++Vez) {
        SCOPED_TRACE(Vez);
        EXPECT_NO_THROW(Aplica_Exclui_Tabela(P, "ANT"));
        EXPECT_NO_THROW(Aplica_Exclui_Sequencia(P, "SEQ_ANT"));
        EXPECT_NO_THROW(Aplica_Exclui_Campo(P, {"OBS", "TXT_ANT"}));
    }
    EXPECT_FALSE(E.Tabela("ANT"));
    EXPECT_FALSE(E.Sequencia("SEQ_ANT"));
    EXPECT_EQ(E.Colunas("OBS"), (QStringList{"COD|NUMBER", "TXT|VARCHAR2"}));
    // The second pass only asked.
    const QStringList T = E.Textos();
    // Each removal statement appears once over both passes.
    EXPECT_EQ(T.filter("fdqry_Funcao: drop table ANT purge").size(), 1);
    EXPECT_EQ(T.filter("fdqry_Funcao: drop sequence SEQ_ANT").size(), 1);
    EXPECT_EQ(T.filter("fdqry_Funcao: alter table OBS drop column TXT_ANT").size(), 1);
}

TEST(Estrutura, ExcluiCampoDeTabelaAusenteNaoFazNada)
{
    Apoio::Esquema E(Roteiro_Remocao);
    TPrimitivas P(E.Dm().fdqry_Funcao);

    Aplica_Exclui_Campo(P, {"XYZ", "TXT"});
    Aplica_Exclui_Campo(P, {"obs", "TXT"});
    // Only the column query is sent for each call: 'XYZ' does not exist, and 'obs' in small
    // letters is not found, so nothing is dropped.
    EXPECT_EQ(E.Textos(), (QStringList{"fdqry_Funcao: select COLUMN_NAME from USER_TAB_COLUMNS where TABLE_NAME = 'XYZ'",
                                      "fdqry_Funcao: select COLUMN_NAME from USER_TAB_COLUMNS where TABLE_NAME = 'obs'"}));
    EXPECT_EQ(E.Colunas("OBS"), (QStringList{"COD|NUMBER", "TXT|VARCHAR2", "TXT_ANT|VARCHAR2"}));
}

// ------------------------------------------------- through the engine

// Runs of the engine with a release of the test's own, input blocking recorded.
class Estrutura_Motor : public ::testing::Test {
protected:
    // Each test resets the globals and the dialog log. Entrada records input blocking from the
    // fixture's construction, before SetUp, to the end of the test.
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
    }

    QStringList Textos_Mostrados() const
    {
        QStringList T;
        for (const TDialogo& D : Apoio::Dialogos().Mostrados)
            T.append(D.Texto);
        return T;
    }

    Entrada_Gravada Entrada;
    TConsole_Gravador Console;
};

// Items 1, 3 and 7 create their tables, and item 7's key names a missing column, so the step stops
// there. The empty slots in between cause no error.
TEST_F(Estrutura_Motor, FalhaNaPosicao7ParaOPassoEARodada)
{
    Apoio::Esquema E("create table T09 (COD number(5));");
    TLiberacao L;
    L.Atu05.Ligado = true;
    L.Atu05.Itens[1] = {"T01", "COD number(5)", "COD"};
    L.Atu05.Itens[3] = {"T03", "COD number(5)", "COD"};
    L.Atu05.Itens[7] = {"T07", "COD number(5)", "CODIGO"};     // no such column for the key
    L.Atu05.Itens[9] = {"T09", "COD number(5), NME varchar2(9)", "COD"};
    L.Atu10.Ligado = true;
    L.Atu10.Itens[1] = "T01";

    TMotor M(Console, L);
    M.Executa();

    EXPECT_TRUE(M.Erro);
    // Num_Err is the item index, a blank line and the database message.
    EXPECT_TRUE(M.Num_Err.startsWith("7\r\n\r\nORA-00904")) << M.Num_Err.toStdString();
    EXPECT_EQ(Console.gg_Par.Posicao, 7);
    // The total gauge counts the step that was running, and the partial gauge stops at the failing
    // item.
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);
    EXPECT_EQ(Console.Rotulos().first(), "05 - CRIA TABELA");
    EXPECT_EQ(E.Restricoes("T01"), QStringList{"T01_PK|P"});
    EXPECT_EQ(E.Restricoes("T03"), QStringList{"T03_PK|P"});
    EXPECT_TRUE(E.Tabela("T07"));                                 // nothing is undone
    EXPECT_EQ(E.Restricoes("T07"), QStringList());
    EXPECT_EQ(E.Colunas("T09"), QStringList{"COD|NUMBER"});       // item 9 not applied
    EXPECT_TRUE(E.Tabela("T01"));                                 // step 10 not called
    ASSERT_EQ(Textos_Mostrados().size(), 1);
    // The one dialog carries the step label, the item index and the message.
    EXPECT_TRUE(Textos_Mostrados().first().contains("05 - CRIA TABELA\r\n\r\ni = 7\r\n\r\nORA-00904"));
}

TEST_F(Estrutura_Motor, RenomeiaTabelaDuasVezesRecusaASegundaChave)
{
    Apoio::Esquema E(Roteiro_01);
    TLiberacao L;
    L.Atu01.Ligado = true;
    L.Atu01.Itens[4] = {"CLI_ANT", "CLI", "COD"};

    // The first run renames and adds the key, and its partial gauge finishes at 100.
    TMotor Primeira(Console, L);
    Primeira.Atu01_Renomeia_Tabela();
    EXPECT_FALSE(Primeira.Erro) << Primeira.Num_Err.toStdString();
    EXPECT_EQ(Console.gg_Par.Posicao, 100);
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);

    TConsole_Gravador Outro;
    TMotor Segunda(Outro, L);
    Segunda.Atu01_Renomeia_Tabela();
    EXPECT_TRUE(Segunda.Erro);
    // The refused second key leaves the first key and both rows in place.
    EXPECT_EQ(E.Restricoes("CLI"), QStringList{"CLI_PK|P"});
    EXPECT_EQ(E.Linhas("select count(*) from CLI"), QStringList{"2"});
    if (Segunda.Num_Err.startsWith("4\r\n\r\nORA-02264"))
        GTEST_SKIP() << "the embedded database refuses a second key of the same name with ORA-02264 "
                        "(name already used); Oracle checks the one-key rule first and answers ORA-02260";
    EXPECT_TRUE(Segunda.Num_Err.startsWith("4\r\n\r\nORA-02260: table can have only one primary key"))
        << Segunda.Num_Err.toStdString();
}

TEST_F(Estrutura_Motor, AlteraCampoDezVirgulaDoisEDateMaiusculo)
{
    Apoio::Esquema E(Roteiro_04);
    TLiberacao L;
    L.Atu04.Ligado = true;
    L.Atu04.Itens[2] = {"PDT", "VLR", "number", "8,3", "number", "10,2", false, ""};
    // Item 2 succeeds, item 5 fails, and item 6 never runs.
    L.Atu04.Itens[5] = {"PDT", "DTA", "DATE", "", "varchar2", "8", false, ""};
    L.Atu04.Itens[6] = {"PDT", "NME", "varchar2", "20", "varchar2", "40", false, ""};

    TMotor M(Console, L);
    M.Atu04_Altera_Campo();

    EXPECT_EQ(E.Linhas("select DATA_PRECISION, DATA_SCALE from USER_TAB_COLUMNS where TABLE_NAME = 'PDT' and "
                       "COLUMN_NAME = 'VLR'"),
              QStringList{"10|2"});
    EXPECT_EQ(E.Linhas("select VLR from PDT order by COD"), (QStringList{"1234.5", ""}));
    // DATE in capitals carries the empty size, which the database refuses.
    EXPECT_TRUE(M.Erro);
    EXPECT_TRUE(M.Num_Err.startsWith("5\r\n\r\nORA-")) << M.Num_Err.toStdString();
    // NME still has 20 because item 6 came after the failure.
    EXPECT_EQ(E.Linhas("select DATA_LENGTH from USER_TAB_COLUMNS where TABLE_NAME = 'PDT' and COLUMN_NAME = 'NME'"),
              QStringList{"20"});
}

TEST_F(Estrutura_Motor, CriaTabelaRecuperaNaSegundaRodada)
{
    Apoio::Esquema E("create table UND (SGL varchar2(2));");
    TLiberacao L;
    L.Atu05.Ligado = true;
    // Key field SIGLA does not exist.
    L.Atu05.Itens[1] = {"UND", "SGL varchar2(3), DSC varchar2(30)", "SIGLA"};

    TMotor Primeira(Console, L);
    Primeira.Atu05_Cria_Tabela();
    // The table is already replaced when the key fails, so UND has the new columns and no key.
    EXPECT_TRUE(Primeira.Num_Err.startsWith("1\r\n\r\nORA-00904")) << Primeira.Num_Err.toStdString();
    EXPECT_EQ(E.Colunas("UND"), (QStringList{"SGL|VARCHAR2", "DSC|VARCHAR2"}));
    EXPECT_EQ(E.Restricoes("UND"), QStringList());

    // With the key corrected, a new engine and console make the second run.
    L.Atu05.Itens[1].Cpo_Chv = "SGL";
    TConsole_Gravador Outro;
    TMotor Segunda(Outro, L);
    Segunda.Atu05_Cria_Tabela();
    EXPECT_FALSE(Segunda.Erro) << Segunda.Num_Err.toStdString();
    EXPECT_EQ(E.Colunas("UND"), (QStringList{"SGL|VARCHAR2", "DSC|VARCHAR2"}));
    // The second run drops and creates UND again, this time with its key.
    EXPECT_EQ(E.Restricoes("UND"), QStringList{"UND_PK|P"});
}

TEST_F(Estrutura_Motor, ReordenaCampoRecuperaNaSegundaRodada)
{
    Apoio::Esquema E(Roteiro_08);
    TLiberacao L;
    L.Atu08.Ligado = true;
    L.Atu08.Itens[2] = Item_08;
    L.Atu08.Itens[2].Cpo_Com = "COD,NOME";                    // no such column in TMP

    TMotor Primeira(Console, L);
    Primeira.Atu08_Cria_Reordena_Campo();
    EXPECT_TRUE(Primeira.Num_Err.startsWith("2\r\n\r\nORA-00904")) << Primeira.Num_Err.toStdString();
    // The run stopped between the two layouts: the rows wait in TMP.
    EXPECT_EQ(E.Linhas("select COD, NME from TMP order by COD"), (QStringList{"1|Abacate", "2|Caju"}));
    // PDT already has the new layout but no rows.
    EXPECT_EQ(E.Colunas("PDT"), (QStringList{"COD|NUMBER", "GRP|NUMBER", "NME|VARCHAR2"}));

    L.Atu08.Itens[2] = Item_08;
    TConsole_Gravador Outro;
    TMotor Segunda(Outro, L);
    // Cleared so that index 1 below is this run's second statement.
    E.Enviados.clear();
    Segunda.Atu08_Cria_Reordena_Campo();
    EXPECT_FALSE(Segunda.Erro) << Segunda.Num_Err.toStdString();
    ASSERT_GE(E.Enviados.size(), 2);
    // The leftover TMP is dropped before the copy starts over.
    EXPECT_EQ(E.Enviados.at(1).second, "drop table TMP purge");
    EXPECT_FALSE(E.Tabela("TMP"));
    EXPECT_EQ(E.Colunas("PDT"), (QStringList{"COD|NUMBER", "GRP|NUMBER", "NME|VARCHAR2"}));
    EXPECT_EQ(E.Restricoes("PDT"), QStringList{"PDT_PK|P"});
}

TEST_F(Estrutura_Motor, CriaSequenciaSemTabelaSegueComOsItensEParaARodada)
{
    Apoio::Esquema E(Roteiro_06 + "create table OBS (COD number(5));\n");
    TLiberacao L;
    L.Atu06.Ligado = true;
    L.Atu06.Itens[1] = {"PED", "COD", "SEQ_PED"};
    // There is no table Xyz. Items after it, such as 40, still run.
    L.Atu06.Itens[2] = {"Xyz", "COD", "Seq_Xyz"};
    L.Atu06.Itens[40] = {"NFE", "COD", "SEQ_NFE"};
    L.Atu07.Ligado = true;
    L.Atu07.Itens[1] = {"OBS", "TXT", "varchar2", "10", "x"};

    TMotor M(Console, L);
    M.Executa();

    // The missing table sets Erro without a database message, and the run stops before step 07.
    EXPECT_TRUE(M.Erro);
    EXPECT_EQ(M.Num_Err, QString());
    EXPECT_EQ(E.Linhas("select SEQ_PED.nextval from DUAL"), QStringList{"57"});
    EXPECT_EQ(E.Linhas("select SEQ_NFE.nextval from DUAL"), QStringList{"1"});   // after the missing table
    EXPECT_EQ(Console.gg_Par.Posicao, 100);
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);
    EXPECT_EQ(E.Colunas("OBS"), QStringList{"COD|NUMBER"});                     // step 07 not called
    const QStringList T = Textos_Mostrados();
    ASSERT_EQ(T.size(), 2);
    // The information dialog comes first, then the engine's failure dialog with an empty item
    // index.
    EXPECT_EQ(T.at(0), QString("SEQUÊNCIA\r\n\r\nNão foi possível criar a sequência \"SEQ_XYZ\".\r\n\r\n"
                                            "Crie primeiro a tabela \"XYZ\"!"));
    EXPECT_TRUE(T.at(1).contains("06 - CRIA SEQUÊNCIA\r\n\r\ni = \r\n\r\n")) << T.at(1).toStdString();
    // Input is blocked once and then unblocked twice, in that order.
    EXPECT_EQ(Entrada.Chamadas, (QList<bool>{true, false, false}));
}

TEST_F(Estrutura_Motor, RemocoesAplicadasDuasVezesSemFalhar)
{
    Apoio::Esquema E(Roteiro_Remocao);
    TLiberacao L;
    L.Atu10.Ligado = true;
    L.Atu10.Itens[1] = "ANT";
    L.Atu11.Ligado = true;
    L.Atu11.Itens[3] = "SEQ_ANT";
    L.Atu12.Ligado = true;
    L.Atu12.Itens[50] = {"XYZ", "TXT"};                           // no such table: nothing happens
    // Item 100 is applied as well, so the item slots reach that index.
    L.Atu12.Itens[100] = {"OBS", "TXT_ANT"};

    // Each pass has its own console and engine over the same schema. The second pass finds nothing
    // left to remove and still does not fail.
    for (int Vez = 1; Vez <= 2; ++Vez) {
        SCOPED_TRACE(Vez);
        TConsole_Gravador C;
        TMotor M(C, L);
        M.Executa();
        EXPECT_FALSE(M.Erro) << M.Num_Err.toStdString();
        // Only the first three labels are checked.
        EXPECT_EQ(C.Rotulos().mid(0, 3), (QStringList{"10 - EXCLUI TABELA", "11 - EXCLUI SEQUÊNCIA", "12 - EXCLUI CAMPO"}));
        EXPECT_FALSE(E.Tabela("ANT"));
        EXPECT_FALSE(E.Sequencia("SEQ_ANT"));
        EXPECT_EQ(E.Colunas("OBS"), (QStringList{"COD|NUMBER", "TXT|VARCHAR2"}));
    }
}

} // namespace
