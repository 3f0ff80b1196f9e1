#include "data/ora/Ora_Database.h"

#include "data/ora/Catalog.h"
#include "data/ora/Compiler.h"
#include "data/ora/Ddl.h"
#include "data/ora/Errors.h"
#include "data/ora/Functions.h"
#include "data/ora/Journal.h"
#include "data/ora/Parser.h"
#include "data/ora/Values.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <list>
#include <optional>
#include <unordered_map>

namespace ora {

namespace {

// A translated statement kept for reuse: the statement texts that differ only
// in their literals share it, the literals being bound at each run.
struct Prepared {
    Compiled compiled;
    lite::Statement statement;
    // A marker under a skeleton whose translations write some literals in
    // place (ORDER BY 1): their values, in `inlined`, complete the key.
    bool byValues = false;
    std::vector<int> inlined;
};

constexpr int kCacheLimit = 400;

// The kept translations, by key, the least recently used going first when
// the cache is full.
class StatementCache {
public:
    std::shared_ptr<Prepared> find(const QString& key)
    {
        const auto found = entries_.find(key);
        if (found == entries_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, found->second.place);
        return found->second.prepared;
    }
    void insert(const QString& key, std::shared_ptr<Prepared> prepared)
    {
        const auto found = entries_.find(key);
        if (found != entries_.end()) {
            found->second.prepared = std::move(prepared);
            order_.splice(order_.begin(), order_, found->second.place);
            return;
        }
        if (entries_.size() >= size_t(kCacheLimit)) {
            entries_.erase(order_.back());
            order_.pop_back();
        }
        order_.push_front(key);
        entries_.emplace(key, Entry{std::move(prepared), order_.begin()});
    }
    void clear()
    {
        entries_.clear();
        order_.clear();
    }
    int size() const { return int(entries_.size()); }

private:
    struct Entry {
        std::shared_ptr<Prepared> prepared;
        std::list<QString>::iterator place;
    };
    std::unordered_map<QString, Entry> entries_;
    std::list<QString> order_;   // most recently used first
};

// How long a statement waits for another connection's lock.
constexpr int kBusyTimeoutMs = 5000;

// Opening failed: a lock held past the wait, a file that cannot be written,
// or a file that is not one of our databases.
Error openFailure(const lite::Failure& f, const QString& path)
{
    switch (f.code & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED:
        return err::resourceBusy();
    case SQLITE_READONLY: case SQLITE_PERM: case SQLITE_CANTOPEN:
        return err::readOnlyDatabase();
    default:
        return err::fileVerification(path);
    }
}

// The start of a statement, short enough for a message.
QString excerpt(const QString& statement)
{
    constexpr int kExcerpt = 60;
    const QString simplified = statement.left(kExcerpt * 4).simplified();
    return simplified.size() <= kExcerpt ? simplified : simplified.left(kExcerpt) + QStringLiteral("...");
}

// SQLite refused our translation. Its own limits (nesting of its parser,
// expression depth, number of parameters, terms and columns) mean a statement
// beyond what this database supports; anything else is our fault.
Error translationFailure(const lite::Failure& f, const QString& statement)
{
    static const char* const limits[] = {"parser stack overflow", "Expression tree is too large", "too many",
                                         "variable number must be between", "at most", "misuse of window function",
                                         "too deep"};
    for (const char* limit : limits)
        if (f.text.contains(QLatin1String(limit)))
            return err::unimplemented();
    return err::internal(QStringLiteral("[translation], [%1], [%2]").arg(f.text, excerpt(statement)));
}

void registerNumberType()
{
    static const bool registered = [] {
        QMetaType::registerConverter<Number, double>(&Number::toDouble);
        QMetaType::registerConverter<Number, QString>([](const Number& n) { return n.decimal; });
        return true;
    }();
    (void)registered;
}

QVariant numberValue(const val::Decimal& d, VType type)
{
    if (type == VType::Text)
        return val::numberText(d);
    if (val::fitsInteger(d))
        return QVariant(qlonglong(val::toInteger(d)));
    return QVariant::fromValue(Number{QString::fromLatin1(val::plainText(d))});
}

QVariant columnValue(sqlite3_stmt* s, int i, VType type)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        if (type == VType::Text)
            return val::numberText(val::fromInteger(sqlite3_column_int64(s, i)));
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return numberValue(val::fromDouble(sqlite3_column_double(s, i)), type);
    case SQLITE_BLOB:
        return numberValue(val::wideValue(sqlite3_column_blob(s, i), sqlite3_column_bytes(s, i)), type);
    default: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        const QString text = QString::fromUtf8(data, sqlite3_column_bytes(s, i));
        if (type == VType::Date) {
            val::Moment m;
            if (val::parseStored(text, m))
                return val::toQDateTime(m);
        }
        return text;
    }
    }
}

} // namespace

