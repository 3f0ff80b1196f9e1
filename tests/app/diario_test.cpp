// The run journal: what one run leaves in it, a journal that cannot be
// written, rotation, and the connection's password kept out.
#include "app/Diario.h"
#include "app/Sessao_Programa.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "data/ora/Ora_Database.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "tests/update/Console_Gravador.h"
#include "update/Motor.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// PDT gets three rows, two of them with ORI_COD 1, so an update of ORI_COD 1 changes 2 rows and an
// update with no condition changes 3.
const QString Esquema = QStringLiteral(R"(
create table FIL (COD number(3) not null, NME varchar2(40), SGL varchar2(5), constraint FIL_PK primary key (COD));
create table CFG (VER_DAD varchar2(40));
create table USU_LOG (PID number(7), USU varchar2(15), CPU varchar2(15), TRS number(3), LGN date);
create table PDT (COD number(5), ORI_COD number(2));
insert into FIL (COD, NME, SGL) values (1, 'Verzolan', 'MTZ');
insert into CFG (VER_DAD) values ('4D2C09');
insert into PDT values (1, 1);
insert into PDT values (2, 1);
insert into PDT values (3, 2);
)");

// The lines of a file without the time and process of each.
QStringList Eventos(const QString& Arquivo)
{
    // A journal that was never written gives no lines rather than a failure.
    QFile F(Arquivo);
    if (!F.open(QIODevice::ReadOnly))
        return {};
    // Every journal line must start with a date, a time with milliseconds and the process number
    // in brackets; the check fails the test for a line without it, and the prefix is then
    // stripped.
    static const QRegularExpression Prefixo(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[\\d+\\] "));
    QStringList Linhas;
    // The file ends in a line break, so splitting leaves an empty last piece, which is skipped.
    for (const QByteArray& Bruta : F.readAll().split('\n')) {
        if (Bruta.isEmpty())
            continue;
        QString Linha = QString::fromUtf8(Bruta);
        EXPECT_TRUE(Prefixo.match(Linha).hasMatch()) << Linha.toStdString();
        Linhas.append(Linha.remove(Prefixo));
    }
    return Linhas;
}

// Durations vary: "ms=12.345" reads "ms=#".
QStringList Sem_Duracoes(QStringList Linhas)
{
    // Every duration has three decimals, so "ms=12.345" and "ms=0.500" both become "ms=#".
    static const QRegularExpression Duracao(QStringLiteral("ms=\\d+\\.\\d{3}"));
    for (QString& Linha : Linhas)
        Linha.replace(Duracao, QStringLiteral("ms=#"));
    return Linhas;
}

class Diario_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Globals and recorded dialogs are reset so nothing from an earlier test reaches this one;
        // the configuration points the journal into the temporary database's folder.
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        Config = Configuracao_Padrao(Banco.Pasta());
    }
    void TearDown() override
    {
        delete dm;
        dm = nullptr;
        // The platform services go back to their defaults so a fake set by one test does not
        // outlive it.
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    // A run of step 09 with Comandos as its items, under a session of its own.
    bool Roda(const QList<QStringList>& Comandos, std::function<void(const QString&)> Ao_Falhar = {})
    {
        // The session is named "terminal", which the journal's first line records as
        // interface=terminal.
        TSessao_Programa Sessao(Config, QStringLiteral("terminal"), std::move(Ao_Falhar));
        dm = Sessao.Cria_Dm();
        TLiberacao L;
        L.Atu09.Ligado = true;
        // Items are numbered from 1: Comandos[0] becomes item 1, Comandos[1] item 2.
        for (int I = 0; I < Comandos.size(); ++I)
            L.Atu09.Itens[I + 1] = Comandos[I];
        TConsole_Gravador Console;
        TMotor Motor(Console, L);
        Sessao.Observa(Motor);
        Motor.Executa();
        // The data module is deleted before Termina, in the same order as the program, so the
        // connection closes before the session ends.
        delete dm;
        dm = nullptr;
        // The exit code handed to Termina is what the journal's last line shows as codigo=.
        Sessao.Termina(Motor.Erro ? 1 : 0);
        return !Motor.Erro;
    }

    Apoio::Banco_Temporario Banco{{Esquema}, true};
    TConfiguracao Config;
};

