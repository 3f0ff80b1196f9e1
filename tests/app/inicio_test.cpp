// The start-up sequence: every failure reaches exactly one dialog with its
// exact text and no console; a good start-up reaches the console.
#include "app/Inicio.h"
#include "data/Cifra_Texto.h"
#include "users/Usu_Log.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTest>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Branch 1 "Verzolan", version 14 enciphered ("4D2C09"), nobody logged in.
const QString Esquema = QStringLiteral(R"(
create table FIL (COD number(3) not null, NME varchar2(40), SGL varchar2(5), CTL_EST varchar2(3),
  constraint FIL_PK primary key (COD));
create table CFG (VER_DAD varchar2(40));
create table USU_LOG (PID number(7), USU varchar2(15), CPU varchar2(15), TRS number(3), LGN date);
)");

// A null QString leaves that table without a row, while an empty but non-null one still inserts,
// which is how "CFG sem linha" and "VER_DAD vazio" differ.
QString Dados(const QString& Nome_Filial, const QString& Ver_Dad)
{
    QString Texto;
    if (!Nome_Filial.isNull())
        Texto += QStringLiteral("insert into FIL (COD, NME, SGL, CTL_EST) values (1, '%1', 'MTZ', 'Sim');\n").arg(Nome_Filial);
    if (!Ver_Dad.isNull())
        Texto += QStringLiteral("insert into CFG (VER_DAD) values ('%1');\n").arg(Ver_Dad);
    return Texto;
}

const QString Msg_Desconhecido =
    QStringLiteral("Ocorreu um erro desconhecido.\r\n\r\nContate  para resolver o problema.");

class Inicio_Test : public ::testing::Test {
protected:
    // SetUp is called again inside looping tests, so it also resets the start-up state.
    void SetUp() override
    {
        Estado = TEstado_Inicio();
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        // Each hook counts its calls, so a test can tell which steps the start-up reached.
        Inicio.Cria_Dm = [this] { ++Dm_Criados; return new Tdm; };
        Inicio.Usuarios_Logados = [this] { ++Usuarios_Chamados; };
        Inicio.Libera_Usuarios_Logados = [] {};
        Inicio.Cria_Console = [this] { ++Consoles_Criados; return new QWidget; };
        // A fixed volume serial; tests that expect Maq_Sup set a different value.
        plataforma::Plataforma().Serie_Volume = [](const QString&) { return std::optional<quint32>(0x12345678); };
    }
    void TearDown() override
    {
        // The console and data module of the start-up are freed and the platform services
        // restored, so each case starts clean.
        delete Estado.Console;
        Estado.Console = nullptr;
        delete dm;
        dm = nullptr;
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    void Inicia_Programa() { Estado = ::Inicia(Inicio); }

    // The one report of a logged-users form that could not read USU_LOG.
    void Confere_262_Sem_Usu_Log()
    {
        ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
        EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Texto,
                  QStringLiteral("Não foi possível realizar esta operação!\r\n\r\nDESCRIÇÃO DO ERRO:\r\n\r\nTela de "
                                 "Usuários Logados:\r\nORA-00942: table or view does not exist"));
        EXPECT_TRUE(Err_Usu_Log);
        EXPECT_TRUE(Estado.Terminar);
        EXPECT_EQ(Consoles_Criados, 0);
    }

    TInicio Inicio;
    TEstado_Inicio Estado;
    int Dm_Criados = 0;
    int Usuarios_Chamados = 0;
    int Consoles_Criados = 0;
};

