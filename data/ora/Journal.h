#pragma once
// The write-ahead log beside a database file, tied to that file.
//
// Each connection about to write, finding the log empty, stamps the file: a random number in the header
// (SQLite's user_version), checkpointed into the file itself, and written
// again as the first frame of the fresh log. The connection checkpoints the
// log itself (never SQLite's automatic checkpoint) and marks it again each
// time, so the log's first frame always carries the stamp of the file it
// belongs to. Before SQLite opens a file, a log whose first frame does not
// carry the file's stamp (a restored copy beside a killed run's log), and a
// rollback journal beside a file in WAL mode, are set aside under a new name
// for inspection, with the log's index; they are never applied.

#include <sqlite3.h>

#include <QString>

namespace ora::journal {

// Before sqlite3_open: sets foreign journal files aside, and gives the log
// and its index the file's permissions when the file is writable and they
// are not (left by a run on a read-only file). Throws ORA-16000 when that
// cannot be done.
void prepareCompanions(const QString& path);

// The log as one connection sees it.
struct Log {
    int frames = 0;          // frames in the log after this connection's last commit
    bool written = false;    // this connection has written (and so stamped)
};

// After opening: takes over checkpointing. `log` must outlive the connection.
void attach(sqlite3* db, Log& log);

// Before this connection's first write, outside any transaction: stamps the
// file afresh when no other connection is using the log. A connection that
// only reads changes nothing in the file.
void beforeWrite(sqlite3* db, Log& log);

// After each statement: checkpoints a long log and marks it again.
void checkpointIfLong(sqlite3* db, Log& log);

// Gives a file a fresh stamp (a copy must not take its source's log).
void restamp(sqlite3* db);

} // namespace ora::journal
