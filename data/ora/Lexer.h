#pragma once
// Splits one Oracle SQL statement into tokens. Unquoted identifiers are folded
// to capitals; quoted identifiers keep their case; the text of a string
// literal has its doubled quotes undone.

#include <QString>
#include <cstdint>
#include <vector>

namespace ora {

enum class Tok : std::uint8_t { End, Word, Quoted, Number, String, Symbol };

// A token as the place it holds in the statement text, nothing copied: what
// a statement whose translation is kept needs (its key and its literals).
struct Lexeme {
    Tok kind = Tok::End;
    int begin = 0;     // offsets in the statement text
    int end = 0;

    bool literal() const { return kind == Tok::Number || kind == Tok::String; }
};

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

// The same reading, in one pass, into lexemes (same errors). With `key` it
// also writes the statement's skeleton: every token but the literals' values,
// words in capitals, so the texts that differ only in literals share it.
void scan(const QString& sql, std::vector<Lexeme>& lexemes, QString* key);

// The tokens of lexemes `scan` read from `sql`.
std::vector<Token> tokens(const QString& sql, const std::vector<Lexeme>& lexemes);

// What a lexeme holds, as Token::text gives it.
QString lexemeText(const QString& sql, const Lexeme& l);
// A word lexeme that is `word` (given in capitals).
bool isWord(const QString& sql, const Lexeme& l, QLatin1StringView word);

// Oracle's reserved words: never an unquoted identifier.
bool isReserved(const QString& word);

} // namespace ora
