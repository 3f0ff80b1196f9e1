// The lock of one run per database: flock on POSIX, LockFileEx on Windows.
// Both belong to the open file, so the system releases them with the process.
#include "platform/Trava.h"

#include "common/Excecao.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace plataforma {

namespace {

QString Texto_Lido(const QByteArray& Bytes)
{
    return QString::fromUtf8(Bytes).trimmed();
}

} // namespace

TTrava::TTrava(QString Arquivo) : Caminho(std::move(Arquivo)) {}

TTrava::~TTrava()
{
    Libera();
}

#ifdef Q_OS_WIN

// Windows locks are mandatory: the range locked lies past the owner's line,
// so a second copy can still read who holds it.
constexpr DWORD Posicao_Trava = 0x40000000;

bool TTrava::Adquire(const QString& Dono)
{
    Libera();
    HANDLE Arquivo = CreateFileW(reinterpret_cast<LPCWSTR>(Caminho.utf16()), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Arquivo == INVALID_HANDLE_VALUE)
        throw Exception(QStringLiteral("%1: %2").arg(Caminho, qt_error_string(int(GetLastError()))));
    OVERLAPPED Area = {};
    Area.Offset = Posicao_Trava;
    if (!LockFileEx(Arquivo, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &Area)) {
        char Bytes[512];
        DWORD Lidos = 0;
        ReadFile(Arquivo, Bytes, sizeof Bytes, &Lidos, nullptr);
        Dono_Lido = Texto_Lido(QByteArray(Bytes, int(Lidos)));
        CloseHandle(Arquivo);
        return false;
    }
    const QByteArray Linha = Dono.toUtf8() + "\r\n";
    DWORD Escritos = 0;
    SetFilePointer(Arquivo, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(Arquivo);
    WriteFile(Arquivo, Linha.constData(), DWORD(Linha.size()), &Escritos, nullptr);
    Descritor = qintptr(Arquivo);
    return true;
}

void TTrava::Libera()
{
    if (Descritor == -1)
        return;
    CloseHandle(HANDLE(Descritor));
    Descritor = -1;
}

#else

bool TTrava::Adquire(const QString& Dono)
{
    Libera();
    // Close-on-exec: a program started by a step must not inherit the lock
    // and keep it after this process has ended.
    const int Fd = ::open(QFile::encodeName(Caminho).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (Fd < 0)
        throw Exception(QStringLiteral("%1: %2").arg(Caminho, QString::fromLocal8Bit(std::strerror(errno))));
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        const int Erro = errno;
        if (Erro != EWOULDBLOCK) {
            ::close(Fd);
            throw Exception(QStringLiteral("%1: %2").arg(Caminho, QString::fromLocal8Bit(std::strerror(Erro))));
        }
        char Bytes[512];
        const ssize_t Lidos = ::pread(Fd, Bytes, sizeof Bytes, 0);
        Dono_Lido = Texto_Lido(QByteArray(Bytes, Lidos > 0 ? int(Lidos) : 0));
        ::close(Fd);
        return false;
    }
    const QByteArray Linha = Dono.toUtf8() + '\n';
    // Who holds it is a courtesy to the next copy: the lock stands even when
    // the line cannot be written.
    [[maybe_unused]] const bool Escrito =
        ::ftruncate(Fd, 0) == 0 && ::pwrite(Fd, Linha.constData(), size_t(Linha.size()), 0) == Linha.size();
    Descritor = Fd;
    return true;
}

void TTrava::Libera()
{
    if (Descritor == -1)
        return;
    const int Fd = int(Descritor);
    // The file stays: removing it would let a third copy lock a new file
    // while a second still holds the old one open.
    ::flock(Fd, LOCK_UN);
    ::close(Fd);
    Descritor = -1;
}

#endif

} // namespace plataforma
