// UPDATE ... SET (A, B) = (subquery): the query's one row sets the columns,
// correlated or not; no row sets them to null; Oracle's errors otherwise.
#include "tests/ora/Banco_Ora.h"

namespace {

using Atualizar_Linha = Apoio::Banco_Ora;

TEST_F(Atualizar_Linha, ColunasDeUmaSubconsulta)
{
    Prepara({"create table T (K number, A number(3), B varchar2(5) not null, C date)",
             "insert into T values (1, 0, 'x', null)", "insert into T values (2, 0, 'y', null)",
             "insert into T values (3, 0, 'z', null)", "create table S (K number, X number, Y varchar2(10))",
             "insert into S values (1, 10, 'um')", "insert into S values (2, 20, 'dois')",
             "insert into S values (2, 21, 'dois2')"});
    Confere({
        {"update T set (A, B) = (select 7, 'w' from dual) where K = 1", "1"},
        {"update T O set (A, C) = (select X, date '2024-01-01' from S where S.K = O.K) where K in (1, 3)", "2"},
        {"select K, A, B, C from T order by K",
         "K|A|B|C\n1|10|w|2024-01-01 00:00:00\n2|0|y|\n3||z|"},
        {"update T O set (A, B) = (select max(X), min(Y) from S where S.K = O.K), C = null where K = 2", "1"},
        {"update T O set (B) = (select distinct Y from S where S.K = 1)", "3"},
        {"update T set (A, B) = (select X, Y from S where K = 1 union select 1, 'a' from dual where 1 = 0) where K = 3",
         "1"},
        {"select K, A, B, C from T order by K", "K|A|B|C\n1|10|um|2024-01-01 00:00:00\n2|21|um|\n3|10|um|"},
        // refusals change nothing
        {"update T O set (A, B) = (select X, Y from S where S.K = O.K)",
         "ORA-01427: single-row subquery returns more than one row"},
        {"update T O set (A, B) = (select X from S where S.K = O.K)", "ORA-00947: not enough values"},
        {"update T O set (A, B) = (select X, Y, X from S where S.K = O.K)", "ORA-00913: too many values"},
        {"update T set (A, B) = (1, 'a')", "ORA-01767: UPDATE ... SET expression must be a subquery"},
        {"update T set (A, A) = (select 1, 2 from dual)", "ORA-00957: duplicate column name"},
        {"update T set (A, B) = (select 1, 'a' from dual), A = 2", "ORA-00957: duplicate column name"},
        {"update T set (A, ZZ) = (select 1, 2 from dual)", "ORA-00904: \"ZZ\": invalid identifier"},
        {"update T set (A, B) = (select 1, 'longlong' from dual)",
         "ORA-12899: value too large for column \"VERGALIA\".\"T\".\"B\" (actual: 8, maximum: 5)"},
        {"update T set (A, B) = (select 1, null from dual)", "ORA-01407: cannot update (\"VERGALIA\".\"T\".\"B\") to NULL"},
        {"update T set (A, B) = (select 1000, 'a' from dual)",
         "ORA-01438: value larger than specified precision allowed for this column"},
        {"update T set (A, B = (select 1, 'a' from dual)", "ORA-00907: missing right parenthesis"},
        {"select K, A, B from T order by K", "K|A|B\n1|10|um\n2|21|um\n3|10|um"},
    });
}

} // namespace
