#pragma once
// Oracle's value rules as pure functions: decimal numbers and their rounding,
// dates and their format models, in the session of a Brazilian client
// (NLS_DATE_FORMAT DD/MM/RR, decimal comma, Portuguese month and day names).
// Conversion failures throw ora::Error.

#include <QDateTime>
#include <QString>
#include <string>

namespace ora::val {

// ------------------------------------------------------------------ numbers

// A decimal number: 0.digits x 10^point, digits without leading or trailing zeros
// ("" for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool zero() const { return digits.empty(); }
};

Decimal fromInteger(qint64 value);
Decimal fromDouble(double value);                 // its 15 significant digits
Decimal rounded(Decimal d, int scale);            // half away from zero at 10^-scale
Decimal added(const Decimal& a, const Decimal& b);          // exact decimal sum
Decimal multiplied(const Decimal& a, const Decimal& b);     // exact decimal product
Decimal truncated(Decimal d, int scale);
bool fitsInteger(const Decimal& d);
qint64 toInteger(const Decimal& d);               // only when fitsInteger
double toDouble(const Decimal& d);
Decimal divided(const Decimal& a, const Decimal& b);        // b not zero; 40 significant digits
int compared(const Decimal& a, const Decimal& b);            // -1, 0 or 1
// Rounded to the 38 significant digits a NUMBER holds.
Decimal significant(const Decimal& d);
// Exact decimal text with a point and no exponent: "-12.5", "0.001", "100".
std::string plainText(const Decimal& d);

// How a NUMBER is held in SQLite: a whole number of 64 bits as INTEGER, up to
// 15 significant digits as REAL (which gives those digits back exactly), any
// wider value as a BLOB holding its plainText. A value has one form only, so
// SQLite's own equality, DISTINCT, GROUP BY and unique indexes compare NUMBERs
// exactly.
enum class Form { Integer, Real, Wide };
Form formOf(const Decimal& d);
Decimal wideValue(const void* blob, int bytes);   // throws ORA-01722 on a foreign blob
constexpr int kRealDigits = 15;

// Oracle's TO_CHAR of a number without format, with the session's decimal comma.
QString numberText(const Decimal& d);
// Reads a text as TO_NUMBER without format does (blanks around, sign, decimal
// comma, exponent); throws ORA-01722.
Decimal parseNumber(const QString& text);
// Reads a numeric literal of the SQL text (decimal point).
Decimal parseLiteral(const QString& text);

// Rounds to NUMBER(precision, scale); precision < 0 means none. Throws ORA-01438.
Decimal fitNumber(const Decimal& d, int precision, int scale);

// -------------------------------------------------------------------- dates

struct Moment {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int micro = 0;
};

// Stored form: "YYYY-MM-DD HH:MM:SS" (plus ".ffffff" when a fraction exists),
// which sorts and compares as the moments do.
QString storedText(const Moment& m);
bool parseStored(const QString& text, Moment& m);
QDateTime toQDateTime(const Moment& m);
Moment fromQDateTime(const QDateTime& dt);
Moment now();

QString sessionDateFormat();                      // "DD/MM/RR"

// TO_DATE(text, format); an empty format means the session's.
Moment parseDate(const QString& text, const QString& format);
// TO_CHAR(date, format); an empty format means the session's.
QString formatDate(const Moment& m, const QString& format);
// TO_CHAR(number, format).
QString formatNumber(const Decimal& d, const QString& format);

// Day arithmetic: a moment as days (with fraction) since an epoch, and back.
double dayNumber(const Moment& m);
Moment fromDayNumber(double days);
Moment addMonths(const Moment& m, int months);
int daysInMonth(int year, int month);
// TRUNC / ROUND of a date to a format unit ("DD" when empty).
Moment truncDate(const Moment& m, const QString& unit);
Moment roundDate(const Moment& m, const QString& unit);

// Bytes of a text in the database character set (AL32UTF8).
int byteLength(const QString& text);

} // namespace ora::val
