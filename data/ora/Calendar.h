#pragma once
// The proleptic Gregorian calendar's arithmetic, shared by the date values
// (Values_Date.cpp) and the date format models (Format_Date.cpp). Private to
// data/ora.

#include "data/ora/Values.h"

namespace ora::val {

bool leap(int y);
// days from 1970-01-01 of a civil date, and back
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d);
void civilFromDays(qint64 z, int& y, int& m, int& d);
int weekday(const Moment& m);   // 0 = Sunday

} // namespace ora::val
