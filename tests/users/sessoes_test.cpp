// The sessions of USU_LOG: their reading in the listed order and their
// disconnection, on the embedded database.
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "users/Sessoes.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Esquema = QStringLiteral(R"(
create table USU_LOG (PID number(7) not null, USU varchar2(15), CPU varchar2(15) not null, TRS number(3), LGN date,
  constraint USU_LOG_PK primary key (PID, CPU));
)");

QString Linha(int Pid, const QString& Usu, const QString& Cpu, const QString& Trs, const QString& Lgn)
{
    return QStringLiteral("insert into USU_LOG values (%1, '%2', '%3', %4, to_date('%5', 'DD/MM/YYYY HH24:MI:SS'));\n")
        .arg(Pid)
        .arg(Usu, QString(Cpu).replace(QLatin1Char('\''), QLatin1String("''")), Trs, Lgn);
}

class Sessoes_Test : public ::testing::Test {
protected:
    void Abre(const QString& Dados)
    {
        Reinicia_Globais();
        Banco = std::make_unique<Apoio::Banco_Temporario>(QStringList{Esquema, Dados}, true);
        dm = new Tdm;
        dm->FDConnection.Ao_Executar = [this](const QString& Consulta, const QString& Texto) {
            Comandos.append(Consulta + QStringLiteral(": ") + Texto);
        };
        Consulta = std::make_unique<TFDQuery>(QStringLiteral("fdqry_Usu_Log"), dm->FDConnection);
        plataforma::Plataforma().Encerra_Processo = [this](qint64 Pid, const QDateTime& Logon) {
            Encerrados.append({Pid, Logon});
        };
    }
    void TearDown() override
    {
        Consulta.reset();
        delete dm;
        dm = nullptr;
        Banco.reset();
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    QStringList Chaves()
    {
        QStringList Lista;
        for (const TSessao& S : Le_Sessoes(*Consulta))
            Lista.append(S.PID + '@' + S.CPU);
        return Lista;
    }

    std::unique_ptr<Apoio::Banco_Temporario> Banco;
    std::unique_ptr<TFDQuery> Consulta;
    QStringList Comandos;
    QList<QPair<qint64, QDateTime>> Encerrados;
};

} // namespace

TEST_F(Sessoes_Test, OrdemPorTrsDecrescenteComputadorELogon)
{
    Abre(Linha(11, "ANA", "ESTACAO2", "1", "12/12/2026 09:00:00") +
         Linha(12, "BIA", "ESTACAO1", "1", "12/12/2026 10:00:00") +
         Linha(13, "CAIO", "ESTACAO1", "1", "12/12/2026 08:30:00") +
         Linha(14, "DEA", "SERVIDOR", "3", "12/12/2026 11:00:00") +
         Linha(15, "EDU", "ESTACAO9", "2", "12/12/2026 07:00:00"));
    EXPECT_EQ(Chaves(), (QStringList{"14@SERVIDOR", "15@ESTACAO9", "13@ESTACAO1", "12@ESTACAO1", "11@ESTACAO2"}));
    EXPECT_TRUE(Tem_Usu_Log);
    EXPECT_EQ(Comandos.last(), QStringLiteral("fdqry_Usu_Log: select * from USU_LOG order by TRS desc, CPU, LGN"));
}

