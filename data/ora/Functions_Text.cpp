/*
 * Oracle text functions exposed as SQLite functions over `QString`. Lengths, positions and counts
 * are in UTF-16 code units, so a character outside the BMP counts as two. LENGTHB and PADCHAR
 * measure bytes with `val::byteLength`. Most bodies run inside `nullIfNull`, but the number of
 * arguments each one checks varies. PADCHAR uses `guarded` and passes non-text values through
 * unchanged.
 */
#include "data/ora/Function_Helpers.h"

#include <algorithm>

namespace ora {

using namespace fn;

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
        // A letter or digit after any other character starts a word and is raised; later ones are
        // lowered. Example: "o'neil 2ND" gives "O'Neil 2nd".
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
        // Position 0 acts as 1, and a negative position counts from the end. Example:
        // SUBSTR('HELLO', -3, 2) gives pos 3, len min(3, 2) = 2, and "LL".
        if (pos == 0)
            pos = 1;
        if (pos < 0)
            pos = n + pos + 1;
        // A start outside the text, or a length below 1, gives null rather than an empty text.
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
        // An occurrence below 1 throws; a start position of 0 finds nothing and returns 0.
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
                // The next search begins one past the match, so overlapping matches count:
                // INSTR('AAA', 'AA', 1, 2) is 2.
                from = at + 1;
            }
        } else {
            // A negative start searches backward from `size + pos`, so -1 starts at the last
            // character.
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
        // The mode is read as an int and is not among the arguments `nullIfNull` checks. Each
        // character of `set` is trimmed, not the set as a whole string.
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
        // Lengths outside 1..32767 give null.
        if (n < 1 || n > 32767) {
            sqlite3_result_null(ctx);
            return;
        }
        // A text already long enough is cut to its first n units, for LPAD as well as RPAD.
        if (s.size() >= n) {
            resultText(ctx, s.left(int(n)));
            return;
        }
        QString padding;
        // The fill is repeated and then cut to the exact gap. Example: LPAD('7', 4, 'ab') gives
        // "aba7".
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
        // An empty search text leaves `s` unchanged, and a missing third argument deletes each
        // match.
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
            // A character whose place in `from` has no counterpart in `to` is dropped. With
            // duplicates in `from`, the first place wins. Example: TRANSLATE('abc', 'abc', 'x')
            // gives "x".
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
        // Codes beyond U+10FFFF or below 0 are rejected; code 0 yields a single NUL character.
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
        // The UTF-8 bytes of the first unit are combined high byte first: 'é' (C3 A9) gives 0xC3A9
        // = 50089, and an empty text gives 0.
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
        // Short text is padded with blanks until it reaches n bytes. Longer text loses only
        // trailing blanks, and only while it exceeds n. Example: 'AB' with n = 4 gives 'AB  ', and
        // 'AB   ' with n = 3 gives 'AB '.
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

} // namespace ora
