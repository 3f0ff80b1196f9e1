#include "update/Primitivas.h"

#include "data/Data_Module.h"

QString Literal_Texto(const QString& Texto)
{
    QString Dobrado = Texto;
    Dobrado.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + Dobrado + QLatin1Char('\'');
}

TPrimitivas::TPrimitivas(TFDQuery& fdqry_Funcao_) : fdqry_Funcao(fdqry_Funcao_) {}

bool TPrimitivas::Tem_Linhas(const QString& Comando)
{
    fdqry_Funcao.SQL.Clear();
    fdqry_Funcao.SQL.Add(Comando);
    fdqry_Funcao.Open();
    return !fdqry_Funcao.IsEmpty();
}

void TPrimitivas::Executa(const QString& Comando)
{
    fdqry_Funcao.SQL.Clear();
    fdqry_Funcao.SQL.Add(Comando);
    fdqry_Funcao.ExecSQL();
}

// ------------------------------------------------------------------- tests

bool TPrimitivas::Existe_Tabela(const QString& Tabela)
{
    return Tem_Linhas("select TABLE_NAME from USER_TABLES where TABLE_NAME = " + Literal_Texto(Tabela));
}

bool TPrimitivas::Existe_Campo(const QString& Tabela, const QString& Campo)
{
    // All the table's columns come back and are compared here, whole and
    // case-sensitively: a column that only begins like `Campo` is not it.
    fdqry_Funcao.SQL.Clear();
    fdqry_Funcao.SQL.Add("select COLUMN_NAME from USER_TAB_COLUMNS where TABLE_NAME = " + Literal_Texto(Tabela));
    fdqry_Funcao.Open();
    for (fdqry_Funcao.First(); !fdqry_Funcao.Eof(); fdqry_Funcao.Next())
        if (fdqry_Funcao.FieldByName(QStringLiteral("COLUMN_NAME")).AsString() == Campo)
            return true;
    return false;
}

bool TPrimitivas::Existe_Restricao(const QString& Tabela)
{
    return Tem_Linhas("select CONSTRAINT_NAME from USER_CONSTRAINTS where TABLE_NAME = " + Literal_Texto(Tabela));
}

bool TPrimitivas::Existe_Indice(const QString& Tabela)
{
    return Tem_Linhas("select INDEX_NAME from USER_INDEXES where TABLE_NAME = " + Literal_Texto(Tabela));
}

bool TPrimitivas::Existe_Sequencia(const QString& Sequencia)
{
    return Tem_Linhas("select SEQUENCE_NAME from USER_SEQUENCES where SEQUENCE_NAME = " + Literal_Texto(Sequencia));
}

// --------------------------------------------------------------------- DDL

void TPrimitivas::Cria_Tabela(const QString& Tabela, const QString& Definicoes)
{
    Executa("create table " + Tabela + " (" + Definicoes + ")");
}

void TPrimitivas::Exclui_Tabela(const QString& Tabela)
{
    // purge: the table must not linger in the recycle bin under its old name.
    Executa("drop table " + Tabela + " purge");
}

void TPrimitivas::Renomeia_Tabela(const QString& Nome_Ant, const QString& Nome_Nov)
{
    Executa("rename " + Nome_Ant + " to " + Nome_Nov);
}

void TPrimitivas::Cria_Chave_Primaria(const QString& Tabela, const QString& Campos_Chave)
{
    // The two blanks before "primary key" are part of the statement as the ERP sends it.
    Executa("alter table " + Tabela + " add constraint " + Tabela + "_PK " + " primary key " + "(" + Campos_Chave + ")");
}

void TPrimitivas::Exclui_Chave_Primaria(const QString& Tabela)
{
    Executa("alter table " + Tabela + " drop constraint " + Tabela + "_PK ");
    // The index test asks whether the table has any index at all; when it has
    // one, the key's index is dropped by name, whichever index it was that
    // answered. It reuses the query, so the drop is written afresh.
    if (Existe_Indice(Tabela))
        Executa("drop index " + Tabela + "_PK ");
}

void TPrimitivas::Exclui_Sequencia(const QString& Sequencia)
{
    Executa("drop sequence " + Sequencia);
}

void TPrimitivas::Renomeia_Sequencia(const QString& Nome_Ant, const QString& Nome_Nov)
{
    Executa("rename " + Nome_Ant + " to " + Nome_Nov);
}

void TPrimitivas::Renomeia_Campo(const QString& Tabela, const QString& Campo_Ant, const QString& Campo_Nov)
{
    Executa("alter table " + Tabela + " rename column " + Campo_Ant + " to " + Campo_Nov);
}

void TPrimitivas::Exclui_Campo(const QString& Tabela, const QString& Campo)
{
    Executa("alter table " + Tabela + " drop column " + Campo);
}
