// Ends a logged-in session's process and its descendants without any command
// interpreter, after making sure the number still names that session.
#include "platform/Processo.h"

#include <QList>
#include <QSet>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#include <tlhelp32.h>
#elif defined(Q_OS_LINUX)
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace plataforma {

namespace {

bool Iniciou_A_Tempo(const std::optional<QDateTime>& Inicio, const QDateTime& Logon)
{
    return Inicio && Inicio->isValid() && *Inicio <= Logon.addSecs(Tolerancia_Logon_Segundos);
}

} // namespace

#if defined(Q_OS_WIN)

namespace {

struct TEntrada {
    DWORD Pid;
    DWORD Pai;
};

QList<TEntrada> Processos()
{
    QList<TEntrada> Lista;
    HANDLE Foto = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (Foto == INVALID_HANDLE_VALUE)
        return Lista;
    PROCESSENTRY32W Entrada{};
    Entrada.dwSize = sizeof Entrada;
    for (BOOL Tem = Process32FirstW(Foto, &Entrada); Tem; Tem = Process32NextW(Foto, &Entrada))
        Lista.append({Entrada.th32ProcessID, Entrada.th32ParentProcessID});
    CloseHandle(Foto);
    return Lista;
}

std::optional<QDateTime> Inicio_Do_Processo(HANDLE Processo)
{
    FILETIME Criacao, Fim, Nucleo, Usuario;
    if (!GetProcessTimes(Processo, &Criacao, &Fim, &Nucleo, &Usuario))
        return std::nullopt;
    ULARGE_INTEGER Tempo;
    Tempo.LowPart = Criacao.dwLowDateTime;
    Tempo.HighPart = Criacao.dwHighDateTime;
    // Hundreds of nanoseconds since 1601-01-01 UTC.
    const qint64 Ms_1601_1970 = 11644473600000LL;
    return QDateTime::fromMSecsSinceEpoch(qint64(Tempo.QuadPart / 10000) - Ms_1601_1970, Qt::UTC);
}

// This program and the chain of processes that started it. A parent number
// on Windows may be stale; refusing one number too many is harmless.
QSet<qint64> Ancestrais_Deste_Programa(const QList<TEntrada>& Lista)
{
    QSet<qint64> Cadeia;
    qint64 Atual = GetCurrentProcessId();
    while (Atual != 0 && !Cadeia.contains(Atual)) {
        Cadeia.insert(Atual);
        qint64 Pai = 0;
        for (const TEntrada& E : Lista)
            if (E.Pid == Atual)
                Pai = E.Pai;
        Atual = Pai;
    }
    return Cadeia;
}

} // namespace

bool Pode_Ser_Sessao(qint64 Pid, const QDateTime& Logon)
{
    if (Pid <= Maior_Pid_Do_Sistema || Pid > qint64(MAXDWORD) || !Logon.isValid())
        return false;
    if (Ancestrais_Deste_Programa(Processos()).contains(Pid))
        return false;
    HANDLE Processo = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(Pid));
    if (!Processo)
        return false;
    const std::optional<QDateTime> Inicio = Inicio_Do_Processo(Processo);
    CloseHandle(Processo);
    return Iniciou_A_Tempo(Inicio, Logon);
}

