#include "data/ora/Functions.h"

#include "data/ora/Clock.h"
#include "data/ora/Errors.h"
#include "data/ora/Function_Bodies.h"
#include "data/ora/Function_Table.h"
#include "data/ora/Values.h"
#include "data/ora/Catalog.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include <cmath>

namespace ora {

namespace {

using val::Decimal;

// ------------------------------------------------------------------ helpers

QString text(sqlite3_value* v)
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return data ? QString::fromUtf8(data, sqlite3_value_bytes(v)) : QString();
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool isNumber(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_BLOB;
}

Decimal number(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return val::fromInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return val::fromDouble(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return val::wideValue(sqlite3_value_blob(v), sqlite3_value_bytes(v));
    default:
        return val::parseNumber(text(v));
    }
}

double real(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return double(sqlite3_value_int64(v));
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return val::toDouble(number(v));
}

qint64 integer(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    const Decimal d = val::truncated(number(v), 0);
    if (!val::fitsInteger(d))
        return d.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return val::toInteger(d);
}

val::Moment moment(sqlite3_value* v)
{
    val::Moment m;
    if (!val::parseStored(text(v), m))
        throw err::literalDoesNotMatch();
    return m;
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultDouble(sqlite3_context* ctx, double value)
{
    if (!std::isfinite(value))
        throw err::numericOverflow();
    resultNumber(ctx, val::fromDouble(value));
}

void resultMoment(sqlite3_context* ctx, const val::Moment& m)
{
    const QByteArray utf8 = val::storedText(m).toLatin1();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Oracle's text of any scalar: numbers without format, texts as they are.
QString asText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return val::numberText(val::fromInteger(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: case SQLITE_BLOB:
        return val::numberText(number(v));
    case SQLITE_NULL:
        return QString();
    default:
        return text(v);
    }
}

void resultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// Nothing may unwind through SQLite's C frames: every failure of a function
// becomes the function's error result.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body) noexcept
{
    try {
        body();
    } catch (const Error& e) {
        resultError(ctx, e.text());
    } catch (const lite::Failure& f) {
        resultError(ctx, f.text);
        sqlite3_result_error_code(ctx, f.code);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (...) {
        resultError(ctx, err::internal(QStringLiteral("function")).text());
    }
}

// Oracle's rule for most scalar functions: a null argument gives a null
// result. Only the first `checked` arguments count; those after them are
// modes or options the body reads itself.
template <typename F>
void nullIfNull(sqlite3_context* ctx, sqlite3_value** argv, int checked, F&& body)
{
    guarded(ctx, [&] {
        for (int i = 0; i < checked; ++i)
            if (isNull(argv[i])) {
                sqlite3_result_null(ctx);
                return;
            }
        body();
    });
}

} // namespace

// The bodies the function table names (Function_Bodies.h).
#define ORA_FN(name) \
    void body::name(sqlite3_context* ctx, [[maybe_unused]] int argc, [[maybe_unused]] sqlite3_value** argv)

// -------------------------------------------------------------- conversions

ORA_FN(fnNum)
{
    nullIfNull(ctx, argv, 1, [&] {
        if (isNumber(argv[0]))
            sqlite3_result_value(ctx, argv[0]);
        else
            resultNumber(ctx, val::parseNumber(text(argv[0])));
    });
}

ORA_FN(fnToNumber)
{
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        QString s = text(argv[0]);
        if (argc > 1) {
            const QString format = text(argv[1]).toUpper();
            const bool pointDecimal = format.contains(u'.');
            QString cleaned;
            for (QChar c : s) {
                if (c == u'$')
                    continue;
                if (pointDecimal ? c == u',' : c == u'.')
                    continue;   // group separators
                cleaned.append(pointDecimal && c == u'.' ? u',' : c);
            }
            s = cleaned;
        }
        resultNumber(ctx, val::parseNumber(s));
    });
}

ORA_FN(fnDate)   // a text in the session's date format
{
    nullIfNull(ctx, argv, 1, [&] {
        resultMoment(ctx, val::parseDate(asText(argv[0]), QString()));
    });
}

ORA_FN(fnToDate)
{
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        resultMoment(ctx, val::parseDate(asText(argv[0]), argc > 1 ? text(argv[1]) : QString()));
    });
}

