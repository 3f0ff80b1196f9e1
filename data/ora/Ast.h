#pragma once
// The parsed form of the Oracle SQL subset: expressions, queries and the
// data-changing statements. Spans are token indexes, so a cached statement
// can rebuild its column headings from the tokens of a later text.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ora {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

enum class Ex {
    Null,        // NULL
    Number,      // numeric literal (literal = bind index)
    String,      // text literal
    DateLit,     // DATE 'YYYY-MM-DD'
    StampLit,    // TIMESTAMP 'YYYY-MM-DD HH24:MI:SS[.FF]'
    Column,      // [qualifier.]name  (names: path)
    Star,        // * or qualifier.*
    Call,        // name(args); count(*) has star = true
    Pseudo,      // SYSDATE, SYSTIMESTAMP, USER, ROWNUM, CURRENT_DATE
    Neg,         // unary minus
    Arith,       // + - * / ||   (op)
    Compare,     // = <> < > <= >=   (op)
    And,
    Or,
    Not,
    IsNull,      // negated: IS NOT NULL
    Between,     // args: value, low, high
    InList,      // args: value, items...
    InQuery,     // args: value(s); query
    Like,        // args: value, pattern[, escape]
    Exists,      // query
    Subquery,    // scalar subquery
    Case,        // args: [operand] (when, then)... [else]
};

struct Expr {
    Ex kind;
    int first = 0, last = 0;       // token span
    QString op;                    // operator, function or pseudo-column name
    QStringList path;              // column reference: qualifiers then name
    int literal = -1;              // bind index of a literal
    bool negated = false;
    bool distinct = false;         // aggregate DISTINCT
    bool star = false;             // count(*)
    bool hasOperand = false;       // simple CASE
    bool hasElse = false;
    bool outerJoin = false;        // column followed by (+)
    std::vector<ExprPtr> args;
    QueryPtr query;

    explicit Expr(Ex k) : kind(k) {}
};

struct SelectItem {
    ExprPtr expr;
    QString alias;                 // empty when none
    bool quotedAlias = false;
};

enum class Join { Comma, Inner, Left, Right, Full, Cross };

struct TableRef {
    QString name;                  // a table or view; empty for a subquery
    int nameToken = -1;
    QueryPtr subquery;
    QString alias;
    Join join = Join::Comma;
    ExprPtr on;
};

struct Select {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

enum class SetOp { Union, UnionAll, Minus, Intersect };

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
    int nulls = 0;                 // 0 Oracle's default, 1 first, 2 last
};

struct Query {
    std::vector<Select> parts;     // parts[0] op[0] parts[1] ...
    std::vector<SetOp> ops;
    std::vector<OrderItem> orderBy;
};

struct InsertStmt {
    QString table;
    int tableToken = -1;
    QString alias;
    QStringList columns;
    std::vector<int> columnTokens;
    std::vector<ExprPtr> values;   // VALUES (...)
    QueryPtr query;                // or a query
};

struct Assignment {
    QString column;
    int columnToken = -1;
    ExprPtr value;
    // SET (A, B) = (subquery): the columns set from the query's one row
    QStringList columns;
    std::vector<int> columnTokens;
    QueryPtr query;
};

struct UpdateStmt {
    QString table;
    int tableToken = -1;
    QString alias;
    std::vector<Assignment> sets;
    ExprPtr where;
};

struct DeleteStmt {
    QString table;
    int tableToken = -1;
    QString alias;
    ExprPtr where;
};

} // namespace ora
