/*
 * Converts values between Oracle's types for the translated SQL: text to NUMBER or DATE, NUMBER or
 * DATE to text, date literals, and concatenation. It also checks and converts each value stored
 * into a column. Each body does its work inside nullIfNull or guarded and uses the fn helpers to
 * read arguments and to write NUMBER, text and date results.
 */
#include "data/ora/Function_Helpers.h"
#include "data/ora/Catalog.h"

#include <QRegularExpression>
#include <algorithm>

namespace ora {

using namespace fn;

// -------------------------------------------------------------- conversions

ORA_FN(fnNum)
{
    nullIfNull(ctx, argv, 1, [&] {
        // A value already in a NUMBER form passes unchanged; anything else is parsed.
        if (isNumber(argv[0]))
            sqlite3_result_value(ctx, argv[0]);
        else
            resultNumber(ctx, val::parseNumber(text(argv[0])));
    });
}

ORA_FN(fnToNumber)
{
    nullIfNull(ctx, argv, std::min(argc, 2), [&] {
        // Only text is converted; a number passes unchanged.
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        QString s = text(argv[0]);
        if (argc > 1) {
            const QString format = text(argv[1]).toUpper();
            // With a format, '$' is dropped, group separators are dropped, and a '.' decimal mark
            // becomes ','. Format '9,999.99' turns '$1,234.50' into '1234,50'. A format without
            // '.' drops each '.' and keeps each ','.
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
        // A nonzero second argument marks a TIMESTAMP literal.
        const bool stamp = sqlite3_value_int(argv[1]) != 0;
        val::Moment m;
        if (!stamp) {
            // A DATE literal must have the shape year-month-day, with an optional minus sign,
            // before the exact FX parse. A TIMESTAMP is parsed with fractional seconds only when
            // its text holds a '.'.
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
        // Text and NULL pass unchanged; a number gets Oracle's unformatted text.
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
        // NULL arguments add nothing, and when every argument is NULL the empty result becomes
        // NULL.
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
        // A zero-length text counts as NULL, so '' stored into a NOT NULL column fails as a
        // missing value would.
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
            // Text for VARCHAR2 or CLOB is kept as stored; CLOB has no length check.
            if (type == SQLITE_TEXT && kind != Put::Char) {
                if (kind == Put::Varchar2) {
                    const int bytes = sqlite3_value_bytes(v);
                    // The byte count is never below the character count, so only text longer than
                    // p1 in bytes needs its characters counted. With p1 of 5 characters, 'héllo'
                    // is 6 bytes but 5 characters, so it fits.
                    if (bytes > p1) {
                        const qint64 actual = p2 ? text(v).size() : bytes;
                        if (actual > p1)
                            throw err::tooLarge(path(), actual, p1);
                    }
                }
                sqlite3_result_value(ctx, v);
                return;
            }
            // Other values, and any value for CHAR, go through text. CHAR is then padded with
            // spaces up to p1, in the same units as the length check.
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
            // An INTEGER with no negative scale is checked by counting its digits against those
            // allowed left of the point. NUMBER(5,2) allows 3, so 1234 fails; a p1 of 0 or less
            // skips the check.
            if (type == SQLITE_INTEGER && (p2 >= 0 || p2 == kNoScale)) {
                const qint64 i = sqlite3_value_int64(v);
                if (p1 > 0) {
                    const int allowed = p1 - (p2 == kNoScale ? 0 : p2);
                    // Negating in unsigned arithmetic keeps the smallest qint64 from overflowing.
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
            // Everything else is parsed or read as a Decimal. FLOAT stores it as it is; NUMBER is
            // first fitted to its precision and scale.
            resultNumber(ctx, kind == Put::Float ? d : val::fitNumber(d, p1, p2));
            return;
        }
        case Put::Date: case Put::Timestamp: {
            val::Moment m = moment(v);
            // DATE drops fractional seconds; TIMESTAMP keeps them.
            if (kind == Put::Date)
                m.micro = 0;
            resultMoment(ctx, m);
            return;
        }
        }
    });
}

} // namespace ora
