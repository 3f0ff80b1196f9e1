// The engine: the run sequence, the step skeleton and this release's step 09,
// against the embedded database and a console without a window.
#include "common/Excecao.h"
#include "common/Funcoes.h"
#include "common/Globais.h"
#include "data/Cifra_Texto.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "tests/update/Console_Gravador.h"
#include "update/Motor.h"
#include "update/Textos_Mnt.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Goods-origin codes before the release: codes 0 to 2 with the origin groups
// the release corrects, and stale codes above 2. A unique description makes
// the fifth statement of item 1 fail when code 0 already carries its text.
QString Esquema_Cst_A(const QString& Des_Cod_0)
{
    // %1 becomes the description of code 0. Products cover each correction case: 1 and 5 are in
    // group 1, 2 is in group 2 with type 1, 3 is in group 2 with type 6, and 4 is in group 3. CFG
    // holds a stored version, and T is an empty table for the insert tests.
    return QStringLiteral(R"(
create table CST_A (COD number(2) not null, DES varchar2(60), ORI_COD number(1),
  constraint CST_A_PK primary key (COD), constraint CST_A_DES_UK unique (DES));
insert into CST_A values (0, '%1', 2);
insert into CST_A values (1, 'Estrangeira - Importação direta', 1);
insert into CST_A values (2, 'Estrangeira - Adquirida no mercado interno', 1);
insert into CST_A values (3, 'Código antigo três', 2);
insert into CST_A values (9, 'Código antigo nove', 1);
create table PDT (COD number(6) not null, DES varchar2(60), ORI_COD number(1), TPO_COD number(2),
  CST_A_COD number(2), constraint PDT_PK primary key (COD));
insert into PDT values (1, 'Maçã Fuji', 1, 1, 9);
insert into PDT values (2, 'Pera Williams importada', 2, 1, 0);
insert into PDT values (3, 'Caixa de papelão importada', 2, 6, 0);
insert into PDT values (4, 'Kiwi de terceiros', 3, 6, 5);
insert into PDT values (5, 'Etiqueta adesiva', 1, 6, 7);
create table CFG (VER_DAD varchar2(40));
insert into CFG values ('4D2C09');
create table T (N number(3));
)").arg(Des_Cod_0);
}

// "Nacional" matches none of the descriptions the release inserts, so item 1 can run through.
const QString Esquema_Padrao = Esquema_Cst_A(QStringLiteral("Nacional"));

const QString Txt_258 = QStringLiteral("Operação realizada com sucesso!\r\n");
const QString Txt_262 = QStringLiteral("Não foi possível realizar esta operação!\r\n");

// The step methods in run order: step N is called through Passos[N - 1] as a member-function
// pointer.
const auto& Passos = TMotor::Sequencia();

// Step 09 with item k inserting k into T, for the positions given; `Falha`
// names a position whose statement the database refuses.
TLiberacao Liberacao_Insercoes(const QList<int>& Posicoes, int Falha = 0)
{
    // With the default Falha of 0, no listed position is made to fail unless 0 itself is listed.
    // For example, ({1, 2}, 2) gives item 1 an insert into T and item 2 an insert into a table the
    // schema lacks.
    TLiberacao L;
    L.Atu09.Ligado = true;
    for (int K : Posicoes)
        L.Atu09.Itens[K] = {K == Falha ? QStringLiteral("insert into NAO_EXISTE values (%1)").arg(K)
                                       : QStringLiteral("insert into T values (%1)").arg(K)};
    return L;
}

