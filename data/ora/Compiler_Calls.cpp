#include "data/ora/Compiler_Impl.h"

#include <cstring>

namespace ora {

// -------------------------------------------------------------------- calls

void Compiler::Impl::arity(const Expr& e, size_t low, size_t high)
{
    if (e.star || e.args.size() < low || e.args.size() > high)
        throw err::invalidArgumentCount();
}

// The arguments of a call, compiled; a group function among them makes
// the call an aggregate.
std::vector<Val> Compiler::Impl::arguments(const Expr& e, Scope& scope, unsigned ctx, Val& call)
{
    std::vector<Val> vals;
    for (const ExprPtr& a : e.args) {
        vals.push_back(value(*a, scope, ctx));
        call.aggregate |= vals.back().aggregate;
    }
    return vals;
}

QString Compiler::Impl::sqlCall(const char* name, const QStringList& parts)
{
    return QLatin1String(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The type of a call's result, as its row of the function table gives it.
VType Compiler::Impl::resultType(const SqlFunction& f, const std::vector<Val>& a)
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
bool Compiler::Impl::serves(const SqlFunction& f, const Val& first)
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
QString Compiler::Impl::passed(char how, const Val& a, VType result)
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
Val Compiler::Impl::call(const Expr& e, Scope& scope, unsigned ctx)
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
Val Compiler::Impl::plainCall(const Expr& e, const SqlFunction* f, Scope& scope, unsigned ctx)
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

// ------------------------------------------- functions with their own rules

// COUNT, SUM, AVG, MIN, MAX: only where group functions are allowed, of
// one argument that holds none (or COUNT's *), with DISTINCT if written.
Val Compiler::Impl::groupCall(const Expr& e, const SqlFunction* f, Scope& scope, unsigned ctx)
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

Val Compiler::Impl::nvl2Call(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx)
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
Val Compiler::Impl::decodeCall(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx)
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
Val Compiler::Impl::toCharCall(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx)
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
Val Compiler::Impl::castCall(const Expr& e, Scope& scope, unsigned ctx)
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

} // namespace ora
