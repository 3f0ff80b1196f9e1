// Opening and creating the database file, and what a statement leaves behind:
// committed when it completes, nothing when it fails, seen by every connection.

#include "tests/ora/Banco_Ora.h"

#include <QFile>
#include <sqlite3.h>

using Apoio::Banco_Ora;
using Apoio::Caso;

namespace {

// Runs open only for its error: it returns the ora::Error text, or a null QString when open
// succeeds, in which case the connection is dropped at once. A caller comparing the result with an
// expected error text then fails on a success.
QString Erro_Ao_Abrir(const QString& Arquivo, const QString& Usuario, const QString& Senha)
{
    try {
        ora::Database::open(Arquivo, Usuario, Senha);
    } catch (const ora::Error& Erro) {
        return Erro.text();
    }
    return QString();
}

// Conexao adds nothing to Banco_Ora; every test here uses its Banco connection, Dir, Arquivo(),
// Prepara, Confere and Roda.
class Conexao : public Banco_Ora {};

TEST_F(Conexao, AbreComUsuarioESenhaDoEsquema)
{
    Banco.reset();
    // The user name is given in lower case and user() returns it in upper case, so the name is
    // matched without regard to case.
    auto Outra = ora::Database::open(Arquivo(), QStringLiteral("vergalia"), QStringLiteral("VELUDOS"));
    EXPECT_EQ(Outra->user(), QStringLiteral("VERGALIA"));
    // The password, unlike the user name, must match its case: changing only the case of the
    // password is refused with ORA-01017.
    EXPECT_EQ(Erro_Ao_Abrir(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("veludos")),
              QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    // An unknown user gets the same ORA-01017 text as a wrong password.
    EXPECT_EQ(Erro_Ao_Abrir(Arquivo(), QStringLiteral("OUTRO"), QStringLiteral("VELUDOS")),
              QStringLiteral("ORA-01017: invalid username/password; logon denied"));
}

TEST_F(Conexao, ArquivoAusenteNaoECriado)
{
    // This path in the test directory does not exist. The open must fail with ORA-12154 and must
    // leave no file behind, unlike a plain sqlite3_open, which creates a missing file.
    const QString Ausente = Dir.path() + QStringLiteral("/NADA.db");
    EXPECT_EQ(Erro_Ao_Abrir(Ausente, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS")),
              QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
    EXPECT_FALSE(QFile::exists(Ausente));
    // An empty file name is refused the same way, not opened as some default or temporary
    // database.
    EXPECT_EQ(Erro_Ao_Abrir(QString(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS")),
              QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
}

TEST_F(Conexao, ArquivoQueNaoEBancoRecusadoSemQuebrar)
{
    // 4096 bytes of 'x' are not a SQLite file at all; the refusal is ORA-01122 and names the path.
    const QString Texto = Dir.path() + QStringLiteral("/texto.db");
    {
        // The inner block closes F at its end, so the bytes are on disk before open reads the
        // file.
        QFile F(Texto);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(Erro_Ao_Abrir(Texto, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS")),
              QStringLiteral("ORA-01122: database file %1 failed verification check").arg(Texto));

    // This is a valid SQLite database made with the sqlite3 API directly, holding only table t.
    // Its refusal shows that being readable by SQLite is not enough to pass the check.
    const QString Alheio = Dir.path() + QStringLiteral("/alheio.db");
    sqlite3* Db = nullptr;
    ASSERT_EQ(sqlite3_open(Alheio.toUtf8().constData(), &Db), SQLITE_OK);
    sqlite3_exec(Db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(Db);
    EXPECT_EQ(Erro_Ao_Abrir(Alheio, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS")),
              QStringLiteral("ORA-01122: database file %1 failed verification check").arg(Alheio));

    const QString Vazio = Dir.path() + QStringLiteral("/vazio.db");
    // The temporary QFile creates a zero-length file and is destroyed at the end of the statement.
    // An empty file is refused like a damaged one, not taken as a new database.
    QFile(Vazio).open(QIODevice::WriteOnly);
    EXPECT_EQ(Erro_Ao_Abrir(Vazio, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS")),
              QStringLiteral("ORA-01122: database file %1 failed verification check").arg(Vazio));
}

TEST_F(Conexao, CriarNaoSobrescreveArquivo)
{
    try {
        // create on the fixture's existing file must throw ORA-01119 naming the path in quotes. If
        // it returns, ADD_FAILURE marks the test failed.
        ora::Database::create(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
        ADD_FAILURE() << "created over an existing file";
    } catch (const ora::Error& Erro) {
        EXPECT_EQ(Erro.text(), QStringLiteral("ORA-01119: error in creating database file '%1'").arg(Arquivo()));
    }
    // After the refused create, the fixture's connection still answers on the file.
    EXPECT_EQ(Roda(QStringLiteral("select count(*) from USER_TABLES")), QStringLiteral("COUNT(*)\n0"));
}

// A statement that fails part-way changes nothing; the ones before it stay.
TEST_F(Conexao, ComandoQueFalhaNaoMudaNada)
{
    // Every NME value here has 2 or 3 characters, exactly at or under the column's limit of 3.
    Prepara({"create table A (COD number(3) not null, NME varchar2(3), constraint A_PK primary key (COD))",
             "insert into A values (1, 'um')", "insert into A values (2, 'doi')", "insert into A values (3, 'tre')"});
    // Each failing statement hits its error on a later row, after earlier rows already changed.
    // The insert-select takes 'umx' (3 characters) and then fails on 'doix' (4). The update of COD
    // makes 1 into 2, which collides with the existing 2. The CASE gives 'x' to rows 1 and 2
    // before 'quatro' (6) fails. In the delete, 1/(1-3) and 2/(2-3) are not positive, and 3/(3-3)
    // divides by zero. The select after them still shows the three original rows.
    Confere({
        {"insert into A select COD + 10, NME || 'x' from A", "ORA-12899: value too large for column "
                                                             "\"VERGALIA\".\"A\".\"NME\" (actual: 4, maximum: 3)"},
        {"update A set COD = COD + 1", "ORA-00001: unique constraint (VERGALIA.A_PK) violated"},
        {"update A set NME = case COD when 3 then 'quatro' else 'x' end",
         "ORA-12899: value too large for column \"VERGALIA\".\"A\".\"NME\" (actual: 6, maximum: 3)"},
        {"delete from A where COD / (COD - 3) > 0", "ORA-01476: divisor is equal to zero"},
        {"select COD, NME from A order by COD", "COD|NME\n1|um\n2|doi\n3|tre"},
        // a failed DDL leaves neither the table nor its index
        {"create table B (A number, constraint B_PK primary key (X))", "ORA-00904: \"X\": invalid identifier"},
        {"select count(*) from USER_TABLES where TABLE_NAME = 'B'", "COUNT(*)\n0"},
        {"alter table A add (X number, Y number, X date)", "ORA-01430: column being added already exists in table"},
        {"select count(*) from USER_TAB_COLUMNS where TABLE_NAME = 'A'", "COUNT(*)\n2"},
        {"create unique index A_NME_UX on A (substr(NME, 1, 1))", "ORA-00907: missing right parenthesis"},
        {"update A set NME = 'dez' where COD = 1", "1"},
    });
    // Dropping the fixture's connection and opening the file again shows the last update was
    // written to the file, not only held in that connection.
    Banco.reset();
    auto Outra = ora::Database::open(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    EXPECT_EQ(Apoio::Resultado_Texto(Outra->execute(QStringLiteral("select NME from A where COD = 1"))),
              QStringLiteral("NME\ndez"));
}

// Each statement is committed when it completes: another connection sees it
// at once, and sees the dictionary change too.
TEST_F(Conexao, OutraConexaoVeCadaComandoConcluido)
{
    Prepara({"create table A (COD number(3))"});
    // Outra is a second connection to the same file, opened while the fixture's connection is
    // still open.
    auto Outra = ora::Database::open(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    // Conta re-runs the count on Outra at each call, so each check reads the file as the
    // statements just run left it.
    auto Conta = [&] {
        return Apoio::Resultado_Texto(Outra->execute(QStringLiteral("select count(*) from A")));
    };
    EXPECT_EQ(Conta(), QStringLiteral("COUNT(*)\n0"));
    Prepara({"insert into A values (1)"});
    EXPECT_EQ(Conta(), QStringLiteral("COUNT(*)\n1"));
    // After the rename, the name A means a new table with two rows. Outra must count 2, not the
    // renamed table's 1, so it cannot keep resolving A to the table it first saw.
    Prepara({"rename A to B", "create table A (X number, Y number)", "insert into A values (1, 2)",
             "insert into A values (3, 4)"});
    EXPECT_EQ(Conta(), QStringLiteral("COUNT(*)\n2"));
    EXPECT_EQ(Apoio::Resultado_Texto(Outra->execute(QStringLiteral("select * from B"))), QStringLiteral("COD\n1"));
    Prepara({"drop table B purge"});
    // After drop ... purge on the other connection, Outra's read of B must fail with ORA-00942
    // rather than read stale rows.
    try {
        Outra->execute(QStringLiteral("select * from B"));
        ADD_FAILURE() << "dropped table still read";
    } catch (const ora::Error& Erro) {
        EXPECT_EQ(Erro.text(), QStringLiteral("ORA-00942: table or view does not exist"));
    }
    // sequences advanced by one connection are not handed out again by the other
    Prepara({"create sequence S"});
    // The fixture's connection takes 1 from S, so Outra's next value must be 2, and no value is
    // given out twice.
    EXPECT_EQ(Roda(QStringLiteral("select S.nextval from dual")), QStringLiteral("NEXTVAL\n1"));
    EXPECT_EQ(Apoio::Resultado_Texto(Outra->execute(QStringLiteral("select S.nextval from dual"))),
              QStringLiteral("NEXTVAL\n2"));
}

// A translation kept by one connection follows a change of the dictionary by
// another, for a change of data as for a query.
TEST_F(Conexao, TraducaoGuardadaSegueODicionarioDeOutraConexao)
{
    Prepara({"create table A (COD number(3))"});
    auto Outra = ora::Database::open(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    // Na_Outra returns either the result text or the error text, so a refusal shows up in the
    // comparison instead of aborting the test.
    auto Na_Outra = [&](const char* Comando) {
        try {
            return Apoio::Resultado_Texto(Outra->execute(QString::fromUtf8(Comando)));
        } catch (const ora::Error& Erro) {
            return Erro.text();
        }
    };
    EXPECT_EQ(Na_Outra("insert into A (COD) values (1)"), QStringLiteral("1"));
    // This has the same text as the insert before it, with another literal, so Outra reuses the
    // translation it kept for the first one.
    EXPECT_EQ(Na_Outra("insert into A (COD) values (2)"), QStringLiteral("1"));
    EXPECT_EQ(Na_Outra("update A set COD = COD + 10 where COD = 2"), QStringLiteral("1"));
    // A becomes B, holding 1 and 12. The new A has X with default 7 and a row (2, 0). Outra's kept
    // insert and update must now work on this new table.
    Prepara({"rename A to B", "create table A (COD number(3), X number(3) default 7)", "insert into A values (2, 0)"});
    EXPECT_EQ(Na_Outra("insert into A (COD) values (3)"), QStringLiteral("1"));
    // The kept update must change the new A's row (2, 0) into (12, 0) and leave B's rows as they
    // are.
    EXPECT_EQ(Na_Outra("update A set COD = COD + 10 where COD = 2"), QStringLiteral("1"));
    EXPECT_EQ(Roda(QStringLiteral("select * from A order by COD")), QStringLiteral("COD|X\n3|7\n12|0"));
    EXPECT_EQ(Roda(QStringLiteral("select * from B order by COD")), QStringLiteral("COD\n1\n12"));
    Prepara({"alter table A drop column COD"});
    // With COD dropped, the kept insert must be translated again and fail with ORA-00904, instead
    // of running against a column that is gone.
    EXPECT_EQ(Na_Outra("insert into A (COD) values (4)"), QStringLiteral("ORA-00904: \"COD\": invalid identifier"));
}

// A text that repeats with other literals reuses its translation; the
// translation must follow the dictionary and the literals' kinds.
TEST_F(Conexao, TraducaoGuardadaSegueODicionario)
{
    Prepara({"create table A (COD number(3), DTA date)"});
    // All on one connection. The two date inserts share a key, while 7 is a number literal and is
    // refused with ORA-00932. ORDER BY 2 is refused because the select list has one item. After
    // the rename, the old text with COD fails with ORA-00904. The modify is refused because A has
    // rows.
    Confere({
        {"insert into A values (1, '01/02/03')", "1"},
        {"insert into A values (2, '04/05/06')", "1"},
        {"insert into A values (3, 7)", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"select COD from A order by 1", "COD\n1\n2"},
        {"select COD from A order by 2", "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"alter table A rename column COD to NUM", "0"},
        {"select COD from A order by 1", "ORA-00904: \"COD\": invalid identifier"},
        {"select NUM from A where DTA = '04/05/06'", "NUM\n2"},
        {"alter table A modify NUM varchar2(3)", "ORA-01439: column to be modified must be empty to change datatype"},
        {"select 'x' from A where NUM = 2", "'X'\nx"},
    });
}

} // namespace

namespace {

// Another program holding the file's exclusive lock past the wait: the
// database is busy (ORA-00054), not damaged (ORA-01122), both when opening
// and for a statement of a connection already open.
TEST_F(Conexao, TravaDeOutroProgramaEhOcupadoENaoCorrupcao)
{
    // The table is created before the connection closes, so the file is a full database when the
    // other program locks it.
    Prepara({"create table A (COD number(3))"});
    Banco.reset();
    const QString Ocupado =
        QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
    // A raw sqlite3 connection plays the other program.
    sqlite3* Outro = nullptr;
    ASSERT_EQ(sqlite3_open(Arquivo().toUtf8().constData(), &Outro), SQLITE_OK);
    // Exclusive locking mode with BEGIN EXCLUSIVE keeps every other connection out, even readers.
    // The open must give up with ORA-00054, not report ORA-01122.
    ASSERT_EQ(sqlite3_exec(Outro, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(Erro_Ao_Abrir(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS")), Ocupado);
    // In exclusive locking mode, COMMIT alone keeps the lock. After switching to NORMAL, the next
    // read of the file (the SELECT) releases it.
    sqlite3_exec(Outro, "COMMIT; PRAGMA locking_mode = NORMAL; SELECT 1 FROM sqlite_master;", nullptr, nullptr, nullptr);
    sqlite3_close(Outro);

    auto Aberta = ora::Database::open(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    ASSERT_EQ(sqlite3_open(Arquivo().toUtf8().constData(), &Outro), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock but still lets readers in. So the connection stays
    // open, and only its insert, which must write, is refused as busy.
    ASSERT_EQ(sqlite3_exec(Outro, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        Aberta->execute(QStringLiteral("insert into A values (1)"));
        ADD_FAILURE() << "insert ran under another program's lock";
    } catch (const ora::Error& Erro) {
        EXPECT_EQ(Erro.text(), Ocupado);
    }
    // Once the lock is rolled back and closed, the same insert on the same connection succeeds, so
    // the busy error left the connection usable.
    sqlite3_exec(Outro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(Outro);
    EXPECT_EQ(Apoio::Resultado_Texto(Aberta->execute(QStringLiteral("insert into A values (1)"))), QStringLiteral("1"));
}

} // namespace