QByteArray Resumo(const QString& Arquivo)
{
    // A file that cannot be opened gives an empty digest, so an absent file before and after
    // compares equal.
    QFile F(Arquivo);
    if (!F.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(F.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST_F(Inicio_Test, LocalDeRedeRecusadoSemTocarNoBanco)
{
    // The program's folder starts with two backslashes, which is refused before the database, the
    // recognition or the console are touched.
    plataforma::Plataforma().Pasta_Programa = [] { return QStringLiteral("\\\\SERVIDOR\\Quintara\\"); };
    Inicia_Programa();
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    const TDialogo& D = Apoio::Dialogos().Mostrados.first();
    EXPECT_TRUE(D.Simples);
    EXPECT_EQ(D.Texto, QStringLiteral("Só é permitida a execução deste programa no SERVIDOR"));
    EXPECT_TRUE(Estado.Local_Recusado);
    EXPECT_TRUE(Estado.Terminar);
    EXPECT_EQ(Dm_Criados, 0);
    EXPECT_EQ(Consoles_Criados, 0);
    EXPECT_FALSE(Maq_Sup);   // recognition never ran
}

TEST(Local_Permitido, SoDuasBarrasInvertidasNoInicioRecusam)
{
    // Only a path starting with two backslashes is refused: a drive letter, even a mapped one, a
    // single backslash, a POSIX path and an empty path all pass.
    struct { const char* Pasta; bool Permitido; } Casos[] = {
        {"\\\\servidor\\share\\Quintara\\", false},
        {"\\\\?\\C:\\Quintara\\", false},
        {"C:\\Quintara\\Atualiza\\", true},
        {"Z:\\Quintara\\", true},          // a mapped network drive passes
        {"\\Quintara\\", true},
        {"/opt/quintara/", true},
        {"", true},
    };
    for (const auto& Caso : Casos)
        EXPECT_EQ(Local_Permitido(QString::fromUtf8(Caso.Pasta)), Caso.Permitido) << Caso.Pasta;
}

// A good start-up shows no dialog, calls the logged-users step once and sets the application name,
// company id and data version.
TEST_F(Inicio_Test, InicioBomChegaAoConsoleComIdentidadeEVersao)
{
    Apoio::Banco_Temporario Banco({Esquema, Dados("Nardelvo", "4D2C09")}, true);
    Inicia_Programa();
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
    EXPECT_FALSE(Estado.Terminar);
    EXPECT_NE(Estado.Console, nullptr);
    EXPECT_EQ(Idt_Emp, 23);
    EXPECT_EQ(Ver_Dad_Atu, 14);
    EXPECT_EQ(Usuarios_Chamados, 1);
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quintara - Atualização da Base de Dados"));
    EXPECT_FALSE(Err_Dm || Err_Usu_Log || Err_Des);
}

TEST_F(Inicio_Test, MaquinaDeSuporteNaoPassaPelosUsuariosLogados)
{
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09")}, true);
    // With this serial the test expects Maq_Sup, and the logged-users step is then skipped.
    plataforma::Plataforma().Serie_Volume = [](const QString&) { return std::optional<quint32>(0x6D5E4F3A); };
    Inicia_Programa();
    EXPECT_TRUE(Maq_Sup);
    EXPECT_EQ(Usuarios_Chamados, 0);
    EXPECT_NE(Estado.Console, nullptr);
}

TEST_F(Inicio_Test, FilialAusenteDaIdentidadeDoTextoVazio)
{
    // Without the branch row the start-up still goes on, with Idt_Emp 1.
    Apoio::Banco_Temporario Banco({Esquema, Dados(QString(), "4D2C09")}, true);
    Inicia_Programa();
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
    EXPECT_EQ(Idt_Emp, 1);
    EXPECT_NE(Estado.Console, nullptr);
}

TEST_F(Inicio_Test, FalhaAoCriarOModuloDeDados)
{
    // A failure to create the data module shows its own dialog with the error's description
    // appended, sets Err_Dm and creates no console.
    Inicio.Cria_Dm = []() -> Tdm* { throw EDatabaseError(QStringLiteral("sem memória")); };
    Inicia_Programa();
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Texto,
              QStringLiteral("Não é permitido Incluir/Alterar/Excluir\r\n\r\nCaso seja necessário,\r\nentre em contato "
                             "com a Quintara\r\n\r\nDESCRIÇÃO DO ERRO:\r\nsem memória"));
    EXPECT_TRUE(Err_Dm);
    EXPECT_TRUE(Estado.Terminar);
    EXPECT_EQ(Consoles_Criados, 0);
}

TEST_F(Inicio_Test, FalhaNaTelaDeUsuariosLogados)
{
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09")}, true);
    // A database error from the logged-users step ends in the same single dialog as a missing
    // USU_LOG table.
    Inicio.Usuarios_Logados = [] { throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist")); };
    Inicia_Programa();
    Confere_262_Sem_Usu_Log();
}

// Every unexpected failure: one information dialog, the cause not shown, no
// console, and the database file exactly as it was.
TEST_F(Inicio_Test, FalhasInesperadasTerminamNoDialogoDeErroDesconhecido)
{
    // Each case leaves a database the start-up cannot accept; the enciphered cases are built with
    // Cifra_Texto and the program's key so only the plain version text differs.
    struct Caso {
        const char* Nome;
        QString Filial;
        QString Ver_Dad;
    } Casos[] = {
        {"filial em maiúsculas", QStringLiteral("VERZOLAN"), QStringLiteral("4D2C09")},
        {"filial com texto desconhecido", QStringLiteral("Frutas do Vale"), QStringLiteral("4D2C09")},
        {"CFG sem linha", QStringLiteral("Verzolan"), QString()},
        {"VER_DAD vazio", QStringLiteral("Verzolan"), QStringLiteral("")},
        {"VER_DAD não hexadecimal", QStringLiteral("Verzolan"), QStringLiteral("4DZZ09")},
        {"VER_DAD só com o valor inicial", QStringLiteral("Verzolan"), QStringLiteral("4D")},
        {"versão com branco depois", QStringLiteral("Verzolan"), Cifra_Texto(QStringLiteral("C"), QStringLiteral("14 "), Chv_Cif)},
        {"versão com tabulação antes", QStringLiteral("Verzolan"), Cifra_Texto(QStringLiteral("C"), QStringLiteral("\t14"), Chv_Cif)},
        {"versão com quebra de linha", QStringLiteral("Verzolan"), Cifra_Texto(QStringLiteral("C"), QStringLiteral("14\r\n"), Chv_Cif)},
        {"versão fora de 32 bits", QStringLiteral("Verzolan"), Cifra_Texto(QStringLiteral("C"), QStringLiteral("2147483648"), Chv_Cif)},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Nome);
        // SetUp and TearDown run per case, so every case starts with fresh globals and dialogs.
        SetUp();
        {
            // The database lives in an inner block so it is gone before TearDown runs.
            Apoio::Banco_Temporario Banco({Esquema, Dados(C.Filial, C.Ver_Dad)}, true);
            const QByteArray Antes = Resumo(Banco.Arquivo());
            Inicia_Programa();
            ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
            const TDialogo& D = Apoio::Dialogos().Mostrados.first();
            EXPECT_EQ(D.Tipo, TMsgDlgType::mtInformation);
            EXPECT_EQ(D.Botoes, QList<TMsgDlgBtn>{TMsgDlgBtn::mbOK});
            EXPECT_EQ(D.Texto, Msg_Desconhecido);
            EXPECT_TRUE(Err_Des);
            EXPECT_TRUE(Estado.Terminar);
            EXPECT_EQ(Estado.Console, nullptr);
            EXPECT_EQ(Consoles_Criados, 0);
            // The data module is deleted before the second digest, so its connection is closed
            // when the file is compared with its state before the start-up.
            delete dm;
            dm = nullptr;
            EXPECT_EQ(Resumo(Banco.Arquivo()), Antes);
        }
        TearDown();
    }
}

TEST_F(Inicio_Test, BancoAusenteOuCorrompidoTerminaNoErroDesconhecido)
{
    // An absent XE.db and one filled with text both end in the unknown-error dialog.
    for (const bool Corrompido : {false, true}) {
        SCOPED_TRACE(Corrompido ? "corrompido" : "ausente");
        SetUp();
        QTemporaryDir Pasta;
        const QString Caminho = Pasta.path() + QStringLiteral("/");
        plataforma::Plataforma().Pasta_Programa = [Caminho] { return Caminho; };
        if (Corrompido) {
            QFile F(Caminho + QStringLiteral("XE.db"));
            ASSERT_TRUE(F.open(QIODevice::WriteOnly));
            // 200 copies of a text line, so the file is not empty yet is no database.
            F.write(QByteArray("isto não é um banco de dados\n").repeated(200));
        }
        const QByteArray Antes = Resumo(Caminho + QStringLiteral("XE.db"));
        Inicia_Programa();
        ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
        EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Texto, Msg_Desconhecido);
        EXPECT_EQ(Estado.Console, nullptr);
        delete dm;
        dm = nullptr;
        // The start-up never creates the file: it exists afterwards only in the corrupted case.
        EXPECT_EQ(Resumo(Caminho + QStringLiteral("XE.db")), Antes);
        EXPECT_EQ(QFile::exists(Caminho + QStringLiteral("XE.db")), Corrompido);
        TearDown();
    }
}

TEST_F(Inicio_Test, FalhaAoCriarOConsole)
{
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09")}, true);
    // An exception while creating the console is also reported as the unknown error.
    Inicio.Cria_Console = []() -> QWidget* { throw Exception(QStringLiteral("falha no console")); };
    Inicia_Programa();
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Texto, Msg_Desconhecido);
    EXPECT_TRUE(Err_Des);
}