class Motor_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        // Each call to the platform's input blocker is recorded, so tests can check that input is
        // blocked once and then released once.
        plataforma::Plataforma().Bloqueia_Entrada = [this](bool Bloqueia) { Bloqueios.append(Bloqueia); };
    }

    void TearDown() override
    {
        // The data module is deleted before the temporary database is reset, so its connection
        // closes before the database goes.
        delete dm;
        dm = nullptr;
        Banco.reset();
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    void Abre(const QStringList& Roteiros, bool Texto = true)
    {
        Banco = std::make_unique<Apoio::Banco_Temporario>(Roteiros, Texto);
        dm = new Tdm;
        // Each statement executed through the connection is recorded as "query name: text", except
        // those of fdqry_Teste. That keeps the test's own reads out of Enviados.
        dm->FDConnection.Ao_Executar = [this](const QString& Consulta, const QString& Texto) {
            if (Consulta != QLatin1String("fdqry_Teste"))
                Enviados.append(Consulta + QStringLiteral(": ") + Texto);
        };
    }

    // The rows of a select, fields joined by '|'.
    QStringList Linhas(const QString& Select)
    {
        // The name fdqry_Teste is the one the hook in Abre skips.
        TFDQuery Consulta(QStringLiteral("fdqry_Teste"), dm->FDConnection);
        Consulta.SQL.Add(Select);
        Consulta.Open();
        QStringList Resultado;
        for (; !Consulta.Eof(); Consulta.Next()) {
            QStringList Campos;
            for (int I = 0; I < Consulta.FieldNames().size(); ++I)
                Campos.append(Consulta.Fields(I).AsString());
            Resultado.append(Campos.join('|'));
        }
        return Resultado;
    }

    QStringList Textos_Mostrados() const
    {
        QStringList Textos;
        for (const TDialogo& Dialogo : Apoio::Dialogos().Mostrados)
            Textos.append(Dialogo.Texto);
        return Textos;
    }

    // Banco owns the temporary database for the test. Enviados holds the engine's statements and
    // Bloqueios holds the blocker calls in order.
    std::unique_ptr<Apoio::Banco_Temporario> Banco;
    TConsole_Gravador Console;
    QList<bool> Bloqueios;
    QStringList Enviados;
};

// ------------------------------------------------------------------ the release

TEST_F(Motor_Test, RodadaTipicaNaBaseDeDemonstracao)
{
    Abre({Apoio::Fonte(QStringLiteral("demo/01_esquema.sql")), Apoio::Fonte(QStringLiteral("demo/02_dados.sql"))},
         false);
    // CFG is read before the run and compared at the end, showing that this run leaves the stored
    // version alone.
    const QStringList Cfg_Antes = Linhas(QStringLiteral("select * from CFG"));
    const QStringList Cst_A_Antes = Linhas(QStringLiteral("select COD, DES, ORI_COD from CST_A where COD <= 2 order by COD"));
    ASSERT_EQ(Cst_A_Antes.size(), 3);
    // Item 1 must delete these stale codes above 8.
    ASSERT_FALSE(Linhas(QStringLiteral("select COD from CST_A where COD > 8")).isEmpty()) << "the demo keeps stale codes";

    // What the products must end with: group 1 code 0, group 2 code 1 but
    // type 6 code 2, any other group untouched.
    QStringList Pdt_Esperado;
    // The expected products follow item 1's rule. For example, "7|2|6|0" becomes "7|2|6|2",
    // "7|2|1|0" becomes "7|2|1|1", a group 1 row gets code 0, and other groups stay as they were.
    for (const QString& Linha : Linhas(QStringLiteral("select COD, ORI_COD, TPO_COD, CST_A_COD from PDT order by COD"))) {
        QStringList C = Linha.split('|');
        if (C[1] == QLatin1String("1"))
            C[3] = QStringLiteral("0");
        else if (C[1] == QLatin1String("2"))
            C[3] = C[2] == QLatin1String("6") ? QStringLiteral("2") : QStringLiteral("1");
        Pdt_Esperado.append(C.join('|'));
    }

    TMotor Motor(Console, Liberacao_Atual());
    Motor.Executa();

    EXPECT_FALSE(Motor.Erro);
    QStringList Cst_A_Esperado;
    for (const QString& Linha : Cst_A_Antes) {
        QStringList C = Linha.split('|');
        // Codes 0 to 2 keep their descriptions. Code 0 moves to origin group 1, and codes 1 and 2
        // move to group 2.
        C[2] = C[0] == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2");
        Cst_A_Esperado.append(C.join('|'));
    }
    Cst_A_Esperado << QStringLiteral("3|Nacional - Mercadoria 40 a 70% Estrangeira|1")
                   << QStringLiteral("4|Nacional - Processo produtivo básico|1")
                   << QStringLiteral("5|Nacional - Mercadoria até 40% Estrangeira|1")
                   << QStringLiteral("6|Estrangeira - Import. Direta sem similar nacional|2")
                   << QStringLiteral("7|Estrangeira - Adquirida MI sem similar nacional|2")
                   << QStringLiteral("8|Nacional - Mercadoria acima 70% Estrangeira|1");
    EXPECT_EQ(Linhas(QStringLiteral("select COD, DES, ORI_COD from CST_A order by COD")), Cst_A_Esperado);
    EXPECT_EQ(Linhas(QStringLiteral("select COD, ORI_COD, TPO_COD, CST_A_COD from PDT order by COD")), Pdt_Esperado);

    // Only step 09 ran: its twelve statements, exactly as written, in order.
    ASSERT_EQ(Enviados.size(), 12);
    // The statements are recorded in lower case, exactly as sent: the stale codes are deleted
    // first and the type 6 update comes last.
    EXPECT_EQ(Enviados.first(), QStringLiteral("fdqry_Atualiza: delete from cst_a where cod > 2"));
    EXPECT_EQ(Enviados.last(), QStringLiteral("fdqry_Atualiza: update pdt set cst_a_cod = 2 where ori_cod = 2 and tpo_cod = 6"));
    // Only step 09 set a label, and the empty string is the label being cleared at the end.
    EXPECT_EQ(Console.Rotulos(), QStringList({QStringLiteral("09 - PREENCHE CAMPO"), QString()}));
    EXPECT_EQ(Console.Turnos, 100);
    EXPECT_EQ(Console.gg_Par.Posicao, 100);

    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_258});
    // After a full run the total gauge ends at 22, while runs that stop inside step 09 leave it at
    // 1.
    EXPECT_EQ(Console.gg_Tot.Posicao, 22);
    EXPECT_EQ(Console.lbl_Avi, QStringLiteral("Operação finalizada\r\nAtualização sem erros"));
    EXPECT_FALSE(Console.tmr_Avi_Ativo);
    EXPECT_TRUE(Console.Fechado);
    // Input is blocked once before the steps and released once after them.
    EXPECT_EQ(Bloqueios, QList<bool>({true, false}));
    EXPECT_EQ(Linhas(QStringLiteral("select * from CFG")), Cfg_Antes);
}

