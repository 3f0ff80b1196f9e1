// Oracle's NUMBER is a decimal of up to 38 significant digits: sums,
// averages, comparisons and HAVING over computed values are exact, and a
// value leaves the database with every digit.

#include "tests/ora/Banco_Ora.h"

using Apoio::Banco_Ora;

namespace {

class Numeros : public Banco_Ora {};

TEST_F(Numeros, SomasMediasEComparacoesSaoDecimaisExatas)
{
    // G groups the rows. X has no precision, so it holds any decimal. P keeps three fractional
    // digits.
    Prepara({"create table V (G number(2), X number, P number(15,3))"});
    // Ten rows of 0.1 go into group 1. An exact sum is 1, while adding 0.1 ten times in binary
    // doubles gives 0.9999999999999999, which would fail the = 1 check.
    for (int I = 0; I < 10; ++I)
        Prepara({"insert into V values (1, 0.1, 1234567.891)"});
    // Group 2's X values sum to 0.9, so group 2 alone meets >= 0.9 and < 1. Group 3 holds 1, 1 and
    // 2: sum 4, average 4/3, distinct sum 3 and distinct average 1.5. Group 3's P is null.
    Prepara({"insert into V values (2, 0.7, 0.001)", "insert into V values (2, 0.2, 0.002)",
             "insert into V values (3, 1, null)", "insert into V values (3, 1, null)", "insert into V values (3, 2, null)"});
    // 1/3 and 2/3 come out with 38 significant digits, the last digit of 2/3 rounded up to 7. 1e20
    // + 1 - 1e20 gives 1 only if the 21-digit middle value is kept whole.
    Confere({
        {"select sum(X) from V where G = 1", "SUM(X)\n1"},
        {"select G from V group by G having sum(X) = 1 order by G", "G\n1"},
        {"select G, sum(X) from V group by G having sum(X) > 0.9 order by G", "G|SUM(X)\n1|1\n3|4"},
        {"select G from V group by G having sum(X) >= 0.9 and sum(X) < 1 order by G", "G\n2"},
        {"select count(*) from V where X * 10 = 1", "COUNT(*)\n10"},
        {"select sum(P), avg(P) from V where G = 1", "SUM(P)|AVG(P)\n12345678.91|1234567.891"},
        {"select sum(P) from V where G = 2", "SUM(P)\n0.003"},
        {"select avg(X) from V where G = 3", "AVG(X)\n1.3333333333333333333333333333333333333"},
        {"select sum(distinct X), avg(distinct X) from V where G = 3", "SUM(DISTINCTX)|AVG(DISTINCTX)\n3|1.5"},
        {"select 1e20 + 1 - 1e20 from dual", "1E20+1-1E20\n1"},
        {"select 0.1 + 0.2 - 0.3 as Z, 10 / 4 as Q, -(0.1 + 0.2) as N from dual", "Z|Q|N\n0|2.5|-0.3"},
        {"select 1 / 3 as T, 2 / 3 as D from dual",
         "T|D\n0.33333333333333333333333333333333333333|0.66666666666666666666666666666666666667"},
        {"select mod(10.5, 3) as M, mod(-7.25, 2) as N, floor(-2.5) as F, ceil(2.1) as C, floor(1e20 + 0.5) as B"
         " from dual",
         "M|N|F|C|B\n1.5|-1.25|-3|3|100000000000000000000"},
        {"select count(*) from dual where 0.1 + 0.2 = 0.3 and 1e20 + 1 > 1e20 and -(1e20 + 1) < -1e20",
         "COUNT(*)\n1"},
    });
}

TEST_F(Numeros, ColunaGuardaTrintaEOitoDigitos)
{
    // N carries a unique index, so two values equal in their first 37 significant digits must
    // still count as different. M's precision of 38 admits 38 nines and refuses 39.
    Prepara({"create table W (K number(2), N number, M number(38), D number(38,18))",
             "create unique index W_N_UK on W (N)"});
    // Row 3 repeats row 1's N and hits the index. M + 1 yields 1 followed by 38 zeros, allowed in
    // an expression though not in M. to_char writes a comma as the decimal mark where plain
    // selection writes a point. The 42-digit literal is rounded to 38 significant digits: its tail
    // ...345678|9012 becomes ...345679 followed by four zeros.
    Confere({
        {"insert into W values (1, 12345678901234567890.123456789012345678, 99999999999999999999999999999999999999,"
         " 12345678901234567890.123456789012345678)",
         "1"},
        {"insert into W values (2, 12345678901234567890.123456789012345677, -1, 0.000000000000000001)", "1"},
        {"insert into W values (3, 12345678901234567890.123456789012345678, 0, 0)",
         "ORA-00001: unique constraint (VERGALIA.W_N_UK) violated"},
        {"insert into W values (4, 1, 999999999999999999999999999999999999999, 0)",
         "ORA-01438: value larger than specified precision allowed for this column"},
        {"select N, M, D from W where K = 1",
         "N|M|D\n12345678901234567890.123456789012345678|99999999999999999999999999999999999999|"
         "12345678901234567890.123456789012345678"},
        {"select K from W where N = 12345678901234567890.123456789012345677", "K\n2"},
        {"select K from W where N > 12345678901234567890.123456789012345677", "K\n1"},
        {"select K from W where N between 12345678901234567890.1234567890123456775 and 1e20 order by K", "K\n1"},
        {"select N - 12345678901234567890.12345678901234567 as R, M + 1 as S from W where K = 1",
         "R|S\n0.000000000000000008|100000000000000000000000000000000000000"},
        {"select sum(N) - 24691357802469135780.246913578024691355 as R from W", "R\n0"},
        {"select count(distinct N) from W", "COUNT(DISTINCTN)\n2"},
        {"select -N from W where K = 2", "-N\n-12345678901234567890.123456789012345677"},
        {"select to_char(N) from W where K = 2", "TO_CHAR(N)\n12345678901234567890,123456789012345677"},
        {"select 123456789012345678901234567890123456789012 as L from dual",
         "L\n123456789012345678901234567890123456790000"},
    });
}

// The value a query hands out: a whole number of 64 bits, or the exact
// decimal text of any other NUMBER.
TEST_F(Numeros, ValoresEntreguesGuardamCadaDigito)
{
    // The database's execute is called directly to see each value's QVariant type rather than its
    // text.
    const ora::Result R = Banco->execute(QStringLiteral(
        "select 7 as I, 0.1 as D, 1e20 + 1 as L, 1/3 as T, 9223372036854775807 + 1 as B from dual"));
    ASSERT_EQ(R.rows.size(), 1);
    const QList<QVariant>& Linha = R.rows.first();
    // 7 fits in 64 bits, so it arrives as LongLong.
    EXPECT_EQ(Linha[0].typeId(), QMetaType::LongLong);
    EXPECT_EQ(Linha[0].toLongLong(), 7);
    const char* Decimais[] = {"0.1", "100000000000000000001", "0.33333333333333333333333333333333333333",
                              "9223372036854775808"};
    // Columns 1 to 4 pair with Decimais[I - 1]. 9223372036854775807 + 1 is one past the largest
    // 64-bit integer, so it must arrive as ora::Number, not LongLong.
    for (int I = 1; I < 5; ++I) {
        SCOPED_TRACE(I);
        ASSERT_EQ(Linha[I].metaType(), QMetaType::fromType<ora::Number>());
        EXPECT_EQ(Linha[I].value<ora::Number>().decimal, QString::fromLatin1(Decimais[I - 1]));
        EXPECT_EQ(Linha[I].toString(), QString::fromLatin1(Decimais[I - 1]));
    }
    EXPECT_EQ(Linha[1].toDouble(), 0.1);
    EXPECT_EQ(Linha[2].toDouble(), 1e20);
}

} // namespace
