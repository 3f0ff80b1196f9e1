#pragma once
// What the bodies of the SQL functions share (Functions.cpp and the
// Functions_*.cpp files by concern): SQLite's values read as Oracle's, the
// results set, and every failure turned into the function's error result.
// Private to data/ora.

#include "data/ora/Errors.h"
#include "data/ora/Function_Bodies.h"
#include "data/ora/Functions.h"
#include "data/ora/Values.h"

#include <new>

namespace ora::fn {

using val::Decimal;

QString text(sqlite3_value* v);
bool isNull(sqlite3_value* v);
bool isNumber(sqlite3_value* v);
Decimal number(sqlite3_value* v);
double real(sqlite3_value* v);
qint64 integer(sqlite3_value* v);
val::Moment moment(sqlite3_value* v);
void resultText(sqlite3_context* ctx, const QString& s);
void resultDouble(sqlite3_context* ctx, double value);
void resultMoment(sqlite3_context* ctx, const val::Moment& m);
// Oracle's text of any scalar: numbers without format, texts as they are.
QString asText(sqlite3_value* v);
void resultError(sqlite3_context* ctx, const QString& message);
// Oracle's order of two NUMBERs in any of their stored forms: -1, 0 or 1.
int numberOrder(sqlite3_value* a, sqlite3_value* b);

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

} // namespace ora::fn

// The bodies the function table names (Function_Bodies.h).
#define ORA_FN(name) \
    void body::name(sqlite3_context* ctx, [[maybe_unused]] int argc, [[maybe_unused]] sqlite3_value** argv)