struct Database::Impl {
    sqlite3* db = nullptr;
    QString path;
    Catalog catalog{nullptr};
    Session session;
    journal::Log log;
    lite::Statement dataVersion;
    qint64 seenDataVersion = -1;
    // The file's change counter after this connection's last statement: a
    // statement that finds it moved at its start knows another connection
    // wrote in between.
    unsigned seenFileVersion = 0;
    lite::Statement begin, commit, rollback;
    StatementCache cache;

    ~Impl()
    {
        cache.clear();
        begin = lite::Statement();
        commit = lite::Statement();
        rollback = lite::Statement();
        dataVersion = lite::Statement();
        session.readSequence = lite::Statement();
        session.writeSequence = lite::Statement();
        if (db)
            sqlite3_close_v2(db);
    }

    void configure()
    {
        if (sqlite3_extended_result_codes(db, 1) != SQLITE_OK)
            lite::fail(db);
        lite::exec(db, "PRAGMA journal_mode = WAL");
        lite::exec(db, "PRAGMA synchronous = NORMAL");
        lite::exec(db, "PRAGMA case_sensitive_like = ON");
        lite::exec(db, "PRAGMA foreign_keys = OFF");
        lite::exec(db, "PRAGMA trusted_schema = ON");
        catalog = Catalog(db);
        session.db = db;
        registerFunctions(db, &session);
        dataVersion = lite::Statement(db, "PRAGMA data_version");
        begin = lite::Statement(db, "BEGIN");
        commit = lite::Statement(db, "COMMIT");
        rollback = lite::Statement(db, "ROLLBACK");
        journal::attach(db, log);
    }

    void clearCache()
    {
        cache.clear();
    }

    unsigned fileVersion() const
    {
        unsigned version = 0;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
        return version;
    }

    // Inside a running statement's transaction, which SQLite began on the
    // file as it then was: has another connection changed the dictionary
    // since this connection's last statement? Only a write by another
    // connection moves the counter, and only then is the dictionary read.
    bool dictionaryMoved()
    {
        const unsigned version = fileVersion();
        if (version == seenFileVersion)
            return false;
        seenFileVersion = version;
        return catalog.storedGeneration() != catalog.generation();
    }

    // Another connection may have changed the dictionary: reload it then.
    // Before a statement is translated; a kept translation is checked by
    // dictionaryMoved as it runs instead.
    void refresh()
    {
        dataVersion.reset();
        dataVersion.step();
        const qint64 version = dataVersion.integer(0);
        dataVersion.reset();
        if (version == seenDataVersion)
            return;
        seenDataVersion = version;
        if (catalog.storedGeneration() != catalog.generation()) {
            clearCache();
            catalog.load();
        }
    }

    Error mapFailure(const lite::Failure& f)
    {
        const QString& message = f.text;
        if (message.startsWith(QLatin1String("ORA-"))) {
            const int code = message.mid(4, 5).toInt();
            return Error(code, message);
        }
        const int primary = f.code & 0xff;
        if (f.code == SQLITE_CONSTRAINT_UNIQUE || f.code == SQLITE_CONSTRAINT_PRIMARYKEY)
            return uniqueFailure(message);
        if (message.contains(QLatin1String("integer overflow")))
            return err::numericOverflow();
        if (message.contains(QLatin1String("ESCAPE expression must be a single character")))
            return err::escapeLength();
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            return err::resourceBusy();
        if (primary == SQLITE_READONLY)
            return err::readOnlyDatabase();
        if (primary == SQLITE_FULL)
            return err::cannotExtendTable();
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
            return err::fileVerification(path);
        return err::internal(QStringLiteral("[sqlite], [%1]").arg(message));
    }

