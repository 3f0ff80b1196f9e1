// Serial number of the volume that holds a root folder.
#include <QString>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/statvfs.h>
#endif

namespace plataforma {

std::optional<quint32> Serie_Volume_Sistema(const QString& Raiz)
{
#ifdef Q_OS_WIN
    wchar_t Nome[13] = {};
    DWORD Serie = 0;
    if (!GetVolumeInformationW(reinterpret_cast<const wchar_t*>(Raiz.utf16()), Nome, 12, &Serie,
                               nullptr, nullptr, nullptr, 0))
        return std::nullopt;
    return quint32(Serie);
#else
    // Off Windows the volume of "C:\" is the filesystem that holds "/". Its
    // statvfs f_fsid is what the kernel derives from the filesystem's own
    // identity (the UUID on ext4 and xfs), so it survives reboots and remounts;
    // the two 32-bit halves are folded into the one 32-bit serial Windows has.
    Q_UNUSED(Raiz);
    struct statvfs Info {};
    if (statvfs("/", &Info) != 0)
        return std::nullopt;
    const quint64 Fsid = quint64(Info.f_fsid);
    if (Fsid == 0)
        return std::nullopt;   // a filesystem without an identity has no serial to read
    return quint32(Fsid ^ (Fsid >> 32));
#endif
}

} // namespace plataforma
