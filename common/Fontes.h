#pragma once
// The fonts the forms are designed with.

#include <QFont>

// Tahoma of `Pixels` pixels; where the machine has no Tahoma, the one of
// Debian's fonts-wine, made to the same metrics.
QFont Fonte_Tahoma(int Pixels);
