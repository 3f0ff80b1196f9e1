#include "data/ora/Ddl_Runner.h"

#include "data/ora/Compiler.h"

namespace ora::ddl {

// -------------------------------------------------------------- ALTER TABLE

void Runner::alter()
{
    if (p.acceptWord("SEQUENCE")) {
        alterSequence();
        return;
    }
    if (p.acceptWord("SESSION") || p.acceptWord("INDEX") || p.acceptWord("USER") || p.acceptWord("SYSTEM"))
        throw err::unimplemented();
    if (!p.acceptWord("TABLE"))
        throw err::invalidAlter();
    const QString name = objectName(err::tableNotFound);
    Table& t = existingTable(name);
    if (p.acceptWord("ADD")) {
        alterAdd(t);
    } else if (p.acceptWord("MODIFY")) {
        alterModify(t);
    } else if (p.acceptWord("DROP")) {
        alterDrop(t);
    } else if (p.acceptWord("RENAME")) {
        if (p.acceptWord("COLUMN")) {
            const QString from = p.name(err::missingIdentifier);
            p.expectWord("TO", err::missingKeyword);
            const QString to = p.name(err::missingIdentifier);
            p.expectEnd();
            Column* c = t.column(from);
            if (!c)
                throw err::invalidIdentifier(err::quoted(from));
            if (t.column(to))
                throw err::duplicateColumn();
            for (Constraint& k : t.constraints)
                if (k.type == 'C')
                    k.condition = renamedIn(k.condition, from, to);
            c->name = to;
            save(t);
        } else if (p.acceptWord("CONSTRAINT")) {
            const QString from = p.name(err::missingIdentifier);
            p.expectWord("TO", err::missingKeyword);
            const QString to = p.name(err::missingIdentifier);
            p.expectEnd();
            renameConstraint(t, from, to);
        } else {
            p.expectWord("TO", err::missingKeyword);
            const QString to = p.name(err::missingIdentifier);
            p.expectEnd();
            renameObject(t.name, to, true);
        }
    } else {
        throw err::invalidAlterTableOption();
    }
}

// A renamed column keeps its CHECK conditions meaning the same.
QString Runner::renamedIn(const QString& condition, const QString& from, const QString& to)
{
    const std::vector<Token> toks = tokenize(condition);
    QString out = condition;
    for (auto it = toks.rbegin(); it != toks.rend(); ++it)
        if ((it->kind == Tok::Word || it->kind == Tok::Quoted) && it->text == from)
            out.replace(it->begin, it->end - it->begin, err::quoted(to));
    return out;
}

void Runner::renameConstraint(Table& t, const QString& from, const QString& to)
{
    if (catalog.tableOfConstraint(to))
        throw err::constraintNameInUse();
    for (Constraint& c : t.constraints)
        if (c.name == from) {
            c.name = to;
            c.generated = false;
            for (Index& x : t.indexes)
                if (x.constraint == from)
                    x.constraint = to;
            save(t);
            return;
        }
    for (Column& c : t.columns)
        if (c.notNull == from) {
            c.notNull = to;
            c.generatedNotNull = false;
            save(t);
            return;
        }
    throw err::constraintDoesNotExist();
}

void Runner::alterAdd(Table& t)
{
    std::vector<KeyDefinition> keys;
    std::vector<ColumnDefinition> definitions;
    const bool parenthesised = p.acceptSymbol("(");
    do {
        if (tableConstraint(keys))
            continue;
        definitions.push_back(columnDefinition(keys, true));
    } while (parenthesised && p.acceptSymbol(","));
    if (parenthesised)
        p.expectSymbol(")", err::missingRightParen);
    p.expectEnd();
    const bool empty = scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1)").arg(t.sqlName())) == 0;
    for (ColumnDefinition& definition : definitions) {
        if (t.column(definition.column.name))
            throw err::columnExists();
        definition.column.id = t.nextColumn++;
        if (definition.nullability == 1) {
            if (!empty && definition.column.defaultText.isEmpty())
                throw err::tableMustBeEmpty();
            setNotNull(definition.column, definition.notNullName);
        }
        t.columns.append(definition.column);
        sql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.sqlName(), columnSqlName(definition.column.id)));
        if (!definition.column.defaultText.isEmpty() && !empty) {
            Parser none(ctx.tokens);
            Compiler compiler(catalog, ctx.tokens, none);
            const QString value = compiler.defaultValue(t, t.columns.last(), false);
            sql(QStringLiteral("UPDATE %1 SET %2 = %3").arg(t.sqlName(), columnSqlName(definition.column.id), value));
        }
    }
    validateDefaults(t);
    for (const KeyDefinition& key : keys)
        addKey(t, key, true);
    save(t);
}

