/*
 * Carries out CREATE TABLE (plain and AS SELECT), CREATE INDEX, DROP, RENAME, TRUNCATE and COMMENT
 * against a SQLite database, keeping the catalog's Table records in step with the stored tables.
 * Stored tables, columns and indexes carry generated names (sqlName, columnSqlName, and x plus the
 * index id), while constraint names and their links to indexes live in the Table value. The
 * statements read up to expectEnd before they change anything. They then issue SQL, update the
 * Table, and finish with save, which rebuilds the CHECK triggers before the catalog stores the
 * table. addKey and addCheck build constraints, and createIndex makes the SQLite index behind a
 * key.
 */
#include "data/ora/Ddl_Runner.h"

#include "data/ora/Compiler.h"

#include <QRegularExpression>
#include <QSet>

namespace ora::ddl {

// ---------------------------------------------------------- keys and checks

// The conditions of CHECK constraints are enforced by triggers on the
// stored table, rebuilt whenever the table's definition changes.
void Runner::dropChecks(const Table& t)
{
    // The names are gathered and the query is closed before any DROP runs, so the schema is not
    // altered while the query still reads it.
    QStringList names;
    {
        lite::Statement s(ctx.db, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1");
        s.bind(1, t.sqlName());
        while (s.step())
            names.append(s.text(0));
    }
    // Every trigger whose tbl_name is the table's stored name is dropped.
    for (const QString& name : names)
        sql(QStringLiteral("DROP TRIGGER %1").arg(name));
}

void Runner::createChecks(const Table& t)
{
    // n numbers the table's checks from 1, which keeps the trigger names distinct.
    int n = 0;
    for (const Constraint& c : t.constraints) {
        if (c.type != 'C')
            continue;
        Parser none(ctx.tokens);
        Compiler compiler(catalog, ctx.tokens, none);
        // Column references get the NEW. prefix, so the trigger tests the row about to be written.
        const QString condition = compiler.checkCondition(t, c.condition, QStringLiteral("NEW."));
        QString message = err::checkViolated(owner, c.name).text();
        // Quotes are doubled because the message sits inside an SQL string literal.
        message.replace(u'\'', QStringLiteral("''"));
        ++n;
        // Each check gets two triggers. For table id 7 and its second check, they are k7_2_i
        // (BEFORE INSERT) and k7_2_u (BEFORE UPDATE).
        for (const char* event : {"INSERT", "UPDATE"})
            sql(QStringLiteral("CREATE TRIGGER k%1_%2_%3 BEFORE %4 ON %5 WHEN NOT (%6) BEGIN"
                               " SELECT RAISE(ABORT, '%7'); END")
                    .arg(t.id)
                    .arg(n)
                    .arg(QString::fromLatin1(event).left(1).toLower())
                    .arg(QString::fromLatin1(event), t.sqlName(), condition, message));
    }
}

void Runner::save(Table& t)
{
    // The old triggers must go first: createChecks reuses the same names, and renumbers when a
    // check has been dropped.
    dropChecks(t);
    createChecks(t);
    catalog.saveTable(t);
}

void Runner::addCheck(Table& t, const KeyDefinition& key, bool validate)
{
    Constraint c;
    c.type = 'C';
    // An empty name means the catalog supplies one, and the constraint is marked as generated.
    c.generated = key.name.isEmpty();
    if (!key.name.isEmpty())
        checkConstraintName(key.name);
    c.name = key.name.isEmpty() ? catalog.newConstraintName() : key.name;
    c.condition = key.condition;
    Parser none(ctx.tokens);
    Compiler compiler(catalog, ctx.tokens, none);
    // Here the condition refers to the table by its stored name rather than NEW., because it runs
    // in a plain SELECT and is scanned for columns.
    const QString prefix = t.sqlName() + QLatin1Char('.');
    const QString condition = compiler.checkCondition(t, c.condition, prefix);
    // Collects each column id the compiled condition uses, once and in order of first use. For
    // example, "t7.c2 > t7.c0 AND t7.c2 < 9" gives columns [2, 0].
    static const QRegularExpression used(QStringLiteral("\\bt\\d+\\.c(\\d+)"));
    auto it = used.globalMatch(condition);
    while (it.hasNext()) {
        const int id = it.next().captured(1).toInt();
        if (!c.columns.contains(id))
            c.columns.append(id);
    }
    // A row whose condition is null passes, since NOT (NULL) is not true. Any row where the
    // condition is false stops the constraint from being added.
    if (validate && scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE NOT (%2)").arg(t.sqlName(), condition)))
        throw err::cannotValidateCheck(owner, c.name);
    t.constraints.append(c);
}

// Makes a column's NOT NULL constraint (named or generated).
void Runner::setNotNull(Column& c, const QString& name)
{
    if (!name.isEmpty())
        checkConstraintName(name);
    // An empty name asks the catalog for a generated one.
    c.notNull = name.isEmpty() ? catalog.newConstraintName() : name;
    c.generatedNotNull = name.isEmpty();
}

void Runner::checkConstraintName(const QString& name)
{
    // A name the catalog already finds on some table's constraint is refused.
    if (catalog.tableOfConstraint(name))
        throw err::constraintNameInUse();
}

// Adds a constraint: a primary key or unique key with its index, or a check.
void Runner::addKey(Table& t, const KeyDefinition& key, bool validate)
{
    if (key.type == 'C') {
        addCheck(t, key, validate);
        return;
    }
    Constraint c;
    c.type = key.type;
    c.generated = key.name.isEmpty();
    // A second primary key is refused before any column is looked at.
    if (key.type == 'P' && t.primaryKey())
        throw err::onlyOnePrimaryKey();
    if (!key.name.isEmpty())
        checkConstraintName(key.name);
    // seen catches a repeated column, so UNIQUE (a, a) raises duplicateColumn.
    QSet<QString> seen;
    for (const QString& name : key.columns) {
        const Column* col = t.column(name);
        if (!col)
            throw err::invalidIdentifier(err::quoted(name));
        if (seen.contains(name))
            throw err::duplicateColumn();
        seen.insert(name);
        c.columns.append(col->id);
    }
    // The comparison is by column ids in order, so a key on (a, b) and one on (b, a) can both
    // exist.
    for (const Constraint& other : t.constraints)
        if ((other.type == 'P' || other.type == 'U') && other.columns == c.columns)
            throw err::keyAlreadyExists();
    c.name = key.name.isEmpty() ? catalog.newConstraintName() : key.name;
    if (validate) {
        // rows whose key is entirely null never collide
        QStringList cols, notNull;
        for (int id : c.columns) {
            cols.append(columnSqlName(id));
            notNull.append(columnSqlName(id) + QStringLiteral(" IS NOT NULL"));
        }
        // A primary key also refuses a null in any of its columns.
        if (key.type == 'P') {
            for (int id : c.columns)
                if (scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(t.sqlName(), columnSqlName(id))))
                    throw err::containsNulls();
        }
        // Only rows with some non-null part are grouped, and GROUP BY puts nulls together. So two
        // rows (1, NULL) count as a duplicate, while rows (NULL, NULL) are skipped.
        const qint64 duplicates =
            scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING count(*) > 1)")
                       .arg(t.sqlName(), notNull.join(QStringLiteral(" OR ")), cols.join(QStringLiteral(", "))));
        if (duplicates)
            throw key.type == 'P' ? err::cannotValidatePrimaryKey(owner, c.name)
                                  : err::cannotValidateUnique(owner, c.name);
    }
    // an index on exactly these columns serves the key
    for (Index& x : t.indexes) {
        // The first index with the same column list decides. A unique one is reused for the key. A
        // non-unique one ends the search, and a new index is built.
        if (x.columns == c.columns) {
            if (!x.unique)
                break;
            c.index = x.name;
            t.constraints.append(c);
            return;
        }
    }
    // The new index takes the constraint's name, so no index may already have it.
    if (catalog.tableOfIndex(c.name))
        throw err::nameInUse();
    Index x;
    x.name = c.name;
    x.id = int(catalog.newId());
    x.unique = true;
    x.columns = c.columns;
    x.constraint = c.name;
    // A primary key keeps the plain index form.
    createIndex(t, x, key.type == 'P');
    t.indexes.append(x);
    c.index = x.name;
    t.constraints.append(c);
}