TEST_F(Motor_Test, FalhaNoQuintoComandoDoItem1)
{
    // Code 0 already carries the description that code 4 inserts.
    Abre({Esquema_Cst_A(QStringLiteral("Nacional - Processo produtivo básico"))});
    // The products are read before the run to show that none of the product updates after the
    // refused statement ran.
    const QStringList Pdt_Antes = Linhas(QStringLiteral("select * from PDT order by COD"));

    TMotor Motor(Console, Liberacao_Atual());
    Motor.Executa();

    // The four statements before the refused one stay applied: code 9 is deleted, the origin
    // groups are corrected and code 3 is inserted. Code 4 is missing.
    EXPECT_EQ(Linhas(QStringLiteral("select COD, DES, ORI_COD from CST_A order by COD")),
              QStringList({QStringLiteral("0|Nacional - Processo produtivo básico|1"),
                           QStringLiteral("1|Estrangeira - Importação direta|2"),
                           QStringLiteral("2|Estrangeira - Adquirida no mercado interno|2"),
                           QStringLiteral("3|Nacional - Mercadoria 40 a 70% Estrangeira|1")}));
    EXPECT_EQ(Linhas(QStringLiteral("select * from PDT order by COD")), Pdt_Antes);
    EXPECT_FALSE(Enviados.join('\n').contains(QLatin1String("update pdt")));

    // The embedded database's own text for the violated unique description, passed through
    // unchanged.
    const QString Mensagem_Banco = QStringLiteral("ORA-00001: unique constraint (VERGALIA.CST_A_DES_UK) violated");
    EXPECT_TRUE(Motor.Erro);
    EXPECT_EQ(Motor.Num_Err, QStringLiteral("1\r\n\r\n") + Mensagem_Banco);
    EXPECT_EQ(Textos_Mostrados(),
              QStringList{Txt_262 + QStringLiteral("\r\n09 - PREENCHE CAMPO\r\n\r\ni = 1\r\n\r\n") + Mensagem_Banco +
                          QStringLiteral("\r\n\r\nRestauração da base de dados necessária\r\n"
                                         "Contate o suporte técnico para instruções")});
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);
    EXPECT_EQ(Console.lbl_Atu, QString());
    EXPECT_TRUE(Console.Fechado);
    EXPECT_EQ(Bloqueios, QList<bool>({true, false}));
    // A failed run leaves the stored version untouched.
    EXPECT_EQ(Linhas(QStringLiteral("select * from CFG")), QStringList{QStringLiteral("4D2C09")});
}