ORA_FN(fnDateLiteral)   // DATE 'YYYY-MM-DD' and TIMESTAMP 'YYYY-MM-DD HH24:MI:SS[.FF]'
{
    guarded(ctx, [&] {
        const QString s = text(argv[0]).trimmed();
        const bool stamp = sqlite3_value_int(argv[1]) != 0;
        val::Moment m;
        if (!stamp) {
            static const QRegularExpression shape(QStringLiteral("^-?\\d{1,4}-\\d{1,2}-\\d{1,2}$"));
            if (!shape.match(s).hasMatch())
                throw err::literalDoesNotMatch();
            m = val::parseDate(s, QStringLiteral("FXYYYY-MM-DD"));
        } else {
            m = val::parseDate(s, s.contains(u'.') ? QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF")
                                                   : QStringLiteral("YYYY-MM-DD HH24:MI:SS"));
        }
        resultMoment(ctx, m);
    });
}

ORA_FN(fnText)   // number or text to text
{
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT || isNull(argv[0]))
            sqlite3_result_value(ctx, argv[0]);
        else
            resultText(ctx, asText(argv[0]));
    });
}

ORA_FN(fnDateText)   // a stored date in a format (the session's by default)
{
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        resultText(ctx, val::formatDate(moment(argv[0]), argc > 1 ? text(argv[1]) : QString()));
    });
}

ORA_FN(fnNumberText)   // TO_CHAR(number, format)
{
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        if (argc == 1)
            resultText(ctx, asText(argv[0]));
        else
            resultText(ctx, val::formatNumber(number(argv[0]), text(argv[1])));
    });
}

ORA_FN(fnConcat)
{
    guarded(ctx, [&] {
        QString out;
        for (int i = 0; i < argc; ++i)
            out += asText(argv[i]);
        resultText(ctx, out);
    });
}

// The value stored into a column: converted, checked and rounded as the
// column's type demands. Arguments: value, kind (Put), p1 and p2 (a text's
// length and whether it counts characters rather than bytes; a number's
// precision and scale), not-null mode (0 none, 1 on insert, 2 on update),
// and the column's path for the messages. An empty text is null. Results in
// the column's stored form; fails with ORA-01400/01407 (null), ORA-12899
// (too long), ORA-01438 (too many digits), ORA-01722/01861 (not a number
// or date).
ORA_FN(fnPut)
{
    guarded(ctx, [&] {
        sqlite3_value* v = argv[0];
        const Put kind = Put(sqlite3_value_int(argv[1]));
        const int p1 = sqlite3_value_int(argv[2]);
        const int p2 = sqlite3_value_int(argv[3]);
        const int notNull = sqlite3_value_int(argv[4]);
        auto path = [&] { return text(argv[5]); };
        const int type = sqlite3_value_type(v);
        const bool empty = type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
        if (empty) {
            if (notNull == 1)
                throw err::cannotInsertNull(path());
            if (notNull == 2)
                throw err::cannotUpdateToNull(path());
            sqlite3_result_null(ctx);
            return;
        }
        switch (kind) {
        case Put::Varchar2: case Put::Char: case Put::Clob: {
            if (type == SQLITE_TEXT && kind != Put::Char) {
                if (kind == Put::Varchar2) {
                    const int bytes = sqlite3_value_bytes(v);
                    if (bytes > p1) {
                        const qint64 actual = p2 ? text(v).size() : bytes;
                        if (actual > p1)
                            throw err::tooLarge(path(), actual, p1);
                    }
                }
                sqlite3_result_value(ctx, v);
                return;
            }
            QString s = asText(v);
            if (kind != Put::Clob) {
                const qint64 actual = p2 ? s.size() : val::byteLength(s);
                if (actual > p1)
                    throw err::tooLarge(path(), actual, p1);
                if (kind == Put::Char)
                    s += QString(int(p1 - actual), u' ');
            }
            resultText(ctx, s);
            return;
        }
        case Put::Number: case Put::Float: {
            if (type == SQLITE_INTEGER && (p2 >= 0 || p2 == kNoScale)) {
                const qint64 i = sqlite3_value_int64(v);
                if (p1 > 0) {
                    const int allowed = p1 - (p2 == kNoScale ? 0 : p2);
                    const quint64 magnitude = i < 0 ? quint64(0) - quint64(i) : quint64(i);
                    int digits = 0;
                    for (quint64 m = magnitude; m; m /= 10)
                        ++digits;
                    if (digits > allowed)
                        throw err::precisionExceeded();
                }
                sqlite3_result_int64(ctx, i);
                return;
            }
            const Decimal d = type == SQLITE_TEXT ? val::parseNumber(text(v)) : number(v);
            resultNumber(ctx, kind == Put::Float ? d : val::fitNumber(d, p1, p2));
            return;
        }
        case Put::Date: case Put::Timestamp: {
            val::Moment m = moment(v);
            if (kind == Put::Date)
                m.micro = 0;
            resultMoment(ctx, m);
            return;
        }
        }
    });
}

