// The expressions of Oracle's SQL: conditions, operators by precedence,
// literals, names, function calls and CASE, each read by the Parser's
// recursive descent (the statements are in Parser.cpp).

#include "data/ora/Parser.h"

namespace ora {

ExprPtr Parser::condition()
{
    ExprPtr e = expression();
    // Only the root's kind is checked. "a + 1" is refused, while the operands under AND, OR and
    // NOT are not examined here.
    if (!isCondition(*e))
        throw err::invalidRelationalOperator();
    return e;
}

ExprPtr Parser::expression()
{
    // Each full expression costs one nesting level, so every parenthesis, function argument,
    // IN-list item and CASE branch deepens the count.
    const Nesting nesting(*this);
    return orExpr();
}

// One step of a left-associative chain: `left`, the operator just read, and
// the operand that follows it.
ExprPtr Parser::joined(Ex kind, ExprPtr left, const QString& op, ExprPtr (Parser::*operand)())
{
    // The new node starts where `left` starts, so its span covers left, the operator and the right
    // operand. The result becomes the next step's left, which makes the chain left-associative: a
    // - b - c is (a - b) - c.
    auto e = make(kind, left->first);
    e->op = op;
    e->args.push_back(std::move(left));
    e->args.push_back((this->*operand)());
    close(*e);
    return e;
}

// Each operator of a chain nests the tree one level deeper.
ExprPtr Parser::orExpr()
{
    ExprPtr left = andExpr();
    // The guard starts at zero levels. Each OR adds one level, and all of them are given back on
    // return. The tree gets one level deeper per operator, so a long enough run of ORs reaches
    // kMaxDepth.
    Nesting chain(*this, 0);
    while (acceptWord("OR")) {
        chain.deeper();
        left = joined(Ex::Or, std::move(left), QString(), &Parser::andExpr);
    }
    return left;
}

ExprPtr Parser::andExpr()
{
    ExprPtr left = notExpr();
    Nesting chain(*this, 0);
    // Each AND operand comes from notExpr, so AND binds tighter than OR: "a OR b AND c" is a OR (b
    // AND c).
    while (acceptWord("AND")) {
        chain.deeper();
        left = joined(Ex::And, std::move(left), QString(), &Parser::notExpr);
    }
    return left;
}

ExprPtr Parser::notExpr()
{
    // Each NOT costs a level and recurses, so "NOT NOT a" becomes Not(Not(a)).
    if (peek().word("NOT")) {
        const Nesting nesting(*this);
        const int first = pos_;
        next();
        auto e = make(Ex::Not, first);
        e->args.push_back(notExpr());
        close(*e);
        return e;
    }
    return comparison();
}

// One comparison of a condition: EXISTS (query), or an expression followed
// by a comparison operator, [NOT] IN (list or query), [NOT] BETWEEN,
// [NOT] LIKE [ESCAPE] or IS [NOT] NULL; an expression with none of them is
// returned as it is, for the caller to refuse where a condition is needed.
// ANY, SOME and ALL are ORA-03001; an IN list beyond 1,000 items ORA-01795.
ExprPtr Parser::comparison()
{
    const int first = pos_;
    if (acceptWord("EXISTS")) {
        // An EXISTS node holds only its query and no args.
        auto e = make(Ex::Exists, first);
        expectSymbol("(", err::missingLeftParen);
        e->query = query();
        expectSymbol(")", err::missingRightParen);
        close(*e);
        return e;
    }
    ExprPtr left = additive();
    const Token& t = peek();
    if (t.kind == Tok::Symbol) {
        QString op = t.text;
        // "!=", "^=" and "~=" are rewritten to "<>", so later code sees one spelling of not-equal.
        // Any other symbol, such as ")" or ",", leaves `left` as it stands.
        if (op == QLatin1String("!=") || op == QLatin1String("^=") || op == QLatin1String("~="))
            op = QStringLiteral("<>");
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
            op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=")) {
            next();
            if (peek().word("ANY") || peek().word("SOME") || peek().word("ALL"))
                throw err::unimplemented();
            auto e = make(Ex::Compare, first);
            e->op = op;
            e->args.push_back(std::move(left));
            // The right side is read by additive(), so comparisons do not chain: after "a = b", a
            // second "=" is left unread.
            e->args.push_back(additive());
            close(*e);
            return e;
        }
        return left;
    }
    bool negated = false;
    // NOT is read as negation only when LIKE, BETWEEN or IN follows it directly. IS NOT NULL sets
    // negated in its own branch.
    if (t.word("NOT") && (peek(1).word("LIKE") || peek(1).word("BETWEEN") || peek(1).word("IN"))) {
        next();
        negated = true;
    }
    if (acceptWord("IS")) {
        auto e = make(Ex::IsNull, first);
        e->negated = acceptWord("NOT");
        expectWord("NULL", err::missingKeyword);
        e->args.push_back(std::move(left));
        close(*e);
        return e;
    }
    if (acceptWord("LIKE")) {
        auto e = make(Ex::Like, first);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(additive());
        // The args are the value, the pattern and, when ESCAPE is given, the escape character.
        if (acceptWord("ESCAPE"))
            e->args.push_back(additive());
        close(*e);
        return e;
    }
    if (acceptWord("BETWEEN")) {
        auto e = make(Ex::Between, first);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // Both bounds are additive(), so this AND belongs to BETWEEN: "x BETWEEN 1 AND 2 AND y =
        // 3" reads as (x BETWEEN 1 AND 2) AND (y = 3).
        e->args.push_back(additive());
        expectWord("AND", err::missingKeyword);
        e->args.push_back(additive());
        close(*e);
        return e;
    }
    if (acceptWord("IN")) {
        expectSymbol("(", err::missingLeftParen);
        ExprPtr e;
        if (peek().word("SELECT") || peek().word("WITH")) {
            e = make(Ex::InQuery, first);
            e->args.push_back(std::move(left));
            e->query = query();
        } else {
            e = make(Ex::InList, first);
            e->args.push_back(std::move(left));
            do {
                // args holds the left operand plus the items. After 1,000 items args.size() is
                // 1001, so a further item throws tooManyListExpressions, while exactly 1,000 items
                // pass.
                if (int(e->args.size()) > kMaxListExpressions)
                    throw err::tooManyListExpressions();
                e->args.push_back(expression());
            } while (acceptSymbol(","));
        }
        expectSymbol(")", err::missingRightParen);
        // negated is set after either form is built, so NOT IN applies to the list and the
        // subquery alike.
        e->negated = negated;
        close(*e);
        return e;
    }
    return left;
}

