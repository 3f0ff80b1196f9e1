#include "data/ora/Function_Table.h"

#include "data/ora/Function_Bodies.h"

#include <QHash>

namespace ora {

namespace {

using namespace body;
using R = Returns;

// A function translated from its row alone.
constexpr SqlFunction fn(const char* name, int minArgs, int maxArgs, const char* args, Returns result,
                         const char* sqlite, int sqliteArgs, Body body)
{
    SqlFunction f;
    f.name = name;
    f.minArgs = minArgs;
    f.maxArgs = maxArgs;
    f.args = args;
    f.result = result;
    f.sqlite = sqlite;
    f.sqliteArgs = sqliteArgs;
    f.body = body;
    return f;
}

// The row serving calls whose first argument is of type `first`; the row
// after it, of the same name and arity, serves the others.
constexpr SqlFunction forFirst(Operand first, SqlFunction f)
{
    f.forFirst = first;
    return f;
}

// A function whose single argument is the call itself.
constexpr SqlFunction oneIsItself(SqlFunction f)
{
    f.oneIsItself = true;
    return f;
}

// LTRIM, RTRIM and TRIM's three forms: one body, the set of characters
// blank when left out, the side to trim (0 both, 1 leading, 2 trailing)
// passed last.
constexpr SqlFunction trim(const char* name, const char* side)
{
    SqlFunction f = fn(name, 1, 2, "T", R::Text, "ora_trim", 3, fnTrim);
    f.omitted = "' '";
    f.appended = side;
    return f;
}

// A function whose translation is the compiler's own code.
constexpr SqlFunction own(const char* name, Form form, int minArgs, int maxArgs)
{
    SqlFunction f;
    f.name = name;
    f.form = form;
    f.minArgs = minArgs;
    f.maxArgs = maxArgs;
    return f;
}

// A group function: one argument, or * where `star`. The engine's own are
// registered as SQLite registers its aggregates, without
// SQLITE_DETERMINISTIC.
constexpr SqlFunction group(const char* name, const char* args, Returns result, const char* sqlite,
                            Body step = nullptr, Final final = nullptr)
{
    SqlFunction f = fn(name, 1, 1, args, result, sqlite, 1, step);
    f.form = Form::Group;
    f.final = final;
    f.deterministic = false;
    return f;
}

constexpr SqlFunction star(SqlFunction f)
{
    f.star = true;
    return f;
}

// Oracle's, and not implemented here.
constexpr SqlFunction refused(const char* name)
{
    SqlFunction f;
    f.name = name;
    f.form = Form::Refused;
    return f;
}

// A function only the translated SQL calls.
constexpr SqlFunction helper(const char* sqlite, int sqliteArgs, Body body, bool deterministic = true)
{
    SqlFunction f;
    f.form = Form::Helper;
    f.sqlite = sqlite;
    f.sqliteArgs = sqliteArgs;
    f.body = body;
    f.deterministic = deterministic;
    return f;
}

// An aggregate only the translated SQL calls, registered as the group
// functions are.
constexpr SqlFunction aggregate(const char* sqlite, Body step, Final final)
{
    SqlFunction f = helper(sqlite, 1, step, false);
    f.final = final;
    return f;
}

constexpr SqlFunction table[] = {
    // ------------------------------------------------------------- texts
    fn("UPPER", 1, 1, "T", R::Text, "ora_upper", 1, fnUpper),
    fn("LOWER", 1, 1, "T", R::Text, "ora_lower", 1, fnLower),
    fn("INITCAP", 1, 1, "T", R::Text, "ora_initcap", 1, fnInitcap),
    fn("SUBSTR", 2, 3, "TNN", R::Text, "ora_substr", -1, fnSubstr),
    fn("INSTR", 2, 4, "TTN", R::Number, "ora_instr", -1, fnInstr),
    fn("LENGTH", 1, 1, "T", R::Number, "ora_length", 1, fnLength),
    fn("LENGTHB", 1, 1, "T", R::Number, "ora_lengthb", 1, fnLengthb),
    trim("LTRIM", "1"),
    trim("RTRIM", "2"),
    trim("TRIM_BOTH", "0"),         // TRIM([BOTH|LEADING|TRAILING] [set FROM] s), as the parser names it
    trim("TRIM_LEADING", "1"),
    trim("TRIM_TRAILING", "2"),
    fn("LPAD", 2, 3, "TNT", R::Text, "ora_lpad", -1, fnLpad),
    fn("RPAD", 2, 3, "TNT", R::Text, "ora_rpad", -1, fnRpad),
    fn("REPLACE", 2, 3, "T", R::Text, "ora_replace", -1, fnReplace),
    fn("TRANSLATE", 3, 3, "T", R::Text, "ora_translate", 3, fnTranslate),
    fn("CONCAT", 2, 2, "T", R::Text, "ora_concat", -1, fnConcat),
    fn("CHR", 1, 1, "N", R::Text, "ora_chr", 1, fnChr),
    fn("ASCII", 1, 1, "T", R::Number, "ora_ascii", 1, fnAscii),

    // ------------------------------------------------------- conversions
    own("TO_CHAR", Form::ToChar, 1, 3),     // by the first argument's type: ora_date_text, ora_number_text
    fn("TO_DATE", 1, 3, "TTx", R::Date, "ora_to_date", -1, fnToDate),
    fn("TO_NUMBER", 1, 3, "nTx", R::Number, "ora_to_number", -1, fnToNumber),
    own("CAST", Form::Cast, 1, 1),          // CAST(x AS type): its grammar gives it its argument

    // ----------------------------------------------------------- numbers
    forFirst(Operand::Date, fn("TRUNC", 1, 2, "RT", R::Date, "ora_trunc_date", -1, fnTruncDate)),
    fn("TRUNC", 1, 2, "N", R::Number, "ora_trunc", -1, fnTrunc),
    forFirst(Operand::Date, fn("ROUND", 1, 2, "RT", R::Date, "ora_round_date", -1, fnRoundDate)),
    fn("ROUND", 1, 2, "N", R::Number, "ora_round", -1, fnRound),
    fn("ABS", 1, 1, "N", R::Number, "ora_abs", 1, fnAbs),
    fn("SIGN", 1, 1, "N", R::Number, "ora_sign", 1, fnSign),
    fn("FLOOR", 1, 1, "N", R::Number, "ora_floor", 1, fnFloor),
    fn("CEIL", 1, 1, "N", R::Number, "ora_ceil", 1, fnCeil),
    fn("SQRT", 1, 1, "N", R::Number, "ora_sqrt", 1, fnSqrt),
    fn("EXP", 1, 1, "N", R::Number, "ora_exp", 1, fnExp),
    fn("LN", 1, 1, "N", R::Number, "ora_ln", 1, fnLn),
    fn("MOD", 2, 2, "N", R::Number, "ora_mod", 2, fnMod),
    fn("POWER", 2, 2, "N", R::Number, "ora_power", 2, fnPower),
    forFirst(Operand::Number, oneIsItself(fn("GREATEST", 1, 255, "S", R::First, "ora_greatest", -1, fnGreatest))),
    oneIsItself(fn("GREATEST", 1, 255, "S", R::First, "max", -1, nullptr)),
    forFirst(Operand::Number, oneIsItself(fn("LEAST", 1, 255, "S", R::First, "ora_least", -1, fnLeast))),
    oneIsItself(fn("LEAST", 1, 255, "S", R::First, "min", -1, nullptr)),

    // ------------------------------------------------------------- dates
    fn("ADD_MONTHS", 2, 2, "DN", R::Date, "ora_add_months", 2, fnAddMonths),
    fn("LAST_DAY", 1, 1, "D", R::Date, "ora_last_day", 1, fnLastDay),
    fn("MONTHS_BETWEEN", 2, 2, "D", R::Number, "ora_months_between", 2, fnMonthsBetween),

    // ------------------------------------------------------------- nulls
    fn("NVL", 2, 2, "RS", R::FirstKnown, "coalesce", -1, nullptr),
    own("NVL2", Form::Nvl2, 3, 3),
    oneIsItself(fn("COALESCE", 1, 255, "S", R::FirstKnown, "coalesce", -1, nullptr)),
    own("DECODE", Form::Decode, 3, 255),

    // --------------------------------------------------- group functions
    star(group("COUNT", "R", R::Number, "count")),
    group("SUM", "N", R::Number, "ora_sum", sumStep, sumTotal),
    group("AVG", "N", R::Number, "ora_avg", sumStep, sumAverage),
    forFirst(Operand::Number, group("MIN", "R", R::First, "ora_min", minStep, extremeLast)),
    group("MIN", "R", R::First, "min"),
    forFirst(Operand::Number, group("MAX", "R", R::First, "ora_max", maxStep, extremeLast)),
    group("MAX", "R", R::First, "max"),

    // ----------------------------------------- Oracle's, not implemented
    refused("LISTAGG"), refused("REGEXP_LIKE"), refused("REGEXP_SUBSTR"), refused("REGEXP_REPLACE"),
    refused("REGEXP_INSTR"), refused("REGEXP_COUNT"), refused("STDDEV"), refused("VARIANCE"),
    refused("MEDIAN"), refused("ROW_NUMBER"), refused("RANK"), refused("DENSE_RANK"), refused("LAG"),
    refused("LEAD"), refused("NEXT_DAY"), refused("TO_TIMESTAMP"), refused("TO_CLOB"),
    refused("DBMS_RANDOM"), refused("SYS_GUID"), refused("EXTRACT"), refused("NULLIF"),
    refused("WIDTH_BUCKET"), refused("XMLAGG"), refused("SOUNDEX"), refused("NUMTODSINTERVAL"),
    refused("NUMTOYMINTERVAL"), refused("BITAND"), refused("LOG"), refused("COSH"), refused("SIN"),
    refused("COS"), refused("TAN"),

    // ---------------------------------- helpers of the translated SQL
    helper("ora_num", 1, fnNum),                    // text to NUMBER
    helper("ora_date", 1, fnDate),                  // text in the session's format to DATE
    helper("ora_date_literal", 2, fnDateLiteral),   // DATE '...' (0) and TIMESTAMP '...' (1)
    helper("ora_text", 1, fnText),                  // NUMBER or text to text
    helper("ora_date_text", -1, fnDateText),        // DATE to text, in a format or the session's
    helper("ora_number_text", -1, fnNumberText),    // NUMBER to text, in a format or none
    helper("ora_put", 6, fnPut),                    // a value checked and shaped for its column
    helper("ora_padchar", 2, fnPadChar),            // a text blank-padded to a CHAR column's length
    helper("ora_neg", 1, fnNeg),                    // the arithmetic of NUMBERs
    helper("ora_add", 2, fnAdd),
    helper("ora_sub", 2, fnSub),
    helper("ora_mul", 2, fnMul),
    helper("ora_div", 2, fnDiv),
    helper("ora_compare", 2, fnCompare),            // the order of two NUMBERs: -1, 0, 1
    helper("ora_sort_key", 1, fnSortKey),           // a NUMBER's key in byte order, for ORDER BY
    helper("ora_date_add", 2, fnDateAdd),           // DATE + days
    helper("ora_date_diff", 2, fnDateDiff),         // DATE - DATE, in days
    helper("ora_sysdate", 0, fnSysdate, false),
    helper("ora_systimestamp", 0, fnSystimestamp, false),
    helper("ora_nextval", 2, fnNextval, false),     // sequence id, its place in the statement
    helper("ora_currval", 2, fnCurrval, false),     // sequence id, its name for the error
    aggregate("ora_one", oneStep, oneFinal),         // a scalar subquery's single row (ORA-01427)
};

} // namespace

std::span<const SqlFunction> functionTable()
{
    return table;
}

const SqlFunction* findFunction(const QString& name)
{
    static const QHash<QString, const SqlFunction*> byName = [] {
        QHash<QString, const SqlFunction*> names;
        for (const SqlFunction& f : table)
            if (f.name && !names.contains(QLatin1String(f.name)))
                names.insert(QLatin1String(f.name), &f);
        return names;
    }();
    return byName.value(name, nullptr);
}

bool isGroupFunction(const QString& name)
{
    const SqlFunction* f = findFunction(name);
    return f && f->form == Form::Group;
}

} // namespace ora
