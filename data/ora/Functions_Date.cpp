/*
 * Oracle-style date functions exposed as SQLite functions. Each one reads `val::Moment` values
 * with `moment()`, computes with the `val::` calendar helpers, and writes the result back with
 * `resultMoment` or `resultDouble`. Bodies run inside `nullIfNull`, which is given the count of
 * leading arguments it checks. The two clock functions take no arguments and run inside `guarded`
 * instead.
 */
#include "data/ora/Function_Helpers.h"
#include "data/ora/Clock.h"

#include <algorithm>

namespace ora {

using namespace fn;

// -------------------------------------------------------------------- dates

namespace {

void dateUnit(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round)
{
    // Only the first two arguments are checked, and with one argument only `argv[0]`, so `argv[1]`
    // is never read past `argc`.
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        const val::Moment m = moment(argv[0]);
        const QString unit = argc > 1 ? text(argv[1]) : QString();
        resultMoment(ctx, round ? val::roundDate(m, unit) : val::truncDate(m, unit));
    });
}

} // namespace

ORA_FN(fnRoundDate) { dateUnit(ctx, argc, argv, true); }
ORA_FN(fnTruncDate) { dateUnit(ctx, argc, argv, false); }

ORA_FN(fnSysdate)
{
    guarded(ctx, [&] { resultMoment(ctx, val::now()); });
}

ORA_FN(fnSystimestamp)
{
    guarded(ctx, [&] {
        val::Moment m = val::fromQDateTime(clock::now());
        resultMoment(ctx, m);
    });
}

ORA_FN(fnDateAdd)
{
    nullIfNull(ctx, argv, 2, [&] {
        const val::Moment m = moment(argv[0]);
        // The addend is read as a real, so a fractional count of days is kept rather than cut to a
        // whole number.
        val::Moment r = val::fromDayNumber(val::dayNumber(m) + real(argv[1]));
        resultMoment(ctx, r);
    });
}

ORA_FN(fnDateDiff)
{
    nullIfNull(ctx, argv, 2, [&] {
        resultDouble(ctx, val::dayNumber(moment(argv[0])) - val::dayNumber(moment(argv[1])));
    });
}

ORA_FN(fnAddMonths)
{
    nullIfNull(ctx, argv, 2, [&] {
        resultMoment(ctx, val::addMonths(moment(argv[0]), int(integer(argv[1]))));
    });
}

ORA_FN(fnLastDay)
{
    nullIfNull(ctx, argv, 1, [&] {
        val::Moment m = moment(argv[0]);
        // Only the day changes; the year, month and time of day are kept as they were.
        m.day = val::daysInMonth(m.year, m.month);
        resultMoment(ctx, m);
    });
}

ORA_FN(fnMonthsBetween)
{
    nullIfNull(ctx, argv, 2, [&] {
        const val::Moment a = moment(argv[0]), b = moment(argv[1]);
        const bool lastA = a.day == val::daysInMonth(a.year, a.month);
        const bool lastB = b.day == val::daysInMonth(b.year, b.month);
        double months = (a.year - b.year) * 12 + (a.month - b.month);
        // Equal days, or both dates on the last day of their months, give a whole number of
        // months. Otherwise the day and time difference counts as a fraction of a 31-day month.
        // Example: a = 15 Mar 12:00 and b = 10 Jan 00:00 give 2 + (5 + 43200/86400) / 31 ≈ 2.177.
        if (!(a.day == b.day || (lastA && lastB))) {
            const double secondsA = a.hour * 3600 + a.minute * 60 + a.second;
            const double secondsB = b.hour * 3600 + b.minute * 60 + b.second;
            months += ((a.day - b.day) + (secondsA - secondsB) / 86400.0) / 31.0;
        }
        resultDouble(ctx, months);
    });
}

} // namespace ora
