#pragma once
// Translates parsed Oracle statements into SQLite statements over the stored
// tables: resolves names against the dictionary, types every expression, and
// inserts the conversions and checks that give Oracle's behaviour.

#include "data/ora/Ast.h"
#include "data/ora/Catalog.h"
#include "data/ora/Lexer.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace ora {

class Parser;

enum class VType { Null, Number, Text, Date };

struct OutColumn {
    QString name;            // fixed heading, or empty when taken from the tokens
    int first = -1, last = -1;
    VType type = VType::Null;
    // A table's column selected as it is: its definition in the dictionary
    // (valid until the dictionary next changes), and whether an outer join
    // may give it nulls its NOT NULL does not allow.
    const Column* source = nullptr;
    bool outerJoined = false;
};

struct Compiled {
    QByteArray sql;
    bool query = false;
    std::vector<OutColumn> columns;
    bool usesSequence = false;
    bool inlinedLiteral = false;   // a literal's value shaped the text: cache by those values too
    std::vector<int> inlinedLiterals;   // which literals (their bind index, from 0), in text order
};

// A column heading as Oracle writes it for an expression without alias.
QString headingText(const QString& statement, const std::vector<Lexeme>& tokens, int first, int last);

class Compiler {
public:
    Compiler(Catalog& catalog, const std::vector<Token>& tokens, const Parser& parser);
    ~Compiler();
    Compiler(const Compiler&) = delete;
    Compiler& operator=(const Compiler&) = delete;

    Compiled query(const Query& q);
    Compiled insert(const InsertStmt& s);
    Compiled update(const UpdateStmt& s);
    Compiled remove(const DeleteStmt& s);

    // The value of a DEFAULT expression put into a column, as SQLite text
    // (no columns allowed).
    QString defaultValue(const Table& table, const Column& column, bool update);
    // A CHECK condition over one row, its columns read as `prefix`c<id>.
    QString checkCondition(const Table& table, const QString& condition, const QString& prefix);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The dictionary views and DUAL, as SQLite subqueries.
struct ViewColumn {
    const char* name;
    VType type;
};
struct View {
    const char* name;
    const char* sql;               // selects c1..cn
    std::vector<ViewColumn> columns;
};
const View* findView(const QString& name);

} // namespace ora
