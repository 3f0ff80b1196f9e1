// The statements of Oracle's SQL read into their trees: queries with their
// clauses and joins, INSERT, UPDATE and DELETE, over the Lexer's tokens (the
// expressions are in Parser_Expressions.cpp).

#include "data/ora/Parser.h"

namespace ora {

bool isCondition(const Expr& e)
{
    switch (e.kind) {
    case Ex::Compare: case Ex::And: case Ex::Or: case Ex::Not: case Ex::IsNull: case Ex::Between:
    case Ex::InList: case Ex::InQuery: case Ex::Like: case Ex::Exists:
        return true;
    default:
        return false;
    }
}

// Numbers the literal tokens in text order: literalOf_ holds -1 for every other token and 0, 1, 2…
// for each literal. In `x = 5 AND y = 'a'` the 5 gets 0 and 'a' gets 1. literal() and
// literalIndex() read these bind indexes back.
Parser::Parser(const std::vector<Token>& tokens) : t_(tokens), literalOf_(tokens.size(), -1)
{
    int count = 0;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].literal())
            literalOf_[i] = count++;
}

// Takes `levels` levels at once. With 0 it gives a guard that an operator chain raises one level
// per operator. The destructor gives back exactly levels_, so depth_ returns to its earlier value
// however the scope is left.
Parser::Nesting::Nesting(Parser& parser, int levels) : parser_(parser)
{
    for (int i = 0; i < levels; ++i)
        deeper();
}

void Parser::Nesting::deeper()
{
    // The check comes before the increment, so depth_ never passes kMaxDepth: the level that would
    // exceed it throws expressionTooDeep instead.
    if (parser_.depth_ >= kMaxDepth)
        throw err::expressionTooDeep(kMaxDepth);
    ++parser_.depth_;
    ++levels_;
}

const Token& Parser::peek(int ahead) const
{
    // A position past the tokens yields t_.back(), so look-ahead of one or two near the end
    // repeats the final token instead of reading out of range. The token list must not be empty.
    const size_t i = size_t(pos_ + ahead);
    return i < t_.size() ? t_[i] : t_.back();
}

const Token& Parser::next()
{
    const Token& t = peek();
    // next() never steps past an End token, so calling it again at the end keeps returning End and
    // pos_ stays a valid index.
    if (t.kind != Tok::End)
        ++pos_;
    return t;
}

bool Parser::acceptWord(const char* word)
{
    // On a miss pos_ is left unchanged, so a caller can try one keyword after another, as the join
    // and set-operator chains do.
    if (peek().word(word)) {
        ++pos_;
        return true;
    }
    return false;
}

bool Parser::acceptSymbol(const char* symbol)
{
    if (peek().symbol(symbol)) {
        ++pos_;
        return true;
    }
    return false;
}

void Parser::expectWord(const char* word, Error (*missing)())
{
    // `missing` builds the error to throw, so each call site picks its own refusal, e.g. missingBy
    // after ORDER or GROUP.
    if (!acceptWord(word))
        throw missing();
}

void Parser::expectSymbol(const char* symbol, Error (*missing)())
{
    if (!acceptSymbol(symbol))
        throw missing();
}

void Parser::expectEnd()
{
    if (!atEnd())
        throw err::notProperlyEnded();
}

bool Parser::isName(int ahead) const
{
    const Token& t = peek(ahead);
    // A quoted identifier is a name even when its text is a reserved word; an unquoted word is a
    // name only when it is not reserved.
    return t.kind == Tok::Quoted || (t.kind == Tok::Word && !isReserved(t.text));
}

QString Parser::name(Error (*missing)())
{
    if (!isName())
        throw missing();
    return next().text;
}

// A name that may be qualified ("owner.table", "alias.column"): the last part
// names it, and `token` is that part's position.
QString Parser::dottedName(int& token, Error (*missing)())
{
    // At most one dot is read. For "a.b" the result is "b" and `token` points at b, with the
    // prefix dropped; for "a.b.c" the ".c" is left for the caller.
    token = pos_;
    QString text = name(missing);
    if (acceptSymbol(".")) {
        token = pos_;
        text = name(missing);
    }
    return text;
}