    // "UNIQUE constraint failed: t5.c1, t5.c2": the key whose columns those are;
    // "UNIQUE constraint failed: index 'x12'": the key that index serves.
    Error uniqueFailure(const QString& message)
    {
        static const QRegularExpression byIndex(QStringLiteral("index 'x(\\d+)'"));
        const auto named = byIndex.match(message);
        if (named.hasMatch()) {
            const int id = named.captured(1).toInt();
            for (const Table& t : catalog.tables())
                for (const Index& x : t.indexes)
                    if (x.id == id) {
                        for (const Constraint& c : t.constraints)
                            if (c.index == x.name)
                                return err::uniqueViolated(catalog.owner(), c.name);
                        return err::uniqueViolated(catalog.owner(), x.name);
                    }
        }
        static const QRegularExpression pattern(QStringLiteral("t(\\d+)\\.c(\\d+)"));
        QList<int> columns;
        qint64 tableId = -1;
        auto it = pattern.globalMatch(message);
        while (it.hasNext()) {
            const auto m = it.next();
            tableId = m.captured(1).toLongLong();
            columns.append(m.captured(2).toInt());
        }
        for (const Table& t : catalog.tables()) {
            if (t.id != tableId)
                continue;
            for (const Index& x : t.indexes)
                if (x.unique && x.columns == columns) {
                    for (const Constraint& c : t.constraints)
                        if (c.index == x.name)
                            return err::uniqueViolated(catalog.owner(), c.name);
                    return err::uniqueViolated(catalog.owner(), x.name);
                }
        }
        return err::uniqueViolated(catalog.owner(), QStringLiteral("?"));
    }

    // Binds the literals of a statement to the parameters of its translation,
    // in text order: an empty text is a null, except after DATE or TIMESTAMP.
    static void bindLiterals(lite::Statement& s, const QString& text, const std::vector<Lexeme>& lexemes)
    {
        const int count = sqlite3_bind_parameter_count(s.get());
        int index = 0;
        for (size_t i = 0; i < lexemes.size() && index < count; ++i) {
            const Lexeme& l = lexemes[i];
            if (!l.literal())
                continue;
            ++index;
            if (l.kind == Tok::Number) {
                bindNumber(s, index, val::parseLiteral(lexemeText(text, l)));
                continue;
            }
            const QString value = lexemeText(text, l);
            if (value.isEmpty() && !(i > 0 && (isWord(text, lexemes[i - 1], QLatin1StringView("DATE")) ||
                                               isWord(text, lexemes[i - 1], QLatin1StringView("TIMESTAMP")))))
                s.bindNull(index);
            else
                s.bind(index, value);
        }
    }

    std::shared_ptr<Prepared> prepare(const QString& text, const std::vector<Token>& tokens)
    {
        Parser p(tokens);
        Compiler compiler(catalog, tokens, p);
        auto entry = std::make_shared<Prepared>();
        const Token& first = p.peek();
        if (first.word("INSERT")) {
            p.next();
            const InsertStmt s = p.insert();
            p.expectEnd();
            entry->compiled = compiler.insert(s);
        } else if (first.word("UPDATE")) {
            p.next();
            const UpdateStmt s = p.update();
            p.expectEnd();
            entry->compiled = compiler.update(s);
        } else if (first.word("DELETE")) {
            p.next();
            const DeleteStmt s = p.remove();
            p.expectEnd();
            entry->compiled = compiler.remove(s);
        } else {
            if (first.word("WITH"))
                throw err::unimplemented();
            QueryPtr q = p.query();
            p.expectEnd();
            entry->compiled = compiler.query(*q);
        }
        try {
            entry->statement = lite::Statement(db, entry->compiled.sql);
        } catch (const lite::Failure& f) {
            throw translationFailure(f, text);
        }
        return entry;
    }

