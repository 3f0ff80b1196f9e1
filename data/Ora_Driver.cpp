#include "data/Ora_Driver.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

QSqlError Erro_Ora(const ora::Error& Erro, QSqlError::ErrorType Tipo)
{
    return QSqlError(QString(), Erro.text(), Tipo, QString::number(Erro.code()));
}

class TOra_Result : public QSqlResult {
public:
    explicit TOra_Result(const TOra_Driver* Driver) : QSqlResult(Driver) {}

protected:
    bool reset(const QString& Texto) override
    {
        Resultado = ora::Result();
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        auto* Banco = static_cast<const TOra_Driver*>(driver())->Banco();
        if (!Banco) {
            setLastError(QSqlError(QString(), QStringLiteral("ORA-03114: not connected to ORACLE"),
                                   QSqlError::ConnectionError, QStringLiteral("3114")));
            return false;
        }
        try {
            Resultado = Banco->execute(Texto);
        } catch (const ora::Error& Erro) {
            setLastError(Erro_Ora(Erro, QSqlError::StatementError));
            return false;
        }
        setSelect(Resultado.isQuery);
        setActive(true);
        return true;
    }

    bool fetch(int Linha) override
    {
        if (Linha < 0 || Linha >= Resultado.rows.size())
            return false;
        setAt(Linha);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(Resultado.rows.size()) - 1); }

    QVariant data(int Coluna) override
    {
        const auto& Linha = Resultado.rows.at(at());
        return Coluna >= 0 && Coluna < Linha.size() ? Linha.at(Coluna) : QVariant();
    }
    bool isNull(int Coluna) override { return !data(Coluna).isValid(); }
    int size() override { return Resultado.isQuery ? int(Resultado.rows.size()) : -1; }
    int numRowsAffected() override { return int(Resultado.rowsAffected); }

    QSqlRecord record() const override
    {
        QSqlRecord Registro;
        for (const QString& Nome : Resultado.columns)
            Registro.append(QSqlField(Nome));
        return Registro;
    }

private:
    ora::Result Resultado;
};

} // namespace

TOra_Driver::TOra_Driver() = default;
TOra_Driver::~TOra_Driver() = default;

bool TOra_Driver::hasFeature(DriverFeature Recurso) const
{
    switch (Recurso) {
    case QuerySize:
    case Unicode:
        return true;
    default:
        return false;
    }
}

bool TOra_Driver::open(const QString& Banco, const QString& Usuario, const QString& Senha, const QString&, int,
                       const QString&)
{
    try {
        Base = ora::Database::open(Banco, Usuario, Senha);
    } catch (const ora::Error& Erro) {
        setLastError(Erro_Ora(Erro, QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void TOra_Driver::close()
{
    Base.reset();
    setOpen(false);
    setOpenError(false);
}

QSqlResult* TOra_Driver::createResult() const
{
    return new TOra_Result(this);
}
