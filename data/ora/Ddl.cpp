#include "data/ora/Ddl.h"

#include "data/ora/Compiler.h"
#include "data/ora/Ddl_Runner.h"

namespace ora::ddl {

// --------------------------------------------------------------- statements

void Runner::run()
{
    const Token& first = p.next();
    if (first.word("CREATE"))
        create();
    else if (first.word("DROP"))
        drop();
    else if (first.word("ALTER"))
        alter();
    else if (first.word("RENAME"))
        rename();
    else if (first.word("TRUNCATE"))
        truncate();
    else if (first.word("COMMIT") || first.word("ROLLBACK")) {
        // Every statement is committed as it completes: nothing is pending.
        p.acceptWord("WORK");
        if (first.word("ROLLBACK") && p.acceptWord("TO")) {
            p.acceptWord("SAVEPOINT");
            p.name(err::missingIdentifier);
        }
        p.expectEnd();
    } else if (first.word("SAVEPOINT")) {
        p.name(err::missingIdentifier);
        p.expectEnd();
    } else if (first.word("COMMENT")) {
        comment();
    } else if (first.word("GRANT") || first.word("REVOKE") || first.word("MERGE") || first.word("BEGIN") ||
               first.word("DECLARE") || first.word("CALL") || first.word("EXPLAIN") || first.word("LOCK") ||
               first.word("SET") || first.word("ANALYZE") || first.word("AUDIT") || first.word("FLASHBACK") ||
               first.word("PURGE")) {
        throw err::unimplemented();
    } else {
        throw err::invalidStatement();
    }
}

// ------------------------------------------------------------------ helpers

void Runner::sql(const QString& text)
{
    lite::exec(ctx.db, text.toUtf8().constData());
}

qint64 Runner::scalar(const QString& text)
{
    lite::Statement s(ctx.db, text.toUtf8());
    return s.step() ? s.integer(0) : 0;
}

QString Runner::objectName(Error (*missing)())
{
    if (!p.isName())
        throw missing();
    QString name = p.next().text;
    if (p.acceptSymbol(".")) {
        if (name != owner)
            throw err::userNotFound(name);
        name = p.name(missing);
    }
    return name;
}

Table& Runner::existingTable(const QString& name)
{
    Table* t = catalog.table(name);
    if (!t)
        throw err::tableNotFound();
    return *t;
}

void Runner::checkNewObjectName(const QString& name)
{
    if (catalog.nameUsed(name) || findView(name))
        throw err::nameInUse();
}

// -------------------------------------------------------------------- types

int Runner::integerToken()
{
    const Token& t = p.peek();
    if (t.kind != Tok::Number)
        throw err::missingRightParen();
    p.next();
    bool ok = false;
    const int v = t.text.toInt(&ok);
    if (!ok)
        throw err::invalidNumber();
    return v;
}

int Runner::signedInteger()
{
    const bool negative = p.acceptSymbol("-");
    const int v = integerToken();
    return negative ? -v : v;
}

void Runner::textLength(Column& c, int maximum, bool required)
{
    if (!p.acceptSymbol("(")) {
        if (required)
            throw err::missingLeftParen();
        c.length = 1;
        return;
    }
    c.length = integerToken();
    if (p.acceptWord("CHAR"))
        c.charSemantics = true;
    else
        p.acceptWord("BYTE");
    p.expectSymbol(")", err::missingRightParen);
    if (c.length == 0)
        throw err::zeroLengthColumn();
    if (c.length > maximum)
        throw err::lengthTooLong();
}

// A column's data type, read into c: its type, and the length (with CHAR or
// BYTE semantics), precision and scale the type's words give, or their
// defaults (NUMBER alone has neither; DECIMAL, NUMERIC and INTEGER are whole
// numbers; FLOAT 126 bits; TIMESTAMP 6 digits of fraction). Throws ORA-00902
// for a word that names no type, Oracle's range errors for a length,
// precision or scale out of bounds, and ORA-03001 for the types Oracle has
// and the engine lacks (BLOB, RAW, ROWID, INTERVAL, TIMESTAMP WITH ...).
void Runner::dataType(Column& c)
{
    if (p.peek().kind != Tok::Word)
        throw err::invalidDatatype();
    const QString word = p.next().text;
    c.precision = -1;
    c.scale = kNoScale;
    c.length = 0;
    c.charSemantics = false;
    if (word == QLatin1String("VARCHAR2") || word == QLatin1String("VARCHAR") || word == QLatin1String("NVARCHAR2")) {
        c.type = Type::Varchar2;
        textLength(c, 4000, true);
        if (word == QLatin1String("NVARCHAR2"))
            c.charSemantics = true;
    } else if (word == QLatin1String("CHAR") || word == QLatin1String("NCHAR") || word == QLatin1String("CHARACTER")) {
        if (p.acceptWord("VARYING")) {
            c.type = Type::Varchar2;
            textLength(c, 4000, true);
        } else {
            c.type = Type::Char;
            textLength(c, 2000, false);
        }
        if (word == QLatin1String("NCHAR"))
            c.charSemantics = true;
    } else if (word == QLatin1String("NUMBER") || word == QLatin1String("DECIMAL") || word == QLatin1String("DEC") ||
               word == QLatin1String("NUMERIC")) {
        c.type = Type::Number;
        const bool ansi = word != QLatin1String("NUMBER");
        if (p.acceptSymbol("(")) {
            if (p.acceptSymbol("*")) {
                c.precision = -1;
            } else {
                c.precision = integerToken();
                if (c.precision < 1 || c.precision > 38)
                    throw err::precisionOutOfRange();
            }
            c.scale = 0;
            if (p.acceptSymbol(",")) {
                c.scale = signedInteger();
                if (c.scale < -84 || c.scale > 127)
                    throw err::scaleOutOfRange();
            }
            p.expectSymbol(")", err::missingRightParen);
        } else if (ansi) {
            c.precision = 38;
            c.scale = 0;
        }
    } else if (word == QLatin1String("INTEGER") || word == QLatin1String("INT") || word == QLatin1String("SMALLINT")) {
        c.type = Type::Number;
        c.scale = 0;
    } else if (word == QLatin1String("FLOAT")) {
        c.type = Type::Float;
        c.precision = 126;
        if (p.acceptSymbol("(")) {
            c.precision = integerToken();
            if (c.precision < 1 || c.precision > 126)
                throw err::floatPrecisionOutOfRange();
            p.expectSymbol(")", err::missingRightParen);
        }
    } else if (word == QLatin1String("REAL")) {
        c.type = Type::Float;
        c.precision = 63;
    } else if (word == QLatin1String("DOUBLE")) {
        p.expectWord("PRECISION", err::invalidDatatype);
        c.type = Type::Float;
        c.precision = 126;
    } else if (word == QLatin1String("DATE")) {
        c.type = Type::Date;
    } else if (word == QLatin1String("TIMESTAMP")) {
        c.type = Type::Timestamp;
        c.scale = 6;
        if (p.acceptSymbol("(")) {
            c.scale = integerToken();
            if (c.scale < 0 || c.scale > 9)
                throw err::datetimePrecisionOutOfRange();
            p.expectSymbol(")", err::missingRightParen);
        }
        if (p.peek().word("WITH"))
            throw err::unimplemented();
    } else if (word == QLatin1String("CLOB") || word == QLatin1String("NCLOB") || word == QLatin1String("LONG")) {
        if (word == QLatin1String("LONG") && p.peek().word("RAW"))
            throw err::unimplemented();
        c.type = Type::Clob;
    } else if (word == QLatin1String("BLOB") || word == QLatin1String("RAW") || word == QLatin1String("BFILE") ||
               word == QLatin1String("XMLTYPE") || word == QLatin1String("ROWID") ||
               word == QLatin1String("BINARY_FLOAT") || word == QLatin1String("BINARY_DOUBLE") ||
               word == QLatin1String("INTERVAL")) {
        throw err::unimplemented();
    } else {
        throw err::invalidDatatype();
    }
}

// DEFAULT expr: kept as written; checked now, evaluated at each insert.
QString Runner::defaultExpression()
{
    const int first = p.position();
    ExprPtr e = p.expression();
    const int last = p.position() - 1;
    const Token& a = ctx.tokens[size_t(first)];
    const Token& b = ctx.tokens[size_t(last)];
    return ctx.text.mid(a.begin, b.end - a.begin);
}

// -------------------------------------------------- columns and constraints

QStringList Runner::nameList()
{
    QStringList names;
    p.expectSymbol("(", err::missingLeftParen);
    do {
        names.append(p.name(err::missingExpression));
        if (!p.acceptWord("ASC"))
            p.acceptWord("DESC");
    } while (p.acceptSymbol(","));
    p.expectSymbol(")", err::missingRightParen);
    return names;
}

void Runner::skipIndexOptions()
{
    // USING INDEX [TABLESPACE x] / ENABLE / VALIDATE / TABLESPACE x
    while (true) {
        if (p.acceptWord("USING")) {
            p.expectWord("INDEX", err::missingKeyword);
            continue;
        }
        if (p.acceptWord("TABLESPACE")) {
            p.name(err::missingIdentifier);
            continue;
        }
        if (p.acceptWord("ENABLE") || p.acceptWord("VALIDATE") || p.acceptWord("NOVALIDATE") ||
            p.acceptWord("LOGGING") || p.acceptWord("NOLOGGING"))
            continue;
        break;
    }
}

// The optional CONSTRAINT name that opens a constraint; empty when none.
QString Runner::constraintName()
{
    return p.acceptWord("CONSTRAINT") ? p.name(err::missingIdentifier) : QString();
}

// An inline column constraint; false when none follows.
bool Runner::inlineConstraint(ColumnDefinition& definition, std::vector<KeyDefinition>& keys)
{
    const QString name = constraintName();
    if (p.acceptWord("NOT")) {
        p.expectWord("NULL", err::missingKeyword);
        definition.nullability = 1;
        definition.notNullName = name;
    } else if (p.acceptWord("NULL")) {
        definition.nullability = 2;
    } else {
        return keyConstraint(name, keys, "REFERENCES", [&] { return QStringList{definition.column.name}; });
    }
    skipIndexOptions();
    return true;
}

ColumnDefinition Runner::columnDefinition(std::vector<KeyDefinition>& keys, bool typeRequired)
{
    ColumnDefinition definition;
    definition.column.name = p.name(invalidIdentifierEmpty);
    if (p.peek().kind == Tok::Word && !p.peek().word("DEFAULT") && !p.peek().word("NOT") &&
        !p.peek().word("NULL") && !p.peek().word("CONSTRAINT") && !p.peek().word("PRIMARY") &&
        !p.peek().word("UNIQUE") && !p.peek().word("CHECK") && !p.peek().word("REFERENCES")) {
        dataType(definition.column);
        definition.hasType = true;
    } else if (typeRequired) {
        throw err::invalidDatatype();
    }
    if (p.peek().symbol("("))
        throw err::missingRightParen();
    if (p.acceptWord("DEFAULT")) {
        definition.hasDefault = true;
        definition.column.defaultText = defaultExpression();
        if (definition.column.defaultText.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            definition.column.defaultText.clear();
    }
    while (inlineConstraint(definition, keys)) {
    }
    return definition;
}

// CHECK ( condition ): the condition's text as written.
QString Runner::conditionText()
{
    p.expectSymbol("(", err::missingLeftParen);
    const int first = p.position();
    int depth = 0;
    while (!p.atEnd() && !(depth == 0 && p.peek().symbol(")"))) {
        if (p.peek().symbol("("))
            ++depth;
        else if (p.peek().symbol(")"))
            --depth;
        p.next();
    }
    const int last = p.position() - 1;
    p.expectSymbol(")", err::missingRightParen);
    if (last < first)
        throw err::missingExpression();
    const Token& a = ctx.tokens[size_t(first)];
    const Token& b = ctx.tokens[size_t(last)];
    return ctx.text.mid(a.begin, b.end - a.begin);
}

bool Runner::tableConstraint(std::vector<KeyDefinition>& keys)
{
    return keyConstraint(constraintName(), keys, "FOREIGN", [&] { return nameList(); });
}

} // namespace ora::ddl

namespace ora {

void runDdl(DdlContext& context)
{
    ddl::Runner(context).run();
}

} // namespace ora