namespace {

// Oracle's order of two NUMBERs in any of their stored forms: -1, 0 or 1.
int numberOrder(sqlite3_value* a, sqlite3_value* b)
{
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
        const qint64 x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return val::compared(number(a), number(b));
}

// MIN and MAX of NUMBERs in Oracle's order: SQLite's own puts every wide
// NUMBER (a blob) above every INTEGER and REAL.
struct Extreme {
    sqlite3_value* value;
};

template <int Sign>
void extremeStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return;
    auto* x = static_cast<Extreme*>(sqlite3_aggregate_context(ctx, sizeof(Extreme)));
    if (!x) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    guarded(ctx, [&] {
        if (x->value) {
            if (numberOrder(argv[0], x->value) * Sign <= 0)
                return;
            sqlite3_value_free(x->value);
            x->value = nullptr;
        }
        x->value = sqlite3_value_dup(argv[0]);
        if (!x->value)
            throw std::bad_alloc();
    });
}

void extremeFinal(sqlite3_context* ctx)
{
    auto* x = static_cast<Extreme*>(sqlite3_aggregate_context(ctx, 0));
    if (x && x->value) {
        sqlite3_result_value(ctx, x->value);
        sqlite3_value_free(x->value);
        x->value = nullptr;
    } else {
        sqlite3_result_null(ctx);
    }
}

// The single value of a scalar subquery; a second row is Oracle's ORA-01427.
struct One {
    bool seen;
    sqlite3_value* value;
};

} // namespace

void body::minStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extremeStep<-1>(ctx, argc, argv); }
void body::maxStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extremeStep<1>(ctx, argc, argv); }
void body::extremeLast(sqlite3_context* ctx) { extremeFinal(ctx); }

void body::oneStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* one = static_cast<One*>(sqlite3_aggregate_context(ctx, sizeof(One)));
    if (!one)
        return;
    if (one->seen) {
        const QByteArray utf8 = err::singleRowSubquery().text().toUtf8();
        sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
        return;
    }
    one->seen = true;
    one->value = sqlite3_value_dup(argv[0]);
}

void body::oneFinal(sqlite3_context* ctx)
{
    auto* one = static_cast<One*>(sqlite3_aggregate_context(ctx, 0));
    if (one && one->seen && one->value) {
        sqlite3_result_value(ctx, one->value);
        sqlite3_value_free(one->value);
    } else {
        sqlite3_result_null(ctx);
    }
}

namespace {

// SUM and AVG of NUMBERs, exact: whole numbers add up in 64 bits until they
// overflow or a fraction arrives, then in decimal.
struct Sum {
    qint64 count;
    qint64 whole;
    Decimal* exact;
};

} // namespace

void body::sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(ctx, sizeof(Sum)));
        if (!sum)
            throw std::bad_alloc();
        if (isNull(argv[0]))
            return;
        ++sum->count;
        if (!sum->exact && sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
            qint64 next = 0;
            if (!__builtin_add_overflow(sum->whole, sqlite3_value_int64(argv[0]), &next)) {
                sum->whole = next;
                return;
            }
        }
        if (!sum->exact)
            sum->exact = new Decimal(val::fromInteger(sum->whole));
        *sum->exact = val::added(*sum->exact, number(argv[0]));
    });
}

namespace {

void sumFinal(sqlite3_context* ctx, bool average)
{
    auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(ctx, 0));
    guarded(ctx, [&] {
        if (!sum || sum->count == 0) {
            sqlite3_result_null(ctx);
            return;
        }
        const Decimal total = sum->exact ? *sum->exact : val::fromInteger(sum->whole);
        resultNumber(ctx, average ? val::divided(total, val::fromInteger(sum->count)) : total);
    });
    if (sum)
        delete sum->exact;
}

} // namespace

