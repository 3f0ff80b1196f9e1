/*
 * Keeps the running state of the engine's aggregates and advances sequences. Each step keeps its
 * state in sqlite3_aggregate_context, which SQLite zero-fills on first use, so every field starts
 * null, false or zero. The final step reads that state with size 0 and frees what the steps
 * allocated. MIN and MAX hold a duplicate of the best value so far, the subquery aggregate holds
 * its first value, and SUM and AVG hold a count with a 64-bit or decimal total. NEXTVAL reads and
 * writes _ora_sequences through statements cached in the Session and records what CURRVAL returns.
 */
#include "data/ora/Function_Helpers.h"

#include <algorithm>

namespace ora {

using namespace fn;

// --------------------------------------------------------------- aggregates

namespace {

// MIN and MAX of NUMBERs in Oracle's order: SQLite's own puts every wide
// NUMBER (a blob) above every INTEGER and REAL.
struct Extreme {
    sqlite3_value* value;
};

template <int Sign>
void extremeStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return;
    auto* x = static_cast<Extreme*>(sqlite3_aggregate_context(ctx, sizeof(Extreme)));
    if (!x) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    guarded(ctx, [&] {
        if (x->value) {
            // The sign turns one comparison into both. For MIN (Sign -1), a new 3 against a held 5
            // gives -1 * -1 = 1 and replaces it; an equal value gives 0, so the value already held
            // is kept.
            if (numberOrder(argv[0], x->value) * Sign <= 0)
                return;
            sqlite3_value_free(x->value);
            x->value = nullptr;
        }
        // The argument lives only for this call, so it is duplicated; a failed duplicate becomes
        // bad_alloc inside guarded.
        x->value = sqlite3_value_dup(argv[0]);
        if (!x->value)
            throw std::bad_alloc();
    });
}

void extremeFinal(sqlite3_context* ctx)
{
    auto* x = static_cast<Extreme*>(sqlite3_aggregate_context(ctx, 0));
    // The held value is handed over and freed, leaving the context empty; if no row was non-null,
    // the result is NULL.
    if (x && x->value) {
        sqlite3_result_value(ctx, x->value);
        sqlite3_value_free(x->value);
        x->value = nullptr;
    } else {
        sqlite3_result_null(ctx);
    }
}

// The single value of a scalar subquery; a second row is Oracle's ORA-01427.
struct One {
    bool seen;
    sqlite3_value* value;
};

} // namespace

void body::minStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extremeStep<-1>(ctx, argc, argv); }
void body::maxStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extremeStep<1>(ctx, argc, argv); }
void body::extremeLast(sqlite3_context* ctx) { extremeFinal(ctx); }

void body::oneStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* one = static_cast<One*>(sqlite3_aggregate_context(ctx, sizeof(One)));
    if (!one)
        return;
    // A second row sets ORA-01427's error instead of replacing the first value.
    if (one->seen) {
        const QByteArray utf8 = err::singleRowSubquery().text().toUtf8();
        sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
        return;
    }
    one->seen = true;
    one->value = sqlite3_value_dup(argv[0]);
}

void body::oneFinal(sqlite3_context* ctx)
{
    auto* one = static_cast<One*>(sqlite3_aggregate_context(ctx, 0));
    if (one && one->seen && one->value) {
        sqlite3_result_value(ctx, one->value);
        sqlite3_value_free(one->value);
    } else {
        sqlite3_result_null(ctx);
    }
}

namespace {

// SUM and AVG of NUMBERs, exact: whole numbers add up in 64 bits until they
// overflow or a fraction arrives, then in decimal.
struct Sum {
    qint64 count;
    qint64 whole;
    Decimal* exact;
};

} // namespace

void body::sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(ctx, sizeof(Sum)));
        if (!sum)
            throw std::bad_alloc();
        if (isNull(argv[0]))
            return;
        ++sum->count;
        // INTEGERs add in 64 bits until a fraction or an overflow arrives. Adding 1 to the largest
        // qint64 overflows, so from that row on the total is kept in decimal.
        if (!sum->exact && sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
            qint64 next = 0;
            if (!__builtin_add_overflow(sum->whole, sqlite3_value_int64(argv[0]), &next)) {
                sum->whole = next;
                return;
            }
        }
        // The decimal total starts from the whole sum so far. It is owned by the context until the
        // final step deletes it.
        if (!sum->exact)
            sum->exact = new Decimal(val::fromInteger(sum->whole));
        *sum->exact = val::added(*sum->exact, number(argv[0]));
    });
}

