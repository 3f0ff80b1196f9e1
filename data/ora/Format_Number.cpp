#include "data/ora/Values.h"

#include "data/ora/Errors.h"

namespace ora::val {

// TO_CHAR(number, format): the value rounded to the model's decimal places
// and right-aligned on its digit slots, with the session's separators for
// G and D (dot and comma) and the written ones for ',' and '.'. The sign
// takes a place before the first digit unless S or MI place it; FM drops
// the padding. A value with more integer digits than slots gives '#'
// (one more than the model's digits and separators). Throws ORA-01481 for
// a model with a character it does not know or two decimal markers.
QString formatNumber(const Decimal& value, const QString& formatText)
{
    // Supports 9 0 , . G D S MI FM $ and a trailing or leading sign.
    QString f = formatText.toUpper();
    bool fm = false;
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
    int firstZero = -1;
    for (int k = 0; k < intPart.size(); ++k)
        if (intPart[k] == u'9' || intPart[k] == u'0') {
            if (intPart[k] == u'0' && firstZero < 0)
                firstZero = intSlots;
            ++intSlots;
        }
    const int fracSlots = int(fracPart.count(u'9') + fracPart.count(u'0'));
    const Decimal r = rounded(value, fracSlots);
    // integer digits of the rounded value
    std::string intDigits;
    for (int k = 0; k < r.point; ++k)
        intDigits.push_back(k < int(r.digits.size()) ? r.digits[size_t(k)] : '0');
    if (int(intDigits.size()) > intSlots) {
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
        fracOut.append(f[decimalAt] == u'D' ? u',' : u'.');
        int k = 0;
        for (QChar c : fracPart) {
            if (c == u'9' || c == u'0') {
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

} // namespace ora::val
