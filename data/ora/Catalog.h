#pragma once
// The Oracle dictionary of the schema, kept in bookkeeping tables of the same
// SQLite file (names beginning with "_ora_", which no unquoted Oracle name can
// reach) and mirrored in memory. User tables live in SQLite as "t<id>" with
// columns "c<id>", so renames touch only the dictionary.

#include <sqlite3.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace ora {

constexpr int kNoScale = -1000;

enum class Type { Varchar2, Char, Number, Float, Date, Timestamp, Clob };

struct Column {
    QString name;
    int id = 0;                 // SQLite column "c<id>"
    Type type = Type::Varchar2;
    int length = 0;             // VARCHAR2/CHAR: declared length
    bool charSemantics = false; // length counted in characters instead of bytes
    int precision = -1;         // NUMBER(p,s); -1 when absent
    int scale = kNoScale;       // kNoScale when absent
    QString defaultText;        // the DEFAULT expression as written
    QString notNull;            // name of its NOT NULL constraint, empty when none
    bool generatedNotNull = false;
};

struct Constraint {
    QString name;
    char type = 'P';            // P primary key, U unique, C check
    QList<int> columns;         // column ids
    QString index;              // enforcing index (P and U)
    QString condition;          // C: the condition as written
    bool generated = false;     // a SYS_C name
};

struct Index {
    QString name;
    int id = 0;                 // SQLite index "x<id>"
    bool unique = false;
    QList<int> columns;
    QString constraint;         // the constraint that created it, when any
};

struct Table {
    qint64 id = 0;
    QString name;
    QList<Column> columns;      // in COLUMN_ID order
    QList<Constraint> constraints;
    QList<Index> indexes;
    int nextColumn = 1;

    const Column* column(const QString& name) const;
    Column* column(const QString& name);
    const Column* columnById(int id) const;
    const Constraint* primaryKey() const;
    bool inPrimaryKey(int columnId) const;
    bool nullable(const Column& c) const { return c.notNull.isEmpty() && !inPrimaryKey(c.id); }
    QString sqlName() const { return QStringLiteral("t%1").arg(id); }
};

QString columnSqlName(int id);
QString typeName(const Column& c);          // DATA_TYPE as the dictionary shows it

struct Sequence {
    qint64 id = 0;
    QString name;
    qint64 increment = 1;
    qint64 minValue = 1;
    qint64 maxValue = 0;        // meaningful when hasMax
    bool hasMax = false;
    bool cycle = false;
    bool ordered = false;
    int cache = 20;             // 0 for NOCACHE
    qint64 nextValue = 1;       // the value the next NEXTVAL returns
    qint64 lastNumber = 1;      // LAST_NUMBER as the dictionary shows it
};

class Catalog {
public:
    explicit Catalog(sqlite3* db) : db_(db) {}

    static void createStorage(sqlite3* db, const QString& user, const QString& password);
    // true when the file holds our bookkeeping tables
    static bool hasStorage(sqlite3* db);

    void load();
    QString setting(const QString& name) const;
    qint64 storedGeneration() const;
    qint64 generation() const { return generation_; }

    const QString& owner() const { return owner_; }

    Table* table(const QString& name);
    Sequence* sequence(const QString& name);
    bool nameUsed(const QString& name) const;           // tables and sequences share it
    Table* tableOfConstraint(const QString& name);
    Table* tableOfIndex(const QString& name);
    const QHash<QString, Table>& tables() const { return tables_; }

    // Mutations: write through to the bookkeeping tables (inside the caller's
    // transaction) and bump the generation.
    qint64 newId();
    QString newConstraintName();                        // SYS_Cnnnnnnn
    void saveTable(const Table& t);
    void dropTable(const QString& name);
    void renameTable(const QString& from, const QString& to);
    void saveSequence(const Sequence& s);
    void saveSequenceValues(const Sequence& s);          // NEXTVAL bookkeeping only
    void dropSequence(const QString& name);
    void renameSequence(const QString& from, const QString& to);
    void touch();                                        // bump the generation

private:
    void setSetting(const QString& name, const QString& value);
    template <typename T>
    void dropObject(QHash<QString, T>& objects, const QString& name, std::initializer_list<const char*> statements);
    template <typename T>
    void renameObject(QHash<QString, T>& objects, const QString& from, const QString& to);

    sqlite3* db_;
    QString owner_;
    qint64 generation_ = 0;
    QHash<QString, Table> tables_;
    QHash<QString, Sequence> sequences_;
};

} // namespace ora