// The whole program: the loop runs until the console closes, and the exit
// code is 0 on both endings.
TEST_F(Inicio_Test, ProgramaTerminaComZeroEmTodoCaso)
{
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09")}, true);
    bool Mostrado = false;
    // The zero-delay timer runs only once the event loop starts, records whether the console was
    // shown and closes it, which ends the loop.
    Inicio.Cria_Console = [&Mostrado] {
        auto* Console = new QWidget;
        QTimer::singleShot(0, Console, [Console, &Mostrado] {
            Mostrado = Console->isVisible();
            Console->close();
        });
        return Console;
    };
    EXPECT_EQ(Programa(Inicio), 0);
    EXPECT_TRUE(Mostrado);
    EXPECT_EQ(ShortDateFormat, QStringLiteral("dd/MM/yy"));
    // Day, month and two-digit year; never the minutes in the month's place.
    EXPECT_EQ(QLocale().toString(QDate(2026, 3, 5), ShortDateFormat), QStringLiteral("05/03/26"));
    // The program deletes its data module before returning, so dm is null again.
    EXPECT_EQ(dm, nullptr);

    SetUp();
    // A failing start-up also exits with 0, and the short date format stays unset.
    Inicio.Cria_Dm = []() -> Tdm* { throw Exception(QStringLiteral("x")); };
    EXPECT_EQ(Programa(Inicio), 0);
    EXPECT_TRUE(ShortDateFormat.isEmpty());
}

