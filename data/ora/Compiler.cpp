#include "data/ora/Compiler.h"

#include "data/ora/Compiler_Impl.h"

#include <QRegularExpression>

namespace ora {

QString headingText(const QString& statement, const std::vector<Lexeme>& tokens, int first, int last)
{
    QString out;
    for (int i = first; i <= last && i < int(tokens.size()); ++i) {
        const Lexeme& t = tokens[size_t(i)];
        QString written = statement.mid(t.begin, t.end - t.begin);
        if (t.kind == Tok::String)
            written.remove(QRegularExpression(QStringLiteral("\\s")));
        out += t.kind == Tok::Quoted ? written.mid(1, written.size() - 2) : written.toUpper();
    }
    return out;
}

Compiler::Compiler(Catalog& catalog, const std::vector<Token>& tokens, const Parser& parser)
    : impl_(new Impl(catalog, tokens, parser))
{
}

Compiler::~Compiler() = default;

Compiled Compiler::query(const Query& q)
{
    const Block b = impl_->block(q, nullptr);
    impl_->out.sql = b.sql.toUtf8();
    impl_->out.query = true;
    impl_->out.columns = b.cols;
    return impl_->out;
}

Compiled Compiler::insert(const InsertStmt& s)
{
    return impl_->insert(s);
}

Compiled Compiler::update(const UpdateStmt& s)
{
    return impl_->update(s);
}

Compiled Compiler::remove(const DeleteStmt& s)
{
    return impl_->remove(s);
}

QString Compiler::checkCondition(const Table& table, const QString& condition, const QString& prefix)
{
    return impl_->check(table, condition, prefix);
}

QString Compiler::defaultValue(const Table& table, const Column& column, bool update)
{
    Scope empty;
    const Val v = impl_->defaultOf(column, empty);
    return impl_->put(table, column, v, update ? 2 : 1);
}

} // namespace ora
