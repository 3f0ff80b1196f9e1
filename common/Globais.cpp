#include "common/Globais.h"

TQuintara Idt_Emp = 0;
qint32 Ver_Dad_Atu = 0;
QString Msg_Err;
bool Err_Dm = false;
bool Err_Usu_Log = false;
bool Err_Des = false;
QString Nme_Con;

TQuintara Idt_Sup = 0;
bool Maq_Sup = false;
QString Nme_Usu;

bool Tem_Usu_Log = false;

bool Tes_Usu_Log = false;
bool Val_Atu_Ver = false;
qint32 Ver_Dad_Fut = 0;
bool Err_Ver = false;

QString ShortDateFormat;
const QString ShortDateFormat_ERP = QStringLiteral("dd/MM/yy");

void Reinicia_Globais()
{
    Idt_Emp = 0;
    Ver_Dad_Atu = 0;
    Msg_Err.clear();
    Err_Dm = Err_Usu_Log = Err_Des = false;
    Nme_Con.clear();
    Idt_Sup = 0;
    Maq_Sup = false;
    Nme_Usu.clear();
    Tem_Usu_Log = false;
    Tes_Usu_Log = Val_Atu_Ver = false;
    Ver_Dad_Fut = 0;
    Err_Ver = false;
    ShortDateFormat.clear();
}
