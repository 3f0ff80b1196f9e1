#pragma once
// Splits one Oracle SQL statement into tokens. Unquoted identifiers are folded
// to capitals; quoted identifiers keep their case; the text of a string
// literal has its doubled quotes undone.

#include <QString>
#include <vector>

namespace ora {

enum class Tok { End, Word, Quoted, Number, String, Symbol };

struct Token {
    Tok kind = Tok::End;
    QString text;      // Word: capitals; Quoted: as written; String: its value; Symbol: the symbol
    int begin = 0;     // offsets in the statement text
    int end = 0;

    bool is(Tok k, const char* t) const { return kind == k && text == QLatin1String(t); }
    bool word(const char* t) const { return is(Tok::Word, t); }
    bool symbol(const char* t) const { return is(Tok::Symbol, t); }
    bool literal() const { return kind == Tok::Number || kind == Tok::String; }
};

// Throws ora::Error for an unterminated literal or identifier, or a character
// that cannot start a token. The last token is always Tok::End.
std::vector<Token> tokenize(const QString& sql);

// Oracle's reserved words: never an unquoted identifier.
bool isReserved(const QString& word);

} // namespace ora