void body::sumTotal(sqlite3_context* ctx) { sumFinal(ctx, false); }
void body::sumAverage(sqlite3_context* ctx) { sumFinal(ctx, true); }

// --------------------------------------------------------------------- text

ORA_FN(fnUpper)
{
    nullIfNull(ctx, argv, 1, [&] { resultText(ctx, asText(argv[0]).toUpper()); });
}

ORA_FN(fnLower)
{
    nullIfNull(ctx, argv, 1, [&] { resultText(ctx, asText(argv[0]).toLower()); });
}

ORA_FN(fnInitcap)
{
    nullIfNull(ctx, argv, 1, [&] {
        QString s = asText(argv[0]);
        bool start = true;
        for (QChar& c : s) {
            if (c.isLetterOrNumber()) {
                c = start ? c.toUpper() : c.toLower();
                start = false;
            } else {
                start = true;
            }
        }
        resultText(ctx, s);
    });
}

ORA_FN(fnSubstr)
{
    nullIfNull(ctx, argv, argc, [&] {
        const QString s = asText(argv[0]);
        qint64 pos = integer(argv[1]);
        const qint64 n = s.size();
        if (pos == 0)
            pos = 1;
        if (pos < 0)
            pos = n + pos + 1;
        if (pos < 1 || pos > n) {
            sqlite3_result_null(ctx);
            return;
        }
        qint64 len = n - pos + 1;
        if (argc > 2) {
            const qint64 wanted = integer(argv[2]);
            if (wanted < 1) {
                sqlite3_result_null(ctx);
                return;
            }
            len = std::min(len, wanted);
        }
        resultText(ctx, s.mid(int(pos - 1), int(len)));
    });
}

ORA_FN(fnInstr)
{
    nullIfNull(ctx, argv, argc, [&] {
        const QString s = asText(argv[0]);
        const QString sub = asText(argv[1]);
        const qint64 pos = argc > 2 ? integer(argv[2]) : 1;
        const qint64 occurrence = argc > 3 ? integer(argv[3]) : 1;
        if (pos == 0 || occurrence < 1) {
            if (occurrence < 1)
                throw err::argumentOutOfRange(QString::number(occurrence));
            sqlite3_result_int64(ctx, 0);
            return;
        }
        qint64 found = 0;
        qint64 count = 0;
        if (pos > 0) {
            qint64 from = pos - 1;
            while (from <= s.size()) {
                const qint64 at = s.indexOf(sub, from);
                if (at < 0)
                    break;
                if (++count == occurrence) {
                    found = at + 1;
                    break;
                }
                from = at + 1;
            }
        } else {
            qint64 from = s.size() + pos;
            while (from >= 0) {
                const qint64 at = s.lastIndexOf(sub, from);
                if (at < 0)
                    break;
                if (++count == occurrence) {
                    found = at + 1;
                    break;
                }
                from = at - 1;
            }
        }
        sqlite3_result_int64(ctx, found);
    });
}

ORA_FN(fnLength)
{
    nullIfNull(ctx, argv, 1, [&] { sqlite3_result_int64(ctx, asText(argv[0]).size()); });
}

ORA_FN(fnLengthb)
{
    nullIfNull(ctx, argv, 1, [&] { sqlite3_result_int64(ctx, val::byteLength(asText(argv[0]))); });
}

// trim(s, set, mode): mode 0 both ends, 1 leading, 2 trailing
ORA_FN(fnTrim)
{
    nullIfNull(ctx, argv, 2, [&] {
        const QString s = asText(argv[0]);
        const QString set = asText(argv[1]);
        const int mode = sqlite3_value_int(argv[2]);
        int begin = 0, end = int(s.size());
        if (mode != 2)
            while (begin < end && set.contains(s[begin]))
                ++begin;
        if (mode != 1)
            while (end > begin && set.contains(s[end - 1]))
                --end;
        resultText(ctx, s.mid(begin, end - begin));
    });
}

namespace {

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    nullIfNull(ctx, argv, argc, [&] {
        const QString s = asText(argv[0]);
        const qint64 n = integer(argv[1]);
        const QString fill = argc > 2 ? asText(argv[2]) : QStringLiteral(" ");
        if (n < 1 || n > 32767) {
            sqlite3_result_null(ctx);
            return;
        }
        if (s.size() >= n) {
            resultText(ctx, s.left(int(n)));
            return;
        }
        QString padding;
        while (padding.size() < n - s.size())
            padding += fill;
        padding.truncate(int(n - s.size()));
        resultText(ctx, left ? padding + s : s + padding);
    });
}

} // namespace

