// The database's clock: SYSDATE, SYSTIMESTAMP and the two-digit-year rule
// read the time through one seam, so they are checked here on fixed clocks.
#include "data/ora/Clock.h"
#include "tests/ora/Banco_Ora.h"

namespace {

class Relogio_Test : public Apoio::Banco_Ora {
protected:
    void TearDown() override { ora::clock::set({}); }

    void Fixa(const char* Momento)
    {
        const QDateTime Fixo = QDateTime::fromString(QString::fromLatin1(Momento), Qt::ISODateWithMs);
        ASSERT_TRUE(Fixo.isValid()) << Momento;
        ora::clock::set([Fixo] { return Fixo; });
    }
};

TEST_F(Relogio_Test, SysdateESystimestampLeemORelogio)
{
    Fixa("2031-02-03T04:05:06.789");
    Confere({
        {"select sysdate from dual", "SYSDATE\n2031-02-03 04:05:06"},
        {"select to_char(systimestamp, 'YYYY-MM-DD HH24:MI:SS.FF3') T from dual", "T\n2031-02-03 04:05:06.789"},
        {"select trunc(sysdate) - to_date('01/01/2031', 'DD/MM/YYYY') D from dual", "D\n33"},
    });
}

// A year of two digits: with 'RR' (and the session's DD/MM/RR) Oracle picks
// the century that brings it nearest to the current year; with 'YY' the
// current century.
TEST_F(Relogio_Test, AnoDeDoisDigitosSegueOAnoCorrente)
{
    struct {
        const char* Agora;
        const char* Comando;
        const char* Esperado;
    } Casos[] = {
        {"2049-06-01T12:00:00", "select to_char(to_date('01/01/49'), 'YYYY') A from dual", "A\n2049"},
        {"2049-06-01T12:00:00", "select to_char(to_date('01/01/50'), 'YYYY') A from dual", "A\n1950"},
        {"2051-06-01T12:00:00", "select to_char(to_date('01/01/49'), 'YYYY') A from dual", "A\n2149"},
        {"2051-06-01T12:00:00", "select to_char(to_date('01/01/50'), 'YYYY') A from dual", "A\n2050"},
        {"2051-06-01T12:00:00", "select to_char(to_date('01/01/99', 'DD/MM/RR'), 'YYYY') A from dual", "A\n2099"},
        {"2149-06-01T12:00:00", "select to_char(to_date('01/01/07', 'DD/MM/YY'), 'YYYY') A from dual", "A\n2107"},
        {"1999-12-31T23:59:59", "select to_char(to_date('01/01/00', 'DD/MM/RR'), 'YYYY') A from dual", "A\n2000"},
    };
    for (const auto& C : Casos) {
        SCOPED_TRACE(std::string(C.Agora) + " " + C.Comando);
        Fixa(C.Agora);
        EXPECT_EQ(Roda(QString::fromUtf8(C.Comando)).toStdString(), std::string(C.Esperado));
    }
}

} // namespace