ExprPtr Parser::additive()
{
    ExprPtr left = multiplicative();
    Nesting chain(*this, 0);
    // "||" shares the precedence of + and - and is left-associative: 'a' || 1 + 2 is ('a' || 1) +
    // 2.
    while (peek().symbol("+") || peek().symbol("-") || peek().symbol("||")) {
        chain.deeper();
        left = joined(Ex::Arith, std::move(left), next().text, &Parser::multiplicative);
    }
    return left;
}

ExprPtr Parser::multiplicative()
{
    ExprPtr left = unary();
    Nesting chain(*this, 0);
    while (peek().symbol("*") || peek().symbol("/")) {
        chain.deeper();
        left = joined(Ex::Arith, std::move(left), next().text, &Parser::unary);
    }
    return left;
}

ExprPtr Parser::unary()
{
    // Each sign costs a level. A leading "+" builds no node and only moves the operand's start
    // back to the sign; "- -5" becomes Neg(Neg(5)).
    const Nesting nesting(*this);
    const int first = pos_;
    if (acceptSymbol("+")) {
        ExprPtr e = unary();
        e->first = first;
        return e;
    }
    if (acceptSymbol("-")) {
        auto e = make(Ex::Neg, first);
        e->args.push_back(unary());
        close(*e);
        return e;
    }
    return primary();
}

