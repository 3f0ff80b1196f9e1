/*
 * Reads and writes dates by a format model of named elements, as Oracle's TO_DATE and
 * TO_CHAR(date) do. parseFormat splits a model into Element records once, matching names
 * case-insensitively but keeping each element's written case. parseDate walks those elements over
 * the input text with a cursor, collecting fields that default from today's clock value, and only
 * builds and checks the Moment once every element has run. formatDate walks the same element list
 * to produce text, and an FM element flips zero or blank padding for every element after it.
 */
#include "data/ora/Values.h"

#include "data/ora/Calendar.h"
#include "data/ora/Errors.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace ora::val {

namespace {

const char* const monthNames[12] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                    "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const monthAbbrevs[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                      "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const dayNames[7] = {"DOMINGO",     "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                 "QUINTA-FEIRA", "SEXTA-FEIRA",  "SÁBADO"};
const char* const dayAbbrevs[7] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
const char* const romanMonths[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// Counts from January 1 with daysFromCivil, so 1 March 2024 gives 31 + 29 + 1 = 61.
int dayOfYear(const Moment& m)
{
    return int(daysFromCivil(m.year, unsigned(m.month), unsigned(m.day)) - daysFromCivil(m.year, 1, 1)) + 1;
}

// A format model element.
enum class El {
    // One kind per element name. AM stands for both AM and PM, and AMDots for both A.M. and P.M.,
    // because the written text decides only the letter case on output.
    Text, Punct, YYYY, SYYYY, YYY, YY, Y, RRRR, RR, MM, MON, MONTH, RM, DDD, DD, D, DY, DAY, HH, HH12, HH24, MI,
    SS, SSSSS, AM, AMDots, FF, J, Q, WW, IW, W, FM, FX
};

// One parsed element. For Text and Punct, text holds the characters to match or copy. For other
// kinds it holds the element as written, which withCase reads to choose capitals.
struct Element {
    El kind;
    QString text;      // Text/Punct: the characters; otherwise the element as written
    // Set to 1..9 only when FF is directly followed by that digit, so "FF3" gives 3 and a bare
    // "FF" keeps 6.
    int ffDigits = 6;
};

// Splits a date format model into its elements, longest name first
// ("MONTH" before "MON", "DDD" before "DD"), without regard to case; the
// element keeps the case it was written in. Punctuation (-/,.;: and blank)
// and "quoted text" stand for themselves. Throws ORA-01821 on anything else
// or on an unclosed quote.
std::vector<Element> parseFormat(const QString& format)
{
    // Entries are tried in order and the first match wins, so any name must come before a shorter
    // name that is its prefix ("SYYYY" before "YYYY", "HH24" before "HH", "SSSSS" before "SS"). A
    // new entry must keep that order.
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
            // Quotes do not nest or escape: the text runs to the next '"'. A '""' gives an empty
            // Text element.
            const int close = format.indexOf(u'"', i + 1);
            if (close < 0)
                throw err::dateFormatNotRecognized();
            out.push_back({El::Text, format.mid(i + 1, close - i - 1)});
            i = close + 1;
            continue;
        }
        // The blank is punctuation too, so a blank in the model becomes its own Punct element.
        if (QStringLiteral("-/,.;: ").contains(c)) {
            out.push_back({El::Punct, QString(c)});
            ++i;
            continue;
        }
        bool matched = false;
        for (const auto& entry : names) {
            const int len = int(std::strlen(entry.name));
            // mid is clamped at the string's end, so a name longer than what is left of the model
            // never matches.
            if (format.mid(i, len).compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
                Element e{entry.kind, format.mid(i, len)};
                i += len;
                // The digit is taken only right after FF. "FF3" stores 3 in ffDigits and keeps
                // "FF3" as its text.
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
        if (!matched)
            throw err::dateFormatNotRecognized();
    }
    return out;
}

// Case of a name written by an element: "MON" -> capitals, "Mon" -> capitalised, "mon" -> small.
QString withCase(const QString& name, const QString& written)
{
    // Two leading capitals mean all capitals, one means capitalised, none means small. For
    // example, with the name "JANEIRO", "MON" gives "JANEIRO", "Mon" gives "Janeiro" and "mon"
    // gives "janeiro". "A.m." counts as capitalised because '.' is not upper case.
    if (written.size() >= 2 && written[0].isUpper() && written[1].isUpper())
        return name;
    if (!written.isEmpty() && written[0].isUpper())
        return name.left(1) + name.mid(1).toLower();
    return name.toLower();
}

QString padded(qint64 value, int width, bool fill)
{
    // Zero-fills to width only when fill is on, and never truncates. So padded(7, 2, true) is "07"
    // and padded(7, 2, false) is "7".
    return fill ? QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) : QString::number(value);
}

} // namespace

// TO_DATE: reads `text` by the format model (the session's DD/MM/RR when
// empty) as Oracle does. Without FX, blanks before numbers and names are
// skipped, punctuation matches any non-alphanumeric character, and numbers
// may be shorter than their element. A text that ends before the model
// leaves the rest at its default: the year and month of today (from the
// clock seam), day 1, midnight. RR and RRRR of two digits take the century
// nearest today. Throws the ORA-018xx error of the first element that does
// not fit (a value out of range, a name not recognised, text left over,
// a day past the month's end), ORA-01821 for a bad model.
Moment parseDate(const QString& text, const QString& formatText)
{
    // The model is parsed before any text is read, so a bad model reports ORA-01821 even when the
    // text is also wrong.
    const std::vector<Element> format = parseFormat(formatText.isEmpty() ? sessionDateFormat() : formatText);
    // Read once, so the default year and month and the RR century all come from the same moment.
    const Moment today = now();
    // -1 marks year, month and day as not read, so the defaults at the end can apply. The time
    // fields start at midnight.
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, micro = 0;
    int dayOfYearValue = -1;
    bool pm = false, hasMeridian = false, twelveHour = false;
    // FX turns strict matching on for every element after it, and nothing turns it off.
    bool fx = false;
    const int n = int(text.size());
    int i = 0;
    // Set when the text runs out before the model. It stops the element loop and skips the check
    // for leftover text.
    bool exhausted = false;

    auto skipBlanks = [&] {
        while (i < n && text[i] == u' ')
            ++i;
    };
    // Reads at most maxDigits ASCII digits; the unicode() < 128 test rejects digits from other
    // scripts. It returns -1 and sets exhausted when the text has ended, and throws when something
    // other than a digit stands there. The cap lets "20240115" split under YYYYMMDD into 2024, 01
    // and 15.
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
    // Chooses the longest name that matches case-insensitively at the cursor, measured in UTF-16
    // units. For the text "MAR", the full names fail because "MARÇO" needs five characters, and
    // the caller then tries the abbreviations, which match "MAR".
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
        // FM changes padding only on output, so parsing ignores it.
        if (e.kind == El::FM)
            continue;
        if (e.kind == El::FX) {
            fx = true;
            continue;
        }
        // Checked after FM and FX, so those still apply. The year, month, day and time fields not
        // yet read keep their defaults.
        if (i >= n) {
            exhausted = true;
            break;
        }
        int digits = 0;
        switch (e.kind) {
        // With FX, the character must be exactly the model's. Without it, any non-alphanumeric
        // character is consumed, and a letter or digit is left for the next element. Under
        // "DD/MM", both "01-02" and "0102" give day 1 and month 2.
        case El::Punct:
            if (fx) {
                if (text[i] != e.text[0])
                    throw err::literalDoesNotMatch();
                ++i;
            } else if (!text[i].isLetterOrNumber()) {
                ++i;
            }
            break;
        // Quoted text is compared without regard to case even under FX, and no blanks are skipped
        // before it.
        case El::Text:
            if (text.mid(i, e.text.size()).compare(e.text, Qt::CaseInsensitive) != 0)
                throw err::literalDoesNotMatch();
            i += int(e.text.size());
            break;
        case El::YYYY: case El::SYYYY: case El::RRRR: {
            const qint64 v = readNumber(4, digits);
            if (v < 0) break;
            // Up to two RRRR digits take the century nearest today, as RR does. With today in
            // 2025, "98" gives 2000 + 98 − 100 = 1998 and "07" gives 2007. Three or four digits
            // are taken as written.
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
            // A two-digit RR is placed in the century nearest today. With today in 2075, "10"
            // gives 2000 + 10 + 100 = 2110 and "80" gives 2080. More digits are taken as the full
            // year.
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
            // Without FX, up to four digits are read so that a full year is also accepted. With
            // FX, at most the element's width is read.
            const qint64 v = readNumber(fx ? width : 4, digits);
            if (v < 0) break;
            // Short values replace the last width digits of today's year. With today in 2025, YY
            // "7" gives 2007 and YYY "12" gives 2012, while YY "1999" gives 1999.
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
            // Both MON and MONTH accept either the full name or the abbreviation, with full names
            // tried first.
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
            // Only 1..31 is checked here. A day past the month's end fails later, once the year
            // and month are known.
            if (v < 1 || v > 31)
                throw err::dayOfMonthRange();
            day = int(v);
            break;
        }
        case El::DDD: {
            const qint64 v = readNumber(3, digits);
            if (v < 0) break;
            // Range-checked only at the end, against the year finally chosen. A value of 0 is
            // treated as not given.
            dayOfYearValue = int(v);
            break;
        }
        case El::D: {
            // The digit is consumed, and its value plays no part in the result.
            const qint64 v = readNumber(1, digits);
            if (v < 0) break;
            break;
        }
        case El::DY: case El::DAY: {
            int index = -1;
            // The weekday name is consumed, and it plays no part in the result.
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
            // Tells the code after the loop to turn the hour from a 12-hour value, with its
            // meridian, into 0..23.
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
            // Sets hour, minute and second together, so it overrides HH, MI and SS read before it,
            // and later ones override it. For example, 3725 gives 01:02:05.
            hour = int(v / 3600);
            minute = int(v / 60 % 60);
            second = int(v % 60);
            break;
        }
        case El::FF: {
            const qint64 v = readNumber(9, digits);
            if (v < 0) break;
            // Scaled by the number of digits read, so "5" is 0.5 (500000 µs) and "1234567" rounds
            // to 123457 µs.
            double fraction = double(v);
            for (int k = 0; k < digits; ++k)
                fraction /= 10;
            micro = int(std::llround(fraction * 1e6));
            // Rounding can reach one whole second, for example .9999999 gives 1000000, so the
            // value is held at 999999.
            if (micro >= 1000000)
                micro = 999999;
            break;
        }
        case El::AM: case El::AMDots: {
            if (!fx)
                skipBlanks();
            // Either element accepts any of AM, PM, A.M. and P.M. in any case, whichever form the
            // model wrote.
            const QString rest = text.mid(i, 4).toUpper();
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
            // J values are moved by 2440588 into the day count fromDayNumber takes. A later DD or
            // MM element still overrides the day or month.
            const Moment m = fromDayNumber(double(v - 2440588));
            year = m.year;
            month = m.month;
            day = m.day;
            break;
        }
        default:
            // Reached by Q, WW, IW and W, which TO_DATE does not read.
            throw err::dateFormatNotRecognized();
        }
    }
    // Trailing blanks are allowed even under FX.
    skipBlanks();
    if (!exhausted && i < n)
        throw err::pictureEndsBefore();
    // For example, "3 PM" gives 15, "12 PM" stays 12, and "12 AM" gives 0, as does "12" with no
    // meridian.
    if (twelveHour) {
        if (hasMeridian && pm && hour < 12)
            hour += 12;
        else if (hour == 12 && (!hasMeridian || !pm))
            hour = 0;
    }
    Moment m;
    m.year = year > 0 ? year : today.year;
    // A day of the year takes precedence over any month and day read. With the year 2024, DDD 60
    // gives 29 February, while 366 with the year 2023 throws.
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
    // Checked after the defaults apply, so a year taken from today also passes through this check.
    if (m.year < 1 || m.year > 9999)
        throw err::yearOutOfRange();
    // Catches dates such as 31/04 or 30/02, which passed the 1..31 check of DD.
    if (m.day > daysInMonth(m.year, m.month))
        throw err::dateNotValidForMonth();
    m.hour = hour;
    m.minute = minute;
    m.second = second;
    m.micro = micro;
    return m;
}

