#include "data/ora/Values.h"

#include "data/ora/Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ora::val {

// ------------------------------------------------------------------ numbers

namespace {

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
    if (d.digits.empty()) {
        d.negative = false;
        d.point = 0;
    }
}

// Reads a decimal number: blanks around, an optional sign, digits with at
// most one `decimalChar`, an optional exponent (E, sign, up to 10,000).
// Sets `ok` only when the whole text is such a number and its magnitude is
// one a NUMBER can hold; when `ok` is false the value returned is partial
// and must not be used. Never throws.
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
            if (exponent > 10000)
                return d;
            ++i;
        }
        if (negExp)
            exponent = -exponent;
    }
    if (i != end)
        return d;
    d.point = intDigits + exponent;
    normalise(d);
    if (!d.zero() && (d.point > 126 || d.point < -130))
        return d;
    ok = true;
    return d;
}

} // namespace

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
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    d.point = exponent + 1;
    normalise(d);
    return d;
}

Decimal rounded(Decimal d, int scale)
{
    const long keep = long(d.point) + scale;
    if (keep >= long(d.digits.size()))
        return d;
    if (keep < 0) {
        return Decimal();
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        long i = keep - 1;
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
    return a == b ? 0 : (a < b ? -1 : 1);
}

std::string addDigits(const std::string& a, const std::string& b)   // same length
{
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
        std::string s(size_t(top - d.point), '0');
        s += d.digits;
        s.resize(width, '0');
        return s;
    };
    const std::string x = aligned(a), y = aligned(b);
    Decimal r;
    if (a.negative == b.negative) {
        r.digits = addDigits(x, y);
        r.point = top + 1;
        r.negative = a.negative;
    } else {
        const int order = compareDigits(x, y);
        if (order == 0)
            return Decimal();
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

Decimal multiplied(const Decimal& a, const Decimal& b)
{
    if (a.zero() || b.zero())
        return Decimal();
    std::vector<int> product(a.digits.size() + b.digits.size(), 0);
    for (size_t i = a.digits.size(); i-- > 0;)
        for (size_t j = b.digits.size(); j-- > 0;)
            product[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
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

bool fitsInteger(const Decimal& d)
{
    if (d.zero())
        return true;
    if (int(d.digits.size()) > d.point || d.point > 19)
        return false;
    if (d.point < 19)
        return true;
    std::string whole = d.digits;
    whole.resize(19, '0');
    return whole <= (d.negative ? "9223372036854775808" : "9223372036854775807");
}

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
    const std::string text = d.digits + 'e' + std::to_string(d.point - int(d.digits.size()));
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return d.negative ? -v : v;
}

namespace {

// Magnitudes of digit strings without leading zeros.
bool lessMagnitude(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

void subtractMagnitude(std::string& a, const std::string& b)   // a >= b
{
    std::string padded(a.size() - b.size(), '0');
    padded += b;
    a = subtractDigits(a, padded);
    const size_t lead = a.find_first_not_of('0');
    a.erase(0, lead == std::string::npos ? a.size() : lead);
}

} // namespace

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
        if (remainder == "0")
            remainder.clear();
        char digit = '0';
        while (!lessMagnitude(remainder, b.digits)) {
            subtractMagnitude(remainder, b.digits);
            ++digit;
        }
        q.digits.push_back(digit);
        if (digit != '0' || significantDigits > 0)
            ++significantDigits;
    }
    q.negative = a.negative != b.negative;
    normalise(q);
    if (!q.zero())
        q.negative = a.negative != b.negative;
    return q;
}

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
    return int(d.digits.size()) > 38 ? rounded(d, 38 - d.point) : d;
}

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
    return int(d.digits.size()) <= kRealDigits ? Form::Real : Form::Wide;
}

Decimal wideValue(const void* blob, int bytes)
{
    bool ok = false;
    Decimal d = parseDecimal(QString::fromLatin1(static_cast<const char*>(blob), bytes), u'.', ok);
    if (!ok)
        throw err::invalidNumber();
    return d;
}

QString numberText(const Decimal& d)
{
    if (d.zero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out.append(u'-');
    const int n = int(d.digits.size());
    const int fixedLength = std::max(d.point, 0) + (n > d.point ? 1 + std::max(0, -d.point) + n - std::max(d.point, 0) : 0);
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

Decimal fitNumber(const Decimal& d, int precision, int scale)
{
    if (precision < 0 && scale == -1000)
        return d;
    Decimal r = scale == -1000 ? d : rounded(d, scale);
    if (precision > 0 && !r.zero() && r.point > precision - (scale == -1000 ? 0 : scale))
        throw err::precisionExceeded();
    return r;
}

// -------------------------------------------------------------------- texts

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
