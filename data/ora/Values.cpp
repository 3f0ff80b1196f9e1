/*
 * Implements the value layer: decimal numbers, calendar moments, and the text formats used to read
 * and write them. A Decimal is the value 0.digits × 10^point with a sign; normalise strips leading
 * and trailing zeros, and zero is an empty digit string with point 0 that is never negative.
 * Parsing, rounding, arithmetic and the text forms all work directly on that digit string. Dates
 * are Moments converted through a day count from 1970-01-01. A format model is split by
 * parseFormat into Elements, which parseDate and formatDate then walk in order. Invalid input is
 * reported by throwing the err:: errors.
 */
#include "data/ora/Values.h"

#include "data/ora/Clock.h"
#include "data/ora/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ora::val {

// ------------------------------------------------------------------ numbers

namespace {

// Each stripped leading zero lowers point by one, so the value is unchanged: "0012" with point 4
// (12) becomes "12" with point 2. Trailing zeros are dropped with point left as it is.
void normalise(Decimal& d)
{
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    if (lead) {
        d.digits.erase(0, lead);
        d.point -= int(lead);
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // Every zero ends up in the same form, so comparisons and the zero tests cannot tell a "-0"
    // apart from 0.
    if (d.digits.empty()) {
        d.negative = false;
        d.point = 0;
    }
}

// Accepts surrounding blanks, an optional sign, ASCII digits with an optional decimalChar
// fraction, and an optional exponent. On any rejection ok stays false and the partly built value
// is returned. Example: "  -1,25E2 " with ',' gives digits "125", one integer digit, exponent 2,
// so point is 3, the value -125.
Decimal parseDecimal(const QString& text, QChar decimalChar, bool& ok)
{
    ok = false;
    Decimal d;
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i].isSpace())
        ++i;
    int end = n;
    while (end > i && text[end - 1].isSpace())
        --end;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    int intDigits = 0;
    int fracDigits = 0;
    // The extra unicode() < 128 test keeps out the non-ASCII digits that isDigit also accepts.
    while (i < end && text[i].isDigit() && text[i].unicode() < 128) {
        d.digits.push_back(char(text[i].unicode()));
        ++intDigits;
        ++i;
    }
    if (i < end && text[i] == decimalChar) {
        ++i;
        while (i < end && text[i].isDigit() && text[i].unicode() < 128) {
            d.digits.push_back(char(text[i].unicode()));
            ++fracDigits;
            ++i;
        }
    }
    // At least one digit is required before or after the separator, so "." or "-" on its own is
    // rejected.
    if (intDigits + fracDigits == 0)
        return d;
    int exponent = 0;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negExp = false;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            negExp = text[i] == u'-';
            ++i;
        }
        if (i >= end || !text[i].isDigit())
            return d;
        while (i < end && text[i].isDigit() && text[i].unicode() < 128) {
            exponent = exponent * 10 + (text[i].unicode() - '0');
            // Parsing stops once the exponent passes 10000, before it can overflow int; an
            // exponent that large would fail the point range test below anyway.
            if (exponent > 10000)
                return d;
            ++i;
        }
        if (negExp)
            exponent = -exponent;
    }
    // Any characters left over, other than trailing blanks, reject the whole text.
    if (i != end)
        return d;
    // point is the count of integer digits shifted by the exponent. For "0.05", digits "005" with
    // one integer digit give point 1; normalise then strips two zeros, leaving "5" with point -1.
    d.point = intDigits + exponent;
    normalise(d);
    // Nonzero values must keep point between -130 and 126; zero passes whatever its exponent.
    if (!d.zero() && (d.point > 126 || d.point < -130))
        return d;
    ok = true;
    return d;
}

} // namespace

// The magnitude is negated in unsigned arithmetic, so the smallest qint64 value does not overflow.
// -120 gives "120" with point 3, which normalises to "12" with point 3.
Decimal fromInteger(qint64 value)
{
    Decimal d;
    d.negative = value < 0;
    const quint64 magnitude = d.negative ? quint64(0) - quint64(value) : quint64(value);
    d.digits = std::to_string(magnitude);
    d.point = int(d.digits.size());
    normalise(d);
    return d;
}

// Zero, infinities and NaN all map to zero. The double is printed in scientific form with 15
// significant digits: 1234.5 becomes "1.23450000000000e+03", giving digits "123450000000000" and
// point 4, which normalise to "12345".
Decimal fromDouble(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    *r.ptr = '\0';
    // d.dddddddddddddde[+-]XX
    d.digits.push_back(buf[0]);
    const char* p = buf + 1;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            d.digits.push_back(*p++);
    }
    // atoi also reads the exponent's sign; point is the exponent plus one because the mantissa
    // already has one digit before the dot.
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    d.point = exponent + 1;
    normalise(d);
    return d;
}