namespace {

void sumFinal(sqlite3_context* ctx, bool average)
{
    auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(ctx, 0));
    guarded(ctx, [&] {
        // count covers only non-null rows, so empty or all-null input gives NULL.
        if (!sum || sum->count == 0) {
            sqlite3_result_null(ctx);
            return;
        }
        const Decimal total = sum->exact ? *sum->exact : val::fromInteger(sum->whole);
        resultNumber(ctx, average ? val::divided(total, val::fromInteger(sum->count)) : total);
    });
    if (sum)
        delete sum->exact;
}

} // namespace

void body::sumTotal(sqlite3_context* ctx) { sumFinal(ctx, false); }
void body::sumAverage(sqlite3_context* ctx) { sumFinal(ctx, true); }

// ---------------------------------------------------------------- sequences

// ora_nextval(sequence, place): one value per row however many places of the
// statement name it. SQLite evaluates each place once per row, so a place
// that asks a second time belongs to the next row.
ORA_FN(fnNextval)
{
    auto* session = static_cast<Session*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        const qint64 id = sqlite3_value_int64(argv[0]);
        const int place = sqlite3_value_int(argv[1]);
        QSet<int>& places = session->rowPlaces[id];
        // Inside one row, the sequence is already advanced and this place has not asked yet, so it
        // gets the row's value. With places 1 and 2: in row one, place 1 advances to 10 and place
        // 2 gets 10. In row two, place 1 is already in the set, so it advances to 11 and the set
        // restarts as {1}.
        if (session->advanced.contains(id) && !places.contains(place)) {
            places.insert(place);
            sqlite3_result_int64(ctx, session->currval.value(id));
            return;
        }
        places = {place};
        // Both statements are prepared on first use and reused for the rest of the session.
        if (!session->readSequence)
            session->readSequence = lite::Statement(
                session->db, "SELECT s.next_value, s.last_number, s.increment_by, s.min_value, s.max_value,"
                             " s.cycle_flag, s.cache_size, o.name FROM _ora_sequences s"
                             " JOIN _ora_objects o ON o.id = s.id WHERE s.id = ?1");
        if (!session->writeSequence)
            session->writeSequence = lite::Statement(
                session->db, "UPDATE _ora_sequences SET next_value = ?2, last_number = ?3 WHERE id = ?1");
        lite::Statement& read = session->readSequence;
        read.bind(1, id);
        if (!read.step()) {
            read.reset();
            throw err::sequenceNotFound();
        }
        qint64 value = read.integer(0);
        qint64 last = read.integer(1);
        const qint64 increment = read.integer(2);
        const qint64 minValue = read.integer(3);
        const bool hasMax = !read.isNull(4);
        const qint64 maxValue = read.integer(4);
        const bool cycle = read.text(5) == QLatin1String("Y");
        const qint64 cache = std::max<qint64>(read.integer(6), 1);
        const QString name = read.text(7);
        read.reset();
        // Past its bound, a cycling sequence restarts at its minimum (or, when descending, at its
        // maximum, or -1 if it has none); a sequence that does not cycle fails.
        if (increment > 0 && hasMax && value > maxValue) {
            if (!cycle)
                throw err::sequenceExceedsMax(name);
            value = minValue;
            last = value;
        }
        if (increment < 0 && value < minValue) {
            if (!cycle)
                throw err::sequenceBelowMin(name);
            value = hasMax ? maxValue : -1;
            last = value;
        }
        const qint64 next = value + increment;
        // last marks the end of the cached block: once value reaches it, a new block of cache
        // increments is reserved. With value 1, last 1, increment 1 and cache 20, next becomes 2
        // and last becomes 21.
        if ((increment > 0 && value >= last) || (increment < 0 && value <= last))
            last = value + increment * cache;
        lite::Statement& write = session->writeSequence;
        write.bind(1, id);
        write.bind(2, next);
        write.bind(3, last);
        write.step();
        write.reset();
        // The value becomes CURRVAL, and the sequence is marked as advanced by the running
        // statement, with the values just written.
        session->currval.insert(id, value);
        session->advanced.insert(id);
        session->advancedValues.insert(id, {next, last});
        sqlite3_result_int64(ctx, value);
    });
}

ORA_FN(fnCurrval)
{
    auto* session = static_cast<Session*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        const qint64 id = sqlite3_value_int64(argv[0]);
        auto it = session->currval.find(id);
        if (it == session->currval.end())
            throw err::currvalNotDefined(text(argv[1]));
        sqlite3_result_int64(ctx, *it);
    });
}

} // namespace ora
