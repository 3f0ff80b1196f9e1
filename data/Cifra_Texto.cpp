#include "data/Cifra_Texto.h"

#include "common/Excecao.h"

#include <algorithm>

const QString Chv_Cif = QStringLiteral("Ridarod");

namespace {

// Walks the key cyclically, one character per character of the text.
class TPosicao_Chave {
public:
    explicit TPosicao_Chave(const QString& Chave) : Chave(Chave)
    {
        // Every character is mixed with a key character: without one there is
        // nothing to mix with, and a text "enciphered" with no key would be
        // stored as if it were protected.
        if (Chave.isEmpty())
            throw Exception(QStringLiteral("Cifra_Texto: a chave está vazia"));
    }

    int Proximo()
    {
        K = K < Chave.size() ? K + 1 : 1;
        return Chave.at(K - 1).unicode();
    }

private:
    const QString& Chave;
    qsizetype K = 0;
};

QString Hexadecimal(int Valor)
{
    return QStringLiteral("%1").arg(Valor, 2, 16, QLatin1Char('0')).toUpper();
}

// One or two hexadecimal digits, either case; anything else (the empty pair
// included) fails as the standard text-to-integer conversion does.
int Valor_Hexadecimal(const QString& Par)
{
    const auto Digito = [](QChar C) {
        const char16_t U = C.unicode();
        return (U >= u'0' && U <= u'9') || (U >= u'A' && U <= u'F') || (U >= u'a' && U <= u'f');
    };
    if (Par.isEmpty() || !std::all_of(Par.begin(), Par.end(), Digito))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Par));
    return Par.toInt(nullptr, 16);
}

QString Cifra(const QString& Texto, TPosicao_Chave& Chave)
{
    int S = 77;
    QString Saida = Hexadecimal(S);
    for (const QChar C : Texto) {
        const int V = ((C.unicode() + S) % 255) ^ Chave.Proximo();
        Saida += Hexadecimal(V);
        S = V;
    }
    return Saida;
}

QString Decifra(const QString& Texto, TPosicao_Chave& Chave)
{
    int S = Valor_Hexadecimal(Texto.mid(0, 2));
    QString Saida;
    qsizetype I = 3;
    do {
        const int V = Valor_Hexadecimal(Texto.mid(I - 1, 2));
        int T = V ^ Chave.Proximo();
        T = T > S ? T - S : T - S + 255;
        Saida += QChar(char16_t(T));
        S = V;
        I += 2;
    } while (I < Texto.size());
    return Saida;
}

} // namespace

QString Cifra_Texto(const QString& Mode, const QString& Text, const QString& Key)
{
    // A text of blanks alone carries nothing worth keeping; any other text is
    // transformed whole, its blanks included.
    if (QString(Text).remove(QLatin1Char(' ')).isEmpty())
        return QString();
    if (Mode == QLatin1String("C")) {
        TPosicao_Chave Chave(Key);
        return Cifra(Text, Chave);
    }
    if (Mode == QLatin1String("D")) {
        TPosicao_Chave Chave(Key);
        return Decifra(Text, Chave);
    }
    return QString();
}