// Keeps scale places after the decimal point, rounding the magnitude half up. keep is the number
// of digits kept: 2.345 (digits "2345", point 1) at scale 2 keeps 3 digits, and the next digit '5'
// rounds up to 2.35.
Decimal rounded(Decimal d, int scale)
{
    const long keep = long(d.point) + scale;
    if (keep >= long(d.digits.size()))
        return d;
    // keep == 0 falls through to the digit test: 0.6 (digits "6", point 0) at scale 0 keeps no
    // digits, rounds up, and the carry adds a '1' with point 1, giving 1.
    if (keep < 0) {
        return Decimal();
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        long i = keep - 1;
        // A carry through nines, e.g. 9.96 at scale 1: "99" becomes "00", a '1' is put in front
        // and point rises to 2, so the result is "100", which is 10.
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    // The sign is saved because normalise clears it when the result is zero, and it is put back
    // only for a nonzero result.
    const bool negative = d.negative;
    normalise(d);
    if (!d.zero())
        d.negative = negative;
    return d;
}

namespace {

// Magnitude of two digit strings of one length, compared.
int compareDigits(const std::string& a, const std::string& b)
{
    // Because both strings have the same length, comparing them as strings matches comparing them
    // as numbers.
    return a == b ? 0 : (a < b ? -1 : 1);
}

std::string addDigits(const std::string& a, const std::string& b)   // same length
{
    // The output is one digit longer than the inputs; its first digit is the final carry, which
    // may be '0'.
    std::string out(a.size() + 1, '0');
    int carry = 0;
    for (size_t i = a.size(); i-- > 0;) {
        const int v = (a[i] - '0') + (b[i] - '0') + carry;
        out[i + 1] = char('0' + v % 10);
        carry = v / 10;
    }
    out[0] = char('0' + carry);
    return out;
}

// The precondition a >= b guarantees no borrow is left over after the first digit.
std::string subtractDigits(const std::string& a, const std::string& b)   // a >= b, same length
{
    std::string out(a.size(), '0');
    int borrow = 0;
    for (size_t i = a.size(); i-- > 0;) {
        int v = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = v < 0;
        if (v < 0)
            v += 10;
        out[i] = char('0' + v);
    }
    return out;
}

} // namespace

// Both operands are aligned on a common digit grid starting at the larger point. Example 1.5 +
// 0.25: top 1, lowest place -2, width 3; x is "150", y is "025", their sum is "0175" with point 2,
// which normalises to 1.75.
Decimal added(const Decimal& a, const Decimal& b)
{
    if (a.zero())
        return b;
    if (b.zero())
        return a;
    const int last = std::min(a.point - int(a.digits.size()), b.point - int(b.digits.size()));
    const int top = std::max(a.point, b.point);
    // Digits more than 80 places below the larger operand's first one cannot
    // reach a result of 38 significant digits.
    const size_t width = size_t(std::min(top - last, 80));
    auto aligned = [&](const Decimal& d) {
        // top - d.point leading zeros shift the operand with the smaller point; resize then pads
        // on the right with zeros, or cuts to the width cap.
        std::string s(size_t(top - d.point), '0');
        s += d.digits;
        s.resize(width, '0');
        return s;
    };
    const std::string x = aligned(a), y = aligned(b);
    Decimal r;
    if (a.negative == b.negative) {
        r.digits = addDigits(x, y);
        // point is top + 1 because addDigits puts the carry digit in front.
        r.point = top + 1;
        r.negative = a.negative;
    } else {
        const int order = compareDigits(x, y);
        if (order == 0)
            return Decimal();
        // The smaller magnitude is always subtracted from the larger, and the result takes the
        // larger operand's sign.
        r.digits = order > 0 ? subtractDigits(x, y) : subtractDigits(y, x);
        r.point = top;
        r.negative = order > 0 ? a.negative : b.negative;
    }
    const bool negative = r.negative;
    normalise(r);
    if (!r.zero())
        r.negative = negative;
    return r;
}

// Schoolbook multiplication: the product of digits i and j goes into slot i+j+1, and point is the
// sum of the points. 12 (digits "12", point 2) × 3 (digits "3", point 1) gives slots [0,3,6], i.e.
// "036" with point 3, which normalises to 36.
Decimal multiplied(const Decimal& a, const Decimal& b)
{
    if (a.zero() || b.zero())
        return Decimal();
    std::vector<int> product(a.digits.size() + b.digits.size(), 0);
    for (size_t i = a.digits.size(); i-- > 0;)
        for (size_t j = b.digits.size(); j-- > 0;)
            product[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
    // Carries move right to left into slot 0. An n-digit times m-digit product fits in n+m digits,
    // so slot 0 ends as a single digit.
    for (size_t k = product.size(); k-- > 1;) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    Decimal r;
    for (int v : product)
        r.digits.push_back(char('0' + v));
    r.point = a.point + b.point;
    r.negative = a.negative != b.negative;
    const bool negative = r.negative;
    normalise(r);
    if (!r.zero())
        r.negative = negative;
    return r;
}

// Like rounded but cuts toward zero, and keep <= 0 already gives zero. -7.89 at scale 1 keeps
// "78", giving -7.8.
Decimal truncated(Decimal d, int scale)
{
    const long keep = long(d.point) + scale;
    if (keep >= long(d.digits.size()))
        return d;
    if (keep <= 0)
        return Decimal();
    d.digits.resize(size_t(keep));
    const bool negative = d.negative;
    normalise(d);
    if (!d.zero())
        d.negative = negative;
    return d;
}

// True for zero, or for values without fractional digits that fit qint64. The 19-digit case is
// settled by comparing the digits, zero-padded to 19, with the limit text; a negative value may go
// one further.
bool fitsInteger(const Decimal& d)
{
    if (d.zero())
        return true;
    // More digits than point means there is a fractional part; more than 19 integer digits can
    // never fit.
    if (int(d.digits.size()) > d.point || d.point > 19)
        return false;
    if (d.point < 19)
        return true;
    std::string whole = d.digits;
    whole.resize(19, '0');
    return whole <= (d.negative ? "9223372036854775808" : "9223372036854775807");
}

// Expects a value that passes fitsInteger. Only the first point digits are read, with zeros after
// the stored digits, and a point at or below zero gives 0. The magnitude is built unsigned and
// negated by wrap-around, so the lowest qint64 comes back exactly.
qint64 toInteger(const Decimal& d)
{
    quint64 v = 0;
    for (int i = 0; i < d.point; ++i)
        v = v * 10 + quint64(i < int(d.digits.size()) ? d.digits[size_t(i)] - '0' : 0);
    return d.negative ? qint64(quint64(0) - v) : qint64(v);
}

double toDouble(const Decimal& d)
{
    if (d.zero())
        return 0.0;
    // The text is the digits as an integer followed by an exponent of point minus the digit count:
    // "175" with point 1 becomes "175e-2", which parses to 1.75.
    const std::string text = d.digits + 'e' + std::to_string(d.point - int(d.digits.size()));
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return d.negative ? -v : v;
}

namespace {

// Magnitudes of digit strings without leading zeros.
bool lessMagnitude(const std::string& a, const std::string& b)
{
    // Expects no leading zeros, so a longer string is always the larger; equal lengths compare as
    // text.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

void subtractMagnitude(std::string& a, const std::string& b)   // a >= b
{
    std::string padded(a.size() - b.size(), '0');
    padded += b;
    a = subtractDigits(a, padded);
    const size_t lead = a.find_first_not_of('0');
    // Leading zeros are removed so the remainder keeps the form lessMagnitude expects; a zero
    // remainder becomes the empty string.
    a.erase(0, lead == std::string::npos ? a.size() : lead);
}

} // namespace

// Long division: digits of a are brought down one at a time, then zeros, until 40 significant
// quotient digits are produced or the remainder runs out. Example 1/4: point is 1-1+1 = 1, the
// quotient digits are "0", "2", "5", and normalising gives "25" with point 0, which is 0.25.
Decimal divided(const Decimal& a, const Decimal& b)
{
    if (a.zero())
        return Decimal();
    Decimal q;
    q.point = a.point - b.point + int(b.digits.size());
    std::string remainder;
    int significantDigits = 0;
    for (size_t i = 0; significantDigits < 40; ++i) {
        if (i >= a.digits.size() && remainder.empty())
            break;
        remainder.push_back(i < a.digits.size() ? a.digits[i] : '0');
        // A lone "0" brought down becomes empty, keeping the remainder free of leading zeros.
        if (remainder == "0")
            remainder.clear();
        char digit = '0';
        while (!lessMagnitude(remainder, b.digits)) {
            subtractMagnitude(remainder, b.digits);
            ++digit;
        }
        q.digits.push_back(digit);
        // Leading zero quotient digits do not count toward the limit of 40.
        if (digit != '0' || significantDigits > 0)
            ++significantDigits;
    }
    q.negative = a.negative != b.negative;
    normalise(q);
    if (!q.zero())
        q.negative = a.negative != b.negative;
    return q;
}

// Signs decide first. For equal signs, the larger point gives the larger magnitude; at the same
// point the normalised digit strings compare as text. The result is flipped for negatives: -2
// against -10 has points 1 and 2, so the magnitude order -1 becomes 1.
int compared(const Decimal& a, const Decimal& b)
{
    const int signA = a.zero() ? 0 : a.negative ? -1 : 1;
    const int signB = b.zero() ? 0 : b.negative ? -1 : 1;
    if (signA != signB || signA == 0)
        return signA < signB ? -1 : signA > signB ? 1 : 0;
    int magnitude = a.point != b.point ? (a.point < b.point ? -1 : 1) : a.digits.compare(b.digits);
    magnitude = magnitude < 0 ? -1 : magnitude > 0 ? 1 : 0;
    return signA * magnitude;
}

Decimal significant(const Decimal& d)
{
    // A scale of 38 - point makes rounded keep exactly 38 digits.
    return int(d.digits.size()) > 38 ? rounded(d, 38 - d.point) : d;
}

// Three layouts: "5" with point -1 gives "0.05", "12" with point 4 gives "1200", and "175" with
// point 1 gives "1.75".
std::string plainText(const Decimal& d)
{
    if (d.zero())
        return "0";
    std::string out = d.negative ? "-" : "";
    const int n = int(d.digits.size());
    if (d.point <= 0) {
        out += "0.";
        out.append(size_t(-d.point), '0');
        out += d.digits;
    } else if (d.point >= n) {
        out += d.digits;
        out.append(size_t(d.point - n), '0');
    } else {
        out += d.digits.substr(0, size_t(d.point));
        out += '.';
        out += d.digits.substr(size_t(d.point));
    }
    return out;
}

Form formOf(const Decimal& d)
{
    if (fitsInteger(d))
        return Form::Integer;
    // Values that do not fit qint64 become Real when they have at most kRealDigits significant
    // digits, and Wide otherwise.
    return int(d.digits.size()) <= kRealDigits ? Form::Real : Form::Wide;
}

Decimal wideValue(const void* blob, int bytes)
{
    bool ok = false;
    // The blob is read as Latin-1 text with '.' as the decimal separator; text that does not parse
    // throws invalidNumber.
    Decimal d = parseDecimal(QString::fromLatin1(static_cast<const char*>(blob), bytes), u'.', ok);
    if (!ok)
        throw err::invalidNumber();
    return d;
}

// Writes with ',' as the decimal separator. Values below one start directly with the comma: "5"
// with point -1 gives ",05".
QString numberText(const Decimal& d)
{
    if (d.zero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out.append(u'-');
    const int n = int(d.digits.size());
    // The length of the fixed form: the integer characters, plus, when there are fractional
    // digits, the comma, the zeros after it and the digits after the point. "175" with point 1
    // gives 1 + 4 = 5 characters for "1,75"; wait, 1 + (1 + 0 + 3 - 1) = 4 for "1,75".
    const int fixedLength = std::max(d.point, 0) + (n > d.point ? 1 + std::max(0, -d.point) + n - std::max(d.point, 0) : 0);
    // Past 40 characters a scientific form is used: digits "12" with point 50 give "1,2E+49". A
    // single digit gets ",0", and the exponent has at least two digits.
    if (fixedLength > 40) {
        out.append(QLatin1Char(d.digits[0]));
        out.append(u',');
        if (n == 1)
            out.append(u'0');
        else
            out.append(QLatin1String(d.digits.data() + 1, n - 1));
        const int exponent = d.point - 1;
        out.append(exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+"));
        out.append(QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0')));
        return out;
    }
    for (int i = 0; i < d.point; ++i)
        out.append(i < n ? QLatin1Char(d.digits[size_t(i)]) : QLatin1Char('0'));
    if (n > d.point) {
        out.append(u',');
        for (int i = d.point; i < 0; ++i)
            out.append(u'0');
        for (int i = std::max(d.point, 0); i < n; ++i)
            out.append(QLatin1Char(d.digits[size_t(i)]));
    }
    return out;
}

Decimal parseNumber(const QString& text)
{
    bool ok = false;
    // Number text uses ',' as the decimal separator; parseLiteral below uses '.'.
    Decimal d = parseDecimal(text, u',', ok);
    if (!ok)
        throw err::invalidNumber();
    return d;
}

Decimal parseLiteral(const QString& text)
{
    bool ok = false;
    Decimal d = parseDecimal(text, u'.', ok);
    if (!ok)
        throw err::invalidNumber();
    return d;
}

// A scale of -1000 skips rounding. When precision is positive, the integer digits (point) may not
// exceed precision minus scale. With precision 5 and scale 2, 123.456 rounds to 123.46 and passes,
// while 1234.5 has point 4 > 3 and throws precisionExceeded.
Decimal fitNumber(const Decimal& d, int precision, int scale)
{
    if (precision < 0 && scale == -1000)
        return d;
    Decimal r = scale == -1000 ? d : rounded(d, scale);
    if (precision > 0 && !r.zero() && r.point > precision - (scale == -1000 ? 0 : scale))
        throw err::precisionExceeded();
    return r;
}

// -------------------------------------------------------------------- dates

namespace {

// Month tables are indexed by month minus one, and day tables by weekday() with Sunday as 0. The
// entries are UTF-8, so they are decoded with fromUtf8 wherever they are used.
const char* const monthNames[12] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                    "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const monthAbbrevs[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                      "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const dayNames[7] = {"DOMINGO",     "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                 "QUINTA-FEIRA", "SEXTA-FEIRA",  "SÁBADO"};
const char* const dayAbbrevs[7] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
const char* const romanMonths[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

bool leap(int y)
{
    // Gregorian rule: every fourth year, except centuries that are not divisible by 400.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// days from 1970-01-01 of a civil date (proleptic Gregorian)
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Counting years from March puts the leap day at the end of the year, so doy needs no leap
    // test.
    y -= m <= 2;
    // Floor division into 400-year eras of 146097 days (400 × 365 + 97 leap days), which also
    // holds for negative years.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The subtraction maps 1970-01-01 to 0: y is 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 4 × 146097 + 135080 = 719468.
    return era * 146097 + qint64(doe) - 719468;
}

// The inverse of daysFromCivil: the day count is split into a 400-year era and a day within it,
// then into a March-based year, month and day, and January and February are moved to the following
// civil year.
void civilFromDays(qint64 z, int& y, int& m, int& d)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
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
    // Day 0 is a Thursday, hence the + 4. The + 7 makes the result non-negative for days before
    // 1970, since % keeps the sign of the dividend.
    return int(((days % 7) + 7 + 4) % 7);
}

int dayOfYear(const Moment& m)
{
    return int(daysFromCivil(m.year, unsigned(m.month), unsigned(m.day)) - daysFromCivil(m.year, 1, 1)) + 1;
}

// A format model element.
enum class El {
    // Text is a quoted literal and Punct a separator. In parsing, FM is skipped and FX switches on
    // exact matching; in formatting, FM switches zero and blank padding on and off.
    Text, Punct, YYYY, SYYYY, YYY, YY, Y, RRRR, RR, MM, MON, MONTH, RM, DDD, DD, D, DY, DAY, HH, HH12, HH24, MI,
    SS, SSSSS, AM, AMDots, FF, J, Q, WW, IW, W, FM, FX
};

struct Element {
    El kind;
    QString text;      // Text/Punct: the characters; otherwise the element as written
    // The number of fraction digits FF writes; the one-digit suffix in FF1 to FF9 sets it, and 6
    // is used without one.
    int ffDigits = 6;
};

// Scans the model left to right, taking the first name in the table that matches
// case-insensitively. Longer names come before their prefixes (YYYY before YYY, DDD before DD
// before D, HH24 before HH), so "DD/MM/RR" splits into DD, '/', MM, '/', RR.
std::vector<Element> parseFormat(const QString& format)
{
    static const struct {
        const char* name;
        El kind;
    } names[] = {{"SYYYY", El::SYYYY}, {"YYYY", El::YYYY}, {"RRRR", El::RRRR}, {"YYY", El::YYY},
                 {"YY", El::YY},       {"Y", El::Y},       {"RR", El::RR},     {"MONTH", El::MONTH},
                 {"MON", El::MON},     {"MM", El::MM},     {"RM", El::RM},     {"DDD", El::DDD},
                 {"DD", El::DD},       {"DAY", El::DAY},   {"DY", El::DY},     {"D", El::D},
                 {"HH24", El::HH24},   {"HH12", El::HH12}, {"HH", El::HH},     {"MI", El::MI},
                 {"SSSSS", El::SSSSS}, {"SS", El::SS},     {"A.M.", El::AMDots}, {"P.M.", El::AMDots},
                 {"AM", El::AM},       {"PM", El::AM},     {"FF", El::FF},     {"J", El::J},
                 {"Q", El::Q},         {"WW", El::WW},     {"IW", El::IW},     {"W", El::W},
                 {"FM", El::FM},       {"FX", El::FX}};
    std::vector<Element> out;
    const int n = int(format.size());
    int i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c == u'"') {
            const int close = format.indexOf(u'"', i + 1);
            // An opening quote without a closing one rejects the whole model.
            if (close < 0)
                throw err::dateFormatNotRecognized();
            out.push_back({El::Text, format.mid(i + 1, close - i - 1)});
            i = close + 1;
            continue;
        }
        if (QStringLiteral("-/,.;: ").contains(c)) {
            out.push_back({El::Punct, QString(c)});
            ++i;
            continue;
        }
        bool matched = false;
        for (const auto& entry : names) {
            const int len = int(std::strlen(entry.name));
            if (format.mid(i, len).compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
                Element e{entry.kind, format.mid(i, len)};
                i += len;
                // Only a single digit from 1 to 9 is taken after FF; the written text keeps it.
                if (e.kind == El::FF && i < n && format[i] >= u'1' && format[i] <= u'9') {
                    e.ffDigits = format[i].unicode() - '0';
                    e.text += format[i];
                    ++i;
                }
                out.push_back(e);
                matched = true;
                break;
            }
        }
        // Any character that is not a quote, a separator or a known name rejects the model.
        if (!matched)
            throw err::dateFormatNotRecognized();
    }
    return out;
}

// Case of a name written by an element: "MON" -> capitals, "Mon" -> capitalised, "mon" -> small.
QString withCase(const QString& name, const QString& written)
{
    if (written.size() >= 2 && written[0].isUpper() && written[1].isUpper())
        return name;
    if (!written.isEmpty() && written[0].isUpper())
        return name.left(1) + name.mid(1).toLower();
    return name.toLower();
}

QString padded(qint64 value, int width, bool fill)
{
    // With fill, the value is zero-padded to width (5 at width 2 gives "05"); without it, the
    // value is written plainly.
    return fill ? QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) : QString::number(value);
}

} // namespace

// Writes the fixed "YYYY-MM-DD HH:MM:SS" layout read by parseStored, adding six microsecond digits
// only when micro is nonzero.
QString storedText(const Moment& m)
{
    char buf[40];
    if (m.micro)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%06d", m.year, m.month, m.day, m.hour,
                      m.minute, m.second, m.micro);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", m.year, m.month, m.day, m.hour, m.minute,
                      m.second);
    return QString::fromLatin1(buf);
}

// Fields are read at fixed offsets, without checking the separator characters. num returns -1 for
// a non-digit, which fails the final test. A fraction is padded on the right to six digits, so
// ".5" gives 500000 microseconds.
bool parseStored(const QString& text, Moment& m)
{
    if (text.size() < 19)
        return false;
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
    if (text.size() > 20 && text[19] == u'.') {
        QString frac = text.mid(20, 6);
        while (frac.size() < 6)
            frac.append(u'0');
        m.micro = frac.toInt();
    }
    return m.year > 0 && m.month > 0 && m.day > 0 && m.hour >= 0 && m.minute >= 0 && m.second >= 0;
}

QDateTime toQDateTime(const Moment& m)
{
    // QTime holds milliseconds, so microseconds below a millisecond are dropped.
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
    // QDateTime supplies only milliseconds, so micro is always a multiple of 1000 here.
    m.micro = dt.time().msec() * 1000;
    return m;
}

Moment now()
{
    Moment m = fromQDateTime(clock::now());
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
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 plus the time as a fraction of a day, so noon on the day after the epoch
// is 1.5.
double dayNumber(const Moment& m)
{
    const qint64 days = daysFromCivil(m.year, unsigned(m.month), unsigned(m.day));
    return double(days) + (m.hour * 3600 + m.minute * 60 + m.second + m.micro / 1e6) / 86400.0;
}

// floor keeps negative day numbers on the right day. The fraction is rounded to whole seconds, and
// a value that rounds to 86400 rolls into the next day at midnight. micro is always 0 in the
// result, and years outside 1 to 9999 throw.
Moment fromDayNumber(double value)
{
    const double whole = std::floor(value);
    qint64 days = qint64(whole);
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
    // Month arithmetic runs on a single month count: a month value of 11 plus 3 months carries
    // into month 2 of the following year.
    const int total = m.year * 12 + (m.month - 1) + months;
    r.year = total / 12;
    r.month = total % 12 + 1;
    if (r.year < 1 || r.year > 9999)
        throw err::yearOutOfRange();
    const bool lastDay = m.day == daysInMonth(m.year, m.month);
    const int last = daysInMonth(r.year, r.month);
    // A start date on the last day of its month stays on the last day: Jan 31 plus 1 gives the end
    // of February, and the last day of February plus 1 gives Mar 31. Other days are capped at the
    // target month's length.
    r.day = lastDay || m.day > last ? last : m.day;
    return r;
}

Moment truncDate(const Moment& m, const QString& unit)
{
    // The unit is matched without regard to case, and an empty unit means a day. Each branch
    // zeroes the fields below the unit; micro is always cleared.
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
        // Moves to the first month of the quarter: 8 gives (7 / 3) × 3 + 1 = 7.
        r.month = (m.month - 1) / 3 * 3 + 1;
        r.day = 1;
        r.hour = r.minute = r.second = 0;
    } else if (u == QLatin1String("HH") || u == QLatin1String("HH24") || u == QLatin1String("HH12")) {
        r.minute = r.second = 0;
    } else if (u == QLatin1String("MI")) {
        r.second = 0;
    } else if (u == QLatin1String("D") || u == QLatin1String("DY") || u == QLatin1String("DAY")) {
        // Steps back to the preceding Sunday. A whole day number converts back to midnight.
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
        // Months round up from the 16th, and years (below) from July; both reuse addMonths on the
        // truncated date.
        return m.day >= 16 ? addMonths(r, 1) : r;
    }
    if (u == QLatin1String("YYYY") || u == QLatin1String("YEAR") || u == QLatin1String("YY") ||
        u == QLatin1String("RRRR") || u == QLatin1String("RR") || u == QLatin1String("Y")) {
        Moment r = truncDate(m, u);
        return m.month >= 7 ? addMonths(r, 12) : r;
    }
    if (u == QLatin1String("HH") || u == QLatin1String("HH24")) {
        Moment r = truncDate(m, u);
        // Hours round up from minute 30 and minutes from second 30 by adding one unit to the day
        // number. Units without a rounding rule, such as Q or D, are truncated instead.
        return m.minute >= 30 ? fromDayNumber(dayNumber(r) + 1.0 / 24) : r;
    }
    if (u == QLatin1String("MI")) {
        Moment r = truncDate(m, u);
        return m.second >= 30 ? fromDayNumber(dayNumber(r) + 1.0 / 1440) : r;
    }
    return truncDate(m, u);
}

// Consumes text element by element. Fields that are not given default to the current year, the
// current month, day 1 and midnight. Text that ends before the model stops parsing early without
// an error.
Moment parseDate(const QString& text, const QString& formatText)
{
    const std::vector<Element> format = parseFormat(formatText.isEmpty() ? sessionDateFormat() : formatText);
    const Moment today = now();
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, micro = 0;
    int dayOfYearValue = -1;
    bool pm = false, hasMeridian = false, twelveHour = false;
    bool fx = false;
    const int n = int(text.size());
    int i = 0;
    bool exhausted = false;

    auto skipBlanks = [&] {
        while (i < n && text[i] == u' ')
            ++i;
    };
    // Skips blanks unless FX is on, then reads up to maxDigits ASCII digits. No digit at the end
    // of the text marks it exhausted and returns -1; no digit anywhere else throws
    // nonNumericCharacter.
    auto readNumber = [&](int maxDigits, int& digits) -> qint64 {
        if (!fx)
            skipBlanks();
        qint64 v = 0;
        digits = 0;
        while (i < n && digits < maxDigits && text[i].isDigit() && text[i].unicode() < 128) {
            v = v * 10 + (text[i].unicode() - '0');
            ++i;
            ++digits;
        }
        if (digits == 0) {
            if (i >= n) {
                exhausted = true;
                return -1;
            }
            throw err::nonNumericCharacter();
        }
        return v;
    };
    // Takes the longest case-insensitive match in the table, so the roman months resolve "VIII" to
    // 8 rather than 5, 6 or 7.
    auto matchName = [&](const char* const* names, int count, int& index) {
        if (!fx)
            skipBlanks();
        int best = -1, bestLen = 0;
        for (int k = 0; k < count; ++k) {
            const QString name = QString::fromUtf8(names[k]);
            if (text.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0 && int(name.size()) > bestLen) {
                best = k;
                bestLen = int(name.size());
            }
        }
        if (best < 0)
            return false;
        index = best;
        i += bestLen;
        return true;
    };

    for (const Element& e : format) {
        if (exhausted)
            break;
        if (e.kind == El::FM)
            continue;
        if (e.kind == El::FX) {
            fx = true;
            continue;
        }
        // Running out of text before the model ends stops the loop, and the remaining fields keep
        // their defaults.
        if (i >= n) {
            exhausted = true;
            break;
        }
        int digits = 0;
        switch (e.kind) {
        case El::Punct:
            // Under FX the exact separator is required. Otherwise one non-alphanumeric character
            // is skipped, and none when a letter or digit stands there, so "01012024" still parses
            // with "DD/MM/YYYY".
            if (fx) {
                if (text[i] != e.text[0])
                    throw err::literalDoesNotMatch();
                ++i;
            } else if (!text[i].isLetterOrNumber()) {
                ++i;
            }
            break;
        case El::Text:
            if (text.mid(i, e.text.size()).compare(e.text, Qt::CaseInsensitive) != 0)
                throw err::literalDoesNotMatch();
            i += int(e.text.size());
            break;
        case El::YYYY: case El::SYYYY: case El::RRRR: {
            const qint64 v = readNumber(4, digits);
            if (v < 0) break;
            // RRRR with at most two digits uses the same century window as RR; three or four
            // digits are taken as written.
            if ((e.kind == El::RRRR) && digits <= 2)
                year = int(today.year / 100 * 100 + v) + (today.year % 100 < 50 ? (v >= 50 ? -100 : 0) : (v < 50 ? 100 : 0));
            else
                year = int(v);
            if (year == 0)
                throw err::yearOutOfRange();
            break;
        }
        case El::RR: {
            const qint64 v = readNumber(4, digits);
            if (v < 0) break;
            // Two-digit window: when the current year ends below 50, values from 50 go to the
            // previous century, so with a current year of 2024, 75 gives 1975 and 30 gives 2030.
            // When it ends at 50 or above, values below 50 go to the next century.
            if (digits <= 2) {
                const int century = today.year / 100 * 100;
                year = int(century + v);
                if (today.year % 100 < 50 && v >= 50)
                    year -= 100;
                else if (today.year % 100 >= 50 && v < 50)
                    year += 100;
            } else {
                year = int(v);
            }
            if (year == 0)
                throw err::yearOutOfRange();
            break;
        }
        case El::YYY: case El::YY: case El::Y: {
            const int width = e.kind == El::YYY ? 3 : e.kind == El::YY ? 2 : 1;
            // Without FX up to four digits are read. A value with no more digits than the width
            // replaces only the low digits of the current year (YY 05 in 2024 gives 2005), and
            // longer input is taken as the full year.
            const qint64 v = readNumber(fx ? width : 4, digits);
            if (v < 0) break;
            if (digits <= width) {
                int mod = 1;
                for (int k = 0; k < width; ++k)
                    mod *= 10;
                year = int(today.year / mod * mod + v);
            } else {
                year = int(v);
            }
            if (year == 0)
                throw err::yearOutOfRange();
            break;
        }
        case El::MM: {
            const qint64 v = readNumber(2, digits);
            if (v < 0) break;
            if (v < 1 || v > 12)
                throw err::notValidMonth();
            month = int(v);
            break;
        }
        case El::MON: case El::MONTH: {
            int index = -1;
            // Full month names are tried before abbreviations, so MON and MONTH each accept both
            // forms.
            if (!matchName(monthNames, 12, index) && !matchName(monthAbbrevs, 12, index))
                throw err::notValidMonth();
            month = index + 1;
            break;
        }
        case El::RM: {
            int index = -1;
            // longest roman numeral first is handled by matchName
            if (!matchName(romanMonths, 12, index))
                throw err::notValidMonth();
            month = index + 1;
            break;
        }
        case El::DD: {
            const qint64 v = readNumber(2, digits);
            if (v < 0) break;
            if (v < 1 || v > 31)
                throw err::dayOfMonthRange();
            day = int(v);
            break;
        }
        case El::DDD: {
            const qint64 v = readNumber(3, digits);
            if (v < 0) break;
            // The day of year is only stored here; it is resolved against the final year after the
            // loop.
            dayOfYearValue = int(v);
            break;
        }
        case El::D: {
            const qint64 v = readNumber(1, digits);
            // A weekday number is read and checked, then ignored; DY and DAY likewise only check
            // the name.
            if (v < 0) break;
            break;
        }
        case El::DY: case El::DAY: {
            int index = -1;
            if (!matchName(dayNames, 7, index) && !matchName(dayAbbrevs, 7, index))
                throw err::notValidDayOfWeek();
            break;
        }
        case El::HH: case El::HH12: {
            const qint64 v = readNumber(2, digits);
            if (v < 0) break;
            if (v < 1 || v > 12)
                throw err::hour12Range();
            hour = int(v);
            twelveHour = true;
            break;
        }
        case El::HH24: {
            const qint64 v = readNumber(2, digits);
            if (v < 0) break;
            if (v > 23)
                throw err::hourRange();
            hour = int(v);
            break;
        }
        case El::MI: {
            const qint64 v = readNumber(2, digits);
            if (v < 0) break;
            if (v > 59)
                throw err::minuteRange();
            minute = int(v);
            break;
        }
        case El::SS: {
            const qint64 v = readNumber(2, digits);
            if (v < 0) break;
            if (v > 59)
                throw err::secondRange();
            second = int(v);
            break;
        }
        case El::SSSSS: {
            const qint64 v = readNumber(5, digits);
            if (v < 0) break;
            if (v > 86399)
                throw err::secondsInDayRange();
            // Seconds past midnight are split into fields: 45296 gives 12:34:56.
            hour = int(v / 3600);
            minute = int(v / 60 % 60);
            second = int(v % 60);
            break;
        }
        case El::FF: {
            const qint64 v = readNumber(9, digits);
            if (v < 0) break;
            // The digits are scaled by their count: "5" gives 0.5, or 500000 microseconds, and
            // "1234567" gives 123457.
            double fraction = double(v);
            for (int k = 0; k < digits; ++k)
                fraction /= 10;
            micro = int(std::llround(fraction * 1e6));
            // Nine nines round up to a full second, so the value is held at 999999 instead.
            if (micro >= 1000000)
                micro = 999999;
            break;
        }
        case El::AM: case El::AMDots: {
            if (!fx)
                skipBlanks();
            const QString rest = text.mid(i, 4).toUpper();
            // AM and A.M. elements each accept both styles, with the dotted form checked first so
            // that its four characters are consumed.
            if (rest.startsWith(QLatin1String("A.M.")) || rest.startsWith(QLatin1String("P.M."))) {
                pm = rest[0] == u'P';
                i += 4;
            } else if (rest.startsWith(QLatin1String("AM")) || rest.startsWith(QLatin1String("PM"))) {
                pm = rest[0] == u'P';
                i += 2;
            } else {
                throw err::meridianRequired();
            }
            hasMeridian = true;
            break;
        }
        case El::J: {
            const qint64 v = readNumber(7, digits);
            if (v < 0) break;
            // The inverse of the J output in formatDate: subtracting 2440588 turns the number into
            // the 1970-based day count.
            const Moment m = fromDayNumber(double(v - 2440588));
            year = m.year;
            month = m.month;
            day = m.day;
            break;
        }
        default:
            throw err::dateFormatNotRecognized();
        }
    }
    skipBlanks();
    // Trailing blanks are allowed. Any other text left over throws, unless the text ran out before
    // the model did.
    if (!exhausted && i < n)
        throw err::pictureEndsBefore();
    // 12-hour times: 3 PM becomes 15, 12 AM becomes 0 and 12 PM stays 12. Without a meridian, 12
    // also becomes 0.
    if (twelveHour) {
        if (hasMeridian && pm && hour < 12)
            hour += 12;
        else if (hour == 12 && (!hasMeridian || !pm))
            hour = 0;
    }
    Moment m;
    m.year = year > 0 ? year : today.year;
    // A day of year takes precedence over any parsed month and day. 60 resolves to Feb 29 in a
    // leap year and to Mar 1 otherwise; values past the year's length throw.
    if (dayOfYearValue > 0) {
        const int total = leap(m.year) ? 366 : 365;
        if (dayOfYearValue > total)
            throw err::dayOfYearRange();
        const Moment first = fromDayNumber(double(daysFromCivil(m.year, 1, 1)) + dayOfYearValue - 1);
        m.month = first.month;
        m.day = first.day;
    } else {
        m.month = month > 0 ? month : today.month;
        m.day = day > 0 ? day : 1;
    }
    if (m.year < 1 || m.year > 9999)
        throw err::yearOutOfRange();
    // Day fields were only checked against 31, so a date such as 31/04 is rejected here.
    if (m.day > daysInMonth(m.year, m.month))
        throw err::dateNotValidForMonth();
    m.hour = hour;
    m.minute = minute;
    m.second = second;
    m.micro = micro;
    return m;
}

QString formatDate(const Moment& m, const QString& formatText)
{
    // Appends the text of each element in turn. With "DD/MM/RR", day 5 of month 3 in year 2024
    // gives "05/03/24".
    const std::vector<Element> format = parseFormat(formatText.isEmpty() ? sessionDateFormat() : formatText);
    QString out;
    bool fill = true;
    for (const Element& e : format) {
        switch (e.kind) {
        case El::FM:
            fill = !fill;
            break;
        case El::FX:
            break;
        case El::Punct: case El::Text:
            out += e.text;
            break;
        case El::YYYY: case El::RRRR:
            out += padded(m.year, 4, fill);
            break;
        case El::SYYYY:
            // When filling, a blank stands in the sign position before the four-digit year.
            out += (fill ? QStringLiteral(" ") : QString()) + padded(m.year, 4, fill);
            break;
        case El::YYY:
            out += padded(m.year % 1000, 3, fill);
            break;
        case El::YY: case El::RR:
            out += padded(m.year % 100, 2, fill);
            break;
        case El::Y:
            out += QString::number(m.year % 10);
            break;
        case El::MM:
            out += padded(m.month, 2, fill);
            break;
        case El::MON:
            out += withCase(QString::fromUtf8(monthAbbrevs[m.month - 1]), e.text);
            break;
        case El::MONTH: {
            QString name = withCase(QString::fromUtf8(monthNames[m.month - 1]), e.text);
            // With fill, MONTH is padded with blanks to 9 characters, RM to 4 and DAY to 13.
            if (fill)
                name = name.leftJustified(9, u' ');
            out += name;
            break;
        }
        case El::RM: {
            QString name = withCase(QString::fromLatin1(romanMonths[m.month - 1]), e.text);
            if (fill)
                name = name.leftJustified(4, u' ');
            out += name;
            break;
        }
        case El::DD:
            out += padded(m.day, 2, fill);
            break;
        case El::DDD:
            out += padded(dayOfYear(m), 3, fill);
            break;
        case El::D:
            out += QString::number(weekday(m) + 1);
            break;
        case El::DY:
            out += withCase(QString::fromUtf8(dayAbbrevs[weekday(m)]), e.text);
            break;
        case El::DAY: {
            QString name = withCase(QString::fromUtf8(dayNames[weekday(m)]), e.text);
            if (fill)
                name = name.leftJustified(13, u' ');
            out += name;
            break;
        }
        case El::HH: case El::HH12: {
            // Hours 0 and 12 both print as 12.
            const int h = m.hour % 12 == 0 ? 12 : m.hour % 12;
            out += padded(h, 2, fill);
            break;
        }
        case El::HH24:
            out += padded(m.hour, 2, fill);
            break;
        case El::MI:
            out += padded(m.minute, 2, fill);
            break;
        case El::SS:
            out += padded(m.second, 2, fill);
            break;
        case El::SSSSS:
            out += padded(m.hour * 3600 + m.minute * 60 + m.second, 5, fill);
            break;
        case El::AM:
            out += withCase(m.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), e.text);
            break;
        case El::AMDots:
            out += withCase(m.hour < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), e.text);
            break;
        case El::FF: {
            // Three zeros follow the six microsecond digits, so FF7 to FF9 end in zeros; FF3 on
            // 123456 gives "123".
            QString digits = QStringLiteral("%1").arg(m.micro, 6, 10, QLatin1Char('0')) + QStringLiteral("000");
            out += digits.left(e.ffDigits);
            break;
        }
        case El::J:
            out += padded(daysFromCivil(m.year, unsigned(m.month), unsigned(m.day)) + 2440588, 7, fill);
            break;
        case El::Q:
            out += QString::number((m.month - 1) / 3 + 1);
            break;
        case El::WW:
            // Weeks count from January 1 in blocks of seven days: day of year 8 is week 2. W does
            // the same within the month.
            out += padded((dayOfYear(m) - 1) / 7 + 1, 2, fill);
            break;
        case El::W:
            out += QString::number((m.day - 1) / 7 + 1);
            break;
        case El::IW: {
            // Moves to the Thursday of the Monday-based week and numbers the week by that
            // Thursday's day of year, rounded up by sevens: a Thursday on day 3 gives week 1, and
            // one on day 10 gives week 2.
            const int wd = (weekday(m) + 6) % 7;   // Monday = 0
            const double thursday = std::floor(dayNumber(m)) - wd + 3;
            const Moment t = fromDayNumber(thursday);
            const int week = dayOfYear(t) / 7 + ((dayOfYear(t) % 7) ? 1 : 0);
            out += padded(week, 2, fill);
            break;
        }
        }
    }
    return out;
}

