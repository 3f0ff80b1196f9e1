#pragma once
// The version option's sequence check: a release updates only the data
// version just before its own.

#include <QtGlobal>

// When true, the check compares the stored version with Ver_Dad_Fix instead
// of the version before the release's.
constexpr bool Ver_Fix = false;
constexpr qint32 Ver_Dad_Fix = 15;

// Sets Err_Ver from Ver_Dad_Atu, Ver_Dad_Fut and Maq_Sup and, when the stored
// version is out of sequence, Msg_Err with the version to run first.
// Returns Err_Ver.
bool Confere_Sequencia(bool Fixa = Ver_Fix);
