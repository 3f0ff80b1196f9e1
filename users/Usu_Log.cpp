#include "users/Usu_Log.h"

#include "common/Globais.h"
#include "data/Data_Module.h"

#include <memory>

namespace {

// The form's own query on the program's connection.
std::unique_ptr<TFDQuery> fdqry_Usu_Log;

void Atualiza()
{
    fdqry_Usu_Log->Close();
    fdqry_Usu_Log->SQL.Clear();
    fdqry_Usu_Log->SQL.Add(QStringLiteral("select * from USU_LOG order by TRS desc, CPU, LGN"));
    fdqry_Usu_Log->Open();
    Tem_Usu_Log = fdqry_Usu_Log->RecordCount() > 0;
}

} // namespace

void Cria_Usuarios_Logados()
{
    fdqry_Usu_Log = std::make_unique<TFDQuery>(QStringLiteral("fdqry_Usu_Log"), dm->FDConnection);
    Atualiza();
}

void Libera_Usuarios_Logados()
{
    fdqry_Usu_Log.reset();
}
