#include "common/Config_Conexao.h"

#include "common/Configuracao.h"

#include <QSettings>

namespace {

const QString Chave_Motor = QStringLiteral("Conexao/Motor");
const QString Chave_Fonte_Dados = QStringLiteral("Conexao/Fonte_Dados");
const QString Chave_Texto_Conexao = QStringLiteral("Conexao/Texto_Conexao");
const QString Chave_Usuario = QStringLiteral("Conexao/Usuario");
const QString Chave_Senha = QStringLiteral("Conexao/Senha");
const QString Chave_Variavel_Senha = QStringLiteral("Conexao/Variavel_Senha");

[[noreturn]] void Recusa(const QSettings& Ini, const QString& Chave, const QString& Motivo)
{
    Recusa_Valor(Ini.fileName(), Chave, Motivo);
}

// The value of a key, or the null text when the file does not have it.
QString Valor(const QSettings& Ini, const QString& Chave)
{
    if (!Ini.contains(Chave))
        return QString();
    const QVariant Lido = Ini.value(Chave);
    // QSettings reads an unquoted value with commas as a list.
    if (Lido.typeId() == QMetaType::QStringList)
        Recusa(Ini, Chave, Motivo_Virgula);
    const QString Texto = Lido.toString();
    if (Texto.isEmpty())
        Recusa(Ini, Chave, QStringLiteral("o valor está vazio"));
    return Texto;
}

TMotor_Conexao Le_Motor(const QSettings& Ini)
{
    const QString Motor = Valor(Ini, Chave_Motor);
    if (Motor.isNull() || Motor.compare(QStringLiteral("Embutido"), Qt::CaseInsensitive) == 0)
        return TMotor_Conexao::Embutido;
    if (Motor.compare(QStringLiteral("ODBC"), Qt::CaseInsensitive) == 0)
        return TMotor_Conexao::ODBC;
    Recusa(Ini, Chave_Motor, QStringLiteral("\"%1\" não é Embutido nem ODBC").arg(Motor));
}

// A data source name holds none of the characters ODBC reserves for the
// connection string and its sections.
void Confere_Fonte_Dados(const QSettings& Ini, const QString& Fonte)
{
    static const QString Reservados = QStringLiteral("[]{}(),;?*=!@\\");
    for (const QChar C : Fonte)
        if (Reservados.contains(C))
            Recusa(Ini, Chave_Fonte_Dados,
                   QStringLiteral("\"%1\": um nome de fonte de dados não pode ter \"%2\"").arg(Fonte, C));
}

// The connection string names its driver and carries no credentials: those
// come from the user and password keys, so that a password can stay out of
// the file. It is never echoed: it may hold secrets of the driver.
void Confere_Texto_Conexao(const QSettings& Ini, const QString& Texto)
{
    const std::optional<QStringList> Chaves = Palavras_Chave_Odbc(Texto);
    if (!Chaves)
        Recusa(Ini, Chave_Texto_Conexao, QStringLiteral("um valor tem \"{\" sem o \"}\" que o fecha"));
    // An unquoted value ends at the first ';', which starts a comment in an INI file.
    if (Chaves->size() < 2)
        Recusa(Ini, Chave_Texto_Conexao,
               QStringLiteral("o texto tem um atributo só; escreva-o todo entre aspas (\"DRIVER={...};DBQ=...\")"));
    if (!Chaves->contains(QStringLiteral("DRIVER")))
        Recusa(Ini, Chave_Texto_Conexao,
               QStringLiteral("o texto não diz o DRIVER; para uma fonte de dados configurada use %1").arg(Chave_Fonte_Dados));
    for (const QString& Credencial : {QStringLiteral("UID"), QStringLiteral("PWD")})
        if (Chaves->contains(Credencial))
            Recusa(Ini, Chave_Texto_Conexao,
                   QStringLiteral("o texto não leva %1: use %2 e %3 ou %4")
                       .arg(Credencial, Chave_Usuario, Chave_Senha, Chave_Variavel_Senha));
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
            Recusa(Ini, Chave_Motor, QStringLiteral("ODBC pede %1 ou %2").arg(Chave_Fonte_Dados, Chave_Texto_Conexao));
        if (!Config.Fonte_Dados.isNull() && !Config.Texto_Conexao.isNull())
            Recusa(Ini, Chave_Texto_Conexao, QStringLiteral("use %1 ou %2, não os dois").arg(Chave_Fonte_Dados, Chave_Texto_Conexao));
        if (!Config.Fonte_Dados.isNull())
            Confere_Fonte_Dados(Ini, Config.Fonte_Dados);
        else
            Confere_Texto_Conexao(Ini, Config.Texto_Conexao);
    } else {
        for (const QString& Chave : {Chave_Fonte_Dados, Chave_Texto_Conexao})
            if (Ini.contains(Chave))
                Recusa(Ini, Chave, QStringLiteral("só vale com %1 = ODBC").arg(Chave_Motor));
    }

    const QString Senha = Valor(Ini, Chave_Senha);
    const QString Variavel = Valor(Ini, Chave_Variavel_Senha);
    if (!Senha.isNull() && !Variavel.isNull())
        Recusa(Ini, Chave_Variavel_Senha, QStringLiteral("use %1 ou %2, não as duas").arg(Chave_Senha, Chave_Variavel_Senha));
    Config.Senha = Senha;
    if (!Variavel.isNull()) {
        Config.Senha = qEnvironmentVariable(Variavel.toLocal8Bit().constData());
        if (Config.Senha.isEmpty())
            Recusa(Ini, Chave_Variavel_Senha, QStringLiteral("a variável de ambiente %1 não está definida").arg(Variavel));
    }
    return Config;
}

std::optional<QStringList> Palavras_Chave_Odbc(const QString& Texto)
{
    QStringList Chaves;
    const qsizetype N = Texto.size();
    qsizetype I = 0;
    while (I < N) {
        qsizetype Fim = I;
        while (Fim < N && Texto[Fim] != u'=' && Texto[Fim] != u';')
            ++Fim;
        const QString Chave = Texto.mid(I, Fim - I).trimmed().toUpper();
        if (!Chave.isEmpty())
            Chaves.append(Chave);
        I = Fim;
        if (I < N && Texto[I] == u'=') {
            ++I;
            while (I < N && Texto[I] == u' ')
                ++I;
            if (I < N && Texto[I] == u'{') {
                // A braced value ends at a lone '}'; "}}" stands for one brace.
                for (++I;; ++I) {
                    if (I >= N)
                        return std::nullopt;
                    if (Texto[I] != u'}')
                        continue;
                    if (I + 1 < N && Texto[I + 1] == u'}') {
                        ++I;
                        continue;
                    }
                    ++I;
                    break;
                }
            }
            while (I < N && Texto[I] != u';')
                ++I;
        }
        ++I;
    }
    return Chaves;
}
