// CREATE TABLE ... AS SELECT defines each column as Oracle does: a column
// selected as it is keeps its source's type, length, precision, scale and
// explicit NOT NULL (not a primary key's, not through an outer join, never the
// default); an expression gets the type it yields and no NOT NULL.
#include "tests/ora/Banco_Ora.h"

namespace {

using Criar_Como = Apoio::Banco_Ora;

const char* const Colunas =
    "select COLUMN_NAME, DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE, CHAR_USED, DATA_DEFAULT"
    " from USER_TAB_COLUMNS where TABLE_NAME = '%1' order by COLUMN_ID";

TEST_F(Criar_Como, ColunasHerdamADefinicao)
{
    Prepara({"create table T (A number(5), B varchar2(10) not null, C char(3), D number(10,2) constraint T_D_NN not null,"
             " E date, F timestamp, ID number primary key, G varchar2(7 char), H float(10) default 3 not null)",
             "insert into T values (1, 'um', 'x', 1.25, date '2024-01-02', timestamp '2024-01-02 03:04:05', 7, 'g', 2)",
             "create table W (ID number, Z varchar2(3) not null)"});
    struct {
        const char* Comando;
        const char* Tabela;
        const char* Esperado;
    } const Casos[] = {
        {"create table C as select A, B, C, D, E, F, ID, G, H, A + 1 AX, B || 'x' BX from T", "C",
         "COLUMN_NAME|DATA_TYPE|DATA_LENGTH|DATA_PRECISION|DATA_SCALE|NULLABLE|CHAR_USED|DATA_DEFAULT\n"
         "A|NUMBER|22|5|0|Y||\n"
         "B|VARCHAR2|10|||N|B|\n"
         "C|CHAR|3|||Y|B|\n"
         "D|NUMBER|22|10|2|N||\n"
         "E|DATE|7|||Y||\n"
         "F|TIMESTAMP(6)|11||6|Y||\n"
         "ID|NUMBER|22|||Y||\n"
         "G|VARCHAR2|28|||Y|C|\n"
         "H|FLOAT|22|10||N||\n"
         "AX|NUMBER|22|||Y||\n"
         "BX|VARCHAR2|4000|||Y|B|"},
        // through a star, an inline view and a grouping the column is still the table's
        {"create table S as select * from (select B, D from T)", "S",
         "COLUMN_NAME|DATA_TYPE|DATA_LENGTH|DATA_PRECISION|DATA_SCALE|NULLABLE|CHAR_USED|DATA_DEFAULT\n"
         "B|VARCHAR2|10|||N|B|\n"
         "D|NUMBER|22|10|2|N||"},
        {"create table G as select B, count(*) N from T group by B", "G",
         "COLUMN_NAME|DATA_TYPE|DATA_LENGTH|DATA_PRECISION|DATA_SCALE|NULLABLE|CHAR_USED|DATA_DEFAULT\n"
         "B|VARCHAR2|10|||N|B|\n"
         "N|NUMBER|22|||Y||"},
        // the side an outer join fills with nulls loses its NOT NULL
        {"create table J as select X.B, Y.Z from T X left join W Y on Y.ID = X.ID", "J",
         "COLUMN_NAME|DATA_TYPE|DATA_LENGTH|DATA_PRECISION|DATA_SCALE|NULLABLE|CHAR_USED|DATA_DEFAULT\n"
         "B|VARCHAR2|10|||N|B|\n"
         "Z|VARCHAR2|3|||Y|B|"},
        {"create table R as select Y.Z, X.B from T X right join W Y on Y.ID = X.ID", "R",
         "COLUMN_NAME|DATA_TYPE|DATA_LENGTH|DATA_PRECISION|DATA_SCALE|NULLABLE|CHAR_USED|DATA_DEFAULT\n"
         "Z|VARCHAR2|3|||N|B|\n"
         "B|VARCHAR2|10|||Y|B|"},
    };
    for (const auto& C : Casos) {
        SCOPED_TRACE(C.Comando);
        ASSERT_EQ(Roda(QString::fromUtf8(C.Comando)).toStdString(), "0");
        EXPECT_EQ(Roda(QString::fromLatin1(Colunas).arg(QString::fromLatin1(C.Tabela))).toStdString(), C.Esperado);
    }
    Confere({
        {"select A, B, C, D, E, F, ID, G, H, AX, BX from C",
         "A|B|C|D|E|F|ID|G|H|AX|BX\n1|um|x  |1.25|2024-01-02 00:00:00|2024-01-02 03:04:05|7|g|2|2|umx"},
        // the copied NOT NULL is a constraint of the new table, and is kept
        {"insert into C (B, D, H) values (null, 1, 1)", "ORA-01400: cannot insert NULL into (\"VERGALIA\".\"C\".\"B\")"},
        {"insert into C (B, D) values ('b', 1)", "ORA-01400: cannot insert NULL into (\"VERGALIA\".\"C\".\"H\")"},
        {"insert into C (B, D, H, A) values ('b', 1, 1, 123456)",
         "ORA-01438: value larger than specified precision allowed for this column"},
        {"select count(*) from USER_CONSTRAINTS where TABLE_NAME = 'C'", "COUNT(*)\n3"},
        {"create table Z as select null N from dual", "ORA-01723: zero-length columns are not allowed"},
    });
}

} // namespace