// ------------------------------------------------- the logged-users form

namespace {

// Each row uses its number for every %1: row 1 has PID 70001, user USUARIO70001 and station
// ESTACAO70001.
QString Sessoes(int Quantas)
{
    QString Texto;
    for (int I = 1; I <= Quantas; ++I)
        Texto += QStringLiteral("insert into USU_LOG values (%1, 'USUARIO%1', 'ESTACAO%1', 1, "
                                "to_date('12/12/2026 08:00:00', 'DD/MM/YYYY HH24:MI:SS'));\n")
                     .arg(70000 + I);
    return Texto;
}

// The program's own start-up, with a plain window for the console so that
// the order of things can be seen.
class Inicio_Usuarios_Test : public Inicio_Test {
protected:
    void SetUp() override
    {
        // The base SetUp runs first; the program's own start-up then replaces all of its hooks,
        // console creation included.
        Inicio_Test::SetUp();
        Consoles_Criados = 0;
        Mostrado = false;
        Consoles_Ao_Mostrar = -1;
        Encerrados.clear();
        Inicio = Inicio_Padrao();
        // Records whether the logged-users form was still visible when the console was created.
        Inicio.Cria_Console = [this] {
            ++Consoles_Criados;
            Form_Visivel_Ao_Criar_Console = frm_Usu_Log && frm_Usu_Log->isVisible();
            return new QWidget;
        };
        // Disconnecting a session records its PID instead of ending a process.
        plataforma::Plataforma().Encerra_Processo = [this](qint64 Pid, const QDateTime&) { Encerrados.append(Pid); };
    }
    void TearDown() override
    {
        // The form is released before the base TearDown frees the data module.
        Libera_Usuarios_Logados();
        Inicio_Test::TearDown();
    }

