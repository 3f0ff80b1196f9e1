#pragma once
// Recursive-descent parser of the Oracle SQL subset. It only builds the tree;
// names are resolved and types checked by the compiler.

#include "data/ora/Ast.h"
#include "data/ora/Errors.h"
#include "data/ora/Lexer.h"

#include <functional>

namespace ora {

// How deep an expression or query may nest: every parenthesis, function,
// NOT, sign, subquery and operator of a chain is one level. It keeps the
// parser's and the compiler's recursion far from the end of the stack.
constexpr int kMaxDepth = 255;
// Oracle's limit of expressions in one IN list.
constexpr int kMaxListExpressions = 1000;

class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens);

    const Token& peek(int ahead = 0) const;
    const Token& next();
    int position() const { return pos_; }
    bool atEnd() const { return peek().kind == Tok::End; }
    bool acceptWord(const char* word);
    bool acceptSymbol(const char* symbol);
    void expectWord(const char* word, Error (*missing)());
    void expectSymbol(const char* symbol, Error (*missing)());
    void expectEnd();                                  // ORA-00933 when tokens are left

    // An identifier: an unquoted word that is not reserved, or a quoted one.
    bool isName(int ahead = 0) const;
    QString name(Error (*missing)());
    QString dottedName(int& token, Error (*missing)());

    QueryPtr query();
    ExprPtr expression();
    ExprPtr condition();                               // a WHERE-like condition
    InsertStmt insert();                               // after INSERT
    UpdateStmt update();                               // after UPDATE
    DeleteStmt remove();                               // after DELETE

    // Literal bind index of a token (literals are numbered in text order).
    int literalIndex(int token) const { return literalOf_[size_t(token)]; }

private:
    ExprPtr joined(Ex kind, ExprPtr left, const QString& op, ExprPtr (Parser::*operand)());
    ExprPtr orExpr();
    ExprPtr andExpr();
    ExprPtr notExpr();
    ExprPtr comparison();
    ExprPtr additive();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr primary();
    ExprPtr caseExpr(int first);
    ExprPtr call(const QString& name, int first);
    ExprPtr literal(Ex kind, int token);
    void selectCore(Select& select);
    void fromClause(Select& select);
    TableRef tableRef();
    QString alias(bool tableAlias, bool* quoted = nullptr);
    ExprPtr make(Ex kind, int first) const;
    void close(Expr& e) const { e.last = pos_ - 1; }

    // One level deeper for as long as it lives; ORA-03095 past kMaxDepth.
    class Nesting {
    public:
        explicit Nesting(Parser& parser, int levels = 1);
        ~Nesting() { parser_.depth_ -= levels_; }
        void deeper();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
        int levels_ = 0;
    };

    const std::vector<Token>& t_;
    std::vector<int> literalOf_;
    int pos_ = 0;
    int depth_ = 0;
};

bool isCondition(const Expr& e);

} // namespace ora
