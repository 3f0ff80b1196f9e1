/*
 * Reads SQLite values as Oracle's types, writes Oracle's results back, and registers the engine's
 * function bodies on a connection. A NUMBER is stored in one of three forms chosen by val::formOf:
 * an INTEGER, a REAL, or, for values neither can hold, a blob holding its plain decimal text.
 * number() reads all three forms back, and resultNumber, bindNumber and numberLiteral write them.
 * registerFunctions registers the rows that registeredRows picks from the function table, each
 * with the Session as its user data.
 */
#include "data/ora/Functions.h"

#include "data/ora/Function_Helpers.h"
#include "data/ora/Function_Table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace ora {

namespace fn {

// ------------------------------------------------------------------ helpers

QString text(sqlite3_value* v)
{
    // The bytes are asked for after the text, so the count is that of the UTF-8 form just
    // produced; a SQL NULL yields a null QString.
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
    // A blob counts as a number because a wide NUMBER is stored as one.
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
    // Any other type, text included, is parsed as a number.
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
    // Anything else is truncated to a whole number, and a value beyond 64 bits saturates: 1e30
    // gives the largest qint64 and -1e30 the smallest.
    const Decimal d = val::truncated(number(v), 0);
    if (!val::fitsInteger(d))
        return d.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return val::toInteger(d);
}

val::Moment moment(sqlite3_value* v)
{
    val::Moment m;
    // A text that is not a stored date raises literalDoesNotMatch; there is no default value.
    if (!val::parseStored(text(v), m))
        throw err::literalDoesNotMatch();
    return m;
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    // Oracle has no empty text, so an empty result becomes NULL. SQLITE_TRANSIENT makes SQLite
    // copy the bytes, because utf8 is destroyed on return.
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultDouble(sqlite3_context* ctx, double value)
{
    // An infinite or NaN double has no NUMBER form, so it is an overflow.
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

// Oracle's order of two NUMBERs in any of their stored forms: -1, 0 or 1.
int numberOrder(sqlite3_value* a, sqlite3_value* b)
{
    // Two INTEGERs compare directly. Any other pair goes through Decimal, so a wide blob orders by
    // its value, not by SQLite's order of types.
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
        const qint64 x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return val::compared(number(a), number(b));
}

} // namespace fn

using namespace fn;

void resultNumber(sqlite3_context* ctx, const Decimal& value)
{
    const Decimal d = val::significant(value);
    // The value is rounded to significant digits first. A nonzero value whose point exceeds 126 is
    // refused as overflow; zero passes whatever its point.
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
        // The wide form stores its plain decimal text as a blob, which number() reads back through
        // val::wideValue.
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
    // A wide value becomes a hex blob literal of its plain text: the same bytes resultNumber would
    // store.
    return QStringLiteral("X'") + QString::fromLatin1(QByteArray::fromStdString(val::plainText(d)).toHex()) +
           QLatin1Char('\'');
}

namespace {

// The rows of the function table that register a body, each SQLite function
// once (LTRIM, RTRIM and TRIM's forms share one).
const std::vector<const SqlFunction*>& registeredRows()
{
    // Built once on first use. A row without a body is SQLite's own function and is skipped, as is
    // a row whose SQLite name an earlier row already took.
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
        // A row with a final step is an aggregate, with its body as the step; otherwise the body
        // is a scalar function. No destructor is passed, so the connection never frees the
        // session.
        const int rc = f->final ? sqlite3_create_function_v2(db, f->sqlite, f->sqliteArgs, flags, session, nullptr,
                                                             f->body, f->final, nullptr)
                                : sqlite3_create_function_v2(db, f->sqlite, f->sqliteArgs, flags, session, f->body,
                                                             nullptr, nullptr, nullptr);
        // A refused registration fails through lite::fail with the connection's error.
        if (rc != SQLITE_OK)
            lite::fail(db);
    }
}

} // namespace ora
