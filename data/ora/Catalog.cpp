#include "data/ora/Catalog.h"

#include "data/ora/Errors.h"
#include "data/ora/Sqlite.h"

namespace ora {

// -------------------------------------------------------------------- table

const Column* Table::column(const QString& n) const
{
    for (const Column& c : columns)
        if (c.name == n)
            return &c;
    return nullptr;
}

Column* Table::column(const QString& n)
{
    for (Column& c : columns)
        if (c.name == n)
            return &c;
    return nullptr;
}

const Column* Table::columnById(int i) const
{
    for (const Column& c : columns)
        if (c.id == i)
            return &c;
    return nullptr;
}

const Constraint* Table::primaryKey() const
{
    for (const Constraint& c : constraints)
        if (c.type == 'P')
            return &c;
    return nullptr;
}

bool Table::inPrimaryKey(int columnId) const
{
    const Constraint* pk = primaryKey();
    return pk && pk->columns.contains(columnId);
}

QString columnSqlName(int id)
{
    return QStringLiteral("c%1").arg(id);
}

QString typeName(const Column& c)
{
    switch (c.type) {
    case Type::Varchar2: return QStringLiteral("VARCHAR2");
    case Type::Char: return QStringLiteral("CHAR");
    case Type::Number: return QStringLiteral("NUMBER");
    case Type::Float: return QStringLiteral("FLOAT");
    case Type::Date: return QStringLiteral("DATE");
    case Type::Timestamp: return QStringLiteral("TIMESTAMP(%1)").arg(c.scale == kNoScale ? 6 : c.scale);
    case Type::Clob: return QStringLiteral("CLOB");
    }
    return QString();
}

namespace {

int dataLength(const Column& c)
{
    switch (c.type) {
    case Type::Varchar2: case Type::Char: return c.charSemantics ? c.length * 4 : c.length;
    case Type::Number: case Type::Float: return 22;
    case Type::Date: return 7;
    case Type::Timestamp: return 11;
    case Type::Clob: return 4000;
    }
    return 0;
}

void bindText(lite::Statement& s, int i, const QString& v)
{
    if (v.isNull())
        s.bindNull(i);
    else
        s.bind(i, v);
}

} // namespace

// ------------------------------------------------------------------ storage

void Catalog::createStorage(sqlite3* db, const QString& user, const QString& password)
{
    lite::exec(db,
               "CREATE TABLE _ora_settings(name TEXT PRIMARY KEY, value TEXT);"
               "CREATE TABLE _ora_objects(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, type TEXT NOT NULL,"
               " next_column INTEGER);"
               "CREATE TABLE _ora_columns(table_id INTEGER, column_id INTEGER, name TEXT, position INTEGER,"
               " type_code INTEGER, length INTEGER, char_semantics INTEGER, precision INTEGER, scale INTEGER,"
               " default_text TEXT, not_null TEXT, generated_not_null INTEGER,"
               " data_type TEXT, data_length INTEGER, data_precision INTEGER, data_scale INTEGER, nullable TEXT,"
               " char_length INTEGER, char_used TEXT, PRIMARY KEY(table_id, column_id));"
               "CREATE TABLE _ora_constraints(name TEXT PRIMARY KEY, table_id INTEGER, type TEXT, index_name TEXT,"
               " condition TEXT, generated INTEGER, not_null_column INTEGER);"
               "CREATE TABLE _ora_indexes(name TEXT PRIMARY KEY, table_id INTEGER, id INTEGER, uniqueness TEXT,"
               " constraint_name TEXT);"
               "CREATE TABLE _ora_key_columns(kind TEXT, owner TEXT, table_id INTEGER, position INTEGER,"
               " column_id INTEGER, PRIMARY KEY(kind, owner, position));"
               "CREATE TABLE _ora_sequences(id INTEGER PRIMARY KEY, increment_by INTEGER, min_value INTEGER,"
               " max_value INTEGER, cycle_flag TEXT, order_flag TEXT, cache_size INTEGER, next_value INTEGER,"
               " last_number INTEGER);");
    lite::Statement insert(db, "INSERT INTO _ora_settings(name, value) VALUES (?1, ?2)");
    const QList<std::pair<QString, QString>> settings = {
        {QStringLiteral("format"), QStringLiteral("1")},
        {QStringLiteral("user"), user.toUpper()},
        {QStringLiteral("password"), password},
        {QStringLiteral("generation"), QStringLiteral("1")},
        {QStringLiteral("next_id"), QStringLiteral("1")},
        {QStringLiteral("next_constraint"), QStringLiteral("8000")}};
    for (const auto& [name, value] : settings) {
        insert.bind(1, name);
        insert.bind(2, value);
        insert.step();
        insert.reset();
    }
}

bool Catalog::hasStorage(sqlite3* db)
{
    lite::Statement s(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN"
                          " ('_ora_settings', '_ora_objects', '_ora_columns', '_ora_constraints',"
                          " '_ora_indexes', '_ora_key_columns', '_ora_sequences')");
    return s.step() && s.integer(0) == 7;
}

QString Catalog::setting(const QString& name) const
{
    lite::Statement s(db_, "SELECT value FROM _ora_settings WHERE name = ?1");
    s.bind(1, name);
    return s.step() ? s.text(0) : QString();
}

void Catalog::setSetting(const QString& name, const QString& value)
{
    lite::Statement s(db_, "INSERT OR REPLACE INTO _ora_settings(name, value) VALUES (?1, ?2)");
    s.bind(1, name);
    s.bind(2, value);
    s.step();
}

qint64 Catalog::storedGeneration() const
{
    return setting(QStringLiteral("generation")).toLongLong();
}

// Reads the whole dictionary (tables with their columns, constraints and
// indexes, sequences, the owner and the generation) from the bookkeeping
// tables, replacing what was held. Assumes the file has them (hasStorage);
// a failing read throws lite's error and leaves the dictionary partly read,
// so the caller reloads before using it again.
void Catalog::load()
{
    tables_.clear();
    sequences_.clear();
    owner_ = setting(QStringLiteral("user"));
    generation_ = storedGeneration();

    QHash<qint64, QString> tableNames;
    {
        lite::Statement s(db_, "SELECT id, name, type, next_column FROM _ora_objects");
        while (s.step()) {
            const QString name = s.text(1);
            if (s.text(2) == QLatin1String("TABLE")) {
                Table t;
                t.id = s.integer(0);
                t.name = name;
                t.nextColumn = int(s.integer(3));
                tables_.insert(name, t);
                tableNames.insert(t.id, name);
            } else {
                Sequence q;
                q.id = s.integer(0);
                q.name = name;
                sequences_.insert(name, q);
            }
        }
    }
    {
        lite::Statement s(db_, "SELECT table_id, column_id, name, type_code, length, char_semantics, precision,"
                               " scale, default_text, not_null, generated_not_null FROM _ora_columns"
                               " ORDER BY table_id, position");
        while (s.step()) {
            Table& t = tables_[tableNames.value(s.integer(0))];
            Column c;
            c.id = int(s.integer(1));
            c.name = s.text(2);
            c.type = Type(s.integer(3));
            c.length = int(s.integer(4));
            c.charSemantics = s.integer(5) != 0;
            c.precision = int(s.integer(6));
            c.scale = int(s.integer(7));
            c.defaultText = s.isNull(8) ? QString() : s.text(8);
            c.notNull = s.isNull(9) ? QString() : s.text(9);
            c.generatedNotNull = s.integer(10) != 0;
            t.columns.append(c);
        }
    }
    QHash<QString, QList<int>> keyColumns[2];   // 0: constraints, 1: indexes
    {
        lite::Statement s(db_, "SELECT kind, owner, column_id FROM _ora_key_columns ORDER BY kind, owner, position");
        while (s.step())
            keyColumns[s.text(0) == QLatin1String("I") ? 1 : 0][s.text(1)].append(int(s.integer(2)));
    }
    {
        lite::Statement s(db_, "SELECT name, table_id, type, index_name, condition, generated FROM _ora_constraints"
                               " WHERE not_null_column IS NULL");
        while (s.step()) {
            Constraint c;
            c.name = s.text(0);
            c.type = s.text(2).isEmpty() ? 'P' : char(s.text(2)[0].unicode());
            c.index = s.isNull(3) ? QString() : s.text(3);
            c.condition = s.isNull(4) ? QString() : s.text(4);
            c.generated = s.integer(5) != 0;
            c.columns = keyColumns[0].value(c.name);
            tables_[tableNames.value(s.integer(1))].constraints.append(c);
        }
    }
    {
        lite::Statement s(db_, "SELECT name, table_id, id, uniqueness, constraint_name FROM _ora_indexes ORDER BY id");
        while (s.step()) {
            Index x;
            x.name = s.text(0);
            x.id = int(s.integer(2));
            x.unique = s.text(3) == QLatin1String("UNIQUE");
            x.constraint = s.isNull(4) ? QString() : s.text(4);
            x.columns = keyColumns[1].value(x.name);
            tables_[tableNames.value(s.integer(1))].indexes.append(x);
        }
    }
    {
        QHash<qint64, QString> sequenceNames;
        for (auto it = sequences_.cbegin(); it != sequences_.cend(); ++it)
            sequenceNames.insert(it->id, it.key());
        lite::Statement s(db_, "SELECT id, increment_by, min_value, max_value, cycle_flag, order_flag, cache_size,"
                               " next_value, last_number FROM _ora_sequences");
        while (s.step()) {
            Sequence& q = sequences_[sequenceNames.value(s.integer(0))];
            q.increment = s.integer(1);
            q.minValue = s.integer(2);
            q.hasMax = !s.isNull(3);
            q.maxValue = s.integer(3);
            q.cycle = s.text(4) == QLatin1String("Y");
            q.ordered = s.text(5) == QLatin1String("Y");
            q.cache = int(s.integer(6));
            q.nextValue = s.integer(7);
            q.lastNumber = s.integer(8);
        }
    }
}

// ------------------------------------------------------------------ lookups

Table* Catalog::table(const QString& name)
{
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &*it;
}

Sequence* Catalog::sequence(const QString& name)
{
    auto it = sequences_.find(name);
    return it == sequences_.end() ? nullptr : &*it;
}

bool Catalog::nameUsed(const QString& name) const
{
    return tables_.contains(name) || sequences_.contains(name);
}

Table* Catalog::tableOfConstraint(const QString& name)
{
    for (Table& t : tables_) {
        for (const Constraint& c : t.constraints)
            if (c.name == name)
                return &t;
        for (const Column& c : t.columns)
            if (c.notNull == name)
                return &t;
    }
    return nullptr;
}

Table* Catalog::tableOfIndex(const QString& name)
{
    for (Table& t : tables_)
        for (const Index& x : t.indexes)
            if (x.name == name)
                return &t;
    return nullptr;
}

// ---------------------------------------------------------------- mutations

qint64 Catalog::newId()
{
    const qint64 id = setting(QStringLiteral("next_id")).toLongLong();
    setSetting(QStringLiteral("next_id"), QString::number(id + 1));
    return id;
}

QString Catalog::newConstraintName()
{
    while (true) {
        const qint64 n = setting(QStringLiteral("next_constraint")).toLongLong();
        setSetting(QStringLiteral("next_constraint"), QString::number(n + 1));
        const QString name = QStringLiteral("SYS_C%1").arg(n, 7, 10, QLatin1Char('0'));
        if (!tableOfConstraint(name) && !tableOfIndex(name))
            return name;
    }
}

void Catalog::touch()
{
    generation_ = storedGeneration() + 1;
    setSetting(QStringLiteral("generation"), QString::number(generation_));
}

// Writes table `t` whole (its row, columns, constraints and indexes) over its
// stored rows, inside the caller's transaction, and bumps the generation so
// other connections reload. Does not touch the SQLite table itself: the DDL
// runner changes that first. Throws lite's error on a failed write.
void Catalog::saveTable(const Table& t)
{
    for (const char* sql : {"DELETE FROM _ora_columns WHERE table_id = ?1",
                            "DELETE FROM _ora_constraints WHERE table_id = ?1",
                            "DELETE FROM _ora_indexes WHERE table_id = ?1",
                            "DELETE FROM _ora_key_columns WHERE table_id = ?1"}) {
        lite::Statement s(db_, sql);
        s.bind(1, t.id);
        s.step();
    }
    {
        lite::Statement s(db_, "INSERT OR REPLACE INTO _ora_objects(id, name, type, next_column)"
                               " VALUES (?1, ?2, 'TABLE', ?3)");
        s.bind(1, t.id);
        s.bind(2, t.name);
        s.bind(3, qint64(t.nextColumn));
        s.step();
    }
    lite::Statement column(db_, "INSERT INTO _ora_columns VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11,"
                                " ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)");
    lite::Statement constraint(db_, "INSERT INTO _ora_constraints VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    lite::Statement key(db_, "INSERT INTO _ora_key_columns VALUES (?1, ?2, ?3, ?4, ?5)");
    auto saveKeys = [&](const char* kind, const QString& owner, const QList<int>& ids) {
        for (int i = 0; i < ids.size(); ++i) {
            key.bind(1, QString::fromLatin1(kind));
            key.bind(2, owner);
            key.bind(3, t.id);
            key.bind(4, qint64(i + 1));
            key.bind(5, qint64(ids[i]));
            key.step();
            key.reset();
        }
    };
    int position = 0;
    for (const Column& c : t.columns) {
        const bool numeric = c.type == Type::Number || c.type == Type::Float;
        const bool text = c.type == Type::Varchar2 || c.type == Type::Char;
        column.bind(1, t.id);
        column.bind(2, qint64(c.id));
        column.bind(3, c.name);
        column.bind(4, qint64(++position));
        column.bind(5, qint64(int(c.type)));
        column.bind(6, qint64(c.length));
        column.bind(7, qint64(c.charSemantics ? 1 : 0));
        column.bind(8, qint64(c.precision));
        column.bind(9, qint64(c.scale));
        bindText(column, 10, c.defaultText);
        bindText(column, 11, c.notNull.isEmpty() ? QString() : c.notNull);
        column.bind(12, qint64(c.generatedNotNull ? 1 : 0));
        column.bind(13, typeName(c));
        column.bind(14, qint64(dataLength(c)));
        if (c.type == Type::Float)
            column.bind(15, qint64(c.precision > 0 ? c.precision : 126));
        else if (numeric && c.precision > 0)
            column.bind(15, qint64(c.precision));
        else
            column.bindNull(15);
        if (c.type == Type::Timestamp)
            column.bind(16, qint64(c.scale == kNoScale ? 6 : c.scale));
        else if (c.type == Type::Number && c.scale != kNoScale)
            column.bind(16, qint64(c.scale));
        else
            column.bindNull(16);
        column.bind(17, t.nullable(c) ? QStringLiteral("Y") : QStringLiteral("N"));
        if (text)
            column.bind(18, qint64(c.length));
        else
            column.bind(18, qint64(0));
        if (text)
            column.bind(19, c.charSemantics ? QStringLiteral("C") : QStringLiteral("B"));
        else
            column.bindNull(19);
        column.step();
        column.reset();
        if (!c.notNull.isEmpty()) {
            constraint.bind(1, c.notNull);
            constraint.bind(2, t.id);
            constraint.bind(3, QStringLiteral("C"));
            constraint.bindNull(4);
            constraint.bind(5, QLatin1Char('"') + c.name + QStringLiteral("\" IS NOT NULL"));
            constraint.bind(6, qint64(c.generatedNotNull ? 1 : 0));
            constraint.bind(7, qint64(c.id));
            constraint.step();
            constraint.reset();
            saveKeys("C", c.notNull, {c.id});
        }
    }
    for (const Constraint& c : t.constraints) {
        constraint.bind(1, c.name);
        constraint.bind(2, t.id);
        constraint.bind(3, QString(QLatin1Char(c.type)));
        bindText(constraint, 4, c.index.isEmpty() ? QString() : c.index);
        bindText(constraint, 5, c.condition.isEmpty() ? QString() : c.condition);
        constraint.bind(6, qint64(c.generated ? 1 : 0));
        constraint.bindNull(7);
        constraint.step();
        constraint.reset();
        saveKeys("C", c.name, c.columns);
    }
    lite::Statement index(db_, "INSERT INTO _ora_indexes VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const Index& x : t.indexes) {
        index.bind(1, x.name);
        index.bind(2, t.id);
        index.bind(3, qint64(x.id));
        index.bind(4, x.unique ? QStringLiteral("UNIQUE") : QStringLiteral("NONUNIQUE"));
        bindText(index, 5, x.constraint.isEmpty() ? QString() : x.constraint);
        index.step();
        index.reset();
        saveKeys("I", x.name, x.columns);
    }
    tables_.insert(t.name, t);
    touch();
}

// Deletes an object's bookkeeping rows (each statement binds its id as ?1)
// and forgets it; nothing happens when there is no such object.
template <typename T>
void Catalog::dropObject(QHash<QString, T>& objects, const QString& name,
                         std::initializer_list<const char*> statements)
{
    const auto it = objects.constFind(name);
    if (it == objects.constEnd())
        return;
    for (const char* sql : statements) {
        lite::Statement s(db_, sql);
        s.bind(1, it->id);
        s.step();
    }
    objects.remove(name);
    touch();
}

template <typename T>
void Catalog::renameObject(QHash<QString, T>& objects, const QString& from, const QString& to)
{
    T object = objects.take(from);
    object.name = to;
    lite::Statement s(db_, "UPDATE _ora_objects SET name = ?2 WHERE id = ?1");
    s.bind(1, object.id);
    s.bind(2, to);
    s.step();
    objects.insert(to, object);
    touch();
}

void Catalog::dropTable(const QString& name)
{
    dropObject(tables_, name,
               {"DELETE FROM _ora_columns WHERE table_id = ?1", "DELETE FROM _ora_constraints WHERE table_id = ?1",
                "DELETE FROM _ora_indexes WHERE table_id = ?1", "DELETE FROM _ora_key_columns WHERE table_id = ?1",
                "DELETE FROM _ora_objects WHERE id = ?1"});
}

void Catalog::renameTable(const QString& from, const QString& to)
{
    renameObject(tables_, from, to);
}

void Catalog::saveSequence(const Sequence& q)
{
    {
        lite::Statement s(db_, "INSERT OR REPLACE INTO _ora_objects(id, name, type) VALUES (?1, ?2, 'SEQUENCE')");
        s.bind(1, q.id);
        s.bind(2, q.name);
        s.step();
    }
    lite::Statement s(db_, "INSERT OR REPLACE INTO _ora_sequences VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    s.bind(1, q.id);
    s.bind(2, q.increment);
    s.bind(3, q.minValue);
    if (q.hasMax)
        s.bind(4, q.maxValue);
    else
        s.bindNull(4);
    s.bind(5, q.cycle ? QStringLiteral("Y") : QStringLiteral("N"));
    s.bind(6, q.ordered ? QStringLiteral("Y") : QStringLiteral("N"));
    s.bind(7, qint64(q.cache));
    s.bind(8, q.nextValue);
    s.bind(9, q.lastNumber);
    s.step();
    sequences_.insert(q.name, q);
    touch();
}

void Catalog::saveSequenceValues(const Sequence& q)
{
    lite::Statement s(db_, "UPDATE _ora_sequences SET next_value = ?2, last_number = ?3 WHERE id = ?1");
    s.bind(1, q.id);
    s.bind(2, q.nextValue);
    s.bind(3, q.lastNumber);
    s.step();
}

void Catalog::dropSequence(const QString& name)
{
    dropObject(sequences_, name, {"DELETE FROM _ora_sequences WHERE id = ?1", "DELETE FROM _ora_objects WHERE id = ?1"});
}

void Catalog::renameSequence(const QString& from, const QString& to)
{
    renameObject(sequences_, from, to);
}

} // namespace ora
