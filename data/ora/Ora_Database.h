#pragma once
// Embedded Oracle-compatible database: one SQLite file that answers Oracle SQL
// the way an Oracle 21c schema does for the statements this program sends.
//
// Contract used by the data module, the SQL shell and the tests:
//  - `open` refuses a missing file with ORA-12154 and an unknown user or
//    password with ORA-01017; `create` makes an empty schema owned by `user`.
//  - `execute` runs exactly one Oracle statement (no trailing ';'), commits it
//    when it completes, and changes nothing when it fails (statement-level
//    atomicity). Every refusal is an `ora::Error` whose text is
//    "ORA-NNNNN: <Oracle's wording>".
//  - Results are fully materialised. Values are QVariant: invalid (null),
//    qlonglong (a NUMBER that is a whole number of 64 bits), ora::Number (any
//    other NUMBER, every one of its up to 38 significant digits), QString
//    (VARCHAR2/CHAR/CLOB), QDateTime (DATE/TIMESTAMP, in local time).
//    QVariant converts an ora::Number to double (toDouble) and to its exact
//    decimal text (toString).

#include "data/ora/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace ora {

// A NUMBER as exact decimal text with a point, no exponent and no trailing
// zeros after the point: "-12.5", "0.001", "100000000000000000000".
struct Number {
    QString decimal;
    double toDouble() const { return decimal.toDouble(); }
    bool operator==(const Number& other) const { return decimal == other.decimal; }
};

struct Result {
    bool isQuery = false;           // true for select: columns and rows are filled
    QStringList columns;            // result column names as Oracle reports them (capitals unless quoted)
    QList<QList<QVariant>> rows;
    qint64 rowsAffected = 0;        // insert, update, delete
};

class Database {
public:
    static std::unique_ptr<Database> open(const QString& path, const QString& user, const QString& password);
    static std::unique_ptr<Database> create(const QString& path, const QString& user, const QString& password);
    // The one safe way to copy and to restore a database, even while another
    // connection uses it: SQLite's online backup, page by page in one
    // transaction. `copy` makes a new file (ORA-01119 when `target` exists);
    // `restore` replaces the content of the database `target` with that of
    // `copy`. Either way the written file gets a fresh stamp, so no log of
    // another file or of a run before the restore is ever applied to it.
    static void copy(const QString& source, const QString& target);
    static void restore(const QString& copy, const QString& target);
    ~Database();

    Result execute(const QString& statement);
    const QString& user() const;

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    struct Impl;

private:
    explicit Database(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace ora

Q_DECLARE_METATYPE(ora::Number)
