#pragma once
// An exact decimal number for the figures the program computes from the
// database's numbers (weights, sums, balances): read from the decimal text
// the data module gives (TField::AsDecimal), added and subtracted without
// loss, rounded to a number of places, compared, and written in the general
// format. Never binary floating point: 10.0004 rounded to three places is
// exactly 10.

#include <QString>
#include <string>

class TDecimal {
public:
    TDecimal() = default;   // zero

    // "-12.5", "10.0004", "0", "7": an optional minus sign, digits, an
    // optional point and digits. Raises EConvertError on anything else.
    static TDecimal De_Texto(const QString& Texto);

    TDecimal operator+(const TDecimal& Outro) const;
    TDecimal operator-(const TDecimal& Outro) const;
    bool operator==(const TDecimal& Outro) const = default;

    // Rounded to `Casas` places after the point, halves to the even digit.
    TDecimal Arredonda(int Casas) const;

    // The value with a point, no trailing zeros: "-12.5", "10", "0".
    QString Texto() const;

    // The general format of `Digitos` significant digits (halves away from
    // zero) with the locale's decimal separator and no thousands separator:
    // fixed notation without trailing zeros and without a separator for a
    // whole value, or "1,5E20" and "1E-7" when the value has more whole
    // digits than `Digitos` or is below 0.00001.
    QString Geral(int Digitos = 15) const;

private:
    // Kept normalised, so that equal values have equal members: no leading
    // zeros in Digitos, no trailing zeros after the point, zero is "" and
    // never negative.
    void Normaliza();

    bool Negativo = false;
    std::string Digitos;   // the magnitude's digits
    int Escala = 0;        // how many of them are after the point
};
