#pragma once
// Recognition of the maker's support machines by the serial number of the
// volume of drive C:.

#include <QString>

// Serial number of the volume of `Drive` ("C") as eight upper-case hexadecimal
// digits; the empty text when it cannot be read.
QString Serie_Volume(const QString& Drive);

// Sets Maq_Sup, Idt_Sup and, on a support machine, Nme_Usu; returns Maq_Sup.
bool Reconhece_Suporte();
