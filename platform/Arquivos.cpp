#include "platform/Arquivos.h"

#include "platform/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace plataforma {

namespace {

// A release path as a path of this machine, with '/' between its parts.
QString Local_De(const QString& Caminho_Windows)
{
    return QDir::fromNativeSeparators(Caminho_Local(Caminho_Windows));
}

bool Tem_Curinga(const QString& Nome)
{
    return Nome.contains(u'*') || Nome.contains(u'?');
}

QString Junta(const QString& Pasta, const QString& Nome)
{
    return Pasta.endsWith(u'/') ? Pasta + Nome : Pasta + u'/' + Nome;
}

// Every name a folder holds, hidden and system ones included.
QStringList Nomes_Da_Pasta(const QString& Pasta)
{
    return QDir(Pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDir::NoSort);
}

// Splits a path at its last '/': the folder (with its '/', or "./" for a bare
// name) and the last part.
std::pair<QString, QString> Divide(const QString& Caminho)
{
    const qsizetype Barra = Caminho.lastIndexOf(u'/');
    if (Barra < 0)
        return {QStringLiteral("./"), Caminho};
    return {Caminho.left(Barra + 1), Caminho.mid(Barra + 1)};
}

// The path of the entry that `Caminho` names, each part found as Windows finds
// a name: the exact one when it exists, otherwise one differing only in case.
std::optional<QString> Resolve(const QString& Caminho)
{
    const QFileInfo Info(Caminho);
    if (Info.exists() || Info.isSymLink())
        return Caminho;
    auto [Pasta, Nome] = Divide(Caminho);
    if (Nome.isEmpty()) {
        // "X/": the folder X itself.
        if (Pasta.size() <= 1)
            return std::nullopt;
        const auto Achada = Resolve(Pasta.chopped(1));
        return Achada ? std::optional<QString>(*Achada + u'/') : std::nullopt;
    }
    if (Tem_Curinga(Nome) || Nome == QLatin1String(".") || Nome == QLatin1String(".."))
        return std::nullopt;
    const auto Pasta_Achada = Resolve(Pasta);
    if (!Pasta_Achada)
        return std::nullopt;
    for (const QString& Entrada : Nomes_Da_Pasta(*Pasta_Achada))
        if (Entrada.compare(Nome, Qt::CaseInsensitive) == 0)
            return Junta(*Pasta_Achada, Entrada);
    return std::nullopt;
}

bool Mesma_Letra(QChar A, QChar B)
{
    return A == B || A.toCaseFolded() == B.toCaseFolded();
}

} // namespace

bool Casa_Curinga(const QString& Padrao, const QString& Nome)
{
    qsizetype P = 0, N = 0;
    qsizetype Estrela = -1, Retorno = 0;   // the last '*' seen, and where its run ends so far
    while (N < Nome.size()) {
        if (P < Padrao.size() && Padrao[P] == u'*') {
            Estrela = P++;
            Retorno = N;
        } else if (P < Padrao.size() && (Padrao[P] == u'?' || Mesma_Letra(Padrao[P], Nome[N]))) {
            ++P;
            ++N;
        } else if (Estrela >= 0) {
            P = Estrela + 1;
            N = ++Retorno;
        } else {
            return false;
        }
    }
    while (P < Padrao.size() && Padrao[P] == u'*')
        ++P;
    return P == Padrao.size();
}

QList<TEntrada> Procura_Entradas(const QString& Caminho_Windows)
{
    const auto [Pasta, Padrao] = Divide(Local_De(Caminho_Windows));
    const auto Pasta_Achada = Resolve(Pasta);
    if (Padrao.isEmpty() || !Pasta_Achada)
        return {};
    QList<TEntrada> Entradas;
    for (const QString& Nome : Nomes_Da_Pasta(*Pasta_Achada))
        if (Casa_Curinga(Padrao, Nome))
            Entradas.append({Nome, QFileInfo(Junta(*Pasta_Achada, Nome)).isDir()});
    // NTFS hands names out in the order of their capitals.
    std::sort(Entradas.begin(), Entradas.end(), [](const TEntrada& A, const TEntrada& B) {
        const int Ordem = A.Nome.compare(B.Nome, Qt::CaseInsensitive);
        return Ordem != 0 ? Ordem < 0 : A.Nome < B.Nome;
    });
    return Entradas;
}

bool Exclui_Arquivo(const QString& Caminho_Windows)
{
    const QString Local = Local_De(Caminho_Windows);
    // Windows knows no such name; here it could name a file literally.
    if (Tem_Curinga(Divide(Local).second))
        return false;
    const auto Caminho = Resolve(Local);
    if (!Caminho || QFileInfo(*Caminho).isDir())
        return false;
    return QFile::remove(*Caminho);
}

bool Renomeia_Arquivo(const QString& De_Windows, const QString& Para_Windows)
{
    const auto De = Resolve(Local_De(De_Windows));
    const auto [Pasta, Nome] = Divide(Local_De(Para_Windows));
    const auto Pasta_Achada = Resolve(Pasta);
    if (!De || !Pasta_Achada || Nome.isEmpty() || Tem_Curinga(Nome))
        return false;
    const QString Para = Junta(*Pasta_Achada, Nome);
    const auto Existente = Resolve(Para);
    if (Existente && QFileInfo(*Existente) != QFileInfo(*De))
        return false;
    return QDir().rename(*De, Para);
}

} // namespace plataforma
