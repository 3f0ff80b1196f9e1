#pragma once
// Helpers of the schema tests: a data module on a fresh embedded database that
// records every statement sent, and short reads of the data dictionary.

#include "data/Data_Module.h"
#include "tests/support/Apoio.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

namespace Apoio {

// A fresh database built from `Roteiro` and a Tdm on it, installed as `dm`.
// `Enviados` holds (query name, statement) for every statement sent.
class Esquema {
public:
    explicit Esquema(const QString& Roteiro)
        : Banco(QStringList{Roteiro}, true), Modulo(std::make_unique<Tdm>())
    {
        Anterior = dm;
        dm = Modulo.get();
        Modulo->FDConnection.Ao_Executar = [this](const QString& Consulta, const QString& Texto) {
            Enviados.append({Consulta, Texto});
        };
    }
    ~Esquema()
    {
        Modulo.reset();
        dm = Anterior;
    }

    Tdm& Dm() { return *Modulo; }

    // Every row of `Comando`, its fields joined by '|', in the order returned.
    // Runs on a query of its own use and is not recorded.
    QStringList Linhas(const QString& Comando)
    {
        struct Silencio {
            TFDConnection& Conexao;
            std::function<void(const QString&, const QString&)> Gravador = std::exchange(Conexao.Ao_Executar, nullptr);
            ~Silencio() { Conexao.Ao_Executar = std::move(Gravador); }
        } Pausa{Modulo->FDConnection};
        TFDQuery& Q = Modulo->fdqry_Temp;
        Q.SQL.Clear();
        Q.SQL.Add(Comando);
        Q.Open();
        QStringList Resultado;
        for (Q.First(); !Q.Eof(); Q.Next()) {
            QStringList Campos;
            for (int I = 0; I < Q.FieldNames().size(); ++I)
                Campos.append(Q.Fields(I).AsString());
            Resultado.append(Campos.join('|'));
        }
        return Resultado;
    }

    // Column names and types of `Tabela`, in column order: "COD NUMBER", ...
    QStringList Colunas(const QString& Tabela)
    {
        return Linhas("select COLUMN_NAME, DATA_TYPE from USER_TAB_COLUMNS where TABLE_NAME = '" + Tabela
                      + "' order by COLUMN_ID");
    }
    // Constraints of `Tabela` as "NAME|TYPE", by name.
    QStringList Restricoes(const QString& Tabela)
    {
        return Linhas("select CONSTRAINT_NAME, CONSTRAINT_TYPE from USER_CONSTRAINTS where TABLE_NAME = '" + Tabela
                      + "' order by CONSTRAINT_NAME");
    }
    QStringList Indices(const QString& Tabela)
    {
        return Linhas("select INDEX_NAME from USER_INDEXES where TABLE_NAME = '" + Tabela + "' order by INDEX_NAME");
    }
    bool Tabela(const QString& Nome)
    {
        return !Linhas("select TABLE_NAME from USER_TABLES where TABLE_NAME = '" + Nome + "'").isEmpty();
    }
    bool Sequencia(const QString& Nome)
    {
        return !Linhas("select SEQUENCE_NAME from USER_SEQUENCES where SEQUENCE_NAME = '" + Nome + "'").isEmpty();
    }

    QList<QPair<QString, QString>> Enviados;

    // The statements sent, each as "query: statement".
    QStringList Textos() const
    {
        QStringList T;
        for (const auto& [Consulta, Texto] : Enviados)
            T.append(Consulta + QStringLiteral(": ") + Texto);
        return T;
    }

private:
    Banco_Temporario Banco;
    std::unique_ptr<Tdm> Modulo;
    Tdm* Anterior = nullptr;
};

} // namespace Apoio
