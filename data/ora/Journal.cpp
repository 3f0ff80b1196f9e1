#include "data/ora/Journal.h"

#include "data/ora/Errors.h"
#include "data/ora/Sqlite.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace ora::journal {

namespace {

constexpr int kHeaderBytes = 100;        // SQLite's database file header
constexpr int kStampOffset = 60;         // its user_version field
constexpr int kWalHeaderBytes = 32;
constexpr int kFrameHeaderBytes = 24;
constexpr int kLongLog = 1000;           // frames, as SQLite's own automatic checkpoint
constexpr int kBusyTimeoutMs = 5000;

quint32 bigEndian32(const QByteArray& bytes, int at)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | quint8(bytes[at + i]);
    return v;
}

QByteArray readStart(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(bytes);
}

// Moves a journal file out of SQLite's sight, keeping it for inspection.
void setAside(const QString& file)
{
    const QString target =
        file + QStringLiteral(".posto-de-lado-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!QFile::rename(file, target))
        throw err::readOnlyDatabase();
}

// True when the log's first frame is page 1 of this file with its stamp.
bool logBelongs(const QString& wal, quint32 stamp, int pageSize)
{
    const QByteArray start = readStart(wal, kWalHeaderBytes + kFrameHeaderBytes + pageSize);
    if (start.size() < kWalHeaderBytes + kFrameHeaderBytes + pageSize)
        return true;   // no whole frame: SQLite applies nothing from it
    const bool saltsMatch = start.mid(16, 8) == start.mid(kWalHeaderBytes + 8, 8);
    return saltsMatch && bigEndian32(start, kWalHeaderBytes) == 1 &&
           bigEndian32(start, kWalHeaderBytes + kFrameHeaderBytes + kStampOffset) == stamp;
}

// A file made writable again must not stay read-only through its companions.
void matchPermissions(const QString& path, const QString& companion)
{
    const QFileInfo info(companion);
    if (!info.exists() || info.isWritable())
        return;
    if (!QFile::setPermissions(companion, QFile::permissions(path)) || !QFileInfo(companion).isWritable())
        throw err::readOnlyDatabase();
}

int pragmaInt(sqlite3* db, const char* sql)
{
    lite::Statement s(db, sql);
    return s.step() ? int(s.integer(0)) : 0;
}

void mark(sqlite3* db, quint32 stamp)
{
    lite::exec(db, QStringLiteral("PRAGMA user_version = %1").arg(qint32(stamp)).toUtf8().constData());
}

// Copies the whole log into the file so that the next commit starts the log
// afresh (TRUNCATE also empties the file; RESTART keeps its size, cheaper to
// write again). Without `wait`, only when no other connection is using the
// log at this moment.
bool restartLog(sqlite3* db, bool wait, int mode = SQLITE_CHECKPOINT_TRUNCATE)
{
    if (!wait)
        sqlite3_busy_timeout(db, 0);
    int logFrames = -1, copied = -1;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, &logFrames, &copied);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return rc == SQLITE_OK && logFrames == copied;
}

int onCommit(void* data, sqlite3*, const char*, int frames)
{
    static_cast<Log*>(data)->frames = frames;
    return SQLITE_OK;
}

} // namespace

void prepareCompanions(const QString& path)
{
    const QByteArray header = readStart(path, kHeaderBytes);
    if (header.size() < kHeaderBytes || !header.startsWith("SQLite format 3"))
        return;   // not a database: opening it says so
    if (QFileInfo(path).isWritable())
        for (const char* suffix : {"-wal", "-shm"})
            matchPermissions(path, path + QLatin1String(suffix));
    const bool walMode = header[18] == 2;
    const QString rollback = path + QStringLiteral("-journal");
    if (walMode && QFile::exists(rollback))
        setAside(rollback);
    const quint32 stamp = bigEndian32(header, kStampOffset);
    if (stamp == 0)
        return;   // never stamped: its log cannot be told apart
    const int rawPageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    const int pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const QString wal = path + QStringLiteral("-wal");
    if (QFile::exists(wal) && !logBelongs(wal, stamp, pageSize)) {
        setAside(wal);
        QFile::remove(path + QStringLiteral("-shm"));   // the index of the log set aside
    }
}

void attach(sqlite3* db, Log& log)
{
    sqlite3_wal_hook(db, onCommit, &log);
}

void beforeWrite(sqlite3* db, Log& log)
{
    if (log.written)
        return;
    log.written = true;
    if (restartLog(db, false))
        restamp(db);
}

void restamp(sqlite3* db)
{
    // Until the stamp is in the file, a log that starts with it is foreign:
    // a run killed in between loses nothing but the stamp.
    const quint32 stamp = QRandomGenerator::global()->generate() | 1u;
    mark(db, stamp);
    if (!restartLog(db, true))
        lite::fail(db);
    mark(db, stamp);
}

void checkpointIfLong(sqlite3* db, Log& log)
{
    if (log.frames < kLongLog)
        return;
    log.frames = 0;
    if (restartLog(db, false, SQLITE_CHECKPOINT_RESTART))
        mark(db, quint32(pragmaInt(db, "PRAGMA user_version")));
}

} // namespace ora::journal
