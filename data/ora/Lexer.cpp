/*
 * Splits Oracle SQL text into tokens. `scan` makes one pass that records only each lexeme's kind
 * and offsets, enforces the name and literal length limits, and can also build a skeleton key in
 * which literal values are left out. `tokens` then attaches text to each lexeme through
 * `lexemeText`: words in capitals, quoted names without their quotes, and strings with their
 * quoting undone. Repeated words and numbers share one string. `tokenize` runs both steps,
 * `isWord` matches a Word lexeme against a capitalised word without copying when it is ASCII, and
 * `isReserved` tests a capitalised word against the reserved list.
 */
#include "data/ora/Lexer.h"

#include "data/ora/Errors.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace ora {

namespace {

bool identifierStart(QChar c)
{
    // Any Unicode letter may start a name, but not a digit, `_`, `$` or `#`; those may only
    // follow.
    return c.isLetter();
}

bool identifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Oracle's longest text literal, in bytes of the database character set.
constexpr int kMaxLiteralBytes = 4000;

void checkLiteralLength(const QString& text)
{
    // One UTF-16 unit takes at most three UTF-8 bytes, so text of 1333 units or fewer cannot
    // exceed 4000 bytes, and the UTF-8 conversion is skipped for it.
    if (text.size() > kMaxLiteralBytes / 3 && text.toUtf8().size() > kMaxLiteralBytes)
        throw err::literalTooLong();
}

// The text of a symbol token, shared rather than allocated per token.
QString symbolText(const char* symbol)
{
    static const char* const symbols[] = {"||", "<>", "!=", "^=", "~=", "<=", ">=", "=>", ":=", "(", ")", ",", ".",
                                          "+", "-", "*", "/", "=", "<", ">", ";", ":", "@", "%"};
    // Built once, in the same order as `symbols`, so index k of one matches index k of the other;
    // a symbol not in the table gets a new string.
    static const QList<QString> texts = [] {
        QList<QString> out;
        for (const char* s : symbols)
            out.append(QString::fromLatin1(s));
        return out;
    }();
    for (int k = 0; k < int(std::size(symbols)); ++k)
        if (std::strcmp(symbols[k], symbol) == 0)
            return texts[k];
    return QString::fromLatin1(symbol);
}

} // namespace

bool isReserved(const QString& word)
{
    static const QSet<QString> words = {
        "ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY", "CHAR", "CHECK",
        "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE", "CURRENT", "DATE", "DECIMAL", "DEFAULT",
        "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "EXCLUSIVE", "EXISTS", "FILE", "FLOAT", "FOR", "FROM",
        "GRANT", "GROUP", "HAVING", "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL", "INSERT",
        "INTEGER", "INTERSECT", "INTO", "IS", "LEVEL", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS", "MLSLABEL",
        "MODE", "MODIFY", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER", "OF", "OFFLINE", "ON",
        "ONLINE", "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR", "PUBLIC", "RAW", "RENAME", "RESOURCE", "REVOKE",
        "ROW", "ROWID", "ROWNUM", "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE", "SMALLINT", "START",
        "SUCCESSFUL", "SYNONYM", "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER", "UID", "UNION", "UNIQUE", "UPDATE",
        "USER", "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER", "WHERE", "WITH"};
    // The test is case-sensitive, so the caller passes the word in capitals.
    return words.contains(word);
}