ExprPtr Parser::literal(Ex kind, int token)
{
    auto e = make(kind, token);
    // The node records the token's bind index from literalOf_, so that literal can be found again
    // by its position in text order.
    e->literal = literalOf_[size_t(token)];
    return e;
}

// The operand of the arithmetic operators: a literal, a name or dotted path
// (sequence references included), a function call, CASE, a parenthesised
// expression or scalar subquery, and the pseudo-columns. Throws ORA-00936
// where no operand stands; bind variables and row values are ORA-03001.
ExprPtr Parser::primary()
{
    const int first = pos_;
    const Token& t = peek();
    switch (t.kind) {
    case Tok::Number:
        next();
        return literal(Ex::Number, first);
    case Tok::String:
        next();
        return literal(Ex::String, first);
    case Tok::End:
        throw err::missingExpression();
    case Tok::Symbol:
        // "(" followed by SELECT or WITH is a scalar subquery node. Any other parenthesised
        // expression gets no node of its own; its span is widened to include both parentheses.
        if (t.text == QLatin1String("(")) {
            next();
            if (peek().word("SELECT") || peek().word("WITH")) {
                auto e = make(Ex::Subquery, first);
                e->query = query();
                expectSymbol(")", err::missingRightParen);
                close(*e);
                return e;
            }
            ExprPtr e = expression();
            if (peek().symbol(","))
                throw err::unimplemented();   // row value constructors
            expectSymbol(")", err::missingRightParen);
            e->first = first;
            e->last = pos_ - 1;
            return e;
        }
        if (t.text == QLatin1String(":"))
            throw err::unimplemented();       // bind variables are not used here
        throw err::missingExpression();
    case Tok::Quoted:
        break;
    case Tok::Word:
        if (t.text == QLatin1String("NULL")) {
            next();
            return make(Ex::Null, first);
        }
        // In DATE '…' and TIMESTAMP '…' the literal index is that of the string token (first + 1),
        // while the span covers both tokens.
        if ((t.text == QLatin1String("DATE") || t.text == QLatin1String("TIMESTAMP")) &&
            peek(1).kind == Tok::String) {
            next();
            next();
            auto e = literal(t.text == QLatin1String("DATE") ? Ex::DateLit : Ex::StampLit, first + 1);
            e->first = first;
            e->last = first + 1;
            return e;
        }
        if (t.text == QLatin1String("CASE")) {
            next();
            return caseExpr(first);
        }
        // SYSDATE, USER, ROWNUM and UID are always pseudo-columns. The other four words are
        // pseudo-columns only when no "(" follows them; with one they go on to the checks below.
        // op keeps the word.
        if (t.text == QLatin1String("SYSDATE") || t.text == QLatin1String("USER") ||
            t.text == QLatin1String("ROWNUM") || t.text == QLatin1String("UID") ||
            ((t.text == QLatin1String("SYSTIMESTAMP") || t.text == QLatin1String("CURRENT_DATE") ||
              t.text == QLatin1String("CURRENT_TIMESTAMP") || t.text == QLatin1String("LOCALTIMESTAMP")) &&
             !peek(1).symbol("("))) {
            next();
            auto e = make(Ex::Pseudo, first);
            e->op = t.text;
            return e;
        }
        // A reserved word that none of the cases above handled cannot begin an operand.
        if (isReserved(t.text)) {
            // a few reserved words are also function names
            if ((t.text == QLatin1String("CHAR") || t.text == QLatin1String("DATE")) && peek(1).symbol("("))
                throw err::missingExpression();
            throw err::missingExpression();
        }
        break;
    }
    // identifier: a column path or a function call
    QString name = next().text;
    // Only an unquoted word followed by "(" is a function call. A quoted identifier always starts
    // a column path.
    if (peek().symbol("(") && t.kind == Tok::Word)
        return call(name, first);
    auto e = make(Ex::Column, first);
    e->path.append(name);
    while (acceptSymbol(".")) {
        // ".*" turns the node into a Star whose path holds the qualifier, as in "t.*".
        if (peek().symbol("*")) {
            next();
            e->kind = Ex::Star;
            close(*e);
            return e;
        }
        if (peek().kind != Tok::Word && peek().kind != Tok::Quoted)
            throw err::missingIdentifier();
        e->path.append(next().text);
    }
    // A "(+)" right after a column marks Oracle's outer-join operator; the three tokens are
    // consumed and the flag is set on the column.
    if (peek().symbol("(") && peek(1).symbol("+") && peek(2).symbol(")")) {
        pos_ += 3;
        e->outerJoin = true;
    }
    close(*e);
    return e;
}

