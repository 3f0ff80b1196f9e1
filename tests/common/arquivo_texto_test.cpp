// The text-file writer of the reports and the kit: Windows-1252 bytes, CR LF,
// no byte-order mark, and errors that name the file.
#include "common/Arquivo_Texto.h"
#include "common/Excecao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Le(const QString& Caminho)
{
    QFile F(Caminho);
    EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << Caminho.toStdString();
    return F.readAll();
}

TEST(Arquivo_Texto, CodificaEmWindows1252)
{
    const struct {
        QString Texto;
        QByteArray Bytes;
    } Casos[] = {
        {QStringLiteral("ASCII 123"), QByteArray("ASCII 123")},
        {QStringLiteral("Açúcar São João"), QByteArray("A\xE7\xFA" "car S\xE3o Jo\xE3o")},
        {QStringLiteral("ÿ°§«»"), QByteArray("\xFF\xB0\xA7\xAB\xBB")},
        // where the code page departs from Latin-1
        {QStringLiteral("a–b—c€‘’“”…•™Œœ"), QByteArray("a\x96" "b\x97" "c\x80\x91\x92\x93\x94\x85\x95\x99\x8C\x9C")},
        {QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D), QByteArray("\x81\x8D\x8F\x90\x9D")},
        // beyond it: one '?' per character
        {QStringLiteral("Ł€ĀΩ"), QByteArray("?\x80??")},
        {QString(QChar(0x80)), QByteArray("?")},
        {QStringLiteral("x😀y"), QByteArray("x?y")},
        {QString(QChar(0xD800)) + QStringLiteral("z"), QByteArray("?z")},
    };
    for (const auto& Caso : Casos)
        EXPECT_EQ(Para_Windows_1252(Caso.Texto), Caso.Bytes) << Caso.Texto.toStdString();
}

TEST(Arquivo_Texto, CriaEsvaziaEAcrescenta)
{
    QTemporaryDir Dir;
    const QString Caminho = Dir.filePath(QStringLiteral("r.txt"));
    {
        QFile Antigo(Caminho);
        ASSERT_TRUE(Antigo.open(QIODevice::WriteOnly));
        Antigo.write("conteúdo antigo que não pode sobrar\n");
    }
    {
        TArquivo_Texto A(Caminho, TArquivo_Texto::TModo::Cria);
        A.Escreve_Linha(QStringLiteral("Maçã"));
        A.Escreve_Linha(QString());
        A.Fecha();
    }
    EXPECT_EQ(Le(Caminho), QByteArray("Ma\xE7\xE3\r\n\r\n"));
    {
        TArquivo_Texto A(Caminho, TArquivo_Texto::TModo::Acrescenta);
        A.Escreve_Linha(QStringLiteral("fim"));
    }   // closed by the destructor
    EXPECT_EQ(Le(Caminho), QByteArray("Ma\xE7\xE3\r\n\r\nfim\r\n"));

    const QString Novo = Dir.filePath(QStringLiteral("novo.txt"));
    {
        TArquivo_Texto A(Novo, TArquivo_Texto::TModo::Acrescenta);
        A.Escreve_Linha(QStringLiteral("primeira"));
        A.Fecha();
    }
    EXPECT_EQ(Le(Novo), QByteArray("primeira\r\n"));
}

TEST(Arquivo_Texto, ErrosNomeiamOArquivo)
{
    QTemporaryDir Dir;
    const QString Sem_Pasta = Dir.filePath(QStringLiteral("nao_existe/r.txt"));
    for (auto Modo : {TArquivo_Texto::TModo::Cria, TArquivo_Texto::TModo::Acrescenta}) {
        try {
            TArquivo_Texto A(Sem_Pasta, Modo);
            ADD_FAILURE() << "opened a file in a missing folder";
        } catch (const Exception& E) {
            EXPECT_TRUE(E.Message.startsWith(QStringLiteral("Não foi possível ")));
            EXPECT_TRUE(E.Message.contains(QLatin1Char('"') + QDir::toNativeSeparators(Sem_Pasta) + QStringLiteral("\": ")))
                << E.Message.toStdString();
            EXPECT_TRUE(E.Message.endsWith(QStringLiteral("No such file or directory"))) << E.Message.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(Sem_Pasta));

    // A folder where the file should be cannot be deleted as a file either.
    const QString Pasta = Dir.filePath(QStringLiteral("pasta.txt"));
    ASSERT_TRUE(QDir().mkdir(Pasta));
    EXPECT_THROW(TArquivo_Texto(Pasta, TArquivo_Texto::TModo::Cria), Exception);
    EXPECT_THROW(Exclui_Arquivo_Texto(Pasta), Exception);
    Exclui_Arquivo_Texto(Dir.filePath(QStringLiteral("ausente.txt")));   // nothing to delete: no error
}

TEST(Arquivo_Texto, DiscoCheioAoFecharEErro)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    TArquivo_Texto A(QStringLiteral("/dev/full"), TArquivo_Texto::TModo::Cria);
    A.Escreve_Linha(QStringLiteral("linha"));
    try {
        A.Fecha();
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const Exception& E) {
        EXPECT_TRUE(E.Message.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"/dev/full\": ")))
            << E.Message.toStdString();
    }
}

} // namespace