ExprPtr Parser::make(Ex kind, int first) const
{
    // first and last both start at the opening token. close() later sets last to the token before
    // pos_, so [first, last] spans the expression's text.
    auto e = std::make_unique<Expr>(kind);
    e->first = first;
    e->last = first;
    return e;
}

// ------------------------------------------------------------------ queries

// A query: SELECT blocks (a parenthesised one unwrapped) joined by UNION
// [ALL], MINUS or INTERSECT, then an ORDER BY of the whole. Leaves the
// position after the query for the caller to check. Each level counts
// against the nesting bound (ORA-03095); a parenthesised block with its own
// ORDER BY or set operators is ORA-03001.
QueryPtr Parser::query()
{
    const Nesting nesting(*this);
    auto q = std::make_unique<Query>();
    while (true) {
        Select select;
        // A "(" opens a parenthesised block only when SELECT or another "(" follows, so "((SELECT
        // …))" unwraps recursively. The inner query is spliced in as a single part.
        if (peek().symbol("(") && (peek(1).word("SELECT") || peek(1).symbol("("))) {
            next();
            QueryPtr inner = query();
            expectSymbol(")", err::missingRightParen);
            // An inner query with set operators or its own ORDER BY cannot be flattened into one
            // part, e.g. "(SELECT a FROM t UNION SELECT b FROM u) MINUS …", so it is refused as
            // unimplemented.
            if (inner->parts.size() != 1 || !inner->orderBy.empty())
                throw err::unimplemented();
            select = std::move(inner->parts[0]);
        } else {
            expectWord("SELECT", err::missingSelect);
            selectCore(select);
        }
        // parts and ops interleave: n parts carry n-1 ops, and ops[i] joins parts[i] and
        // parts[i+1]. The loop ends at the first block that has no set operator after it.
        q->parts.push_back(std::move(select));
        if (acceptWord("UNION"))
            q->ops.push_back(acceptWord("ALL") ? SetOp::UnionAll : SetOp::Union);
        else if (acceptWord("MINUS"))
            q->ops.push_back(SetOp::Minus);
        else if (acceptWord("INTERSECT"))
            q->ops.push_back(SetOp::Intersect);
        else
            break;
    }
    if (acceptWord("ORDER")) {
        // SIBLINGS is read and dropped, so ORDER SIBLINGS BY sorts like ORDER BY.
        acceptWord("SIBLINGS");
        expectWord("BY", err::missingBy);
        do {
            OrderItem item;
            item.expr = expression();
            if (acceptWord("DESC"))
                item.desc = true;
            else
                acceptWord("ASC");
            // nulls stays 0 when no NULLS clause is given; it is 1 for FIRST and 2 for LAST. NULLS
            // followed by any other word is missingKeyword.
            if (acceptWord("NULLS")) {
                if (acceptWord("FIRST"))
                    item.nulls = 1;
                else if (acceptWord("LAST"))
                    item.nulls = 2;
                else
                    throw err::missingKeyword();
            }
            q->orderBy.push_back(std::move(item));
        } while (acceptSymbol(","));
    }
    if (acceptWord("FOR")) {
        // FOR UPDATE [OF ...] [NOWAIT]: one session, nothing to lock.
        expectWord("UPDATE", err::missingKeyword);
        // The OF list is only checked to be names, with dotted paths allowed; nothing is kept.
        if (acceptWord("OF")) {
            do {
                name(err::missingIdentifier);
                while (acceptSymbol("."))
                    name(err::missingIdentifier);
            } while (acceptSymbol(","));
        }
        // NOWAIT is taken as it is; WAIT consumes exactly one following token, its wait time,
        // without checking it.
        if (!acceptWord("NOWAIT") && acceptWord("WAIT"))
            next();
    }
    return q;
}

