#pragma once
// The text terminal the terminal front end talks through: lines out, answers
// in, warnings apart, and one status line redrawn in place when the output
// is a terminal. Nothing here needs a display.

#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

class TTerminal {
public:
    // Interativa_*: whether input and output are a terminal (not a pipe or file).
    TTerminal(QIODevice& Entrada, QIODevice& Saida, QIODevice& Erros, bool Entrada_Interativa,
              bool Saida_Interativa);

    // The process's standard input, output and error.
    static TTerminal& Padrao();

    bool Entrada_Interativa() const { return Entrada_Tty; }
    bool Saida_Interativa() const { return Saida_Tty; }

    // Columns of the output terminal.
    std::function<int()> Largura;

    // Text, line breaks of the system's texts ("\r\n") written as the
    // terminal's; a line break is added when missing.
    void Escreve(const QString& Texto);
    // A question: the text without a line break, the answer typed after it.
    void Pergunta(const QString& Texto);
    // A warning on standard error.
    void Avisa(const QString& Texto);
    // The status line: redrawn in place on a terminal; nothing otherwise.
    void Status(const QString& Linha);

    // One line of input without its line break; nothing at the end of input.
    std::optional<QString> Le_Linha();

private:
    void Fecha_Status();
    void Grava(QIODevice& Destino, const QString& Texto);

    QIODevice& Entrada;
    QIODevice& Saida;
    QIODevice& Erros;
    bool Entrada_Tty;
    bool Saida_Tty;
    bool Status_Aberto = false;
};