// A unique key of several columns follows Oracle: rows whose key is
// entirely null are not in the index, and a null part equals a null part,
// so (1, NULL) meets (1, NULL). SQLite's own unique index holds every
// null apart; here it indexes each part with null as an empty blob, which
// no stored value is, and leaves out the rows of null keys. A primary key's
// columns never hold a null: its index stays plain, so that SQLite can look
// rows up by the key and by its first columns.
void Runner::createIndex(const Table& t, const Index& x, bool primaryKey)
{
    QStringList cols, anyPart;
    // UNIQUE (a, b) becomes CREATE UNIQUE INDEX over coalesce(a, x'') and coalesce(b, x''), with
    // WHERE a IS NOT NULL OR b IS NOT NULL. A single-column unique index stays plain.
    const bool nullParts = x.unique && x.columns.size() > 1 && !primaryKey;
    for (int id : x.columns) {
        cols.append(nullParts ? QStringLiteral("coalesce(%1, x'')").arg(columnSqlName(id)) : columnSqlName(id));
        anyPart.append(columnSqlName(id) + QStringLiteral(" IS NOT NULL"));
    }
    sql(QStringLiteral("CREATE %1INDEX x%2 ON %3 (%4)%5")
            .arg(x.unique ? QStringLiteral("UNIQUE ") : QString())
            .arg(x.id)
            .arg(t.sqlName(), cols.join(QStringLiteral(", ")),
                 nullParts ? QStringLiteral(" WHERE ") + anyPart.join(QStringLiteral(" OR ")) : QString()));
}

