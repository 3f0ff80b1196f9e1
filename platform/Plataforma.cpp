#include "platform/Plataforma.h"
#include "platform/Processo.h"

#include <QCoreApplication>
#include <QDir>

namespace plataforma {

// Defined in the platform's own sources.
std::optional<quint32> Serie_Volume_Sistema(const QString& Raiz);
void Bloqueia_Entrada_Sistema(bool Bloqueia);

namespace {

QString Pasta_Do_Executavel()
{
    QString Pasta = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    Pasta = QDir::toNativeSeparators(Pasta);
    if (!Pasta.endsWith('\\'))
        Pasta += '\\';
#else
    if (!Pasta.endsWith('/'))
        Pasta += '/';
#endif
    return Pasta;
}

QString Raiz_Padrao()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\");
#else
    // Off Windows the system's drive C: is this folder.
    return QStringLiteral("/var/lib/quintara/C/");
#endif
}

void Pede_Termino()
{
    if (QCoreApplication* Aplicacao = QCoreApplication::instance())
        QMetaObject::invokeMethod(Aplicacao, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

TServicos Servicos_Padrao()
{
    TServicos S;
    S.Pasta_Programa = Pasta_Do_Executavel;
    S.Serie_Volume = Serie_Volume_Sistema;
    S.Bloqueia_Entrada = Bloqueia_Entrada_Sistema;
    S.Encerra_Processo = Encerra_Processo_Sistema;
    S.Raiz_Unidade = Raiz_Padrao;
    S.Termina_Aplicacao = Pede_Termino;
    return S;
}

TServicos& Plataforma()
{
    static TServicos Servicos = Servicos_Padrao();
    return Servicos;
}

QString Caminho_Local(const QString& Caminho_Windows)
{
#ifdef Q_OS_WIN
    return Caminho_Windows;
#else
    QString Resto = Caminho_Windows;
    if (Resto.size() >= 3 && Resto[1] == ':' && Resto[2] == '\\')
        Resto = Resto.mid(3);
    else
        return QString(Caminho_Windows).replace('\\', '/');
    QString Raiz = Plataforma().Raiz_Unidade();
    if (!Raiz.endsWith('/'))
        Raiz += '/';
    return Raiz + Resto.replace('\\', '/');
#endif
}

} // namespace plataforma
