#include "terminal/Apresentador_Terminal.h"

#include "common/Traducao.h"
#include "terminal/Terminal.h"
#include "terminal/Textos_Terminal.h"

#include <QStringList>
#include <optional>

namespace {

// "&Sim" -> "Sim"
QString Sem_Atalho(const QString& Legenda)
{
    return QString(Legenda).remove(u'&');
}

// "&Sim" -> "s"; a caption without '&' has no shortcut.
QString Atalho(const QString& Legenda)
{
    const qsizetype E = Legenda.indexOf(u'&');
    return E >= 0 && E + 1 < Legenda.size() ? Legenda.mid(E + 1, 1).toLower() : QString();
}

// "(Sim/não) [Sim]: "
QString Pergunta(const QList<TMsgDlgBtn>& Botoes, TMsgDlgBtn Padrao)
{
    QStringList Legendas;
    for (TMsgDlgBtn Botao : Botoes)
        Legendas.append(Sem_Atalho(Texto_Botao(Botao)));
    return QStringLiteral("(%1) [%2]: ").arg(Legendas.join(u'/'), Sem_Atalho(Texto_Botao(Padrao)));
}

} // namespace

std::optional<TMsgDlgBtn> Botao_Da_Resposta(const QString& Resposta, const QList<TMsgDlgBtn>& Botoes,
                                            TMsgDlgBtn Padrao)
{
    const QString Limpa = Resposta.trimmed();
    if (Limpa.isEmpty())
        return Padrao;
    for (TMsgDlgBtn Botao : Botoes) {
        const QString Legenda = Texto_Botao(Botao);
        if (Limpa.compare(Sem_Atalho(Legenda), Qt::CaseInsensitive) == 0 || Limpa.toLower() == Atalho(Legenda))
            return Botao;
    }
    return std::nullopt;
}

TApresentador_Terminal::TApresentador_Terminal(TTerminal& Terminal_, bool Sim)
    : Terminal(Terminal_), Sim_Para_Tudo(Sim)
{
}

int TApresentador_Terminal::Apresenta(const TDialogo& Dialogo)
{
    Terminal.Escreve(QStringLiteral("[%1]\n%2").arg(Dialogo.Titulo, Dialogo.Texto));
    if (Dialogo.Botoes.size() <= 1)
        return Resultado_Do_Botao(Dialogo.Botoes.isEmpty() ? Dialogo.Padrao : Dialogo.Botoes.first());

    if (Sim_Para_Tudo && Dialogo.Botoes.contains(TMsgDlgBtn::mbYes)) {
        Terminal.Escreve(Pergunta(Dialogo.Botoes, Dialogo.Padrao) + Sem_Atalho(Texto_Botao(TMsgDlgBtn::mbYes)) +
                         Txt_Resposta_Sim_Opcao);
        return mrYes;
    }
    return Resultado_Do_Botao(Le_Resposta(Terminal, QString(), Dialogo.Botoes, Dialogo.Padrao));
}

TMsgDlgBtn Le_Resposta(TTerminal& Terminal, const QString& Texto, const QList<TMsgDlgBtn>& Botoes, TMsgDlgBtn Padrao)
{
    const QString Texto_Pergunta = Texto + Pergunta(Botoes, Padrao);
    for (;;) {
        Terminal.Pergunta(Texto_Pergunta);
        const std::optional<QString> Resposta = Terminal.Entrada_Interativa() ? Terminal.Le_Linha() : std::nullopt;
        if (!Resposta) {
            // No one to answer: the default, said on the question's line.
            Terminal.Escreve(Sem_Atalho(Texto_Botao(Padrao)));
            return Padrao;
        }
        if (const std::optional<TMsgDlgBtn> Botao = Botao_Da_Resposta(*Resposta, Botoes, Padrao))
            return *Botao;
        Terminal.Escreve(Txt_Resposta_Invalida);
    }
}
