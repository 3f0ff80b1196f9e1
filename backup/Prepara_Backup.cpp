#include "backup/Prepara_Backup.h"

// Not built yet: writing the seven files of the kit comes in a later change.
// Until then a call writes nothing.
void Prepara_Backup(const QString& Ver_Fut, const QString& Ins)
{
    Q_UNUSED(Ver_Fut);
    Q_UNUSED(Ins);
}
