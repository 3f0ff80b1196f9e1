#pragma once
// The installation's backup and restore kit in "C:\Quintara\Dados\",
// rewritten after a successful run with the version option on.

#include <QString>

// Ver_Fut: the future data version as the console shows it; Ins: the
// installation's text. Lets no error escape.
void Prepara_Backup(const QString& Ver_Fut, const QString& Ins);
