#pragma once
// The current time as every SQL function and date conversion of the database
// sees it: SYSDATE, SYSTIMESTAMP and the two-digit-year rule of 'RR' and of
// the session's date format. One seam, so tests can fix the clock.

#include <QDateTime>
#include <functional>

namespace ora::clock {

// Local time, from the clock set last or else the system's.
QDateTime now();
// Sets the clock of the whole process; an empty function restores the
// system's. For tests.
void set(std::function<QDateTime()> source);

} // namespace ora::clock
