#pragma once
// The installation's backup and restore kit in "C:\Quintara\Dados\",
// rewritten after a successful run with the version option on: the Data
// Pump parameter file, the backup batch files (one named after the data
// version, one each for morning, afternoon and night), the restore batch
// file and the script that re-creates the schema user; the last two
// commented out line by line.

#include <QString>

// Ver_Fut: the future data version as the console shows it; Ins: the
// installation's text. Lets no error escape: a failure shows message 236
// with the file being written and the error, then asks the application to
// end once the run has finished its own closing steps.
void Prepara_Backup(const QString& Ver_Fut, const QString& Ins);
