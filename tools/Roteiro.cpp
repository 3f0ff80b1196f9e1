#include "tools/Roteiro.h"

namespace {

// What the reading of a statement carries from one line to the next.
enum class TEstado_Leitura { Codigo, Texto, Identificador, Comentario_Bloco };

struct TLeitor {
    TEstado_Leitura Estado = TEstado_Leitura::Codigo;

    // Reads one line of a statement; answers whether its last character that
    // is code (not quoted, not a comment) is a ';' followed only by blanks.
    bool Termina_Comando(const QString& Linha)
    {
        int Ultimo_Codigo = -1;
        for (int I = 0; I < Linha.size(); ++I) {
            const QChar C = Linha.at(I);
            const QChar Seguinte = I + 1 < Linha.size() ? Linha.at(I + 1) : QChar();
            switch (Estado) {
            case TEstado_Leitura::Codigo:
                if (C == '\'') {
                    Estado = TEstado_Leitura::Texto;
                } else if (C == '"') {
                    Estado = TEstado_Leitura::Identificador;
                } else if (C == '-' && Seguinte == '-') {
                    I = int(Linha.size());   // the rest of the line is a comment
                    continue;
                } else if (C == '/' && Seguinte == '*') {
                    Estado = TEstado_Leitura::Comentario_Bloco;
                    ++I;
                    continue;
                }
                break;
            case TEstado_Leitura::Texto:
                // A doubled quote closes and reopens the text: same result.
                if (C == '\'')
                    Estado = TEstado_Leitura::Codigo;
                break;
            case TEstado_Leitura::Identificador:
                if (C == '"')
                    Estado = TEstado_Leitura::Codigo;
                break;
            case TEstado_Leitura::Comentario_Bloco:
                if (C == '*' && Seguinte == '/') {
                    Estado = TEstado_Leitura::Codigo;
                    ++I;
                }
                continue;
            }
            if (!C.isSpace())
                Ultimo_Codigo = I;
        }
        return Estado == TEstado_Leitura::Codigo && Ultimo_Codigo >= 0 && Linha.at(Ultimo_Codigo) == ';'
               && Linha.mid(Ultimo_Codigo + 1).trimmed().isEmpty();
    }
};

bool Linha_De_Comentario(const QString& Linha)
{
    const QString Inicio = Linha.trimmed();
    if (Inicio.startsWith(QStringLiteral("--")))
        return true;
    // SQL*Plus's remark: "rem" alone or followed by a blank, in any case.
    return Inicio.left(3).compare(QStringLiteral("rem"), Qt::CaseInsensitive) == 0
           && (Inicio.size() == 3 || Inicio.at(3).isSpace());
}

// The statement without its closing ';' and the blanks around it.
QString Texto_Sem_Terminador(const QStringList& Linhas)
{
    QString Texto = Linhas.join('\n').trimmed();
    if (Texto.endsWith(';'))
        Texto.chop(1);
    return Texto.trimmed();
}

} // namespace

QList<TComando_Roteiro> Divide_Roteiro(const QString& Roteiro)
{
    QString Fonte = Roteiro;
    if (Fonte.startsWith(QChar(0xFEFF)))
        Fonte.remove(0, 1);
    QStringList Linhas = Fonte.split('\n');
    for (QString& Linha : Linhas)
        if (Linha.endsWith('\r'))
            Linha.chop(1);

    QList<TComando_Roteiro> Comandos;
    QStringList Atual;
    int Inicio = 0;
    TLeitor Leitor;
    for (int N = 0; N < Linhas.size(); ++N) {
        const QString& Linha = Linhas.at(N);
        if (Atual.isEmpty()) {
            if (Linha.trimmed().isEmpty() || Linha_De_Comentario(Linha))
                continue;
            Inicio = N + 1;
        }
        Atual.append(Linha);
        if (Leitor.Termina_Comando(Linha)) {
            const QString Texto = Texto_Sem_Terminador(Atual);
            if (!Texto.isEmpty())
                Comandos.append({Texto, Inicio, true});
            Atual.clear();
        }
    }
    if (!Atual.isEmpty())
        Comandos.append({Atual.join('\n').trimmed(), Inicio, false});
    return Comandos;
}
