#pragma once
// Schema tests and DDL operations the update steps are built from. Each one
// sends a single statement through the one shared query (the primary-key drop
// sends two or three) and lets the database's refusal travel as an exception.
//
// Names are used exactly as given: quoted as text literals in the dictionary
// tests, bare in DDL. The dictionary is searched case-sensitively, so a name in
// another case than the dictionary holds is not found. The primary key of table
// T is always the constraint T_PK.
//
// The tests leave their result open on the query; it stays valid only until the
// next operation replaces the statement.

#include <QString>

class TFDQuery;

// `Texto` as an SQL text literal: enclosed in single quotes, inner quotes doubled.
QString Literal_Texto(const QString& Texto);

class TPrimitivas {
public:
    explicit TPrimitivas(TFDQuery& fdqry_Funcao);

    bool Existe_Tabela(const QString& Tabela);
    bool Existe_Campo(const QString& Tabela, const QString& Campo);
    bool Existe_Restricao(const QString& Tabela);      // any constraint, of any kind
    bool Existe_Indice(const QString& Tabela);         // any index, whatever its name
    bool Existe_Sequencia(const QString& Sequencia);

    void Cria_Tabela(const QString& Tabela, const QString& Definicoes);
    void Exclui_Tabela(const QString& Tabela);
    void Renomeia_Tabela(const QString& Nome_Ant, const QString& Nome_Nov);
    void Cria_Chave_Primaria(const QString& Tabela, const QString& Campos_Chave);
    void Exclui_Chave_Primaria(const QString& Tabela);
    void Exclui_Sequencia(const QString& Sequencia);
    void Renomeia_Sequencia(const QString& Nome_Ant, const QString& Nome_Nov);
    void Renomeia_Campo(const QString& Tabela, const QString& Campo_Ant, const QString& Campo_Nov);
    void Exclui_Campo(const QString& Tabela, const QString& Campo);

private:
    bool Tem_Linhas(const QString& Comando);
    void Executa(const QString& Comando);

    TFDQuery& fdqry_Funcao;
};
