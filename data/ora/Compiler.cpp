#include "data/ora/Compiler.h"

#include "data/ora/Errors.h"
#include "data/ora/Function_Table.h"
#include "data/ora/Functions.h"
#include "data/ora/Parser.h"
#include "data/ora/Values.h"

#include <QRegularExpression>
#include <QSet>
#include <cstring>
#include <functional>

namespace ora {

QString headingText(const QString& statement, const std::vector<Lexeme>& tokens, int first, int last)
{
    QString out;
    for (int i = first; i <= last && i < int(tokens.size()); ++i) {
        const Lexeme& t = tokens[size_t(i)];
        QString written = statement.mid(t.begin, t.end - t.begin);
        if (t.kind == Tok::String)
            written.remove(QRegularExpression(QStringLiteral("\\s")));
        out += t.kind == Tok::Quoted ? written.mid(1, written.size() - 2) : written.toUpper();
    }
    return out;
}

namespace {

QString typeWord(VType t)
{
    switch (t) {
    case VType::Number: return QStringLiteral("NUMBER");
    case VType::Date: return QStringLiteral("DATE");
    default: return QStringLiteral("CHAR");
    }
}

QString sqlString(const QString& s)
{
    QString out = s;
    out.replace(u'\'', QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

VType valueType(Type t)
{
    switch (t) {
    case Type::Number: case Type::Float: return VType::Number;
    case Type::Date: case Type::Timestamp: return VType::Date;
    default: return VType::Text;
    }
}

struct SrcCol {
    QString name;
    QString sql;
    VType type = VType::Null;
    int charLength = 0;     // CHAR(n) columns: blank-padded comparison
    const Column* source = nullptr;   // the table's column it reads, when it reads one as it is
    bool outerJoined = false;
    bool notNull = false;   // a stored column that cannot hold a null (NOT NULL or key)
};

struct Source {
    QString qualifier;      // the alias, or the table's name
    QString sqlAlias;
    std::vector<SrcCol> cols;
};

struct Scope {
    std::vector<Source> sources;
    Scope* outer = nullptr;
};

struct Val {
    QString sql;
    VType type = VType::Null;
    int charLength = 0;
    bool aggregate = false;
    bool condition = false;
    const Column* source = nullptr;   // a column read as it is
    bool outerJoined = false;
};

enum Ctx : unsigned {
    None = 0,
    Aggregates = 1,      // group functions allowed
    NoColumns = 2,       // VALUES and DEFAULT: columns are not allowed
    Sequences = 4,       // NEXTVAL/CURRVAL allowed
};

struct Item {
    Val value;
    QString heading;     // fixed heading
    int first = -1, last = -1;
    const Expr* expr = nullptr;
};

struct Block {
    QString sql;
    std::vector<OutColumn> cols;
};

} // namespace

struct Compiler::Impl {
    Catalog& catalog;
    const std::vector<Token>& tokens;
    const Parser& parser;
    Compiled out;
    int aliasCounter = 0;
    int sequencePlaces = 0;     // NEXTVAL places of the statement, numbered

    Impl(Catalog& c, const std::vector<Token>& t, const Parser& p) : catalog(c), tokens(t), parser(p) {}

    QString newAlias() { return QStringLiteral("a%1").arg(++aliasCounter); }
    QString param(int literal) const { return QStringLiteral("?%1").arg(literal + 1); }

    // ------------------------------------------------------------ sources

    Source tableSource(const QString& name, const QString& alias)
    {
        Source src;
        src.qualifier = alias.isEmpty() ? name : alias;
        src.sqlAlias = newAlias();
        if (const Table* t = catalog.table(name)) {
            for (const Column& c : t->columns)
                src.cols.push_back({c.name, src.sqlAlias + QLatin1Char('.') + columnSqlName(c.id), valueType(c.type),
                                    c.type == Type::Char ? c.length : 0, &c, false, !t->nullable(c)});
            return src;
        }
        if (const View* v = findView(name)) {
            int i = 0;
            for (const ViewColumn& c : v->columns)
                src.cols.push_back({QString::fromLatin1(c.name), src.sqlAlias + QStringLiteral(".c%1").arg(++i), c.type, 0});
            return src;
        }
        throw err::tableNotFound();
    }

    QString sourceSql(const QString& name, const Source& src)
    {
        if (const Table* t = catalog.table(name))
            return t->sqlName() + QStringLiteral(" AS ") + src.sqlAlias;
        const View* v = findView(name);
        return QLatin1Char('(') + QString::fromLatin1(v->sql) + QStringLiteral(") AS ") + src.sqlAlias;
    }

    // ---------------------------------------------------------- conversions

    QString toNumber(const Val& v)
    {
        switch (v.type) {
        case VType::Text: return QStringLiteral("ora_num(") + v.sql + QLatin1Char(')');
        case VType::Date: throw err::inconsistentTypes(QStringLiteral("NUMBER"), QStringLiteral("DATE"));
        default: return v.sql;
        }
    }

    QString toText(const Val& v)
    {
        switch (v.type) {
        case VType::Number: return QStringLiteral("ora_text(") + v.sql + QLatin1Char(')');
        case VType::Date: return QStringLiteral("ora_date_text(") + v.sql + QLatin1Char(')');
        default: return v.sql;
        }
    }

    QString toDate(const Val& v)
    {
        switch (v.type) {
        case VType::Text: return QStringLiteral("ora_date(") + v.sql + QLatin1Char(')');
        case VType::Number: throw err::inconsistentTypes(QStringLiteral("DATE"), QStringLiteral("NUMBER"));
        default: return v.sql;
        }
    }

    QString convert(const Val& v, VType target)
    {
        switch (target) {
        case VType::Number: return toNumber(v);
        case VType::Text: return toText(v);
        case VType::Date: return toDate(v);
        default: return v.sql;
        }
    }

    // Oracle's implicit conversion for comparing two values: a text meets a
    // number as a number and a date as a date.
    VType comparisonType(const Val& a, const Val& b)
    {
        if (a.type == VType::Null)
            return b.type;
        if (b.type == VType::Null || a.type == b.type)
            return a.type;
        if ((a.type == VType::Number && b.type == VType::Date) || (a.type == VType::Date && b.type == VType::Number))
            throw err::inconsistentTypes(typeWord(a.type), typeWord(b.type));
        return a.type == VType::Text ? b.type : a.type;
    }

    // Both sides of a comparison, converted; a CHAR column meets a text
    // blank-padded to its length.
    std::pair<QString, QString> comparable(const Val& a, const Val& b)
    {
        const VType t = comparisonType(a, b);
        QString left = convert(a, t), right = convert(b, t);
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
    QString comparison(const Val& a, const QString& op, const Val& b)
    {
        const auto [l, r] = comparable(a, b);
        if (comparisonType(a, b) == VType::Number && op != QLatin1String("=") && op != QLatin1String("<>"))
            return QStringLiteral("(ora_compare(") + l + QStringLiteral(", ") + r + QStringLiteral(") ") + op +
                   QStringLiteral(" 0)");
        return QLatin1Char('(') + l + QLatin1Char(' ') + op + QLatin1Char(' ') + r + QLatin1Char(')');
    }

    // ----------------------------------------------------------- columns

    struct Found {
        const SrcCol* col = nullptr;
        bool outer = false;
    };

    Found resolve(const Expr& e, Scope& scope)
    {
        QStringList path = e.path;
        if (path.size() == 3 && path[0] == catalog.owner())
            path.removeFirst();
        if (path.size() == 1) {
            bool outer = false;
            for (Scope* s = &scope; s; s = s->outer) {
                const SrcCol* found = nullptr;
                for (const Source& src : s->sources)
                    for (const SrcCol& c : src.cols)
                        if (c.name == path[0]) {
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
                        if (match)
                            throw err::ambiguousColumn();
                        match = &src;
                    }
                if (match) {
                    for (const SrcCol& c : match->cols)
                        if (c.name == path[1])
                            return {&c, outer};
                    throw err::invalidIdentifier(err::quoted(path[0]) + QLatin1Char('.') + err::quoted(path[1]));
                }
                outer = true;
            }
        }
        QStringList shown;
        for (const QString& p : e.path)
            shown.append(err::quoted(p));
        throw err::invalidIdentifier(shown.join(u'.'));
    }

    bool isSequenceRef(const Expr& e) const
    {
        if (e.kind != Ex::Column || e.path.size() < 2)
            return false;
        const QString& last = e.path.last();
        return last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL");
    }

    bool namesNextval(const QString& sequence) const
    {
        for (size_t i = 0; i + 2 < tokens.size(); ++i)
            if ((tokens[i].kind == Tok::Word || tokens[i].kind == Tok::Quoted) && tokens[i].text == sequence &&
                tokens[i + 1].symbol(".") && tokens[i + 2].word("NEXTVAL"))
                return true;
        return false;
    }

    Val sequence(const Expr& e, unsigned ctx)
    {
        QStringList path = e.path;
        if (path.size() == 3 && path[0] == catalog.owner())
            path.removeFirst();
        if (path.size() != 2)
            throw err::sequenceNotFound();
        const Sequence* q = catalog.sequence(path[0]);
        if (!q)
            throw err::sequenceNotFound();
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

    // --------------------------------------------------------- expressions

    Val value(const Expr& e, Scope& scope, unsigned ctx)
    {
        if (isCondition(e))
            throw err::missingRightParen();
        return expr(e, scope, ctx);
    }

    Val condition(const Expr& e, Scope& scope, unsigned ctx)
    {
        if (!isCondition(e))
            throw err::invalidRelationalOperator();
        Val v = expr(e, scope, ctx);
        v.condition = true;
        return v;
    }

    Val expr(const Expr& e, Scope& scope, unsigned ctx)
    {
        Val v;
        switch (e.kind) {
        case Ex::Null:
            v.sql = QStringLiteral("NULL");
            return v;
        case Ex::Number:
            v.sql = param(e.literal);
            v.type = VType::Number;
            return v;
        case Ex::String:
            v.sql = param(e.literal);
            v.type = VType::Text;
            return v;
        case Ex::DateLit: case Ex::StampLit:
            v.sql = QStringLiteral("ora_date_literal(%1, %2)").arg(param(e.literal)).arg(e.kind == Ex::StampLit ? 1 : 0);
            v.type = VType::Date;
            return v;
        case Ex::Column: {
            if (isSequenceRef(e)) {
                bool qualifierIsSource = false;
                for (Scope* s = &scope; s && !qualifierIsSource; s = s->outer)
                    for (const Source& src : s->sources)
                        if (src.qualifier == e.path[e.path.size() - 2])
                            qualifierIsSource = true;
                if (!qualifierIsSource)
                    return sequence(e, ctx);
            }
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
                v.sql = QStringLiteral("row_number() OVER ()");
                v.type = VType::Number;
            } else {
                v.sql = QStringLiteral("ora_systimestamp()");
                v.type = VType::Date;
            }
            return v;
        case Ex::Neg: {
            // a sign undone by the next one costs nothing
            const Expr* inner = e.args[0].get();
            bool negative = true;
            while (inner->kind == Ex::Neg) {
                inner = inner->args[0].get();
                negative = !negative;
            }
            const Val a = value(*inner, scope, ctx);
            if (!negative) {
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
            v.aggregate = a.aggregate || b.aggregate;
            return v;
        }
        case Ex::And: case Ex::Or: {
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
            const Val inner{QStringLiteral("c1"), b.cols[0].type};
            const VType t = comparisonType(a, inner);
            QString sub = b.sql;
            if (t != b.cols[0].type && b.cols[0].type != VType::Null)
                sub = QStringLiteral("SELECT ") + convert(inner, t) + QStringLiteral(" FROM (") + b.sql + QLatin1Char(')');
            v.sql = QLatin1Char('(') + convert(a, t) + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                    sub + QStringLiteral("))");
            v.aggregate = a.aggregate;
            return v;
        }
        case Ex::Like: {
            const Val a = value(*e.args[0], scope, ctx), p = value(*e.args[1], scope, ctx);
            v.sql = QLatin1Char('(') + toText(a) + (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                    toText(p);
            if (e.args.size() > 2)
                v.sql += QStringLiteral(" ESCAPE ") + toText(value(*e.args[2], scope, ctx));
            v.sql += QLatin1Char(')');
            v.aggregate = a.aggregate || p.aggregate;
            return v;
        }
        case Ex::Exists: {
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
        throw err::missingExpression();
    }

    Val arith(const Expr& e, Scope& scope, unsigned ctx)
    {
        const Val a = value(*e.args[0], scope, ctx), b = value(*e.args[1], scope, ctx);
        Val v;
        v.aggregate = a.aggregate || b.aggregate;
        if (e.op == QLatin1String("||")) {
            v.sql = QStringLiteral("ora_concat(") + toText(a) + QStringLiteral(", ") + toText(b) + QLatin1Char(')');
            v.type = VType::Text;
            return v;
        }
        const bool plus = e.op == QLatin1String("+"), minus = e.op == QLatin1String("-");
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
        const char* name = e.op == QLatin1String("/") ? "ora_div(" : plus ? "ora_add(" : minus ? "ora_sub(" : "ora_mul(";
        v.sql = QLatin1String(name) + toNumber(a) + QStringLiteral(", ") + toNumber(b) + QLatin1Char(')');
        return v;
    }

    Val caseExpr(const Expr& e, Scope& scope, unsigned ctx)
    {
        Val v;
        size_t i = 0;
        Val operand;
        QString sql = QStringLiteral("(CASE");
        if (e.hasOperand) {
            operand = value(*e.args[i++], scope, ctx);
            v.aggregate = operand.aggregate;
        }
        const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
        std::vector<std::pair<QString, Val>> branches;
        for (; i + 1 < pairsEnd + 1 && i < pairsEnd; i += 2) {
            QString when;
            if (e.hasOperand) {
                const Val w = value(*e.args[i], scope, ctx);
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
        for (const auto& [when, result] : branches)
            if (v.type == VType::Null)
                v.type = result.type;
        if (v.type == VType::Null)
            v.type = otherwise.type;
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

    Val scalarSubquery(const Query& q, Scope& scope)
    {
        Block b = block(q, &scope, true);
        if (b.cols.size() != 1)
            throw err::tooManyValues();
        Val v;
        v.sql = QLatin1Char('(') + b.sql + QLatin1Char(')');
        v.type = b.cols[0].type;
        return v;
    }

    void arity(const Expr& e, size_t low, size_t high)
    {
        if (e.star || e.args.size() < low || e.args.size() > high)
            throw err::invalidArgumentCount();
    }

    void arity(const Expr& e, const SqlFunction& f) { arity(e, size_t(f.minArgs), size_t(f.maxArgs)); }

    // The arguments of a call, compiled; a group function among them makes
    // the call an aggregate.
    std::vector<Val> arguments(const Expr& e, Scope& scope, unsigned ctx, Val& call)
    {
        std::vector<Val> vals;
        for (const ExprPtr& a : e.args) {
            vals.push_back(value(*a, scope, ctx));
            call.aggregate |= vals.back().aggregate;
        }
        return vals;
    }

    static QString sqlCall(const char* name, const QStringList& parts)
    {
        return QLatin1String(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    // The type of a call's result, as its row of the function table gives it.
    static VType resultType(const SqlFunction& f, const std::vector<Val>& a)
    {
        switch (f.result) {
        case Returns::Number: return VType::Number;
        case Returns::Text: return VType::Text;
        case Returns::Date: return VType::Date;
        case Returns::First: return a.empty() ? VType::Null : a[0].type;
        case Returns::FirstKnown:
            for (const Val& x : a)
                if (x.type != VType::Null)
                    return x.type;
            return VType::Null;
        }
        return VType::Null;
    }

    // Whether a row of the function table serves a call with this first
    // argument; when not, the row after it does.
    static bool serves(const SqlFunction& f, const Val& first)
    {
        switch (f.forFirst) {
        case Operand::Number: return first.type == VType::Number;
        case Operand::Date: return first.type == VType::Date;
        case Operand::Any: break;
        }
        return true;
    }

    // One argument as a letter of the function table passes it ('x', the
    // argument not passed, is the caller's).
    QString passed(char how, const Val& a, VType result)
    {
        switch (how) {
        case 'N': return toNumber(a);
        case 'T': return toText(a);
        case 'D': return toDate(a);
        case 'S': return convert(a, result);
        case 'n':
            if (a.type == VType::Date)
                throw err::inconsistentTypes(QStringLiteral("NUMBER"), QStringLiteral("DATE"));
            return a.sql;
        default: return a.sql;
        }
    }

    // A function call. The function table (Function_Table.cpp) names every
    // function: most are translated from their row alone; the group
    // functions, NVL2, DECODE, TO_CHAR and CAST by their own code below.
    // Throws ORA-00904 for a name it lacks, ORA-03001 for one of Oracle's it
    // refuses, ORA-00909 for a wrong number of arguments.
    Val call(const Expr& e, Scope& scope, unsigned ctx)
    {
        const SqlFunction* f = findFunction(e.op);
        if (f && f->form == Form::Group)
            return groupCall(e, f, scope, ctx);
        if (e.star || e.distinct)
            throw err::missingRightParen();
        if (f) {
            switch (f->form) {
            case Form::Plain: return plainCall(e, f, scope, ctx);
            case Form::Nvl2: return nvl2Call(e, *f, scope, ctx);
            case Form::Decode: return decodeCall(e, *f, scope, ctx);
            case Form::ToChar: return toCharCall(e, *f, scope, ctx);
            case Form::Cast: return castCall(e, scope, ctx);
            case Form::Refused: throw err::unimplemented();
            case Form::Group: case Form::Helper: break;
            }
        }
        throw err::invalidIdentifier(err::quoted(e.op));
    }

    // A call translated from its row: the arity checked, each argument
    // converted as its letter says, and the row's SQLite function called.
    // `f` is the first row of the name; a row for one type of first
    // argument gives way to the next for the others.
    Val plainCall(const Expr& e, const SqlFunction* f, Scope& scope, unsigned ctx)
    {
        arity(e, *f);
        Val v;
        const std::vector<Val> a = arguments(e, scope, ctx, v);
        if (!serves(*f, a[0]))
            ++f;
        v.type = resultType(*f, a);
        if (f->oneIsItself && a.size() == 1) {
            v.sql = a[0].sql;
            return v;
        }
        const size_t letters = std::strlen(f->args);
        QStringList parts;
        for (size_t i = 0; i < a.size(); ++i) {
            const char how = f->args[std::min(i, letters - 1)];
            if (how != 'x')
                parts.append(passed(how, a[i], v.type));
        }
        if (f->omitted)
            for (size_t i = a.size(); i < size_t(f->maxArgs); ++i)
                parts.append(QLatin1String(f->omitted));
        if (f->appended)
            parts.append(QLatin1String(f->appended));
        v.sql = sqlCall(f->sqlite, parts);
        return v;
    }

    // COUNT, SUM, AVG, MIN, MAX: only where group functions are allowed, of
    // one argument that holds none (or COUNT's *), with DISTINCT if written.
    Val groupCall(const Expr& e, const SqlFunction* f, Scope& scope, unsigned ctx)
    {
        if (!(ctx & Aggregates))
            throw err::groupFunctionNotAllowed();
        Val v;
        v.aggregate = true;
        if (e.star) {
            if (!f->star)
                throw err::missingExpression();
            v.sql = QLatin1String(f->sqlite) + QStringLiteral("(*)");
            v.type = resultType(*f, {});
            return v;
        }
        arity(e, *f);
        const Val a = value(*e.args[0], scope, ctx & ~unsigned(Aggregates));
        if (!serves(*f, a))
            ++f;
        const QString distinct = e.distinct ? QStringLiteral("DISTINCT ") : QString();
        v.type = resultType(*f, {a});
        v.sql = QLatin1String(f->sqlite) + QLatin1Char('(') + distinct + passed(f->args[0], a, v.type) + QLatin1Char(')');
        return v;
    }

    Val nvl2Call(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx)
    {
        arity(e, f);
        Val v;
        const auto a = arguments(e, scope, ctx, v);
        v.type = a[1].type != VType::Null ? a[1].type : a[2].type;
        v.sql = QStringLiteral("(CASE WHEN ") + a[0].sql + QStringLiteral(" IS NOT NULL THEN ") + convert(a[1], v.type) +
                QStringLiteral(" ELSE ") + convert(a[2], v.type) + QStringLiteral(" END)");
        return v;
    }

    // DECODE(x, search, result, ..., [default]): each search compared with
    // x as a comparison would (nulls match), the results of the first
    // result's type.
    Val decodeCall(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx)
    {
        arity(e, f);
        Val v;
        const auto a = arguments(e, scope, ctx, v);
        v.type = a[2].type;
        if (v.type == VType::Null)
            v.type = VType::Text;
        QString sql = QStringLiteral("(CASE");
        size_t i = 1;
        for (; i + 1 < a.size(); i += 2) {
            const VType t = comparisonType(a[0], a[i]);
            sql += QStringLiteral(" WHEN ") + convert(a[0], t) + QStringLiteral(" IS ") + convert(a[i], t) +
                   QStringLiteral(" THEN ") + convert(a[i + 1], v.type);
        }
        if (i < a.size())
            sql += QStringLiteral(" ELSE ") + convert(a[i], v.type);
        v.sql = sql + QStringLiteral(" END)");
        return v;
    }

    // TO_CHAR of a DATE or a NUMBER, in a format or the default one; of a
    // text with a format, as the number it holds; of a text alone, itself.
    Val toCharCall(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx)
    {
        arity(e, f);
        Val v;
        const auto a = arguments(e, scope, ctx, v);
        v.type = VType::Text;
        QStringList parts{a[0].sql};
        if (a.size() > 1)
            parts.append(toText(a[1]));
        if (a[0].type == VType::Date)
            v.sql = sqlCall("ora_date_text", parts);
        else if (a[0].type == VType::Number)
            v.sql = sqlCall("ora_number_text", parts);
        else if (a.size() > 1 && a[0].type == VType::Text)
            v.sql = sqlCall("ora_number_text", {toNumber(a[0]), parts[1]});
        else
            v.sql = a[0].sql;
        return v;
    }

    // CAST(x AS type): the target type as the parser kept it in the path.
    Val castCall(const Expr& e, Scope& scope, unsigned ctx)
    {
        Val v;
        const auto a = arguments(e, scope, ctx, v);
        const QString target = e.path.isEmpty() ? QString() : e.path.first();
        if (target == QLatin1String("NUMBER") || target == QLatin1String("INTEGER") ||
            target == QLatin1String("INT") || target == QLatin1String("FLOAT")) {
            v.type = VType::Number;
            v.sql = toNumber(a[0]);
        } else if (target == QLatin1String("DATE") || target == QLatin1String("TIMESTAMP")) {
            v.type = VType::Date;
            v.sql = toDate(a[0]);
        } else if (target == QLatin1String("VARCHAR2") || target == QLatin1String("CHAR") ||
                   target == QLatin1String("VARCHAR")) {
            v.type = VType::Text;
            v.sql = toText(a[0]);
        } else {
            throw err::invalidDatatype();
        }
        return v;
    }

    // ------------------------------------------------------------- queries

    struct SelectResult {
        QString sql;          // without ORDER BY
        QString limit;        // rows let through by ROWNUM, when limited
        std::vector<Item> items;
        bool grouped = false;
        bool distinct = false;
    };

    // Builds one SELECT of a query, filling `scope` with its sources.
    SelectResult select(const Select& s, Scope& scope, bool scalarWrap)
    {
        SelectResult r;
        r.distinct = s.distinct;
        QStringList sourceSql;
        for (const TableRef& ref : s.from) {
            Source src;
            if (ref.subquery) {
                const Block b = block(*ref.subquery, scope.outer);
                src.qualifier = ref.alias;
                src.sqlAlias = newAlias();
                for (size_t i = 0; i < b.cols.size(); ++i)
                    src.cols.push_back({b.cols[i].name, src.sqlAlias + QStringLiteral(".c%1").arg(i + 1), b.cols[i].type, 0,
                                        b.cols[i].source, b.cols[i].outerJoined});
                sourceSql.append(QLatin1Char('(') + b.sql + QStringLiteral(") AS ") + src.sqlAlias);
            } else {
                src = tableSource(ref.name, ref.alias);
                sourceSql.append(this->sourceSql(ref.name, src));
            }
            scope.sources.push_back(std::move(src));
        }
        // ON conditions see every source of this FROM
        QString from;
        for (size_t i = 0; i < s.from.size(); ++i) {
            const TableRef& ref = s.from[i];
            switch (ref.join) {
            case Join::Comma: from += i == 0 ? sourceSql[int(i)] : QStringLiteral(", ") + sourceSql[int(i)]; break;
            case Join::Inner: from += QStringLiteral(" JOIN ") + sourceSql[int(i)]; break;
            case Join::Left: from += QStringLiteral(" LEFT JOIN ") + sourceSql[int(i)]; break;
            case Join::Right: from += QStringLiteral(" RIGHT JOIN ") + sourceSql[int(i)]; break;
            case Join::Full: from += QStringLiteral(" FULL JOIN ") + sourceSql[int(i)]; break;
            case Join::Cross: from += QStringLiteral(" CROSS JOIN ") + sourceSql[int(i)]; break;
            }
            if (ref.on)
                from += QStringLiteral(" ON ") + condition(*ref.on, scope, None).sql;
            // the sources an outer join may fill with nulls
            const size_t base = scope.sources.size() - s.from.size();
            for (size_t k = 0; k <= i; ++k) {
                const bool right = k == i && (ref.join == Join::Left || ref.join == Join::Full);
                const bool left = k < i && (ref.join == Join::Right || ref.join == Join::Full);
                if (right || left)
                    for (SrcCol& c : scope.sources[base + k].cols)
                        c.outerJoined = true;
            }
        }
        const unsigned itemCtx = Aggregates | Sequences;
        for (const SelectItem& item : s.items) {
            if (item.expr->kind == Ex::Star) {
                const Expr& star = *item.expr;
                bool any = false;
                for (const Source& src : scope.sources) {
                    if (!star.path.isEmpty() && src.qualifier != star.path.last())
                        continue;
                    any = true;
                    for (const SrcCol& c : src.cols) {
                        Item it;
                        it.value.sql = c.sql;
                        it.value.type = c.type;
                        it.value.source = c.source;
                        it.value.outerJoined = c.outerJoined;
                        it.heading = c.name;
                        r.items.push_back(it);
                    }
                }
                if (!any)
                    throw err::invalidIdentifier(err::quoted(star.path.isEmpty() ? QString() : star.path.last()));
                continue;
            }
            if (isCondition(*item.expr))
                throw err::fromNotFound();
            Item it;
            it.expr = item.expr.get();
            it.value = expr(*item.expr, scope, itemCtx);
            if (!item.alias.isEmpty()) {
                it.heading = item.alias;
            } else if (item.expr->kind == Ex::Column) {
                it.heading = item.expr->path.last();
            } else {
                it.first = item.expr->first;
                it.last = item.expr->last;
            }
            r.items.push_back(it);
        }
        QString where, limit;
        if (s.where)
            where = whereWithRownum(*s.where, scope, limit);
        QStringList groupBy;
        QSet<QString> groupSql;
        for (const ExprPtr& g : s.groupBy) {
            const Val v = value(*g, scope, None);
            groupBy.append(v.sql);
            groupSql.insert(withLiterals(v.sql));
        }
        QString having;
        Val havingVal;
        if (s.having) {
            havingVal = condition(*s.having, scope, Aggregates);
            having = havingVal.sql;
        }
        bool aggregate = havingVal.aggregate;
        for (const Item& it : r.items)
            aggregate |= it.value.aggregate;
        r.grouped = aggregate || !groupBy.isEmpty();
        if (r.grouped) {
            const bool hasGroupBy = !groupBy.isEmpty();
            for (const Item& it : r.items) {
                if (it.expr)
                    checkGrouped(*it.expr, scope, groupSql, hasGroupBy);
                else if (!groupSql.contains(withLiterals(it.value.sql)))
                    throw hasGroupBy ? err::notGroupByExpression() : err::notSingleGroup();
            }
            if (s.having)
                checkGrouped(*s.having, scope, groupSql, hasGroupBy);
        }
        if (!limit.isEmpty() && (r.grouped || s.distinct))
            throw err::unimplemented();
        if ((r.grouped || s.distinct) && usesRownum(s))
            throw err::unimplemented();
        r.limit = limit;
        QStringList columns;
        for (size_t i = 0; i < r.items.size(); ++i) {
            QString sql = r.items[i].value.sql;
            if (scalarWrap && !r.grouped && !s.distinct)
                sql = QStringLiteral("ora_one(") + sql + QLatin1Char(')');
            columns.append(sql + QStringLiteral(" AS c%1").arg(i + 1));
        }
        r.sql = QStringLiteral("SELECT ") + (s.distinct ? QStringLiteral("DISTINCT ") : QString()) +
                columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
        if (!where.isEmpty())
            r.sql += QStringLiteral(" WHERE ") + where;
        if (!groupBy.isEmpty())
            r.sql += QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", "));
        if (!having.isEmpty())
            r.sql += QStringLiteral(" HAVING ") + having;
        return r;
    }

    static bool mentionsRownum(const Expr& e)
    {
        if (e.kind == Ex::Pseudo && e.op == QLatin1String("ROWNUM"))
            return true;
        for (const ExprPtr& a : e.args)
            if (mentionsRownum(*a))
                return true;
        return false;
    }

    // ROWNUM in a grouped or DISTINCT select: not supported.
    static bool usesRownum(const Select& s)
    {
        for (const SelectItem& item : s.items)
            if (mentionsRownum(*item.expr))
                return true;
        for (const ExprPtr& g : s.groupBy)
            if (mentionsRownum(*g))
                return true;
        return s.having && mentionsRownum(*s.having);
    }

    // A translation with its literals written in place of their parameters:
    // the same expression in the select list and in GROUP BY binds its
    // literals at different places but reads the same.
    QString withLiterals(const QString& sql) const
    {
        static const QRegularExpression parameter(QStringLiteral("\\?(\\d+)"));
        if (!sql.contains(u'?'))
            return sql;
        QString out;
        qsizetype from = 0;
        auto it = parameter.globalMatch(sql);
        while (it.hasNext()) {
            const auto m = it.next();
            out += sql.mid(from, m.capturedStart() - from);
            const int index = m.captured(1).toInt() - 1;
            for (size_t t = 0; t < tokens.size(); ++t)
                if (tokens[t].literal() && parser.literalIndex(int(t)) == index) {
                    out += tokens[t].kind == Tok::Number ? QStringLiteral("#") : QStringLiteral("'");
                    out += tokens[t].text;
                    out += QChar(0);
                    break;
                }
            from = m.capturedEnd();
        }
        return out + sql.mid(from);
    }

    // ROWNUM: Oracle numbers the rows as the WHERE clause lets them through,
    // before any sorting. A top-level ROWNUM <= n, < n or = 1 becomes a row limit.
    QString whereWithRownum(const Expr& where, Scope& scope, QString& limit)
    {
        std::vector<const Expr*> conjuncts;
        std::function<void(const Expr&)> flatten = [&](const Expr& e) {
            if (e.kind == Ex::And) {
                flatten(*e.args[0]);
                flatten(*e.args[1]);
            } else {
                conjuncts.push_back(&e);
            }
        };
        flatten(where);
        auto isRownum = [](const Expr& e) { return e.kind == Ex::Pseudo && e.op == QLatin1String("ROWNUM"); };
        QStringList parts;
        for (const Expr* c : conjuncts) {
            if (c->kind == Ex::Compare && (isRownum(*c->args[0]) || isRownum(*c->args[1]))) {
                const bool left = isRownum(*c->args[0]);
                QString op = c->op;
                if (!left) {   // n >= ROWNUM reads as ROWNUM <= n
                    if (op == QLatin1String("<")) op = QStringLiteral(">");
                    else if (op == QLatin1String(">")) op = QStringLiteral("<");
                    else if (op == QLatin1String("<=")) op = QStringLiteral(">=");
                    else if (op == QLatin1String(">=")) op = QStringLiteral("<=");
                }
                const Val n = value(*c->args[left ? 1 : 0], scope, None);
                const QString x = toNumber(n);
                QString rows;
                if (op == QLatin1String("<="))
                    rows = QStringLiteral("ora_floor(%1)").arg(x);
                else if (op == QLatin1String("<"))
                    rows = QStringLiteral("ora_ceil(%1) - 1").arg(x);
                else if (op == QLatin1String("="))
                    rows = QStringLiteral("CASE WHEN %1 = 1 THEN 1 ELSE 0 END").arg(x);
                else
                    throw err::unimplemented();
                if (!limit.isEmpty())
                    throw err::unimplemented();
                limit = QStringLiteral("max(0, CAST(coalesce(%1, 0) AS INTEGER))").arg(rows);
                continue;
            }
            parts.append(condition(*c, scope, None).sql);
        }
        return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
    }

    // An expression of a grouped query may use group functions, the GROUP BY
    // expressions and constants only.
    void checkGrouped(const Expr& e, Scope& scope, const QSet<QString>& groupSql, bool hasGroupBy)
    {
        if (e.kind == Ex::Call && isGroupFunction(e.op))
            return;
        if (e.kind == Ex::Subquery || e.kind == Ex::Exists || e.kind == Ex::InQuery) {
            for (const ExprPtr& a : e.args)
                checkGrouped(*a, scope, groupSql, hasGroupBy);
            return;
        }
        if (!isCondition(e) && e.kind != Ex::Star) {
            const int saved = aliasCounter;
            const Val v = expr(e, scope, Aggregates | Sequences);
            aliasCounter = saved;
            if (groupSql.contains(withLiterals(v.sql)))
                return;
        }
        if (e.kind == Ex::Column) {
            if (isSequenceRef(e))
                return;
            if (!resolve(e, scope).outer)
                throw hasGroupBy ? err::notGroupByExpression() : err::notSingleGroup();
            return;
        }
        for (const ExprPtr& a : e.args)
            checkGrouped(*a, scope, groupSql, hasGroupBy);
    }

    Block block(const Query& q, Scope* outer, bool scalarWrap = false)
    {
        Block b;
        std::vector<SelectResult> parts;
        std::vector<Scope> scopes(q.parts.size());
        for (size_t i = 0; i < q.parts.size(); ++i) {
            scopes[i].outer = outer;
            parts.push_back(select(q.parts[i], scopes[i], scalarWrap && q.parts.size() == 1 && q.orderBy.empty()));
        }
        const bool wrapOutside = scalarWrap && (q.parts.size() > 1 || parts[0].grouped || parts[0].distinct) &&
                                 !(q.parts.size() == 1 && parts[0].grouped && q.parts[0].groupBy.empty());
        // result columns: headings and types of the first part
        for (const Item& it : parts[0].items) {
            OutColumn c;
            c.name = it.heading;
            c.first = it.first;
            c.last = it.last;
            c.type = it.value.type;
            if (q.parts.size() == 1) {
                c.source = it.value.source;
                c.outerJoined = it.value.outerJoined;
            }
            b.cols.push_back(c);
        }
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i].items.size() != parts[0].items.size())
                throw err::incorrectResultColumns();
            for (size_t k = 0; k < parts[i].items.size(); ++k) {
                const VType a = b.cols[k].type, c = parts[i].items[k].value.type;
                if (a == VType::Null)
                    b.cols[k].type = c;
                else if (c != VType::Null && c != a)
                    throw err::setOperandTypes();
            }
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].limit.isEmpty())
                continue;
            if (!q.orderBy.empty())
                throw err::unimplemented();
            parts[i].sql = parts.size() == 1 ? parts[i].sql + QStringLiteral(" LIMIT ") + parts[i].limit
                                             : QStringLiteral("SELECT * FROM (") + parts[i].sql + QStringLiteral(" LIMIT ") +
                                                   parts[i].limit + QLatin1Char(')');
        }
        QString sql = parts[0].sql;
        for (size_t i = 1; i < parts.size(); ++i) {
            switch (q.ops[i - 1]) {
            case SetOp::Union: sql += QStringLiteral(" UNION "); break;
            case SetOp::UnionAll: sql += QStringLiteral(" UNION ALL "); break;
            case SetOp::Minus: sql += QStringLiteral(" EXCEPT "); break;
            case SetOp::Intersect: sql += QStringLiteral(" INTERSECT "); break;
            }
            sql += parts[i].sql;
        }
        if (!q.orderBy.empty()) {
            QStringList order;
            for (const OrderItem& o : q.orderBy)
                order.append(orderTerm(o, parts, scopes[0], q.parts.size() > 1, b, q.parts[0]));
            const QString orderBy = QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
            // a compound query orders by its columns only: a key of one is
            // taken outside it
            if (q.parts.size() > 1 && orderBy.contains(QLatin1String("ora_sort_key(")))
                sql = QStringLiteral("SELECT * FROM (") + sql + QLatin1Char(')') + orderBy;
            else
                sql += orderBy;
        }
        if (wrapOutside) {
            QStringList ones;
            for (size_t i = 1; i <= b.cols.size(); ++i)
                ones.append(QStringLiteral("ora_one(c%1) AS c%1").arg(i));
            sql = QStringLiteral("SELECT ") + ones.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + sql + QLatin1Char(')');
        }
        b.sql = sql;
        return b;
    }

    // A NUMBER column every value of which SQLite stores as an INTEGER (at
    // most 18 digits, none after the point) or a REAL (at most 15 significant
    // digits): SQLite's own order of it is already Oracle's.
    static bool narrowNumber(const Column* c)
    {
        if (!c || c->type != Type::Number || c->precision < 1)
            return false;
        const int scale = c->scale == kNoScale ? 0 : c->scale;
        if (scale > 0)
            return c->precision <= 15;
        return c->precision - scale <= 18;
    }

    // A value of a simple query that is a stored column which cannot hold a
    // null: its NULLS FIRST or LAST changes nothing, and left out it lets
    // SQLite read the rows in the order of an index. A column of an outer
    // join's source can still come out null.
    static bool neverNull(const QString& sql, const Scope& scope, const Select& s)
    {
        for (const TableRef& ref : s.from)
            if (ref.join == Join::Left || ref.join == Join::Right || ref.join == Join::Full)
                return false;
        for (const Source& src : scope.sources)
            for (const SrcCol& c : src.cols)
                if (c.sql == sql)
                    return c.notNull;
        return false;
    }

    QString orderTerm(const OrderItem& o, std::vector<SelectResult>& parts, Scope& scope, bool compound, const Block& b,
                      const Select& first)
    {
        const QString direction = o.desc ? QStringLiteral(" DESC") : QString();
        const int nulls = o.nulls ? o.nulls : (o.desc ? 1 : 2);
        const QString nullsTail = direction + (nulls == 1 ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST"));
        // the order term of select-list item `i` (from 0) or of the value `sql`
        const auto tail = [&](const QString& sql) {
            return !compound && neverNull(sql, scope, first) ? direction : nullsTail;
        };
        // NUMBERs are put in order by their exact key: SQLite's own order
        // puts every wide NUMBER (a blob) after every INTEGER and REAL. Not
        // an expression that must be evaluated once a row (NEXTVAL, ROWNUM).
        // A stored column whose precision keeps it in an INTEGER or a REAL
        // needs no key, and keeps the use of an index's order.
        auto exact = [&](const QString& sql, const Column* source) {
            return narrowNumber(source) || sql.contains(QLatin1String("ora_nextval(")) ||
                           sql.contains(QLatin1String(" OVER ("))
                       ? QString()
                       : QStringLiteral("ora_sort_key(") + sql + QLatin1Char(')') + tail(sql);
        };
        auto byPosition = [&](int position) {
            QString key;
            const size_t i = size_t(position - 1);
            if (b.cols[i].type == VType::Number)
                key = compound ? exact(QStringLiteral("c%1").arg(position), b.cols[i].source)
                               : exact(parts[0].items[i].value.sql, parts[0].items[i].value.source);
            return key.isEmpty() ? QString::number(position) + (compound ? nullsTail : tail(parts[0].items[i].value.sql))
                                 : key;
        };
        const Expr& e = *o.expr;
        if (e.kind == Ex::Number) {
            out.inlinedLiteral = true;
            out.inlinedLiterals.push_back(parser.literalIndex(e.first));
            const QString text = tokens[size_t(e.first)].text;
            bool ok = false;
            const int position = text.toInt(&ok);
            if (!ok || position < 1 || position > int(b.cols.size()))
                throw err::orderByItemNumber();
            return byPosition(position);
        }
        if (e.kind == Ex::Column && e.path.size() == 1) {
            int match = -1;
            for (size_t i = 0; i < parts[0].items.size(); ++i)
                if (!parts[0].items[i].heading.isEmpty() && parts[0].items[i].heading == e.path[0]) {
                    if (match >= 0 && parts[0].items[size_t(match)].value.sql != parts[0].items[i].value.sql)
                        throw err::ambiguousColumnNaming();
                    match = int(i);
                }
            if (match >= 0)
                return byPosition(match + 1);
        }
        if (compound)
            throw err::orderByItemNumber();
        const SelectResult& r = parts[0];
        const Val v = value(e, scope, r.grouped ? unsigned(Aggregates) : unsigned(None));
        for (size_t i = 0; i < r.items.size(); ++i)
            if (r.items[i].value.sql == v.sql)
                return byPosition(int(i) + 1);
        if (r.distinct)
            throw err::notSelectedExpression();
        if (r.grouped) {
            QSet<QString> none;
            // ORDER BY of a grouped query: only what the select list may hold
            if (!v.aggregate && e.kind == Ex::Column)
                throw err::notGroupByExpression();
        }
        const QString key = v.type == VType::Number ? exact(v.sql, v.source) : QString();
        return key.isEmpty() ? v.sql + tail(v.sql) : key;
    }

    // ------------------------------------------------------- data changes

    Table& targetTable(const QString& name)
    {
        Table* t = catalog.table(name);
        if (!t) {
            if (findView(name))
                throw err::insufficientPrivileges();
            throw err::tableNotFound();
        }
        return *t;
    }

    QString put(const Table& t, const Column& c, const Val& v, int notNullMode)
    {
        QString value;
        Put kind = Put::Varchar2;
        int p1 = 0, p2 = 0;
        switch (c.type) {
        case Type::Varchar2: case Type::Char: case Type::Clob:
            value = v.type == VType::Date ? toText(v) : v.sql;
            kind = c.type == Type::Varchar2 ? Put::Varchar2 : c.type == Type::Char ? Put::Char : Put::Clob;
            p1 = c.length;
            p2 = c.charSemantics ? 1 : 0;
            break;
        case Type::Number: case Type::Float:
            if (v.type == VType::Date)
                throw err::inconsistentTypes(QStringLiteral("NUMBER"), QStringLiteral("DATE"));
            value = v.sql;
            kind = c.type == Type::Number ? Put::Number : Put::Float;
            p1 = c.precision;
            p2 = c.scale;
            break;
        case Type::Date: case Type::Timestamp:
            value = toDate(v);
            kind = c.type == Type::Date ? Put::Date : Put::Timestamp;
            break;
        }
        const int mode = t.nullable(c) ? 0 : notNullMode;
        return QStringLiteral("ora_put(%1, %2, %3, %4, %5, %6)")
            .arg(value)
            .arg(int(kind))
            .arg(p1)
            .arg(p2)
            .arg(mode)
            .arg(sqlString(err::columnPath(catalog.owner(), t.name, c.name)));
    }

    Val defaultOf(const Column& c, Scope& scope)
    {
        if (c.defaultText.isEmpty())
            return Val{QStringLiteral("NULL"), VType::Null};
        const std::vector<Token> tokens = tokenize(c.defaultText);
        Parser p(tokens);
        ExprPtr e = p.expression();
        p.expectEnd();
        // literals of a default are inlined: they are not part of the statement text
        return standalone(*e, tokens, scope, NoColumns | Sequences, false);
    }

    Val standalone(const Expr& e, const std::vector<Token>& toks, Scope& scope, unsigned ctx, bool asCondition);

    // A CHECK condition over one row whose columns are `prefix`c<id>.
    QString check(const Table& t, const QString& text, const QString& prefix)
    {
        const std::vector<Token> toks = tokenize(text);
        for (const Token& tok : toks) {
            if (tok.word("SELECT"))
                throw err::subqueryNotAllowed();
            if (tok.word("SYSDATE") || tok.word("USER") || tok.word("UID") || tok.word("SYSTIMESTAMP") ||
                tok.word("CURRENT_DATE") || tok.word("ROWNUM") || tok.word("NEXTVAL") || tok.word("CURRVAL"))
                throw err::checkDateOrVariable();
        }
        Parser p(toks);
        ExprPtr e = p.condition();
        p.expectEnd();
        Scope scope;
        Source src;
        src.qualifier = t.name;
        for (const Column& c : t.columns)
            src.cols.push_back({c.name, prefix + columnSqlName(c.id), valueType(c.type), c.type == Type::Char ? c.length : 0});
        scope.sources.push_back(src);
        return standalone(*e, toks, scope, None, true).sql;
    }

    Compiled insert(const InsertStmt& s)
    {
        Table& t = targetTable(s.table);
        std::vector<const Column*> targets;
        if (s.columns.isEmpty()) {
            for (const Column& c : t.columns)
                targets.push_back(&c);
        } else {
            for (const QString& name : s.columns) {
                const Column* c = t.column(name);
                if (!c)
                    throw err::invalidIdentifier(err::quoted(name));
                if (std::find(targets.begin(), targets.end(), c) != targets.end())
                    throw err::duplicateColumn();
                targets.push_back(c);
            }
        }
        Scope empty;
        std::vector<Val> values;
        QString from;
        if (s.query) {
            const Block b = block(*s.query, nullptr);
            if (b.cols.size() < targets.size())
                throw err::notEnoughValues();
            if (b.cols.size() > targets.size())
                throw err::tooManyValues();
            const QString alias = newAlias();
            for (size_t i = 0; i < b.cols.size(); ++i)
                values.push_back(Val{alias + QStringLiteral(".c%1").arg(i + 1), b.cols[i].type});
            from = QStringLiteral(" FROM (") + b.sql + QStringLiteral(") AS ") + alias;
        } else {
            if (s.values.size() < targets.size())
                throw err::notEnoughValues();
            if (s.values.size() > targets.size())
                throw err::tooManyValues();
            for (const ExprPtr& e : s.values)
                values.push_back(value(*e, empty, NoColumns | Sequences));
        }
        QStringList names, puts;
        for (const Column& c : t.columns) {
            names.append(columnSqlName(c.id));
            const auto at = std::find(targets.begin(), targets.end(), &c);
            const Val v = at != targets.end() ? values[size_t(at - targets.begin())] : defaultOf(c, empty);
            puts.append(put(t, c, v, 1));
        }
        out.sql = (QStringLiteral("INSERT INTO ") + t.sqlName() + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                   (s.query ? QStringLiteral(") SELECT ") : QStringLiteral(") VALUES (")) + puts.join(QStringLiteral(", ")) +
                   (s.query ? from : QStringLiteral(")")))
                      .toUtf8();
        return out;
    }

    Compiled update(const UpdateStmt& s)
    {
        Table& t = targetTable(s.table);
        Scope scope;
        scope.sources.push_back(tableSource(s.table, s.alias));
        const QString alias = scope.sources[0].sqlAlias;
        QStringList sets;
        QSet<QString> seen;
        for (const Assignment& a : s.sets) {
            if (a.query) {
                sets.append(rowAssignment(t, a, scope, seen));
                continue;
            }
            const Column* c = t.column(a.column);
            if (!c)
                throw err::invalidIdentifier(err::quoted(a.column));
            if (seen.contains(a.column))
                throw err::duplicateColumn();
            seen.insert(a.column);
            const Val v = value(*a.value, scope, Sequences);
            sets.append(columnSqlName(c->id) + QStringLiteral(" = ") + put(t, *c, v, 2));
        }
        QString sql = QStringLiteral("UPDATE ") + t.sqlName() + QStringLiteral(" AS ") + alias + QStringLiteral(" SET ") +
                      sets.join(QStringLiteral(", "));
        if (s.where)
            sql += QStringLiteral(" WHERE ") + condition(*s.where, scope, None).sql;
        out.sql = sql.toUtf8();
        return out;
    }

    // SET (A, B) = (subquery): one row of the query sets the columns; no row
    // sets them to null, a second row is ORA-01427.
    QString rowAssignment(const Table& t, const Assignment& a, Scope& scope, QSet<QString>& seen)
    {
        std::vector<const Column*> targets;
        for (const QString& name : a.columns) {
            const Column* c = t.column(name);
            if (!c)
                throw err::invalidIdentifier(err::quoted(name));
            if (seen.contains(name))
                throw err::duplicateColumn();
            seen.insert(name);
            targets.push_back(c);
        }
        const Block b = block(*a.query, &scope, true);
        if (b.cols.size() > targets.size())
            throw err::tooManyValues();
        if (b.cols.size() < targets.size())
            throw err::notEnoughValues();
        const QString row = newAlias();
        QStringList names, puts;
        for (size_t i = 0; i < targets.size(); ++i) {
            names.append(columnSqlName(targets[i]->id));
            puts.append(put(t, *targets[i], Val{row + QStringLiteral(".c%1").arg(i + 1), b.cols[i].type}, 2));
        }
        return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QStringLiteral(") = (SELECT ") +
               puts.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + b.sql + QStringLiteral(") AS ") + row +
               QLatin1Char(')');
    }

    Compiled remove(const DeleteStmt& s)
    {
        Table& t = targetTable(s.table);
        Scope scope;
        scope.sources.push_back(tableSource(s.table, s.alias));
        QString sql = QStringLiteral("DELETE FROM ") + t.sqlName() + QStringLiteral(" AS ") + scope.sources[0].sqlAlias;
        if (s.where)
            sql += QStringLiteral(" WHERE ") + condition(*s.where, scope, None).sql;
        out.sql = sql.toUtf8();
        return out;
    }
};

// An expression with tokens of its own (a DEFAULT, a CHECK condition): its
// literals are written into the SQL text instead of being bound.
Val Compiler::Impl::standalone(const Expr& e, const std::vector<Token>& toks, Scope& scope, unsigned ctx, bool asCondition)
{
    Val v = asCondition ? condition(e, scope, ctx) : value(e, scope, ctx);
    QStringList literals;
    for (const Token& t : toks) {
        if (!t.literal())
            continue;
        if (t.kind == Tok::Number) {
            const val::Decimal d = val::parseLiteral(t.text);
            literals.append(numberLiteral(d));
        } else {
            literals.append(t.text.isEmpty() ? QStringLiteral("NULL") : sqlString(t.text));
        }
    }
    static const QRegularExpression parameter(QStringLiteral("\\?(\\d+)"));
    QString out;
    qsizetype from = 0;
    auto it = parameter.globalMatch(v.sql);
    while (it.hasNext()) {
        const auto m = it.next();
        out += v.sql.mid(from, m.capturedStart() - from);
        const int index = m.captured(1).toInt() - 1;
        out += index >= 0 && index < literals.size() ? literals[index] : QStringLiteral("NULL");
        from = m.capturedEnd();
    }
    out += v.sql.mid(from);
    v.sql = out;
    return v;
}

Compiler::Compiler(Catalog& catalog, const std::vector<Token>& tokens, const Parser& parser)
    : impl_(new Impl(catalog, tokens, parser))
{
}

Compiler::~Compiler() = default;

Compiled Compiler::query(const Query& q)
{
    const Block b = impl_->block(q, nullptr);
    impl_->out.sql = b.sql.toUtf8();
    impl_->out.query = true;
    impl_->out.columns = b.cols;
    return impl_->out;
}

Compiled Compiler::insert(const InsertStmt& s)
{
    return impl_->insert(s);
}

Compiled Compiler::update(const UpdateStmt& s)
{
    return impl_->update(s);
}

Compiled Compiler::remove(const DeleteStmt& s)
{
    return impl_->remove(s);
}

QString Compiler::checkCondition(const Table& table, const QString& condition, const QString& prefix)
{
    return impl_->check(table, condition, prefix);
}

QString Compiler::defaultValue(const Table& table, const Column& column, bool update)
{
    Scope empty;
    const Val v = impl_->defaultOf(column, empty);
    return impl_->put(table, column, v, update ? 2 : 1);
}

} // namespace ora
