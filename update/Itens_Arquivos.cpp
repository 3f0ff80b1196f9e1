// Steps 14 and 15: files of the installation machine, deleted or renamed by
// the release's Windows paths. Neither touches a file on a support machine.

#include "update/Itens.h"

#include "common/Globais.h"
#include "platform/Arquivos.h"

// Step 14. The search only says whether the path names a file: what goes is
// the item's own path, so a path with wildcards deletes nothing.
void Aplica_Exclui_Arquivo(const QString& Caminho)
{
    if (Maq_Sup)
        return;
    for (const plataforma::TEntrada& Entrada : plataforma::Procura_Entradas(Caminho))
        if (!Entrada.Pasta)
            plataforma::Exclui_Arquivo(Caminho);
}

// Step 15. The new name keeps the name up to and including the first
// character of the cut text, then takes the new ending: "cadastro.old" with
// "." and "bak" becomes "cadastro.bak". Without the cut text in the name the
// new name is the new ending alone. Folders are renamed as well as files.
void Aplica_Renomeia_Arquivo(const TItem_Renomeia_Arquivo& Item)
{
    if (Maq_Sup)
        return;
    // The matches are all found before the first rename, so an entry whose
    // new name matches again is not renamed twice.
    const auto Entradas = plataforma::Procura_Entradas(Item.Pst + '*' + Item.Txt + '*');
    for (const plataforma::TEntrada& Entrada : Entradas) {
        // Position of the cut text counted from 1, 0 when absent (or empty).
        const qsizetype Corte = Item.Cor.isEmpty() ? 0 : Entrada.Nome.indexOf(Item.Cor) + 1;
        plataforma::Renomeia_Arquivo(Item.Pst + Entrada.Nome, Item.Pst + Entrada.Nome.left(Corte) + Item.Fim);
    }
}