TEST_F(Sessoes_Test, CamposLidosComoGravados)
{
    Abre(Linha(4242, "MARIA", "ESTACAO1", "12", "05/03/2026 14:07:09") +
         QStringLiteral("insert into USU_LOG (PID, CPU) values (99, 'ESTACAO2');\n"));
    const QList<TSessao> Lista = Le_Sessoes(*Consulta);
    ASSERT_EQ(Lista.size(), 2);
    // A null TRS is the greatest, so it comes first in descending order.
    EXPECT_EQ(Lista[0].PID, QStringLiteral("99"));
    EXPECT_TRUE(Lista[0].USU.isEmpty());
    EXPECT_TRUE(Lista[0].TRS.isEmpty());   // nothing, not zero
    EXPECT_FALSE(Lista[0].LGN.isValid());
    EXPECT_EQ(Lista[1].PID, QStringLiteral("4242"));
    EXPECT_EQ(Lista[1].USU, QStringLiteral("MARIA"));
    EXPECT_EQ(Lista[1].CPU, QStringLiteral("ESTACAO1"));
    EXPECT_EQ(Lista[1].TRS, QStringLiteral("12"));
    EXPECT_EQ(Lista[1].LGN, QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
}

TEST_F(Sessoes_Test, TabelaVaziaDesligaTemUsuLog)
{
    Abre(QString());
    Tem_Usu_Log = true;
    EXPECT_TRUE(Le_Sessoes(*Consulta).isEmpty());
    EXPECT_FALSE(Tem_Usu_Log);
}

TEST_F(Sessoes_Test, SemATabelaOErroDoBanco)
{
    Abre(QString());
    Banco->Executa(QStringLiteral("drop table USU_LOG;"));
    try {
        Le_Sessoes(*Consulta);
        FAIL() << "no error";
    } catch (const EDatabaseError& Erro) {
        EXPECT_EQ(Erro.Message, QStringLiteral("ORA-00942: table or view does not exist"));
    }
}

// The delete names PID and CPU: the same process number on another
// computer stays; the process is ended with the row's logon moment.
TEST_F(Sessoes_Test, DesconectaSoASessaoDaqueleComputador)
{
    Abre(Linha(500, "ANA", "ESTACAO1", "1", "12/12/2026 09:00:00") +
         Linha(500, "BIA", "ESTACAO2", "1", "12/12/2026 09:05:00") +
         Linha(501, "CAIO", "ESTACAO1", "1", "12/12/2026 09:10:00"));
    const QList<TSessao> Lista = Le_Sessoes(*Consulta);
    ASSERT_EQ(Lista.first().CPU, QStringLiteral("ESTACAO1"));
    Desconecta_Sessao(Lista.first());
    EXPECT_EQ(Comandos.last(), QStringLiteral("fdqry_Atualiza: delete from USU_LOG where PID = 500 and CPU = 'ESTACAO1'"));
    ASSERT_EQ(Encerrados.size(), 1);
    EXPECT_EQ(Encerrados.first().first, 500);
    EXPECT_EQ(Encerrados.first().second, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    EXPECT_EQ(Chaves(), (QStringList{"501@ESTACAO1", "500@ESTACAO2"}));
}

TEST_F(Sessoes_Test, ComputadorComAspasNaoQuebraOComando)
{
    Abre(Linha(7, "ANA", "SALA D'AGUA", "1", "12/12/2026 09:00:00") +
         Linha(7, "BIA", "SALA D", "1", "12/12/2026 09:00:00"));
    const QList<TSessao> Lista = Le_Sessoes(*Consulta);
    ASSERT_EQ(Lista.last().CPU, QStringLiteral("SALA D'AGUA"));
    Desconecta_Sessao(Lista.last());
    EXPECT_EQ(Comandos.last(), QStringLiteral("fdqry_Atualiza: delete from USU_LOG where PID = 7 and CPU = 'SALA D''AGUA'"));
    EXPECT_EQ(Chaves(), QStringList{"7@SALA D"});
}

// A kill that does nothing (the process is gone, or it is not the session)
// is not noticed: the row goes all the same.
TEST_F(Sessoes_Test, ARemocaoNaoDependeDoProcesso)
{
    Abre(Linha(9999999, "ANA", "ESTACAO1", "1", "12/12/2026 09:00:00"));
    plataforma::Plataforma().Encerra_Processo = plataforma::Servicos_Padrao().Encerra_Processo;
    Desconecta_Sessao(Le_Sessoes(*Consulta).first());
    EXPECT_TRUE(Chaves().isEmpty());
    EXPECT_FALSE(Tem_Usu_Log);
}
