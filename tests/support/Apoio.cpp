#include "tests/support/Apoio.h"

#include "data/ora/Ora_Database.h"
#include "platform/Plataforma.h"
#include "tools/Roteiro.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

namespace Apoio {

Apresentador_Gravador* Gravador_Global = nullptr;

int Apresentador_Gravador::Apresenta(const TDialogo& Dialogo)
{
    Mostrados.append(Dialogo);
    if (!Respostas.empty()) {
        const int Resposta = Respostas.front();
        Respostas.pop_front();
        return Resposta;
    }
    return Resultado_Do_Botao(Dialogo.Padrao);
}

Apresentador_Gravador& Dialogos()
{
    return *Gravador_Global;
}

void Fecha_Pela_Janela(QWidget& Janela)
{
    QCloseEvent Pedido;
    if (QWindow* Nativa = Janela.windowHandle())
        QCoreApplication::sendEvent(Nativa, &Pedido);
}

QString Fonte(const QString& Relativo)
{
    return QStringLiteral(QUINTARA_SOURCE_DIR "/") + Relativo;
}

QByteArray Le_Bytes(const QString& Caminho)
{
    QFile F(Caminho);
    if (!F.open(QIODevice::ReadOnly))
        return QByteArray("<sem arquivo>");
    return F.readAll();
}

namespace {

QString Le_Arquivo(const QString& Caminho)
{
    QFile Arquivo(Caminho);
    if (!Arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + Caminho).toStdString());
    return QString::fromUtf8(Arquivo.readAll());
}

void Roda(ora::Database& Banco, const QString& Texto)
{
    for (const TComando_Roteiro& Comando : Divide_Roteiro(Texto)) {
        if (!Comando.Terminado)
            throw std::runtime_error(QStringLiteral("line %1: statement without ';'\n%2")
                                         .arg(Comando.Linha)
                                         .arg(Comando.Texto)
                                         .toStdString());
        try {
            Banco.execute(Comando.Texto);
        } catch (const ora::Error& Erro) {
            throw std::runtime_error(QStringLiteral("line %1: %2\n%3")
                                         .arg(Comando.Linha)
                                         .arg(Erro.text(), Comando.Texto)
                                         .toStdString());
        }
    }
}

} // namespace

Banco_Temporario::Banco_Temporario(const QStringList& Roteiros, bool Texto)
{
    auto Banco = ora::Database::create(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    for (const QString& Roteiro : Roteiros)
        Roda(*Banco, Texto ? Roteiro : Le_Arquivo(Roteiro));
    const QString Minha_Pasta = Pasta();
    plataforma::Plataforma().Pasta_Programa = [Minha_Pasta] { return Minha_Pasta; };
}

Banco_Temporario::~Banco_Temporario()
{
    plataforma::Plataforma().Pasta_Programa = plataforma::Servicos_Padrao().Pasta_Programa;
}

QString Banco_Temporario::Pasta() const
{
    return Dir.path() + '/';
}

QString Banco_Temporario::Arquivo() const
{
    return Pasta() + QStringLiteral("XE.db");
}

void Banco_Temporario::Executa(const QString& Roteiro_Texto)
{
    auto Banco = ora::Database::open(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    Roda(*Banco, Roteiro_Texto);
}

} // namespace Apoio