namespace {

bool asciiWord(QStringView w)
{
    // An ASCII-only word can be capitalised by shifting a–z, avoiding a full Unicode conversion.
    for (QChar c : w)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// A string literal's value: q'[...]' as written, '...' and N'...' with their
// doubled quotes undone.
QString stringValue(const QString& sql, const Lexeme& l)
{
    const QChar* s = sql.constData();
    // q'[...]' loses the q, the quote and the opening character (three units) and the closing pair
    // (two units): q'[it's]' gives "it's".
    if (s[l.begin] == u'q' || s[l.begin] == u'Q')
        return sql.mid(l.begin + 3, l.end - l.begin - 5);
    // A plain literal skips one quote, and N'...' skips the N as well.
    const int from = s[l.begin] == u'\'' ? l.begin + 1 : l.begin + 2;
    QString value;
    int start = from;
    for (int i = from; i < l.end - 1; ++i)
        if (s[i] == u'\'') {   // the first of a doubled quote
            value.append(s + start, i + 1 - start);
            start = i + 2;
            ++i;
        }
    // Without a doubled quote the value is a single slice, with no piecewise copying.
    if (start == from)
        return sql.mid(from, l.end - 1 - from);
    value.append(s + start, l.end - 1 - start);
    return value;
}

// The skeleton's part for one lexeme (see scan), written straight into the
// key: a mark, then what tells the lexeme apart.
void appendKey(QString& key, const QString& sql, const Lexeme& l)
{
    if (l.kind == Tok::End)
        return;
    const QStringView written = QStringView(sql).mid(l.begin, l.end - l.begin);
    // A word with non-ASCII letters is capitalised with full Unicode rules.
    if (l.kind == Tok::Word && !asciiWord(written)) {
        key += QLatin1Char('\x01');
        key += written.toString().toUpper();
        return;
    }
    // the mark, the kind's sign for literals and quoted names, then the text kept
    QStringView kept;
    char16_t sign = 0;
    switch (l.kind) {
    // Numbers and strings contribute only their sign, not their value, so "ID = 5" and "ID = 7"
    // give the same skeleton. Quoted names keep their inner text with a `"` sign, which sets them
    // apart from the plain word.
    case Tok::Number: sign = u'#'; break;
    case Tok::String: sign = u'\''; break;
    case Tok::Quoted: sign = u'"'; kept = written.mid(1, written.size() - 2); break;
    default: kept = written; break;
    }
    const qsizetype at = key.size();
    // The key grows once to its final size and is then written in place.
    key.resize(at + 1 + (sign ? 1 : 0) + kept.size());
    QChar* out = key.data() + at;
    *out++ = QChar(u'\x01');
    if (sign)
        *out++ = QChar(sign);
    if (l.kind == Tok::Word) {
        for (const QChar c : kept)
            *out++ = c >= u'a' && c <= u'z' ? QChar(char16_t(c.unicode() - 32)) : c;
    } else {
        std::copy(kept.begin(), kept.end(), out);
    }
}

} // namespace

QString lexemeText(const QString& sql, const Lexeme& l)
{
    switch (l.kind) {
    case Tok::Word:
        // A plain word is capitalised, while a quoted name keeps its case.
        return sql.mid(l.begin, l.end - l.begin).toUpper();
    case Tok::Quoted:
        return sql.mid(l.begin + 1, l.end - l.begin - 2);
    case Tok::Number: {
        int end = l.end;
        const QChar last = sql[end - 1];
        // Example: "1.5f" yields "1.5".
        if (last == u'f' || last == u'F' || last == u'd' || last == u'D')
            --end;   // binary float suffix
        return sql.mid(l.begin, end - l.begin);
    }
    case Tok::String:
        return stringValue(sql, l);
    case Tok::Symbol: {
        // Symbols are ASCII, so each unit fits in a char; a one-character symbol gets '\0' as its
        // second byte.
        const char symbol[3] = {char(sql[l.begin].unicode()), l.end - l.begin > 1 ? char(sql[l.begin + 1].unicode()) : '\0',
                                '\0'};
        return symbolText(symbol);
    }
    case Tok::End:
        break;
    }
    return QString();
}

bool isWord(const QString& sql, const Lexeme& l, QLatin1StringView word)
{
    if (l.kind != Tok::Word)
        return false;
    const QStringView written = QStringView(sql).mid(l.begin, l.end - l.begin);
    if (!asciiWord(written))
        return written.toString().toUpper() == word;
    // The ASCII path compares length first and then each unit with a–z folded to capitals,
    // allocating nothing; `word` must be in capitals to match.
    if (written.size() != word.size())
        return false;
    const QChar* s = written.data();
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = s[i].unicode();
        if ((c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) != char16_t(word[i].unicode()))
            return false;
    }
    return true;
}

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Lexeme> lexemes;
    // A null key means no skeleton is built.
    scan(sql, lexemes, nullptr);
    return tokens(sql, lexemes);
}

