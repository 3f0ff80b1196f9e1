// GROUP BY on expressions: the same expression in the select list, and
// expressions built on grouped columns, as Oracle groups them.

#include "tests/ora/Banco_Ora.h"

using Apoio::Banco_Ora;

namespace {

class Agrupamento : public Banco_Ora {};

TEST_F(Agrupamento, ExpressoesAgrupadasComoNoOracle)
{
    Prepara({"create table G (D date, N varchar2(10), Q number)",
             "insert into G values (to_date('05/01/2024 10:00','DD/MM/YYYY HH24:MI'), 'abc', 1)",
             "insert into G values (to_date('20/01/2024','DD/MM/YYYY'), 'abd', 1)",
             "insert into G values (to_date('02/02/2024','DD/MM/YYYY'), null, 2)"});
    Confere({
        {"select to_char(D, 'YYYY/MM'), count(*) from G group by to_char(D, 'YYYY/MM') order by 1",
         "TO_CHAR(D,'YYYY/MM')|COUNT(*)\n2024/01|2\n2024/02|1"},
        {"select substr(N, 1, 1) as S, count(*) from G group by substr(N, 1, 1) order by 1", "S|COUNT(*)\na|2\n|1"},
        {"select trunc(D, 'MM') as M, count(*) from G group by trunc(D, 'MM') order by 1",
         "M|COUNT(*)\n2024-01-01 00:00:00|2\n2024-02-01 00:00:00|1"},
        {"select Q + 1 as P, count(*) from G group by Q + 1 order by 1", "P|COUNT(*)\n2|2\n3|1"},
        {"select nvl(N, 'x') as V, count(*) from G group by nvl(N, 'x') order by 1", "V|COUNT(*)\nabc|1\nabd|1\nx|1"},
        {"select to_char(Q) || 'x' as T from G group by Q order by 1", "T\n1x\n2x"},
        {"select Q + 2 from G group by Q + 1", "ORA-00979: not a GROUP BY expression"},
        {"select to_char(D, 'YYYY') from G group by to_char(D, 'MM')", "ORA-00979: not a GROUP BY expression"},
        {"select x from", "ORA-00903: invalid table name"},
    });
}

} // namespace
