#pragma once
// The console's option boxes and future version as the form is designed:
// both boxes unticked and no future version in this release.

#include <QtGlobal>

struct TOpcoes_Mnt {
    bool Tes_Usu_Log = false;      // chckbx_Tes_Usu_Log ticked
    bool Val_Atu_Ver = false;      // chckbx_Val_Atu_Ver ticked: the version option
    qint32 Dad_Fut = 0;            // jvclcedt_Dad_Fut (0 shows nothing)
};