TEST_F(Motor_Test, Item1AplicadoDuasVezesNaoDuplicaCodigos)
{
    // Item 1 deletes codes above 2 before inserting 3 to 8, so a second run on the same database
    // inserts them again without a key or description clash.
    Abre({Esquema_Padrao});
    TMotor Primeira(Console, Liberacao_Atual());
    Primeira.Executa();
    TConsole_Gravador Outro_Console;
    TMotor Segunda(Outro_Console, Liberacao_Atual());
    Segunda.Executa();

    EXPECT_FALSE(Segunda.Erro) << Segunda.Num_Err.toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("select COD from CST_A order by COD")),
              QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
}

// ------------------------------------------------------------------ step skeleton

TEST_F(Motor_Test, PassoDesligadoNaoTocaEmNada)
{
    Abre({Esquema_Padrao});
    // A default-built release has every step switched off.
    const TLiberacao Desligada;
    for (int N = 1; N <= Num_Passos; ++N) {
        SCOPED_TRACE(N);
        // Both the all-off release and this release's switches for every step but 09.
        for (const TLiberacao* Liberacao : {&Desligada, &Liberacao_Atual()}) {
            // Step 09 is on in the current release, so only the all-off release is used for it.
            if (N == 9 && Liberacao == &Liberacao_Atual())
                continue;
            TConsole_Gravador Console_Passo;
            TMotor Motor(Console_Passo, *Liberacao);
            // A sentinel value that must survive, proving that an off step leaves Num_Err alone.
            Motor.Num_Err = QStringLiteral("antes");
            (Motor.*Passos[N - 1])();
            // An off step makes no console call at all, not even for the gauges or the label.
            EXPECT_TRUE(Console_Passo.Chamadas.isEmpty()) << Console_Passo.Chamadas.join(", ").toStdString();
            EXPECT_FALSE(Motor.Erro);
            EXPECT_EQ(Motor.Num_Err, QStringLiteral("antes"));
        }
    }
    EXPECT_TRUE(Enviados.isEmpty());
    EXPECT_TRUE(Bloqueios.isEmpty());
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
}

TEST_F(Motor_Test, UmItemNaPosicao1AindaFazCemPassagens)
{
    Abre({Esquema_Padrao});
    // The total gauge is preset to 5 so that the test can see the step add exactly one.
    Console.gg_Tot.Define_Posicao(5);
    TMotor Motor(Console, Liberacao_Insercoes({1}));
    Motor.Atu09_Preenche_Campo();

    EXPECT_FALSE(Motor.Erro);
    EXPECT_EQ(Console.lbl_Atu, QStringLiteral("09 - PREENCHE CAMPO"));
    EXPECT_EQ(Console.gg_Par.Posicao, 100);
    EXPECT_EQ(Console.gg_Par.Maximo, 100);
    // A single item at position 1 still runs all 100 passes; positions without an item only
    // advance the gauge.
    EXPECT_EQ(Console.Turnos, 100);
    EXPECT_EQ(Console.gg_Tot.Posicao, 6);
    EXPECT_EQ(Linhas(QStringLiteral("select N from T")), QStringList{"1"});
    // The gauge starts from 0 of 100 and the label is set before the first pass.
    EXPECT_EQ(Console.Chamadas.mid(0, 3),
              QStringList({"Define_Par=0", "Define_Par_Maximo=100", "Define_Atu=09 - PREENCHE CAMPO"}));
}

TEST_F(Motor_Test, ItemDePosicaoKAplicadoNaPassagemK)
{
    Abre({Esquema_Padrao});
    // The gauge as each item runs.
    TLiberacao L = Liberacao_Insercoes({3, 50, 100});
    QList<int> Posicoes_Na_Insercao;
    // This replaces the fixture's recording hook. It notes the partial gauge's position at the
    // moment each insert into T goes out.
    dm->FDConnection.Ao_Executar = [&](const QString&, const QString& Texto) {
        if (Texto.startsWith(QLatin1String("insert into T")))
            Posicoes_Na_Insercao.append(Console.gg_Par.Posicao);
    };
    TMotor Motor(Console, L);
    Motor.Atu09_Preenche_Campo();

    // Item k runs on pass k, with the gauge already at k.
    EXPECT_EQ(Posicoes_Na_Insercao, QList<int>({3, 50, 100}));
    EXPECT_EQ(Linhas(QStringLiteral("select N from T order by N")), QStringList({"3", "50", "100"}));
}

