// The write-ahead log beside the database file belongs to that file: a run
// killed midway is recovered from its own log, and a file restored from a
// copy never takes the log of the run it replaces.

#include "tests/ora/Banco_Ora.h"

#include <QDir>
#include <QFile>

using Apoio::Banco_Ora;

namespace {

class Diario : public Banco_Ora {
protected:
    QString Em(const QString& Nome) const { return Dir.path() + u'/' + Nome; }

    static void Copia(const QString& De, const QString& Para)
    {
        QFile::remove(Para);
        if (QFile::exists(De)) {
            ASSERT_TRUE(QFile::copy(De, Para)) << De.toStdString();
        }
    }

    // The three files as a run killed at this moment leaves them.
    void Fotografa_Morte(const QString& Pasta)
    {
        QDir().mkpath(Pasta);
        for (const char* Sufixo : {"", "-wal", "-shm"})
            Copia(Arquivo() + QLatin1String(Sufixo), Pasta + QStringLiteral("/XE.db") + QLatin1String(Sufixo));
    }

    static QString Conta(const QString& Arquivo)
    {
        auto Banco = ora::Database::open(Arquivo, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
        return Apoio::Resultado_Texto(Banco->execute(QStringLiteral("select count(*) as N from A")));
    }
};

TEST_F(Diario, CopiaRestauradaNaoRecebeODiarioDeOutraExecucao)
{
    Prepara({"create table A (COD number(6))", "insert into A values (1)"});
    Banco.reset();
    Copia(Arquivo(), Em(QStringLiteral("copia.db")));   // a copy made by hand, program closed

    Banco = ora::Database::open(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    Prepara({"insert into A values (2)", "insert into A values (3)"});
    ASSERT_GT(QFileInfo(Arquivo() + QStringLiteral("-wal")).size(), 0);
    const QString Morta = Em(QStringLiteral("morta"));
    const QString Restaurada = Em(QStringLiteral("restaurada"));
    Fotografa_Morte(Morta);
    Fotografa_Morte(Restaurada);
    Banco.reset();

    // the killed run's own log is applied: nothing committed is lost
    EXPECT_EQ(Conta(Morta + QStringLiteral("/XE.db")), QStringLiteral("N\n3"));

    // the file restored from the copy beside the killed run's log: the copy's rows only
    Copia(Em(QStringLiteral("copia.db")), Restaurada + QStringLiteral("/XE.db"));
    EXPECT_EQ(Conta(Restaurada + QStringLiteral("/XE.db")), QStringLiteral("N\n1"));
    EXPECT_EQ(Conta(Restaurada + QStringLiteral("/XE.db")), QStringLiteral("N\n1"));
    // the foreign log is kept for inspection, not deleted
    const QStringList Postos = QDir(Restaurada).entryList({QStringLiteral("XE.db-wal.posto-de-lado-*")});
    EXPECT_EQ(Postos.size(), 1);
}

// A long run checkpoints the log itself and keeps it tied to the file.
TEST_F(Diario, DiarioLongoContinuaDoArquivo)
{
    Prepara({"create table A (COD number(6), TXT varchar2(400))"});
    for (int I = 0; I < 1500; ++I)
        Banco->execute(QStringLiteral("insert into A values (%1, '%2')").arg(I).arg(QString(300, u'x')));
    const QString Morta = Em(QStringLiteral("morta"));
    Fotografa_Morte(Morta);
    EXPECT_EQ(Conta(Morta + QStringLiteral("/XE.db")), QStringLiteral("N\n1500"));
    EXPECT_TRUE(QDir(Morta).entryList({QStringLiteral("*posto-de-lado*")}).isEmpty());
}

} // namespace
