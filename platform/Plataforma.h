#pragma once
// Seams in place of the Windows calls the program makes. The program uses the
// defaults; tests replace single members through `Plataforma()`.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace plataforma {

struct TServicos {
    // Folder of the program's executable, ending with its separator
    // (Windows: "C:\Quintara\Atualiza\"; elsewhere a POSIX path ending in '/').
    std::function<QString()> Pasta_Programa;
    // Serial number of the volume that holds the given root ("C:\"),
    // or nothing when it cannot be read.
    std::function<std::optional<quint32>(const QString& Raiz)> Serie_Volume;
    // BlockInput: true blocks keyboard and mouse input, false releases it.
    std::function<void(bool Bloqueia)> Bloqueia_Entrada;
    // Ends the process of the ERP session that logged on at `Logon`, with all
    // its descendants, when the number still names that session (Processo.h);
    // fired and forgotten.
    std::function<void(qint64 Pid, const QDateTime& Logon)> Encerra_Processo;
    // Where the drive root "C:\" of the system's Windows paths lives on this machine.
    std::function<QString()> Raiz_Unidade;
    // Asks the application to end once control returns to its message loop
    // (Application.Terminate): whatever runs now finishes first.
    std::function<void()> Termina_Aplicacao;
};

TServicos& Plataforma();          // the live seams
TServicos Servicos_Padrao();      // the platform's own implementation, to restore after a test

// A Windows path of the system ("C:\Quintara\Dados\X") as a path of this machine.
QString Caminho_Local(const QString& Caminho_Windows);

} // namespace plataforma
