// Per-item procedures of the structural steps (01 to 08) and of the removal
// steps (10 to 12). Each tests the schema before it acts where the step asks
// for it, and lets any refusal of the database travel to the step skeleton.

#include "update/Itens.h"

#include "common/Mensagens.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "update/Primitivas.h"

#include <QLocale>

namespace {

const QString Cpo_Old = QStringLiteral("OLD_CAMPO");
const QString Tab_Tmp = QStringLiteral("TMP");

} // namespace

// Step 01.
void Aplica_Renomeia_Tabela(TPrimitivas& P, const TItem_Renomeia_Tabela& Item)
{
    if (P.Existe_Restricao(Item.Tab_Ant))
        P.Exclui_Chave_Primaria(Item.Tab_Ant);
    if (P.Existe_Tabela(Item.Tab_Ant))
        P.Renomeia_Tabela(Item.Tab_Ant, Item.Tab_Nov);
    // Also when the rename was skipped: a repeated run adds the key again and
    // the database refuses it, which stops the run.
    if (P.Existe_Tabela(Item.Tab_Nov))
        P.Cria_Chave_Primaria(Item.Tab_Nov, Item.Cpo_Chv);
}

// Step 02.
void Aplica_Renomeia_Sequencia(TPrimitivas& P, const TItem_Renomeia_Sequencia& Item)
{
    if (P.Existe_Sequencia(Item.Seq_Ant))
        P.Renomeia_Sequencia(Item.Seq_Ant, Item.Seq_Nov);
}

// Step 03. The old column is not tested: a missing one is the database's to refuse.
void Aplica_Renomeia_Campo(TPrimitivas& P, const TItem_Renomeia_Campo& Item)
{
    if (Item.Chv) {
        if (P.Existe_Restricao(Item.Tab))
            P.Exclui_Chave_Primaria(Item.Tab);
        if (P.Existe_Tabela(Item.Tab)) {
            P.Renomeia_Campo(Item.Tab, Item.Cpo_Ant, Item.Cpo_Nov);
            P.Cria_Chave_Primaria(Item.Tab, Item.Cpo_Chv);
        }
    } else {
        if (P.Existe_Tabela(Item.Tab))
            P.Renomeia_Campo(Item.Tab, Item.Cpo_Ant, Item.Cpo_Nov);
    }
}

// Step 04. The values wait in OLD_CAMPO while the column is emptied and
// changed; a failed run leaves them there, and the next run drops it first.
void Aplica_Altera_Campo(TPrimitivas& P, TFDQuery& fdqry_Atualiza, const TItem_Altera_Campo& Item)
{
    if (P.Existe_Campo(Item.Tab, Cpo_Old))
        P.Exclui_Campo(Item.Tab, Cpo_Old);

    // Only the exact text "Date" goes without a size; "DATE" takes the sized form.
    if (Item.Tpo_Ant == QLatin1String("Date"))
        Executa_Comando(fdqry_Atualiza, "alter table " + Item.Tab + " add " + Cpo_Old + " " + Item.Tpo_Ant);
    else
        Executa_Comando(fdqry_Atualiza, "alter table " + Item.Tab + " add " + Cpo_Old + " " + Item.Tpo_Ant + " (" + Item.Tam_Ant + ")");

    Executa_Comando(fdqry_Atualiza, "update " + Item.Tab + " set " + Cpo_Old + " = " + Item.Cpo);

    if (Item.Chv && P.Existe_Restricao(Item.Tab))
        P.Exclui_Chave_Primaria(Item.Tab);

    Executa_Comando(fdqry_Atualiza, "update " + Item.Tab + " set " + Item.Cpo + " = null");
    Executa_Comando(fdqry_Atualiza, "alter table " + Item.Tab + " modify " + Item.Cpo + " " + Item.Tpo_Nov + " (" + Item.Tam_Nov + ")");

    // A size of precision and scale ("10,2") becomes a number in substr's argument list.
    QString Tam_Num = Item.Tam_Nov;
    Tam_Num.replace(QLatin1Char(','), QLatin1Char('.'));
    Executa_Comando(fdqry_Atualiza, "update " + Item.Tab + " set " + Item.Cpo + " = substr(" + Cpo_Old + ",1," + Tam_Num + ")");

    if (P.Existe_Campo(Item.Tab, Cpo_Old))
        P.Exclui_Campo(Item.Tab, Cpo_Old);
    if (Item.Chv)
        P.Cria_Chave_Primaria(Item.Tab, Item.Cpo_Chv);
}

// Step 05. An existing table and its rows are dropped for good.
void Aplica_Cria_Tabela(TPrimitivas& P, const TItem_Cria_Tabela& Item)
{
    if (P.Existe_Tabela(Item.Tab))
        P.Exclui_Tabela(Item.Tab);
    P.Cria_Tabela(Item.Tab, Item.Def);
    P.Cria_Chave_Primaria(Item.Tab, Item.Cpo_Chv);
}

