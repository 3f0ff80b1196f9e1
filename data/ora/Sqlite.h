#pragma once
// Thin RAII wrappers over the SQLite C API: a statement can neither leak nor
// outlive its connection's use, and every failure carries SQLite's message.

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <utility>

namespace ora::lite {

// A failure of SQLite itself (not an Oracle error): the caller maps it.
struct Failure : std::runtime_error {
    Failure(int code, const QString& message) : std::runtime_error(message.toStdString()), code(code), text(message) {}
    int code;
    QString text;
};

[[noreturn]] void fail(sqlite3* db);

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const QByteArray& sql);
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept
    {
        std::swap(stmt_, other.stmt_);
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

    // Steps once; true while a row is available. Throws Failure on error.
    bool step();
    void reset();

    // Binding fails loudly (a Failure), like stepping.
    void bind(int index, qint64 value) { check(sqlite3_bind_int64(stmt_, index, value)); }
    void bind(int index, double value) { check(sqlite3_bind_double(stmt_, index, value)); }
    void bind(int index, const QString& value) { bind(index, QStringView(value)); }
    void bind(int index, QStringView value);
    void bindBlob(int index, const QByteArray& value)
    {
        check(sqlite3_bind_blob(stmt_, index, value.constData(), int(value.size()), SQLITE_TRANSIENT));
    }
    void bindNull(int index) { check(sqlite3_bind_null(stmt_, index)); }

    qint64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    QString text(int column) const;
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            fail(sqlite3_db_handle(stmt_));
    }

    sqlite3_stmt* stmt_ = nullptr;
};

// Runs statements that return no rows.
void exec(sqlite3* db, const char* sql);

// BEGIN IMMEDIATE on construction; rolled back when it goes without commit().
class Transaction {
public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    void commit();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    sqlite3* db_;
};

} // namespace ora::lite
