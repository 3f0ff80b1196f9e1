#pragma once
// The compiler's implementation, shared by the files that define its
// members by concern: Compiler_Expressions.cpp, Compiler_Calls.cpp,
// Compiler_Queries.cpp and Compiler_Changes.cpp, the public methods in
// Compiler.cpp. Private to data/ora.

#include "data/ora/Compiler.h"
#include "data/ora/Errors.h"
#include "data/ora/Function_Table.h"
#include "data/ora/Functions.h"
#include "data/ora/Parser.h"
#include "data/ora/Values.h"

#include <QSet>
#include <QString>
#include <vector>

namespace ora::detail {

inline QString typeWord(VType t)
{
    switch (t) {
    case VType::Number: return QStringLiteral("NUMBER");
    case VType::Date: return QStringLiteral("DATE");
    default: return QStringLiteral("CHAR");
    }
}

inline QString sqlString(const QString& s)
{
    QString out = s;
    out.replace(u'\'', QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

inline VType valueType(Type t)
{
    switch (t) {
    case Type::Number: case Type::Float: return VType::Number;
    case Type::Date: case Type::Timestamp: return VType::Date;
    default: return VType::Text;
    }
}

struct SrcCol {
    QString name;
    QString sql;
    VType type = VType::Null;
    int charLength = 0;     // CHAR(n) columns: blank-padded comparison
    const Column* source = nullptr;   // the table's column it reads, when it reads one as it is
    bool outerJoined = false;
    bool notNull = false;   // a stored column that cannot hold a null (NOT NULL or key)
};

struct Source {
    QString qualifier;      // the alias, or the table's name
    QString sqlAlias;
    std::vector<SrcCol> cols;
};

struct Scope {
    std::vector<Source> sources;
    Scope* outer = nullptr;
};

struct Val {
    QString sql;
    VType type = VType::Null;
    int charLength = 0;
    bool aggregate = false;
    bool condition = false;
    const Column* source = nullptr;   // a column read as it is
    bool outerJoined = false;
};

enum Ctx : unsigned {
    None = 0,
    Aggregates = 1,      // group functions allowed
    NoColumns = 2,       // VALUES and DEFAULT: columns are not allowed
    Sequences = 4,       // NEXTVAL/CURRVAL allowed
};

struct Item {
    Val value;
    QString heading;     // fixed heading
    int first = -1, last = -1;
    const Expr* expr = nullptr;
};

struct Block {
    QString sql;
    std::vector<OutColumn> cols;
};

} // namespace ora::detail

namespace ora {

// The compiler's files name the helpers above unqualified.
using namespace detail;

struct Compiler::Impl {
    Catalog& catalog;
    const std::vector<Token>& tokens;
    const Parser& parser;
    Compiled out;
    int aliasCounter = 0;
    int sequencePlaces = 0;     // NEXTVAL places of the statement, numbered

    Impl(Catalog& c, const std::vector<Token>& t, const Parser& p) : catalog(c), tokens(t), parser(p) {}

    QString newAlias() { return QStringLiteral("a%1").arg(++aliasCounter); }
    QString param(int literal) const { return QStringLiteral("?%1").arg(literal + 1); }

    struct Found {
        const SrcCol* col = nullptr;
        bool outer = false;
    };

    struct SelectResult {
        QString sql;          // without ORDER BY
        QString limit;        // rows let through by ROWNUM, when limited
        std::vector<Item> items;
        bool grouped = false;
        bool distinct = false;
    };

    void arity(const Expr& e, const SqlFunction& f) { arity(e, size_t(f.minArgs), size_t(f.maxArgs)); }

    // Compiler_Expressions.cpp: conversions, comparisons, names and columns, sequences, operators,
    // conditions, CASE and scalar subqueries
    QString toNumber(const Val& v);
    QString toText(const Val& v);
    QString toDate(const Val& v);
    QString convert(const Val& v, VType target);
    VType comparisonType(const Val& a, const Val& b);
    std::pair<QString, QString> comparable(const Val& a, const Val& b);
    QString comparison(const Val& a, const QString& op, const Val& b);
    Found resolve(const Expr& e, Scope& scope);
    bool isSequenceRef(const Expr& e) const;
    bool namesNextval(const QString& sequence) const;
    Val sequence(const Expr& e, unsigned ctx);
    Val value(const Expr& e, Scope& scope, unsigned ctx);
    Val condition(const Expr& e, Scope& scope, unsigned ctx);
    Val expr(const Expr& e, Scope& scope, unsigned ctx);
    Val arith(const Expr& e, Scope& scope, unsigned ctx);
    Val caseExpr(const Expr& e, Scope& scope, unsigned ctx);
    Val scalarSubquery(const Query& q, Scope& scope);

    // Compiler_Calls.cpp: calls translated from the function table's rows, and those of the group
    // functions, NVL2, DECODE, TO_CHAR and CAST
    void arity(const Expr& e, size_t low, size_t high);
    std::vector<Val> arguments(const Expr& e, Scope& scope, unsigned ctx, Val& call);
    static QString sqlCall(const char* name, const QStringList& parts);
    static VType resultType(const SqlFunction& f, const std::vector<Val>& a);
    static bool serves(const SqlFunction& f, const Val& first);
    QString passed(char how, const Val& a, VType result);
    Val call(const Expr& e, Scope& scope, unsigned ctx);
    Val plainCall(const Expr& e, const SqlFunction* f, Scope& scope, unsigned ctx);
    Val groupCall(const Expr& e, const SqlFunction* f, Scope& scope, unsigned ctx);
    Val nvl2Call(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx);
    Val decodeCall(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx);
    Val toCharCall(const Expr& e, const SqlFunction& f, Scope& scope, unsigned ctx);
    Val castCall(const Expr& e, Scope& scope, unsigned ctx);

    // Compiler_Queries.cpp: sources, SELECT blocks and joins, ROWNUM, grouping, compound queries
    // and ORDER BY
    Source tableSource(const QString& name, const QString& alias);
    QString sourceSql(const QString& name, const Source& src);
    SelectResult select(const Select& s, Scope& scope, bool scalarWrap);
    static bool mentionsRownum(const Expr& e);
    static bool usesRownum(const Select& s);
    QString withLiterals(const QString& sql) const;
    QString whereWithRownum(const Expr& where, Scope& scope, QString& limit);
    void checkGrouped(const Expr& e, Scope& scope, const QSet<QString>& groupSql, bool hasGroupBy);
    Block block(const Query& q, Scope* outer, bool scalarWrap = false);
    static bool narrowNumber(const Column* c);
    static bool neverNull(const QString& sql, const Scope& scope);
    QString orderTerm(const OrderItem& o, std::vector<SelectResult>& parts, Scope& scope, bool compound, const Block& b);

    // Compiler_Changes.cpp: INSERT, UPDATE (with row assignment) and DELETE, the values put into
    // columns, defaults and checks
    Table& targetTable(const QString& name);
    QString put(const Table& t, const Column& c, const Val& v, int notNullMode);
    Val defaultOf(const Column& c, Scope& scope);
    Val standalone(const Expr& e, const std::vector<Token>& toks, Scope& scope, unsigned ctx, bool asCondition);
    QString check(const Table& t, const QString& text, const QString& prefix);
    Compiled insert(const InsertStmt& s);
    Compiled update(const UpdateStmt& s);
    const Column* assignedColumn(const Table& t, const QString& name, QSet<QString>& seen);
    QString rowAssignment(const Table& t, const Assignment& a, Scope& scope, QSet<QString>& seen);
    Compiled remove(const DeleteStmt& s);
};

} // namespace ora
