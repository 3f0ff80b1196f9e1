#include "common/Decimal.h"

#include "common/Excecao.h"

#include <QLocale>
#include <algorithm>

namespace {

// Magnitudes as digit strings of the same scale.

int Compara(const std::string& A, const std::string& B)
{
    if (A.size() != B.size())
        return A.size() < B.size() ? -1 : 1;
    return A.compare(B) < 0 ? -1 : (A == B ? 0 : 1);
}

std::string Soma(const std::string& A, const std::string& B)
{
    std::string R;
    int Vai = 0;
    for (std::size_t I = 0; I < std::max(A.size(), B.size()) || Vai; ++I) {
        int D = Vai;
        if (I < A.size())
            D += A[A.size() - 1 - I] - '0';
        if (I < B.size())
            D += B[B.size() - 1 - I] - '0';
        R.push_back(char('0' + D % 10));
        Vai = D / 10;
    }
    std::reverse(R.begin(), R.end());
    return R;
}

// A - B with A >= B.
std::string Subtrai(const std::string& A, const std::string& B)
{
    std::string R;
    int Empresta = 0;
    for (std::size_t I = 0; I < A.size(); ++I) {
        int D = (A[A.size() - 1 - I] - '0') - Empresta - (I < B.size() ? B[B.size() - 1 - I] - '0' : 0);
        Empresta = D < 0;
        R.push_back(char('0' + (D + 10) % 10));
    }
    std::reverse(R.begin(), R.end());
    return R;
}

std::string Sem_Zeros_A_Esquerda(const std::string& Digitos)
{
    const std::size_t Primeiro = Digitos.find_first_not_of('0');
    return Primeiro == std::string::npos ? std::string() : Digitos.substr(Primeiro);
}

// Keeps the first `Mantidos` digits, rounding up when `Sobe` says so.
std::string Corta(const std::string& Digitos, std::size_t Mantidos, bool Sobe)
{
    std::string R = Digitos.substr(0, Mantidos);
    return Sobe ? Soma(R, "1") : R;
}

} // namespace

TDecimal TDecimal::De_Texto(const QString& Texto)
{
    TDecimal D;
    qsizetype I = 0;
    if (I < Texto.size() && Texto[I] == u'-') {
        D.Negativo = true;
        ++I;
    }
    bool Ponto = false;
    bool Algum = false;
    for (; I < Texto.size(); ++I) {
        const QChar C = Texto[I];
        if (C == u'.' && !Ponto) {
            Ponto = true;
        } else if (C >= u'0' && C <= u'9') {
            D.Digitos.push_back(char(C.unicode()));
            Algum = true;
            if (Ponto)
                ++D.Escala;
        } else {
            Algum = false;
            break;
        }
    }
    if (!Algum)
        throw EConvertError(QStringLiteral("'%1' is not a valid decimal value").arg(Texto));
    D.Normaliza();
    return D;
}

void TDecimal::Normaliza()
{
    while (Escala > 0 && !Digitos.empty() && Digitos.back() == '0') {
        Digitos.pop_back();
        --Escala;
    }
    Digitos = Sem_Zeros_A_Esquerda(Digitos);
    if (Digitos.empty()) {
        Escala = 0;
        Negativo = false;
    }
}

TDecimal TDecimal::operator+(const TDecimal& Outro) const
{
    const int E = std::max(Escala, Outro.Escala);
    const std::string A = Digitos + std::string(std::size_t(E - Escala), '0');
    const std::string B = Outro.Digitos + std::string(std::size_t(E - Outro.Escala), '0');
    TDecimal R;
    R.Escala = E;
    if (Negativo == Outro.Negativo) {
        R.Digitos = Soma(A, B);
        R.Negativo = Negativo;
    } else if (Compara(Sem_Zeros_A_Esquerda(A), Sem_Zeros_A_Esquerda(B)) >= 0) {
        R.Digitos = Subtrai(A, B);
        R.Negativo = Negativo;
    } else {
        R.Digitos = Subtrai(B, A);
        R.Negativo = Outro.Negativo;
    }
    R.Normaliza();
    return R;
}

TDecimal TDecimal::operator-(const TDecimal& Outro) const
{
    TDecimal Oposto = Outro;
    if (!Oposto.Digitos.empty())
        Oposto.Negativo = !Oposto.Negativo;
    return *this + Oposto;
}

TDecimal TDecimal::Arredonda(int Casas) const
{
    if (Escala <= Casas)
        return *this;
    // Whole digits are padded so that at least one digit is kept.
    const std::size_t Cortados = std::size_t(Escala - Casas);
    std::string Todos = Digitos;
    if (Todos.size() <= Cortados)
        Todos.insert(0, Cortados + 1 - Todos.size(), '0');
    const std::size_t Mantidos = Todos.size() - Cortados;
    const std::string Resto = Todos.substr(Mantidos);
    const std::string Metade = "5" + std::string(Cortados - 1, '0');
    const int Contra_Metade = Resto.compare(Metade);
    const bool Par = (Todos[Mantidos - 1] - '0') % 2 == 0;
    TDecimal R;
    R.Negativo = Negativo;
    R.Digitos = Corta(Todos, Mantidos, Contra_Metade > 0 || (Contra_Metade == 0 && !Par));
    R.Escala = Casas;
    R.Normaliza();
    return R;
}

QString TDecimal::Texto() const
{
    std::string Inteira = Digitos.size() > std::size_t(Escala) ? Digitos.substr(0, Digitos.size() - Escala) : "0";
    std::string Fracao = Digitos.size() >= std::size_t(Escala)
                             ? Digitos.substr(Digitos.size() - Escala)
                             : std::string(std::size_t(Escala) - Digitos.size(), '0') + Digitos;
    std::string R = (Negativo ? "-" : "") + Inteira + (Fracao.empty() ? "" : "." + Fracao);
    return QString::fromStdString(R);
}

QString TDecimal::Geral(int Precisao) const
{
    if (Digitos.empty())
        return QStringLiteral("0");
    // The value is 0.d1d2d3... x 10^Expoente.
    std::string Significativos = Digitos;
    int Expoente = int(Digitos.size()) - Escala;
    if (Significativos.size() > std::size_t(Precisao)) {
        const bool Sobe = Significativos[std::size_t(Precisao)] >= '5';
        Significativos = Corta(Significativos, std::size_t(Precisao), Sobe);
        if (Significativos.size() > std::size_t(Precisao)) {   // 999... rounded up to 1000...
            Significativos.pop_back();
            ++Expoente;
        }
    }
    while (!Significativos.empty() && Significativos.back() == '0')
        Significativos.pop_back();

    const QString Separador = QLocale().decimalPoint();
    const QString Sinal = Negativo ? QStringLiteral("-") : QString();
    const QString S = QString::fromStdString(Significativos);
    if (Expoente > Precisao || Expoente < -4) {
        QString Mantissa = S.left(1);
        if (S.size() > 1)
            Mantissa += Separador + S.mid(1);
        return Sinal + Mantissa + QStringLiteral("E") + QString::number(Expoente - 1);
    }
    if (Expoente <= 0)
        return Sinal + QStringLiteral("0") + Separador + QString(-Expoente, u'0') + S;
    if (S.size() <= Expoente)
        return Sinal + S + QString(Expoente - S.size(), u'0');
    return Sinal + S.left(Expoente) + Separador + S.mid(Expoente);
}
