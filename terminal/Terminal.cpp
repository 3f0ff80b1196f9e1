/*
 * Writes the terminal front end's text to standard output and error and reads answers from
 * standard input, all through QIODevice references so other devices can stand in for the streams.
 * Escreve, Pergunta and Avisa first end any open status line with a line break, so ordinary text
 * never lands on the line being redrawn. Status redraws only when the output is a terminal.
 */
#include "terminal/Terminal.h"

#include <QFile>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#define isatty _isatty
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

// The width comes from the console window or the terminal size, then from COLUMNS, then 80; a
// Windows window spanning Left 0 to Right 119 gives 120 columns.
int Colunas_Saida_Padrao()
{
#ifdef Q_OS_WIN
    CONSOLE_SCREEN_BUFFER_INFO Info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &Info))
        return Info.srWindow.Right - Info.srWindow.Left + 1;
#else
    winsize Tamanho{};
    // A zero column count is not taken as a width and falls through to the environment.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &Tamanho) == 0 && Tamanho.ws_col > 0)
        return Tamanho.ws_col;
#endif
    bool Ok = false;
    const int Colunas = qEnvironmentVariableIntValue("COLUMNS", &Ok);
    return Ok && Colunas > 0 ? Colunas : 80;
}

// The status line is cleared to its end after each redraw ("\x1b[K"), so a
// shorter line leaves nothing of a longer one behind.
const QByteArray Apaga_Ate_O_Fim = QByteArrayLiteral("\x1b[K");

} // namespace

// Largura starts as a fixed 80 columns; Padrao replaces it with the live query.
TTerminal::TTerminal(QIODevice& Entrada_, QIODevice& Saida_, QIODevice& Erros_, bool Entrada_Interativa,
                     bool Saida_Interativa)
    : Largura([] { return 80; }), Entrada(Entrada_), Saida(Saida_), Erros(Erros_), Entrada_Tty(Entrada_Interativa),
      Saida_Tty(Saida_Interativa)
{
}

TTerminal& TTerminal::Padrao()
{
    static QFile Entrada, Saida, Erros;
    // The static initializer opens the three standard streams once, with output and error
    // unbuffered so each status redraw appears at once.
    static bool Aberto = [] {
        Entrada.open(stdin, QIODevice::ReadOnly);
        Saida.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
        Erros.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
        return true;
    }();
    Q_UNUSED(Aberto);
    static TTerminal Terminal(Entrada, Saida, Erros, isatty(0) != 0, isatty(1) != 0);
    Terminal.Largura = Colunas_Saida_Padrao;
    return Terminal;
}

void TTerminal::Grava(QIODevice& Destino, const QString& Texto)
{
    QString Linhas = Texto;
    Linhas.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Destino.write(Linhas.toUtf8());
}

void TTerminal::Fecha_Status()
{
    if (!Status_Aberto)
        return;
    Saida.write("\n");
    Status_Aberto = false;
}

void TTerminal::Escreve(const QString& Texto)
{
    Fecha_Status();
    Grava(Saida, Texto.endsWith(u'\n') ? Texto : Texto + u'\n');
}

void TTerminal::Pergunta(const QString& Texto)
{
    Fecha_Status();
    Grava(Saida, Texto);
}

void TTerminal::Avisa(const QString& Texto)
{
    Fecha_Status();
    Grava(Erros, Texto.endsWith(u'\n') ? Texto : Texto + u'\n');
}

void TTerminal::Status(const QString& Linha)
{
    if (!Saida_Tty)
        return;
    Saida.write('\r' + Linha.toUtf8() + Apaga_Ate_O_Fim);
    Status_Aberto = true;
}

std::optional<QString> TTerminal::Le_Linha()
{
    // Sequential input such as stdin is read even when atEnd reports its end; an empty read means
    // end of input, while a blank typed line ("\n") comes back as an empty string.
    if (Entrada.atEnd() && !Entrada.isSequential())
        return std::nullopt;
    QByteArray Linha = Entrada.readLine();
    if (Linha.isEmpty())
        return std::nullopt;
    while (Linha.endsWith('\n') || Linha.endsWith('\r'))
        Linha.chop(1);
    return QString::fromUtf8(Linha);
}