bool Runner::hasValues(const Table& t, const Column& c)
{
    return scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 IS NOT NULL LIMIT 1)")
                      .arg(t.sqlName(), columnSqlName(c.id))) > 0;
}

void Runner::alterModify(Table& t)
{
    if (p.peek().word("CONSTRAINT") || p.peek().word("PRIMARY") || p.peek().word("UNIQUE"))
        throw err::unimplemented();
    std::vector<KeyDefinition> keys;
    std::vector<ColumnDefinition> definitions;
    const bool parenthesised = p.acceptSymbol("(");
    do
        definitions.push_back(columnDefinition(keys, false));
    while (parenthesised && p.acceptSymbol(","));
    if (parenthesised)
        p.expectSymbol(")", err::missingRightParen);
    if (!p.atEnd())
        throw parenthesised ? err::notProperlyEnded() : err::invalidAlterTableOption();
    for (ColumnDefinition& definition : definitions) {
        Column* c = t.column(definition.column.name);
        if (!c)
            throw err::invalidIdentifier(err::quoted(definition.column.name));
        if (definition.hasType)
            changeType(t, *c, definition.column);
        if (definition.hasDefault)
            c->defaultText = definition.column.defaultText;
        if (definition.nullability == 1) {
            if (!c->notNull.isEmpty())
                throw err::alreadyNotNull();
            if (scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(t.sqlName(), columnSqlName(c->id))))
                throw err::cannotEnableNulls(owner, definition.notNullName);
            setNotNull(*c, definition.notNullName);
        } else if (definition.nullability == 2) {
            if (c->notNull.isEmpty())
                throw err::alreadyNull();
            c->notNull.clear();
        }
    }
    for (const KeyDefinition& key : keys)
        addKey(t, key, true);
    validateDefaults(t);
    save(t);
}

void Runner::changeType(Table& t, Column& c, const Column& wanted)
{
    const auto family = [](Type type) {
        switch (type) {
        case Type::Varchar2: case Type::Char: return 1;
        case Type::Number: case Type::Float: return 2;
        case Type::Date: case Type::Timestamp: return 3;
        case Type::Clob: return 4;
        }
        return 0;
    };
    const bool filled = hasValues(t, c);
    if (filled) {
        if (family(c.type) != family(wanted.type)) {
            if (!(c.type == Type::Varchar2 && wanted.type == Type::Clob))
                throw err::mustBeEmptyToChangeType();
        }
        if (family(wanted.type) == 1) {
            const QString measure = wanted.charSemantics ? QStringLiteral("ora_length") : QStringLiteral("ora_lengthb");
            const qint64 longest = scalar(QStringLiteral("SELECT max(%1(%2)) FROM %3")
                                              .arg(measure, columnSqlName(c.id), t.sqlName()));
            if (longest > wanted.length)
                throw err::cannotDecreaseLength();
        }
        if (family(wanted.type) == 2 && c.type == Type::Number && wanted.type == Type::Number) {
            const bool oldFree = c.precision < 0 && c.scale == kNoScale;
            const bool newFree = wanted.precision < 0 && wanted.scale == kNoScale;
            const int oldInt = c.precision < 0 ? 1000 : c.precision - (c.scale == kNoScale ? 0 : c.scale);
            const int newInt = wanted.precision < 0 ? 1000 : wanted.precision - (wanted.scale == kNoScale ? 0 : wanted.scale);
            const int oldScale = c.scale == kNoScale ? 1000 : c.scale;
            const int newScale = wanted.scale == kNoScale ? 1000 : wanted.scale;
            if (!newFree && (oldFree || newInt < oldInt || newScale < oldScale))
                throw err::mustBeEmptyToDecrease();
        }
    }
    const Type oldType = c.type;
    c.type = wanted.type;
    c.length = wanted.length;
    c.charSemantics = wanted.charSemantics;
    c.precision = wanted.precision;
    c.scale = wanted.scale;
    if (filled && (c.type == Type::Char || (oldType == Type::Timestamp && c.type == Type::Date))) {
        // re-store the values through the new type (CHAR pads; DATE drops the fraction)
        const QString name = columnSqlName(c.id);
        const int kind = c.type == Type::Char ? 2 : 5;
        sql(QStringLiteral("UPDATE %1 SET %2 = ora_put(%2, %3, %4, %5, 0, '')")
                .arg(t.sqlName(), name)
                .arg(kind)
                .arg(c.length)
                .arg(c.charSemantics ? 1 : 0));
    }
}

