// Ends a process and its children, like "taskkill /f /PID pid /t"; the result is not awaited.
#include <QString>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <signal.h>
#endif

namespace plataforma {

void Encerra_Processo_Sistema(qint64 Pid)
{
#ifdef Q_OS_WIN
    QProcess::startDetached(QStringLiteral("cmd.exe"),
                            {QStringLiteral("/c"), QStringLiteral("CMD.exe"), QStringLiteral("/c"),
                             QStringLiteral("taskkill"), QStringLiteral("/f"), QStringLiteral("/PID"),
                             QString::number(Pid), QStringLiteral("/t")});
#else
    if (Pid > 0)
        ::kill(pid_t(Pid), SIGKILL);
#endif
}

} // namespace plataforma
