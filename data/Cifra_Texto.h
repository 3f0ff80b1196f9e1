#pragma once
// The reversible cipher of the stored data version (CFG.VER_DAD).

#include <QString>

extern const QString Chv_Cif;   // "Ridarod"

// Mode "C" enciphers, "D" deciphers (exact, case-sensitive); any other mode
// gives the empty text. Deciphering a malformed text raises EConvertError;
// an empty key raises Exception (a non-blank text cannot be transformed without one).
QString Cifra_Texto(const QString& Mode, const QString& Text, const QString& Key);
