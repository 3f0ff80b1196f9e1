#pragma once
// The runner of Oracle's DDL statements, shared by the files that define its
// members: Ddl.cpp (the dispatch and the reading of names, types and
// constraints), Ddl_Tables.cpp, Ddl_Alter.cpp and Ddl_Sequences.cpp. Private
// to data/ora.

#include "data/ora/Ddl.h"
#include "data/ora/Errors.h"
#include "data/ora/Parser.h"

#include <functional>
#include <optional>
#include <vector>

namespace ora::ddl {

struct ColumnDefinition {
    Column column;
    bool hasType = false;
    bool hasDefault = false;
    int nullability = 0;          // 0 unsaid, 1 NOT NULL, 2 NULL
    QString notNullName;
};

struct KeyDefinition {
    QString name;                 // empty: system-generated
    char type = 'P';              // P primary key, U unique, C check
    QStringList columns;
    QString condition;            // C: as written
};

class Runner {
public:
    explicit Runner(DdlContext& c) : ctx(c), p(c.tokens), catalog(c.catalog), owner(c.catalog.owner()) {}

    void run();

private:
    DdlContext& ctx;
    Parser p;
    Catalog& catalog;
    QString owner;

    static Error invalidIdentifierEmpty() { return err::invalidIdentifier(QString()); }

    // A PRIMARY KEY, UNIQUE or CHECK constraint after its optional name; false
    // when none follows. `columns` reads the key's columns; `foreign` is the
    // word that opens a foreign key, which is not supported.
    template <typename F>
    bool keyConstraint(const QString& name, std::vector<KeyDefinition>& keys, const char* foreign, F&& columns)
    {
        if (p.acceptWord("PRIMARY")) {
            p.expectWord("KEY", err::missingKeyword);
            keys.push_back({name, 'P', columns(), QString()});
        } else if (p.acceptWord("UNIQUE")) {
            keys.push_back({name, 'U', columns(), QString()});
        } else if (p.acceptWord("CHECK")) {
            keys.push_back({name, 'C', {}, conditionText()});
        } else if (p.peek().word(foreign)) {
            throw err::unimplemented();
        } else {
            if (!name.isEmpty())
                throw err::missingKeyword();
            return false;
        }
        skipIndexOptions();
        return true;
    }

    // Ddl.cpp: the dispatch, and the reading shared by the statements (names, types, columns and
    // constraints)
    void sql(const QString& text);
    qint64 scalar(const QString& text);
    QString objectName(Error (*missing)());
    Table& existingTable(const QString& name);
    void checkNewObjectName(const QString& name);
    int integerToken();
    int signedInteger();
    void textLength(Column& c, int maximum, bool required);
    void dataType(Column& c);
    QString defaultExpression();
    QStringList nameList();
    void skipIndexOptions();
    QString constraintName();
    bool inlineConstraint(ColumnDefinition& definition, std::vector<KeyDefinition>& keys);
    ColumnDefinition columnDefinition(std::vector<KeyDefinition>& keys, bool typeRequired);
    QString conditionText();
    bool tableConstraint(std::vector<KeyDefinition>& keys);

    // Ddl_Tables.cpp: keys and checks, CREATE TABLE (and AS SELECT), CREATE INDEX, DROP, RENAME,
    // TRUNCATE, COMMENT
    void dropChecks(const Table& t);
    void createChecks(const Table& t);
    void save(Table& t);
    void addCheck(Table& t, const KeyDefinition& key, bool validate);
    void setNotNull(Column& c, const QString& name);
    void checkConstraintName(const QString& name);
    void addKey(Table& t, const KeyDefinition& key, bool validate);
    void createIndex(const Table& t, const Index& x, bool primaryKey);
    void dropIndexes(Table& t, const std::function<bool(const Index&)>& which);
    void create();
    void skipTableOptions();
    void createTable();
    void validateDefaults(const Table& t);
    void createTableAs(const QString& name);
    void createIndexStatement(bool unique);
    void drop();
    void rename();
    void renameObject(const QString& from, const QString& to, bool tableOnly);
    void truncate();
    void comment();

    // Ddl_Alter.cpp: ALTER TABLE
    void alter();
    static QString renamedIn(const QString& condition, const QString& from, const QString& to);
    void renameConstraint(Table& t, const QString& from, const QString& to);
    void alterAdd(Table& t);
    bool hasValues(const Table& t, const Column& c);
    void alterModify(Table& t);
    void changeType(Table& t, Column& c, const Column& wanted);
    void alterDrop(Table& t);
    void dropConstraint(Table& t, const QString& name);

    // Ddl_Sequences.cpp: CREATE and ALTER SEQUENCE
    bool sequenceOption(Sequence& q, std::optional<bool>& minimum);
    static qint64 defaultMinimum(const Sequence& q);
    void createSequence();
    qint64 bigInteger();
    void alterSequence();
};

} // namespace ora::ddl