void Runner::dropIndexes(Table& t, const std::function<bool(const Index&)>& which)
{
    // The loop runs backwards, so removeAt does not shift entries still to be visited.
    for (int i = int(t.indexes.size()) - 1; i >= 0; --i)
        if (which(t.indexes[i])) {
            sql(QStringLiteral("DROP INDEX x%1").arg(t.indexes[i].id));
            t.indexes.removeAt(i);
        }
}

// ------------------------------------------------------------------- CREATE

void Runner::create()
{
    // OR REPLACE is read only far enough to be rejected.
    if (p.acceptWord("OR")) {
        p.expectWord("REPLACE", err::missingKeyword);
        throw err::unimplemented();
    }
    if (p.acceptWord("TABLE")) {
        createTable();
    } else if (p.acceptWord("UNIQUE")) {
        p.expectWord("INDEX", err::missingKeyword);
        createIndexStatement(true);
    } else if (p.acceptWord("INDEX")) {
        createIndexStatement(false);
    } else if (p.acceptWord("SEQUENCE")) {
        createSequence();
    } else if (p.peek().word("VIEW") || p.peek().word("SYNONYM") || p.peek().word("TRIGGER") ||
               p.peek().word("PROCEDURE") || p.peek().word("FUNCTION") || p.peek().word("PACKAGE") ||
               p.peek().word("GLOBAL") || p.peek().word("TYPE") || p.peek().word("USER") ||
               p.peek().word("PUBLIC") || p.peek().word("BITMAP")) {
        // Known object kinds that are not supported raise unimplemented rather than invalidCreate.
        throw err::unimplemented();
    } else {
        throw err::invalidCreate();
    }
}

// Stops at the first word it does not know and leaves it for the caller's expectEnd.
void Runner::skipTableOptions()
{
    while (!p.atEnd()) {
        if (p.acceptWord("TABLESPACE")) {
            p.name(err::missingIdentifier);
        } else if (p.acceptWord("LOGGING") || p.acceptWord("NOLOGGING") || p.acceptWord("NOCOMPRESS") ||
                   p.acceptWord("PARALLEL") || p.acceptWord("NOPARALLEL") || p.acceptWord("MONITORING")) {
        } else if (p.acceptWord("PCTFREE") || p.acceptWord("PCTUSED") || p.acceptWord("INITRANS")) {
            // The number is read and discarded.
            integerToken();
        } else {
            break;
        }
    }
}

void Runner::createTable()
{
    const QString name = objectName(err::invalidTableName);
    if (p.acceptWord("AS")) {
        createTableAs(name);
        return;
    }
    p.expectSymbol("(", err::missingLeftParen);
    Table t;
    t.name = name;
    std::vector<KeyDefinition> keys;
    std::vector<ColumnDefinition> definitions;
    // A table constraint is tried first, and a column is read only when no constraint opens the
    // item. Both paths gather the keys they find into keys.
    do {
        if (tableConstraint(keys))
            continue;
        definitions.push_back(columnDefinition(keys, true));
    } while (p.acceptSymbol(","));
    p.expectSymbol(")", err::missingRightParen);
    skipTableOptions();
    p.expectEnd();
    checkNewObjectName(name);
    // This is reached when the list held only constraints, for example CREATE TABLE t (PRIMARY KEY
    // (a)).
    if (definitions.empty())
        throw err::missingLeftParen();
    t.id = catalog.newId();
    QSet<QString> names;
    for (ColumnDefinition& definition : definitions) {
        if (names.contains(definition.column.name))
            throw err::duplicateColumn();
        names.insert(definition.column.name);
        // Column ids follow the order of the definitions, taken from t.nextColumn.
        definition.column.id = t.nextColumn++;
        if (definition.nullability == 1)
            setNotNull(definition.column, definition.notNullName);
        t.columns.append(definition.column);
    }
    if (t.columns.size() > 1000)
        throw err::tooManyColumns();
    QStringList cols;
    for (const Column& c : t.columns)
        cols.append(columnSqlName(c.id));
    // The stored table has only generated column names with no declared types; the types are kept
    // in the catalog's Column records.
    sql(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.sqlName(), cols.join(QStringLiteral(", "))));
    // Keys are added after the stored table exists, and without validation.
    for (const KeyDefinition& key : keys)
        addKey(t, key, false);
    validateDefaults(t);
    save(t);
}

