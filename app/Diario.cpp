#include "app/Diario.h"

#include "data/Data_Module.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString Cita(const QString& Valor)
{
    QString Saida;
    Saida.reserve(Valor.size() + 2);
    Saida += u'"';
    for (const QChar C : Valor) {
        switch (C.unicode()) {
        case u'\\': Saida += QLatin1String("\\\\"); break;
        case u'"': Saida += QLatin1String("\\\""); break;
        case u'\r': Saida += QLatin1String("\\r"); break;
        case u'\n': Saida += QLatin1String("\\n"); break;
        default: Saida += C; break;
        }
    }
    Saida += u'"';
    return Saida;
}

QString Campo(const QString& Nome, const QString& Valor_Cru)
{
    return Nome + u'=' + Valor_Cru;
}

QString Passo(int Numero)
{
    return QStringLiteral("%1").arg(Numero, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Milissegundos(qint64 Nanossegundos)
{
    return QString::number(double(Nanossegundos) / 1e6, 'f', 3);
}

TDiario::TDiario(QString Arquivo, qint64 Limite_) : Caminho(std::move(Arquivo)), Limite(Limite_) {}

void TDiario::Oculta(const QString& Segredo)
{
    if (Segredo.isEmpty())
        return;
    Segredos.append(QRegularExpression(
        QStringLiteral("(?<!\\w)") + QRegularExpression::escape(Segredo) + QStringLiteral("(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption));
}

// A quoted text field, with every secret blotted out before quoting.
QString TDiario::Texto(const QString& Nome, const QString& Valor) const
{
    QString Limpo = Valor;
    for (const QRegularExpression& Segredo : Segredos)
        Limpo.replace(Segredo, QStringLiteral("********"));
    return Campo(Nome, Cita(Limpo));
}

void TDiario::Inicio_Programa(const QString& Versao, const QString& Maquina, const QString& Usuario,
                              const QString& Interface)
{
    Registra(QStringLiteral("inicio"), {Texto(QStringLiteral("versao"), Versao), Texto(QStringLiteral("maquina"), Maquina),
                                        Texto(QStringLiteral("usuario"), Usuario),
                                        Campo(QStringLiteral("interface"), Interface)});
}

void TDiario::Instalacao(const QString& Empresa, qint32 Versao_Atual, qint32 Versao_Futura)
{
    Registra(QStringLiteral("instalacao"), {Texto(QStringLiteral("empresa"), Empresa),
                                            Campo(QStringLiteral("versao_atual"), QString::number(Versao_Atual)),
                                            Campo(QStringLiteral("versao_futura"), QString::number(Versao_Futura))});
}

void TDiario::Falha_Inicio(const QString& Mensagem)
{
    Desfecho = QStringLiteral("falha-inicio");
    Registra(QStringLiteral("inicio-falha"), {Texto(QStringLiteral("mensagem"), Mensagem)});
}

void TDiario::Comando(const TComando_Executado& Comando)
{
    QStringList Campos = {Campo(QStringLiteral("consulta"), Comando.Consulta),
                          Campo(QStringLiteral("ms"), Milissegundos(Comando.Nanossegundos))};
    if (!Comando.Erro.isEmpty()) {
        Ultimo_Erro_Texto = Comando.Texto;
        Ultimo_Erro_Mensagem = Comando.Erro;
        Campos << Texto(QStringLiteral("mensagem"), Comando.Erro) << Texto(QStringLiteral("texto"), Comando.Texto);
        Registra(QStringLiteral("comando-erro"), Campos);
        return;
    }
    Campos << Campo(Comando.Devolve_Linhas ? QStringLiteral("linhas_devolvidas") : QStringLiteral("linhas_alteradas"),
                    QString::number(Comando.Linhas))
           << Texto(QStringLiteral("texto"), Comando.Texto);
    Registra(QStringLiteral("comando"), Campos);
}

void TDiario::Fim_Programa(int Codigo)
{
    Registra(QStringLiteral("fim"), {Campo(QStringLiteral("codigo"), QString::number(Codigo)),
                                     Campo(QStringLiteral("resultado"), Desfecho)});
}

void TDiario::Inicio_Execucao()
{
    Relogio_Execucao.start();
    Ultimo_Erro_Texto.clear();
    Ultimo_Erro_Mensagem.clear();
    Registra(QStringLiteral("execucao-inicio"), {});
}

void TDiario::Inicio_Passo(int Numero, const QString& Rotulo)
{
    Relogio_Passo.start();
    Rotulo_Atual = Rotulo;
    Ultimo_Erro_Texto.clear();
    Ultimo_Erro_Mensagem.clear();
    Registra(QStringLiteral("passo-inicio"), {Campo(QStringLiteral("passo"), Passo(Numero)),
                                              Texto(QStringLiteral("rotulo"), Rotulo)});
}

void TDiario::Fim_Passo(int Numero, bool Erro, const QString& Num_Err)
{
    QStringList Campos = {Campo(QStringLiteral("passo"), Passo(Numero)),
                          Campo(QStringLiteral("ms"), Milissegundos(Relogio_Passo.nsecsElapsed())),
                          Campo(QStringLiteral("resultado"), Erro ? QStringLiteral("falha") : QStringLiteral("ok"))};
    if (Erro)
        Campos << Texto(QStringLiteral("erro"), Num_Err);
    Registra(QStringLiteral("passo-fim"), Campos);
}

void TDiario::Fim_Execucao(bool Erro, const QString& Num_Err)
{
    const QString Duracao = Milissegundos(Relogio_Execucao.isValid() ? Relogio_Execucao.nsecsElapsed() : 0);
    Desfecho = Erro ? QStringLiteral("falha") : QStringLiteral("sucesso");
    if (Erro) {
        QStringList Campos = {Texto(QStringLiteral("passo"), Rotulo_Atual), Texto(QStringLiteral("erro"), Num_Err)};
        if (!Ultimo_Erro_Texto.isEmpty())
            Campos << Texto(QStringLiteral("mensagem"), Ultimo_Erro_Mensagem)
                   << Texto(QStringLiteral("comando"), Ultimo_Erro_Texto);
        Registra(QStringLiteral("falha"), Campos);
    }
    Registra(QStringLiteral("execucao-fim"),
             {Campo(QStringLiteral("resultado"), Erro ? QStringLiteral("falha") : QStringLiteral("sucesso")),
              Campo(QStringLiteral("ms"), Duracao)});
}

// ------------------------------------------------------------------ writing

void TDiario::Registra(const QString& Evento, const QStringList& Campos) noexcept
{
    if (Falha)
        return;
    try {
        QString Linha = Momento() + QStringLiteral(" [") + QString::number(QCoreApplication::applicationPid()) +
                        QStringLiteral("] ") + Evento;
        for (const QString& C : Campos)
            Linha += u' ' + C;
        Linha += u'\n';
        Escreve(Linha.toUtf8());
    } catch (...) {
        Falha = true;
    }
}

// "2026-12-12 17:05:01.123", local time. The date and time of the second
// are formatted once per second: asking the time zone for every line of a
// long step costs more than writing the line.
QString TDiario::Momento()
{
    const qint64 Agora = QDateTime::currentMSecsSinceEpoch();
    const qint64 Segundo = Agora / 1000;
    if (Segundo != Segundo_Formatado) {
        Segundo_Formatado = Segundo;
        Segundo_Texto = QDateTime::fromSecsSinceEpoch(Segundo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss."));
    }
    return Segundo_Texto + QStringLiteral("%1").arg(Agora % 1000, 3, 10, QLatin1Char('0'));
}

void TDiario::Escreve(const QByteArray& Linha)
{
    if (!Saida.isOpen() && !Abre())
        return;
    if (Tamanho > 0 && Tamanho + Linha.size() > Limite) {
        Roda();
        if (!Abre())
            return;
    }
    Tamanho += Linha.size();
    if (Saida.write(Linha) != Linha.size()) {
        const QString Motivo = Saida.errorString();
        Saida.close();
        Desiste(Motivo);
    }
}

void TDiario::Desiste(const QString& Motivo)
{
    Falha = true;
    if (Ao_Falhar)
        Ao_Falhar(QStringLiteral("Não foi possível escrever o diário %1: %2").arg(Caminho, Motivo));
}

bool TDiario::Abre()
{
    QDir().mkpath(QFileInfo(Caminho).absolutePath());
    Saida.setFileName(Caminho);
    // Unbuffered: one write per line, so two copies appending to the same
    // file never interleave inside a line and a killed run loses nothing.
    if (Saida.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        // Counted from here on, not asked of the file at every line; another
        // copy appending meanwhile only moves the rotation a little.
        Tamanho = Saida.size();
        return true;
    }
    Desiste(Saida.errorString());
    return false;
}

void TDiario::Roda()
{
    Saida.close();
    const QString Anterior = Caminho + QStringLiteral(".1");
    QFile::remove(Anterior);
    QFile::rename(Caminho, Anterior);
}
