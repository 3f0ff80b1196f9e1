/*
 * Converts moments between calendar fields, a day count from 1970-01-01 with the time of day as a
 * fraction, the sortable stored text and QDateTime, and implements month arithmetic and
 * TRUNC/ROUND of dates. daysFromCivil and civilFromDays are exact inverses that the rest builds
 * on. Rounding and weekday truncation go through dayNumber and fromDayNumber. Results with a year
 * outside 1..9999 throw.
 */
#include "data/ora/Values.h"

#include "data/ora/Calendar.h"
#include "data/ora/Clock.h"
#include "data/ora/Errors.h"

#include <cmath>
#include <cstdio>

namespace ora::val {

// ------------------------------------------------------------------ calendar

bool leap(int y)
{
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// days from 1970-01-01 of a civil date (proleptic Gregorian)
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Counts years from March, so January and February belong to the previous year and the leap
    // day falls at its end. Example: 1970-01-01 gives y=1969, era=4, yoe=369, doy=306, doe=135080,
    // and 584388+135080-719468 = 0.
    y -= m <= 2;
    // Floors the division for negative years, so era is the 400-year cycle that holds y.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

void civilFromDays(qint64 z, int& y, int& m, int& d)
{
    // Shifts the epoch to 0000-03-01, undoing the final offset of daysFromCivil.
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Gives the year of the 400-year cycle, 0..399, after removing that cycle's leap days.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 yy = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

int weekday(const Moment& m)   // 0 = Sunday
{
    const qint64 days = daysFromCivil(m.year, unsigned(m.month), unsigned(m.day));
    // Day 0 (1970-01-01) was a Thursday, so it gives 4. The +7 keeps the remainder non-negative
    // for days before the epoch.
    return int(((days % 7) + 7 + 4) % 7);
}

// -------------------------------------------------------------------- dates

QString storedText(const Moment& m)
{
    char buf[40];
    // Writes the fraction only when it is nonzero, so whole-second moments have exactly 19
    // characters.
    if (m.micro)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%06d", m.year, m.month, m.day, m.hour,
                      m.minute, m.second, m.micro);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", m.year, m.month, m.day, m.hour, m.minute,
                      m.second);
    return QString::fromLatin1(buf);
}

bool parseStored(const QString& text, Moment& m)
{
    // Reads fixed columns of "YYYY-MM-DD HH:MM:SS". The separator characters are not checked.
    if (text.size() < 19)
        return false;
    // Returns -1 on a non-digit, which makes the final check fail.
    auto num = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i) {
            const QChar c = text[i];
            if (!c.isDigit())
                return -1;
            v = v * 10 + (c.unicode() - '0');
        }
        return v;
    };
    m.year = num(0, 4);
    m.month = num(5, 2);
    m.day = num(8, 2);
    m.hour = num(11, 2);
    m.minute = num(14, 2);
    m.second = num(17, 2);
    m.micro = 0;
    // Needs at least one digit after the point. It pads "5" to 500000 microseconds and ignores
    // digits beyond the sixth.
    if (text.size() > 20 && text[19] == u'.') {
        QString frac = text.mid(20, 6);
        while (frac.size() < 6)
            frac.append(u'0');
        m.micro = frac.toInt();
    }
    // Checks only signs. It does not check that the month is at most 12 or that the day fits the
    // month.
    return m.year > 0 && m.month > 0 && m.day > 0 && m.hour >= 0 && m.minute >= 0 && m.second >= 0;
}

QDateTime toQDateTime(const Moment& m)
{
    // Truncates microseconds to the milliseconds that QTime holds.
    return QDateTime(QDate(m.year, m.month, m.day), QTime(m.hour, m.minute, m.second, m.micro / 1000),
                     Qt::LocalTime);
}

Moment fromQDateTime(const QDateTime& dt)
{
    Moment m;
    m.year = dt.date().year();
    m.month = dt.date().month();
    m.day = dt.date().day();
    m.hour = dt.time().hour();
    m.minute = dt.time().minute();
    m.second = dt.time().second();
    m.micro = dt.time().msec() * 1000;
    return m;
}

Moment now()
{
    Moment m = fromQDateTime(clock::now());
    // Keeps the current time to whole seconds.
    m.micro = 0;
    return m;
}

QString sessionDateFormat()
{
    return QStringLiteral("DD/MM/RR");
}

int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1..12, or the table index goes out of range.
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

double dayNumber(const Moment& m)
{
    const qint64 days = daysFromCivil(m.year, unsigned(m.month), unsigned(m.day));
    // Example: 1970-01-02 12:00 gives 1.5.
    return double(days) + (m.hour * 3600 + m.minute * 60 + m.second + m.micro / 1e6) / 86400.0;
}

