// NUMBERs of up to 38 significant digits are compared, sorted and taken as
// MIN, MAX, GREATEST and LEAST in their exact order, whatever form each is
// stored in (whole number, 15-digit real, or wider).
#include "tests/ora/Banco_Ora.h"

namespace {

using Ordem_Exata = Apoio::Banco_Ora;

TEST_F(Ordem_Exata, NumerosLargosEmOrdem)
{
    // Each value sits where a less exact form would tie or swap. 9007199254740992 is 2^53, and a
    // double cannot tell it from 9007199254740993. The 23-digit pairs and the 19- and 20-digit
    // fractions differ past double precision. -1e30, -9.9e29 and 1e-30 test large exponents. Group
    // 4 also holds a null.
    Prepara({"create table N (G number, V number)",
             "insert into N values (1, 12345678901234567890123)", "insert into N values (1, 12345678901234567890124)",
             "insert into N values (1, -12345678901234567890123)", "insert into N values (2, 1.5)",
             "insert into N values (2, 9007199254740993)", "insert into N values (2, 9007199254740992)",
             "insert into N values (3, 0.1234567890123456789)", "insert into N values (3, 0.12345678901234567891)",
             "insert into N values (3, -0.12)", "insert into N values (3, -0.123)",
             "insert into N values (4, -1e30)", "insert into N values (4, -9.9e29)", "insert into N values (4, 0)",
             "insert into N values (4, null)", "insert into N values (4, 1e-30)"});
    // The non-null values in ascending order. Decrescente is the same list reversed.
    const char* const Crescente =
        "-1000000000000000000000000000000\n-990000000000000000000000000000\n-12345678901234567890123\n-0.123\n-0.12\n"
        "0\n0.000000000000000000000000000001\n0.1234567890123456789\n0.12345678901234567891\n1.5\n"
        "9007199254740992\n9007199254740993\n12345678901234567890123\n12345678901234567890124";
    const char* const Decrescente =
        "12345678901234567890124\n12345678901234567890123\n9007199254740993\n9007199254740992\n1.5\n"
        "0.12345678901234567891\n0.1234567890123456789\n0.000000000000000000000000000001\n0\n-0.12\n-0.123\n"
        "-12345678901234567890123\n-990000000000000000000000000000\n-1000000000000000000000000000000";
    // Kept in a named string so its c_str() stays valid through the Confere call. The temporaries
    // built inside the braces also live until that call ends.
    const std::string Sobe = std::string("V\n") + Crescente;
    // Ordering by V * 1 sorts a computed value rather than the column. An empty group's MIN and a
    // GREATEST with a null argument both come out as an empty field. LEAST of 'b' and 'a' gives
    // 'a'.
    Confere({
        {"select V from N where V is not null order by V", Sobe.c_str()},
        {"select V from N where V is not null order by 1", Sobe.c_str()},
        {"select V X from N where V is not null order by X", (std::string("X\n") + Crescente).c_str()},
        {"select V from N where V is not null order by V desc", (std::string("V\n") + Decrescente).c_str()},
        {"select V from N where G = 4 order by V * 1 nulls first",
         "V\n\n-1000000000000000000000000000000\n-990000000000000000000000000000\n0\n0.000000000000000000000000000001"},
        {"select V from N where G = 1 union select 1.5 from dual order by 1",
         "V\n-12345678901234567890123\n1.5\n12345678901234567890123\n12345678901234567890124"},
        {"select distinct V from N where G = 2 order by V desc", "V\n9007199254740993\n9007199254740992\n1.5"},
        {"select G, min(V), max(V) from N group by G order by G",
         "G|MIN(V)|MAX(V)\n1|-12345678901234567890123|12345678901234567890124\n2|1.5|9007199254740993\n"
         "3|-0.123|0.12345678901234567891\n4|-1000000000000000000000000000000|0.000000000000000000000000000001"},
        {"select G from N group by G order by max(V) desc", "G\n1\n2\n3\n4"},
        {"select min(V) from N where G = 5", "MIN(V)\n"},
        {"select V from N where V > 9007199254740992 and V < 12345678901234567890124",
         "V\n12345678901234567890123\n9007199254740993"},
        {"select greatest(12345678901234567890124, -12345678901234567890125, 3),"
         " least(12345678901234567890124, -12345678901234567890125, 3) from dual",
         "GREATEST(12345678901234567890124,-12345678901234567890125,3)|LEAST(12345678901234567890124,-12345678901234567890125,3)\n"
         "12345678901234567890124|-12345678901234567890125"},
        {"select greatest(1, null, 2), least('b', 'a') from dual", "GREATEST(1,NULL,2)|LEAST('B','A')\n|a"},
    });
}

} // namespace
