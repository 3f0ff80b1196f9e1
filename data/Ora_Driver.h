#pragma once
// The QtSql driver behind "DriverID=Ora": the embedded Oracle-compatible
// database. The database name is the path of its file.

#include "data/ora/Ora_Database.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <memory>

class TOra_Driver : public QSqlDriver {
public:
    TOra_Driver();
    ~TOra_Driver() override;

    bool hasFeature(DriverFeature Recurso) const override;
    bool open(const QString& Banco, const QString& Usuario, const QString& Senha, const QString& Servidor,
              int Porta, const QString& Opcoes) override;
    void close() override;
    QSqlResult* createResult() const override;

    ora::Database* Banco() const { return Base.get(); }

private:
    std::unique_ptr<ora::Database> Base;
};
