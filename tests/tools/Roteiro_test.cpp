// The splitter decides what the database receives: where a statement ends,
// what it contains, and which line an error is reported on.
#include "tools/Roteiro.h"

#include <gtest/gtest.h>

namespace {

struct TEsperado {
    QString Texto;
    int Linha;
    bool Terminado = true;
};

struct TCaso {
    const char* Nome;
    QString Roteiro;
    QList<TEsperado> Comandos;
};

void PrintTo(const TCaso& Caso, std::ostream* Saida) { *Saida << Caso.Nome; }

class Divide_Roteiro_Caso : public ::testing::TestWithParam<TCaso> {};

TEST_P(Divide_Roteiro_Caso, Comandos_E_Linhas)
{
    const TCaso& Caso = GetParam();
    const QList<TComando_Roteiro> Obtidos = Divide_Roteiro(Caso.Roteiro);
    ASSERT_EQ(Obtidos.size(), Caso.Comandos.size());
    for (int I = 0; I < Obtidos.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Obtidos.at(I).Texto.toStdString(), Caso.Comandos.at(I).Texto.toStdString());
        EXPECT_EQ(Obtidos.at(I).Linha, Caso.Comandos.at(I).Linha);
        EXPECT_EQ(Obtidos.at(I).Terminado, Caso.Comandos.at(I).Terminado);
    }
}

const TCaso Casos[] = {
    {"vazio", QString(), {}},
    {"so_brancos_e_comentarios", QStringLiteral("\n  \n-- nada\nrem nada\nREM tambem nada\nrem\n"), {}},
    {"um_por_linha",
     QStringLiteral("select 1 from dual;\nselect 2 from dual;\n"),
     {{QStringLiteral("select 1 from dual"), 1}, {QStringLiteral("select 2 from dual"), 2}}},
    {"brancos_depois_do_ponto_e_virgula_e_crlf",
     QStringLiteral("delete from FIL; \t\r\n\r\nupdate FIL set NME = 'x' ;\r\n"),
     {{QStringLiteral("delete from FIL"), 1}, {QStringLiteral("update FIL set NME = 'x'"), 3}}},
    {"varias_linhas_e_linha_inicial",
     QStringLiteral("-- cabeçalho\n\ncreate table FIL (\n  COD NUMBER(3),\n\n  NME VARCHAR2(40)\n);\n"),
     {{QStringLiteral("create table FIL (\n  COD NUMBER(3),\n\n  NME VARCHAR2(40)\n)"), 3}}},
    {"ponto_e_virgula_no_meio_da_linha_nao_termina",
     QStringLiteral("select 1 from dual; select 2 from dual\n;\n"),
     {{QStringLiteral("select 1 from dual; select 2 from dual"), 1}}},
    {"ponto_e_virgula_entre_aspas",
     QStringLiteral("insert into TEL values (1, 'a;\nb;', 'it''s;');\nselect \"X;\" from T;\n"),
     {{QStringLiteral("insert into TEL values (1, 'a;\nb;', 'it''s;')"), 1},
      {QStringLiteral("select \"X;\" from T"), 3}}},
    {"aspa_dobrada_no_fim_da_linha_continua_o_texto",
     QStringLiteral("insert into T values ('fim'';\n');\n"),
     {{QStringLiteral("insert into T values ('fim'';\n')"), 1}}},
    {"ponto_e_virgula_em_comentario_nao_termina",
     QStringLiteral("select 1 -- um;\nfrom dual /* ; */\n;\n"),
     {{QStringLiteral("select 1 -- um;\nfrom dual /* ; */"), 1}}},
    {"comentario_dentro_do_comando_fica",
     QStringLiteral("select 1\n-- meio\nrem meio\nfrom dual;\n"),
     {{QStringLiteral("select 1\n-- meio\nrem meio\nfrom dual"), 1}}},
    {"rem_sem_branco_depois_e_comando",
     QStringLiteral("remove_me;\nREM\tcom tabulação\n"),
     {{QStringLiteral("remove_me"), 1}}},
    {"comentarios_indentados_fora_do_comando",
     QStringLiteral("   -- recuado\n\tREM recuado\nselect 1 from dual;\n"),
     {{QStringLiteral("select 1 from dual"), 3}}},
    {"ponto_e_virgula_sozinho_nao_gera_comando", QStringLiteral(";\n  ;  \nselect 1 from dual;"),
     {{QStringLiteral("select 1 from dual"), 3}}},
    {"marca_de_ordem_de_bytes", QStringLiteral("\uFEFFselect 1 from dual;\n"),
     {{QStringLiteral("select 1 from dual"), 1}}},
    {"ultimo_sem_ponto_e_virgula",
     QStringLiteral("delete from cst_a where cod > 2;\ndelete from cst_a\n"),
     {{QStringLiteral("delete from cst_a where cod > 2"), 1}, {QStringLiteral("delete from cst_a"), 2, false}}},
    {"aspa_aberta_no_fim",
     QStringLiteral("insert into T values ('sem fim);\n"),
     {{QStringLiteral("insert into T values ('sem fim);"), 1, false}}},
};

INSTANTIATE_TEST_SUITE_P(Roteiros, Divide_Roteiro_Caso, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<TCaso>& Info) { return std::string(Info.param.Nome); });

} // namespace
