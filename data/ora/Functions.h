#pragma once
// The SQL functions the translated statements call: type conversions and
// column checks that raise Oracle's errors, and Oracle's scalar functions
// with Oracle's rules (the empty text is null, decimal rounding, dates in the
// session's format).

#include "data/ora/Sqlite.h"
#include "data/ora/Values.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace ora {

// Target kinds of the column check function.
enum class Put { Varchar2 = 1, Char = 2, Number = 3, Float = 4, Date = 5, Timestamp = 6, Clob = 7 };

// What the functions need of the connection: the schema owner and the
// session's sequence values.
struct Session {
    sqlite3* db = nullptr;
    QString owner;
    QHash<qint64, qint64> currval;        // CURRVAL of each sequence used in this session
    QSet<qint64> advanced;                // sequences advanced by the running statement
    QHash<qint64, std::pair<qint64, qint64>> advancedValues;   // id -> (next_value, last_number)
    // The places of a statement that named a sequence's NEXTVAL and got the
    // current row's value: a place asking again starts the next row.
    QHash<qint64, QSet<int>> rowPlaces;
    lite::Statement readSequence;
    lite::Statement writeSequence;
};

// Registers on `db` every body the function table (Function_Table.h) names,
// each with `session` for its user data.
void registerFunctions(sqlite3* db, Session* session);

// A NUMBER in its stored form (val::Form), rounded to 38 significant digits:
// as a function's result, as a bound parameter and as a literal of SQL text.
void resultNumber(sqlite3_context* ctx, const val::Decimal& d);
void bindNumber(lite::Statement& s, int index, const val::Decimal& d);
QString numberLiteral(const val::Decimal& d);

} // namespace ora
