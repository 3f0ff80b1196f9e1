#include "data/ora/Ddl.h"

#include "data/ora/Compiler.h"
#include "data/ora/Errors.h"
#include "data/ora/Parser.h"

#include <QRegularExpression>
#include <QSet>
#include <limits>
#include <optional>

namespace ora {

namespace {

struct ColumnDefinition {
    Column column;
    bool hasType = false;
    bool hasDefault = false;
    int nullability = 0;          // 0 unsaid, 1 NOT NULL, 2 NULL
    QString notNullName;
};

struct KeyDefinition {
    QString name;                 // empty: system-generated
    char type = 'P';              // P primary key, U unique, C check
    QStringList columns;
    QString condition;            // C: as written
};

class Runner {
public:
    explicit Runner(DdlContext& c) : ctx(c), p(c.tokens), catalog(c.catalog), owner(c.catalog.owner()) {}

    void run()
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

private:
    DdlContext& ctx;
    Parser p;
    Catalog& catalog;
    QString owner;

    void sql(const QString& text)
    {
        lite::exec(ctx.db, text.toUtf8().constData());
    }

    qint64 scalar(const QString& text)
    {
        lite::Statement s(ctx.db, text.toUtf8());
        return s.step() ? s.integer(0) : 0;
    }

    QString objectName(Error (*missing)())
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

    Table& existingTable(const QString& name)
    {
        Table* t = catalog.table(name);
        if (!t)
            throw err::tableNotFound();
        return *t;
    }

    // ------------------------------------------------------------ types

    int integerToken()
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

    int signedInteger()
    {
        const bool negative = p.acceptSymbol("-");
        const int v = integerToken();
        return negative ? -v : v;
    }

    void textLength(Column& c, int maximum, bool required)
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

    void dataType(Column& c)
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
    QString defaultExpression()
    {
        const int first = p.position();
        ExprPtr e = p.expression();
        const int last = p.position() - 1;
        const Token& a = ctx.tokens[size_t(first)];
        const Token& b = ctx.tokens[size_t(last)];
        return ctx.text.mid(a.begin, b.end - a.begin);
    }

    QStringList nameList()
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

    void skipIndexOptions()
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
    QString constraintName()
    {
        return p.acceptWord("CONSTRAINT") ? p.name(err::missingIdentifier) : QString();
    }

    // A PRIMARY KEY, UNIQUE or CHECK constraint after its optional name; false
    // when none follows. `columns` reads the key's columns; `foreign` is the
    // word that opens a foreign key, which is not supported.
    template <typename F>
    bool keyConstraint(const QString& name, std::vector<KeyDefinition>& keys, const char* foreign, F&& columns)
    {
        if (p.acceptWord("PRIMARY")) {
            p.expectWord("KEY", err::missingKeyword);
            keys.push_back({name, 'P', columns(), QString()});
        } else if (p.acceptWord("UNIQUE")) {
            keys.push_back({name, 'U', columns(), QString()});
        } else if (p.acceptWord("CHECK")) {
            keys.push_back({name, 'C', {}, conditionText()});
        } else if (p.peek().word(foreign)) {
            throw err::unimplemented();
        } else {
            if (!name.isEmpty())
                throw err::missingKeyword();
            return false;
        }
        skipIndexOptions();
        return true;
    }

    // An inline column constraint; false when none follows.
    bool inlineConstraint(ColumnDefinition& definition, std::vector<KeyDefinition>& keys)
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

    ColumnDefinition columnDefinition(std::vector<KeyDefinition>& keys, bool typeRequired)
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

    static Error invalidIdentifierEmpty() { return err::invalidIdentifier(QString()); }

    // CHECK ( condition ): the condition's text as written.
    QString conditionText()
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