ORA_FN(fnLpad) { pad(ctx, argc, argv, true); }
ORA_FN(fnRpad) { pad(ctx, argc, argv, false); }

ORA_FN(fnReplace)
{
    nullIfNull(ctx, argv, 1, [&] {
        QString s = asText(argv[0]);
        const QString from = asText(argv[1]);
        const QString to = argc > 2 ? asText(argv[2]) : QString();
        if (!from.isEmpty())
            s.replace(from, to);
        resultText(ctx, s);
    });
}

ORA_FN(fnTranslate)
{
    nullIfNull(ctx, argv, 3, [&] {
        const QString s = asText(argv[0]);
        const QString from = asText(argv[1]);
        const QString to = asText(argv[2]);
        QString out;
        for (QChar c : s) {
            const qsizetype at = from.indexOf(c);
            if (at < 0)
                out.append(c);
            else if (at < to.size())
                out.append(to[at]);
        }
        resultText(ctx, out);
    });
}

ORA_FN(fnChr)
{
    nullIfNull(ctx, argv, 1, [&] {
        const qint64 code = integer(argv[0]);
        if (code < 0 || code > 0x10FFFF)
            throw err::invalidNumber();
        resultText(ctx, code == 0 ? QString(QChar(0)) : QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
    });
}

ORA_FN(fnAscii)
{
    nullIfNull(ctx, argv, 1, [&] {
        const QString s = asText(argv[0]);
        const QByteArray utf8 = s.left(1).toUtf8();
        qint64 code = 0;
        for (char c : utf8)
            code = code * 256 + static_cast<unsigned char>(c);
        sqlite3_result_int64(ctx, code);
    });
}

ORA_FN(fnPadChar)   // a text padded with blanks, for blank-padded comparison with CHAR columns
{
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        QString s = text(argv[0]);
        const int n = sqlite3_value_int(argv[1]);
        if (val::byteLength(s) < n) {
            while (val::byteLength(s) < n)
                s.append(u' ');
        } else {
            while (s.endsWith(u' ') && val::byteLength(s) > n)
                s.chop(1);
        }
        resultText(ctx, s);
    });
}

// ------------------------------------------------------------------ numbers

namespace {

void roundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round)
{
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        const Decimal d = number(argv[0]);
        const qint64 places = argc > 1 ? integer(argv[1]) : 0;
        const int scale = int(std::clamp<qint64>(places, -130, 130));
        resultNumber(ctx, round ? val::rounded(d, scale) : val::truncated(d, scale));
    });
}

} // namespace

ORA_FN(fnRound) { roundOrTrunc(ctx, argc, argv, true); }
ORA_FN(fnTrunc) { roundOrTrunc(ctx, argc, argv, false); }

namespace {

void dateUnit(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round)
{
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        const val::Moment m = moment(argv[0]);
        const QString unit = argc > 1 ? text(argv[1]) : QString();
        resultMoment(ctx, round ? val::roundDate(m, unit) : val::truncDate(m, unit));
    });
}

} // namespace

ORA_FN(fnRoundDate) { dateUnit(ctx, argc, argv, true); }
ORA_FN(fnTruncDate) { dateUnit(ctx, argc, argv, false); }

ORA_FN(fnDiv)
{
    nullIfNull(ctx, argv, 2, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            const qint64 x = sqlite3_value_int64(argv[0]), y = sqlite3_value_int64(argv[1]);
            if (y != 0 && y != -1 && x % y == 0) {
                sqlite3_result_int64(ctx, x / y);
                return;
            }
        }
        const Decimal b = number(argv[1]);
        if (b.zero())
            throw err::divisorZero();
        resultNumber(ctx, val::divided(number(argv[0]), b));
    });
}

