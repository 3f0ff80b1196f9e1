// Step 16: a text replaced inside a column of a table, row by row.

#include "update/Itens.h"

#include "common/Excecao.h"
#include "data/Data_Module.h"
#include "update/Primitivas.h"
#include "update/Textos_Mnt.h"

#include <QLocale>

namespace {

// Every occurrence of `Antigo` in `Valor` replaced by `Novo`, case ignored. An
// empty `Antigo` leaves the value as it is, where QString::replace would put
// `Novo` between every two characters.
QString Substitui(const QString& Valor, const QString& Antigo, const QString& Novo)
{
    if (Antigo.isEmpty())
        return Valor;
    return QString(Valor).replace(Antigo, Novo, Qt::CaseInsensitive);
}

// The update writes by the item's condition, not by the row's key: a condition
// that selected other rows too would give them this row's value.
void Confere_Condicao(TFDQuery& Consulta, const TItem_Substitui_String& Item, const QString& Chave)
{
    Abre_Comando(Consulta, "select " + Item.Cpo_Chv + " from " + Item.Tab + " where " + Item.Cnd);
    if (Consulta.RecordCount() != 1 || Consulta.Fields(0).AsString() != Chave)
        throw Exception(Txt_Err_Condicao_Linha.arg(Item.Tab, Item.Cpo_Chv, Chave, Item.Cnd));
}

} // namespace

void Aplica_Substitui_String(TFDQuery& fdqry_Funcao, TFDQuery& fdqry_Auxiliar, TFDQuery& fdqry_Atualiza,
                             const TItem_Substitui_String& Item)
{
    Abre_Comando(fdqry_Funcao, "select " + Item.Cpo_Chv + ", " + Item.Cpo_Txt + " from " + Item.Tab + " where " +
                                   Item.Flt + " and upper(" + Item.Cpo_Txt + ") like " +
                                   Literal_Texto('%' + QLocale::system().toUpper(Item.Ant) + '%') + " order by " +
                                   Item.Cpo_Chv);
    for (fdqry_Funcao.First(); !fdqry_Funcao.Eof(); fdqry_Funcao.Next()) {
        const QString Valor = fdqry_Funcao.Fields(1).AsString();
        Confere_Condicao(fdqry_Auxiliar, Item, fdqry_Funcao.Fields(0).AsString());
        Executa_Comando(fdqry_Atualiza, "update " + Item.Tab + " set " + Item.Cpo_Txt + " = " +
                                            Literal_Texto(Substitui(Valor, Item.Ant, Item.Nov)) + " where " +
                                            Item.Cnd);
    }
}