    // The conditions of CHECK constraints are enforced by triggers on the
    // stored table, rebuilt whenever the table's definition changes.
    void dropChecks(const Table& t)
    {
        QStringList names;
        {
            lite::Statement s(ctx.db, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1");
            s.bind(1, t.sqlName());
            while (s.step())
                names.append(s.text(0));
        }
        for (const QString& name : names)
            sql(QStringLiteral("DROP TRIGGER %1").arg(name));
    }

    void createChecks(const Table& t)
    {
        int n = 0;
        for (const Constraint& c : t.constraints) {
            if (c.type != 'C')
                continue;
            Parser none(ctx.tokens);
            Compiler compiler(catalog, ctx.tokens, none);
            const QString condition = compiler.checkCondition(t, c.condition, QStringLiteral("NEW."));
            QString message = err::checkViolated(owner, c.name).text();
            message.replace(u'\'', QStringLiteral("''"));
            ++n;
            for (const char* event : {"INSERT", "UPDATE"})
                sql(QStringLiteral("CREATE TRIGGER k%1_%2_%3 BEFORE %4 ON %5 WHEN NOT (%6) BEGIN"
                                   " SELECT RAISE(ABORT, '%7'); END")
                        .arg(t.id)
                        .arg(n)
                        .arg(QString::fromLatin1(event).left(1).toLower())
                        .arg(QString::fromLatin1(event), t.sqlName(), condition, message));
        }
    }

    void save(Table& t)
    {
        dropChecks(t);
        createChecks(t);
        catalog.saveTable(t);
    }

    void addCheck(Table& t, const KeyDefinition& key, bool validate)
    {
        Constraint c;
        c.type = 'C';
        c.generated = key.name.isEmpty();
        if (!key.name.isEmpty())
            checkConstraintName(key.name);
        c.name = key.name.isEmpty() ? catalog.newConstraintName() : key.name;
        c.condition = key.condition;
        Parser none(ctx.tokens);
        Compiler compiler(catalog, ctx.tokens, none);
        const QString prefix = t.sqlName() + QLatin1Char('.');
        const QString condition = compiler.checkCondition(t, c.condition, prefix);
        static const QRegularExpression used(QStringLiteral("\\bt\\d+\\.c(\\d+)"));
        auto it = used.globalMatch(condition);
        while (it.hasNext()) {
            const int id = it.next().captured(1).toInt();
            if (!c.columns.contains(id))
                c.columns.append(id);
        }
        if (validate && scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE NOT (%2)").arg(t.sqlName(), condition)))
            throw err::cannotValidateCheck(owner, c.name);
        t.constraints.append(c);
    }

    // A renamed column keeps its CHECK conditions meaning the same.
    static QString renamedIn(const QString& condition, const QString& from, const QString& to)
    {
        const std::vector<Token> toks = tokenize(condition);
        QString out = condition;
        for (auto it = toks.rbegin(); it != toks.rend(); ++it)
            if ((it->kind == Tok::Word || it->kind == Tok::Quoted) && it->text == from)
                out.replace(it->begin, it->end - it->begin, err::quoted(to));
        return out;
    }

    bool tableConstraint(std::vector<KeyDefinition>& keys)
    {
        return keyConstraint(constraintName(), keys, "FOREIGN", [&] { return nameList(); });
    }

    // Makes a column's NOT NULL constraint (named or generated).
    void setNotNull(Column& c, const QString& name)
    {
        if (!name.isEmpty())
            checkConstraintName(name);
        c.notNull = name.isEmpty() ? catalog.newConstraintName() : name;
        c.generatedNotNull = name.isEmpty();
    }

    void checkConstraintName(const QString& name)
    {
        if (catalog.tableOfConstraint(name))
            throw err::constraintNameInUse();
    }

    // Adds a constraint: a primary key or unique key with its index, or a check.
    void addKey(Table& t, const KeyDefinition& key, bool validate)
    {
        if (key.type == 'C') {
            addCheck(t, key, validate);
            return;
        }
        Constraint c;
        c.type = key.type;
        c.generated = key.name.isEmpty();
        if (key.type == 'P' && t.primaryKey())
            throw err::onlyOnePrimaryKey();
        if (!key.name.isEmpty())
            checkConstraintName(key.name);
        QSet<QString> seen;
        for (const QString& name : key.columns) {
            const Column* col = t.column(name);
            if (!col)
                throw err::invalidIdentifier(err::quoted(name));
            if (seen.contains(name))
                throw err::duplicateColumn();
            seen.insert(name);
            c.columns.append(col->id);
        }
        for (const Constraint& other : t.constraints)
            if ((other.type == 'P' || other.type == 'U') && other.columns == c.columns)
                throw err::keyAlreadyExists();
        c.name = key.name.isEmpty() ? catalog.newConstraintName() : key.name;
        if (validate) {
            // rows whose key is entirely null never collide
            QStringList cols, notNull;
            for (int id : c.columns) {
                cols.append(columnSqlName(id));
                notNull.append(columnSqlName(id) + QStringLiteral(" IS NOT NULL"));
            }
            if (key.type == 'P') {
                for (int id : c.columns)
                    if (scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(t.sqlName(), columnSqlName(id))))
                        throw err::containsNulls();
            }
            const qint64 duplicates =
                scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING count(*) > 1)")
                           .arg(t.sqlName(), notNull.join(QStringLiteral(" OR ")), cols.join(QStringLiteral(", "))));
            if (duplicates)
                throw key.type == 'P' ? err::cannotValidatePrimaryKey(owner, c.name)
                                      : err::cannotValidateUnique(owner, c.name);
        }
        // an index on exactly these columns serves the key
        for (Index& x : t.indexes) {
            if (x.columns == c.columns) {
                if (!x.unique)
                    break;
                c.index = x.name;
                t.constraints.append(c);
                return;
            }
        }
        if (catalog.tableOfIndex(c.name))
            throw err::nameInUse();
        Index x;
        x.name = c.name;
        x.id = int(catalog.newId());
        x.unique = true;
        x.columns = c.columns;
        x.constraint = c.name;
        createIndex(t, x);
        t.indexes.append(x);
        c.index = x.name;
        t.constraints.append(c);
    }