void Parser::selectCore(Select& select)
{
    // UNIQUE means the same as DISTINCT; ALL is only skipped.
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        select.distinct = true;
    else
        acceptWord("ALL");
    do {
        SelectItem item;
        const int first = pos_;
        // Neither a bare "*" nor a "t.*" that comes back from expression() as Star reads an alias.
        if (peek().symbol("*")) {
            next();
            item.expr = make(Ex::Star, first);
        } else {
            item.expr = expression();
            if (item.expr->kind != Ex::Star)
                item.alias = alias(false, &item.quotedAlias);
        }
        select.items.push_back(std::move(item));
    } while (acceptSymbol(","));
    if (!acceptWord("FROM"))
        throw err::fromNotFound();
    fromClause(select);
    if (acceptWord("WHERE"))
        select.where = condition();
    // CONNECT BY and START WITH are refused after WHERE and before GROUP BY is looked for.
    if (peek().word("CONNECT") || peek().word("START"))
        throw err::unimplemented();
    if (acceptWord("GROUP")) {
        expectWord("BY", err::missingBy);
        do
            select.groupBy.push_back(expression());
        while (acceptSymbol(","));
    }
    if (acceptWord("HAVING"))
        select.having = condition();
}

void Parser::fromClause(Select& select)
{
    // The first table has no join kind. Each later TableRef carries the kind of join that links it
    // to the tables before it.
    select.from.push_back(tableRef());
    while (true) {
        Join join;
        if (acceptSymbol(",")) {
            join = Join::Comma;
        } else if (acceptWord("JOIN")) {
            join = Join::Inner;
        } else if (acceptWord("INNER")) {
            expectWord("JOIN", err::missingKeyword);
            join = Join::Inner;
        } else if (acceptWord("CROSS")) {
            expectWord("JOIN", err::missingKeyword);
            join = Join::Cross;
        } else if (peek().word("LEFT") || peek().word("RIGHT") || peek().word("FULL")) {
            // The side word is consumed first, then an optional OUTER, then the required JOIN; the
            // side text chooses Left, Right or Full.
            const QString side = next().text;
            acceptWord("OUTER");
            expectWord("JOIN", err::missingKeyword);
            join = side == QLatin1String("LEFT") ? Join::Left : side == QLatin1String("RIGHT") ? Join::Right : Join::Full;
        } else if (peek().word("NATURAL")) {
            throw err::unimplemented();
        } else {
            break;
        }
        TableRef ref = tableRef();
        ref.join = join;
        // Comma and CROSS joins take no condition. Every other join needs ON, and USING is refused
        // as unimplemented.
        if (join != Join::Comma && join != Join::Cross) {
            if (acceptWord("USING"))
                throw err::unimplemented();
            expectWord("ON", err::missingKeyword);
            ref.on = condition();
        }
        select.from.push_back(std::move(ref));
    }
}

TableRef Parser::tableRef()
{
    TableRef ref;
    // In FROM, a "(" always starts an inline view; its query is closed by the ")" that follows.
    if (acceptSymbol("(")) {
        ref.subquery = query();
        expectSymbol(")", err::missingRightParen);
    } else {
        // A reserved word or a symbol where a table should be is invalidTableName. A bad part
        // after the dot is tableNotFound.
        if (!isName())
            throw err::invalidTableName();
        // OWNER.TABLE: only the connected schema exists here.
        ref.name = dottedName(ref.nameToken, err::tableNotFound);
    }
    // With tableAlias true, alias() never consumes AS, so a table alias must follow the table
    // directly.
    ref.alias = alias(true);
    return ref;
}