Moment fromDayNumber(double value)
{
    const double whole = std::floor(value);
    qint64 days = qint64(whole);
    // Rounds the fraction to the nearest second. A fraction just under 1 rounds to 86400 and is
    // carried into the next day.
    qint64 seconds = qint64(std::llround((value - whole) * 86400.0));
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    Moment m;
    civilFromDays(days, m.year, m.month, m.day);
    m.hour = int(seconds / 3600);
    m.minute = int(seconds / 60 % 60);
    m.second = int(seconds % 60);
    if (m.year < 1 || m.year > 9999)
        throw err::yearOutOfRange();
    return m;
}

Moment addMonths(const Moment& m, int months)
{
    Moment r = m;
    // Counts months from year 0. Example: 2024-11 plus 3 gives total 24293, which is 2025-02.
    const int total = m.year * 12 + (m.month - 1) + months;
    r.year = total / 12;
    r.month = total % 12 + 1;
    if (r.year < 1 || r.year > 9999)
        throw err::yearOutOfRange();
    // The last day of the source month maps to the last day of the target month: 2023-02-28 plus 1
    // gives 2023-03-31, and 2024-01-31 plus 1 gives 2024-02-29.
    const bool lastDay = m.day == daysInMonth(m.year, m.month);
    const int last = daysInMonth(r.year, r.month);
    r.day = lastDay || m.day > last ? last : m.day;
    return r;
}

Moment truncDate(const Moment& m, const QString& unit)
{
    const QString u = unit.toUpper();
    Moment r = m;
    r.micro = 0;
    if (u.isEmpty() || u == QLatin1String("DD") || u == QLatin1String("DDD") || u == QLatin1String("J")) {
        r.hour = r.minute = r.second = 0;
    } else if (u == QLatin1String("MM") || u == QLatin1String("MON") || u == QLatin1String("MONTH") ||
               u == QLatin1String("RM")) {
        r.day = 1;
        r.hour = r.minute = r.second = 0;
    } else if (u == QLatin1String("YYYY") || u == QLatin1String("YEAR") || u == QLatin1String("YY") ||
               u == QLatin1String("Y") || u == QLatin1String("RRRR") || u == QLatin1String("RR") ||
               u == QLatin1String("SYYYY")) {
        r.month = r.day = 1;
        r.hour = r.minute = r.second = 0;
    } else if (u == QLatin1String("Q")) {
        // Gives the first month of the quarter: month 5 gives 4.
        r.month = (m.month - 1) / 3 * 3 + 1;
        r.day = 1;
        r.hour = r.minute = r.second = 0;
    } else if (u == QLatin1String("HH") || u == QLatin1String("HH24") || u == QLatin1String("HH12")) {
        r.minute = r.second = 0;
    } else if (u == QLatin1String("MI")) {
        r.second = 0;
    } else if (u == QLatin1String("D") || u == QLatin1String("DY") || u == QLatin1String("DAY")) {
        // Steps back to the Sunday on or before the date. Flooring also clears the time.
        r = fromDayNumber(std::floor(dayNumber(m)) - weekday(m));
    } else {
        throw err::dateFormatNotRecognized();
    }
    return r;
}

Moment roundDate(const Moment& m, const QString& unit)
{
    const QString u = unit.toUpper();
    if (u.isEmpty() || u == QLatin1String("DD") || u == QLatin1String("DDD") || u == QLatin1String("J"))
        return fromDayNumber(std::floor(dayNumber(m) + 0.5));
    if (u == QLatin1String("MM") || u == QLatin1String("MON") || u == QLatin1String("MONTH")) {
        Moment r = truncDate(m, u);
        // Day 16 or later rounds up to the first of the next month.
        return m.day >= 16 ? addMonths(r, 1) : r;
    }
    if (u == QLatin1String("YYYY") || u == QLatin1String("YEAR") || u == QLatin1String("YY") ||
        u == QLatin1String("RRRR") || u == QLatin1String("RR") || u == QLatin1String("Y")) {
        Moment r = truncDate(m, u);
        // July or later rounds up to the next year.
        return m.month >= 7 ? addMonths(r, 12) : r;
    }
    if (u == QLatin1String("HH") || u == QLatin1String("HH24")) {
        Moment r = truncDate(m, u);
        // fromDayNumber rounds to whole seconds, which absorbs the error of adding 1/24 as a
        // double.
        return m.minute >= 30 ? fromDayNumber(dayNumber(r) + 1.0 / 24) : r;
    }
    if (u == QLatin1String("MI")) {
        Moment r = truncDate(m, u);
        return m.second >= 30 ? fromDayNumber(dayNumber(r) + 1.0 / 1440) : r;
    }
    // Other units, such as Q, D or HH12, fall back to truncation. Unknown units throw there.
    return truncDate(m, u);
}

} // namespace ora::val