    // A unique key of several columns follows Oracle: rows whose key is
    // entirely null are not in the index, and a null part equals a null part,
    // so (1, NULL) meets (1, NULL). SQLite's own unique index holds every
    // null apart; here it indexes each part with null as an empty blob, which
    // no stored value is, and leaves out the rows of null keys.
    void createIndex(const Table& t, const Index& x)
    {
        QStringList cols, anyPart;
        const bool nullParts = x.unique && x.columns.size() > 1;
        for (int id : x.columns) {
            cols.append(nullParts ? QStringLiteral("coalesce(%1, x'')").arg(columnSqlName(id)) : columnSqlName(id));
            anyPart.append(columnSqlName(id) + QStringLiteral(" IS NOT NULL"));
        }
        sql(QStringLiteral("CREATE %1INDEX x%2 ON %3 (%4)%5")
                .arg(x.unique ? QStringLiteral("UNIQUE ") : QString())
                .arg(x.id)
                .arg(t.sqlName(), cols.join(QStringLiteral(", ")),
                     nullParts ? QStringLiteral(" WHERE ") + anyPart.join(QStringLiteral(" OR ")) : QString()));
    }

    void dropIndexes(Table& t, const std::function<bool(const Index&)>& which)
    {
        for (int i = int(t.indexes.size()) - 1; i >= 0; --i)
            if (which(t.indexes[i])) {
                sql(QStringLiteral("DROP INDEX x%1").arg(t.indexes[i].id));
                t.indexes.removeAt(i);
            }
    }

    void checkNewObjectName(const QString& name)
    {
        if (catalog.nameUsed(name) || findView(name))
            throw err::nameInUse();
    }

    // ----------------------------------------------------------- CREATE

    void create()
    {
        if (p.acceptWord("OR")) {
            p.expectWord("REPLACE", err::missingKeyword);
            throw err::unimplemented();
        }
        if (p.acceptWord("TABLE")) {
            createTable();
        } else if (p.acceptWord("UNIQUE")) {
            p.expectWord("INDEX", err::missingKeyword);
            createIndexStatement(true);
        } else if (p.acceptWord("INDEX")) {
            createIndexStatement(false);
        } else if (p.acceptWord("SEQUENCE")) {
            createSequence();
        } else if (p.peek().word("VIEW") || p.peek().word("SYNONYM") || p.peek().word("TRIGGER") ||
                   p.peek().word("PROCEDURE") || p.peek().word("FUNCTION") || p.peek().word("PACKAGE") ||
                   p.peek().word("GLOBAL") || p.peek().word("TYPE") || p.peek().word("USER") ||
                   p.peek().word("PUBLIC") || p.peek().word("BITMAP")) {
            throw err::unimplemented();
        } else {
            throw err::invalidCreate();
        }
    }

    void skipTableOptions()
    {
        while (!p.atEnd()) {
            if (p.acceptWord("TABLESPACE")) {
                p.name(err::missingIdentifier);
            } else if (p.acceptWord("LOGGING") || p.acceptWord("NOLOGGING") || p.acceptWord("NOCOMPRESS") ||
                       p.acceptWord("PARALLEL") || p.acceptWord("NOPARALLEL") || p.acceptWord("MONITORING")) {
            } else if (p.acceptWord("PCTFREE") || p.acceptWord("PCTUSED") || p.acceptWord("INITRANS")) {
                integerToken();
            } else {
                break;
            }
        }
    }

    void createTable()
    {
        const QString name = objectName(err::invalidTableName);
        if (p.acceptWord("AS")) {
            createTableAs(name);
            return;
        }
        p.expectSymbol("(", err::missingLeftParen);
        Table t;
        t.name = name;
        std::vector<KeyDefinition> keys;
        std::vector<ColumnDefinition> definitions;
        do {
            if (tableConstraint(keys))
                continue;
            definitions.push_back(columnDefinition(keys, true));
        } while (p.acceptSymbol(","));
        p.expectSymbol(")", err::missingRightParen);
        skipTableOptions();
        p.expectEnd();
        checkNewObjectName(name);
        if (definitions.empty())
            throw err::missingLeftParen();
        t.id = catalog.newId();
        QSet<QString> names;
        for (ColumnDefinition& definition : definitions) {
            if (names.contains(definition.column.name))
                throw err::duplicateColumn();
            names.insert(definition.column.name);
            definition.column.id = t.nextColumn++;
            if (definition.nullability == 1)
                setNotNull(definition.column, definition.notNullName);
            t.columns.append(definition.column);
        }
        if (t.columns.size() > 1000)
            throw err::tooManyColumns();
        QStringList cols;
        for (const Column& c : t.columns)
            cols.append(columnSqlName(c.id));
        sql(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.sqlName(), cols.join(QStringLiteral(", "))));
        for (const KeyDefinition& key : keys)
            addKey(t, key, false);
        validateDefaults(t);
        save(t);
    }

