/*
 * Declares the C callbacks that SQLite calls for the engine's functions. Every scalar body has
 * SQLite's scalar signature of context, argument count and argument array, so the function table
 * can hold each one as a single Body pointer. Aggregates are split into a step called once per row
 * and a final called once per group, and the table pairs them.
 */
#pragma once
// The C bodies of the engine's SQL functions, defined by concern in
// Functions_Conversion.cpp, Functions_Text.cpp, Functions_Number.cpp,
// Functions_Date.cpp and Functions_Aggregate.cpp (aggregates and sequences),
// and named by the function table (Function_Table.cpp), which registers them.
// Private to data/ora.

#include "data/ora/Sqlite.h"

namespace ora::body {

// Registered as ora_num with one argument: text to NUMBER.
void fnNum(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnDate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Registered with a variable argument count (-1), as are the other bodies whose table row gives
// -1, so the body itself reads the optional format arguments.
void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Takes the literal's text and a flag: 0 for DATE '...' and 1 for TIMESTAMP '...'.
void fnDateLiteral(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnText(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Chosen for TO_CHAR when the first argument is a DATE; fnNumberText serves NUMBERs.
void fnDateText(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnNumberText(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Takes six arguments and returns the value checked and shaped for its target column.
void fnPut(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnLower(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnInitcap(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnLength(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnLengthb(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Serves LTRIM, RTRIM and the three TRIM forms. The side comes last (0 both, 1 leading, 2
// trailing), and the character set defaults to a blank.
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnRpad(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnTranslate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnChr(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnAscii(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnPadChar(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Reached only through the TRUNC and ROUND rows for a DATE first argument; other calls go to
// fnTrunc and fnRound.
void fnRoundDate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnTruncDate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnSub(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnMul(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnMod(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnFloor(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnCeil(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnExp(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnNeg(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnCompare(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnAbs(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnSign(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnSqrt(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnLn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnPower(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// fnSysdate and fnSystimestamp are registered as not deterministic, so SQLite does not treat their
// results as fixed for the same arguments.
void fnSysdate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnSystimestamp(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnAddMonths(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnLastDay(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnMonthsBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Takes the sequence id and its place in the statement. fnCurrval takes the id and the name used
// in its error.
void fnNextval(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnCurrval(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// fnGreatest and fnLeast serve only calls whose first argument is a NUMBER; other types use
// SQLite's max and min.
void fnGreatest(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnLeast(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Gives a NUMBER a key whose byte order is its numeric order, for ORDER BY.
void fnSortKey(sqlite3_context* ctx, int argc, sqlite3_value** argv);

// The aggregates: a scalar subquery's single value, and exact SUM and AVG.
void oneStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// Ends a scalar subquery, raising ORA-01427 when more than one row arrived.
void oneFinal(sqlite3_context* ctx);
// sumStep is shared by SUM and AVG; sumTotal and sumAverage are the two finals over the same
// state.
void sumStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void sumTotal(sqlite3_context* ctx);
void sumAverage(sqlite3_context* ctx);
// MIN and MAX of NUMBERs in Oracle's order.
void minStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void maxStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// The single final for both MIN and MAX, whose steps keep the extreme value in Oracle's NUMBER
// order.
void extremeLast(sqlite3_context* ctx);

} // namespace ora::body
