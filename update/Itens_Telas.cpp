// Steps 19 and 20: the catalogue of screens (TEL) and the grants on it
// (USU_ACE). Step 19 writes the screen number as a text literal, step 20 as a
// bare number, as the ERP has always sent them.

#include "update/Itens.h"

#include "data/Data_Module.h"
#include "update/Primitivas.h"
#include "update/Telas.h"

// Step 19: a screen and every grant on it.
void Aplica_Exclui_Tela(TFDQuery& fdqry_Atualiza, int Numero)
{
    const QString Num = Literal_Texto(QString::number(Numero));
    Executa_Comando(fdqry_Atualiza, "delete from USU_ACE where TEL_NUM = " + Num);
    Executa_Comando(fdqry_Atualiza, "delete from TEL where NUM = " + Num);
}

// Step 20, before its passes: every administrator's grant, on any screen and
// branch, and the whole catalogue. Other users keep their grants.
void Limpa_Telas(TFDQuery& fdqry_Atualiza)
{
    Executa_Comando(fdqry_Atualiza, QStringLiteral("delete from USU_ACE where USU_IDT = (select IDT from USU where "
                                                   "IDT = USU_ACE.USU_IDT and ADM = 'Sim')"));
    Executa_Comando(fdqry_Atualiza, QStringLiteral("delete from TEL"));
}

// Step 20, in the pass of the screen's number: the screen, then a grant on it
// for every unblocked administrator on every branch that keeps stock control.
void Aplica_Inclui_Tela(TFDQuery& fdqry_Funcao, TFDQuery& fdqry_Auxiliar, TFDQuery& fdqry_Atualiza, const TTela& Tela)
{
    const QString Num = QString::number(Tela.Num);
    Executa_Comando(fdqry_Funcao, "insert into TEL (NUM, NME, DES) values (" + Num + ", " +
                                      Literal_Texto(Tela.Nme.toString()) + ", " + Literal_Texto(Tela.Des.toString()) +
                                      ")");
    Abre_Comando(fdqry_Funcao, QStringLiteral("select COD as FIL_COD from FIL where CTL_EST = 'Sim' order by COD"));
    for (fdqry_Funcao.First(); !fdqry_Funcao.Eof(); fdqry_Funcao.Next()) {
        const QString Filial = fdqry_Funcao.FieldByName(QStringLiteral("FIL_COD")).AsString();
        Abre_Comando(fdqry_Auxiliar, QStringLiteral("select IDT from USU where ADM = 'Sim' and BLQ = 'Não' order by IDT"));
        for (fdqry_Auxiliar.First(); !fdqry_Auxiliar.Eof(); fdqry_Auxiliar.Next())
            Executa_Comando(fdqry_Atualiza, "insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (" + Filial + ", " +
                                                Literal_Texto(fdqry_Auxiliar.FieldByName(QStringLiteral("IDT")).AsString()) +
                                                ", " + Num + ")");
    }
}