// TO_CHAR(date): writes `m` by the format model (the session's DD/MM/RR
// when empty), names in Portuguese and in the case of the element as
// written, numbers zero-padded and names blank-padded to their width until
// an FM turns the filling off (a second FM turns it on again). Assumes a
// valid moment (as parseStored and the date functions give). Throws
// ORA-01821 only for a bad model.
QString formatDate(const Moment& m, const QString& formatText)
{
    const std::vector<Element> format = parseFormat(formatText.isEmpty() ? sessionDateFormat() : formatText);
    QString out;
    bool fill = true;
    for (const Element& e : format) {
        switch (e.kind) {
        case El::FM:
            // Each FM flips the padding, so "FMDD/FMMM" pads MM again.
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
            // In fill mode a blank holds the sign's place before the year.
            out += (fill ? QStringLiteral(" ") : QString()) + padded(m.year, 4, fill);
            break;
        case El::YYY:
            // Keeps only the last digits, so 2025 gives "025" for YYY and "25" for YY.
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
            // MON and DY are not blank-padded; MONTH, DAY and RM are.
            out += withCase(QString::fromUtf8(monthAbbrevs[m.month - 1]), e.text);
            break;
        case El::MONTH: {
            QString name = withCase(QString::fromUtf8(monthNames[m.month - 1]), e.text);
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
            // Uses the same count as parseDate's DDD, so 1 March 2024 prints "061".
            out += padded(dayOfYear(m), 3, fill);
            break;
        case El::D:
            // The value is one more than weekday's index into dayNames, so the first name in
            // dayNames prints 1.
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
            // Maps hours 0 and 12 to 12, and 13 to 1.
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
            // Only the hour chooses AM or PM; the written element sets only the case. So "pm" at
            // 09:00 prints "am".
            out += withCase(m.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), e.text);
            break;
        case El::AMDots:
            out += withCase(m.hour < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), e.text);
            break;
        case El::FF: {
            // Six microsecond digits plus three zeros, so FF7..FF9 end in zeros. FF3 of 123456
            // prints "123". FM does not affect FF.
            QString digits = QStringLiteral("%1").arg(m.micro, 6, 10, QLatin1Char('0')) + QStringLiteral("000");
            out += digits.left(e.ffDigits);
            break;
        }
        case El::J:
            // The same 2440588 shift as parseDate's J, in the other direction.
            out += padded(daysFromCivil(m.year, unsigned(m.month), unsigned(m.day)) + 2440588, 7, fill);
            break;
        case El::Q:
            // Months 1–3 give 1 and months 10–12 give 4.
            out += QString::number((m.month - 1) / 3 + 1);
            break;
        case El::WW:
            // Weeks counted from January 1: days 1–7 of the year give 1 and day 8 gives 2.
            out += padded((dayOfYear(m) - 1) / 7 + 1, 2, fill);
            break;
        case El::W:
            // Weeks counted from the month's first day: days 1–7 give 1 and days 29–31 give 5.
            out += QString::number((m.day - 1) / 7 + 1);
            break;
        case El::IW: {
            const int wd = (weekday(m) + 6) % 7;   // Monday = 0
            // floor drops the time of day. Then the date moves to the Thursday of its Monday-based
            // week, so the ISO week is found from that Thursday's day of the year.
            const double thursday = std::floor(dayNumber(m)) - wd + 3;
            const Moment t = fromDayNumber(thursday);
            // This is the ceiling of the day of the year over seven: a Thursday on day 3 gives
            // week 1 and one on day 8 gives week 2.
            const int week = dayOfYear(t) / 7 + ((dayOfYear(t) % 7) ? 1 : 0);
            out += padded(week, 2, fill);
            break;
        }
        }
    }
    return out;
}

} // namespace ora::val
