#pragma once
// A fresh embedded database per test and a plain rendering of each outcome,
// so a case is one statement and the exact text it must give back.

#include "data/ora/Ora_Database.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace Apoio {

// A statement and what it gives back: for a query, the heading and one line
// per row, fields joined by '|', nulls empty, dates "yyyy-MM-dd HH:mm:ss";
// for any other statement, the number of rows it changed; for a refusal, the
// full "ORA-NNNNN: ..." text.
struct Caso {
    const char* Comando;
    const char* Esperado;
};

inline QString Valor_Texto(const QVariant& Valor)
{
    if (!Valor.isValid() || Valor.isNull())
        return QString();
    switch (Valor.typeId()) {
    case QMetaType::QDateTime:
        return Valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
        return QString::number(Valor.toDouble(), 'g', 15);
    default:
        return Valor.toString();
    }
}

inline QString Resultado_Texto(const ora::Result& R)
{
    if (!R.isQuery)
        return QString::number(R.rowsAffected);
    QStringList Linhas{R.columns.join(u'|')};
    for (const auto& Linha : R.rows) {
        QStringList Campos;
        for (const QVariant& Valor : Linha)
            Campos.append(Valor_Texto(Valor));
        Linhas.append(Campos.join(u'|'));
    }
    return Linhas.join(u'\n');
}

class Banco_Ora : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::unique_ptr<ora::Database> Banco;

    QString Arquivo() const { return Dir.path() + QStringLiteral("/XE.db"); }

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Banco = ora::Database::create(Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    }

    QString Roda(const QString& Comando)
    {
        try {
            return Resultado_Texto(Banco->execute(Comando));
        } catch (const ora::Error& Erro) {
            return Erro.text();
        }
    }

    // Runs statements that must succeed (a fixture).
    void Prepara(const std::vector<const char*>& Comandos)
    {
        for (const char* Comando : Comandos) {
            try {
                Banco->execute(QString::fromUtf8(Comando));
            } catch (const ora::Error& Erro) {
                FAIL() << Comando << "\n" << Erro.what();
            }
        }
    }

    // Runs the cases in order on this database, each against its expected text.
    void Confere(const std::vector<Caso>& Casos)
    {
        for (const Caso& C : Casos) {
            SCOPED_TRACE(C.Comando);
            EXPECT_EQ(Roda(QString::fromUtf8(C.Comando)).toStdString(), std::string(C.Esperado));
        }
    }
};

} // namespace Apoio
