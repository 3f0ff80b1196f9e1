#include "data/ora/Compiler_Impl.h"

#include <QRegularExpression>

namespace ora {

// ------------------------------------------------------------- data changes

Table& Compiler::Impl::targetTable(const QString& name)
{
    Table* t = catalog.table(name);
    if (!t) {
        if (findView(name))
            throw err::insufficientPrivileges();
        throw err::tableNotFound();
    }
    return *t;
}

QString Compiler::Impl::put(const Table& t, const Column& c, const Val& v, int notNullMode)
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

Val Compiler::Impl::defaultOf(const Column& c, Scope& scope)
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

// A CHECK condition over one row whose columns are `prefix`c<id>.
QString Compiler::Impl::check(const Table& t, const QString& text, const QString& prefix)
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

Compiled Compiler::Impl::insert(const InsertStmt& s)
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

Compiled Compiler::Impl::update(const UpdateStmt& s)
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
        const Column* c = assignedColumn(t, a.column, seen);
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

// A column an UPDATE sets: ORA-00904 when the table lacks it, ORA-00957
// when the statement already set it.
const Column* Compiler::Impl::assignedColumn(const Table& t, const QString& name, QSet<QString>& seen)
{
    const Column* c = t.column(name);
    if (!c)
        throw err::invalidIdentifier(err::quoted(name));
    if (seen.contains(name))
        throw err::duplicateColumn();
    seen.insert(name);
    return c;
}

// SET (A, B) = (subquery): one row of the query sets the columns; no row
// sets them to null, a second row is ORA-01427.
QString Compiler::Impl::rowAssignment(const Table& t, const Assignment& a, Scope& scope, QSet<QString>& seen)
{
    std::vector<const Column*> targets;
    for (const QString& name : a.columns)
        targets.push_back(assignedColumn(t, name, seen));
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

Compiled Compiler::Impl::remove(const DeleteStmt& s)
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

} // namespace ora
