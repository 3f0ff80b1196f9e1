#include "data/Conexao.h"

#include "common/Excecao.h"
#include "data/Conexao_Odbc.h"
#include "platform/Plataforma.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString Secao = QStringLiteral("Conexao");
const QString Chave_Motor = QStringLiteral("Conexao/Motor");
const QString Chave_Fonte_Dados = QStringLiteral("Conexao/Fonte_Dados");
const QString Chave_Texto_Conexao = QStringLiteral("Conexao/Texto_Conexao");
const QString Chave_Usuario = QStringLiteral("Conexao/Usuario");
const QString Chave_Senha = QStringLiteral("Conexao/Senha");
const QString Chave_Variavel_Senha = QStringLiteral("Conexao/Variavel_Senha");

[[noreturn]] void Recusa(const QSettings& Ini, const QString& Motivo)
{
    throw Exception(QStringLiteral("Configuração inválida em %1: %2").arg(Ini.fileName(), Motivo));
}

// The value of a key, or the null text when the file does not have it.
QString Valor(const QSettings& Ini, const QString& Chave)
{
    if (!Ini.contains(Chave))
        return QString();
    const QVariant Lido = Ini.value(Chave);
    // QSettings reads an unquoted value with commas as a list.
    if (Lido.typeId() == QMetaType::QStringList)
        Recusa(Ini, QStringLiteral("o valor de %1 tem vírgula; escreva-o entre aspas").arg(Chave));
    const QString Texto = Lido.toString();
    if (Texto.isEmpty())
        Recusa(Ini, QStringLiteral("%1 está vazia").arg(Chave));
    return Texto;
}

TMotor_Conexao Le_Motor(const QSettings& Ini)
{
    const QString Motor = Valor(Ini, Chave_Motor);
    if (Motor.isNull() || Motor.compare(QStringLiteral("Embutido"), Qt::CaseInsensitive) == 0)
        return TMotor_Conexao::Embutido;
    if (Motor.compare(QStringLiteral("ODBC"), Qt::CaseInsensitive) == 0)
        return TMotor_Conexao::ODBC;
    Recusa(Ini, QStringLiteral("%1 = \"%2\": use Embutido ou ODBC").arg(Chave_Motor, Motor));
}

// A data source name holds none of the characters ODBC reserves for the
// connection string and its sections.
void Confere_Fonte_Dados(const QSettings& Ini, const QString& Fonte)
{
    static const QString Reservados = QStringLiteral("[]{}(),;?*=!@\\");
    for (const QChar C : Fonte)
        if (Reservados.contains(C))
            Recusa(Ini, QStringLiteral("%1 = \"%2\": um nome de fonte de dados não pode ter \"%3\"")
                            .arg(Chave_Fonte_Dados, Fonte, C));
}

// The connection string names its driver and carries no credentials: those
// come from the user and password keys, so that a password can stay out of
// the file. It is never echoed: it may hold secrets of the driver.
void Confere_Texto_Conexao(const QSettings& Ini, const QString& Texto)
{
    const std::optional<QStringList> Chaves = Palavras_Chave_Odbc(Texto);
    if (!Chaves)
        Recusa(Ini, QStringLiteral("%1 tem um valor com \"{\" sem o \"}\" que o fecha").arg(Chave_Texto_Conexao));
    // An unquoted value ends at the first ';', which starts a comment in an INI file.
    if (Chaves->size() < 2)
        Recusa(Ini, QStringLiteral("%1 tem um atributo só; escreva o texto todo entre aspas "
                                   "(\"DRIVER={...};DBQ=...\")").arg(Chave_Texto_Conexao));
    if (!Chaves->contains(QStringLiteral("DRIVER")))
        Recusa(Ini, QStringLiteral("%1 não diz o DRIVER; para uma fonte de dados configurada use %2")
                        .arg(Chave_Texto_Conexao, Chave_Fonte_Dados));
    for (const QString& Credencial : {QStringLiteral("UID"), QStringLiteral("PWD")})
        if (Chaves->contains(Credencial))
            Recusa(Ini, QStringLiteral("%1 não leva %2: use %3 e %4 ou %5")
                            .arg(Chave_Texto_Conexao, Credencial, Chave_Usuario, Chave_Senha, Chave_Variavel_Senha));
}

} // namespace

const QStringList& Chaves_Conexao()
{
    static const QStringList Chaves = {Chave_Motor,   Chave_Fonte_Dados, Chave_Texto_Conexao,
                                       Chave_Usuario, Chave_Senha,       Chave_Variavel_Senha};
    return Chaves;
}

TConfig_Conexao Le_Config_Conexao(const QSettings& Ini)
{
    TConfig_Conexao Config;
    Config.Motor = Le_Motor(Ini);
    Config.Fonte_Dados = Valor(Ini, Chave_Fonte_Dados);
    Config.Texto_Conexao = Valor(Ini, Chave_Texto_Conexao);
    Config.Usuario = Valor(Ini, Chave_Usuario);

    if (Config.Motor == TMotor_Conexao::ODBC) {
        if (Config.Fonte_Dados.isNull() && Config.Texto_Conexao.isNull())
            Recusa(Ini, QStringLiteral("%1 = ODBC pede %2 ou %3").arg(Chave_Motor, Chave_Fonte_Dados, Chave_Texto_Conexao));
        if (!Config.Fonte_Dados.isNull() && !Config.Texto_Conexao.isNull())
            Recusa(Ini, QStringLiteral("use %1 ou %2, não os dois").arg(Chave_Fonte_Dados, Chave_Texto_Conexao));
        if (!Config.Fonte_Dados.isNull())
            Confere_Fonte_Dados(Ini, Config.Fonte_Dados);
        else
            Confere_Texto_Conexao(Ini, Config.Texto_Conexao);
    } else {
        for (const QString& Chave : {Chave_Fonte_Dados, Chave_Texto_Conexao})
            if (Ini.contains(Chave))
                Recusa(Ini, QStringLiteral("%1 só vale com %2 = ODBC").arg(Chave, Chave_Motor));
    }

    const QString Senha = Valor(Ini, Chave_Senha);
    const QString Variavel = Valor(Ini, Chave_Variavel_Senha);
    if (!Senha.isNull() && !Variavel.isNull())
        Recusa(Ini, QStringLiteral("use %1 ou %2, não as duas").arg(Chave_Senha, Chave_Variavel_Senha));
    Config.Senha = Senha;
    if (!Variavel.isNull()) {
        Config.Senha = qEnvironmentVariable(Variavel.toLocal8Bit().constData());
        if (Config.Senha.isEmpty())
            Recusa(Ini, QStringLiteral("%1: a variável de ambiente %2 não está definida").arg(Chave_Variavel_Senha, Variavel));
    }
    return Config;
}

QString Arquivo_Configuracao()
{
    return plataforma::Plataforma().Pasta_Programa() + QStringLiteral("quintara-atualiza.ini");
}

TConfig_Conexao Le_Config_Conexao_Do_Programa()
{
    const QString Arquivo = Arquivo_Configuracao();
    if (!QFileInfo::exists(Arquivo))
        return TConfig_Conexao();
    const QSettings Ini(Arquivo, QSettings::IniFormat);
    if (Ini.status() != QSettings::NoError)
        Recusa(Ini, QStringLiteral("o arquivo não pôde ser lido"));
    for (const QString& Chave : Ini.allKeys())
        if (Chave.startsWith(Secao + u'/', Qt::CaseInsensitive) && !Chaves_Conexao().contains(Chave))
            Recusa(Ini, QStringLiteral("a chave %1 não existe").arg(Chave));
    return Le_Config_Conexao(Ini);
}
