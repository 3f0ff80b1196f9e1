// Steps 14 and 15 and the file operations beneath them, on a real folder that
// stands for drive C:.
#include "common/Globais.h"
#include "platform/Arquivos.h"
#include "platform/Plataforma.h"
#include "tests/update/Console_Gravador.h"
#include "update/Motor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder as the drive root. SetUp resets the globals, points the
// platform's drive-root service at that folder and makes Quintara/Dados inside it, so every
// "C:\Quintara\Dados\..." path below lands in Dados(). An ASSERT failure here stops the test
// before its body runs.
class Arquivos_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        ASSERT_TRUE(Raiz.isValid());
        const QString Caminho = Raiz.path();
        // The lambda holds its own copy of the path. TearDown replaces it before Raiz removes the
        // folder.
        plataforma::Plataforma().Raiz_Unidade = [Caminho] { return Caminho; };
        ASSERT_TRUE(QDir(Raiz.path()).mkpath(QStringLiteral("Quintara/Dados")));
    }

    void TearDown() override
    {
        // Default services come back first, so no later test resolves drive C: into this test's
        // folder.
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
        Reinicia_Globais();
    }

    // Ends in '/' so a bare name can be appended, as Cria, Le and Conteudo do.
    QString Dados() const { return Raiz.path() + QStringLiteral("/Quintara/Dados/"); }

    // An ASSERT here only leaves this helper and the calling test goes on, so a failed create also
    // shows up as a later mismatch.
    void Cria(const QString& Nome, const QByteArray& Conteudo = "x")
    {
        QFile F(Dados() + Nome);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly)) << Nome.toStdString();
        F.write(Conteudo);
    }

    void Cria_Pasta(const QString& Nome) { ASSERT_TRUE(QDir(Dados()).mkpath(Nome)); }

    // What the folder holds, by name; folders end with '/'.
    QStringList Conteudo() const
    {
        QStringList Nomes;
        const QDir Pasta(Dados());
        // No IgnoreCase flag is given, so the order is case-sensitive: 'Pasta/' sorts before
        // 'a.tmp', and '*.tmp' before 'Relatorios/'.
        for (const QFileInfo& Info :
             Pasta.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
            Nomes.append(Info.fileName() + (Info.isDir() ? QStringLiteral("/") : QString()));
        return Nomes;
    }

    QString Le(const QString& Nome) const
    {
        QFile F(Dados() + Nome);
        // A missing file reads as "<ausente>", which no test content equals, so the comparison
        // fails instead of seeing an empty text.
        return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QStringLiteral("<ausente>");
    }

    QTemporaryDir Raiz;
    TConsole_Gravador Console;
};

// The Windows spelling of Dados(), with a trailing backslash, to which tests append names or
// patterns.
const QString Pasta_Win = QStringLiteral("C:\\Quintara\\Dados\\");

// ------------------------------------------------------------ the file seam

TEST(Curinga, ComoOWindowsCasaNomes)
{
    struct TCaso {
        const char16_t* Padrao;
        const char16_t* Nome;
        bool Casa;
    };
    // The whole name must match, without regard to case. '*' takes any run of characters, even
    // none, and '?' takes exactly one. So 'a*b' fails on 'abc' for the trailing 'c', and '*.txt'
    // fails on 'nota.txt.bak'.
    const TCaso Casos[] = {
        {u"*.old", u"cadastro.OLD", true},
        {u"cad?stro.*", u"CADASTRO.txt", true},
        {u"*old*", u"old", true},            // '*' stands for nothing too
        {u"*", u"", true},
        {u"?", u"", false},                   // '?' is exactly one character
        {u"??", u"abc", false},
        {u"a*b*c", u"aXXbYYc", true},
        {u"a*b", u"abc", false},
        {u"*.txt", u"nota.txt.bak", false},
        {u"*ção*", u"AÇÃO.doc", true},        // accented letters without regard to case
        {u"relat*rio", u"relatório", true},
        {u"a*a*a", u"aa", false},
        {u"**x", u"x", true},
    };
    for (const TCaso& Caso : Casos) {
        const QString Padrao = QString::fromUtf16(Caso.Padrao), Nome = QString::fromUtf16(Caso.Nome);
        EXPECT_EQ(plataforma::Casa_Curinga(Padrao, Nome), Caso.Casa) << Padrao.toStdString() << " ~ " << Nome.toStdString();
    }
}

