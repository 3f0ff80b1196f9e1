// libFuzzer target of the statement path: arbitrary text goes to `execute`
// on a fresh database holding a small schema. Every refusal must be an ORA
// error in Oracle's shape; a translation that SQLite itself rejects (ORA-00600)
// counts as a finding. Crashes, hangs and sanitizer reports are findings too.

#include "data/ora/Ora_Database.h"
#include "fuzz/Sementes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString Pasta()
{
    static const QString Caminho = [] {
        const QString Base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString P = Base + QStringLiteral("/ora_fuzz_%1").arg(::getpid());
        QDir().mkpath(P);
        return P;
    }();
    return Caminho;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Dados, size_t Tamanho)
{
    if (Tamanho > 16384)
        return 0;
    const QString Arquivo = Pasta() + QStringLiteral("/XE.db");
    for (const char* Sufixo : {"", "-wal", "-shm"})
        QFile::remove(Arquivo + QLatin1String(Sufixo));
    auto Banco = ora::Database::create(Arquivo, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    for (const QString& Comando : Sementes::Esquema())
        Banco->execute(Comando);
    static const QRegularExpression Forma(QStringLiteral("^ORA-(\\d{5}): \\S"));
    const QString Texto = QString::fromUtf8(reinterpret_cast<const char*>(Dados), int(Tamanho));
    // one input may hold several statements, separated by a line with a single '/'
    for (const QString& Comando : Texto.split(QStringLiteral("\n/\n"))) {
        try {
            Banco->execute(Comando);
        } catch (const ora::Error& Erro) {
            const auto M = Forma.match(Erro.text());
            if (!M.hasMatch() || M.captured(1).toInt() != Erro.code()) {
                std::fprintf(stderr, "malformed refusal: %s\n", Erro.what());
                std::abort();
            }
            if (Erro.code() == 600) {
                std::fprintf(stderr, "translation rejected by SQLite: %s\n", Erro.what());
                std::abort();
            }
        }
    }
    return 0;
}
