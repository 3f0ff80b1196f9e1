#include "data/ora/Lexer.h"

#include "data/ora/Errors.h"

#include <QList>
#include <QSet>
#include <cstring>
#include <iterator>

namespace ora {

namespace {

bool identifierStart(QChar c)
{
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
    if (text.size() > kMaxLiteralBytes / 3 && text.toUtf8().size() > kMaxLiteralBytes)
        throw err::literalTooLong();
}

// The text of a symbol token, shared rather than allocated per token.
QString symbolText(const char* symbol)
{
    static const char* const symbols[] = {"||", "<>", "!=", "^=", "~=", "<=", ">=", "=>", ":=", "(", ")", ",", ".",
                                          "+", "-", "*", "/", "=", "<", ">", ";", ":", "@", "%"};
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
    return words.contains(word);
}

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    tokens.reserve(sql.size() / 2 + 2);   // the densest statements ("1+1+1...") need about this many
    const int n = int(sql.size());
    const QChar* s = sql.constData();
    int i = 0;
    auto peek = [&](int k) { return i + k < n ? s[i + k] : QChar(); };
    while (true) {
        // blanks and comments
        while (i < n) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == u'-' && peek(1) == u'-') {
                while (i < n && s[i] != u'\n')
                    ++i;
            } else if (c == u'/' && peek(1) == u'*') {
                const int close = sql.indexOf(QLatin1String("*/"), i + 2);
                i = close < 0 ? n : close + 2;
            } else {
                break;
            }
        }
        Token t;
        t.begin = i;
        if (i >= n) {
            t.kind = Tok::End;
            t.end = n;
            tokens.push_back(std::move(t));
            return tokens;
        }
        const QChar c = s[i];
        if ((c == u'n' || c == u'N') && peek(1) == u'\'')
            ++i;   // N'...' is an ordinary text here
        if ((c == u'q' || c == u'Q') && peek(1) == u'\'' && i + 2 < n) {
            // q'[...]' alternative quoting
            const QChar open = s[i + 2];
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
            t.text = sql.mid(i + 3, j - (i + 3));
            checkLiteralLength(t.text);
            i = j + 2;
        } else if (s[i] == u'\'') {
            t.kind = Tok::String;
            ++i;
            int start = i;
            while (true) {
                if (i >= n)
                    throw err::stringNotTerminated();
                if (s[i] == u'\'') {
                    t.text.append(s + start, i - start);
                    if (peek(1) == u'\'') {
                        t.text.append(u'\'');
                        i += 2;
                        start = i;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            checkLiteralLength(t.text);
        } else if (c == u'"') {
            const int close = sql.indexOf(u'"', i + 1);
            if (close < 0)
                throw err::missingDoubleQuote();
            if (close == i + 1)
                throw err::zeroLengthIdentifier();
            t.kind = Tok::Quoted;
            t.text = sql.mid(i + 1, close - i - 1);
            if (t.text.toUtf8().size() > 128)
                throw err::identifierTooLong();
            i = close + 1;
        } else if (identifierStart(c)) {
            const int start = i;
            while (i < n && identifierPart(s[i]))
                ++i;
            t.kind = Tok::Word;
            t.text = sql.mid(start, i - start).toUpper();
            if (t.text.toUtf8().size() > 128)
                throw err::identifierTooLong();
        } else if (c.isDigit() || (c == u'.' && peek(1).isDigit())) {
            const int start = i;
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == u'.' && !(peek(1) == u'.')) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            t.kind = Tok::Number;
            t.text = sql.mid(start, i - start);
            if (i < n && (s[i] == u'f' || s[i] == u'F' || s[i] == u'd' || s[i] == u'D') &&
                !(i + 1 < n && identifierPart(s[i + 1])))
                ++i;   // binary float suffix
        } else {
            static const char* const two[] = {"||", "<>", "!=", "^=", "~=", "<=", ">=", "=>", ":="};
            t.kind = Tok::Symbol;
            for (const char* sym : two) {
                if (c == QLatin1Char(sym[0]) && peek(1) == QLatin1Char(sym[1])) {
                    t.text = symbolText(sym);
                    i += 2;
                    break;
                }
            }
            if (t.text.isEmpty()) {
                static const QString one = QStringLiteral("(),.+-*/=<>;:@%");
                if (!one.contains(c))
                    throw err::invalidCharacter();
                const char symbol[2] = {char(c.unicode()), '\0'};
                t.text = symbolText(symbol);
                ++i;
            }
        }
        t.end = i;
        tokens.push_back(std::move(t));
    }
}

} // namespace ora
