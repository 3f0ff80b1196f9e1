#include "common/Arquivo_Texto.h"

#include "common/Excecao.h"

#include <QDir>

namespace {

// Code points of the bytes 0x80 to 0x9F, where Windows-1252 departs from
// Latin-1. The five bytes Windows leaves unassigned map to the C1 controls of
// the same value, as Windows' own table does.
constexpr char16_t Faixa_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char Byte_Windows_1252(char16_t C)
{
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF))
        return char(C);
    for (int I = 0; I < 32; ++I)
        if (Faixa_80_9F[I] == C)
            return char(0x80 + I);
    return '?';
}

const QByteArray Fim_De_Linha("\r\n");

} // namespace

QByteArray Para_Windows_1252(const QString& Texto)
{
    QByteArray Bytes;
    Bytes.reserve(Texto.size());
    for (qsizetype I = 0; I < Texto.size(); ++I) {
        const QChar C = Texto.at(I);
        if (C.isHighSurrogate() && I + 1 < Texto.size() && Texto.at(I + 1).isLowSurrogate())
            ++I;   // one character beyond the code page: one '?'
        Bytes.append(C.isSurrogate() ? '?' : Byte_Windows_1252(C.unicode()));
    }
    return Bytes;
}

TArquivo_Texto::TArquivo_Texto(const QString& Caminho, TModo Modo) : Arquivo(Caminho)
{
    const QIODevice::OpenMode Abertura =
        Modo == TModo::Cria ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append;
    if (!Arquivo.open(Abertura))
        Falha(Modo == TModo::Cria ? QStringLiteral("criar") : QStringLiteral("abrir"));
}

TArquivo_Texto::~TArquivo_Texto()
{
    Arquivo.close();
}

void TArquivo_Texto::Escreve_Linha(const QString& Linha)
{
    const QByteArray Bytes = Para_Windows_1252(Linha) + Fim_De_Linha;
    if (Arquivo.write(Bytes) != Bytes.size())
        Falha(QStringLiteral("gravar"));
}

void TArquivo_Texto::Fecha()
{
    if (!Arquivo.isOpen())
        return;
    if (!Arquivo.flush())
        Falha(QStringLiteral("gravar"));
    Arquivo.close();
}

void TArquivo_Texto::Falha(const QString& Acao)
{
    throw Exception(QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3")
                        .arg(Acao, QDir::toNativeSeparators(Arquivo.fileName()), Arquivo.errorString()));
}

void Exclui_Arquivo_Texto(const QString& Caminho)
{
    QFile Arquivo(Caminho);
    if (Arquivo.exists() && !Arquivo.remove())
        throw Exception(QStringLiteral("Não foi possível excluir o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(Caminho), Arquivo.errorString()));
}
