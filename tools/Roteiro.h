#pragma once
// Splits an Oracle SQL script into statements, as SQL*Plus reads it: a
// statement ends with ';' at the end of a line (trailing blanks allowed);
// the ';' is not part of the statement. Blank lines between statements and
// lines starting with "--" or "rem " outside a statement are skipped. A
// ';' inside a quoted text or in mid-line does not end a statement.
//
// A statement that the script leaves open at its end (no closing ';', or an
// unclosed quote or comment) is returned with `Terminado` false: the caller
// decides, and the SQL shell refuses such a script, since a truncated script
// would otherwise run a statement cut short.

#include <QString>
#include <QStringList>
#include <memory>

// What keeps a statement left open from ending.
enum class TAberto { Nada, Ponto_E_Virgula, Texto, Texto_Q, Identificador, Comentario };

struct TComando_Roteiro {
    QString Texto;        // the statement without its ';'
    int Linha = 0;        // line of the script where it begins (from 1)
    bool Terminado = true;   // false only for a last statement left open
    // For a statement left open: the missing ';', or the quote or comment
    // never closed and the line where it opens.
    TAberto Aberto = TAberto::Nada;
    int Linha_Aberto = 0;
};

QList<TComando_Roteiro> Divide_Roteiro(const QString& Roteiro);

// The same split, one line at a time, holding only the statement being read:
// a script of any size is run as it is read.
class TDivisor_Roteiro {
public:
    TDivisor_Roteiro();
    ~TDivisor_Roteiro();
    TDivisor_Roteiro(const TDivisor_Roteiro&) = delete;
    TDivisor_Roteiro& operator=(const TDivisor_Roteiro&) = delete;

    // The script's next line, without its line break (a '\r' before it is
    // dropped); answers whether a statement ended with it, given in `Comando`.
    bool Linha(const QString& Linha, TComando_Roteiro& Comando);
    // At the end of the script: answers whether a statement was left open,
    // given in `Comando`.
    bool Fim(TComando_Roteiro& Comando);

private:
    struct TEstado;
    std::unique_ptr<TEstado> Estado;
};