// A DEFAULT must translate (no columns, known functions, right type).
void Runner::validateDefaults(const Table& t)
{
    for (const Column& c : t.columns) {
        if (c.defaultText.isEmpty())
            continue;
        Parser none(ctx.tokens);
        Compiler compiler(catalog, ctx.tokens, none);
        compiler.defaultValue(t, c, false);
    }
}

void Runner::createTableAs(const QString& name)
{
    // The query is parsed and the end checked before the name is tested or anything is compiled.
    QueryPtr q = p.query();
    p.expectEnd();
    checkNewObjectName(name);
    Compiler compiler(catalog, ctx.tokens, p);
    const Compiled compiled = compiler.query(*q);
    Table t;
    t.name = name;
    t.id = catalog.newId();
    QSet<QString> names;
    for (const OutColumn& out : compiled.columns) {
        // An unnamed expression, such as one selected without an alias, raises mustNameExpression.
        if (out.name.isEmpty())
            throw err::mustNameExpression();
        if (names.contains(out.name))
            throw err::duplicateColumn();
        names.insert(out.name);
        Column c;
        c.name = out.name;
        c.id = t.nextColumn++;
        if (out.source) {
            // a column selected as it is keeps its definition and an
            // explicit NOT NULL (not one implied by a primary key), under
            // a name of its own; never its default
            const Column& from = *out.source;
            c.type = from.type;
            c.length = from.length;
            c.charSemantics = from.charSemantics;
            c.precision = from.precision;
            c.scale = from.scale;
            // A column on the outer-joined side can come out null, so its NOT NULL is not copied.
            // When it is copied, it gets a generated name.
            if (!from.notNull.isEmpty() && !out.outerJoined)
                setNotNull(c, QString());
        } else {
            // A computed column takes its type from the value type. A bare NULL raises
            // zeroLengthColumn, and any type not handled becomes VARCHAR2(4000).
            switch (out.type) {
            case VType::Null: throw err::zeroLengthColumn();
            case VType::Number: c.type = Type::Number; break;
            case VType::Date: c.type = Type::Date; break;
            default: c.type = Type::Varchar2; c.length = 4000; break;
            }
        }
        t.columns.append(c);
    }
    QStringList cols;
    for (const Column& c : t.columns)
        cols.append(columnSqlName(c.id));
    sql(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.sqlName(), cols.join(QStringLiteral(", "))));
    // The rows are copied by position: the compiled SQL's columns must be in the same order as
    // t.columns.
    lite::Statement insert(ctx.db, (QStringLiteral("INSERT INTO %1 SELECT * FROM (").arg(t.sqlName()) +
                                    QString::fromUtf8(compiled.sql) + QLatin1Char(')'))
                                       .toUtf8());
    ctx.bindLiterals(insert);
    // One step runs the whole INSERT.
    insert.step();
    save(t);
}

void Runner::createIndexStatement(bool unique)
{
    const QString name = objectName(err::missingIdentifier);
    p.expectWord("ON", err::missingOn);
    const QString tableName = objectName(err::tableNotFound);
    QStringList columns = nameList();
    skipTableOptions();
    p.expectEnd();
    // The table is looked up only after the statement has been read to its end.
    Table& t = existingTable(tableName);
    if (catalog.tableOfIndex(name))
        throw err::nameInUse();
    Index x;
    x.name = name;
    x.unique = unique;
    for (const QString& c : columns) {
        const Column* col = t.column(c);
        if (!col)
            throw err::invalidIdentifier(err::quoted(c));
        if (x.columns.contains(col->id))
            throw err::duplicateColumn();
        x.columns.append(col->id);
    }
    // Any existing index on the same ordered column list, unique or not, is refused.
    for (const Index& other : t.indexes)
        if (other.columns == x.columns)
            throw err::columnListIndexed();
    x.id = int(catalog.newId());
    // When a UNIQUE index meets duplicate rows, SQLite fails with SQLITE_CONSTRAINT in the low
    // byte of its code; that is reported as uniqueIndexDuplicates. Any other failure passes on
    // unchanged.
    try {
        createIndex(t, x, false);
    } catch (const lite::Failure& f) {
        if ((f.code & 0xff) == SQLITE_CONSTRAINT)
            throw err::uniqueIndexDuplicates();
        throw;
    }
    // The index is recorded only after SQLite has built it.
    t.indexes.append(x);
    save(t);
}

