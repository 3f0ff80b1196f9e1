#pragma once
// Splits an Oracle SQL script into statements, as SQL*Plus reads it: a
// statement ends with ';' at the end of a line (trailing blanks allowed);
// the ';' is not part of the statement. Blank lines between statements and
// lines starting with "--" or "rem " outside a statement are skipped. A
// ';' inside a quoted text or in mid-line does not end a statement.

#include <QString>
#include <QStringList>

struct TComando_Roteiro {
    QString Texto;        // the statement without its ';'
    int Linha = 0;        // line of the script where it begins (from 1)
};

QList<TComando_Roteiro> Divide_Roteiro(const QString& Roteiro);
