/*
 * Wraps the SQLite C API so that errors become Failure exceptions holding the extended error code
 * and SQLite's message. Statement prepares, steps, binds and reads one compiled statement. exec
 * runs SQL that returns no rows. Transaction begins a write transaction that commit() ends, or
 * that the destructor rolls back if it is still open.
 */
#include "data/ora/Sqlite.h"

namespace ora::lite {

void fail(sqlite3* db)
{
    // The code and message are read from the connection's latest error, so this must run before
    // any other call on db replaces that error.
    throw Failure(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

Statement::Statement(sqlite3* db, const QByteArray& sql)
{
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr)
        != SQLITE_OK) {
        // Finalizing here and nulling stmt_ means the destructor never finalizes a half-prepared
        // handle twice.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        fail(db);
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3* db = sqlite3_db_handle(stmt_);
    // The error is captured before the reset, so the thrown code and message describe the failed
    // step; the reset then leaves the statement ready to run again.
    const Failure failure(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_reset(stmt_);
    throw failure;
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    // Bindings are cleared as well, so the next run starts with every parameter NULL rather than
    // keeping values bound earlier.
    sqlite3_clear_bindings(stmt_);
}

void Statement::bind(int index, QStringView value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because utf8 is destroyed when
    // this method returns.
    check(sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

QString Statement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column yields a null pointer and so a null QString. The explicit byte length keeps
    // embedded NUL characters.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column)) : QString();
}

void exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite's own exec message is used first, with the connection's message as the fallback;
        // both are copied before sqlite3_free releases the buffer.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_free(message);
        throw Failure(code, text);
    }
}

Transaction::Transaction(sqlite3* db) : db_(db)
{
    // IMMEDIATE takes the write lock at BEGIN, so a lock conflict surfaces here instead of at a
    // later write.
    exec(db_, "BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // a failed COMMIT or a statement error may already have ended it
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    exec(db_, "COMMIT");
    // db_ is cleared only after COMMIT succeeds; if COMMIT throws, the destructor still rolls back
    // whatever transaction remains open.
    db_ = nullptr;
}

} // namespace ora::lite