TEST_F(Motor_Test, FalhaNaPosicao7InterrompeOPasso)
{
    Abre({Esquema_Padrao});
    TMotor Motor(Console, Liberacao_Insercoes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 7));
    // Unlike an exception that escapes the step, where earlier text is kept, a refused item
    // replaces Num_Err with its own text.
    Motor.Num_Err = QStringLiteral("texto anterior");
    Motor.Atu09_Preenche_Campo();

    EXPECT_TRUE(Motor.Erro);
    // Item 7's number, a blank line, then the database message; "texto anterior" is gone.
    EXPECT_EQ(Motor.Num_Err, QStringLiteral("7\r\n\r\nORA-00942: table or view does not exist"));
    EXPECT_EQ(Linhas(QStringLiteral("select N from T order by N")), QStringList({"1", "2", "3", "4", "5", "6"}));
    // The step stops on pass 7: items 1 to 6 stay in T, and neither the gauge nor the turns go
    // past 7.
    EXPECT_EQ(Console.gg_Par.Posicao, 7);
    EXPECT_EQ(Console.Turnos, 7);
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);
    EXPECT_EQ(Console.lbl_Atu, QStringLiteral("09 - PREENCHE CAMPO"));
}

TEST_F(Motor_Test, PassosDepoisDaFalhaNaoSaoChamados)
{
    Abre({Esquema_Padrao});
    // Item 2 fails. Step 13 would empty CST_A and step 17 is on, but neither may run once step 09
    // has failed.
    TLiberacao L = Liberacao_Insercoes({1, 2}, 2);
    L.Atu13.Ligado = true;
    L.Atu13.Itens[1] = {QStringLiteral("delete from CST_A")};
    L.Atu17.Ligado = true;
    TMotor Motor(Console, L);
    Motor.Executa();

    EXPECT_EQ(Console.Rotulos(), QStringList({QStringLiteral("09 - PREENCHE CAMPO"), QString()}));
    // CST_A still has the five rows of the schema because step 13 never ran.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from CST_A")), QStringList{"5"});
    EXPECT_EQ(Console.gg_Tot.Posicao, 1);
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    EXPECT_TRUE(Apoio::Dialogos().Mostrados[0].Texto.contains(QLatin1String("\r\n\r\ni = 2\r\n\r\nORA-00942")));
}

// The steps whose frame differs from the common one, switched on.
TEST_F(Motor_Test, VariacoesDoEsqueleto)
{
    // One expected frame per step: the partial gauge's start and maximum, whether the step first
    // clears the options, the final total gauge, and the number of passes.
    struct TCaso {
        int Passo;
        int Par_Inicial;
        int Par_Maximo;
        bool Desmarca;
        int Tot_Final;   // gg_Tot starts at 4
        int Turnos;
    };
    const TCaso Casos[] = {
        {17, 0, 100, false, 5, 100},   // passes only
        {18, 0, 100, false, 5, 100},
    };   // steps 20 to 22: in the tests of their own steps
    for (const TCaso& Caso : Casos) {
        SCOPED_TRACE(Caso.Passo);
        TLiberacao L;
        // Steps 17, 18 and 20 are switched on in every case; each case calls only its own step.
        L.Atu17.Ligado = L.Atu18.Ligado = L.Atu20.Ligado = true;
        TConsole_Gravador Console_Passo;
        Console_Passo.gg_Tot.Define_Posicao(4);
        TMotor Motor(Console_Passo, L);
        (Motor.*Passos[Caso.Passo - 1])();

        // The calls the step must make first, in this order, optionally led by Desmarca_Opcoes.
        const QStringList Esperado_Inicio =
            (Caso.Desmarca ? QStringList{"Desmarca_Opcoes"} : QStringList{}) +
            QStringList{"Define_Par=" + QString::number(Caso.Par_Inicial),
                        "Define_Par_Maximo=" + QString::number(Caso.Par_Maximo),
                        "Define_Atu=" + Rotulo_Passo(Caso.Passo)};
        EXPECT_EQ(Console_Passo.Chamadas.mid(0, Esperado_Inicio.size()), Esperado_Inicio);
        // The options stay marked unless the step cleared them.
        EXPECT_EQ(Console_Passo.Opcoes_Marcadas, !Caso.Desmarca);
        EXPECT_EQ(Console_Passo.gg_Tot.Posicao, Caso.Tot_Final);
        EXPECT_EQ(Console_Passo.Turnos, Caso.Turnos);
        EXPECT_FALSE(Motor.Erro);
    }
}

// ------------------------------------------------------------------ run sequence