std::vector<Token> tokens(const QString& sql, const std::vector<Lexeme>& lexemes)
{
    std::vector<Token> tokens;
    tokens.reserve(lexemes.size());
    // a word or number written again shares the text made the first time
    QHash<QStringView, QString> written;
    for (const Lexeme& l : lexemes) {
        Token t;
        t.kind = l.kind;
        t.begin = l.begin;
        t.end = l.end;
        if (l.kind == Tok::Word || l.kind == Tok::Number) {
            QString& text = written[QStringView(sql).mid(l.begin, l.end - l.begin)];
            // A null string marks an entry just inserted, so `lexemeText` runs once per distinct
            // spelling.
            if (text.isNull())
                text = lexemeText(sql, l);
            t.text = text;
        } else {
            t.text = lexemeText(sql, l);
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Reads `sql` once into `lexemes` (cleared first; kind and offsets, the text
// is not copied), ending with Tok::End, and with `key` writes the skeleton
// the statement cache looks up. Enforces Oracle's limits on names (128
// bytes) and text literals (4,000 bytes) as it goes. Throws ora::Error for an
// unterminated literal, quoted name or comment (naming the line it opens on)
// and for a character that cannot start a token.
void scan(const QString& sql, std::vector<Lexeme>& lexemes, QString* key)
{
    lexemes.clear();
    // Reserves an estimate of one lexeme per eight units; the key's reserve is capped at 4096.
    lexemes.reserve(size_t(sql.size() / 8 + 8));
    if (key) {
        key->clear();
        key->reserve(std::min<qsizetype>(sql.size() + 8, 4096));
    }
    const int n = int(sql.size());
    const QChar* s = sql.constData();
    int i = 0;
    // Past the end `peek` gives a null `QChar`, which matches none of the characters tested.
    auto peek = [&](int k) { return i + k < n ? s[i + k] : QChar(); };
    // the identifier's length as Oracle counts it, in bytes of its capitals
    auto checkWordLength = [&](int start) {
        const QStringView w = QStringView(sql).mid(start, i - start);
        // ASCII names of at most 128 units cannot exceed 128 bytes, so only longer or non-ASCII
        // names are converted and measured.
        if ((w.size() > 128 || !asciiWord(w)) && w.toString().toUpper().toUtf8().size() > 128)
            throw err::identifierTooLong();
    };
    while (true) {
        // blanks and comments
        while (i < n) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == u'-' && peek(1) == u'-') {
                // The comment ends before the newline, which the next pass consumes as a blank.
                while (i < n && s[i] != u'\n')
                    ++i;
            } else if (c == u'/' && peek(1) == u'*') {
                const int close = int(sql.indexOf(QLatin1String("*/"), i + 2));
                i = close < 0 ? n : close + 2;
            } else {
                break;
            }
        }
        Lexeme t;
        t.begin = i;
        if (i >= n) {
            // The End lexeme sits at n and is always the last one pushed; it is never added to the
            // key.
            t.kind = Tok::End;
            t.end = n;
            lexemes.push_back(t);
            return;
        }
        const QChar c = s[i];
        if ((c == u'n' || c == u'N') && peek(1) == u'\'')
            ++i;   // N'...' is an ordinary text here
        if ((c == u'q' || c == u'Q') && peek(1) == u'\'' && i + 2 < n) {
            // q'[...]' alternative quoting
            const QChar open = s[i + 2];
            // [, (, { and < close with their partners; any other character closes itself, as in
            // q'!a'b!'.
            QChar close = open;
            if (open == u'[') close = u']';
            else if (open == u'(') close = u')';
            else if (open == u'{') close = u'}';
            else if (open == u'<') close = u'>';
            int j = i + 3;
            while (j + 1 < n && !(s[j] == close && s[j + 1] == u'\''))
                ++j;
            if (j + 1 >= n)
                throw err::stringNotTerminated();
            t.kind = Tok::String;
            i = j + 2;
        } else if (s[i] == u'\'') {
            t.kind = Tok::String;
            ++i;
            while (true) {
                if (i >= n)
                    throw err::stringNotTerminated();
                if (s[i] == u'\'') {
                    // A doubled quote is part of the text and does not end it.
                    if (peek(1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == u'"') {
            // A quoted name has no escape: the first `"` after the opening quote closes it.
            const int close = int(sql.indexOf(u'"', i + 1));
            if (close < 0)
                throw err::missingDoubleQuote();
            if (close == i + 1)
                throw err::zeroLengthIdentifier();
            t.kind = Tok::Quoted;
            // 128 / 3 = 42 units is the most that always fits in 128 bytes, so only longer names
            // are measured.
            if (close - i - 1 > 128 / 3 && QStringView(sql).mid(i + 1, close - i - 1).toUtf8().size() > 128)
                throw err::identifierTooLong();
            i = close + 1;
        } else if (identifierStart(c)) {
            const int start = i;
            while (i < n && identifierPart(s[i]))
                ++i;
            t.kind = Tok::Word;
            checkWordLength(start);
        } else if (c.isDigit() || (c == u'.' && peek(1).isDigit())) {
            while (i < n && s[i].isDigit())
                ++i;
            // A second dot keeps ".." out of the number: "1..5" scans as 1, '.', .5.
            if (i < n && s[i] == u'.' && !(peek(1) == u'.')) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                // The exponent is taken only when digits follow, so in "2ex" the number is 2 and
                // "ex" becomes a word.
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            t.kind = Tok::Number;
            // A suffix followed by a name character starts a word instead: "2days" scans as 2 and
            // DAYS.
            if (i < n && (s[i] == u'f' || s[i] == u'F' || s[i] == u'd' || s[i] == u'D') &&
                !(i + 1 < n && identifierPart(s[i + 1])))
                ++i;   // binary float suffix
        } else {
            static const char* const two[] = {"||", "<>", "!=", "^=", "~=", "<=", ">=", "=>", ":="};
            t.kind = Tok::Symbol;
            bool matched = false;
            // Two-character symbols are tried first so that "<=" is not split into '<' and '='.
            for (const char* sym : two) {
                if (c == QLatin1Char(sym[0]) && peek(1) == QLatin1Char(sym[1])) {
                    i += 2;
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                static const QString one = QStringLiteral("(),.+-*/=<>;:@%");
                if (!one.contains(c))
                    throw err::invalidCharacter();
                ++i;
            }
        }
        t.end = i;
        // The value is measured only when the raw span could exceed the limit, using the same
        // three-bytes-per-unit bound as `checkLiteralLength`.
        if (t.kind == Tok::String && t.end - t.begin > kMaxLiteralBytes / 3 + 2)
            checkLiteralLength(stringValue(sql, t));
        if (key)
            appendKey(*key, sql, t);
        lexemes.push_back(t);
    }
}

} // namespace ora
