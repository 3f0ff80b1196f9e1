// Reading a statement in one pass: the key under which its translation is
// kept (texts that differ only in their literals, blanks, comments or the
// case of unquoted words share it), the literals' values, and the limits of
// names and texts, checked on what Oracle counts, not on what is written.

#include "data/ora/Error.h"
#include "data/ora/Lexer.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Chave scans a statement only for the key that scan fills through its last argument; the lexemes
// are discarded.
QString Chave(const char* Comando)
{
    std::vector<ora::Lexeme> Lexemas;
    QString Chave;
    ora::scan(QString::fromUtf8(Comando), Lexemas, &Chave);
    return Chave;
}

TEST(Lexico, ChaveSoDistingueOQueMudaATraducao)
{
    struct Par {
        const char* A;
        const char* B;
        bool Mesma;
    };
    // Mesma says whether the two texts must share a key. Blanks, comments, case and the value of a
    // literal do not change it. The kind of literal does: 1 against '1'. So do a quoted name's
    // case, a different name, and "<=" against "< =", which reads as two tokens.
    const Par Pares[] = {
        {"select * from T where A = 1", "SELECT *  FROM t\nWHERE a = 22.5e3", true},
        {"select A from T where B = 'x'", "select A /* why */ from T where B = 'it''s' -- done", true},
        {"select ação from T", "SELECT AÇÃO from t", true},
        {"select A from T where B = q'[x]'", "select A from T where B = N'y'", true},
        {"select A from T where B = 1", "select A from T where B = '1'", false},
        {"select \"a\" from T", "select \"A\" from T", false},
        {"select A from T", "select B from T", false},
        {"select A from T where B <= 1", "select A from T where B < = 1", false},
        {"select A from T", "select A from T where 1 = 1", false},
    };
    for (const Par& P : Pares) {
        SCOPED_TRACE(std::string(P.A) + " | " + P.B);
        // Only equality of the two keys is checked, never their content.
        EXPECT_EQ(Chave(P.A) == Chave(P.B), P.Mesma);
    }
}

TEST(Lexico, ValoresDosLiteraisEPalavras)
{
    // Quotes are undone: 'it''s' gives it's, q'[a'b]' gives a'b, n'x' gives x. Unquoted words are
    // put in upper case, "MiXed" keeps its case, and || is a single lexeme.
    const QString Comando = QStringLiteral("select 'it''s', q'[a'b]', n'x', '', 1.5e3d, \"MiXed\", ação, || from DUAL");
    std::vector<ora::Lexeme> Lexemas;
    ora::scan(Comando, Lexemas, nullptr);
    QStringList Textos;
    for (const ora::Lexeme& L : Lexemas)
        Textos.append(ora::lexemeText(Comando, L));
    // The empty literal shows as nothing between two separators. The closing separator shows one
    // more lexeme after DUAL, whose text is empty.
    EXPECT_EQ(Textos.join(u'|').toStdString(), "SELECT|it's|,|a'b|,|x|,||,|1.5e3|,|MiXed|,|AÇÃO|,||||FROM|DUAL|");
    // the tokens the parser reads hold the same texts at the same places
    const std::vector<ora::Token> Tokens = ora::tokenize(Comando);
    // tokenize must produce the same lexemes as scan, with the same texts and positions, so what
    // the parser reports points at the same spot in the statement.
    ASSERT_EQ(Tokens.size(), Lexemas.size());
    for (size_t I = 0; I < Tokens.size(); ++I) {
        EXPECT_EQ(Tokens[I].text, Textos[qsizetype(I)]);
        EXPECT_EQ(Tokens[I].begin, Lexemas[I].begin);
        EXPECT_EQ(Tokens[I].end, Lexemas[I].end);
    }
}

// Erro returns the error text thrown by scan, or "ok" when the statement scans.
QString Erro(const QString& Comando)
{
    std::vector<ora::Lexeme> Lexemas;
    try {
        ora::scan(Comando, Lexemas, nullptr);
    } catch (const ora::Error& E) {
        return E.text();
    }
    return QStringLiteral("ok");
}

TEST(Lexico, LimitesEmBytesDoQueOOracleConta)
{
    const QString Longo = QStringLiteral("ORA-00972: identifier is too long");
    const QString Texto_Longo = QStringLiteral("ORA-01704: string literal too long");
    struct Caso {
        QString Comando;
        QString Esperado;
    };
    // Limits count UTF-8 bytes of the value. Names allow 128 bytes: 128 'a' pass and 129 fail,
    // while ç takes 2 bytes, so 64 of them make 128 and pass, and 65 make 130 and fail. Texts
    // allow 4000 bytes: 2000 ç make 4000 and pass, and 2001 make 4002 and fail.
    const Caso Casos[] = {
        {QStringLiteral("select ") + QString(128, u'a'), QStringLiteral("ok")},
        {QStringLiteral("select ") + QString(129, u'a'), Longo},
        // two bytes a letter: 64 fit, 65 do not
        {QStringLiteral("select ") + QString(64, u'ç'), QStringLiteral("ok")},
        {QStringLiteral("select ") + QString(65, u'ç'), Longo},
        {QStringLiteral("select \"") + QString(43, u'ç') + QStringLiteral("\""), QStringLiteral("ok")},
        {QStringLiteral("select \"") + QString(65, u'ç') + QStringLiteral("\""), Longo},
        {QStringLiteral("select '") + QString(4000, u'x') + QStringLiteral("'"), QStringLiteral("ok")},
        {QStringLiteral("select '") + QString(4001, u'x') + QStringLiteral("'"), Texto_Longo},
        {QStringLiteral("select q'[") + QString(4001, u'x') + QStringLiteral("]'"), Texto_Longo},
        {QStringLiteral("select '") + QString(2000, u'ç') + QStringLiteral("'"), QStringLiteral("ok")},
        {QStringLiteral("select '") + QString(2001, u'ç') + QStringLiteral("'"), Texto_Longo},
        // a doubled quote is one character of the value
        {QStringLiteral("select '") + QStringLiteral("''").repeated(4000) + QStringLiteral("'"), QStringLiteral("ok")},
        {QStringLiteral("select '") + QStringLiteral("''").repeated(4001) + QStringLiteral("'"), Texto_Longo},
        {QStringLiteral("select 'x"), QStringLiteral("ORA-01756: quoted string not properly terminated")},
    };
    for (const Caso& C : Casos) {
        // Only the first 40 characters go into the trace, since these statements run to thousands
        // of characters.
        SCOPED_TRACE(C.Comando.left(40).toStdString());
        EXPECT_EQ(Erro(C.Comando).toStdString(), C.Esperado.toStdString());
    }
}

} // namespace