    // A DEFAULT must translate (no columns, known functions, right type).
    void validateDefaults(const Table& t)
    {
        for (const Column& c : t.columns) {
            if (c.defaultText.isEmpty())
                continue;
            Parser none(ctx.tokens);
            Compiler compiler(catalog, ctx.tokens, none);
            compiler.defaultValue(t, c, false);
        }
    }

    void createTableAs(const QString& name)
    {
        QueryPtr q = p.query();
        p.expectEnd();
        checkNewObjectName(name);
        Compiler compiler(catalog, ctx.tokens, p);
        const Compiled compiled = compiler.query(*q);
        Table t;
        t.name = name;
        t.id = catalog.newId();
        QSet<QString> names;
        for (const OutColumn& out : compiled.columns) {
            if (out.name.isEmpty())
                throw err::mustNameExpression();
            if (names.contains(out.name))
                throw err::duplicateColumn();
            names.insert(out.name);
            Column c;
            c.name = out.name;
            c.id = t.nextColumn++;
            if (out.source) {
                // a column selected as it is keeps its definition and an
                // explicit NOT NULL (not one implied by a primary key), under
                // a name of its own; never its default
                const Column& from = *out.source;
                c.type = from.type;
                c.length = from.length;
                c.charSemantics = from.charSemantics;
                c.precision = from.precision;
                c.scale = from.scale;
                if (!from.notNull.isEmpty() && !out.outerJoined)
                    setNotNull(c, QString());
            } else {
                switch (out.type) {
                case VType::Null: throw err::zeroLengthColumn();
                case VType::Number: c.type = Type::Number; break;
                case VType::Date: c.type = Type::Date; break;
                default: c.type = Type::Varchar2; c.length = 4000; break;
                }
            }
            t.columns.append(c);
        }
        QStringList cols;
        for (const Column& c : t.columns)
            cols.append(columnSqlName(c.id));
        sql(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.sqlName(), cols.join(QStringLiteral(", "))));
        lite::Statement insert(ctx.db, (QStringLiteral("INSERT INTO %1 SELECT * FROM (").arg(t.sqlName()) +
                                        QString::fromUtf8(compiled.sql) + QLatin1Char(')'))
                                           .toUtf8());
        ctx.bindLiterals(insert);
        insert.step();
        save(t);
    }

    void createIndexStatement(bool unique)
    {
        const QString name = objectName(err::missingIdentifier);
        p.expectWord("ON", err::missingOn);
        const QString tableName = objectName(err::tableNotFound);
        QStringList columns = nameList();
        skipTableOptions();
        p.expectEnd();
        Table& t = existingTable(tableName);
        if (catalog.tableOfIndex(name))
            throw err::nameInUse();
        Index x;
        x.name = name;
        x.unique = unique;
        for (const QString& c : columns) {
            const Column* col = t.column(c);
            if (!col)
                throw err::invalidIdentifier(err::quoted(c));
            if (x.columns.contains(col->id))
                throw err::duplicateColumn();
            x.columns.append(col->id);
        }
        for (const Index& other : t.indexes)
            if (other.columns == x.columns)
                throw err::columnListIndexed();
        x.id = int(catalog.newId());
        try {
            createIndex(t, x);
        } catch (const lite::Failure& f) {
            if ((f.code & 0xff) == SQLITE_CONSTRAINT)
                throw err::uniqueIndexDuplicates();
            throw;
        }
        t.indexes.append(x);
        save(t);
    }

    // One of the options CREATE and ALTER SEQUENCE share, read into q. False
    // when the next word starts none of them. `minimum` says whether MINVALUE
    // (true) or NOMINVALUE (false) was given.
    bool sequenceOption(Sequence& q, std::optional<bool>& minimum)
    {
        if (p.acceptWord("INCREMENT")) {
            p.expectWord("BY", err::missingBy);
            q.increment = bigInteger();
            if (q.increment == 0)
                throw err::incrementNotNonZero();
        } else if (p.acceptWord("MAXVALUE")) {
            q.maxValue = bigInteger();
            q.hasMax = true;
        } else if (p.acceptWord("MINVALUE")) {
            q.minValue = bigInteger();
            minimum = true;
        } else if (p.acceptWord("NOMAXVALUE")) {
            q.hasMax = false;
        } else if (p.acceptWord("NOMINVALUE")) {
            minimum = false;
        } else if (p.acceptWord("CACHE")) {
            q.cache = int(bigInteger());
            if (q.cache < 2)
                throw err::cacheTooSmall();
        } else if (p.acceptWord("NOCACHE")) {
            q.cache = 0;
        } else if (p.acceptWord("ORDER")) {
            q.ordered = true;
        } else if (p.acceptWord("NOORDER")) {
            q.ordered = false;
        } else if (p.acceptWord("CYCLE")) {
            q.cycle = true;
        } else if (p.acceptWord("NOCYCLE")) {
            q.cycle = false;
        } else if (p.acceptWord("KEEP") || p.acceptWord("NOKEEP") || p.acceptWord("SCALE") ||
                   p.acceptWord("NOSCALE") || p.acceptWord("GLOBAL") || p.acceptWord("SESSION")) {
        } else {
            return false;
        }
        return true;
    }

    static qint64 defaultMinimum(const Sequence& q)
    {
        return q.increment > 0 ? 1 : std::numeric_limits<qint64>::min() / 2;
    }

    void createSequence()
    {
        const QString name = objectName(err::missingIdentifier);
        Sequence q;
        q.name = name;
        std::optional<bool> minimum;
        std::optional<qint64> start;
        while (!p.atEnd()) {
            if (p.acceptWord("START")) {
                p.expectWord("WITH", err::missingKeyword);
                start = bigInteger();
            } else if (!sequenceOption(q, minimum)) {
                throw err::missingOrInvalidOption();
            }
        }
        if (minimum != true)
            q.minValue = defaultMinimum(q);
        if (q.increment < 0 && !q.hasMax) {
            q.hasMax = true;
            q.maxValue = -1;
        }
        if (!start)
            start = q.increment > 0 ? q.minValue : q.maxValue;
        if (q.hasMax && q.maxValue <= q.minValue)
            throw err::minNotBelowMax();
        if (*start < q.minValue)
            throw err::startBelowMin();
        if (q.hasMax && *start > q.maxValue)
            throw err::startAboveMax();
        checkNewObjectName(name);
        q.id = catalog.newId();
        q.nextValue = *start;
        q.lastNumber = *start;
        catalog.saveSequence(q);
    }

    qint64 bigInteger()
    {
        const bool negative = p.acceptSymbol("-");
        if (!negative)
            p.acceptSymbol("+");
        const Token& t = p.peek();
        if (t.kind != Tok::Number)
            throw err::missingOrInvalidOption();
        p.next();
        bool ok = false;
        qint64 v = t.text.toLongLong(&ok);
        if (!ok) {
            // larger than this layer keeps: the largest value it can hold
            v = std::numeric_limits<qint64>::max() / 2;
        }
        return negative ? -v : v;
    }

    // ------------------------------------------------------------- DROP

    void drop()
    {
        if (p.acceptWord("TABLE")) {
            const QString name = objectName(err::tableNotFound);
            if (p.acceptWord("CASCADE"))
                p.expectWord("CONSTRAINTS", err::missingKeyword);
            p.acceptWord("PURGE");
            p.expectEnd();
            if (findView(name) && !catalog.table(name))
                throw err::insufficientPrivileges();
            Table& t = existingTable(name);
            sql(QStringLiteral("DROP TABLE %1").arg(t.sqlName()));
            catalog.dropTable(name);
        } else if (p.acceptWord("INDEX")) {
            const QString name = objectName(err::indexNotFound);
            p.expectEnd();
            Table* t = catalog.tableOfIndex(name);
            if (!t)
                throw err::indexNotFound();
            for (const Constraint& c : t->constraints)
                if (c.index == name)
                    throw err::indexEnforcesKey();
            dropIndexes(*t, [&](const Index& x) { return x.name == name; });
            save(*t);
        } else if (p.acceptWord("SEQUENCE")) {
            const QString name = objectName(err::sequenceNotFound);
            p.expectEnd();
            if (!catalog.sequence(name))
                throw err::sequenceNotFound();
            catalog.dropSequence(name);
        } else if (p.peek().word("VIEW") || p.peek().word("SYNONYM") || p.peek().word("USER") ||
                   p.peek().word("TRIGGER") || p.peek().word("PROCEDURE") || p.peek().word("FUNCTION") ||
                   p.peek().word("PACKAGE") || p.peek().word("TYPE")) {
            throw err::unimplemented();
        } else {
            throw err::invalidDropOption();
        }
    }

    // ----------------------------------------------------------- RENAME

    void rename()
    {
        const QString from = p.name(err::missingIdentifier);
        p.expectWord("TO", err::missingKeyword);
        const QString to = p.name(err::missingIdentifier);
        p.expectEnd();
        renameObject(from, to, false);
    }

    void renameObject(const QString& from, const QString& to, bool tableOnly)
    {
        const bool isTable = catalog.table(from) != nullptr;
        const bool isSequence = !tableOnly && catalog.sequence(from) != nullptr;
        if (!isTable && !isSequence)
            throw tableOnly ? err::tableNotFound() : err::objectNotFound(from);
        checkNewObjectName(to);
        if (isTable)
            catalog.renameTable(from, to);
        else
            catalog.renameSequence(from, to);
    }

    // --------------------------------------------------------- TRUNCATE

    void truncate()
    {
        p.expectWord("TABLE", err::missingKeyword);
        const QString name = objectName(err::tableNotFound);
        if (p.acceptWord("DROP") || p.acceptWord("REUSE"))
            p.expectWord("STORAGE", err::missingKeyword);
        p.expectEnd();
        Table& t = existingTable(name);
        sql(QStringLiteral("DELETE FROM %1").arg(t.sqlName()));
    }

    // ---------------------------------------------------------- COMMENT

    void comment()
    {
        p.expectWord("ON", err::missingOn);
        if (p.acceptWord("TABLE")) {
            existingTable(objectName(err::tableNotFound));
        } else if (p.acceptWord("COLUMN")) {
            const QString tableName = p.name(err::tableNotFound);
            p.expectSymbol(".", err::missingKeyword);
            const QString column = p.name(err::missingIdentifier);
            const Table& t = existingTable(tableName);
            if (!t.column(column))
                throw err::invalidIdentifier(err::quoted(column));
        } else {
            throw err::missingKeyword();
        }
        p.expectWord("IS", err::missingKeyword);
        if (p.peek().kind != Tok::String)
            throw err::stringLiteralRequired();
        p.next();
        p.expectEnd();
    }

    // ------------------------------------------------------------ ALTER

    void alter()
    {
        if (p.acceptWord("SEQUENCE")) {
            alterSequence();
            return;
        }
        if (p.acceptWord("SESSION") || p.acceptWord("INDEX") || p.acceptWord("USER") || p.acceptWord("SYSTEM"))
            throw err::unimplemented();
        if (!p.acceptWord("TABLE"))
            throw err::invalidAlter();
        const QString name = objectName(err::tableNotFound);
        Table& t = existingTable(name);
        if (p.acceptWord("ADD")) {
            alterAdd(t);
        } else if (p.acceptWord("MODIFY")) {
            alterModify(t);
        } else if (p.acceptWord("DROP")) {
            alterDrop(t);
        } else if (p.acceptWord("RENAME")) {
            if (p.acceptWord("COLUMN")) {
                const QString from = p.name(err::missingIdentifier);
                p.expectWord("TO", err::missingKeyword);
                const QString to = p.name(err::missingIdentifier);
                p.expectEnd();
                Column* c = t.column(from);
                if (!c)
                    throw err::invalidIdentifier(err::quoted(from));
                if (t.column(to))
                    throw err::duplicateColumn();
                for (Constraint& k : t.constraints)
                    if (k.type == 'C')
                        k.condition = renamedIn(k.condition, from, to);
                c->name = to;
                save(t);
            } else if (p.acceptWord("CONSTRAINT")) {
                const QString from = p.name(err::missingIdentifier);
                p.expectWord("TO", err::missingKeyword);
                const QString to = p.name(err::missingIdentifier);
                p.expectEnd();
                renameConstraint(t, from, to);
            } else {
                p.expectWord("TO", err::missingKeyword);
                const QString to = p.name(err::missingIdentifier);
                p.expectEnd();
                renameObject(t.name, to, true);
            }
        } else {
            throw err::invalidAlterTableOption();
        }
    }

    void renameConstraint(Table& t, const QString& from, const QString& to)
    {
        if (catalog.tableOfConstraint(to))
            throw err::constraintNameInUse();
        for (Constraint& c : t.constraints)
            if (c.name == from) {
                c.name = to;
                c.generated = false;
                for (Index& x : t.indexes)
                    if (x.constraint == from)
                        x.constraint = to;
                save(t);
                return;
            }
        for (Column& c : t.columns)
            if (c.notNull == from) {
                c.notNull = to;
                c.generatedNotNull = false;
                save(t);
                return;
            }
        throw err::constraintDoesNotExist();
    }

    void alterAdd(Table& t)
    {
        std::vector<KeyDefinition> keys;
        std::vector<ColumnDefinition> definitions;
        const bool parenthesised = p.acceptSymbol("(");
        do {
            if (tableConstraint(keys))
                continue;
            definitions.push_back(columnDefinition(keys, true));
        } while (parenthesised && p.acceptSymbol(","));
        if (parenthesised)
            p.expectSymbol(")", err::missingRightParen);
        p.expectEnd();
        const bool empty = scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1)").arg(t.sqlName())) == 0;
        for (ColumnDefinition& definition : definitions) {
            if (t.column(definition.column.name))
                throw err::columnExists();
            definition.column.id = t.nextColumn++;
            if (definition.nullability == 1) {
                if (!empty && definition.column.defaultText.isEmpty())
                    throw err::tableMustBeEmpty();
                setNotNull(definition.column, definition.notNullName);
            }
            t.columns.append(definition.column);
            sql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.sqlName(), columnSqlName(definition.column.id)));
            if (!definition.column.defaultText.isEmpty() && !empty) {
                Parser none(ctx.tokens);
                Compiler compiler(catalog, ctx.tokens, none);
                const QString value = compiler.defaultValue(t, t.columns.last(), false);
                sql(QStringLiteral("UPDATE %1 SET %2 = %3").arg(t.sqlName(), columnSqlName(definition.column.id), value));
            }
        }
        validateDefaults(t);
        for (const KeyDefinition& key : keys)
            addKey(t, key, true);
        save(t);
    }

    bool hasValues(const Table& t, const Column& c)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 IS NOT NULL LIMIT 1)")
                          .arg(t.sqlName(), columnSqlName(c.id))) > 0;
    }

    void alterModify(Table& t)
    {
        if (p.peek().word("CONSTRAINT") || p.peek().word("PRIMARY") || p.peek().word("UNIQUE"))
            throw err::unimplemented();
        std::vector<KeyDefinition> keys;
        std::vector<ColumnDefinition> definitions;
        const bool parenthesised = p.acceptSymbol("(");
        do
            definitions.push_back(columnDefinition(keys, false));
        while (parenthesised && p.acceptSymbol(","));
        if (parenthesised)
            p.expectSymbol(")", err::missingRightParen);
        if (!p.atEnd())
            throw parenthesised ? err::notProperlyEnded() : err::invalidAlterTableOption();
        for (ColumnDefinition& definition : definitions) {
            Column* c = t.column(definition.column.name);
            if (!c)
                throw err::invalidIdentifier(err::quoted(definition.column.name));
            if (definition.hasType)
                changeType(t, *c, definition.column);
            if (definition.hasDefault)
                c->defaultText = definition.column.defaultText;
            if (definition.nullability == 1) {
                if (!c->notNull.isEmpty())
                    throw err::alreadyNotNull();
                if (scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(t.sqlName(), columnSqlName(c->id))))
                    throw err::cannotEnableNulls(owner, definition.notNullName);
                setNotNull(*c, definition.notNullName);
            } else if (definition.nullability == 2) {
                if (c->notNull.isEmpty())
                    throw err::alreadyNull();
                c->notNull.clear();
            }
        }
        for (const KeyDefinition& key : keys)
            addKey(t, key, true);
        validateDefaults(t);
        save(t);
    }

    void changeType(Table& t, Column& c, const Column& wanted)
    {
        const auto family = [](Type type) {
            switch (type) {
            case Type::Varchar2: case Type::Char: return 1;
            case Type::Number: case Type::Float: return 2;
            case Type::Date: case Type::Timestamp: return 3;
            case Type::Clob: return 4;
            }
            return 0;
        };
        const bool filled = hasValues(t, c);
        if (filled) {
            if (family(c.type) != family(wanted.type)) {
                if (!(c.type == Type::Varchar2 && wanted.type == Type::Clob))
                    throw err::mustBeEmptyToChangeType();
            }
            if (family(wanted.type) == 1) {
                const QString measure = wanted.charSemantics ? QStringLiteral("ora_length") : QStringLiteral("ora_lengthb");
                const qint64 longest = scalar(QStringLiteral("SELECT max(%1(%2)) FROM %3")
                                                  .arg(measure, columnSqlName(c.id), t.sqlName()));
                if (longest > wanted.length)
                    throw err::cannotDecreaseLength();
            }
            if (family(wanted.type) == 2 && c.type == Type::Number && wanted.type == Type::Number) {
                const bool oldFree = c.precision < 0 && c.scale == kNoScale;
                const bool newFree = wanted.precision < 0 && wanted.scale == kNoScale;
                const int oldInt = c.precision < 0 ? 1000 : c.precision - (c.scale == kNoScale ? 0 : c.scale);
                const int newInt = wanted.precision < 0 ? 1000 : wanted.precision - (wanted.scale == kNoScale ? 0 : wanted.scale);
                const int oldScale = c.scale == kNoScale ? 1000 : c.scale;
                const int newScale = wanted.scale == kNoScale ? 1000 : wanted.scale;
                if (!newFree && (oldFree || newInt < oldInt || newScale < oldScale))
                    throw err::mustBeEmptyToDecrease();
            }
        }
        const Type oldType = c.type;
        c.type = wanted.type;
        c.length = wanted.length;
        c.charSemantics = wanted.charSemantics;
        c.precision = wanted.precision;
        c.scale = wanted.scale;
        if (filled && (c.type == Type::Char || (oldType == Type::Timestamp && c.type == Type::Date))) {
            // re-store the values through the new type (CHAR pads; DATE drops the fraction)
            const QString name = columnSqlName(c.id);
            const int kind = c.type == Type::Char ? 2 : 5;
            sql(QStringLiteral("UPDATE %1 SET %2 = ora_put(%2, %3, %4, %5, 0, '')")
                    .arg(t.sqlName(), name)
                    .arg(kind)
                    .arg(c.length)
                    .arg(c.charSemantics ? 1 : 0));
        }
    }

    void alterDrop(Table& t)
    {
        if (p.acceptWord("CONSTRAINT")) {
            const QString name = p.name(err::missingIdentifier);
            if (p.acceptWord("CASCADE")) {
            }
            if (p.acceptWord("KEEP") || p.acceptWord("DROP"))
                p.expectWord("INDEX", err::missingKeyword);
            p.expectEnd();
            dropConstraint(t, name);
            save(t);
            return;
        }
        if (p.acceptWord("PRIMARY")) {
            p.expectWord("KEY", err::missingKeyword);
            p.acceptWord("CASCADE");
            p.expectEnd();
            const Constraint* pk = t.primaryKey();
            if (!pk)
                throw err::noPrimaryKeyToDrop();
            dropConstraint(t, pk->name);
            save(t);
            return;
        }
        QStringList names;
        if (p.acceptWord("COLUMN")) {
            names.append(p.name(err::missingIdentifier));
        } else if (p.acceptSymbol("(")) {
            do
                names.append(p.name(err::missingIdentifier));
            while (p.acceptSymbol(","));
            p.expectSymbol(")", err::missingRightParen);
        } else {
            throw err::invalidAlterTableOption();
        }
        if (p.acceptWord("CASCADE"))
            p.expectWord("CONSTRAINTS", err::missingKeyword);
        p.expectEnd();
        QList<int> ids;
        for (const QString& name : names) {
            const Column* c = t.column(name);
            if (!c)
                throw err::invalidIdentifier(err::quoted(name));
            ids.append(c->id);
        }
        if (ids.size() >= t.columns.size())
            throw err::dropAllColumns();
        for (int id : ids) {
            for (int i = int(t.constraints.size()) - 1; i >= 0; --i) {
                const Constraint& k = t.constraints[i];
                if (!k.columns.contains(id))
                    continue;
                bool onlyDropped = true;
                for (int other : k.columns)
                    if (!ids.contains(other))
                        onlyDropped = false;
                if (!onlyDropped)
                    throw err::multiColumnConstraint();
                dropConstraint(t, k.name);
            }
        }
        dropIndexes(t, [&](const Index& x) {
            for (int id : ids)
                if (x.columns.contains(id))
                    return true;
            return false;
        });
        dropChecks(t);
        for (int id : ids) {
            sql(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t.sqlName(), columnSqlName(id)));
            for (int i = 0; i < t.columns.size(); ++i)
                if (t.columns[i].id == id) {
                    t.columns.removeAt(i);
                    break;
                }
        }
        save(t);
    }

    void dropConstraint(Table& t, const QString& name)
    {
        for (int i = 0; i < t.constraints.size(); ++i) {
            if (t.constraints[i].name != name)
                continue;
            const Constraint c = t.constraints.takeAt(i);
            dropIndexes(t, [&](const Index& x) { return x.constraint == c.name; });
            return;
        }
        for (Column& c : t.columns)
            if (c.notNull == name) {
                c.notNull.clear();
                return;
            }
        throw err::constraintNotFound();
    }

    void alterSequence()
    {
        const QString name = objectName(err::sequenceNotFound);
        Sequence* found = catalog.sequence(name);
        if (!found)
            throw err::sequenceNotFound();
        Sequence q = *found;
        {
            lite::Statement s(ctx.db, "SELECT next_value, last_number FROM _ora_sequences WHERE id = ?1");
            s.bind(1, q.id);
            if (s.step()) {
                q.nextValue = s.integer(0);
                q.lastNumber = s.integer(1);
            }
        }
        bool any = false;
        std::optional<bool> minimum;
        while (!p.atEnd()) {
            any = true;
            if (p.acceptWord("RESTART")) {
                if (p.acceptWord("START")) {
                    p.expectWord("WITH", err::missingKeyword);
                    q.nextValue = bigInteger();
                } else {
                    q.nextValue = q.minValue;
                }
                q.lastNumber = q.nextValue;
            } else if (p.peek().word("START")) {
                throw err::cannotAlterStart();
            } else if (!sequenceOption(q, minimum)) {
                throw err::missingOrInvalidOption();
            }
        }
        if (minimum == false)
            q.minValue = defaultMinimum(q);
        if (!any)
            throw err::noSequenceOptions();
        if (q.hasMax && q.maxValue <= q.minValue)
            throw err::minNotBelowMax();
        catalog.saveSequence(q);
    }
};

} // namespace

void runDdl(DdlContext& context)
{
    Runner(context).run();
}

} // namespace ora