QString formatNumber(const Decimal& value, const QString& formatText)
{
    // Supports 9 0 , . G D S MI FM $ and a trailing or leading sign.
    QString f = formatText.toUpper();
    bool fm = false;
    // The modifiers are stripped in a fixed order (FM, then a leading S, then a trailing MI or S,
    // then any $), leaving only digits, separators and the decimal marker in f.
    if (f.startsWith(QLatin1String("FM"))) {
        fm = true;
        f = f.mid(2);
    }
    bool leadingSign = false, trailingMinus = false, trailingSign = false, dollar = false;
    if (f.startsWith(u'S')) {
        leadingSign = true;
        f = f.mid(1);
    }
    if (f.endsWith(QLatin1String("MI"))) {
        trailingMinus = true;
        f.chop(2);
    } else if (f.endsWith(u'S')) {
        trailingSign = true;
        f.chop(1);
    }
    if (f.contains(u'$')) {
        dollar = true;
        f.remove(u'$');
    }
    int decimalAt = -1;
    for (int k = 0; k < f.size(); ++k)
        if (f[k] == u'.' || f[k] == u'D') {
            // A second '.' or 'D' throws invalidNumberFormat.
            if (decimalAt >= 0)
                throw err::invalidNumberFormat();
            decimalAt = k;
        }
    const QString intPart = decimalAt >= 0 ? f.left(decimalAt) : f;
    const QString fracPart = decimalAt >= 0 ? f.mid(decimalAt + 1) : QString();
    for (QChar c : intPart + fracPart)
        if (c != u'9' && c != u'0' && c != u',' && c != u'G')
            throw err::invalidNumberFormat();
    int intSlots = 0;
    // firstZero is the slot of the first '0'. From there rightward, unused slots print '0' instead
    // of a blank: "0999" on 5 gives "0005".
    int firstZero = -1;
    for (int k = 0; k < intPart.size(); ++k)
        if (intPart[k] == u'9' || intPart[k] == u'0') {
            if (intPart[k] == u'0' && firstZero < 0)
                firstZero = intSlots;
            ++intSlots;
        }
    const int fracSlots = int(fracPart.count(u'9') + fracPart.count(u'0'));
    // The value is rounded to as many places as the fraction has 9 or 0 slots.
    const Decimal r = rounded(value, fracSlots);
    // integer digits of the rounded value
    std::string intDigits;
    // Values below one leave intDigits empty.
    for (int k = 0; k < r.point; ++k)
        intDigits.push_back(k < int(r.digits.size()) ? r.digits[size_t(k)] : '0');
    if (int(intDigits.size()) > intSlots) {
        // More integer digits than slots prints only '#' characters, one more than the stripped
        // model's length: "99" on 123 gives "###".
        return QString(f.size() + 1 + (fm ? 0 : 0), u'#');
    }
    // integer part, right-aligned on the slots
    QString intOut;
    int digitIndex = int(intDigits.size()) - 1;
    int slot = intSlots - 1;
    bool started = false;
    for (int k = int(intPart.size()) - 1; k >= 0; --k) {
        const QChar c = intPart[k];
        if (c == u'9' || c == u'0') {
            if (digitIndex >= 0) {
                intOut.prepend(QLatin1Char(intDigits[size_t(digitIndex--)]));
                started = true;
            } else if ((firstZero >= 0 && slot >= firstZero) || (slot == intSlots - 1 && fracSlots == 0 && r.zero())) {
                intOut.prepend(u'0');
                started = true;
            } else {
                intOut.prepend(u' ');
                started = false;
            }
            --slot;
        } else {
            // group separator: only between printed digits
            const bool more = digitIndex >= 0 || (firstZero >= 0 && slot >= firstZero);
            if (started && more)
                intOut.prepend(c == u'G' ? u'.' : u',');
            else
                intOut.prepend(u' ');
        }
    }
    QString fracOut;
    if (decimalAt >= 0) {
        // 'D' writes ',' and '.' writes '.'.
        fracOut.append(f[decimalAt] == u'D' ? u',' : u'.');
        int k = 0;
        for (QChar c : fracPart) {
            if (c == u'9' || c == u'0') {
                // The k-th fraction slot reads digit point + k, or '0' when that position lies
                // outside the digits: 1.5 with ".99" gives ".50".
                const int pos = r.point + k;
                fracOut.append(pos >= 0 && pos < int(r.digits.size()) ? QLatin1Char(r.digits[size_t(pos)])
                                                                      : QLatin1Char('0'));
                ++k;
            }
        }
    }
    QString body = intOut + fracOut;
    // the sign takes the place just before the first printed character
    QString trimmed = body;
    // The sign or $ goes right after the leading blanks. With "99.99", -1.5 gives " -1.50", the
    // default sign position holding a blank when the value is positive.
    int lead = 0;
    while (lead < trimmed.size() && trimmed[lead] == u' ')
        ++lead;
    QString digits = trimmed.mid(lead);
    if (dollar)
        digits.prepend(u'$');
    QString out;
    if (leadingSign)
        out = QString(lead, u' ') + (r.negative ? u'-' : u'+') + digits;
    else if (trailingMinus)
        out = QString(lead, u' ') + digits + (r.negative ? u'-' : u' ');
    else if (trailingSign)
        out = QString(lead, u' ') + digits + (r.negative ? u'-' : u'+');
    else
        out = QString(lead, u' ') + (r.negative ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
    if (fm)
        out = out.trimmed();
    return out;
}

// Counts the UTF-8 bytes of UTF-16 text: 1 byte below 0x80 and 2 below 0x800 (so "é" is 2), 3 for
// other single units, and 2 for each surrogate half, 4 for a pair.
int byteLength(const QString& text)
{
    int bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes += 1;
        else if (u < 0x800)
            bytes += 2;
        else if (c.isSurrogate())
            bytes += 2;   // each half of a pair: 4 bytes in all
        else
            bytes += 3;
    }
    return bytes;
}

} // namespace ora::val
