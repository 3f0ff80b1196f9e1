#include "update/Versao.h"

#include "common/Globais.h"
#include "update/Textos_Mnt.h"

bool Confere_Sequencia(bool Fixa)
{
    if (Fixa)
        Err_Ver = Ver_Dad_Atu != Ver_Dad_Fix;
    else
        Err_Ver = !(qint64(Ver_Dad_Atu) == qint64(Ver_Dad_Fut) - 1 || Maq_Sup);
    if (Err_Ver)
        Msg_Err = Txt_Err_Sequencia + QString::number(Fixa ? qint64(Ver_Dad_Fix) : qint64(Ver_Dad_Atu) + 1);
    return Err_Ver;
}