namespace {

// + - * of Oracle's NUMBER: exact on decimals, not on binary fractions.
void arithmetic(sqlite3_context* ctx, sqlite3_value** argv, char op)
{
    nullIfNull(ctx, argv, 2, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            const qint64 x = sqlite3_value_int64(argv[0]), y = sqlite3_value_int64(argv[1]);
            qint64 r = 0;
            const bool overflow = op == '+' ? __builtin_add_overflow(x, y, &r)
                                  : op == '-' ? __builtin_sub_overflow(x, y, &r)
                                              : __builtin_mul_overflow(x, y, &r);
            if (!overflow) {
                sqlite3_result_int64(ctx, r);
                return;
            }
        }
        const Decimal a = number(argv[0]);
        Decimal b = number(argv[1]);
        if (op == '-')
            b.negative = !b.negative && !b.zero();
        const Decimal r = op == '*' ? val::multiplied(a, b) : val::added(a, b);
        if (!r.zero() && r.point > 126)
            throw err::numericOverflow();
        resultNumber(ctx, r);
    });
}

} // namespace

ORA_FN(fnAdd) { arithmetic(ctx, argv, '+'); }
ORA_FN(fnSub) { arithmetic(ctx, argv, '-'); }
ORA_FN(fnMul) { arithmetic(ctx, argv, '*'); }

ORA_FN(fnMod)
{
    nullIfNull(ctx, argv, 2, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            const qint64 x = sqlite3_value_int64(argv[0]), y = sqlite3_value_int64(argv[1]);
            sqlite3_result_int64(ctx, y == 0 ? x : (y == -1 ? 0 : x % y));
            return;
        }
        const Decimal x = number(argv[0]), y = number(argv[1]);
        if (y.zero()) {
            resultNumber(ctx, x);
            return;
        }
        Decimal whole = val::multiplied(y, val::truncated(val::divided(x, y), 0));
        whole.negative = !whole.negative && !whole.zero();
        resultNumber(ctx, val::added(x, whole));
    });
}

namespace {

// FLOOR and CEIL: the whole number at or below (above) the value.
void wholeNumber(sqlite3_context* ctx, sqlite3_value** argv, bool up)
{
    nullIfNull(ctx, argv, 1, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        const Decimal d = number(argv[0]);
        Decimal r = val::truncated(d, 0);
        if (val::compared(r, d) != 0 && d.negative != up)
            r = val::added(r, val::fromInteger(up ? 1 : -1));
        resultNumber(ctx, r);
    });
}

} // namespace

ORA_FN(fnFloor) { wholeNumber(ctx, argv, false); }
ORA_FN(fnCeil) { wholeNumber(ctx, argv, true); }

namespace {

void math(sqlite3_context* ctx, sqlite3_value** argv, double (*f)(double))
{
    nullIfNull(ctx, argv, 1, [&] { resultDouble(ctx, f(real(argv[0]))); });
}

} // namespace

ORA_FN(fnExp) { math(ctx, argv, [](double x) { return std::exp(x); }); }

ORA_FN(fnNeg)
{
    nullIfNull(ctx, argv, 1, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) != std::numeric_limits<qint64>::min()) {
            sqlite3_result_int64(ctx, -sqlite3_value_int64(argv[0]));
            return;
        }
        Decimal d = number(argv[0]);
        d.negative = !d.negative && !d.zero();
        resultNumber(ctx, d);
    });
}

// Oracle's order of two NUMBERs: -1, 0 or 1.
ORA_FN(fnCompare)
{
    nullIfNull(ctx, argv, 2, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            const qint64 x = sqlite3_value_int64(argv[0]), y = sqlite3_value_int64(argv[1]);
            sqlite3_result_int(ctx, x < y ? -1 : x > y ? 1 : 0);
            return;
        }
        sqlite3_result_int(ctx, val::compared(number(argv[0]), number(argv[1])));
    });
}

namespace {

// GREATEST and LEAST of NUMBERs: null when any argument is null.
template <int Sign>
void extremeOf(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    nullIfNull(ctx, argv, argc, [&] {
        int best = 0;
        for (int i = 1; i < argc; ++i)
            if (numberOrder(argv[i], argv[best]) * Sign > 0)
                best = i;
        sqlite3_result_value(ctx, argv[best]);
    });
}

} // namespace

ORA_FN(fnGreatest) { extremeOf<1>(ctx, argc, argv); }
ORA_FN(fnLeast) { extremeOf<-1>(ctx, argc, argv); }