TEST_F(Motor_Test, ExcecaoQueEscapaDoPassoVaiParaNum_Err)
{
    Abre({Esquema_Padrao});
    // The console throws when the step sets the gauge maximum. This happens before the step sets
    // its label and before any item runs, so the exception escapes the step's item handling.
    Console.Ao_Definir_Maximo = [] { throw Exception(QStringLiteral("falha fora da parte protegida")); };
    TLiberacao L = Liberacao_Insercoes({1});
    L.Atu13.Ligado = true;
    L.Atu13.Itens[1] = {QStringLiteral("delete from CST_A")};
    // This preset label appears in the dialog because the step threw before setting its own label.
    Console.lbl_Atu = QStringLiteral("Atualização que será executada");
    TMotor Motor(Console, L);
    // In this path the earlier text is kept, and the exception message is appended after a line
    // break.
    Motor.Num_Err = QStringLiteral("x");
    Motor.Executa();

    EXPECT_TRUE(Motor.Erro);
    EXPECT_EQ(Motor.Num_Err, QStringLiteral("x\r\nfalha fora da parte protegida"));
    // Nothing reached the database: item 1 never ran, and step 13 never started.
    EXPECT_TRUE(Enviados.isEmpty());
    // The dialog shows the preset label, "i = " followed by Num_Err, and the restoration advice
    // taken from Txt_Avi_Restauracao.
    EXPECT_EQ(Textos_Mostrados(),
              QStringList{Txt_262 + QStringLiteral("\r\nAtualização que será executada\r\n\r\ni = x\r\n"
                                                   "falha fora da parte protegida\r\n\r\n") + Txt_Avi_Restauracao});
    EXPECT_EQ(Bloqueios, QList<bool>({true, false}));
    EXPECT_TRUE(Console.Fechado);
}

TEST_F(Motor_Test, MaquinaDeSuporteNaoBloqueiaMasLibera)
{
    // On the support machine the blocker is called only once, with false, so input is released but
    // never blocked.
    Maq_Sup = true;
    // An all-off release needs no database, so no Abre call is made.
    TMotor Motor(Console, TLiberacao());
    Motor.Executa();
    EXPECT_EQ(Bloqueios, QList<bool>{false});
    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_258});
}

TEST_F(Motor_Test, EntradaBloqueadaDuranteOsPassos)
{
    Abre({Esquema_Padrao});
    QList<QList<bool>> Durante;
    // Each pass records the blocker calls made so far, showing that input stays blocked on every
    // pass.
    Console.Ao_Processar = [&] { Durante.append(Bloqueios); };
    TMotor Motor(Console, Liberacao_Insercoes({1}));
    Motor.Executa();
    ASSERT_EQ(Durante.size(), 100);
    EXPECT_EQ(Durante.first(), QList<bool>{true});
    EXPECT_EQ(Durante.last(), QList<bool>{true});
    EXPECT_EQ(Bloqueios, QList<bool>({true, false}));
}

TEST_F(Motor_Test, SegundoExecutarDuranteARodadaNaoFazNada)
{
    Abre({Esquema_Padrao});
    Maq_Sup = true;   // input not blocked: the operator can reach the button
    TMotor Motor(Console, Liberacao_Insercoes({1, 2}));
    // On the first pass the engine is run again from inside its own run, and this nested call must
    // change nothing.
    Console.Ao_Processar = [&] {
        if (Console.Turnos == 1)
            Motor.Executa();
    };
    Motor.Executa();
    // Both items were inserted exactly once.
    EXPECT_EQ(Linhas(QStringLiteral("select N from T order by N")), QStringList({"1", "2"}));
    EXPECT_EQ(Console.Turnos, 100);
    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_258});

    // Nor after it: there is one run per console.
    Motor.Executa();
    EXPECT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from T")), QStringList{"2"});
}

// ------------------------------------------------------------------ version option

class Motor_Versao_Test : public Motor_Test {
protected:
    void SetUp() override
    {
        Motor_Test::SetUp();
        // The version option is on, and the console reports "16" as the version to write.
        Val_Atu_Ver = true;
        Idt_Emp = 33;   // "Verzolan"
        Console.Dad_Fut_Texto = QStringLiteral("16");
    }