    // The literals a translation wrote in place, as the rest of its key.
    static QString inlinedValues(const QString& skeletonKey, const std::vector<int>& inlined, const QString& text,
                                 const std::vector<Lexeme>& lexemes)
    {
        QString key = skeletonKey;
        int index = 0;
        size_t next = 0;
        for (const Lexeme& l : lexemes) {
            if (next == inlined.size())
                break;
            if (!l.literal())
                continue;
            if (index++ == inlined[next]) {
                key += QLatin1Char('\x02');
                key += lexemeText(text, l);
                ++next;
            }
        }
        return key;
    }

    // The kept translation of a statement, or a new one; `fresh` tells
    // which.
    // Only a statement not kept is read into tokens, for the parser.
    std::shared_ptr<Prepared> lookup(const QString& text, const std::vector<Lexeme>& lexemes, const QString& key,
                                     bool& fresh)
    {
        fresh = false;
        if (std::shared_ptr<Prepared> found = cache.find(key)) {
            if (!found->byValues)
                return found;
            if (auto exact = cache.find(inlinedValues(key, found->inlined, text, lexemes)))
                return exact;
        }
        refresh();
        fresh = true;
        std::shared_ptr<Prepared> entry = prepare(text, tokens(text, lexemes));
        if (entry->compiled.inlinedLiteral) {
            auto marker = std::make_shared<Prepared>();
            marker->byValues = true;
            marker->inlined = entry->compiled.inlinedLiterals;
            cache.insert(inlinedValues(key, marker->inlined, text, lexemes), entry);
            cache.insert(key, marker);
        } else {
            cache.insert(key, entry);
        }
        return entry;
    }

    // Sequence numbers taken by a failed statement stay taken, as in Oracle.
    void keepSequenceAdvances()
    {
        if (session.advancedValues.isEmpty())
            return;
        try {
            lite::Transaction transaction(db);
            lite::Statement s(db, "UPDATE _ora_sequences SET next_value = max(next_value, ?2),"
                                  " last_number = max(last_number, ?3) WHERE id = ?1");
            for (auto it = session.advancedValues.cbegin(); it != session.advancedValues.cend(); ++it) {
                s.bind(1, it.key());
                s.bind(2, it->first);
                s.bind(3, it->second);
                s.step();
                s.reset();
            }
            transaction.commit();
        } catch (const lite::Failure&) {
            // the failed statement's own error is the one to report
        }
    }

    // Runs a translation. With `check` (a kept one) it first makes sure,
    // inside the statement's own transaction, that no other connection has
    // changed the dictionary since; if one has, nothing is done and the
    // answer is empty, for the caller to translate the statement afresh.
    std::optional<Result> run(Prepared& entry, const QString& text, const std::vector<Lexeme>& lexemes, bool check)
    {
        lite::Statement& s = entry.statement;
        const Compiled& c = entry.compiled;
        s.reset();
        bindLiterals(s, text, lexemes);
        session.advanced.clear();
        session.advancedValues.clear();
        Result result;
        result.isQuery = c.query;
        if (!c.query || c.usesSequence)
            journal::beforeWrite(db, log);
        // a statement that takes sequence numbers writes the dictionary too
        std::optional<lite::Transaction> transaction;
        // a write checked in a transaction of its own, ended once checked
        bool ownTransaction = false;
        try {
            if (c.usesSequence) {
                transaction.emplace(db);
            } else if (check && !c.query) {
                begin.reset();
                begin.step();
                ownTransaction = true;
            }
            if (c.query) {
                for (const OutColumn& col : c.columns)
                    result.columns.append(col.first >= 0 ? headingText(text, lexemes, col.first, col.last) : col.name);
                const int n = int(c.columns.size());
                bool more = s.step();
                if (check && dictionaryMoved()) {
                    s.reset();
                    return std::nullopt;
                }
                while (more) {
                    QList<QVariant> row;
                    row.reserve(n);
                    for (int i = 0; i < n; ++i)
                        row.append(columnValue(s.get(), i, c.columns[size_t(i)].type));
                    result.rows.append(std::move(row));
                    more = s.step();
                }
            } else {
                s.step();
                result.rowsAffected = sqlite3_changes64(db);
                if (check && dictionaryMoved()) {
                    s.reset();
                    transaction.reset();
                    endOwnTransaction(ownTransaction, false);
                    return std::nullopt;
                }
            }
            s.reset();
            if (transaction)
                transaction->commit();
            endOwnTransaction(ownTransaction, true);
        } catch (const lite::Failure& f) {
            s.reset();
            transaction.reset();
            endOwnTransaction(ownTransaction, false);
            // a kept translation may fail because the dictionary moved
            if (check && catalog.storedGeneration() != catalog.generation())
                return std::nullopt;
            keepSequenceAdvances();
            throw mapFailure(f);
        }
        return result;
    }