// A key whose byte order, SQLite's order of blobs, is the order of the
// NUMBERs: ORDER BY over NUMBERs wider than SQLite's INTEGER and REAL. The
// sign, then the place of the point, then the digits, all three turned
// around for a negative number, which ends in a byte above every digit so
// that a longer one sorts first.
ORA_FN(fnSortKey)
{
    nullIfNull(ctx, argv, 1, [&] {
        Decimal d = number(argv[0]);
        const size_t leading = d.digits.find_first_not_of('0');
        if (leading == std::string::npos) {
            sqlite3_result_blob(ctx, "\x02", 1, SQLITE_STATIC);
            return;
        }
        d.digits.erase(0, leading);
        d.point -= int(leading);
        d.digits.erase(d.digits.find_last_not_of('0') + 1);
        const int place = std::clamp(d.point, -32767, 32767) + 32768;
        const int exponent = d.negative ? 65535 - place : place;
        std::string key;
        key.reserve(d.digits.size() + 4);
        key += d.negative ? '\x01' : '\x03';
        key += char(exponent >> 8);
        key += char(exponent & 0xff);
        for (const char c : d.digits)
            key += d.negative ? char('9' - c + '0') : c;
        if (d.negative)
            key += '\xff';
        sqlite3_result_blob(ctx, key.data(), int(key.size()), SQLITE_TRANSIENT);
    });
}

ORA_FN(fnAbs)
{
    nullIfNull(ctx, argv, 1, [&] {
        Decimal d = number(argv[0]);
        d.negative = false;
        resultNumber(ctx, d);
    });
}

ORA_FN(fnSign)
{
    nullIfNull(ctx, argv, 1, [&] {
        const Decimal d = number(argv[0]);
        sqlite3_result_int64(ctx, d.zero() ? 0 : d.negative ? -1 : 1);
    });
}

ORA_FN(fnSqrt)
{
    nullIfNull(ctx, argv, 1, [&] {
        const double x = real(argv[0]);
        if (x < 0)
            throw err::argumentOutOfRange(asText(argv[0]));
        resultDouble(ctx, std::sqrt(x));
    });
}

ORA_FN(fnLn)
{
    nullIfNull(ctx, argv, 1, [&] {
        const double x = real(argv[0]);
        if (x <= 0)
            throw err::argumentOutOfRange(asText(argv[0]));
        resultDouble(ctx, std::log(x));
    });
}

ORA_FN(fnPower)
{
    nullIfNull(ctx, argv, 2, [&] {
        resultDouble(ctx, std::pow(real(argv[0]), real(argv[1])));
    });
}

// -------------------------------------------------------------------- dates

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
        if (!(a.day == b.day || (lastA && lastB))) {
            const double secondsA = a.hour * 3600 + a.minute * 60 + a.second;
            const double secondsB = b.hour * 3600 + b.minute * 60 + b.second;
            months += ((a.day - b.day) + (secondsA - secondsB) / 86400.0) / 31.0;
        }
        resultDouble(ctx, months);
    });
}

// ---------------------------------------------------------------- sequences

// ora_nextval(sequence, place): one value per row however many places of the
// statement name it. SQLite evaluates each place once per row, so a place
// that asks a second time belongs to the next row.
ORA_FN(fnNextval)
{
    auto* session = static_cast<Session*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        const qint64 id = sqlite3_value_int64(argv[0]);
        const int place = sqlite3_value_int(argv[1]);
        QSet<int>& places = session->rowPlaces[id];
        if (session->advanced.contains(id) && !places.contains(place)) {
            places.insert(place);
            sqlite3_result_int64(ctx, session->currval.value(id));
            return;
        }
        places = {place};
        if (!session->readSequence)
            session->readSequence = lite::Statement(
                session->db, "SELECT s.next_value, s.last_number, s.increment_by, s.min_value, s.max_value,"
                             " s.cycle_flag, s.cache_size, o.name FROM _ora_sequences s"
                             " JOIN _ora_objects o ON o.id = s.id WHERE s.id = ?1");
        if (!session->writeSequence)
            session->writeSequence = lite::Statement(
                session->db, "UPDATE _ora_sequences SET next_value = ?2, last_number = ?3 WHERE id = ?1");
        lite::Statement& read = session->readSequence;
        read.bind(1, id);
        if (!read.step()) {
            read.reset();
            throw err::sequenceNotFound();
        }
        qint64 value = read.integer(0);
        qint64 last = read.integer(1);
        const qint64 increment = read.integer(2);
        const qint64 minValue = read.integer(3);
        const bool hasMax = !read.isNull(4);
        const qint64 maxValue = read.integer(4);
        const bool cycle = read.text(5) == QLatin1String("Y");
        const qint64 cache = std::max<qint64>(read.integer(6), 1);
        const QString name = read.text(7);
        read.reset();
        if (increment > 0 && hasMax && value > maxValue) {
            if (!cycle)
                throw err::sequenceExceedsMax(name);
            value = minValue;
            last = value;
        }
        if (increment < 0 && value < minValue) {
            if (!cycle)
                throw err::sequenceBelowMin(name);
            value = hasMax ? maxValue : -1;
            last = value;
        }
        const qint64 next = value + increment;
        if ((increment > 0 && value >= last) || (increment < 0 && value <= last))
            last = value + increment * cache;
        lite::Statement& write = session->writeSequence;
        write.bind(1, id);
        write.bind(2, next);
        write.bind(3, last);
        write.step();
        write.reset();
        session->currval.insert(id, value);
        session->advanced.insert(id);
        session->advancedValues.insert(id, {next, last});
        sqlite3_result_int64(ctx, value);
    });
}