void Encerra_Processo_Sistema(qint64 Pid, const QDateTime& Logon)
{
    if (Pid <= Maior_Pid_Do_Sistema || Pid > qint64(MAXDWORD))
        return;
    const DWORD Acesso = PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION;
    // An open handle keeps the number from passing to another process, so
    // the check below is about the process that is then ended.
    HANDLE Raiz = OpenProcess(Acesso, FALSE, DWORD(Pid));
    if (!Raiz)
        return;
    if (!Pode_Ser_Sessao(Pid, Logon)) {
        CloseHandle(Raiz);
        return;
    }
    struct TMembro {
        DWORD Pid;
        HANDLE Processo;
        QDateTime Inicio;
    };
    QList<TMembro> Arvore{{DWORD(Pid), Raiz, Inicio_Do_Processo(Raiz).value_or(QDateTime())}};
    const QList<TEntrada> Lista = Processos();
    for (qsizetype I = 0; I < Arvore.size(); ++I) {
        for (const TEntrada& E : Lista) {
            if (E.Pai != Arvore[I].Pid || E.Pid == Arvore[I].Pid)
                continue;
            HANDLE Filho = OpenProcess(Acesso, FALSE, E.Pid);
            if (!Filho)
                continue;
            // A child cannot be older than its parent: an older process only
            // carries the number of a parent that is long gone.
            const std::optional<QDateTime> Inicio = Inicio_Do_Processo(Filho);
            bool Repetido = false;
            for (const TMembro& M : Arvore)
                Repetido = Repetido || M.Pid == E.Pid;
            if (!Inicio || *Inicio < Arvore[I].Inicio || Repetido) {
                CloseHandle(Filho);
                continue;
            }
            Arvore.append({E.Pid, Filho, *Inicio});
        }
    }
    for (const TMembro& M : Arvore) {
        TerminateProcess(M.Processo, 1);
        CloseHandle(M.Processo);
    }
}

#elif defined(Q_OS_LINUX)

namespace {

struct TProcesso {
    qint64 Pai = 0;
    quint64 Inicio = 0;   // clock ticks after the boot
};

// What /proc/<pid>/stat says of a live process; nothing for a process that
// does not exist or has already ended (a zombie).
std::optional<TProcesso> Le_Processo(qint64 Pid)
{
    char Caminho[40];
    std::snprintf(Caminho, sizeof Caminho, "/proc/%lld/stat", static_cast<long long>(Pid));
    const int Arquivo = ::open(Caminho, O_RDONLY | O_CLOEXEC);
    if (Arquivo < 0)
        return std::nullopt;
    char Texto[1024];
    const ssize_t Lidos = ::read(Arquivo, Texto, sizeof Texto - 1);
    ::close(Arquivo);
    if (Lidos <= 0)
        return std::nullopt;
    Texto[Lidos] = '\0';
    // "pid (name) state ppid ... starttime ...": the name may hold blanks
    // and parentheses, so the fields are counted from its last ')'.
    const char* Fim_Nome = std::strrchr(Texto, ')');
    if (!Fim_Nome || Fim_Nome[1] != ' ')
        return std::nullopt;
    const QList<QByteArray> Campos = QByteArray(Fim_Nome + 2).split(' ');
    if (Campos.size() < 20)
        return std::nullopt;
    const QByteArray& Estado = Campos[0];       // field 3
    if (Estado == "Z" || Estado == "X" || Estado == "x")
        return std::nullopt;
    bool Ok_Pai = false, Ok_Inicio = false;
    TProcesso Processo;
    Processo.Pai = Campos[1].toLongLong(&Ok_Pai);        // field 4
    Processo.Inicio = Campos[19].toULongLong(&Ok_Inicio);   // field 22
    if (!Ok_Pai || !Ok_Inicio)
        return std::nullopt;
    return Processo;
}

std::optional<QDateTime> Momento_Do_Inicio(const TProcesso& Processo)
{
    // /proc files report no size: read them whole, never up to a known end.
    QFile Estatisticas(QStringLiteral("/proc/stat"));
    if (!Estatisticas.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& Linha : Estatisticas.readAll().split('\n')) {
        if (!Linha.startsWith("btime "))
            continue;
        bool Ok = false;
        const qint64 Boot = Linha.mid(6).trimmed().toLongLong(&Ok);
        const long Tiques = sysconf(_SC_CLK_TCK);
        if (!Ok || Tiques <= 0)
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(Boot).addMSecs(qint64(Processo.Inicio * 1000 / quint64(Tiques)));
    }
    return std::nullopt;
}

// This program and every process above it, up to the first one.
QSet<qint64> Ancestrais_Deste_Programa()
{
    QSet<qint64> Cadeia;
    qint64 Atual = ::getpid();
    while (Atual > 0 && !Cadeia.contains(Atual)) {
        Cadeia.insert(Atual);
        const std::optional<TProcesso> Processo = Le_Processo(Atual);
        Atual = Processo ? Processo->Pai : 0;
    }
    return Cadeia;
}

// A process held by its pidfd, so that a signal can only reach the process
// that was checked, never a later owner of its number. Kernels without
// pidfds fall back to the number.
class TProcesso_Fixo {
public:
    explicit TProcesso_Fixo(qint64 Pid_) : Pid(pid_t(Pid_)), Fd(int(::syscall(SYS_pidfd_open, Pid, 0)))
    {
        Valido = Fd >= 0 || errno == ENOSYS;
    }
    ~TProcesso_Fixo()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    TProcesso_Fixo(const TProcesso_Fixo&) = delete;
    TProcesso_Fixo& operator=(const TProcesso_Fixo&) = delete;