    void endOwnTransaction(bool& open, bool keep)
    {
        if (!open)
            return;
        open = false;
        lite::Statement& end = keep ? commit : rollback;
        end.reset();
        if (!keep) {
            try {
                end.step();
            } catch (const lite::Failure&) {
                // the failure that ends the statement is the one to report
            }
            end.reset();
            return;
        }
        end.step();
        end.reset();
    }

    Result runDdlStatement(const QString& text, const std::vector<Lexeme>& lexemes)
    {
        const std::vector<Token> tokens = ora::tokens(text, lexemes);
        refresh();
        clearCache();
        journal::beforeWrite(db, log);
        try {
            lite::Transaction transaction(db);
            DdlContext context{db, catalog, text, tokens,
                               [&](lite::Statement& s) { bindLiterals(s, text, lexemes); }};
            runDdl(context);
            transaction.commit();
        } catch (const Error&) {
            reloadDictionary();
            throw;
        } catch (const lite::Failure& f) {
            const Error mapped = mapFailure(f);
            reloadDictionary();
            throw mapped;
        }
        return Result();
    }

    // After a DDL statement rolled back: what the catalogue held in memory may
    // be ahead of the file.
    void reloadDictionary()
    {
        clearCache();
        catalog.load();
    }

    // Every failure of SQLite, wherever it arises, leaves as Oracle's error.
    Result execute(const QString& text)
    {
        Result result;
        try {
            result = dispatch(text);
        } catch (const lite::Failure& f) {
            seenFileVersion = fileVersion();
            throw mapFailure(f);
        } catch (const Error&) {
            seenFileVersion = fileVersion();
            throw;
        }
        seenFileVersion = fileVersion();
        try {
            journal::checkpointIfLong(db, log);
        } catch (const lite::Failure&) {
            // the statement is committed; the log is emptied at a later one
        }
        return result;
    }

    Result dispatch(const QString& text)
    {
        std::vector<Lexeme> lexemes;
        QString key;
        scan(text, lexemes, &key);
        const Lexeme& first = lexemes.front();
        if (first.kind == Tok::End)
            throw err::invalidStatement();
        const auto word = [&](const char* w) { return isWord(text, first, QLatin1StringView(w)); };
        if (word("SELECT") || word("WITH") || word("INSERT") || word("UPDATE") || word("DELETE") ||
            (first.kind == Tok::Symbol && text[first.begin] == u'(')) {
            while (true) {
                bool fresh = false;
                std::shared_ptr<Prepared> entry = lookup(text, lexemes, key, fresh);
                if (std::optional<Result> result = run(*entry, text, lexemes, !fresh))
                    return std::move(*result);
                reloadDictionary();
            }
        }
        if (first.kind != Tok::Word)
            throw err::invalidStatement();
        return runDdlStatement(text, lexemes);
    }
};

// ------------------------------------------------------------------ Database

