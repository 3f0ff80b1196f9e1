#pragma once
// The SQL functions of the engine, in one table, as SQLite keeps its built-in
// functions in one array. A row gives a function's Oracle name, how many
// arguments it takes and how each is converted, the type of its result, and
// the SQLite function a call becomes, with the C body behind it when that
// function is the engine's own. Three readers share it: the compiler
// translates calls from it, refuses from it the functions Oracle has and the
// engine lacks, and the connection registers the bodies from it.
//
// To add a function: write its body in the Functions_*.cpp file of its
// concern, declare it in Function_Bodies.h, and add its row to
// Function_Table.cpp.

#include "data/ora/Sqlite.h"

#include <QString>
#include <span>

namespace ora {

// How the compiler translates a call of the function.
enum class Form : unsigned char {
    Plain,      // from the row alone: arity, conversions, result, SQLite function
    Group,      // COUNT, SUM, AVG, MIN, MAX: a group function (*, DISTINCT, grouping)
    Nvl2,       // these have their own code in the compiler
    Decode,
    ToChar,
    Cast,
    Refused,    // Oracle's, not implemented here: ORA-03001
    Helper,     // no Oracle name: only the translated SQL calls it
};

// The type of a call's result.
enum class Returns : unsigned char {
    Number,
    Text,
    Date,
    First,        // the first argument's
    FirstKnown,   // the first argument's that is not a bare NULL
};

// The type of the first argument of the calls a row serves.
enum class Operand : unsigned char { Any, Number, Date };

using Body = void (*)(sqlite3_context*, int, sqlite3_value**);
using Final = void (*)(sqlite3_context*);

struct SqlFunction {
    const char* name = nullptr;       // Oracle's name, upper case; null for a helper
    Form form = Form::Plain;
    int minArgs = 0;
    int maxArgs = 0;
    // How each argument is passed, one letter per argument; the last letter
    // serves all the arguments after it:
    //   N  converted to NUMBER (a DATE is refused)
    //   T  converted to text
    //   D  converted to DATE (a NUMBER is refused)
    //   S  converted to the result's type
    //   R  as written
    //   n  as written, but a DATE is refused as by N
    //   x  compiled (names checked) but not passed
    const char* args = "";
    Returns result = Returns::Text;
    const char* sqlite = nullptr;     // the SQLite function a call becomes
    int sqliteArgs = -1;              // its number of arguments as registered; -1: any
    Body body = nullptr;              // the engine's body (an aggregate's step); null for SQLite's own
    Final final = nullptr;            // an aggregate's last step; null for a scalar
    bool deterministic = true;        // registered as SQLITE_DETERMINISTIC
    Operand forFirst = Operand::Any;  // serves calls whose first argument is of this type; the next row,
                                      // of the same name and arity, the others
    bool oneIsItself = false;         // a call with one argument is that argument
    bool star = false;                // takes * for its argument (COUNT(*))
    const char* omitted = nullptr;    // the SQL passed for an optional argument left out
    const char* appended = nullptr;   // SQL passed after the arguments
};

// Every row, in the table's order.
std::span<const SqlFunction> functionTable();

// The row of an Oracle function by its upper-case name (the first of the
// rows that split on the first argument's type), or null when Oracle has no
// such function here.
const SqlFunction* findFunction(const QString& name);

// Whether `name` is one of Oracle's group functions.
bool isGroupFunction(const QString& name);

} // namespace ora