    // Runs `Acao` on the form once its modal display has begun.
    void Quando_Mostrado(std::function<void(Tfrm_Usu_Log&)> Acao)
    {
        // A zero-delay timer fires inside the form's modal loop; it records whether the form is
        // the active modal widget and how many consoles existed by then, 0 meaning the form came
        // first.
        QTimer::singleShot(0, [this, Acao] {
            Mostrado = frm_Usu_Log && frm_Usu_Log->isVisible() && QApplication::activeModalWidget() == frm_Usu_Log;
            Consoles_Ao_Mostrar = Consoles_Criados;
            if (frm_Usu_Log)
                Acao(*frm_Usu_Log);
        });
    }

    bool Form_Visivel_Ao_Criar_Console = false;
    bool Mostrado = false;
    int Consoles_Ao_Mostrar = -1;
    QList<qint64> Encerrados;
};

void Tecla(Tfrm_Usu_Log& Form, Qt::Key Key, Qt::KeyboardModifiers Modificadores = Qt::NoModifier)
{
    // Keys go to the form's grid, where the form's shortcuts are handled.
    QTest::keyClick(Form.dbgrd, Key, Modificadores);
}

} // namespace

TEST_F(Inicio_Usuarios_Test, SemSessoesOFormaFicaCriadoEEscondido)
{
    // With no sessions the form is created but never shown, and the console comes after it.
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09")}, true);
    Inicia_Programa();
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
    ASSERT_NE(frm_Usu_Log, nullptr);
    EXPECT_FALSE(frm_Usu_Log->isVisible());
    EXPECT_FALSE(Tem_Usu_Log);
    EXPECT_FALSE(Form_Visivel_Ao_Criar_Console);
    EXPECT_EQ(Consoles_Criados, 1);
    EXPECT_FALSE(Estado.Terminar);
}

// Esc, Alt+F4 and the close button end the display while sessions remain;
// the start-up goes on to the console all the same.
TEST_F(Inicio_Usuarios_Test, ComSessoesOFormVemAntesDoConsoleEOOperadorOFecha)
{
    const struct {
        const char* Nome;
        std::function<void(Tfrm_Usu_Log&)> Fecha;
    } Casos[] = {
        {"Esc", [](Tfrm_Usu_Log& F) { Tecla(F, Qt::Key_Escape); }},
        {"Alt+F4", [](Tfrm_Usu_Log& F) { Tecla(F, Qt::Key_F4, Qt::AltModifier); }},
        {"botão fechar", [](Tfrm_Usu_Log& F) { Apoio::Fecha_Pela_Janela(F); }},
    };
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.Nome);
        // Each closing way gets a fresh fixture and database with two sessions.
        SetUp();
        {
            Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09"), Sessoes(2)}, true);
            Quando_Mostrado(Caso.Fecha);
            Inicia_Programa();
            EXPECT_TRUE(Mostrado);
            EXPECT_EQ(Consoles_Ao_Mostrar, 0);
            ASSERT_NE(frm_Usu_Log, nullptr);
            EXPECT_TRUE(frm_Usu_Log->Fechou_Tela);
            EXPECT_FALSE(frm_Usu_Log->isVisible());
            EXPECT_TRUE(Tem_Usu_Log);
            EXPECT_EQ(Consoles_Criados, 1);
            EXPECT_NE(Estado.Console, nullptr);
            EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
            // Closing the form disconnects nobody.
            EXPECT_TRUE(Encerrados.isEmpty());
        }
        TearDown();
    }
}

TEST_F(Inicio_Usuarios_Test, DesconectarOUltimoFechaOFormEOInicioSegue)
{
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09"), Sessoes(1)}, true);
    // F8 disconnects the selected session; with one session the form closes by itself, without
    // Fechou_Tela, and Tem_Usu_Log becomes false.
    Quando_Mostrado([](Tfrm_Usu_Log& F) { Tecla(F, Qt::Key_F8); });
    Inicia_Programa();
    EXPECT_TRUE(Mostrado);
    EXPECT_EQ(Encerrados, QList<qint64>{70001});
    ASSERT_NE(frm_Usu_Log, nullptr);
    EXPECT_FALSE(frm_Usu_Log->Fechou_Tela);
    EXPECT_FALSE(Tem_Usu_Log);
    EXPECT_EQ(Consoles_Criados, 1);
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
}