    bool Sinaliza(int Sinal) const
    {
        if (!Valido)
            return false;
        return Fd >= 0 ? ::syscall(SYS_pidfd_send_signal, Fd, Sinal, nullptr, 0) == 0 : ::kill(Pid, Sinal) == 0;
    }
    bool Vivo() const { return Sinaliza(0); }

    const pid_t Pid;

private:
    const int Fd;
    bool Valido = false;
};

QList<qint64> Processos()
{
    QList<qint64> Lista;
    for (const QString& Nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool Ok = false;
        const qint64 Pid = Nome.toLongLong(&Ok);
        if (Ok && Pid > 0)
            Lista.append(Pid);
    }
    return Lista;
}

} // namespace

bool Pode_Ser_Sessao(qint64 Pid, const QDateTime& Logon)
{
    if (Pid <= Maior_Pid_Do_Sistema || Pid > qint64(INT32_MAX) || !Logon.isValid())
        return false;
    if (Ancestrais_Deste_Programa().contains(Pid))
        return false;
    const std::optional<TProcesso> Processo = Le_Processo(Pid);
    return Processo && Iniciou_A_Tempo(Momento_Do_Inicio(*Processo), Logon);
}

void Encerra_Processo_Sistema(qint64 Pid, const QDateTime& Logon)
{
    if (Pid <= Maior_Pid_Do_Sistema || Pid > qint64(INT32_MAX))
        return;
    // Hold the process first, then check it: when it is still alive after
    // the check, the check was about the process held.
    auto Raiz = std::make_unique<TProcesso_Fixo>(Pid);
    if (!Pode_Ser_Sessao(Pid, Logon) || !Raiz->Vivo())
        return;

    // The tree is stopped from the top down while it is listed, so that no
    // member starts a process that would escape; then all of it is killed.
    std::vector<std::unique_ptr<TProcesso_Fixo>> Arvore;
    QSet<qint64> Membros{Pid};
    Raiz->Sinaliza(SIGSTOP);
    Arvore.push_back(std::move(Raiz));
    for (bool Achou = true; Achou;) {
        Achou = false;
        for (qint64 Candidato : Processos()) {
            if (Membros.contains(Candidato))
                continue;
            const std::optional<TProcesso> Antes = Le_Processo(Candidato);
            if (!Antes || !Membros.contains(Antes->Pai))
                continue;
            auto Filho = std::make_unique<TProcesso_Fixo>(Candidato);
            const std::optional<TProcesso> Depois = Le_Processo(Candidato);
            if (!Depois || Depois->Pai != Antes->Pai || Depois->Inicio != Antes->Inicio || !Filho->Vivo())
                continue;
            Filho->Sinaliza(SIGSTOP);
            Membros.insert(Candidato);
            Arvore.push_back(std::move(Filho));
            Achou = true;
        }
    }
    for (const auto& Membro : Arvore)
        Membro->Sinaliza(SIGKILL);
}

#else

// No way to tell here whether a number still names the session: nothing is ended.
bool Pode_Ser_Sessao(qint64, const QDateTime&)
{
    return false;
}

void Encerra_Processo_Sistema(qint64, const QDateTime&) {}

#endif

} // namespace plataforma