Database::Database(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Database::~Database() = default;

std::unique_ptr<Database> Database::open(const QString& path, const QString& user, const QString& password)
{
    registerNumberType();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw err::connectIdentifier();
    journal::prepareCompanions(path);
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw err::connectIdentifier();
    // Nothing has been read yet, so SQLite has made no journal files: a
    // file it could only open for reading is refused before it makes them
    // (they would be read-only too, and stay so after the file is mended).
    if (sqlite3_db_readonly(impl->db, "main") != 0)
        throw err::readOnlyDatabase();
    // Another connection's lock is waited for, as every statement does.
    if (sqlite3_busy_timeout(impl->db, kBusyTimeoutMs) != SQLITE_OK)
        throw err::fileVerification(path);
    try {
        if (!Catalog::hasStorage(impl->db))
            throw err::fileVerification(path);
        impl->configure();
        const QString owner = impl->catalog.setting(QStringLiteral("user"));
        const QString stored = impl->catalog.setting(QStringLiteral("password"));
        if (user.toUpper() != owner || password != stored)
            throw err::invalidLogon();
        impl->catalog.load();
        impl->session.owner = owner;
    } catch (const lite::Failure& f) {
        throw openFailure(f, path);
    }
    return std::unique_ptr<Database>(new Database(std::move(impl)));
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& user, const QString& password)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        throw err::cannotCreateFile(path);
    if (user.isEmpty() || password.isEmpty())
        throw err::invalidLogon();
    registerNumberType();
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(impl->db, kBusyTimeoutMs) != SQLITE_OK)
        throw err::cannotCreateFile(path);
    try {
        impl->configure();
        lite::Transaction transaction(impl->db);
        Catalog::createStorage(impl->db, user, password);
        transaction.commit();
        journal::beforeWrite(impl->db, impl->log);
        impl->catalog.load();
        impl->session.owner = impl->catalog.owner();
    } catch (const lite::Failure&) {
        throw err::cannotCreateFile(path);
    }
    return std::unique_ptr<Database>(new Database(std::move(impl)));
}

namespace {

// A plain connection to an existing database file of ours, for the backup.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

void openForBackup(Connection& c, const QString& path, int flags)
{
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &c.db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(c.db, kBusyTimeoutMs) != SQLITE_OK || sqlite3_extended_result_codes(c.db, 1) != SQLITE_OK)
        lite::fail(c.db);
}

void backup(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        lite::fail(to);
    const int stepped = sqlite3_backup_step(b, -1);
    const int finished = sqlite3_backup_finish(b);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        lite::fail(to);
}

// A half-written copy, with its journal files.
void discardFile(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// Writes the content of the database `source` through the open connection
// `to`, and gives the result a fresh stamp.
void backupInto(const QString& source, sqlite3* to)
{
    Connection from;
    openForBackup(from, source, SQLITE_OPEN_READONLY);
    if (!Catalog::hasStorage(from.db))
        throw err::fileVerification(source);
    backup(from.db, to);
    lite::exec(to, "PRAGMA journal_mode = WAL");
    journal::restamp(to);
}

} // namespace

void Database::copy(const QString& source, const QString& target)
{
    if (source.isEmpty() || !QFileInfo(source).isFile())
        throw err::connectIdentifier();
    if (target.isEmpty() || QFileInfo::exists(target))
        throw err::cannotCreateFile(target);
    journal::prepareCompanions(source);
    try {
        Connection to;
        openForBackup(to, target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        backupInto(source, to.db);
    } catch (const lite::Failure& f) {
        discardFile(target);
        throw openFailure(f, source);
    } catch (const Error&) {
        discardFile(target);
        throw;
    }
}

void Database::restore(const QString& copy, const QString& target)
{
    for (const QString& path : {copy, target})
        if (path.isEmpty() || !QFileInfo(path).isFile())
            throw err::connectIdentifier();
    journal::prepareCompanions(copy);
    journal::prepareCompanions(target);
    try {
        Connection to;
        openForBackup(to, target, SQLITE_OPEN_READWRITE);
        if (sqlite3_db_readonly(to.db, "main") != 0)
            throw err::readOnlyDatabase();
        if (!Catalog::hasStorage(to.db))
            throw err::fileVerification(target);
        backupInto(copy, to.db);
    } catch (const lite::Failure& f) {
        throw openFailure(f, target);
    }
}

Result Database::execute(const QString& statement)
{
    return impl_->execute(statement);
}

const QString& Database::user() const
{
    return impl_->catalog.owner();
}

} // namespace ora