// A handler that fails while the form is shown: the application's error box,
// and the form is still there for the operator.
TEST_F(Inicio_Usuarios_Test, ErroNumTratadorMostraACaixaDeErroEOFormFica)
{
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09"), Sessoes(2)}, true);
    bool Visivel_Depois_Do_Erro = false;
    Quando_Mostrado([&Banco, &Visivel_Depois_Do_Erro](Tfrm_Usu_Log& F) {
        // The table is dropped while the form is shown, so the refresh key fails.
        Banco.Executa(QStringLiteral("drop table USU_LOG;"));
        Tecla(F, Qt::Key_F5);
        Visivel_Depois_Do_Erro = F.isVisible();
        Tecla(F, Qt::Key_Escape);
    });
    Inicia_Programa();
    EXPECT_TRUE(Visivel_Depois_Do_Erro);
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    const TDialogo& D = Apoio::Dialogos().Mostrados.first();
    // The handler's failure shows an error box under the application's title, without ending the
    // start-up, so Err_Usu_Log stays false and the console is still created.
    EXPECT_EQ(D.Tipo, TMsgDlgType::mtError);
    EXPECT_EQ(D.Titulo, QStringLiteral("Quintara - Atualização da Base de Dados"));
    EXPECT_EQ(D.Texto, QStringLiteral("ORA-00942: table or view does not exist."));
    EXPECT_FALSE(Err_Usu_Log);
    EXPECT_EQ(Consoles_Criados, 1);
}

TEST_F(Inicio_Usuarios_Test, SemATabelaUsuLogMensagem262)
{
    // The USU_LOG statement is removed from the schema, so reading the sessions fails.
    const QString Sem_Usu_Log = QString(Esquema).remove(
        QStringLiteral("create table USU_LOG (PID number(7), USU varchar2(15), CPU varchar2(15), TRS number(3), LGN date);"));
    Apoio::Banco_Temporario Banco({Sem_Usu_Log, Dados("Verzolan", "4D2C09")}, true);
    Inicia_Programa();
    Confere_262_Sem_Usu_Log();
    // After that failure no form remains.
    EXPECT_EQ(frm_Usu_Log, nullptr);
}

TEST_F(Inicio_Usuarios_Test, NaMaquinaDeSuporteNenhumForm)
{
    // Even with two sessions, a support machine creates no form.
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09"), Sessoes(2)}, true);
    plataforma::Plataforma().Serie_Volume = [](const QString&) { return std::optional<quint32>(0x6D5E4F3A); };
    Inicia_Programa();
    EXPECT_TRUE(Maq_Sup);
    EXPECT_EQ(frm_Usu_Log, nullptr);
    EXPECT_FALSE(Tem_Usu_Log);
    EXPECT_EQ(Consoles_Criados, 1);
}

// The console's option decides whether the form outlives the start-up.
TEST_F(Inicio_Usuarios_Test, ComTesUsuLogOFormELiberado)
{
    for (const bool Testa : {false, true}) {
        SCOPED_TRACE(Testa ? "Tes_Usu_Log" : "sem Tes_Usu_Log");
        SetUp();
        {
            Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", "4D2C09")}, true);
            Inicio.Cria_Console = [Testa] {
                // Tes_Usu_Log set at console creation decides the release: the form is freed
                // exactly when the option is on.
                Tes_Usu_Log = Testa;   // what the console captures when it is created
                return new QWidget;
            };
            Inicia_Programa();
            EXPECT_EQ(frm_Usu_Log == nullptr, Testa);
            EXPECT_FALSE(Estado.Terminar);
        }
        TearDown();
    }
}

// A leading blank passes the conversion; the version is read.
TEST_F(Inicio_Test, VersaoComBrancoAntesELida)
{
    // The enciphered text " 14" has its blank in front, which the conversion accepts, giving
    // version 14.
    Apoio::Banco_Temporario Banco({Esquema, Dados("Verzolan", Cifra_Texto(QStringLiteral("C"), QStringLiteral(" 14"), Chv_Cif))}, true);
    Inicia_Programa();
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
    EXPECT_EQ(Ver_Dad_Atu, 14);
}
