#pragma once
// Oracle's DDL over the stored tables: CREATE/ALTER/DROP/RENAME/TRUNCATE of
// tables, indexes, constraints and sequences. Runs inside the caller's
// transaction; every refusal is Oracle's error and leaves the caller to roll
// back.

#include "data/ora/Catalog.h"
#include "data/ora/Lexer.h"
#include "data/ora/Sqlite.h"

#include <functional>

namespace ora {

struct DdlContext {
    sqlite3* db;
    Catalog& catalog;
    const QString& text;
    const std::vector<Token>& tokens;
    // binds the statement's literals into a prepared SQLite statement
    std::function<void(lite::Statement&)> bindLiterals;
};

// True when the statement was one this module runs (DDL, COMMIT and kin).
void runDdl(DdlContext& context);

} // namespace ora
