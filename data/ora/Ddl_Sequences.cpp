/*
 * Reads CREATE SEQUENCE and ALTER SEQUENCE statements from the parser's tokens into a Sequence
 * value, checks its bounds and start, and hands it to the catalog. sequenceOption reads the
 * options both statements share, and bigInteger reads their optionally signed numbers.
 * createSequence fills the defaults for minimum, maximum and start only after the whole option
 * list is read, because they depend on the increment, which may come anywhere in the list.
 * alterSequence works on a copy of the catalog's sequence, refreshes its counters from the
 * _ora_sequences row, and then applies RESTART and the shared options.
 */
#include "data/ora/Ddl_Runner.h"

#include <limits>

namespace ora::ddl {

// ---------------------------------------------------------------- sequences

// One of the options CREATE and ALTER SEQUENCE share, read into q. False
// when the next word starts none of them. `minimum` says whether MINVALUE
// (true) or NOMINVALUE (false) was given.
bool Runner::sequenceOption(Sequence& q, std::optional<bool>& minimum)
{
    // A zero increment is refused; a negative one makes the sequence count down, which changes the
    // defaults chosen later.
    if (p.acceptWord("INCREMENT")) {
        p.expectWord("BY", err::missingBy);
        q.increment = bigInteger();
        if (q.increment == 0)
            throw err::incrementNotNonZero();
    } else if (p.acceptWord("MAXVALUE")) {
        q.maxValue = bigInteger();
        q.hasMax = true;
    } else if (p.acceptWord("MINVALUE")) {
        q.minValue = bigInteger();
        minimum = true;
    } else if (p.acceptWord("NOMAXVALUE")) {
        q.hasMax = false;
    } else if (p.acceptWord("NOMINVALUE")) {
        minimum = false;
    } else if (p.acceptWord("CACHE")) {
        // A CACHE below 2 is refused, while NOCACHE below stores 0.
        q.cache = int(bigInteger());
        if (q.cache < 2)
            throw err::cacheTooSmall();
    } else if (p.acceptWord("NOCACHE")) {
        q.cache = 0;
    } else if (p.acceptWord("ORDER")) {
        q.ordered = true;
    } else if (p.acceptWord("NOORDER")) {
        q.ordered = false;
    } else if (p.acceptWord("CYCLE")) {
        q.cycle = true;
    } else if (p.acceptWord("NOCYCLE")) {
        q.cycle = false;
    } else if (p.acceptWord("KEEP") || p.acceptWord("NOKEEP") || p.acceptWord("SCALE") ||
               p.acceptWord("NOSCALE") || p.acceptWord("GLOBAL") || p.acceptWord("SESSION")) {
    } else {
        // The unread word stays in the parser, so each caller picks the error it raises.
        return false;
    }
    return true;
}

qint64 Runner::defaultMinimum(const Sequence& q)
{
    // Ascending sequences default to a minimum of 1. Descending ones default to half of qint64's
    // smallest value.
    return q.increment > 0 ? 1 : std::numeric_limits<qint64>::min() / 2;
}

void Runner::createSequence()
{
    const QString name = objectName(err::missingIdentifier);
    Sequence q;
    q.name = name;
    // The MINVALUE/NOMINVALUE choice is kept apart from q.minValue, so the default can be applied
    // after the increment is known.
    std::optional<bool> minimum;
    std::optional<qint64> start;
    while (!p.atEnd()) {
        if (p.acceptWord("START")) {
            p.expectWord("WITH", err::missingKeyword);
            start = bigInteger();
        } else if (!sequenceOption(q, minimum)) {
            throw err::missingOrInvalidOption();
        }
    }
    if (minimum != true)
        q.minValue = defaultMinimum(q);
    // A descending sequence without MAXVALUE gets -1 as its maximum. For INCREMENT BY -1 alone
    // this gives min = qint64 min / 2, max = -1, and start = -1.
    if (q.increment < 0 && !q.hasMax) {
        q.hasMax = true;
        q.maxValue = -1;
    }
    // The start defaults to the low end when ascending and the high end when descending. For
    // example, INCREMENT BY 5 alone starts at 1.
    if (!start)
        start = q.increment > 0 ? q.minValue : q.maxValue;
    // MINVALUE 5 MAXVALUE 5 fails here, because the maximum must lie strictly above the minimum.
    if (q.hasMax && q.maxValue <= q.minValue)
        throw err::minNotBelowMax();
    if (*start < q.minValue)
        throw err::startBelowMin();
    if (q.hasMax && *start > q.maxValue)
        throw err::startAboveMax();
    // The name is checked only after every option error has had its chance.
    checkNewObjectName(name);
    q.id = catalog.newId();
    // Both counters begin at the start value.
    q.nextValue = *start;
    q.lastNumber = *start;
    catalog.saveSequence(q);
}

qint64 Runner::bigInteger()
{
    // A plus sign is looked for only when no minus came, so "- 7" reads as -7 and "+ 7" as 7.
    const bool negative = p.acceptSymbol("-");
    if (!negative)
        p.acceptSymbol("+");
    const Token& t = p.peek();
    if (t.kind != Tok::Number)
        throw err::missingOrInvalidOption();
    p.next();
    bool ok = false;
    // toLongLong fails on a number too large for qint64.
    qint64 v = t.text.toLongLong(&ok);
    if (!ok) {
        // larger than this layer keeps: the largest value it can hold
        v = std::numeric_limits<qint64>::max() / 2;
    }
    return negative ? -v : v;
}

void Runner::alterSequence()
{
    const QString name = objectName(err::sequenceNotFound);
    Sequence* found = catalog.sequence(name);
    if (!found)
        throw err::sequenceNotFound();
    // All changes go to this copy. The catalog sees them only at saveSequence, so a throw leaves
    // the stored sequence as it was.
    Sequence q = *found;
    {
        // When the row exists, its counters replace those of the catalog copy; otherwise the
        // copy's values stay.
        lite::Statement s(ctx.db, "SELECT next_value, last_number FROM _ora_sequences WHERE id = ?1");
        s.bind(1, q.id);
        if (s.step()) {
            q.nextValue = s.integer(0);
            q.lastNumber = s.integer(1);
        }
    }
    // Set on the first token, so a bare ALTER SEQUENCE s reaches noSequenceOptions after the loop.
    bool any = false;
    std::optional<bool> minimum;
    while (!p.atEnd()) {
        any = true;
        if (p.acceptWord("RESTART")) {
            if (p.acceptWord("START")) {
                p.expectWord("WITH", err::missingKeyword);
                q.nextValue = bigInteger();
            } else {
                // RESTART alone goes back to q.minValue as it stands at this point of the option
                // list.
                q.nextValue = q.minValue;
            }
            q.lastNumber = q.nextValue;
        } else if (p.peek().word("START")) {
            throw err::cannotAlterStart();
        } else if (!sequenceOption(q, minimum)) {
            throw err::missingOrInvalidOption();
        }
    }
    // Only NOMINVALUE resets the minimum. When neither word is given, the stored minimum stays,
    // unlike in createSequence.
    if (minimum == false)
        q.minValue = defaultMinimum(q);
    if (!any)
        throw err::noSequenceOptions();
    if (q.hasMax && q.maxValue <= q.minValue)
        throw err::minNotBelowMax();
    catalog.saveSequence(q);
}

} // namespace ora::ddl