ExprPtr Parser::call(const QString& name, int first)
{
    auto e = make(Ex::Call, first);
    e->op = name;
    // On entry pos_ is at the "(" after the name. "f()" gives no args, and "COUNT(*)" sets star.
    next();   // (
    if (acceptSymbol(")")) {
        close(*e);
        return e;
    }
    if (peek().symbol("*") && peek(1).symbol(")")) {
        next();
        next();
        e->star = true;
        close(*e);
        return e;
    }
    // DISTINCT and UNIQUE set distinct for any function name; which functions accept it is not
    // checked here.
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        e->distinct = true;
    else
        acceptWord("ALL");
    // op becomes TRIM_ plus the mode. With FROM the args are the source first, then the trim
    // character: TRIM(LEADING 'x' FROM s) gives op TRIM_LEADING and args [s, 'x']. Without FROM
    // there is one arg.
    if (name == QLatin1String("TRIM")) {
        // TRIM([LEADING|TRAILING|BOTH] [c FROM] s)
        QString mode = QStringLiteral("BOTH");
        if (peek().word("LEADING") || peek().word("TRAILING") || peek().word("BOTH"))
            mode = next().text;
        ExprPtr a = expression();
        if (acceptWord("FROM")) {
            e->op = QStringLiteral("TRIM_") + mode;
            e->args.push_back(expression());
            e->args.push_back(std::move(a));
        } else {
            e->op = QStringLiteral("TRIM_") + mode;
            e->args.push_back(std::move(a));
        }
        expectSymbol(")", err::missingRightParen);
        close(*e);
        return e;
    }
    if (name == QLatin1String("CAST")) {
        e->args.push_back(expression());
        expectWord("AS", err::missingKeyword);
        // the target type as written, kept in the path
        while (!peek().symbol(")") && !atEnd()) {
            e->path.append(next().text);
        }
        expectSymbol(")", err::missingRightParen);
        close(*e);
        return e;
    }
    do
        e->args.push_back(expression());
    while (acceptSymbol(","));
    expectSymbol(")", err::missingRightParen);
    // A call followed by OVER (an analytic function) is refused as unimplemented.
    if (peek().word("OVER"))
        throw err::unimplemented();
    close(*e);
    return e;
}

ExprPtr Parser::caseExpr(int first)
{
    auto e = make(Ex::Case, first);
    // Any word other than WHEN after CASE starts a simple CASE with an operand. args holds the
    // operand, then WHEN/THEN pairs, then ELSE: CASE x WHEN 1 THEN 'a' ELSE 'b' END gives [x, 1,
    // 'a', 'b'] with hasOperand and hasElse set.
    if (!peek().word("WHEN")) {
        e->hasOperand = true;
        e->args.push_back(expression());
    }
    if (!peek().word("WHEN"))
        throw err::missingKeyword();
    while (acceptWord("WHEN")) {
        // The simple form compares the operand with values, so its WHEN takes an expression; the
        // searched form needs a condition.
        e->args.push_back(e->hasOperand ? expression() : condition());
        expectWord("THEN", err::missingKeyword);
        e->args.push_back(expression());
    }
    if (acceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(expression());
    }
    expectWord("END", err::missingKeyword);
    close(*e);
    return e;
}

} // namespace ora