// ALTER TABLE ... DROP: a named constraint, the primary key, or one or more
// columns. Dropping columns drops the constraints and indexes on them, and
// refuses a constraint that also covers a column kept (ORA-12991) and the
// dropping of every column (ORA-12983). Saves the table's new definition.
void Runner::alterDrop(Table& t)
{
    if (p.acceptWord("CONSTRAINT")) {
        const QString name = p.name(err::missingIdentifier);
        if (p.acceptWord("CASCADE")) {
        }
        if (p.acceptWord("KEEP") || p.acceptWord("DROP"))
            p.expectWord("INDEX", err::missingKeyword);
        p.expectEnd();
        dropConstraint(t, name);
        save(t);
        return;
    }
    if (p.acceptWord("PRIMARY")) {
        p.expectWord("KEY", err::missingKeyword);
        p.acceptWord("CASCADE");
        p.expectEnd();
        const Constraint* pk = t.primaryKey();
        if (!pk)
            throw err::noPrimaryKeyToDrop();
        dropConstraint(t, pk->name);
        save(t);
        return;
    }
    QStringList names;
    if (p.acceptWord("COLUMN")) {
        names.append(p.name(err::missingIdentifier));
    } else if (p.acceptSymbol("(")) {
        do
            names.append(p.name(err::missingIdentifier));
        while (p.acceptSymbol(","));
        p.expectSymbol(")", err::missingRightParen);
    } else {
        throw err::invalidAlterTableOption();
    }
    if (p.acceptWord("CASCADE"))
        p.expectWord("CONSTRAINTS", err::missingKeyword);
    p.expectEnd();
    QList<int> ids;
    for (const QString& name : names) {
        const Column* c = t.column(name);
        if (!c)
            throw err::invalidIdentifier(err::quoted(name));
        ids.append(c->id);
    }
    if (ids.size() >= t.columns.size())
        throw err::dropAllColumns();
    for (int id : ids) {
        for (int i = int(t.constraints.size()) - 1; i >= 0; --i) {
            const Constraint& k = t.constraints[i];
            if (!k.columns.contains(id))
                continue;
            bool onlyDropped = true;
            for (int other : k.columns)
                if (!ids.contains(other))
                    onlyDropped = false;
            if (!onlyDropped)
                throw err::multiColumnConstraint();
            dropConstraint(t, k.name);
        }
    }
    dropIndexes(t, [&](const Index& x) {
        for (int id : ids)
            if (x.columns.contains(id))
                return true;
        return false;
    });
    dropChecks(t);
    for (int id : ids) {
        sql(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t.sqlName(), columnSqlName(id)));
        for (int i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].id == id) {
                t.columns.removeAt(i);
                break;
            }
    }
    save(t);
}

void Runner::dropConstraint(Table& t, const QString& name)
{
    for (int i = 0; i < t.constraints.size(); ++i) {
        if (t.constraints[i].name != name)
            continue;
        const Constraint c = t.constraints.takeAt(i);
        dropIndexes(t, [&](const Index& x) { return x.constraint == c.name; });
        return;
    }
    for (Column& c : t.columns)
        if (c.notNull == name) {
            c.notNull.clear();
            return;
        }
    throw err::constraintNotFound();
}

} // namespace ora::ddl
