#pragma once
// The program-wide enumeration TQuintara and its text forms.

#include <QString>
#include <cstdint>

// 16-bit enumeration, ordinals 0 to 686; 181 of them have a text.
using TQuintara = std::uint16_t;

constexpr TQuintara TQuintara_Maximo = 686;

extern const QString Parametro_Invalido;   // "Parâmetro Inválido: "

QString TQuintaraToStr(TQuintara Valor);          // raises Exception for an ordinal without text
TQuintara StrToTQuintara(const QString& Texto);    // raises Exception for a text of no ordinal
bool TQuintara_Tem_Texto(TQuintara Valor);