ORA_FN(fnCurrval)
{
    auto* session = static_cast<Session*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        const qint64 id = sqlite3_value_int64(argv[0]);
        auto it = session->currval.find(id);
        if (it == session->currval.end())
            throw err::currvalNotDefined(text(argv[1]));
        sqlite3_result_int64(ctx, *it);
    });
}

#undef ORA_FN

void resultNumber(sqlite3_context* ctx, const Decimal& value)
{
    const Decimal d = val::significant(value);
    if (!d.zero() && d.point > 126)
        throw err::numericOverflow();
    switch (val::formOf(d)) {
    case val::Form::Integer:
        sqlite3_result_int64(ctx, val::toInteger(d));
        return;
    case val::Form::Real:
        sqlite3_result_double(ctx, val::toDouble(d));
        return;
    case val::Form::Wide: {
        const std::string text = val::plainText(d);
        sqlite3_result_blob(ctx, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

void bindNumber(lite::Statement& s, int index, const Decimal& value)
{
    const Decimal d = val::significant(value);
    switch (val::formOf(d)) {
    case val::Form::Integer:
        s.bind(index, qint64(val::toInteger(d)));
        return;
    case val::Form::Real:
        s.bind(index, val::toDouble(d));
        return;
    case val::Form::Wide: {
        const std::string text = val::plainText(d);
        s.bindBlob(index, QByteArray(text.data(), qsizetype(text.size())));
        return;
    }
    }
}

QString numberLiteral(const Decimal& value)
{
    const Decimal d = val::significant(value);
    switch (val::formOf(d)) {
    case val::Form::Integer:
        return QString::number(val::toInteger(d));
    case val::Form::Real:
        // 17 digits name the very double the 15 significant ones round to
        return QString::number(val::toDouble(d), 'g', 17);
    case val::Form::Wide:
        break;
    }
    return QStringLiteral("X'") + QString::fromLatin1(QByteArray::fromStdString(val::plainText(d)).toHex()) +
           QLatin1Char('\'');
}

namespace {

// The rows of the function table that register a body, each SQLite function
// once (LTRIM, RTRIM and TRIM's forms share one).
const std::vector<const SqlFunction*>& registeredRows()
{
    static const std::vector<const SqlFunction*> rows = [] {
        std::vector<const SqlFunction*> out;
        for (const SqlFunction& f : functionTable()) {
            const auto same = [&](const SqlFunction* g) { return std::strcmp(g->sqlite, f.sqlite) == 0; };
            if (f.body && std::none_of(out.begin(), out.end(), same))
                out.push_back(&f);
        }
        return out;
    }();
    return rows;
}

} // namespace

void registerFunctions(sqlite3* db, Session* session)
{
    for (const SqlFunction* f : registeredRows()) {
        const int flags = SQLITE_UTF8 | (f->deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = f->final ? sqlite3_create_function_v2(db, f->sqlite, f->sqliteArgs, flags, session, nullptr,
                                                             f->body, f->final, nullptr)
                                : sqlite3_create_function_v2(db, f->sqlite, f->sqliteArgs, flags, session, f->body,
                                                             nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            lite::fail(db);
    }
}

} // namespace ora
