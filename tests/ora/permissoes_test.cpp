// The database file's permissions are obeyed: a read-only file is refused
// with ORA-16000 before SQLite makes companions that would stay read-only, a
// file made writable again opens, and companions left read-only by an earlier
// run take the file's permissions. Root reads and writes whatever the
// permission bits say, so under root each case runs in a child process that
// has become the user nobody; where that cannot be done the test is skipped.

#include "data/ora/Ora_Database.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Credentials given to every create and open below.
const QString Usuario = QStringLiteral("VERGALIA");
const QString Senha = QStringLiteral("VELUDOS");

// What Sem_Privilegios hands back. Texto holds Corpo's result, or a description of what went
// wrong.
struct Saida {
    bool Rodou = false;        // false: the case could not run without root; Texto says why
    QString Texto;
};

// Runs `Corpo` in a fresh directory of its own, without root's privileges,
// and gives back the text it returned.
Saida Sem_Privilegios(const std::function<QString(const QString& Pasta)>& Corpo)
{
    // Makes a private directory with mkdtemp, which fills the XXXXXX of Modelo in place, so Modelo
    // then names the directory. Exceptions become "unexpected: " text, so the comparison shows
    // them instead of the case ending without output.
    auto Roda = [&Corpo]() -> QString {
        QByteArray Modelo = (QDir::tempPath() + QStringLiteral("/ora_permissoes_XXXXXX")).toLocal8Bit();
        if (!::mkdtemp(Modelo.data()))
            return QStringLiteral("no temporary directory");
        const QString Pasta = QString::fromLocal8Bit(Modelo);
        QString Texto;
        try {
            Texto = Corpo(Pasta);
        } catch (const ora::Error& Erro) {
            Texto = QStringLiteral("unexpected: ") + Erro.text();
        } catch (const std::exception& Erro) {
            Texto = QStringLiteral("unexpected: ") + QString::fromLocal8Bit(Erro.what());
        }
        ::chmod(Modelo.constData(), 0700);
        // The chmod to 0700 just before this undoes a case that left the directory at 0500, which
        // would otherwise keep its files from being removed.
        QDir(Pasta).removeRecursively();
        return Texto;
    };
    // Without root the permission bits already bind this process, so the case runs here and needs
    // no child.
    if (::geteuid() != 0)
        return {true, Roda()};
    const passwd* Ninguem = ::getpwnam("nobody");
    if (!Ninguem)
        return {false, QStringLiteral("running as root and there is no user nobody to become")};
    const uid_t Uid = Ninguem->pw_uid;
    const gid_t Gid = Ninguem->pw_gid;
    // The child's text reaches the parent through this pipe, since after fork the two no longer
    // share memory.
    int Cano[2];
    if (::pipe(Cano) != 0)
        return {false, QStringLiteral("no pipe to a child process")};
    const pid_t Filho = ::fork();
    if (Filho < 0) {
        ::close(Cano[0]);
        ::close(Cano[1]);
        return {false, QStringLiteral("no child process")};
    }
    // The child gives up its supplementary groups, then its group, then its user. Once the user is
    // nobody it can no longer change its groups. geteuid confirms root is gone. It ends with
    // _exit, so the test framework's exit handlers do not run in the copy.
    if (Filho == 0) {
        ::close(Cano[0]);
        int Codigo = 0;
        QByteArray Texto;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(Gid, Gid, Gid) != 0 || ::setresuid(Uid, Uid, Uid) != 0 ||
            ::geteuid() == 0) {
            // Exit code 3 tells the parent the case could not run, which becomes a skip.
            Codigo = 3;
            Texto = "root's privileges could not be given up (setresuid to nobody failed)";
        } else {
            Texto = Roda().toUtf8();
        }
        // write may take fewer bytes than asked, so the loop resumes from Feito until everything
        // is sent or write fails.
        for (qsizetype Feito = 0; Feito < Texto.size();) {
            const ssize_t N = ::write(Cano[1], Texto.constData() + Feito, size_t(Texto.size() - Feito));
            if (N <= 0)
                break;
            Feito += N;
        }
        ::close(Cano[1]);
        ::_exit(Codigo);
    }
    ::close(Cano[1]);
    // Reads until end of file, which comes once the child closes its end. The parent closed its
    // own write end first, or read would never return 0.
    QByteArray Lido;
    char Bloco[4096];
    for (ssize_t N; (N = ::read(Cano[0], Bloco, sizeof Bloco)) > 0;)
        Lido.append(Bloco, N);
    ::close(Cano[0]);
    int Estado = 0;
    ::waitpid(Filho, &Estado, 0);
    // Code 3 is the child's own signal that it could not leave root.
    if (WIFEXITED(Estado) && WEXITSTATUS(Estado) == 3)
        return {false, QString::fromUtf8(Lido)};
    // Any other nonzero exit, or death by a signal, still counts as run. The status and whatever
    // text came through then fail the comparison instead of skipping.
    if (!WIFEXITED(Estado) || WEXITSTATUS(Estado) != 0)
        return {true, QStringLiteral("child process ended abnormally (status %1): ").arg(Estado) + QString::fromUtf8(Lido)};
    return {true, QString::fromUtf8(Lido)};
}

// Returns "ok" when Passo finishes, otherwise the ora::Error text. Other exceptions pass on to
// Roda's handlers.
QString Tenta(const std::function<void()>& Passo)
{
    try {
        Passo();
        return QStringLiteral("ok");
    } catch (const ora::Error& Erro) {
        return Erro.text();
    }
}

