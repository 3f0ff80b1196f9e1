/*
 * Oracle NUMBER functions exposed as SQLite functions. Where both arguments are SQLite INTEGERs
 * and the 64-bit result is exact and cannot overflow, the result is computed directly. Otherwise
 * the arguments are read as `Decimal` with `number()`, combined through the `val::` decimal
 * operations and written with `resultNumber`. Functions built on `real()` (EXP, SQRT, LN, POWER)
 * work in doubles instead. Errors are thrown from inside the lambdas as `err::` values.
 */
#include "data/ora/Function_Helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace ora {

using namespace fn;

// ------------------------------------------------------------------ numbers

namespace {

void roundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round)
{
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        const Decimal d = number(argv[0]);
        // With no second argument the scale is 0, i.e. a whole number.
        const qint64 places = argc > 1 ? integer(argv[1]) : 0;
        // Clamping keeps the `int` conversion in range: places = 1000 becomes 130 and -1000
        // becomes -130.
        const int scale = int(std::clamp<qint64>(places, -130, 130));
        resultNumber(ctx, round ? val::rounded(d, scale) : val::truncated(d, scale));
    });
}

} // namespace

ORA_FN(fnRound) { roundOrTrunc(ctx, argc, argv, true); }
ORA_FN(fnTrunc) { roundOrTrunc(ctx, argc, argv, false); }

ORA_FN(fnDiv)
{
    nullIfNull(ctx, argv, 2, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            const qint64 x = sqlite3_value_int64(argv[0]), y = sqlite3_value_int64(argv[1]);
            // `y == 0` and `y == -1` are tested before `%`, because `x % 0` and INT64_MIN / -1
            // overflow. A division that leaves a remainder, such as 7 / 2, falls through to the
            // decimal path and gives 3.5.
            if (y != 0 && y != -1 && x % y == 0) {
                sqlite3_result_int64(ctx, x / y);
                return;
            }
        }
        const Decimal b = number(argv[1]);
        // Only the decimal path can reach a zero divisor, since the integer path already excluded
        // `y == 0`.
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
            // The compiler builtins report overflow instead of wrapping; an overflowing result is
            // redone in `Decimal`.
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
        // A nonzero result whose point lies past place 126 is rejected instead of returned.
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
            // MOD(x, 0) is x. `y == -1` gives 0 directly because INT64_MIN % -1 overflows. C++ `%`
            // truncates toward zero, so the sign follows x: -7 mod 3 is -1.
            sqlite3_result_int64(ctx, y == 0 ? x : (y == -1 ? 0 : x % y));
            return;
        }
        const Decimal x = number(argv[0]), y = number(argv[1]);
        if (y.zero()) {
            resultNumber(ctx, x);
            return;
        }
        // x - y * trunc(x / y), done as an addition of the negated product. Example: x = 7.5, y =
        // 2 gives trunc(3.75) = 3, whole = -6, result 1.5.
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
            // An INTEGER is already whole, so the value is returned unchanged.
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        const Decimal d = number(argv[0]);
        Decimal r = val::truncated(d, 0);
        // Truncation moves toward zero, which is already correct for FLOOR of a positive value and
        // CEIL of a negative one. The other two cases step one further: FLOOR(-2.5) goes -2 → -3,
        // and CEIL(2.5) goes 2 → 3.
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
    // The result is a REAL computed in doubles, not an exact decimal.
    nullIfNull(ctx, argv, 1, [&] { resultDouble(ctx, f(real(argv[0]))); });
}

} // namespace

ORA_FN(fnExp) { math(ctx, argv, [](double x) { return std::exp(x); }); }

ORA_FN(fnNeg)
{
    nullIfNull(ctx, argv, 1, [&] {
        // INT64_MIN is left to the decimal path because its negation does not fit in 64 bits.
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) != std::numeric_limits<qint64>::min()) {
            sqlite3_result_int64(ctx, -sqlite3_value_int64(argv[0]));
            return;
        }
        Decimal d = number(argv[0]);
        // Zero stays non-negative after negation.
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
        // Only a strictly greater (for LEAST, smaller) value replaces `best`, so on ties the first
        // such argument wins. `Sign` flips the sign of `numberOrder` for LEAST.
        for (int i = 1; i < argc; ++i)
            if (numberOrder(argv[i], argv[best]) * Sign > 0)
                best = i;
        // The winning argument's own value is returned, not a converted number.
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
        // No digit other than '0' means zero, whose single byte 0x02 falls between negative keys
        // (0x01) and positive keys (0x03).
        if (leading == std::string::npos) {
            sqlite3_result_blob(ctx, "\x02", 1, SQLITE_STATIC);
            return;
        }
        d.digits.erase(0, leading);
        d.point -= int(leading);
        // Leading zeros move the point, while trailing zeros change nothing, so equal values such
        // as 1.50 and 1.5 produce one key.
        d.digits.erase(d.digits.find_last_not_of('0') + 1);
        // The clamped place becomes 1..65535 and fits two bytes, written high byte first.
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
        // `SQLITE_TRANSIENT` makes SQLite copy the bytes, because `key` is local.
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
        // SQRT rejects negatives and LN rejects zero and below, each naming the argument's text;
        // POWER has no such check.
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

} // namespace ora
