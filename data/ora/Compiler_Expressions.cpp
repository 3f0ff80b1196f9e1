/*
 * Translates parsed Oracle-style expressions and conditions into SQLite SQL text, returning each
 * as a Val that carries the SQL, its value type, CHAR length, the column it reads and whether a
 * group function is inside it. expr dispatches on the expression kind, while value and condition
 * check whether a value or a condition stands where one is expected. Operators convert their
 * operands through toNumber, toText and toDate, picking a comparison type with comparisonType, and
 * ordering comparisons of NUMBERs go through ora_compare. Column names are looked up by resolve,
 * which walks the scope chain from the innermost scope outward. Qualified names ending in NEXTVAL
 * or CURRVAL whose qualifier names no source become sequence calls, and subqueries are built by
 * block with the current scope as their outer scope.
 */
#include "data/ora/Compiler_Impl.h"

namespace ora {

// -------------------------------------------------------------- conversions

QString Compiler::Impl::toNumber(const Val& v)
{
    // Text is wrapped in ora_num, a date cannot become a number and raises inconsistent types, and
    // Number or Null SQL passes through unchanged.
    switch (v.type) {
    case VType::Text: return QStringLiteral("ora_num(") + v.sql + QLatin1Char(')');
    case VType::Date: throw err::inconsistentTypes(QStringLiteral("NUMBER"), QStringLiteral("DATE"));
    default: return v.sql;
    }
}

QString Compiler::Impl::toText(const Val& v)
{
    // Numbers and dates get their text form through ora_text and ora_date_text; text and null pass
    // through.
    switch (v.type) {
    case VType::Number: return QStringLiteral("ora_text(") + v.sql + QLatin1Char(')');
    case VType::Date: return QStringLiteral("ora_date_text(") + v.sql + QLatin1Char(')');
    default: return v.sql;
    }
}

QString Compiler::Impl::toDate(const Val& v)
{
    // Text is parsed through ora_date, a number raises inconsistent types, and dates and nulls
    // pass through.
    switch (v.type) {
    case VType::Text: return QStringLiteral("ora_date(") + v.sql + QLatin1Char(')');
    case VType::Number: throw err::inconsistentTypes(QStringLiteral("DATE"), QStringLiteral("NUMBER"));
    default: return v.sql;
    }
}

QString Compiler::Impl::convert(const Val& v, VType target)
{
    // A Null target leaves the SQL untouched.
    switch (target) {
    case VType::Number: return toNumber(v);
    case VType::Text: return toText(v);
    case VType::Date: return toDate(v);
    default: return v.sql;
    }
}

// Oracle's implicit conversion for comparing two values: a text meets a
// number as a number and a date as a date.
VType Compiler::Impl::comparisonType(const Val& a, const Val& b)
{
    // A NULL side takes the other side's type, so NULL = x compares in x's type; two nulls give
    // Null.
    if (a.type == VType::Null)
        return b.type;
    if (b.type == VType::Null || a.type == b.type)
        return a.type;
    if ((a.type == VType::Number && b.type == VType::Date) || (a.type == VType::Date && b.type == VType::Number))
        throw err::inconsistentTypes(typeWord(a.type), typeWord(b.type));
    // Only Text against Number or Date is left here, and the non-text side wins: Text vs Number
    // gives Number, and so does Number vs Text.
    return a.type == VType::Text ? b.type : a.type;
}

// Both sides of a comparison, converted; a CHAR column meets a text
// blank-padded to its length.
std::pair<QString, QString> Compiler::Impl::comparable(const Val& a, const Val& b)
{
    const VType t = comparisonType(a, b);
    QString left = convert(a, t), right = convert(b, t);
    // Padding is added only when exactly one side is a CHAR column. Example: a CHAR(5) column
    // against 'ab' gives the right side ora_padchar(?1, 5).
    if (t == VType::Text) {
        if (a.charLength > 0 && b.charLength == 0)
            right = QStringLiteral("ora_padchar(%1, %2)").arg(right).arg(a.charLength);
        else if (b.charLength > 0 && a.charLength == 0)
            left = QStringLiteral("ora_padchar(%1, %2)").arg(left).arg(b.charLength);
    }
    return {left, right};
}

// One comparison. SQLite's own order is Oracle's for texts, dates and
// NUMBERs in their INTEGER and REAL forms; a NUMBER wider than those is a
// blob, so the order of NUMBERs is asked of ora_compare. Equality needs
// no help: each NUMBER has exactly one stored form.
QString Compiler::Impl::comparison(const Val& a, const QString& op, const Val& b)
{
    const auto [l, r] = comparable(a, b);
    // Only ordering operators use ora_compare; = and <> stay plain even for NUMBERs. Example: col
    // < 5 becomes (ora_compare(col, ?1) < 0).
    if (comparisonType(a, b) == VType::Number && op != QLatin1String("=") && op != QLatin1String("<>"))
        return QStringLiteral("(ora_compare(") + l + QStringLiteral(", ") + r + QStringLiteral(") ") + op +
               QStringLiteral(" 0)");
    return QLatin1Char('(') + l + QLatin1Char(' ') + op + QLatin1Char(' ') + r + QLatin1Char(')');
}

// ------------------------------------------------------------------ columns

Compiler::Impl::Found Compiler::Impl::resolve(const Expr& e, Scope& scope)
{
    QStringList path = e.path;
    // OWNER.T.C is read as T.C when the first part is the catalog's owner.
    if (path.size() == 3 && path[0] == catalog.owner())
        path.removeFirst();
    if (path.size() == 1) {
        bool outer = false;
        // Scopes are searched innermost first, and the first scope holding the name wins. outer
        // becomes true once a parent scope is reached, so a correlated column is reported as
        // outer.
        for (Scope* s = &scope; s; s = s->outer) {
            const SrcCol* found = nullptr;
            for (const Source& src : s->sources)
                for (const SrcCol& c : src.cols)
                    if (c.name == path[0]) {
                        // Two columns of that name within one scope are ambiguous, even when their
                        // sources differ.
                        if (found)
                            throw err::ambiguousColumn();
                        found = &c;
                    }
            if (found)
                return {found, outer};
            outer = true;
        }
        throw err::invalidIdentifier(err::quoted(path[0]));
    }
    if (path.size() == 2) {
        bool outer = false;
        for (Scope* s = &scope; s; s = s->outer) {
            const Source* match = nullptr;
            for (const Source& src : s->sources)
                if (src.qualifier == path[0]) {
                    // Two sources sharing a qualifier in one scope are ambiguous.
                    if (match)
                        throw err::ambiguousColumn();
                    match = &src;
                }
            if (match) {
                for (const SrcCol& c : match->cols)
                    if (c.name == path[1])
                        return {&c, outer};
                // Once the qualifier matches, a missing column is an error here; outer scopes are
                // not tried for it.
                throw err::invalidIdentifier(err::quoted(path[0]) + QLatin1Char('.') + err::quoted(path[1]));
            }
            outer = true;
        }
    }
    // Names of other lengths, and two-part names whose qualifier matches no source, end here; the
    // message shows the name as written, owner included.
    QStringList shown;
    for (const QString& p : e.path)
        shown.append(err::quoted(p));
    throw err::invalidIdentifier(shown.join(u'.'));
}

bool Compiler::Impl::isSequenceRef(const Expr& e) const
{
    // At least two parts are needed, so a lone name NEXTVAL is read as a column.
    if (e.kind != Ex::Column || e.path.size() < 2)
        return false;
    const QString& last = e.path.last();
    return last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL");
}

bool Compiler::Impl::namesNextval(const QString& sequence) const
{
    // Scans the statement's raw tokens, not the expression tree, for the sequence's name followed
    // by "." and NEXTVAL. This finds a NEXTVAL anywhere in the statement, including the
    // owner-qualified form.
    for (size_t i = 0; i + 2 < tokens.size(); ++i)
        if ((tokens[i].kind == Tok::Word || tokens[i].kind == Tok::Quoted) && tokens[i].text == sequence &&
            tokens[i + 1].symbol(".") && tokens[i + 2].word("NEXTVAL"))
            return true;
    return false;
}

Val Compiler::Impl::sequence(const Expr& e, unsigned ctx)
{
    QStringList path = e.path;
    if (path.size() == 3 && path[0] == catalog.owner())
        path.removeFirst();
    // After the owner is dropped, only sequence.NEXTVAL or sequence.CURRVAL is accepted.
    if (path.size() != 2)
        throw err::sequenceNotFound();
    const Sequence* q = catalog.sequence(path[0]);
    if (!q)
        throw err::sequenceNotFound();
    // The catalog lookup comes before the context check, so an unknown sequence reports not-found
    // even where sequences are not allowed.
    if (!(ctx & Sequences))
        throw err::sequenceNotAllowed();
    out.usesSequence = true;
    Val v;
    v.type = VType::Number;
    // CURRVAL in a statement that takes the sequence's NEXTVAL is that
    // row's NEXTVAL, wherever in the row it stands
    if (path[1] == QLatin1String("NEXTVAL") || namesNextval(q->name))
        v.sql = QStringLiteral("ora_nextval(%1, %2)").arg(q->id).arg(++sequencePlaces);
    else
        v.sql = QStringLiteral("ora_currval(%1, %2)").arg(q->id).arg(sqlString(q->name));
    return v;
}

// -------------------------------------------------------------- expressions

Val Compiler::Impl::value(const Expr& e, Scope& scope, unsigned ctx)
{
    // A condition where a value belongs is reported as a missing right parenthesis.
    if (isCondition(e))
        throw err::missingRightParen();
    return expr(e, scope, ctx);
}

Val Compiler::Impl::condition(const Expr& e, Scope& scope, unsigned ctx)
{
    if (!isCondition(e))
        throw err::invalidRelationalOperator();
    Val v = expr(e, scope, ctx);
    v.condition = true;
    return v;
}

// Any expression or condition, translated: literals become parameters,
// columns are resolved in `scope` and its outer scopes, and each operator
// gets its operands converted as Oracle converts them. `ctx` (Ctx) says
// whether group functions, columns and sequences are allowed. The result's
// `aggregate` says whether a group function is inside it.
Val Compiler::Impl::expr(const Expr& e, Scope& scope, unsigned ctx)
{
    Val v;
    switch (e.kind) {
    case Ex::Null:
        // NULL keeps type Null, so comparisons and CASE take their type from the other operands.
        v.sql = QStringLiteral("NULL");
        return v;
    case Ex::Number:
        // Literals never enter the SQL text: param maps literal index n to placeholder ?n+1, so
        // literal 0 becomes ?1.
        v.sql = param(e.literal);
        v.type = VType::Number;
        return v;
    case Ex::String:
        v.sql = param(e.literal);
        v.type = VType::Text;
        return v;
    case Ex::DateLit: case Ex::StampLit:
        // The second argument is 1 for a TIMESTAMP literal and 0 for a DATE literal; both are
        // typed Date.
        v.sql = QStringLiteral("ora_date_literal(%1, %2)").arg(param(e.literal)).arg(e.kind == Ex::StampLit ? 1 : 0);
        v.type = VType::Date;
        return v;
    case Ex::Column: {
        if (isSequenceRef(e)) {
            // X.NEXTVAL is a column when X is the qualifier of a source in any enclosing scope;
            // only otherwise is it taken as a sequence.
            bool qualifierIsSource = false;
            for (Scope* s = &scope; s && !qualifierIsSource; s = s->outer)
                for (const Source& src : s->sources)
                    if (src.qualifier == e.path[e.path.size() - 2])
                        qualifierIsSource = true;
            if (!qualifierIsSource)
                return sequence(e, ctx);
        }
        // The sequence test runs first, so NEXTVAL stays usable where NoColumns forbids columns.
        if (ctx & NoColumns)
            throw err::columnNotAllowed();
        if (e.outerJoin)
            throw err::unimplemented();
        const Found f = resolve(e, scope);
        v.sql = f.col->sql;
        v.type = f.col->type;
        v.charLength = f.col->charLength;
        v.source = f.col->source;
        v.outerJoined = f.col->outerJoined;
        return v;
    }
    case Ex::Star:
        throw err::missingExpression();
    case Ex::Pseudo:
        if (e.op == QLatin1String("SYSDATE") || e.op == QLatin1String("CURRENT_DATE")) {
            v.sql = QStringLiteral("ora_sysdate()");
            v.type = VType::Date;
        } else if (e.op == QLatin1String("USER")) {
            v.sql = sqlString(catalog.owner());
            v.type = VType::Text;
        } else if (e.op == QLatin1String("UID")) {
            v.sql = QStringLiteral("100");
            v.type = VType::Number;
        } else if (e.op == QLatin1String("ROWNUM")) {
            // ROWNUM numbers the rows in the order SQLite produces them.
            v.sql = QStringLiteral("row_number() OVER ()");
            v.type = VType::Number;
        } else {
            // Any other pseudo-column is read as the current timestamp, typed Date.
            v.sql = QStringLiteral("ora_systimestamp()");
            v.type = VType::Date;
        }
        return v;
    case Ex::Neg: {
        // a sign undone by the next one costs nothing
        const Expr* inner = e.args[0].get();
        bool negative = true;
        // Example: - - - x loops twice, leaves negative true and emits ora_neg; - - x emits only
        // the number conversion of x.
        while (inner->kind == Ex::Neg) {
            inner = inner->args[0].get();
            negative = !negative;
        }
        const Val a = value(*inner, scope, ctx);
        if (!negative) {
            // With the signs cancelled the operand is still passed through toNumber, so - - '5'
            // becomes ora_num(?1) and - - a date raises inconsistent types.
            v.sql = toNumber(a);
            v.type = VType::Number;
            v.aggregate = a.aggregate;
            return v;
        }
        v.sql = QStringLiteral("ora_neg(") + toNumber(a) + QLatin1Char(')');
        v.type = VType::Number;
        v.aggregate = a.aggregate;
        return v;
    }
    case Ex::Arith:
        return arith(e, scope, ctx);
    case Ex::Compare: {
        const Val a = value(*e.args[0], scope, ctx), b = value(*e.args[1], scope, ctx);
        v.sql = comparison(a, e.op, b);
        // A comparison keeps type Null; it is a truth value, not a typed value.
        v.aggregate = a.aggregate || b.aggregate;
        return v;
    }
    case Ex::And: case Ex::Or: {
        // Each side must itself be a condition, or condition raises invalid relational operator.
        const Val a = condition(*e.args[0], scope, ctx), b = condition(*e.args[1], scope, ctx);
        v.sql = QLatin1Char('(') + a.sql + (e.kind == Ex::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
                b.sql + QLatin1Char(')');
        v.aggregate = a.aggregate || b.aggregate;
        return v;
    }
    case Ex::Not: {
        // NOT NOT c is c in Oracle's three-valued logic too
        const Expr* inner = e.args[0].get();
        bool negated = true;
        while (inner->kind == Ex::Not) {
            inner = inner->args[0].get();
            negated = !negated;
        }
        const Val a = condition(*inner, scope, ctx);
        v.sql = negated ? QStringLiteral("(NOT ") + a.sql + QLatin1Char(')') : a.sql;
        v.aggregate = a.aggregate;
        return v;
    }
    case Ex::IsNull: {
        const Val a = value(*e.args[0], scope, ctx);
        v.sql = QLatin1Char('(') + a.sql + (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        v.aggregate = a.aggregate;
        return v;
    }
    case Ex::Between: {
        const Val a = value(*e.args[0], scope, ctx), lo = value(*e.args[1], scope, ctx),
                  hi = value(*e.args[2], scope, ctx);
        // Example: a BETWEEN 1 AND 5 becomes ((a >= 1) AND (a <= 5)). The SQL of a appears twice,
        // and each bound is converted against a on its own.
        v.sql = QLatin1Char('(') + comparison(a, QStringLiteral(">="), lo) + QStringLiteral(" AND ") +
                comparison(a, QStringLiteral("<="), hi) + QLatin1Char(')');
        if (e.negated)
            v.sql = QStringLiteral("(NOT ") + v.sql + QLatin1Char(')');
        v.aggregate = a.aggregate || lo.aggregate || hi.aggregate;
        return v;
    }
    case Ex::InList: {
        const Val a = value(*e.args[0], scope, ctx);
        std::vector<Val> items;
        VType target = a.type;
        // target accumulates across the items. While it still equals a's type, a itself (with its
        // CHAR length) is compared; otherwise a type-only Val stands in. Example: a text a with
        // items 1 and 2 gives Number, so a is wrapped in ora_num.
        for (size_t i = 1; i < e.args.size(); ++i) {
            items.push_back(value(*e.args[i], scope, ctx));
            target = comparisonType(target == a.type ? a : Val{QString(), target}, items.back());
        }
        QStringList parts;
        for (const Val& item : items)
            parts.append(convert(item, target));
        v.sql = QLatin1Char('(') + convert(a, target) + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                parts.join(QStringLiteral(", ")) + QStringLiteral("))");
        v.aggregate = a.aggregate;
        return v;
    }
    case Ex::InQuery: {
        const Val a = value(*e.args[0], scope, ctx);
        const Block b = block(*e.query, &scope);
        if (b.cols.size() != 1)
            throw err::tooManyValues();
        // The subquery's single column is named c1, so a Val reading c1 stands for it when the
        // comparison type is worked out.
        const Val inner{QStringLiteral("c1"), b.cols[0].type};
        const VType t = comparisonType(a, inner);
        QString sub = b.sql;
        // When the column's type differs from the comparison type, the subquery is wrapped in an
        // outer SELECT that converts c1; a Null-typed column is left as it is.
        if (t != b.cols[0].type && b.cols[0].type != VType::Null)
            sub = QStringLiteral("SELECT ") + convert(inner, t) + QStringLiteral(" FROM (") + b.sql + QLatin1Char(')');
        v.sql = QLatin1Char('(') + convert(a, t) + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                sub + QStringLiteral("))");
        v.aggregate = a.aggregate;
        return v;
    }
    case Ex::Like: {
        const Val a = value(*e.args[0], scope, ctx), p = value(*e.args[1], scope, ctx);
        // Both sides and the ESCAPE value are forced to text, so a number can be matched against a
        // pattern.
        v.sql = QLatin1Char('(') + toText(a) + (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                toText(p);
        if (e.args.size() > 2)
            v.sql += QStringLiteral(" ESCAPE ") + toText(value(*e.args[2], scope, ctx));
        v.sql += QLatin1Char(')');
        v.aggregate = a.aggregate || p.aggregate;
        return v;
    }
    case Ex::Exists: {
        // The subquery gets this scope as its outer scope, so correlated columns resolve, and no
        // column count is checked.
        const Block b = block(*e.query, &scope);
        v.sql = QStringLiteral("(EXISTS (") + b.sql + QStringLiteral("))");
        return v;
    }
    case Ex::Subquery:
        return scalarSubquery(*e.query, scope);
    case Ex::Case:
        return caseExpr(e, scope, ctx);
    case Ex::Call:
        return call(e, scope, ctx);
    }
    // Reached only for an expression kind that has no case above.
    throw err::missingExpression();
}

Val Compiler::Impl::arith(const Expr& e, Scope& scope, unsigned ctx)
{
    const Val a = value(*e.args[0], scope, ctx), b = value(*e.args[1], scope, ctx);
    Val v;
    v.aggregate = a.aggregate || b.aggregate;
    if (e.op == QLatin1String("||")) {
        // Concatenation forces both sides to text whatever their types, so a date becomes
        // ora_date_text(...).
        v.sql = QStringLiteral("ora_concat(") + toText(a) + QStringLiteral(", ") + toText(b) + QLatin1Char(')');
        v.type = VType::Text;
        return v;
    }
    const bool plus = e.op == QLatin1String("+"), minus = e.op == QLatin1String("-");
    // date + number goes to ora_date_add in either order. date - date gives a Number from
    // ora_date_diff, and date - number adds the negated number. A number minus a date, or * and /
    // with a date, raises inconsistent types.
    if (a.type == VType::Date || b.type == VType::Date) {
        if (plus && a.type == VType::Date && b.type == VType::Date)
            throw err::dateAddedToDate();
        if (plus) {
            const Val& d = a.type == VType::Date ? a : b;
            const Val& n = a.type == VType::Date ? b : a;
            v.sql = QStringLiteral("ora_date_add(") + d.sql + QStringLiteral(", ") + toNumber(n) + QLatin1Char(')');
            v.type = VType::Date;
            return v;
        }
        if (minus && a.type == VType::Date) {
            // A null right side is taken as a date, so date - NULL is typed Number.
            if (b.type == VType::Date || b.type == VType::Null) {
                v.sql = QStringLiteral("ora_date_diff(") + a.sql + QStringLiteral(", ") + b.sql + QLatin1Char(')');
                v.type = VType::Number;
            } else {
                v.sql = QStringLiteral("ora_date_add(") + a.sql + QStringLiteral(", -(") + toNumber(b) +
                        QStringLiteral("))");
                v.type = VType::Date;
            }
            return v;
        }
        throw err::inconsistentTypes(QStringLiteral("NUMBER"), QStringLiteral("DATE"));
    }
    v.type = VType::Number;
    // Any operator other than /, + and - is taken as multiplication.
    const char* name = e.op == QLatin1String("/") ? "ora_div(" : plus ? "ora_add(" : minus ? "ora_sub(" : "ora_mul(";
    v.sql = QLatin1String(name) + toNumber(a) + QStringLiteral(", ") + toNumber(b) + QLatin1Char(')');
    return v;
}

Val Compiler::Impl::caseExpr(const Expr& e, Scope& scope, unsigned ctx)
{
    Val v;
    // i walks e.args in order: the optional operand, then the WHEN/THEN pairs, then the ELSE value
    // last when hasElse.
    size_t i = 0;
    Val operand;
    QString sql = QStringLiteral("(CASE");
    if (e.hasOperand) {
        operand = value(*e.args[i++], scope, ctx);
        v.aggregate = operand.aggregate;
    }
    // Example: CASE x WHEN 1 THEN 'a' ELSE 'b' END has args [x, 1, 'a', 'b']. pairsEnd is 3, so
    // the loop runs for i = 1 only.
    const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
    std::vector<std::pair<QString, Val>> branches;
    for (; i + 1 < pairsEnd + 1 && i < pairsEnd; i += 2) {
        QString when;
        if (e.hasOperand) {
            const Val w = value(*e.args[i], scope, ctx);
            // A simple CASE compares the operand with each WHEN value as a comparison would, with
            // conversion and CHAR padding, always using =.
            const auto [l, r] = comparable(operand, w);
            when = l + QStringLiteral(" = ") + r;
            v.aggregate |= w.aggregate;
        } else {
            const Val c = condition(*e.args[i], scope, ctx);
            when = c.sql;
            v.aggregate |= c.aggregate;
        }
        Val result = value(*e.args[i + 1], scope, ctx);
        v.aggregate |= result.aggregate;
        branches.push_back({when, result});
    }
    Val otherwise;
    if (e.hasElse) {
        otherwise = value(*e.args.back(), scope, ctx);
        v.aggregate |= otherwise.aggregate;
    }
    // The result type is the first non-null THEN type, or else the ELSE type; a CASE whose results
    // are all NULL stays Null.
    for (const auto& [when, result] : branches)
        if (v.type == VType::Null)
            v.type = result.type;
    if (v.type == VType::Null)
        v.type = otherwise.type;
    // Each result must have that type or be Null, and nothing is converted. Example: CASE WHEN c
    // THEN 1 ELSE 'x' END raises inconsistent types, NUMBER against CHAR.
    auto checked = [&](const Val& r) {
        if (r.type != VType::Null && r.type != v.type)
            throw err::inconsistentTypes(typeWord(v.type), typeWord(r.type));
        return r.sql;
    };
    for (const auto& [when, result] : branches)
        sql += QStringLiteral(" WHEN ") + when + QStringLiteral(" THEN ") + checked(result);
    if (e.hasElse)
        sql += QStringLiteral(" ELSE ") + checked(otherwise);
    v.sql = sql + QStringLiteral(" END)");
    return v;
}

Val Compiler::Impl::scalarSubquery(const Query& q, Scope& scope)
{
    // Passing true makes block route the columns through ora_one, so a second row fails at run
    // time; aggregate is not carried out of the subquery.
    Block b = block(q, &scope, true);
    if (b.cols.size() != 1)
        throw err::tooManyValues();
    Val v;
    v.sql = QLatin1Char('(') + b.sql + QLatin1Char(')');
    v.type = b.cols[0].type;
    return v;
}

} // namespace ora