QString Parser::alias(bool tableAlias, bool* quoted)
{
    // A column alias after AS must be a quoted token or an unreserved word; anything else is
    // missingExpression.
    if (!tableAlias && acceptWord("AS")) {
        if (peek().kind == Tok::Quoted) {
            if (quoted)
                *quoted = true;
            return next().text;
        }
        if (peek().kind == Tok::Word && !isReserved(peek().text))
            return next().text;
        throw err::missingExpression();
    }
    const Token& t = peek();
    if (t.kind == Tok::Quoted) {
        if (quoted)
            *quoted = true;
        return next().text;
    }
    // Without AS, a reserved word or a non-word ends the item with no alias.
    if (t.kind != Tok::Word || isReserved(t.text))
        return QString();
    // These words may be unreserved, yet they begin the next clause. For tables they are never
    // taken as an alias, so in "FROM a LEFT JOIN b" the LEFT stays a join. Column aliases skip
    // this list.
    static const char* const joins[] = {"LEFT", "RIGHT", "FULL", "INNER", "JOIN", "CROSS", "NATURAL", "OUTER",
                                        "FETCH", "OFFSET", "USING", "PARTITION"};
    if (tableAlias)
        for (const char* word : joins)
            if (t.text == QLatin1String(word))
                return QString();
    return next().text;
}

// ------------------------------------------------------------- statements

InsertStmt Parser::insert()
{
    InsertStmt s;
    expectWord("INTO", err::missingInto);
    s.table = dottedName(s.tableToken, err::tableNotFound);
    // Any name after the table except VALUES is taken as the table's alias.
    if (isName() && !peek().word("VALUES"))
        s.alias = next().text;
    // A "(" followed by SELECT is the source query, not a column list, as in "INSERT INTO t
    // (SELECT …)".
    if (peek().symbol("(") && !(peek(1).word("SELECT"))) {
        next();
        do {
            int token = 0;
            s.columns.append(dottedName(token, err::missingExpression));
            s.columnTokens.push_back(token);
        } while (acceptSymbol(","));
        expectSymbol(")", err::missingRightParen);
    }
    if (acceptWord("VALUES")) {
        expectSymbol("(", err::missingLeftParen);
        do
            s.values.push_back(expression());
        while (acceptSymbol(","));
        expectSymbol(")", err::missingRightParen);
    } else if (peek().word("SELECT") || peek().word("WITH") || peek().symbol("(")) {
        s.query = query();
    } else {
        throw err::missingValues();
    }
    return s;
}

UpdateStmt Parser::update()
{
    UpdateStmt s;
    s.table = dottedName(s.tableToken, err::tableNotFound);
    if (isName())
        s.alias = next().text;
    expectWord("SET", err::missingSet);
    do {
        Assignment a;
        // "(a, b) = (SELECT x, y …)" assigns several columns from one subquery. Its body must
        // begin with SELECT or "(", else setNeedsSubquery.
        if (acceptSymbol("(")) {
            do {
                int token = -1;
                a.columns.append(dottedName(token, err::missingExpression));
                a.columnTokens.push_back(token);
            } while (acceptSymbol(","));
            expectSymbol(")", err::missingRightParen);
            expectSymbol("=", err::missingEqualSign);
            expectSymbol("(", err::missingLeftParen);
            if (!peek().word("SELECT") && !peek().symbol("("))
                throw err::setNeedsSubquery();
            a.query = query();
            expectSymbol(")", err::missingRightParen);
            s.sets.push_back(std::move(a));
            // continue jumps to the loop's condition, so a comma may still introduce the next
            // assignment.
            continue;
        }
        a.column = dottedName(a.columnToken, err::missingExpression);
        expectSymbol("=", err::missingEqualSign);
        a.value = expression();
        s.sets.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        s.where = condition();
    return s;
}

DeleteStmt Parser::remove()
{
    DeleteStmt s;
    // FROM is optional, so "DELETE t WHERE …" reads the same as "DELETE FROM t WHERE …".
    acceptWord("FROM");
    s.table = dottedName(s.tableToken, err::invalidTableName);
    if (isName())
        s.alias = next().text;
    if (acceptWord("WHERE"))
        s.where = condition();
    return s;
}

} // namespace ora