    // Builds an engine on the fixture's console whose backup preparation is recorded instead of
    // performed.
    TMotor Novo_Motor(const TLiberacao& L = TLiberacao())
    {
        TMotor Motor(Console, L);
        Motor.Chama_Prepara_Backup = [this](const QString& V, const QString& I) {
            Preparacoes.append(V + '|' + I + '|' + QString::number(Apoio::Dialogos().Mostrados.size()));
        };
        return Motor;
    }

    QStringList Preparacoes;   // version|installation|dialogs shown before
};

TEST_F(Motor_Versao_Test, RodadaComSucessoGravaVersaoCifradaEPreparaBackup)
{
    Abre({Esquema_Padrao});
    TMotor Motor = Novo_Motor();
    Motor.Executa();

    // The text expected in CFG is "16" enciphered with Chv_Cif under the "C" argument.
    const QString Cifrada = Cifra_Texto(QStringLiteral("C"), QStringLiteral("16"), Chv_Cif);
    // The version write is the only statement sent, with the enciphered text in quotes.
    EXPECT_EQ(Enviados, QStringList{QStringLiteral("fdqry_Atualiza: update CFG set VER_DAD = '") + Cifrada + '\''});
    EXPECT_EQ(Linhas(QStringLiteral("select VER_DAD from CFG")), QStringList{Cifrada});
    // The backup is prepared with the version and the installation name, before the success dialog
    // is shown (0 dialogs).
    EXPECT_EQ(Preparacoes, QStringList{QStringLiteral("16|Verzolan|0")});
    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_258});
}

TEST_F(Motor_Versao_Test, MaquinaDeSuporteGravaSemPrepararBackup)
{
    Abre({Esquema_Padrao});
    // On the support machine the version is still written, but no backup is prepared.
    Maq_Sup = true;
    TMotor Motor = Novo_Motor();
    Motor.Executa();
    EXPECT_EQ(Linhas(QStringLiteral("select VER_DAD from CFG")),
              QStringList{Cifra_Texto(QStringLiteral("C"), QStringLiteral("16"), Chv_Cif)});
    EXPECT_TRUE(Preparacoes.isEmpty());
}

TEST_F(Motor_Versao_Test, RodadaComFalhaNaoGravaNemPrepara)
{
    Abre({Esquema_Padrao});
    // Item 1 fails, so neither the version write nor the backup preparation happens.
    TMotor Motor = Novo_Motor(Liberacao_Insercoes({1}, 1));
    Motor.Executa();
    EXPECT_TRUE(Motor.Erro);
    EXPECT_EQ(Linhas(QStringLiteral("select VER_DAD from CFG")), QStringList{"4D2C09"});
    EXPECT_TRUE(Preparacoes.isEmpty());
}

TEST_F(Motor_Versao_Test, SemVersaoFuturaAVersaoGuardadaFica)
{
    Abre({Esquema_Padrao});
    // With no future version text, no update is sent, but the backup is still prepared, with an
    // empty version.
    Console.Dad_Fut_Texto.clear();
    TMotor Motor = Novo_Motor();
    Motor.Executa();
    EXPECT_TRUE(Enviados.isEmpty());
    EXPECT_EQ(Linhas(QStringLiteral("select VER_DAD from CFG")), QStringList{"4D2C09"});
    EXPECT_EQ(Preparacoes, QStringList{QStringLiteral("|Verzolan|0")});
    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_258});
}

TEST_F(Motor_Versao_Test, ErroAoGravarVersaoEscapaComEntradaLiberadaEConsoleAberto)
{
    // This schema has no CFG table, so the version write fails and its database error escapes
    // Executa.
    Abre({QStringLiteral("create table T (N number(3));")});
    TMotor Motor = Novo_Motor();
    try {
        Motor.Executa();
        ADD_FAILURE() << "the version write did not fail";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message, QStringLiteral("ORA-00942: table or view does not exist"));
    }
    // Even though the error escaped, input is released. The console stays open and still shows the
    // in-progress notice, and neither a dialog nor a backup follows.
    EXPECT_EQ(Bloqueios, QList<bool>({true, false}));
    EXPECT_FALSE(Console.Fechado);
    EXPECT_EQ(Console.lbl_Avi, Txt_Avi_Andamento);
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
    EXPECT_TRUE(Preparacoes.isEmpty());
    // The engine no longer counts itself as running, yet a later call does not start a new run.
    EXPECT_FALSE(Motor.Em_Execucao());

    // The run does not start over.
    Motor.Executa();
    EXPECT_EQ(Bloqueios, QList<bool>({true, false}));
}

} // namespace
