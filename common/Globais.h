#pragma once
// Program-wide values filled by the start-up sequence and the support-machine
// recognition, read by the console and the other forms.

#include "common/Funcoes.h"

#include <QString>

// Start-up.
extern TQuintara Idt_Emp;        // installation identity: branch 1's name
extern qint32 Ver_Dad_Atu;       // stored data version, deciphered
extern QString Msg_Err;          // text of the last start-up failure
extern bool Err_Dm;
extern bool Err_Usu_Log;
extern bool Err_Des;
extern QString Nme_Con;          // whom to contact; never filled

// Support-machine recognition.
extern TQuintara Idt_Sup;
extern bool Maq_Sup;
extern QString Nme_Usu;

// Logged-users form.
extern bool Tem_Usu_Log;

// Console options captured when the console is created.
extern bool Tes_Usu_Log;
extern bool Val_Atu_Ver;
extern qint32 Ver_Dad_Fut;
extern bool Err_Ver;

// The short date format the forms show dates with, in Qt's pattern letters
// (MM is the month, mm would be minutes). Empty means the system's own,
// until the start-up sets the ERP's day/month/two-digit year.
extern QString ShortDateFormat;
extern const QString ShortDateFormat_ERP;   // "dd/MM/yy"

// Puts every value back to its state at program start (tests run many start-ups).
void Reinicia_Globais();
