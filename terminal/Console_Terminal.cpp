#include "terminal/Console_Terminal.h"

#include "common/Funcoes.h"
#include "common/Globais.h"
#include "common/Mensagens.h"
#include "terminal/Terminal.h"
#include "terminal/Textos_Terminal.h"
#include "update/Textos_Mnt.h"
#include "update/Versao.h"

#include <QLocale>

namespace {

// The numeric edits' display format "#": nothing for zero.
QString Versao_Mostrada(qint32 Versao)
{
    return Versao == 0 ? QString() : QString::number(Versao);
}

QString Barra(const TProgresso& Progresso, int Largura)
{
    const long long Faixa = (long long)Progresso.Maximo - Progresso.Minimo;
    const int Cheias =
        Faixa <= 0 ? 0 : int(((long long)Progresso.Posicao - Progresso.Minimo) * Largura / Faixa);
    return QString(Cheias, QChar(0x2588)) + QString(Largura - Cheias, QChar(0x2591));
}

// "  7/100": the position padded to the width of the maximum.
QString Contagem(const TProgresso& Progresso)
{
    const QString Maximo = QString::number(Progresso.Maximo);
    return QStringLiteral("%1/%2").arg(Progresso.Posicao, int(Maximo.size())).arg(Maximo);
}

} // namespace

QString Linha_Progresso(const QString& Rotulo, const TProgresso& Tot, const TProgresso& Par, int Largura)
{
    constexpr int Barra_Minima = 4;
    constexpr int Barra_Maxima = 20;
    const int Colunas = Largura - 1;
    const QString Tot_Txt = Contagem(Tot);
    const QString Par_Txt = Contagem(Par);
    const auto Monta = [&](const QString& R, int Largura_Barra) {
        return R + QStringLiteral("  ") + Txt_Tot + QStringLiteral(" [") + Barra(Tot, Largura_Barra) +
               QStringLiteral("] ") + Tot_Txt + QStringLiteral("  ") + Txt_Par + QStringLiteral(" [") +
               Barra(Par, Largura_Barra) + QStringLiteral("] ") + Par_Txt;
    };
    const int Fixo = int(Monta(QString(), 0).size());

    const int Sobra = Colunas - Fixo - int(Rotulo.size());
    if (Sobra >= 2 * Barra_Minima)
        return Monta(Rotulo, std::min(Barra_Maxima, Sobra / 2));
    const int Cabe_Rotulo = Colunas - Fixo - 2 * Barra_Minima;
    if (Cabe_Rotulo >= 4)
        return Monta(Rotulo.left(Cabe_Rotulo - 1).trimmed() + QChar(0x2026), Barra_Minima);
    // Too narrow for bars: the counts alone, cut to the width.
    const QString Curta = Rotulo + u' ' + Tot_Txt + u' ' + Par_Txt;
    return Curta.left(std::max(Colunas, 0));
}

TConsole_Terminal::TConsole_Terminal(TTerminal& Terminal_, const TOpcoes_Mnt& Opcoes)
    : Terminal(Terminal_), lbl_Atu(QStringLiteral("ATUALIZAÇÃO")), lbl_Emp(QStringLiteral("E M P R E S A")),
      lbl_Avi(QStringLiteral("MENSAGEM  do  BACKUP")), Dad_Fut_Texto(Versao_Mostrada(Opcoes.Dad_Fut))
{
    gg_Tot.Define_Maximo(Num_Passos);
    Tes_Usu_Log = Opcoes.Tes_Usu_Log;
    Val_Atu_Ver = Opcoes.Val_Atu_Ver;
    Ver_Dad_Fut = Opcoes.Dad_Fut;
}

bool TConsole_Terminal::Apresenta()
{
    if (Val_Atu_Ver && Confere_Sequencia()) {
        Mostra_Mensagem(262, QStringLiteral("\r\n") + Msg_Err);
        return false;
    }
    lbl_Emp = QLocale().toUpper(TQuintaraToStr(Idt_Emp));
    lbl_Avi = Txt_Avi_Backup;
    lbl_Atu = Maq_Sup ? Txt_Atu_Suporte : Txt_Atu_Executada;
    const auto Versao = [](qint32 V) {
        const QString Texto = Versao_Mostrada(V);
        return Texto.isEmpty() ? Txt_Versao_Nenhuma : Texto;
    };
    Terminal.Escreve(Txt_Titulo_Mnt + u'\n' + lbl_Emp + u'\n' + Txt_Versao_Dados + QStringLiteral(": ") +
                     Txt_Versao_Atual + u' ' + Versao(Ver_Dad_Atu) + QStringLiteral(", ") + Txt_Versao_Futura + u' ' +
                     Versao(Ver_Dad_Fut) + u'\n' + lbl_Avi + u'\n' + lbl_Atu);
    return true;
}

void TConsole_Terminal::Define_Atu(const QString& Texto)
{
    lbl_Atu = Texto;
    if (!Em_Execucao || Texto.isEmpty())
        return;
    if (Terminal.Saida_Interativa())
        Desenha();
    else
        Terminal.Escreve(QStringLiteral("%1  %2 %3").arg(Texto, Txt_Tot, Contagem(gg_Tot)));
}

// A step opens by resetting the partial gauge and its maximum before it
// shows its label: only a pass (the gauge moving up) is drawn, so the
// previous step's label never shows with the next step's gauge.
void TConsole_Terminal::Define_Par(int Posicao)
{
    const int Antes = gg_Par.Posicao;
    gg_Par.Define_Posicao(Posicao);
    if (gg_Par.Posicao > Antes)
        Desenha();
}

void TConsole_Terminal::Define_Par_Maximo(int Maximo)
{
    gg_Par.Define_Maximo(Maximo);
}

void TConsole_Terminal::Define_Tot(int Posicao)
{
    gg_Tot.Define_Posicao(Posicao);
    Desenha();
}

void TConsole_Terminal::Define_Avi(const QString& Texto)
{
    lbl_Avi = Texto;
    if (!Em_Execucao)
        return;
    Terminal.Escreve(Texto);
    Ultima_Linha.clear();   // the status line was closed: the next drawing starts a new one
}

// Only what changed on screen is written: a step of 999 passes redraws
// only when a bar or a count moves.
void TConsole_Terminal::Desenha()
{
    if (!Em_Execucao || lbl_Atu.isEmpty() || !Terminal.Saida_Interativa())
        return;
    const QString Linha = Linha_Progresso(lbl_Atu, gg_Tot, gg_Par, Terminal.Largura());
    if (Linha == Ultima_Linha)
        return;
    Ultima_Linha = Linha;
    Terminal.Status(Linha);
}
