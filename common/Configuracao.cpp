#include "common/Configuracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <array>

const QString Nome_Arquivo_Configuracao = QStringLiteral("quintara-atualiza.ini");
const QString Nome_Arquivo_Diario = QStringLiteral("quintara-atualiza.log");

namespace {

// Each function takes a key's value into the configuration, or returns why
// the value cannot be used.
using TAplica = QString (*)(TConfiguracao& Config, const QString& Valor, const QString& Pasta_Programa);

struct TChave {
    const char* Nome;
    TAplica Aplica;
};

QString Aplica_Raiz_Unidade(TConfiguracao& Config, const QString& Valor, const QString&)
{
    if (!QDir::isAbsolutePath(Valor))
        return QStringLiteral("\"%1\" não é o caminho absoluto de uma pasta").arg(Valor);
    Config.Raiz_Unidade = QDir::cleanPath(Valor) + '/';
    return {};
}

QString Aplica_Arquivo_Diario(TConfiguracao& Config, const QString& Valor, const QString& Pasta_Programa)
{
    if (Valor.trimmed().isEmpty())
        return QStringLiteral("o nome do arquivo está vazio");
    const QString Caminho = QDir::cleanPath(QDir(Pasta_Programa).absoluteFilePath(Valor));
    if (QFileInfo(Caminho).isDir())
        return QStringLiteral("%1 é uma pasta, não um arquivo").arg(Caminho);
    Config.Arquivo_Diario = Caminho;
    return {};
}

QString Aplica_Limite_Diario(TConfiguracao& Config, const QString& Valor, const QString&)
{
    constexpr qint64 Maximo_KB = 1024 * 1024;
    bool Ok = false;
    const qint64 KB = Valor.trimmed().toLongLong(&Ok);
    if (!Ok || KB < 1 || KB > Maximo_KB)
        return QStringLiteral("\"%1\" não é um número inteiro de 1 a %2").arg(Valor).arg(Maximo_KB);
    Config.Limite_Diario = KB * 1024;
    return {};
}

// The one table of known keys. A new section adds its rows here.
constexpr std::array<TChave, 3> Chaves = {{
    {"Pastas/Unidade_C", Aplica_Raiz_Unidade},
    {"Diario/Arquivo", Aplica_Arquivo_Diario},
    {"Diario/Tamanho_Maximo_KB", Aplica_Limite_Diario},
}};

const TChave* Procura_Chave(const QString& Nome)
{
    for (const TChave& Chave : Chaves)
        if (Nome == QLatin1String(Chave.Nome))
            return &Chave;
    return nullptr;
}

// QSettings skips a line it cannot read; a key mistyped that way would be
// silently ignored. Every line must be blank, a comment, a section or a key.
void Confere_Linhas(QFile& Arquivo, const QString& Caminho)
{
    int Numero = 0;
    while (!Arquivo.atEnd()) {
        ++Numero;
        QString Linha = QString::fromUtf8(Arquivo.readLine()).trimmed();
        if (Numero == 1 && Linha.startsWith(QChar(0xFEFF)))
            Linha = Linha.mid(1).trimmed();
        if (Linha.isEmpty() || Linha.startsWith(';') || Linha.startsWith('#'))
            continue;
        if (Linha.startsWith('[') && Linha.endsWith(']'))
            continue;
        const qsizetype Igual = Linha.indexOf('=');
        if (Igual > 0 && !Linha.left(Igual).trimmed().isEmpty())
            continue;
        throw EConfiguracao(QStringLiteral("Linha %1 do arquivo de configuração %2 não é \"chave=valor\" nem "
                                           "\"[seção]\": %3")
                                .arg(Numero)
                                .arg(Caminho, Linha));
    }
}

} // namespace

TConfiguracao Configuracao_Padrao(const QString& Pasta_Programa)
{
    TConfiguracao Config;
    Config.Arquivo_Diario = QDir(Pasta_Programa).absoluteFilePath(Nome_Arquivo_Diario);
    return Config;
}

const QString Motivo_Virgula = QStringLiteral("um valor com vírgula deve vir entre aspas");

void Recusa_Valor(const QString& Arquivo, const QString& Chave, const QString& Motivo)
{
    throw EConfiguracao(QStringLiteral("Valor inválido da chave \"%1\" no arquivo de configuração %2: %3")
                            .arg(Chave, Arquivo, Motivo));
}

TConfiguracao Le_Configuracao(const QString& Caminho, const QString& Pasta_Programa)
{
    TConfiguracao Config = Configuracao_Padrao(Pasta_Programa);
    QFile Arquivo(Caminho);
    if (!Arquivo.exists())
        return Config;
    if (QFileInfo(Caminho).isDir())
        throw EConfiguracao(QStringLiteral("Não foi possível ler o arquivo de configuração %1: é uma pasta").arg(Caminho));
    if (!Arquivo.open(QIODevice::ReadOnly))
        throw EConfiguracao(
            QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2").arg(Caminho, Arquivo.errorString()));
    Confere_Linhas(Arquivo, Caminho);

    const QSettings Ini(Caminho, QSettings::IniFormat);
    if (Ini.status() != QSettings::NoError)
        throw EConfiguracao(QStringLiteral("O arquivo de configuração %1 não pôde ser lido como INI").arg(Caminho));
    for (const QString& Nome : Ini.allKeys()) {
        // The connection's keys depend on one another; their section has a reader of its own.
        if (Chaves_Conexao().contains(Nome))
            continue;
        const TChave* Chave = Procura_Chave(Nome);
        if (!Chave)
            throw EConfiguracao(
                QStringLiteral("Chave desconhecida \"%1\" no arquivo de configuração %2").arg(Nome, Caminho));
        const QVariant Valor = Ini.value(Nome);
        // An unquoted comma makes QSettings split the value into a list.
        const QString Motivo = Valor.typeId() == QMetaType::QStringList
                                   ? Motivo_Virgula
                                   : Chave->Aplica(Config, Valor.toString(), Pasta_Programa);
        if (!Motivo.isEmpty())
            Recusa_Valor(Caminho, Nome, Motivo);
    }
    Config.Conexao = Le_Config_Conexao(Ini);
    return Config;
}

QStringList Chaves_Configuracao()
{
    QStringList Nomes;
    for (const TChave& Chave : Chaves)
        Nomes.append(QLatin1String(Chave.Nome));
    Nomes.append(Chaves_Conexao());
    return Nomes;
}
