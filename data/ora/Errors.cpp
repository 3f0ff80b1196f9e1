/*
 * Builds every ora::Error the database raises by routing each named helper through make, which
 * adds the zero-padded code prefix, so every Error reaches its constructor already holding its
 * final message. The Error constructor is defined here too and derives the UTF-8 copy that what()
 * returns. Fixed messages come from the ORA_TEXT macro. Messages that carry a name, path or number
 * are built with QString::arg before make sees them.
 */
#include "data/ora/Errors.h"

namespace ora {

// Members are initialised in declaration order (code_, text_, utf8_), so utf8_ is built from text_
// after the move has filled it. If utf8_ were declared before text_, it would read text_ before it
// is constructed. what() returns utf8_.constData(), which points into this object and is valid
// only while the Error lives.
Error::Error(int code, QString text) : code_(code), text_(std::move(text)), utf8_(text_.toUtf8()) {}

namespace err {

Error make(int code, const QString& text)
{
    // arg(code, 5, 10, '0') writes the code in decimal, left-padded with zeros to at least five
    // digits. So 1 gives "ORA-00001: ", 942 gives "ORA-00942: ", and 12899 stays "ORA-12899: ".
    // The width is a minimum, so a longer code prints in full. text follows unchanged, so callers
    // pass only the message body.
    return Error(code, QStringLiteral("ORA-%1: ").arg(code, 5, 10, QLatin1Char('0')) + text);
}

QString quoted(const QString& name)
{
    // Wraps the name in double quotes and changes nothing inside it, so quoted("ORDERS") gives
    // "ORDERS" with its case kept as passed.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString columnPath(const QString& owner, const QString& table, const QString& column)
{
    // Quotes each part separately and joins them with dots. Owner APP, table ORDERS and column ID
    // give "APP"."ORDERS"."ID", which cannotInsertNull then shows as ORA-01400: cannot insert NULL
    // into ("APP"."ORDERS"."ID").
    return quoted(owner) + QLatin1Char('.') + quoted(table) + QLatin1Char('.') + quoted(column);
}

// Expands to a parameterless function returning make(code, text), so text must be a string literal
// for QStringLiteral. The name and empty parameter list must match a declaration in Errors.h, or
// that declaration has no definition and calls to it fail to link.
#define ORA_TEXT(function, code, text) \
    Error function() { return make(code, QStringLiteral(text)); }

Error uniqueViolated(const QString& owner, const QString& constraint)
{
    // The two-argument arg fills %1 and %2 in a single pass, so a percent sign inside owner is not
    // taken as a marker. Both names appear unquoted: APP and PK_ORDERS give "unique constraint
    // (APP.PK_ORDERS) violated".
    return make(1, QStringLiteral("unique constraint (%1.%2) violated").arg(owner, constraint));
}
// The fixed-text errors are only roughly sorted by code; their order has no effect, since each
// line defines an independent function.
ORA_TEXT(invalidStatement, 900, "invalid SQL statement")
ORA_TEXT(invalidCreate, 901, "invalid CREATE command")
ORA_TEXT(invalidDatatype, 902, "invalid datatype")
ORA_TEXT(invalidTableName, 903, "invalid table name")
Error invalidIdentifier(const QString& shown)
{
    // Uses concatenation rather than arg, so shown appears exactly as passed, including any
    // quotes. quoted("QTY") gives ORA-00904: "QTY": invalid identifier.
    return make(904, shown + QStringLiteral(": invalid identifier"));
}
ORA_TEXT(missingKeyword, 905, "missing keyword")
ORA_TEXT(missingLeftParen, 906, "missing left parenthesis")
ORA_TEXT(missingRightParen, 907, "missing right parenthesis")
ORA_TEXT(invalidArgumentCount, 909, "invalid number of arguments")
ORA_TEXT(lengthTooLong, 910, "specified length too long for its datatype")
ORA_TEXT(invalidCharacter, 911, "invalid character")
ORA_TEXT(tooManyValues, 913, "too many values")
ORA_TEXT(missingComma, 917, "missing comma")
ORA_TEXT(ambiguousColumn, 918, "column ambiguously defined")
ORA_TEXT(invalidRelationalOperator, 920, "invalid relational operator")
ORA_TEXT(unexpectedEnd, 921, "unexpected end of SQL command")
ORA_TEXT(missingOrInvalidOption, 922, "missing or invalid option")
ORA_TEXT(fromNotFound, 923, "FROM keyword not found where expected")
ORA_TEXT(missingBy, 924, "missing BY keyword")
ORA_TEXT(missingInto, 925, "missing INTO keyword")
ORA_TEXT(missingValues, 926, "missing VALUES keyword")
ORA_TEXT(missingEqualSign, 927, "missing equal sign")
ORA_TEXT(missingSelect, 928, "missing SELECT keyword")
ORA_TEXT(missingIdentifier, 931, "missing identifier")
Error inconsistentTypes(const QString& expected, const QString& got)
{
    // expected is placed first and got second. For example, inconsistentTypes("NUMBER", "DATE")
    // gives "inconsistent datatypes: expected NUMBER got DATE", so swapping the arguments swaps
    // the words.
    return make(932, QStringLiteral("inconsistent datatypes: expected %1 got %2").arg(expected, got));
}
ORA_TEXT(notProperlyEnded, 933, "SQL command not properly ended")
ORA_TEXT(groupFunctionNotAllowed, 934, "group function is not allowed here")
ORA_TEXT(missingExpression, 936, "missing expression")
ORA_TEXT(notSingleGroup, 937, "not a single-group group function")
ORA_TEXT(invalidAlter, 940, "invalid ALTER command")
ORA_TEXT(tableNotFound, 942, "table or view does not exist")
ORA_TEXT(notEnoughValues, 947, "not enough values")
ORA_TEXT(invalidDropOption, 950, "invalid DROP option")
ORA_TEXT(nameInUse, 955, "name is already used by an existing object")
ORA_TEXT(duplicateColumn, 957, "duplicate column name")
ORA_TEXT(missingOn, 969, "missing ON keyword")
ORA_TEXT(missingSet, 971, "missing SET keyword")
ORA_TEXT(identifierTooLong, 972, "identifier is too long")
ORA_TEXT(notGroupByExpression, 979, "not a GROUP BY expression")
ORA_TEXT(columnNotAllowed, 984, "column not allowed here")
ORA_TEXT(mustNameExpression, 998, "must name this expression with a column alias")
ORA_TEXT(invalidLogon, 1017, "invalid username/password; logon denied")
Error cannotInsertNull(const QString& path)
{
    // path goes inside the parentheses exactly as given, so it should already carry its quotes and
    // dots, as columnPath builds them.
    return make(1400, QStringLiteral("cannot insert NULL into (%1)").arg(path));
}
Error cannotUpdateToNull(const QString& path)
{
    // Same path form as cannotInsertNull, but with code 1407, and the path sits between "update ("
    // and ") to NULL".
    return make(1407, QStringLiteral("cannot update (%1) to NULL").arg(path));
}
ORA_TEXT(columnListIndexed, 1408, "such column list already indexed")
ORA_TEXT(indexNotFound, 1418, "specified index does not exist")
ORA_TEXT(numericOverflow, 1426, "numeric overflow")
ORA_TEXT(singleRowSubquery, 1427, "single-row subquery returns more than one row")
ORA_TEXT(setNeedsSubquery, 1767, "UPDATE ... SET expression must be a subquery")
Error argumentOutOfRange(const QString& shown)
{
    // The format itself supplies the single quotes, so callers pass the bare text: "13" gives
    // "argument '13' is out of range".
    return make(1428, QStringLiteral("argument '%1' is out of range").arg(shown));
}
ORA_TEXT(columnExists, 1430, "column being added already exists in table")
ORA_TEXT(precisionExceeded, 1438, "value larger than specified precision allowed for this column")
ORA_TEXT(mustBeEmptyToChangeType, 1439, "column to be modified must be empty to change datatype")
ORA_TEXT(mustBeEmptyToDecrease, 1440, "column to be modified must be empty to decrease precision or scale")
ORA_TEXT(cannotDecreaseLength, 1441, "cannot decrease column length because some value is too big")
ORA_TEXT(alreadyNotNull, 1442, "column to be modified to NOT NULL is already NOT NULL")
ORA_TEXT(containsNulls, 1449, "column contains NULL values; cannot alter to NOT NULL")
ORA_TEXT(alreadyNull, 1451, "column to be modified to NULL cannot be modified to NULL")
ORA_TEXT(uniqueIndexDuplicates, 1452, "cannot CREATE UNIQUE INDEX; duplicate keys found")
ORA_TEXT(divisorZero, 1476, "divisor is equal to zero")
ORA_TEXT(invalidNumber, 1722, "invalid number")
ORA_TEXT(missingDoubleQuote, 1740, "missing double quote in identifier")
ORA_TEXT(zeroLengthIdentifier, 1741, "illegal zero-length identifier")
ORA_TEXT(stringNotTerminated, 1756, "quoted string not properly terminated")
ORA_TEXT(tableMustBeEmpty, 1758, "table must be empty to add mandatory (NOT NULL) column")
ORA_TEXT(precisionOutOfRange, 1727, "numeric precision specifier is out of range (1 to 38)")
ORA_TEXT(scaleOutOfRange, 1728, "numeric scale specifier is out of range (-84 to 127)")
ORA_TEXT(invalidAlterTableOption, 1735, "invalid ALTER TABLE option")
ORA_TEXT(orderByItemNumber, 1785, "ORDER BY item must be the number of a SELECT-list expression")
ORA_TEXT(incorrectResultColumns, 1789, "query block has incorrect number of result columns")
ORA_TEXT(setOperandTypes, 1790, "expression must have same datatype as corresponding expression")
ORA_TEXT(notSelectedExpression, 1791, "not a SELECTed expression")
ORA_TEXT(dateFormatNotRecognized, 1821, "date format not recognized")
ORA_TEXT(pictureEndsBefore, 1830, "date format picture ends before converting entire input string")
ORA_TEXT(dateNotValidForMonth, 1839, "date not valid for month specified")
ORA_TEXT(inputTooShort, 1840, "input value not long enough for date format")
ORA_TEXT(yearOutOfRange, 1841, "(full) year must be between -4713 and +9999, and not be 0")
ORA_TEXT(notValidMonth, 1843, "not a valid month")
ORA_TEXT(dayOfMonthRange, 1847, "day of month must be between 1 and last day of month")
ORA_TEXT(hourRange, 1850, "hour must be between 0 and 23")
ORA_TEXT(minuteRange, 1851, "minutes must be between 0 and 59")
ORA_TEXT(secondRange, 1852, "seconds must be between 0 and 59")
ORA_TEXT(nonNumericCharacter, 1858, "a non-numeric character was found where a numeric was expected")
ORA_TEXT(literalDoesNotMatch, 1861, "literal does not match format string")
ORA_TEXT(onlyOnePrimaryKey, 2260, "table can have only one primary key")
ORA_TEXT(keyAlreadyExists, 2261, "such unique or primary key already exists in the table")
ORA_TEXT(constraintNameInUse, 2264, "name already used by an existing constraint")
ORA_TEXT(sequenceNotAllowed, 2287, "sequence number not allowed here")
ORA_TEXT(sequenceNotFound, 2289, "sequence does not exist")
Error checkViolated(const QString& owner, const QString& constraint)
{
    return make(2290, QStringLiteral("check constraint (%1.%2) violated").arg(owner, constraint));
}
Error cannotValidateCheck(const QString& owner, const QString& constraint)
{
    // Like uniqueViolated, the cannotValidate and cannotEnable messages show an unquoted
    // OWNER.CONSTRAINT pair in parentheses. They differ only in code and in the wording after the
    // dash.
    return make(2293, QStringLiteral("cannot validate (%1.%2) - check constraint violated").arg(owner, constraint));
}
Error cannotEnableNulls(const QString& owner, const QString& constraint)
{
    return make(2296, QStringLiteral("cannot enable (%1.%2) - null values found").arg(owner, constraint));
}
Error cannotValidateUnique(const QString& owner, const QString& constraint)
{
    return make(2299, QStringLiteral("cannot validate (%1.%2) - duplicate keys found").arg(owner, constraint));
}
ORA_TEXT(indexEnforcesKey, 2429, "cannot drop index used for enforcement of unique/primary key")
Error cannotValidatePrimaryKey(const QString& owner, const QString& constraint)
{
    return make(2437, QStringLiteral("cannot validate (%1.%2) - primary key violated").arg(owner, constraint));
}
ORA_TEXT(noPrimaryKeyToDrop, 2441, "Cannot drop nonexistent primary key")
ORA_TEXT(constraintNotFound, 2443, "Cannot drop constraint  - nonexistent constraint")
ORA_TEXT(unimplemented, 3001, "unimplemented feature")
ORA_TEXT(resourceBusy, 54, "resource busy and acquire with NOWAIT specified or timeout expired")
Error internal(const QString& arguments)
{
    // arguments is appended raw after the fixed prefix, with no brackets or separators added, so
    // the caller formats the whole argument list.
    return make(600, QStringLiteral("internal error code, arguments: ") + arguments);
}
Error fileVerification(const QString& path)
{
    // path is inserted without quotes, unlike cannotCreateFile, whose format wraps its path in
    // single quotes.
    return make(1122, QStringLiteral("database file %1 failed verification check").arg(path));
}
ORA_TEXT(literalTooLong, 1704, "string literal too long")
Error expressionTooDeep(int maximum)
{
    // The limit prints as a plain decimal integer: expressionTooDeep(1000) gives "ORA-03095:
    // expression level is too deep, maximum 1000".
    return make(3095, QStringLiteral("expression level is too deep, maximum %1").arg(maximum));
}
ORA_TEXT(tooManyListExpressions, 1795, "maximum number of expressions in a list is 1000")
ORA_TEXT(readOnlyDatabase, 16000, "database or pluggable database open for read-only access")
Error objectNotFound(const QString& name)
{
    return make(4043, QStringLiteral("object %1 does not exist").arg(name));
}
Error currvalNotDefined(const QString& sequence)
{
    // sequence is placed directly before ".CURRVAL" without quoting, so any owner prefix must
    // already be joined by the caller.
    return make(8002, QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(sequence));
}
Error sequenceExceedsMax(const QString& sequence)
{
    // Shares code 8004 with sequenceBelowMin, so only text() tells which limit was crossed.
    return make(8004, QStringLiteral("sequence %1.NEXTVAL exceeds MAXVALUE and cannot be instantiated").arg(sequence));
}
Error sequenceBelowMin(const QString& sequence)
{
    return make(8004, QStringLiteral("sequence %1.NEXTVAL goes below MINVALUE and cannot be instantiated").arg(sequence));
}
ORA_TEXT(connectIdentifier, 12154, "TNS:could not resolve the connect identifier specified")
Error tooLarge(const QString& path, qint64 actual, qint64 maximum)
{
    // Each chained arg replaces the lowest-numbered marker still present: first the path, then
    // actual and maximum as decimals. For example, "APP"."ORDERS"."CODE" with 12 and 10 gives
    // ORA-12899: value too large for column "APP"."ORDERS"."CODE" (actual: 12, maximum: 10).
    return make(12899, QStringLiteral("value too large for column %1 (actual: %2, maximum: %3)")
                           .arg(path)
                           .arg(actual)
                           .arg(maximum));
}
ORA_TEXT(dropAllColumns, 12983, "cannot drop all columns in a table")
ORA_TEXT(multiColumnConstraint, 12991, "column is referenced in a multi-column constraint")

ORA_TEXT(ambiguousColumnNaming, 960, "ambiguous column naming in select list")
ORA_TEXT(dateAddedToDate, 975, "date + date not allowed")
ORA_TEXT(insufficientPrivileges, 1031, "insufficient privileges")
ORA_TEXT(escapeLength, 1425, "escape character must be character string of length 1")
ORA_TEXT(invalidNumberFormat, 1481, "invalid number format model")
ORA_TEXT(cannotExtendTable, 1653, "unable to extend table by 8 in tablespace USERS")
ORA_TEXT(zeroLengthColumn, 1723, "zero-length columns are not allowed")
ORA_TEXT(floatPrecisionOutOfRange, 1724, "floating point precision is out of range (1 to 126)")
ORA_TEXT(stringLiteralRequired, 1780, "string literal required")
ORA_TEXT(tooManyColumns, 1792, "maximum number of columns in a table or view is 1000")
ORA_TEXT(notValidDayOfWeek, 1846, "not a valid day of the week")
ORA_TEXT(dayOfYearRange, 1848, "day of year must be between 1 and 365 (366 for leap year)")
ORA_TEXT(hour12Range, 1849, "hour must be between 1 and 12")
ORA_TEXT(secondsInDayRange, 1853, "seconds in day must be between 0 and 86399")
ORA_TEXT(meridianRequired, 1855, "AM/A.M. or PM/P.M. required")
ORA_TEXT(subqueryNotAllowed, 2251, "subquery not allowed here")
ORA_TEXT(cannotAlterStart, 2283, "cannot alter starting sequence number")
ORA_TEXT(noSequenceOptions, 2286, "no options specified for ALTER SEQUENCE")
ORA_TEXT(checkDateOrVariable, 2436, "date or system variable wrongly specified in CHECK constraint")
ORA_TEXT(incrementNotNonZero, 4002, "INCREMENT must be a non-zero integer")
ORA_TEXT(minNotBelowMax, 4004, "MINVALUE must be less than MAXVALUE")
ORA_TEXT(startBelowMin, 4006, "START WITH cannot be less than MINVALUE")
ORA_TEXT(startAboveMax, 4008, "START WITH cannot be more than MAXVALUE")
ORA_TEXT(cacheTooSmall, 4010, "the number of values to CACHE must be greater than 1")
ORA_TEXT(constraintDoesNotExist, 23292, "The constraint does not exist")
ORA_TEXT(datetimePrecisionOutOfRange, 30088, "datetime/interval precision is out of range")
Error userNotFound(const QString& name)
{
    // The format wraps name in single quotes, so pass it bare: APP gives "user 'APP' does not
    // exist".
    return make(1918, QStringLiteral("user '%1' does not exist").arg(name));
}
Error cannotCreateFile(const QString& path)
{
    return make(1119, QStringLiteral("error in creating database file '%1'").arg(path));
}

#undef ORA_TEXT

} // namespace err
} // namespace ora
