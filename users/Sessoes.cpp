#include "users/Sessoes.h"

#include "common/Conversoes.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "update/Primitivas.h"

const TColuna_Usu_Log Colunas_Usu_Log[5] = {
    {u"PID", u"PID", 45, [](const TSessao& S) { return S.PID; }},
    {u"USU", u"USUÁRIO", 110, [](const TSessao& S) { return S.USU; }},
    {u"CPU", u"COMPUTADOR", 150, [](const TSessao& S) { return S.CPU; }},
    {u"TRS", u"TRS", 30, [](const TSessao& S) { return S.TRS; }},
    {u"LGN", u"LOGON", 110, [](const TSessao& S) { return DateTimeToStr(S.LGN); }},
};

const QString Sql_Usu_Log = QStringLiteral("select * from USU_LOG order by TRS desc, CPU, LGN");

namespace {

QString Texto_Numero(const TField& Campo)
{
    return Campo.IsNull() ? QString() : Campo.AsDecimal();
}

} // namespace

QList<TSessao> Le_Sessoes(TFDQuery& fdqry_Usu_Log)
{
    fdqry_Usu_Log.Close();
    fdqry_Usu_Log.SQL.Clear();
    fdqry_Usu_Log.SQL.Add(Sql_Usu_Log);
    fdqry_Usu_Log.Open();
    QList<TSessao> Sessoes;
    for (fdqry_Usu_Log.First(); !fdqry_Usu_Log.Eof(); fdqry_Usu_Log.Next()) {
        TSessao Sessao;
        Sessao.PID = Texto_Numero(fdqry_Usu_Log.FieldByName(QStringLiteral("PID")));
        Sessao.USU = fdqry_Usu_Log.FieldByName(QStringLiteral("USU")).AsString();
        Sessao.CPU = fdqry_Usu_Log.FieldByName(QStringLiteral("CPU")).AsString();
        Sessao.TRS = Texto_Numero(fdqry_Usu_Log.FieldByName(QStringLiteral("TRS")));
        Sessao.LGN = fdqry_Usu_Log.FieldByName(QStringLiteral("LGN")).AsDateTime();
        Sessoes.append(Sessao);
    }
    Tem_Usu_Log = fdqry_Usu_Log.RecordCount() > 0;
    return Sessoes;
}

QString Sql_Exclui_Sessao(const TSessao& Sessao)
{
    return QStringLiteral("delete from USU_LOG where PID = ") + Sessao.PID + QStringLiteral(" and CPU = ") +
           Literal_Texto(Sessao.CPU);
}

void Desconecta_Sessao(const TSessao& Sessao)
{
    bool Numero = false;
    const qint64 Pid = Sessao.PID.toLongLong(&Numero);
    if (Numero)
        plataforma::Plataforma().Encerra_Processo(Pid, Sessao.LGN);
    TFDQuery& Consulta = dm->fdqry_Atualiza;
    Consulta.SQL.Clear();
    Consulta.SQL.Add(Sql_Exclui_Sessao(Sessao));
    Consulta.ExecSQL();
}
