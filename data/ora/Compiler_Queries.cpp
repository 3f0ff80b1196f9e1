#include "data/ora/Compiler_Impl.h"

#include <QRegularExpression>
#include <functional>

namespace ora {

// ------------------------------------------------------------------ sources

Source Compiler::Impl::tableSource(const QString& name, const QString& alias)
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

QString Compiler::Impl::sourceSql(const QString& name, const Source& src)
{
    if (const Table* t = catalog.table(name))
        return t->sqlName() + QStringLiteral(" AS ") + src.sqlAlias;
    const View* v = findView(name);
    return QLatin1Char('(') + QString::fromLatin1(v->sql) + QStringLiteral(") AS ") + src.sqlAlias;
}

// ------------------------------------------------------------------ queries

// Builds one SELECT of a query, filling `scope` with its sources.
Compiler::Impl::SelectResult Compiler::Impl::select(const Select& s, Scope& scope, bool scalarWrap)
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
    bool aggregateItem = false;
    for (const Item& it : r.items)
        aggregateItem |= it.value.aggregate;
    aggregate |= aggregateItem;
    // SQLite takes a HAVING without GROUP BY only when the select list holds
    // a group function; Oracle takes it in any case, as a single group
    if (s.having && groupBy.isEmpty() && !aggregateItem)
        throw err::unimplemented();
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

bool Compiler::Impl::mentionsRownum(const Expr& e)
{
    if (e.kind == Ex::Pseudo && e.op == QLatin1String("ROWNUM"))
        return true;
    for (const ExprPtr& a : e.args)
        if (mentionsRownum(*a))
            return true;
    return false;
}

// ROWNUM in a grouped or DISTINCT select: not supported.
bool Compiler::Impl::usesRownum(const Select& s)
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
QString Compiler::Impl::withLiterals(const QString& sql) const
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
QString Compiler::Impl::whereWithRownum(const Expr& where, Scope& scope, QString& limit)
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
void Compiler::Impl::checkGrouped(const Expr& e, Scope& scope, const QSet<QString>& groupSql, bool hasGroupBy)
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

// A whole query: its SELECTs joined by UNION, MINUS and INTERSECT, with
// their ROWNUM limits and the ORDER BY; its columns take the headings of the
// first SELECT and the first type known among the parts (ORA-01789 for a
// different number of columns, ORA-01790 for a different type). `outer` is
// the scope of the query around a subquery. `scalarWrap` makes a query
// that gives a single value: each column through ora_one, which raises
// ORA-01427 at a second row.
Block Compiler::Impl::block(const Query& q, Scope* outer, bool scalarWrap)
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
            order.append(orderTerm(o, parts, scopes[0], q.parts.size() > 1, b));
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

// ----------------------------------------------------------------- ORDER BY

// A NUMBER column every value of which SQLite stores as an INTEGER (at
// most 18 digits, none after the point) or a REAL (at most 15 significant
// digits): SQLite's own order of it is already Oracle's.
bool Compiler::Impl::narrowNumber(const Column* c)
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
// SQLite read the rows in the order of an index. A column of a source an
// outer join may fill with nulls can still come out null.
bool Compiler::Impl::neverNull(const QString& sql, const Scope& scope)
{
    for (const Source& src : scope.sources)
        for (const SrcCol& c : src.cols)
            if (c.sql == sql)
                return c.notNull && !c.outerJoined;
    return false;
}

// One term of ORDER BY: a position, a select-list heading, or (not in a
// compound query) an expression, which becomes the position of the select
// item it equals. Oracle puts nulls last ascending and first descending;
// the clause is left out for a stored column of a simple query that cannot
// hold a null. NUMBERs that may be wider than SQLite's INTEGER and REAL are
// ordered by ora_sort_key. A position is written into the text, so it
// marks the literal as inlined.
QString Compiler::Impl::orderTerm(const OrderItem& o, std::vector<SelectResult>& parts, Scope& scope, bool compound,
                                  const Block& b)
{
    const QString direction = o.desc ? QStringLiteral(" DESC") : QString();
    const int nulls = o.nulls ? o.nulls : (o.desc ? 1 : 2);
    const QString nullsTail = direction + (nulls == 1 ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST"));
    // the order term of select-list item `i` (from 0) or of the value `sql`
    const auto tail = [&](const QString& sql) {
        return !compound && neverNull(sql, scope) ? direction : nullsTail;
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

} // namespace ora