TEST_F(Diario_Test, UmaExecucaoDeixaUmaLinhaPorEventoNaOrdem)
{
    // Eight lines: the start, the run start, the step start, two commands with their changed rows
    // (2, then 1), the step end, the run end and the final line.
    ASSERT_TRUE(Roda({{QStringLiteral("update PDT set ORI_COD = 3 where ORI_COD = 1")},
                      {QStringLiteral("delete from PDT where COD = 3")}}));
    const QStringList Linhas = Sem_Duracoes(Eventos(Config.Arquivo_Diario));
    ASSERT_EQ(Linhas.size(), 8) << Linhas.join('\n').toStdString();
    EXPECT_TRUE(Linhas[0].startsWith(QStringLiteral("inicio versao=\"1.0\" maquina=\""))) << Linhas[0].toStdString();
    EXPECT_TRUE(Linhas[0].endsWith(QStringLiteral(" interface=terminal")));
    EXPECT_EQ(Linhas.mid(1), QStringList({
        QStringLiteral("execucao-inicio"),
        QStringLiteral("passo-inicio passo=09 rotulo=\"09 - PREENCHE CAMPO\""),
        QStringLiteral("comando consulta=fdqry_Atualiza ms=# linhas_alteradas=2 "
                       "texto=\"update PDT set ORI_COD = 3 where ORI_COD = 1\""),
        QStringLiteral("comando consulta=fdqry_Atualiza ms=# linhas_alteradas=1 texto=\"delete from PDT where COD = 3\""),
        QStringLiteral("passo-fim passo=09 ms=# resultado=ok"),
        QStringLiteral("execucao-fim resultado=sucesso ms=#"),
        QStringLiteral("fim codigo=0 resultado=sucesso"),
    }));
}

TEST_F(Diario_Test, FalhaTrazOComandoInteiroEAMensagemDoBanco)
{
    EXPECT_FALSE(Roda({{QStringLiteral("update PDT set ORI_COD = 3")},
                       {QStringLiteral("update NADA\r\n   set \"X\" = 'a\\b'")}}));
    const QStringList Linhas = Sem_Duracoes(Eventos(Config.Arquivo_Diario));
    const QString Texto = QStringLiteral("texto=\"update NADA\\r\\n   set \\\"X\\\" = 'a\\\\b'\"");
    EXPECT_TRUE(Linhas.contains(QStringLiteral("comando-erro consulta=fdqry_Atualiza ms=# mensagem=\"ORA-00942: table or "
                                               "view does not exist\" ") + Texto))
        << Linhas.join('\n').toStdString();
    // The step's error text appears escaped in the same way in the step end and in the failure
    // line.
    EXPECT_TRUE(Linhas.contains(QStringLiteral("passo-fim passo=09 ms=# resultado=falha erro=\"2\\r\\n\\r\\nORA-00942: "
                                               "table or view does not exist\"")));
    EXPECT_TRUE(Linhas.contains(QStringLiteral("falha passo=\"09 - PREENCHE CAMPO\" erro=\"2\\r\\n\\r\\nORA-00942: table "
                                               "or view does not exist\" mensagem=\"ORA-00942: table or view does not "
                                               "exist\" comando=\"update NADA\\r\\n   set \\\"X\\\" = 'a\\\\b'\"")));
    // The run's end comes just before the final line, even after a failure.
    EXPECT_EQ(Linhas.value(Linhas.size() - 2), QStringLiteral("execucao-fim resultado=falha ms=#"));
    EXPECT_EQ(Linhas.last(), QStringLiteral("fim codigo=1 resultado=falha"));
}

