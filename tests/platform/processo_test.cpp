// Ending a session's process: real processes of this machine, never one that
// cannot be the session.
#include "platform/Plataforma.h"
#include "platform/Processo.h"
#include "tests/support/Apoio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

namespace {

// A process is gone when /proc no longer has it or only its zombie is left.
bool Existe(qint64 Pid)
{
    QFile Estado(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!Estado.open(QIODevice::ReadOnly))
        return false;
    const QByteArray Texto = Estado.readAll();
    const qsizetype Fim_Nome = Texto.lastIndexOf(')');
    return Fim_Nome >= 0 && Texto.mid(Fim_Nome + 2, 1) != "Z";
}

bool Some_Em(qint64 Pid, int Ms)
{
    QElapsedTimer Relogio;
    Relogio.start();
    while (Relogio.elapsed() < Ms) {
        if (!Existe(Pid))
            return true;
        QThread::msleep(20);
    }
    return !Existe(Pid);
}

// A stand-in for the ERP: a process with one child, both sleeping. The
// shell is only the test's way to get a tree.
class TSessao_Falsa {
public:
    TSessao_Falsa()
    {
        Processo.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 120 & echo $!; wait")});
        EXPECT_TRUE(Processo.waitForStarted(5000));
        EXPECT_TRUE(Processo.waitForReadyRead(5000));
        Filho = Processo.readLine().trimmed().toLongLong();
    }
    ~TSessao_Falsa()
    {
        if (Filho > 0 && Existe(Filho))
            ::kill(pid_t(Filho), SIGKILL);
        Processo.kill();
        Processo.waitForFinished(5000);
    }
    qint64 Pid() const { return Processo.processId(); }

    QProcess Processo;
    qint64 Filho = 0;
};

// PID_MAX + 1 can name no process at all.
qint64 Pid_Inexistente()
{
    QFile Limite(QStringLiteral("/proc/sys/kernel/pid_max"));
    if (!Limite.open(QIODevice::ReadOnly))
        return 9999999;
    return Limite.readAll().trimmed().toLongLong() + 1;
}

} // namespace

TEST(Processo, SessaoQueJaRodavaNoLogonTerminaComSeuFilho)
{
    TSessao_Falsa Sessao;
    ASSERT_GT(Sessao.Filho, 0);
    ASSERT_TRUE(Existe(Sessao.Filho));
    const QDateTime Logon = QDateTime::currentDateTime();   // after the start
    EXPECT_TRUE(plataforma::Pode_Ser_Sessao(Sessao.Pid(), Logon));
    plataforma::Encerra_Processo_Sistema(Sessao.Pid(), Logon);
    EXPECT_TRUE(Sessao.Processo.waitForFinished(5000));
    EXPECT_EQ(Sessao.Processo.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(Some_Em(Sessao.Filho, 5000)) << "the child outlived its parent";
}

// The seam the program uses is the same guarded end.
TEST(Processo, OServicoPadraoEncerraPeloMesmoCaminho)
{
    TSessao_Falsa Sessao;
    plataforma::Servicos_Padrao().Encerra_Processo(Sessao.Pid(), QDateTime::currentDateTime());
    EXPECT_TRUE(Sessao.Processo.waitForFinished(5000));
    EXPECT_TRUE(Some_Em(Sessao.Filho, 5000));
}

// The logon moment of a DATE column is kept to the second, so it may read a
// little earlier than the start of its own process.
TEST(Processo, LogonTruncadoNoSegundoAindaReconheceASessao)
{
    TSessao_Falsa Sessao;
    QDateTime Logon = QDateTime::currentDateTime();
    Logon.setTime(QTime(Logon.time().hour(), Logon.time().minute(), Logon.time().second()));
    EXPECT_TRUE(plataforma::Pode_Ser_Sessao(Sessao.Pid(), Logon));
}

TEST(Processo, ProcessoIniciadoDepoisDoLogonNaoEEncerrado)
{
    TSessao_Falsa Sessao;
    const QDateTime Logon = QDateTime::currentDateTime().addSecs(-60);   // a stale row
    EXPECT_FALSE(plataforma::Pode_Ser_Sessao(Sessao.Pid(), Logon));
    plataforma::Encerra_Processo_Sistema(Sessao.Pid(), Logon);
    EXPECT_FALSE(Sessao.Processo.waitForFinished(500));
    EXPECT_EQ(Sessao.Processo.state(), QProcess::Running);
    EXPECT_TRUE(Existe(Sessao.Filho));
}

TEST(Processo, NumerosQueNuncaSaoASessao)
{
    const QDateTime Depois_De_Tudo = QDateTime::currentDateTime().addYears(1);
    struct {
        const char* Nome;
        qint64 Pid;
    } Casos[] = {
        {"PID 1", 1},
        {"PID 4", 4},
        {"PID 0", 0},
        {"negativo", -1},
        {"este programa", qint64(::getpid())},
        {"o pai deste programa", qint64(::getppid())},
        {"inexistente", Pid_Inexistente()},
    };
    for (const auto& Caso : Casos)
        EXPECT_FALSE(plataforma::Pode_Ser_Sessao(Caso.Pid, Depois_De_Tudo)) << Caso.Nome;

    // Only the harmless ones are really asked to end: nothing may happen.
    plataforma::Encerra_Processo_Sistema(Pid_Inexistente(), Depois_De_Tudo);
    plataforma::Encerra_Processo_Sistema(0, Depois_De_Tudo);
    plataforma::Encerra_Processo_Sistema(-1, Depois_De_Tudo);
}

TEST(Processo, SemMomentoDeLogonNadaEEncerrado)
{
    TSessao_Falsa Sessao;
    EXPECT_FALSE(plataforma::Pode_Ser_Sessao(Sessao.Pid(), QDateTime()));
    plataforma::Encerra_Processo_Sistema(Sessao.Pid(), QDateTime());
    EXPECT_FALSE(Sessao.Processo.waitForFinished(300));
}

// A session started inside this program's own ancestry (its grandparent,
// here the test's parent chain) would take this program with it.
TEST(Processo, UmAncestralDesteProgramaNuncaEEncerrado)
{
    QFile Estado(QStringLiteral("/proc/%1/stat").arg(::getppid()));
    ASSERT_TRUE(Estado.open(QIODevice::ReadOnly));
    const QByteArray Texto = Estado.readAll();
    const qint64 Avo = Texto.mid(Texto.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
    if (Avo > plataforma::Maior_Pid_Do_Sistema) {
        EXPECT_FALSE(plataforma::Pode_Ser_Sessao(Avo, QDateTime::currentDateTime().addYears(1)));
    }
}