// --------------------------------------------------------------------- DROP

void Runner::drop()
{
    if (p.acceptWord("TABLE")) {
        const QString name = objectName(err::tableNotFound);
        // CASCADE CONSTRAINTS and PURGE are accepted and ignored.
        if (p.acceptWord("CASCADE"))
            p.expectWord("CONSTRAINTS", err::missingKeyword);
        p.acceptWord("PURGE");
        p.expectEnd();
        // A view's name that is not also a table's gets insufficientPrivileges rather than
        // tableNotFound.
        if (findView(name) && !catalog.table(name))
            throw err::insufficientPrivileges();
        Table& t = existingTable(name);
        sql(QStringLiteral("DROP TABLE %1").arg(t.sqlName()));
        catalog.dropTable(name);
    } else if (p.acceptWord("INDEX")) {
        const QString name = objectName(err::indexNotFound);
        p.expectEnd();
        Table* t = catalog.tableOfIndex(name);
        if (!t)
            throw err::indexNotFound();
        // An index that backs a constraint cannot be dropped on its own.
        for (const Constraint& c : t->constraints)
            if (c.index == name)
                throw err::indexEnforcesKey();
        dropIndexes(*t, [&](const Index& x) { return x.name == name; });
        // save rebuilds the triggers and stores the table without the dropped index.
        save(*t);
    } else if (p.acceptWord("SEQUENCE")) {
        const QString name = objectName(err::sequenceNotFound);
        p.expectEnd();
        if (!catalog.sequence(name))
            throw err::sequenceNotFound();
        catalog.dropSequence(name);
    } else if (p.peek().word("VIEW") || p.peek().word("SYNONYM") || p.peek().word("USER") ||
               p.peek().word("TRIGGER") || p.peek().word("PROCEDURE") || p.peek().word("FUNCTION") ||
               p.peek().word("PACKAGE") || p.peek().word("TYPE")) {
        throw err::unimplemented();
    } else {
        throw err::invalidDropOption();
    }
}

// ------------------------------------------------------------------- RENAME

void Runner::rename()
{
    const QString from = p.name(err::missingIdentifier);
    p.expectWord("TO", err::missingKeyword);
    const QString to = p.name(err::missingIdentifier);
    p.expectEnd();
    // RENAME allows sequences too; the table-only form raises tableNotFound rather than
    // objectNotFound.
    renameObject(from, to, false);
}

void Runner::renameObject(const QString& from, const QString& to, bool tableOnly)
{
    // Tables are looked up first, so a name that is both a table and a sequence renames the table.
    const bool isTable = catalog.table(from) != nullptr;
    const bool isSequence = !tableOnly && catalog.sequence(from) != nullptr;
    if (!isTable && !isSequence)
        throw tableOnly ? err::tableNotFound() : err::objectNotFound(from);
    checkNewObjectName(to);
    if (isTable)
        catalog.renameTable(from, to);
    else
        catalog.renameSequence(from, to);
}

// ----------------------------------------------------------------- TRUNCATE

void Runner::truncate()
{
    p.expectWord("TABLE", err::missingKeyword);
    const QString name = objectName(err::tableNotFound);
    if (p.acceptWord("DROP") || p.acceptWord("REUSE"))
        p.expectWord("STORAGE", err::missingKeyword);
    p.expectEnd();
    Table& t = existingTable(name);
    // Only the rows go; the table's indexes, constraints and triggers stay.
    sql(QStringLiteral("DELETE FROM %1").arg(t.sqlName()));
}

// ------------------------------------------------------------------ COMMENT

void Runner::comment()
{
    // Checks that the target exists and that the text is a string literal; the comment is not
    // stored anywhere.
    p.expectWord("ON", err::missingOn);
    if (p.acceptWord("TABLE")) {
        existingTable(objectName(err::tableNotFound));
    } else if (p.acceptWord("COLUMN")) {
        const QString tableName = p.name(err::tableNotFound);
        // The column form needs table.column, and a missing dot raises missingKeyword.
        p.expectSymbol(".", err::missingKeyword);
        const QString column = p.name(err::missingIdentifier);
        const Table& t = existingTable(tableName);
        if (!t.column(column))
            throw err::invalidIdentifier(err::quoted(column));
    } else {
        throw err::missingKeyword();
    }
    p.expectWord("IS", err::missingKeyword);
    if (p.peek().kind != Tok::String)
        throw err::stringLiteralRequired();
    p.next();
    p.expectEnd();
}

} // namespace ora::ddl