// Step 06. The sequence starts at the table's largest key itself (1 on an
// empty table). A missing table is told to the operator and marks the run as
// failed without an exception, so the step's later items still run.
void Aplica_Cria_Sequencia(TPrimitivas& P, TFDQuery& fdqry_Funcao, const TItem_Cria_Sequencia& Item, bool& Erro)
{
    if (!P.Existe_Tabela(Item.Tab)) {
        Erro = true;
        // The operator must be able to answer the dialog; input stays released
        // for the rest of the run.
        plataforma::Plataforma().Bloqueia_Entrada(false);
        const QLocale Local;
        Mostra_Mensagem(236, "SEQUÊNCIA\r\n\r\nNão foi possível criar a sequência \"" + Local.toUpper(Item.Seq)
                                 + "\".\r\n\r\nCrie primeiro a tabela \"" + Local.toUpper(Item.Tab) + "\"!");
        return;
    }

    Abre_Comando(fdqry_Funcao, "select max(" + Item.Cpo_Chv + ") as " + Item.Cpo_Chv + " from " + Item.Tab);
    const TField Maximo = fdqry_Funcao.FieldByName(Item.Cpo_Chv);
    const qint32 Inicio = Maximo.IsNull() ? 1 : Maximo.AsInteger();

    if (P.Existe_Sequencia(Item.Seq))
        P.Exclui_Sequencia(Item.Seq);
    Executa_Comando(fdqry_Funcao, " create sequence " + Item.Seq + " increment by 1 start with " + QString::number(Inicio)
                              + " nocache order ");
}

// Step 07. A column of the same name is dropped first, values and all.
void Aplica_Cria_Campo_Final(TPrimitivas& P, TFDQuery& fdqry_Atualiza, const TItem_Cria_Campo_Final& Item)
{
    if (P.Existe_Campo(Item.Tab, Item.Cpo))
        P.Exclui_Campo(Item.Tab, Item.Cpo);

    // The type goes in as written; only the test ignores its case.
    if (Item.Tpo.toUpper() == QLatin1String("DATE"))
        Executa_Comando(fdqry_Atualiza, "alter table " + Item.Tab + " add " + Item.Cpo + " " + Item.Tpo);
    else
        Executa_Comando(fdqry_Atualiza, "alter table " + Item.Tab + " add " + Item.Cpo + " " + Item.Tpo + " (" + Item.Tam + ")");

    if (!Item.Vlr.isEmpty())
        Executa_Comando(fdqry_Atualiza, "update " + Item.Tab + " set " + Item.Cpo + " = " + Literal_Texto(Item.Vlr));
}

// Step 08. The table is re-created in its new column order and its rows come
// back from the work table TMP. A failed run can leave the rows only in TMP;
// the next run drops TMP before the table takes that name again.
void Aplica_Reordena_Campo(TPrimitivas& P, TFDQuery& fdqry_Atualiza, const TItem_Reordena_Campo& Item)
{
    if (P.Existe_Tabela(Tab_Tmp))
        P.Exclui_Tabela(Tab_Tmp);
    if (P.Existe_Restricao(Item.Tab))
        P.Exclui_Chave_Primaria(Item.Tab);
    if (P.Existe_Tabela(Item.Tab))
        P.Renomeia_Tabela(Item.Tab, Tab_Tmp);
    P.Cria_Tabela(Item.Tab, Item.Def);
    Executa_Comando(fdqry_Atualiza, "insert into " + Item.Tab + " (" + Item.Cpo_Com + ") select " + Item.Cpo_Com + " from " + Tab_Tmp);
    if (P.Existe_Tabela(Tab_Tmp))
        P.Exclui_Tabela(Tab_Tmp);
    P.Cria_Chave_Primaria(Item.Tab, Item.Cpo_Chv);
}

// Step 10.
void Aplica_Exclui_Tabela(TPrimitivas& P, const QString& Tabela)
{
    if (P.Existe_Tabela(Tabela))
        P.Exclui_Tabela(Tabela);
}

// Step 11.
void Aplica_Exclui_Sequencia(TPrimitivas& P, const QString& Sequencia)
{
    if (P.Existe_Sequencia(Sequencia))
        P.Exclui_Sequencia(Sequencia);
}

// Step 12. On a missing table the column test finds nothing, so nothing happens.
void Aplica_Exclui_Campo(TPrimitivas& P, const TItem_Exclui_Campo& Item)
{
    if (P.Existe_Campo(Item.Tab, Item.Cpo))
        P.Exclui_Campo(Item.Tab, Item.Cpo);
}