TEST_F(Arquivos_Test, ProcuraAdmiteTodoAtributoEmOrdemDeNome)
{
    Cria(QStringLiteral("cadastro.old"));
    Cria(QStringLiteral("Estoque.OLD"));
    Cria(QStringLiteral(".oculto.old"));
    Cria(QStringLiteral("somente_leitura.old"));
    // Owner read only; the search below must still return it.
    QFile::setPermissions(Dados() + QStringLiteral("somente_leitura.old"), QFile::ReadOwner);
    Cria_Pasta(QStringLiteral("backup.old"));
    Cria(QStringLiteral("outro.txt"));

    QStringList Achados;
    // The folders' own case does not matter either.
    for (const plataforma::TEntrada& E : plataforma::Procura_Entradas(QStringLiteral("C:\\QUINTARA\\dados\\*OLD*")))
        Achados.append(E.Nome + (E.Pasta ? QStringLiteral("/") : QString()));
    // Hidden, read-only and folder entries all come back, in name order without regard to case
    // ('cadastro.old' before 'Estoque.OLD', unlike Conteudo), while 'outro.txt' is left out.
    EXPECT_EQ(Achados, QStringList({".oculto.old", "backup.old/", "cadastro.old", "Estoque.OLD", "somente_leitura.old"}));

    // A missing folder, a bare folder path with no pattern, and a pattern with no matches all give
    // an empty list rather than an error.
    EXPECT_TRUE(plataforma::Procura_Entradas(QStringLiteral("C:\\Quintara\\Nada\\*")).isEmpty());
    EXPECT_TRUE(plataforma::Procura_Entradas(Pasta_Win).isEmpty());
    EXPECT_TRUE(plataforma::Procura_Entradas(Pasta_Win + QStringLiteral("*.xyz")).isEmpty());
}

TEST_F(Arquivos_Test, ExcluiSoArquivoNomeadoSemCuringa)
{
    Cria(QStringLiteral("Velho.txt"));
    Cria(QStringLiteral("a.tmp"));
    Cria_Pasta(QStringLiteral("Pasta"));

    // Only an existing file named exactly, case aside, is deleted. A folder, a wildcard and a
    // missing name all return false and leave the folder as it was.
    EXPECT_FALSE(plataforma::Exclui_Arquivo(Pasta_Win + QStringLiteral("Pasta")));
    EXPECT_FALSE(plataforma::Exclui_Arquivo(Pasta_Win + QStringLiteral("*.tmp")));
    EXPECT_FALSE(plataforma::Exclui_Arquivo(Pasta_Win + QStringLiteral("nao_existe.txt")));
    EXPECT_TRUE(plataforma::Exclui_Arquivo(QStringLiteral("c:\\quintara\\DADOS\\VELHO.TXT")));
    EXPECT_EQ(Conteudo(), QStringList({"Pasta/", "a.tmp"}));
}

TEST_F(Arquivos_Test, RenomeiaSemSobrescreverOutraEntrada)
{
    Cria(QStringLiteral("a.txt"), "A");
    Cria(QStringLiteral("b.TXT"), "B");

    // b.txt exists under another case: MoveFile refuses, nothing is lost.
    EXPECT_FALSE(plataforma::Renomeia_Arquivo(Pasta_Win + QStringLiteral("a.txt"), Pasta_Win + QStringLiteral("B.txt")));
    EXPECT_EQ(Le(QStringLiteral("a.txt")), QStringLiteral("A"));
    EXPECT_EQ(Le(QStringLiteral("b.TXT")), QStringLiteral("B"));
    // A change of case alone of the same entry is a rename.
    EXPECT_TRUE(plataforma::Renomeia_Arquivo(Pasta_Win + QStringLiteral("A.TXT"), Pasta_Win + QStringLiteral("A.txt")));
    // A missing source gives false.
    EXPECT_FALSE(plataforma::Renomeia_Arquivo(Pasta_Win + QStringLiteral("sumiu.txt"), Pasta_Win + QStringLiteral("c.txt")));
    EXPECT_EQ(Conteudo(), QStringList({"A.txt", "b.TXT"}));
}

// ------------------------------------------------------------ step 14

TEST_F(Arquivos_Test, Passo14ExcluiOArquivoDoItem)
{
    Cria(QStringLiteral("Velho.exe"));
    Cria(QStringLiteral("a.tmp"));
    Cria(QStringLiteral("b.tmp"));
    Cria(QStringLiteral("*.tmp"));   // a name Windows cannot hold
    Cria_Pasta(QStringLiteral("Relatorios"));

    // Items 1 to 5 cover a match, a missing file, a folder, a wildcard and a missing folder. Only
    // item 1 removes anything, and none of the others counts as an error.
    TLiberacao L;
    L.Atu14.Ligado = true;
    L.Atu14.Itens[1] = Pasta_Win + QStringLiteral("velho.EXE");
    L.Atu14.Itens[2] = Pasta_Win + QStringLiteral("nao_existe.dll");   // nothing to find
    L.Atu14.Itens[3] = Pasta_Win + QStringLiteral("Relatorios");       // a folder stays
    L.Atu14.Itens[4] = Pasta_Win + QStringLiteral("*.tmp");            // matches, but no file has that name
    L.Atu14.Itens[5] = QStringLiteral("C:\\Nao\\Existe\\x.txt");
    // The total gauge starts at 13, so the check below shows the step moving it by exactly one.
    Console.gg_Tot.Define_Posicao(13);
    TMotor Motor(Console, L);
    Motor.Atu14_Exclui_Arquivo();

    EXPECT_FALSE(Motor.Erro);
    EXPECT_TRUE(Motor.Num_Err.isEmpty());
    EXPECT_EQ(Conteudo(), QStringList({"*.tmp", "Relatorios/", "a.tmp", "b.tmp"}));
    EXPECT_EQ(Console.Rotulos(), QStringList{QStringLiteral("14 - EXCLUI ARQUIVO")});
    // Turnos and the partial gauge reach 100 although only five items are filled.
    EXPECT_EQ(Console.Turnos, 100);
    EXPECT_EQ(Console.gg_Par.Posicao, 100);
    EXPECT_EQ(Console.gg_Tot.Posicao, 14);
}

