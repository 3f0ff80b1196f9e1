// ORDER BY gives Oracle's order: nulls last going up and first going down,
// whether the ordered column can hold a null or not, whichever way SQLite
// reads the rows; and a statement ordered by position keeps its translation
// for each position it names.

#include "tests/ora/Banco_Ora.h"

using Apoio::Banco_Ora;

namespace {

class Ordenacao : public Banco_Ora {
protected:
    void SetUp() override
    {
        Banco_Ora::SetUp();
        Prepara({"create table P (K number(3) not null, V number(3), constraint P_PK primary key (K))",
                 "create index P_V_IDX on P (V, K)",
                 "create table Q (K number(3), W varchar2(5) not null)",
                 "insert into P values (1, 20)", "insert into P values (2, null)", "insert into P values (3, 10)",
                 "insert into P values (4, null)", "insert into Q values (1, 'b')", "insert into Q values (3, 'a')"});
    }
};

TEST_F(Ordenacao, NulosNoLugarDoOracle)
{
    Confere({
        {"select K from P order by K desc", "K\n4\n3\n2\n1"},
        {"select K from P where K > 1 order by K", "K\n2\n3\n4"},
        {"select V, K from P order by V, K", "V|K\n10|3\n20|1\n|2\n|4"},
        {"select V, K from P order by V desc, K", "V|K\n|2\n|4\n20|1\n10|3"},
        {"select K, V from P order by 2 desc, 1", "K|V\n2|\n4|\n1|20\n3|10"},
        {"select V, K from P order by V nulls first, K desc", "V|K\n|4\n|2\n10|3\n20|1"},
        // a column that cannot hold a null comes out null from the optional side of an outer join
        {"select P.K, Q.W from P left join Q on Q.K = P.K order by Q.W, P.K", "K|W\n3|a\n1|b\n2|\n4|"},
        {"select P.K, Q.W from P left join Q on Q.K = P.K order by Q.W desc, P.K", "K|W\n2|\n4|\n1|b\n3|a"},
        {"select Q.W, P.K from Q right join P on Q.K = P.K order by 1, 2", "W|K\na|3\nb|1\n|2\n|4"},
        // and from a subquery or the other part of a compound query
        {"select X from (select V as X from P) order by X", "X\n10\n20\n\n"},
        {"select W from Q union all select null from DUAL order by 1", "W\na\nb\n"},
        {"select K from P where K < 3 union select V from P order by 1 desc", "K\n\n20\n10\n2\n1"},
    });
}

// The same statement ordered by another position is another translation;
// statements past the cache's size still find theirs or make them anew.
TEST_F(Ordenacao, OrdemPorPosicaoGuardaUmaTraducaoPorPosicao)
{
    Confere({
        {"select K, V from P where K < 4 order by 1", "K|V\n1|20\n2|\n3|10"},
        {"select K, V from P where K < 4 order by 2", "K|V\n3|10\n1|20\n2|"},
        {"select K, V from P where K < 3 order by 1", "K|V\n1|20\n2|"},
        {"select K, V from P where K < 3 order by 2", "K|V\n1|20\n2|"},
        {"select K, V from P where K < 5 order by 2 desc, 1 desc", "K|V\n4|\n2|\n1|20\n3|10"},
        {"select K, V from P where K < 5 order by 3", "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
    });
    for (int Rodada = 0; Rodada < 2; ++Rodada)
        for (int I = 0; I < 450; ++I) {
            const QString Coluna = QStringLiteral("A%1").arg(I);
            const int K = 1 + I % 4;
            ASSERT_EQ(Roda(QStringLiteral("select K as %1, V from P where K = %2 order by %3")
                               .arg(Coluna)
                               .arg(K)
                               .arg(1 + I % 2)),
                      QStringLiteral("%1|V\n%2|%3")
                          .arg(Coluna)
                          .arg(K)
                          .arg(K == 1 ? QStringLiteral("20") : K == 3 ? QStringLiteral("10") : QString()))
                << "round " << Rodada << ", statement " << I;
            ASSERT_EQ(Roda(QStringLiteral("select count(*) from P where V > %1").arg(I % 25)),
                      QStringLiteral("COUNT(*)\n%1").arg(I % 25 < 10 ? 2 : I % 25 < 20 ? 1 : 0));
        }
}

} // namespace
