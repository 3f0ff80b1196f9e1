#pragma once
// A release's switches and change lists: which of the 22 steps run, and the
// items each one applies. An item's position (1 to 100) is the pass that
// applies it and the number the operator reads when it fails; gaps are fine.
// The program runs `Liberacao_Atual()`; tests build their own.

#include <QString>
#include <QStringList>
#include <map>

template <class TItem>
struct TPasso {
    bool Ligado = false;
    std::map<int, TItem> Itens;    // position -> item

    const TItem* Item(int Posicao) const
    {
        auto It = Itens.find(Posicao);
        return It == Itens.end() ? nullptr : &It->second;
    }
};

// Step 01.
struct TItem_Renomeia_Tabela { QString Tab_Ant, Tab_Nov, Cpo_Chv; };
// Step 02.
struct TItem_Renomeia_Sequencia { QString Seq_Ant, Seq_Nov; };
// Step 03.
struct TItem_Renomeia_Campo { QString Tab, Cpo_Ant, Cpo_Nov; bool Chv = false; QString Cpo_Chv; };
// Step 04.
struct TItem_Altera_Campo { QString Tab, Cpo, Tpo_Ant, Tam_Ant, Tpo_Nov, Tam_Nov; bool Chv = false; QString Cpo_Chv; };
// Step 05.
struct TItem_Cria_Tabela { QString Tab, Def, Cpo_Chv; };
// Step 06.
struct TItem_Cria_Sequencia { QString Tab, Cpo_Chv, Seq; };
// Step 07.
struct TItem_Cria_Campo_Final { QString Tab, Cpo, Tpo, Tam, Vlr; };
// Step 08.
struct TItem_Reordena_Campo { QString Tab, Def, Cpo_Com, Cpo_Chv; };
// Steps 09 and 13: the release's own statements, run in order.
using TItem_Comandos = QStringList;
// Step 12.
struct TItem_Exclui_Campo { QString Tab, Cpo; };
// Step 15.
struct TItem_Renomeia_Arquivo { QString Pst, Txt, Cor, Fim; };
// Step 16.
struct TItem_Substitui_String { QString Tab, Cpo_Chv, Cpo_Txt, Flt, Ant, Nov, Cnd; };

struct TLiberacao {
    TPasso<TItem_Renomeia_Tabela> Atu01;
    TPasso<TItem_Renomeia_Sequencia> Atu02;
    TPasso<TItem_Renomeia_Campo> Atu03;
    TPasso<TItem_Altera_Campo> Atu04;
    TPasso<TItem_Cria_Tabela> Atu05;
    TPasso<TItem_Cria_Sequencia> Atu06;
    TPasso<TItem_Cria_Campo_Final> Atu07;
    TPasso<TItem_Reordena_Campo> Atu08;
    TPasso<TItem_Comandos> Atu09;
    TPasso<QString> Atu10;                 // table
    TPasso<QString> Atu11;                 // sequence
    TPasso<TItem_Exclui_Campo> Atu12;
    TPasso<TItem_Comandos> Atu13;
    TPasso<QString> Atu14;                 // file path
    TPasso<TItem_Renomeia_Arquivo> Atu15;
    TPasso<TItem_Substitui_String> Atu16;
    TPasso<int> Atu17;                     // no item work
    TPasso<int> Atu18;                     // no item work
    TPasso<int> Atu19;                     // screen number
    TPasso<int> Atu20;                     // the screen list is compiled in; no items here
    TPasso<QString> Atu21;                 // column-name fragment
    TPasso<int> Atu22;                     // no items
};

// This release: only step 09 is on, with its two items.
const TLiberacao& Liberacao_Atual();