// Names each companion that exists, marked rw or ro by whether it is writable, for example "-wal
// ro -shm ro". Gives "none" when there are none.
QString Companheiros(const QString& Arquivo)
{
    QStringList Achados;
    for (const char* Sufixo : {"-wal", "-shm", "-journal"}) {
        const QFileInfo Info(Arquivo + QLatin1String(Sufixo));
        if (Info.exists())
            Achados.append(QLatin1String(Sufixo) + (Info.isWritable() ? QStringLiteral(" rw") : QStringLiteral(" ro")));
    }
    return Achados.isEmpty() ? QStringLiteral("none") : Achados.join(u' ');
}

// Banco goes out of scope on return, before the caller changes any permissions.
void Cria(const QString& Arquivo)
{
    auto Banco = ora::Database::create(Arquivo, Usuario, Senha);
    Banco->execute(QStringLiteral("create table T (N number)"));
}

// Opens the file anew on each call, so every attempt meets the permissions of that moment.
QString Insere(const QString& Arquivo)
{
    return Tenta([&] { ora::Database::open(Arquivo, Usuario, Senha)->execute(QStringLiteral("insert into T values (1)")); });
}

struct Caso {
    const char* Nome;
    std::function<QString(const QString& Pasta)> Corpo;
    const char* Esperado;
};

const char* const Recusa = "ORA-16000: database or pluggable database open for read-only access";

TEST(Permissoes, ArquivoECompanheirosSemEscrita)
{
    const std::vector<Caso> Casos = {
        {"a read-only file is refused, leaves no companions, and opens once writable again",
         [](const QString& Pasta) {
             const QString A = Pasta + QStringLiteral("/XE.db");
             Cria(A);
             // Read-only for everyone, so the insert must be refused before SQLite creates any
             // companion.
             QFile::setPermissions(A, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             QStringList Linhas{Insere(A), Companheiros(A)};
             // Owner read and write again, so the same file must now accept the insert.
             QFile::setPermissions(A, QFile::ReadOwner | QFile::WriteOwner);
             Linhas << Insere(A) << Companheiros(A);
             return Linhas.join(u'\n');
         },
         "ORA-16000: database or pluggable database open for read-only access\nnone\nok\nnone"},
        {"companions left read-only by an earlier run take the file's permissions",
         [](const QString& Pasta) {
             const QString A = Pasta + QStringLiteral("/XE.db");
             Cria(A);
             // Empty -wal and -shm files left read-only stand for what an earlier run could leave
             // behind. The insert must still succeed.
             for (const char* Sufixo : {"-wal", "-shm"}) {
                 QFile F(A + QLatin1String(Sufixo));
                 if (!F.open(QIODevice::WriteOnly))
                     return QStringLiteral("cannot make ") + F.fileName();
                 F.close();
                 F.setPermissions(QFile::ReadOwner);
             }
             QStringList Linhas{Companheiros(A), Insere(A)};
             return Linhas.join(u'\n');
         },
         "-wal ro -shm ro\nok"},
        {"a read-only directory, where no log can be made, is refused",
         [](const QString& Pasta) {
             const QString A = Pasta + QStringLiteral("/XE.db");
             // The directory is then set to 0500. The file itself stays writable, but no companion
             // can be created beside it.
             Cria(A);
             ::chmod(Pasta.toLocal8Bit().constData(), 0500);
             QStringList Linhas{Insere(A), Companheiros(A)};
             ::chmod(Pasta.toLocal8Bit().constData(), 0700);
             Linhas << Insere(A);
             return Linhas.join(u'\n');
         },
         "ORA-16000: database or pluggable database open for read-only access\nnone\nok"},
        {"a restore onto a read-only file is refused and changes nothing",
         [](const QString& Pasta) {
             const QString A = Pasta + QStringLiteral("/XE.db"), Copia = Pasta + QStringLiteral("/copia.db");
             Cria(A);
             // The copy is taken before the insert, so copia.db has no row while XE.db gets one.
             // The count of 1 afterwards shows the refused restore left XE.db as it was.
             ora::Database::copy(A, Copia);
             Insere(A);
             QFile::setPermissions(A, QFile::ReadOwner);
             QStringList Linhas{Tenta([&] { ora::Database::restore(Copia, A); }), Companheiros(A)};
             QFile::setPermissions(A, QFile::ReadOwner | QFile::WriteOwner);
             auto Banco = ora::Database::open(A, Usuario, Senha);
             Linhas << QString::number(Banco->execute(QStringLiteral("select count(*) from T")).rows.at(0).at(0).toInt());
             return Linhas.join(u'\n');
         },
         "ORA-16000: database or pluggable database open for read-only access\nnone\n1"},
        {"a copy into a read-only directory is refused",
         [](const QString& Pasta) {
             const QString A = Pasta + QStringLiteral("/XE.db"), Sub = Pasta + QStringLiteral("/fechada");
             Cria(A);
             // Sub is set to 0500 so nothing can be created in it. It is reset to 0700 before
             // checking whether copia.db appeared.
             QDir().mkpath(Sub);
             ::chmod(Sub.toLocal8Bit().constData(), 0500);
             const QString R = Tenta([&] { ora::Database::copy(A, Sub + QStringLiteral("/copia.db")); });
             ::chmod(Sub.toLocal8Bit().constData(), 0700);
             return R + QStringLiteral("\n") + (QFile::exists(Sub + QStringLiteral("/copia.db")) ? "made" : "not made");
         },
         "ORA-16000: database or pluggable database open for read-only access\nnot made"},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Nome);
        const Saida S = Sem_Privilegios(C.Corpo);
        // GTEST_SKIP returns from the test, so the first case that cannot run also skips the cases
        // after it.
        if (!S.Rodou)
            GTEST_SKIP() << S.Texto.toStdString();
        EXPECT_EQ(S.Texto.toStdString(), std::string(C.Esperado));
    }
}

} // namespace