TEST_F(Diario_Test, DiarioQueNaoSeEscreveNaoMudaAExecucaoEAvisaUmaVez)
{
    // A journal path under a plain file can be neither created nor opened.
    QFile Obstaculo(Banco.Pasta() + QStringLiteral("arquivo"));
    // An empty plain file is made so that a folder of the same name cannot exist under it.
    ASSERT_TRUE(Obstaculo.open(QIODevice::WriteOnly));
    Obstaculo.close();
    Config.Arquivo_Diario = Obstaculo.fileName() + QStringLiteral("/diario.log");

    QStringList Avisos;
    // The one statement still runs; the journal failure reaches Ao_Falhar exactly once, not once
    // per event.
    EXPECT_TRUE(Roda({{QStringLiteral("update PDT set ORI_COD = 3")}}, [&](const QString& A) { Avisos.append(A); }));
    ASSERT_EQ(Avisos.size(), 1);
    EXPECT_TRUE(Avisos[0].startsWith(QStringLiteral("Não foi possível escrever o diário ") + Config.Arquivo_Diario +
                                     QStringLiteral(": ")))
        << Avisos[0].toStdString();
    // The run went on and reported as always.
    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    EXPECT_EQ(Apoio::Dialogos().Mostrados[0].Texto, QStringLiteral("Operação realizada com sucesso!\r\n"));
    auto Conexao = ora::Database::open(Banco.Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    // The update had no condition, so all 3 PDT rows now hold ORI_COD 3.
    EXPECT_EQ(Conexao->execute(QStringLiteral("select count(*) from PDT where ORI_COD = 3")).rows[0][0].toInt(), 3);
}

TEST_F(Diario_Test, RodaNoLimiteGuardandoOArquivoAnterior)
{
    const QString Arquivo = Banco.Pasta() + QStringLiteral("rodado.log");
    // With a 1000-byte limit, 60 step starts overflow the file, so it rotates at least once.
    constexpr qint64 Limite = 1000;
    {
        TDiario Diario(Arquivo, Limite);
        for (int I = 1; I <= 60; ++I)
            Diario.Inicio_Passo(I, QStringLiteral("passo de teste"));
    }
    // Only one older file is kept: ".1" exists and ".2" never does.
    ASSERT_TRUE(QFile::exists(Arquivo + QStringLiteral(".1")));
    EXPECT_FALSE(QFile::exists(Arquivo + QStringLiteral(".2")));
    EXPECT_LE(QFile(Arquivo).size(), Limite);
    EXPECT_LE(QFile(Arquivo + QStringLiteral(".1")).size(), Limite);

    // The kept file and the current one hold whole lines that follow each
    // other up to the last event.
    const QStringList Linhas = Eventos(Arquivo + QStringLiteral(".1")) + Eventos(Arquivo);
    ASSERT_FALSE(Linhas.isEmpty());
    static const QRegularExpression Numero(QStringLiteral("^passo-inicio passo=(\\d+) rotulo=\"passo de teste\"$"));
    // Older events are lost when ".1" is replaced, so the count starts wherever the kept file
    // starts and must run without gaps to 60, leaving Esperado at 61.
    int Esperado = Numero.match(Linhas.first()).captured(1).toInt();
    for (const QString& Linha : Linhas) {
        const QRegularExpressionMatch M = Numero.match(Linha);
        ASSERT_TRUE(M.hasMatch()) << Linha.toStdString();
        EXPECT_EQ(M.captured(1).toInt(), Esperado++);
    }
    EXPECT_EQ(Esperado, 61);
}

TEST_F(Diario_Test, SenhaDaConexaoNuncaChegaAoArquivo)
{
    // A release that changes the schema owner's password sends it in a statement.
    Roda({{QStringLiteral("update PDT set ORI_COD = 4 where 'VELUDOS' = 'VELUDOS'")},
          {QStringLiteral("alter user VERGALIA identified by veludos")}});
    QFile F(Config.Arquivo_Diario);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QString Tudo = QString::fromUtf8(F.readAll());
    // The search ignores case, so no spelling of the password may remain; each occurrence is
    // replaced by asterisks.
    EXPECT_FALSE(Tudo.contains(QStringLiteral("veludos"), Qt::CaseInsensitive)) << Tudo.toStdString();
    EXPECT_TRUE(Tudo.contains(QStringLiteral("where '********' = '********'")));
    EXPECT_TRUE(Tudo.contains(QStringLiteral("identified by ********")));
}

} // namespace