// ------------------------------------------------------------ step 15

TEST_F(Arquivos_Test, Passo15RenomeiaPelaParteCortada)
{
    Cria(QStringLiteral("cadastro.old"), "cadastro");
    Cria(QStringLiteral("Pedido.OLD"), "pedido");
    Cria_Pasta(QStringLiteral("Arquivo.old.d"));
    Cria(QStringLiteral("manter.txt"));
    Cria(QStringLiteral("x_tmp.dat"), "x");
    Cria(QStringLiteral("y_tmp.dat"), "y");

    TLiberacao L;
    L.Atu15.Ligado = true;
    // Each item holds the folder, the text to find in names, the cut text and the new ending. A
    // match keeps its name up to and including the first cut text and takes the new ending:
    // 'cadastro.old' becomes 'cadastro.bak', 'Pedido.OLD' matches case aside, and the folder
    // 'Arquivo.old.d' becomes 'Arquivo.bak'.
    L.Atu15.Itens[1] = {Pasta_Win, QStringLiteral("old"), QStringLiteral("."), QStringLiteral("bak")};
    // The cut text occurs in no name: the first match takes the new ending
    // alone; the second would take the same name and keeps its own.
    L.Atu15.Itens[2] = {Pasta_Win, QStringLiteral("TMP"), QStringLiteral("#"), QStringLiteral("novo.dat")};
    TMotor Motor(Console, L);
    Motor.Atu15_Renomeia_Arquivo();

    EXPECT_FALSE(Motor.Erro);
    // 'manter.txt' lacks 'old' and stays. 'x_tmp.dat' comes before 'y_tmp.dat' by name, so it
    // takes 'novo.dat', and 'y_tmp.dat' keeps its name because 'novo.dat' is then taken.
    EXPECT_EQ(Conteudo(), QStringList({"Arquivo.bak/", "Pedido.bak", "cadastro.bak", "manter.txt", "novo.dat", "y_tmp.dat"}));
    EXPECT_EQ(Le(QStringLiteral("cadastro.bak")), QStringLiteral("cadastro"));
    EXPECT_EQ(Le(QStringLiteral("novo.dat")), QStringLiteral("x"));
    EXPECT_EQ(Le(QStringLiteral("y_tmp.dat")), QStringLiteral("y"));
    EXPECT_EQ(Console.Turnos, 100);
}

TEST_F(Arquivos_Test, MaquinaDeSuporteNaoTocaEmArquivosMasFazAsPassagens)
{
    // With Maq_Sup set, both steps show their labels and make their passes, but the folder keeps
    // both files.
    Maq_Sup = true;
    Cria(QStringLiteral("Velho.exe"));
    Cria(QStringLiteral("cadastro.old"));
    TLiberacao L;
    L.Atu14.Ligado = L.Atu15.Ligado = true;
    L.Atu14.Itens[1] = Pasta_Win + QStringLiteral("Velho.exe");
    L.Atu15.Itens[1] = {Pasta_Win, QStringLiteral("old"), QStringLiteral("."), QStringLiteral("bak")};
    TMotor Motor(Console, L);
    Motor.Atu14_Exclui_Arquivo();
    Motor.Atu15_Renomeia_Arquivo();

    EXPECT_FALSE(Motor.Erro);
    EXPECT_EQ(Conteudo(), QStringList({"Velho.exe", "cadastro.old"}));
    EXPECT_EQ(Console.Rotulos(), QStringList({"14 - EXCLUI ARQUIVO", "15 - RENOMEIA ARQUIVO"}));
    // Each step adds 100 turns, and the total gauge of the fresh console counts the two steps.
    EXPECT_EQ(Console.Turnos, 200);
    EXPECT_EQ(Console.gg_Tot.Posicao, 2);
}

} // namespace
