#include "tools/Roteiro.h"

namespace {

// What the reading of a statement carries from one line to the next.
struct TLeitor {
    TAberto Estado = TAberto::Nada;   // Nada: reading code
    int Linha_Aberto = 0;             // where the open quote or comment starts
    QChar Fecho_Q;                    // the closing delimiter of q'[...]'

    // Reads line `Numero` of a statement; answers whether its last character
    // that is code (not quoted, not a comment) is a ';' followed only by blanks.
    bool Termina_Comando(const QString& Linha, int Numero)
    {
        int Ultimo_Codigo = -1;
        auto Abre = [&](TAberto Aberto) {
            Estado = Aberto;
            Linha_Aberto = Numero;
        };
        for (int I = 0; I < Linha.size(); ++I) {
            const QChar C = Linha.at(I);
            const QChar Seguinte = I + 1 < Linha.size() ? Linha.at(I + 1) : QChar();
            switch (Estado) {
            case TAberto::Nada: case TAberto::Ponto_E_Virgula:
                if ((C == 'q' || C == 'Q') && Seguinte == '\'' && I + 2 < Linha.size()
                    && (I == 0 || !(Linha.at(I - 1).isLetterOrNumber() || Linha.at(I - 1) == '_'))) {
                    // q'[...]': closed by the delimiter's pair and a quote
                    const QChar Abertura = Linha.at(I + 2);
                    Fecho_Q = Abertura == '[' ? QChar(']') : Abertura == '(' ? QChar(')')
                            : Abertura == '{' ? QChar('}') : Abertura == '<' ? QChar('>') : Abertura;
                    Abre(TAberto::Texto_Q);
                    I += 2;
                    continue;
                }
                if (C == '\'') {
                    Abre(TAberto::Texto);
                } else if (C == '"') {
                    Abre(TAberto::Identificador);
                } else if (C == '-' && Seguinte == '-') {
                    I = int(Linha.size());   // the rest of the line is a comment
                    continue;
                } else if (C == '/' && Seguinte == '*') {
                    Abre(TAberto::Comentario);
                    ++I;
                    continue;
                }
                break;
            case TAberto::Texto:
                // A doubled quote closes and reopens the text: same result.
                if (C == '\'')
                    Estado = TAberto::Nada;
                break;
            case TAberto::Texto_Q:
                if (C == Fecho_Q && Seguinte == '\'') {
                    Estado = TAberto::Nada;
                    ++I;
                }
                continue;
            case TAberto::Identificador:
                if (C == '"')
                    Estado = TAberto::Nada;
                break;
            case TAberto::Comentario:
                if (C == '*' && Seguinte == '/') {
                    Estado = TAberto::Nada;
                    ++I;
                }
                continue;
            }
            if (!C.isSpace())
                Ultimo_Codigo = I;
        }
        return Estado == TAberto::Nada && Ultimo_Codigo >= 0 && Linha.at(Ultimo_Codigo) == ';'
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

struct TDivisor_Roteiro::TEstado {
    QStringList Atual;
    int Inicio = 0;
    int Numero = 0;
    TLeitor Leitor;
};

TDivisor_Roteiro::TDivisor_Roteiro() : Estado(std::make_unique<TEstado>()) {}

TDivisor_Roteiro::~TDivisor_Roteiro() = default;

bool TDivisor_Roteiro::Linha(const QString& Texto, TComando_Roteiro& Comando)
{
    TEstado& E = *Estado;
    const int N = ++E.Numero;
    QString Linha = Texto;
    if (N == 1 && Linha.startsWith(QChar(0xFEFF)))
        Linha.remove(0, 1);
    if (Linha.endsWith('\r'))
        Linha.chop(1);
    if (E.Atual.isEmpty()) {
        if (Linha.trimmed().isEmpty() || Linha_De_Comentario(Linha))
            return false;
        E.Inicio = N;
    }
    E.Atual.append(Linha);
    if (!E.Leitor.Termina_Comando(Linha, N))
        return false;
    const QString Texto_Comando = Texto_Sem_Terminador(E.Atual);
    E.Atual.clear();
    if (Texto_Comando.isEmpty())
        return false;
    Comando = {Texto_Comando, E.Inicio, true};
    return true;
}

bool TDivisor_Roteiro::Fim(TComando_Roteiro& Comando)
{
    TEstado& E = *Estado;
    if (E.Atual.isEmpty())
        return false;
    const bool Sem_Fecho = E.Leitor.Estado != TAberto::Nada;
    Comando = {E.Atual.join('\n').trimmed(), E.Inicio, false, Sem_Fecho ? E.Leitor.Estado : TAberto::Ponto_E_Virgula,
               Sem_Fecho ? E.Leitor.Linha_Aberto : E.Inicio};
    E.Atual.clear();
    return true;
}

QList<TComando_Roteiro> Divide_Roteiro(const QString& Roteiro)
{
    QList<TComando_Roteiro> Comandos;
    TDivisor_Roteiro Divisor;
    TComando_Roteiro Comando;
    for (const QStringView Linha : QStringView(Roteiro).split(u'\n'))
        if (Divisor.Linha(Linha.toString(), Comando))
            Comandos.append(Comando);
    if (Divisor.Fim(Comando))
        Comandos.append(Comando);
    return Comandos;
}
