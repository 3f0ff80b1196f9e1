// The statements the program, the demo and an operator send, each with the
// outcome Oracle gives: rows, a count of changed rows, or Oracle's error text.

#include "tests/ora/Banco_Ora.h"

using Apoio::Banco_Ora;
using Apoio::Caso;

namespace {

// Adds no members to Banco_Ora, so every test below uses Banco_Ora's setup and its Prepara and
// Confere helpers; TEST_F needs a fixture type of its own to group these tests under the name
// Comandos.
class Comandos : public Banco_Ora {};

// ------------------------------------------------------------ dictionary

TEST_F(Comandos, DicionarioMostraOsObjetosDoUsuarioENadaMais)
{
    // Prepara runs set-up statements and is given no expected text. The table has one column of
    // each kind the dictionary check lists. The sequence statement keeps leading and trailing
    // blanks and uses nocache and order, so the dictionary must show CACHE_SIZE 0, ORDER_FLAG Y
    // and LAST_NUMBER 57, its start value.
    Prepara({"create table CLI (COD number(5) not null, NME varchar2(40), LIM number(12,2), DTA date,"
             " SGL char(2), OBS clob, QTD integer, MOM timestamp, constraint CLI_PK primary key (COD))",
             "create unique index CLI_NME_UK on CLI (NME)",
             "create index CLI_DTA_IX on CLI (DTA, SGL)",
             " create sequence CLI_SEQ increment by 1 start with 57 nocache order "});
    // Confere pairs a statement with its expected text. The first line holds the column headings
    // joined by "|", then one line per row, and a null is an empty field. NUMBER reports
    // DATA_LENGTH 22 whatever its precision, and integer reads as NUMBER with no precision and
    // scale 0. The key creates CLI_PK as a unique index. The escaped '\_' matches a literal
    // underscore, since a bare _ matches any one character.
    Confere({
        {"select TABLE_NAME from USER_TABLES", "TABLE_NAME\nCLI"},
        {"select count(*) from USER_OBJECTS where OBJECT_NAME like '\\_%' escape '\\'", "COUNT(*)\n0"},
        {"select COLUMN_NAME, COLUMN_ID, DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE"
         " from USER_TAB_COLUMNS where TABLE_NAME = 'CLI' order by COLUMN_ID",
         "COLUMN_NAME|COLUMN_ID|DATA_TYPE|DATA_LENGTH|DATA_PRECISION|DATA_SCALE|NULLABLE\n"
         "COD|1|NUMBER|22|5|0|N\n"
         "NME|2|VARCHAR2|40|||Y\n"
         "LIM|3|NUMBER|22|12|2|Y\n"
         "DTA|4|DATE|7|||Y\n"
         "SGL|5|CHAR|2|||Y\n"
         "OBS|6|CLOB|4000|||Y\n"
         "QTD|7|NUMBER|22||0|Y\n"
         "MOM|8|TIMESTAMP(6)|11||6|Y"},
        {"select CONSTRAINT_NAME, CONSTRAINT_TYPE, TABLE_NAME from USER_CONSTRAINTS"
         " where CONSTRAINT_TYPE = 'P'",
         "CONSTRAINT_NAME|CONSTRAINT_TYPE|TABLE_NAME\nCLI_PK|P|CLI"},
        // the NOT NULL of COD is a check constraint with a generated name
        {"select count(*) from USER_CONSTRAINTS where TABLE_NAME = 'CLI' and CONSTRAINT_TYPE = 'C'"
         " and CONSTRAINT_NAME like 'SYS_C%'",
         "COUNT(*)\n1"},
        {"select INDEX_NAME, TABLE_NAME, UNIQUENESS from USER_INDEXES order by INDEX_NAME",
         "INDEX_NAME|TABLE_NAME|UNIQUENESS\n"
         "CLI_DTA_IX|CLI|NONUNIQUE\n"
         "CLI_NME_UK|CLI|UNIQUE\n"
         "CLI_PK|CLI|UNIQUE"},
        {"select SEQUENCE_NAME, INCREMENT_BY, LAST_NUMBER, CACHE_SIZE, ORDER_FLAG from USER_SEQUENCES",
         "SEQUENCE_NAME|INCREMENT_BY|LAST_NUMBER|CACHE_SIZE|ORDER_FLAG\nCLI_SEQ|1|57|0|Y"},
        {"select DUMMY from DUAL", "DUMMY\nX"},
        {"select * from dual", "DUMMY\nX"},
    });
}

// Dropping B closes the gap in COLUMN_ID instead of leaving 2 unused: C goes from 3 to 2, D from 4
// to 3, and the added E and F take 4 and 5.
TEST_F(Comandos, ColumnIdSegueAOrdemDepoisDeExcluirEIncluir)
{
    Prepara({"create table T (A number, B number, C number, D number)"});
    // DDL statements answer "0". Types written as "varchar2 (10)" and "Date" are accepted with the
    // blank and in mixed case. An unaliased expression's heading is its text upper-cased with
    // blanks removed.
    Confere({
        {"alter table T drop column B", "0"},
        {"alter table T add E varchar2 (10)", "0"},
        {"alter table T add F Date", "0"},
        {"select COLUMN_NAME || '=' || COLUMN_ID from USER_TAB_COLUMNS where TABLE_NAME = 'T' order by COLUMN_ID",
         "COLUMN_NAME||'='||COLUMN_ID\nA=1\nC=2\nD=3\nE=4\nF=5"},
    });
}

// Unquoted names are folded to upper case. Quoted names keep their case and must then always be
// quoted to match.
TEST_F(Comandos, NomesSemAspasViramMaiusculasEComAspasGuardamACaixa)
{
    // The dictionary compares names exactly, so 'cst_a' finds nothing and only the heading comes
    // back. A quoted "cod" does not match COD, and the error repeats the name as typed. Unquoted
    // Misto folds to MISTO and misses the table "Misto". A quoted alias keeps its case, while
    // codigo becomes CODIGO.
    Confere({
        {"create table cst_a (cod number(2), des varchar2(60), ori_cod number(1))", "0"},
        {"select TABLE_NAME from USER_TABLES where TABLE_NAME = 'CST_A'", "TABLE_NAME\nCST_A"},
        {"select TABLE_NAME from USER_TABLES where TABLE_NAME = 'cst_a'", "TABLE_NAME"},
        {"insert into CST_A values (1, 'x', 1)", "1"},
        {"select Cod, \"DES\" from Cst_A", "COD|DES\n1|x"},
        {"select \"cod\" from cst_a", "ORA-00904: \"cod\": invalid identifier"},
        {"create table \"Misto\" (\"Col\" number)", "0"},
        {"select TABLE_NAME from USER_TABLES where TABLE_NAME like 'M%'", "TABLE_NAME\nMisto"},
        {"select * from Misto", "ORA-00942: table or view does not exist"},
        {"select \"Col\" from \"Misto\"", "Col"},
        {"select cod as \"Codigo\", cod codigo from cst_a", "Codigo|CODIGO\n1|1"},
    });
}

// ------------------------------------------------------ the DDL forms

TEST_F(Comandos, FormasDeDdlDasPrimitivasEDosPassos)
{
    // ABC starts without a key so the composite key can be added and dropped below. It holds one
    // row so the later updates have something to count.
    Prepara({"create table ABC (COD number(5) not null, FIL number(3) not null, NME varchar2(10))",
             "insert into ABC values (1, 1, 'um')", "create sequence ABC_SEQ"});
    // The statements keep their odd spacing, with two blanks before "primary" and a trailing blank
    // after the name, and both must still parse. Dropping the key constraint also drops its index,
    // so a later drop index on it fails with ORA-01418. DES can change type only while it is
    // empty, so its text is parked in OLD_CAMPO. After the change to NUMBER, 'um' cannot be stored
    // and the update fails with ORA-01722, which leaves DES null. That allows the second modify
    // back to VARCHAR2 (20) before the data is copied back.
    Confere({
        // the key statement with its two blanks and the drop with its trailing blank
        {"alter table ABC add constraint ABC_PK  primary key (COD,FIL)", "0"},
        {"select CONSTRAINT_NAME from USER_CONSTRAINTS where TABLE_NAME = 'ABC' and CONSTRAINT_TYPE = 'P'",
         "CONSTRAINT_NAME\nABC_PK"},
        {"alter table ABC drop constraint ABC_PK ", "0"},
        {"select count(*) from USER_INDEXES where TABLE_NAME = 'ABC'", "COUNT(*)\n0"},
        {"drop index ABC_PK ", "ORA-01418: specified index does not exist"},
        // renames of a table and of a sequence share one statement
        {"rename ABC to ABD", "0"},
        {"rename ABC_SEQ to ABD_SEQ", "0"},
        {"select TABLE_NAME from USER_TABLES", "TABLE_NAME\nABD"},
        {"select SEQUENCE_NAME from USER_SEQUENCES", "SEQUENCE_NAME\nABD_SEQ"},
        {"alter table ABD rename column NME to DES", "0"},
        // a column kept aside, the column emptied, modified and filled back
        {"alter table ABD add OLD_CAMPO VARCHAR2 (10)", "0"},
        {"update ABD set OLD_CAMPO = DES", "1"},
        {"update ABD set DES = null", "1"},
        {"alter table ABD modify DES NUMBER (10,2)", "0"},
        {"update ABD set DES = substr(OLD_CAMPO,1,10.2)", "ORA-01722: invalid number"},
        {"alter table ABD modify DES VARCHAR2 (20)", "0"},
        {"update ABD set DES = substr(OLD_CAMPO,1,20)", "1"},
        {"alter table ABD drop column OLD_CAMPO", "0"},
        {"alter table ABD add DTA Date", "0"},
        {"select COLUMN_NAME, DATA_TYPE, DATA_LENGTH from USER_TAB_COLUMNS where TABLE_NAME = 'ABD'"
         " order by COLUMN_ID",
         "COLUMN_NAME|DATA_TYPE|DATA_LENGTH\nCOD|NUMBER|22\nFIL|NUMBER|22\nDES|VARCHAR2|20\nDTA|DATE|7"},
        {"select * from ABD", "COD|FIL|DES|DTA\n1|1|um|"},
        {" create sequence ABD_NUM increment by 1 start with 57 nocache order ", "0"},
        {"drop sequence ABD_SEQ", "0"},
        {"select SEQUENCE_NAME, LAST_NUMBER from USER_SEQUENCES", "SEQUENCE_NAME|LAST_NUMBER\nABD_NUM|57"},
        {"drop table ABD purge", "0"},
        {"select count(*) from USER_TABLES", "COUNT(*)\n0"},
    });
}

// Rebuilds a table with a new column in the middle by renaming it, creating it again and copying
// the rows across.
TEST_F(Comandos, RecriaTabelaPelaTabelaDeTrabalho)
{
    Prepara({"create table PRD (COD number(5) not null, NME varchar2(20), constraint PRD_PK primary key (COD))",
             "insert into PRD values (1, 'um')", "insert into PRD values (2, 'dois')"});
    // The rename keeps the constraint's name on the renamed table, so PRD_PK is dropped first to
    // leave the name free for the new PRD. The insert-select lists only COD and NME, so UND takes
    // its default 'UN' on both copied rows and answers "2". create table as select answers "0"
    // rather than a row count, and it copies only COD 2.
    Confere({
        {"alter table PRD drop constraint PRD_PK ", "0"},
        {"rename PRD to TMP", "0"},
        {"create table PRD (COD number(5) not null, UND varchar2(3) default 'UN', NME varchar2(20))", "0"},
        {"insert into PRD (COD,NME) select COD,NME from TMP", "2"},
        {"drop table TMP purge", "0"},
        {"alter table PRD add constraint PRD_PK  primary key (COD)", "0"},
        {"select * from PRD order by COD", "COD|UND|NME\n1|UN|um\n2|UN|dois"},
        {"create table CPY as select COD, NME from PRD where COD > 1", "0"},
        {"select * from CPY", "COD|NME\n2|dois"},
    });
}

// A rename keeps constraint and index names unchanged but points them at the new table name.
TEST_F(Comandos, RenomearTabelaGuardaRestricoesEIndices)
{
    Prepara({"create table OLD (COD number(5), NME varchar2(10), constraint OLD_PK primary key (COD))",
             "create index OLD_NME_IX on OLD (NME)"});
    // OLD_PK still enforces the key after the rename, so a second COD 1 is rejected, and the
    // message names the constraint with its owner. Dropping the key removes its index but leaves
    // OLD_NME_IX. Dropping the table with purge removes whatever index and constraint remain, so
    // both dictionary counts end at 0.
    Confere({
        {"rename OLD to NEW", "0"},
        {"select CONSTRAINT_NAME, TABLE_NAME from USER_CONSTRAINTS", "CONSTRAINT_NAME|TABLE_NAME\nOLD_PK|NEW"},
        {"select INDEX_NAME, TABLE_NAME from USER_INDEXES order by INDEX_NAME",
         "INDEX_NAME|TABLE_NAME\nOLD_NME_IX|NEW\nOLD_PK|NEW"},
        {"insert into NEW values (1, 'a')", "1"},
        {"insert into NEW values (1, 'b')", "ORA-00001: unique constraint (VERGALIA.OLD_PK) violated"},
        // the key went, the other index stays; the key's index is gone with it
        {"alter table NEW drop constraint OLD_PK", "0"},
        {"select INDEX_NAME from USER_INDEXES", "INDEX_NAME\nOLD_NME_IX"},
        {"drop index OLD_PK ", "ORA-01418: specified index does not exist"},
        {"insert into NEW values (1, 'b')", "1"},
        {"drop table NEW purge", "0"},
        {"select count(*) from USER_INDEXES", "COUNT(*)\n0"},
        {"select count(*) from USER_CONSTRAINTS", "COUNT(*)\n0"},
    });
}

// Tables and sequences share one namespace. Creating or renaming either onto a name the other
// holds fails with ORA-00955, in both directions.
TEST_F(Comandos, TabelasESequenciasDividemOsNomes)
{
    Prepara({"create table OBJ (A number)", "create sequence SEQ"});
    Confere({
        {"create sequence OBJ", "ORA-00955: name is already used by an existing object"},
        {"create table SEQ (A number)", "ORA-00955: name is already used by an existing object"},
        {"rename OBJ to SEQ", "ORA-00955: name is already used by an existing object"},
        {"rename SEQ to OBJ", "ORA-00955: name is already used by an existing object"},
        {"rename NADA to OUTRO", "ORA-04043: object NADA does not exist"},
        {"create table OBJ (B number)", "ORA-00955: name is already used by an existing object"},
    });
}

TEST_F(Comandos, IndicesERestricoes)
{
    // The rows (1,1,'x'), (1,2,null) and (2,1,null) repeat A = 1 and B = 1 but no (A,B) pair. C
    // has two nulls, which a unique constraint allows.
    Prepara({"create table K (A number, B number, C varchar2(5), constraint K_UK unique (C))",
             "insert into K values (1, 1, 'x')", "insert into K values (1, 2, null)",
             "insert into K values (2, 1, null)"});
    // A key on A alone fails because A = 1 appears twice, while the pairs (1,1), (1,2) and (2,1)
    // are distinct. K_PK's index shares the object namespace, so an index named K_PK hits
    // ORA-00955. An index on (A,B) repeats the key's column list. B holds 1, 2 and 1, so a unique
    // index on it fails. After the key goes, both columns are nullable again. Dropping C takes
    // K_UK with it, leaving no constraints. For the check A <= B + 1, (5,1) fails as 5 <= 2, while
    // (5,null) gives unknown, which a check accepts, so the insert answers "1".
    Confere({
        {"alter table K add constraint K_PK primary key (A)",
         "ORA-02437: cannot validate (VERGALIA.K_PK) - primary key violated"},
        {"alter table K add constraint K_PK primary key (A, B)", "0"},
        // a primary key makes its columns not null, and gives them back when it goes
        {"select COLUMN_NAME, NULLABLE from USER_TAB_COLUMNS where TABLE_NAME = 'K' order by COLUMN_ID",
         "COLUMN_NAME|NULLABLE\nA|N\nB|N\nC|Y"},
        {"alter table K add constraint K_PK2 primary key (B)", "ORA-02260: table can have only one primary key"},
        {"alter table K add constraint K_UK unique (B)", "ORA-02264: name already used by an existing constraint"},
        {"create index K_PK on K (B)", "ORA-00955: name is already used by an existing object"},
        {"create index K_IX on K (A, B)", "ORA-01408: such column list already indexed"},
        {"create unique index K_B_UX on K (B)", "ORA-01452: cannot CREATE UNIQUE INDEX; duplicate keys found"},
        {"drop index K_PK", "ORA-02429: cannot drop index used for enforcement of unique/primary key"},
        {"insert into K values (3, 3, 'x')", "ORA-00001: unique constraint (VERGALIA.K_UK) violated"},
        {"insert into K values (null, 3, 'y')", "ORA-01400: cannot insert NULL into (\"VERGALIA\".\"K\".\"A\")"},
        {"alter table K drop column A", "ORA-12991: column is referenced in a multi-column constraint"},
        {"alter table K drop constraint K_XX", "ORA-02443: Cannot drop constraint  - nonexistent constraint"},
        {"alter table K drop primary key", "0"},
        {"select COLUMN_NAME, NULLABLE from USER_TAB_COLUMNS where TABLE_NAME = 'K' order by COLUMN_ID",
         "COLUMN_NAME|NULLABLE\nA|Y\nB|Y\nC|Y"},
        {"alter table K drop primary key", "ORA-02441: Cannot drop nonexistent primary key"},
        {"alter table K drop column C", "0"},
        {"select CONSTRAINT_NAME from USER_CONSTRAINTS", "CONSTRAINT_NAME"},
        {"alter table K add constraint K_CK check (A < B or B is null)",
         "ORA-02293: cannot validate (VERGALIA.K_CK) - check constraint violated"},
        {"alter table K add constraint K_CK check (A <= B + 1)", "0"},
        {"insert into K values (5, 1)", "ORA-02290: check constraint (VERGALIA.K_CK) violated"},
        {"update K set A = 9", "ORA-02290: check constraint (VERGALIA.K_CK) violated"},
        {"insert into K values (5, null)", "1"},
    });
}

// ----------------------------------------------------------- errors

TEST_F(Comandos, ErrosComATextoDoOracle)
{
    // E holds one row, (1,'ab',1,null). That row makes each change that requires an empty table or
    // column fail, and it gives COD 1 to the duplicate-key case.
    Prepara({"create table E (COD number(3) not null, NME varchar2(5), VLR number(5,2), DTA date,"
             " constraint E_PK primary key (COD))",
             "insert into E values (1, 'ab', 1, null)"});
    // NME is varchar2(5) counted in bytes here. 'açaí' has four characters, but ç and í take two
    // bytes each in UTF-8, so actual is 6 like 'abcdef'. VLR number(5,2) stops at 999.99, so 1000
    // overflows. Bare date strings are read day first, so '31/02/24' has no such day and
    // '01/13/24' has month 13. In to_date('2024-01-01','DD/MON/YYYY'), DD takes 20 and MON then
    // meets digits. A column named date gives ORA-00904 with an empty name. order by 9 fails
    // because select * yields four columns. The union all returns COD 1 twice, so the scalar
    // subquery has two rows.
    Confere({
        {"select * from NADA", "ORA-00942: table or view does not exist"},
        {"drop table NADA purge", "ORA-00942: table or view does not exist"},
        {"select XYZ from E", "ORA-00904: \"XYZ\": invalid identifier"},
        {"select E.XYZ from E", "ORA-00904: \"E\".\"XYZ\": invalid identifier"},
        {"select COD from E, E F", "ORA-00918: column ambiguously defined"},
        {"alter table E add NME varchar2(9)", "ORA-01430: column being added already exists in table"},
        {"alter table E rename column NME to VLR", "ORA-00957: duplicate column name"},
        {"alter table E rename column XYZ to ABC", "ORA-00904: \"XYZ\": invalid identifier"},
        {"alter table E drop column XYZ", "ORA-00904: \"XYZ\": invalid identifier"},
        {"create table D (A number, a number)", "ORA-00957: duplicate column name"},
        {"alter table E modify NME number(5)", "ORA-01439: column to be modified must be empty to change datatype"},
        {"alter table E modify NME varchar2 (0)", "ORA-01723: zero-length columns are not allowed"},
        {"insert into E values (2, 'abcdef', 1, null)",
         "ORA-12899: value too large for column \"VERGALIA\".\"E\".\"NME\" (actual: 6, maximum: 5)"},
        {"insert into E values (2, 'açaí', 1, null)",
         "ORA-12899: value too large for column \"VERGALIA\".\"E\".\"NME\" (actual: 6, maximum: 5)"},
        {"alter table E modify NME varchar2(1)", "ORA-01441: cannot decrease column length because some value is too big"},
        {"alter table E modify VLR number(4,1)", "ORA-01440: column to be modified must be empty to decrease precision or scale"},
        {"insert into E values (1, 'b', 1, null)", "ORA-00001: unique constraint (VERGALIA.E_PK) violated"},
        {"insert into E (NME) values ('b')", "ORA-01400: cannot insert NULL into (\"VERGALIA\".\"E\".\"COD\")"},
        {"update E set COD = null", "ORA-01407: cannot update (\"VERGALIA\".\"E\".\"COD\") to NULL"},
        {"update E set VLR = 1000", "ORA-01438: value larger than specified precision allowed for this column"},
        {"update E set VLR = 'um'", "ORA-01722: invalid number"},
        {"select * from E where COD = 'x'", "ORA-01722: invalid number"},
        {"update E set DTA = '31/02/24'", "ORA-01839: date not valid for month specified"},
        {"update E set DTA = '01/13/24'", "ORA-01843: not a valid month"},
        {"update E set DTA = '01/01/24 10:00'", "ORA-01830: date format picture ends before converting entire input string"},
        {"update E set DTA = 'ontem'", "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"update E set DTA = to_date('2024-01-01', 'DD/MON/YYYY')", "ORA-01843: not a valid month"},
        {"update E set DTA = date '2024-1-x'", "ORA-01861: literal does not match format string"},
        {"update E set DTA = 5", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"alter table E drop constraint E_XX", "ORA-02443: Cannot drop constraint  - nonexistent constraint"},
        {"alter table E add constraint E_PK2 primary key (NME)", "ORA-02260: table can have only one primary key"},
        {"drop index E_XX", "ORA-01418: specified index does not exist"},
        {"drop sequence E_SEQ", "ORA-02289: sequence does not exist"},
        {"select E_SEQ.nextval from dual", "ORA-02289: sequence does not exist"},
        {"rename E_XX to E_YY", "ORA-04043: object E_XX does not exist"},
        {"create table E (A number)", "ORA-00955: name is already used by an existing object"},
        {"create table F (A varchar2)", "ORA-00906: missing left parenthesis"},
        {"create table F (A varchar2(4001))", "ORA-00910: specified length too long for its datatype"},
        {"create table F (A number(39))", "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
        {"create table F (A numero)", "ORA-00902: invalid datatype"},
        {"create table F (date date)", "ORA-00904: : invalid identifier"},
        {"alter table E add Z number not null", "ORA-01758: table must be empty to add mandatory (NOT NULL) column"},
        {"insert into E values (3)", "ORA-00947: not enough values"},
        {"insert into E values (3, 'a', 1, null, 5)", "ORA-00913: too many values"},
        {"insert into E (COD, COD) values (3, 3)", "ORA-00957: duplicate column name"},
        {"select count(*), NME from E", "ORA-00937: not a single-group group function"},
        {"select NME, count(*) from E group by COD", "ORA-00979: not a GROUP BY expression"},
        {"select * from E where count(*) > 1", "ORA-00934: group function is not allowed here"},
        {"select COD / 0 from E", "ORA-01476: divisor is equal to zero"},
        {"select (select COD from E union all select COD from E) from dual",
         "ORA-01427: single-row subquery returns more than one row"},
        {"select nada(COD) from E", "ORA-00904: \"NADA\": invalid identifier"},
        {"select substr(NME) from E", "ORA-00909: invalid number of arguments"},
        {"select * from E order by 9", "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
    });
}

// Syntax errors come before any name lookup, so E and T never exist here yet the messages are
// about grammar. For example, "insert E values (1)" gives ORA-00925, not ORA-00942.
TEST_F(Comandos, ErrosDeSintaxe)
{
    // Empty or whitespace-only text is ORA-00900. A trailing semicolon is not accepted, so
    // statements go without one. In "select 1 dual", dual is read as a column alias, and FROM is
    // then missing. A bare 1 after where lacks a comparison, hence ORA-00920.
    Confere({
        {"", "ORA-00900: invalid SQL statement"},
        {"   \r\n  ", "ORA-00900: invalid SQL statement"},
        {"selec * from dual", "ORA-00900: invalid SQL statement"},
        {"select * from dual;", "ORA-00933: SQL command not properly ended"},
        {"select * from dual x y", "ORA-00933: SQL command not properly ended"},
        {"select * from dual where", "ORA-00936: missing expression"},
        {"select from dual", "ORA-00936: missing expression"},
        {"select 1 dual", "ORA-00923: FROM keyword not found where expected"},
        {"select * from dual where 1", "ORA-00920: invalid relational operator"},
        {"select (1 from dual", "ORA-00907: missing right parenthesis"},
        {"select 'abc from dual", "ORA-01756: quoted string not properly terminated"},
        {"select \"abc from dual", "ORA-01740: missing double quote in identifier"},
        {"select \"\" from dual", "ORA-01741: illegal zero-length identifier"},
        {"select # from dual", "ORA-00911: invalid character"},
        {"insert E values (1)", "ORA-00925: missing INTO keyword"},
        {"update E NME = 1", "ORA-00971: missing SET keyword"},
        {"create tabel T (A number)", "ORA-00901: invalid CREATE command"},
        {"drop tabel T", "ORA-00950: invalid DROP option"},
        {"alter tabel T add A number", "ORA-00940: invalid ALTER command"},
        {"create table T (A number) xyz", "ORA-00933: SQL command not properly ended"},
        {"create table T (A number", "ORA-00907: missing right parenthesis"},
        {"create sequence S bogus", "ORA-00922: missing or invalid option"},
    });
}

// ------------------------------------------------------ Oracle's semantics

TEST_F(Comandos, TextoVazioENulo)
{
    // The first row stores '' in A, which becomes null, so V has one null A and one 'x'.
    Prepara({"create table V (A varchar2(5), B number)", "insert into V values ('', 1)",
             "insert into V values ('x', 2)"});
    // A = '' is never true because '' is null, so only the heading returns, and count(A) counts
    // just 'x'. Concatenation skips nulls, giving 'ab', while null||null stays null and shows as
    // an empty field. substr past the end is null, so the where clause holds and returns one empty
    // row. trim of blanks also yields null, raising the null count to 2.
    Confere({
        {"select B from V where A is null", "B\n1"},
        {"select B from V where A = ''", "B"},
        {"select count(A) from V", "COUNT(A)\n1"},
        {"select 'a' || null || 'b', null || null from dual", "'A'||NULL||'B'|NULL||NULL\nab|"},
        {"select nvl(A, '-') from V order by B", "NVL(A,'-')\n-\nx"},
        {"select substr('abc', 5) from dual where substr('abc', 5) is null", "SUBSTR('ABC',5)\n"},
        {"update V set A = trim('   ') where B = 2", "1"},
        {"select count(*) from V where A is null", "COUNT(*)\n2"},
    });
}

// Text comparisons and like patterns are case- and accent-exact, while upper, lower and initcap
// handle accented letters.
TEST_F(Comandos, ComparacoesDistinguemMaiusculas)
{
    Prepara({"create table C (NME varchar2(20), SGL char(3))", "insert into C values ('Sim', 'AB')",
             "insert into C values ('sim', 'ab')", "insert into C values ('Não', 'X')"});
    // 'Sim' = 'Sim' skips 'sim', and 'S%' does too. '_im' matches one character of any case, so
    // both come back. SGL is char(3), so 'AB' is stored as 'AB ': SGL||'#' gives 'AB #' and length
    // 3. Comparing it with 'AB' or 'X' pads the text the same way, so it matches.
    Confere({
        {"select NME from C where NME = 'Sim'", "NME\nSim"},
        {"select NME from C where NME like 'S%'", "NME\nSim"},
        {"select NME from C where NME like '_im' order by NME", "NME\nSim\nsim"},
        {"select NME from C where NME = 'Não'", "NME\nNão"},
        {"select NME from C where upper(NME) = 'SIM' order by NME", "NME\nSim\nsim"},
        {"select upper('ação é útil'), lower('ÇÃO ÉPICA'), initcap('maçã verde') from dual",
         "UPPER('AÇÃOÉÚTIL')|LOWER('ÇÃOÉPICA')|INITCAP('MAÇÃVERDE')\nAÇÃO É ÚTIL|ção épica|Maçã Verde"},
        // CHAR is blank-padded, and compares with a text as blank-padded
        {"select SGL || '#', length(SGL) from C where SGL = 'AB'", "SGL||'#'|LENGTH(SGL)\nAB #|3"},
        {"select NME from C where 'X' = SGL", "NME\nNão"},
    });
}

TEST_F(Comandos, DatasLevamHoraELeemDdMmRr)
{
    // Row 1 carries a time of 08:30. Rows 2, 3 and 5 use two-digit years, which the rows show
    // reading 30 as 2030, 31 as 2031 and 99 as 1999. Row 4 uses an ANSI date literal.
    Prepara({"create table ROM (NUM number(6), ENT_DTA date)",
             "insert into ROM values (1, to_date('01/01/2001 08:30:00', 'DD/MM/YYYY HH24:MI:SS'))",
             "insert into ROM values (2, '31/12/30')", "insert into ROM values (3, '01/01/31')",
             "insert into ROM values (4, date '2000-12-31')", "insert into ROM values (5, '15/06/99')"});
    // Result text prints dates as YYYY-MM-DD HH24:MI:SS, but ENT_DTA||'' converts through the
    // session format and gives 01/01/01. Row 1's time keeps it from equalling midnight of that day
    // until trunc removes it. The between range takes rows 1 and 2, the second exactly on its
    // upper bound. Subtracting 0.5 takes off 12 hours, so 08:30 becomes 20:30 the day before.
    // add_months from 31 January clamps to 29 February 2024. Month and weekday names come out in
    // Portuguese.
    Confere({
        {"select * from ROM where ENT_DTA between '01/01/01' and '31/12/30' order by ENT_DTA, NUM",
         "NUM|ENT_DTA\n1|2001-01-01 08:30:00\n2|2030-12-31 00:00:00"},
        {"select NUM from ROM where ENT_DTA = '01/01/01'", "NUM"},
        {"select NUM from ROM where trunc(ENT_DTA) = '01/01/01'", "NUM\n1"},
        {"select to_char(ENT_DTA, 'DD/MM/YYYY') from ROM where NUM in (3, 5) order by NUM",
         "TO_CHAR(ENT_DTA,'DD/MM/YYYY')\n01/01/2031\n15/06/1999"},
        {"select ENT_DTA || '' from ROM where NUM = 1", "ENT_DTA||''\n01/01/01"},
        {"select to_char(ENT_DTA, 'DD \"de\" fmMonth \"de\" YYYY, Dy') from ROM where NUM = 1",
         "TO_CHAR(ENT_DTA,'DD\"DE\"FMMONTH\"DE\"YYYY,DY')\n01 de Janeiro de 2001, Seg"},
        {"select ENT_DTA + 1, ENT_DTA - 0.5 from ROM where NUM = 1",
         "ENT_DTA+1|ENT_DTA-0.5\n2001-01-02 08:30:00|2000-12-31 20:30:00"},
        {"select to_date('02/03/2024','DD/MM/YYYY') - to_date('01/03/2024 12:00','DD/MM/YYYY HH24:MI') from dual",
         "TO_DATE('02/03/2024','DD/MM/YYYY')-TO_DATE('01/03/202412:00','DD/MM/YYYYHH24:MI')\n0.5"},
        {"select add_months(date '2024-01-31', 1), last_day(date '2023-02-10') from dual",
         "ADD_MONTHS(DATE'2024-01-31',1)|LAST_DAY(DATE'2023-02-10')\n2024-02-29 00:00:00|2023-02-28 00:00:00"},
        {"select max(ENT_DTA), min(ENT_DTA) from ROM", "MAX(ENT_DTA)|MIN(ENT_DTA)\n2031-01-01 00:00:00|1999-06-15 00:00:00"},
    });
}

TEST_F(Comandos, NumerosArredondamComoDecimais)
{
    // Each column rounds differently: A to two decimals within five digits, B to units within
    // three digits, C with no declared precision, D to hundreds through its negative scale, and E
    // as float.
    Prepara({"create table N (A number(5,2), B number(3), C number, D number(4,-2), E float)"});
    // 2.345 rounds half away from zero to 2.35, and -2.345 to -2.35. B takes 2.5 as 3 and -2.5 as
    // -3. D takes 1249 as 1200 and 1250 as 1300. 999.995 rounds to 1000.00, which needs six digits
    // and fails, while 999.994 becomes 999.99. '1,5' converts because the session's decimal mark
    // is a comma. Arithmetic is decimal, so 0.1 + 0.2 - 0.3 is exactly 0. mod(-7,3) takes the
    // dividend's sign, giving -1. to_char(0.5) gives ',5' with no leading zero.
    Confere({
        {"insert into N values (2.345, 2.5, 0.1, 1249, 0.5)", "1"},
        {"insert into N values (-2.345, -2.5, 1/3, 1250, 1e10)", "1"},
        {"select * from N order by A",
         "A|B|C|D|E\n-2.35|-3|0.33333333333333333333333333333333333333|1300|10000000000\n2.35|3|0.1|1200|0.5"},
        {"insert into N (A) values (999.995)", "ORA-01438: value larger than specified precision allowed for this column"},
        {"insert into N (A) values (999.994)", "1"},
        {"insert into N (B) values (999.4)", "1"},
        {"insert into N (B) values (999.5)", "ORA-01438: value larger than specified precision allowed for this column"},
        {"insert into N (A) values ('1,5')", "1"},
        {"insert into N (A) values ('1.5')", "ORA-01722: invalid number"},
        {"select sum(C) from N where C in (0.1, 0.2)", "SUM(C)\n0.1"},
        {"select 0.1 + 0.2, 0.1 + 0.2 - 0.3, round(2.345, 2), round(-2.5), trunc(2.789, 1), mod(-7, 3) from dual",
         "0.1+0.2|0.1+0.2-0.3|ROUND(2.345,2)|ROUND(-2.5)|TRUNC(2.789,1)|MOD(-7,3)\n0.3|0|2.35|-3|2.7|-1"},
        {"select to_char(1234.5, '9G999D99'), to_char(0.5), to_char(-1234567, 'FM999G999G999'), to_number('1,25') from dual",
         "TO_CHAR(1234.5,'9G999D99')|TO_CHAR(0.5)|TO_CHAR(-1234567,'FM999G999G999')|TO_NUMBER('1,25')\n"
         " 1.234,50|,5|-1.234.567|1.25"},
    });
}

TEST_F(Comandos, SomasEMaximosSemLinhasSaoNulos)
{
    // Two rows exist for ROM_NUM 1 and none for 2, so each aggregate is seen both with and without
    // input.
    Prepara({"create table ROM_BXA (ROM_NUM number(6), QDE number(6), PSO_LIQ number(12,3))",
             "insert into ROM_BXA values (1, 10, 1.5)", "insert into ROM_BXA values (1, 5, 2.25)"});
    // With no matching rows, the query still returns one row: sum, max and avg are null, shown as
    // empty fields, and count gives 0. For ROM_NUM 1, the sums are 10 + 5 = 15 and 1.5 + 2.25 =
    // 3.75.
    Confere({
        {"select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ from   ROM_BXA where  ROM_NUM = 2", "QDE|PSO_LIQ\n|"},
        {"select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ from   ROM_BXA where  ROM_NUM = 1", "QDE|PSO_LIQ\n15|3.75"},
        {"select max(QDE) as QDE from ROM_BXA where ROM_NUM = 2", "QDE\n"},
        {"select count(*), count(QDE), avg(QDE) from ROM_BXA where ROM_NUM = 2", "COUNT(*)|COUNT(QDE)|AVG(QDE)\n0|0|"},
    });
}

TEST_F(Comandos, ConsultasDeUmOperador)
{
    // The 3 char columns hold 'Não' even though it takes four bytes. ANA has access to branches 1
    // and 2, BIA to 1, and CAU to none.
    Prepara({"create table FIL (COD number(3), NME varchar2(20), CTL_EST varchar2(3 char))",
             "create table USU (IDT varchar2(10), ADM varchar2(3 char), BLQ varchar2(3 char))",
             "create table ACE (FIL_COD number(3), USU_IDT varchar2(10))",
             "insert into FIL values (1, 'Matriz', 'Sim')", "insert into FIL values (2, 'Filial', 'Não')",
             "insert into USU values ('ANA', 'Sim', 'Não')", "insert into USU values ('BIA', 'Não', 'Não')",
             "insert into USU values ('CAU', 'Sim', 'Sim')", "insert into ACE values (1, 'ANA')",
             "insert into ACE values (2, 'ANA')", "insert into ACE values (1, 'BIA')"});
    // count(a.USU_IDT) counts only matched rows: Matriz has ANA and BIA for 2, and Filial has ANA
    // for 1. not in works here because ACE.USU_IDT has no nulls. union removes duplicates before
    // ordering by the first column. lpad turns COD 1 into '001'. length counts characters, so
    // 'maçã' is 4. rownum is assigned only to rows that pass the other filters. With ADM = 'Sim',
    // BIA is skipped, and ANA and CAU take 1 and 2. rownum = 2 can never be met, since the first
    // candidate always gets 1.
    Confere({
        {"select f.NME, count(a.USU_IDT) as QTD from FIL f left join ACE a on a.FIL_COD = f.COD"
         " group by f.NME having count(*) >= 1 order by QTD desc, f.NME",
         "NME|QTD\nMatriz|2\nFilial|1"},
        {"select u.IDT from USU u where exists (select 1 from ACE where USU_IDT = u.IDT and FIL_COD = 2)",
         "IDT\nANA"},
        {"select IDT from USU where IDT not in (select USU_IDT from ACE) order by IDT", "IDT\nCAU"},
        {"select IDT, case ADM when 'Sim' then 'administrador' else 'comum' end PERFIL from USU order by 1",
         "IDT|PERFIL\nANA|administrador\nBIA|comum\nCAU|administrador"},
        {"select decode(BLQ, 'Sim', 1, 0) + 0 B from USU where IDT = 'CAU'", "B\n1"},
        {"select IDT from USU where IDT like 'A%' union select NME from FIL where COD = 1 order by 1",
         "IDT\nANA\nMatriz"},
        {"select IDT from USU minus select USU_IDT from ACE", "IDT\nCAU"},
        {"select distinct ADM from USU order by ADM", "ADM\nNão\nSim"},
        {"select x.N from (select count(*) N from USU) x", "N\n3"},
        {"select NME from FIL where COD = (select max(FIL_COD) from ACE)", "NME\nFilial"},
        {"select upper(substr(NME, 1, 3)) || '-' || lpad(COD, 3, '0') as CHAVE from FIL order by COD",
         "CHAVE\nMAT-001\nFIL-002"},
        {"select instr('abcabc', 'c', 1, 2), length('maçã'), replace('a-b-c', '-'), nvl2(null, 1, 2) from dual",
         "INSTR('ABCABC','C',1,2)|LENGTH('MAÇÃ')|REPLACE('A-B-C','-')|NVL2(NULL,1,2)\n6|4|abc|2"},
        {"select greatest(1, 5, 3), least('b', 'a'), coalesce(null, null, 7), abs(-2), sign(-3), power(2, 10)"
         " from dual",
         "GREATEST(1,5,3)|LEAST('B','A')|COALESCE(NULL,NULL,7)|ABS(-2)|SIGN(-3)|POWER(2,10)\n5|a|7|2|-1|1024"},
        {"select USER from dual", "USER\nVERGALIA"},
        {"select IDT from USU where rownum = 1", "IDT\nANA"},
        {"select count(*) from USU where rownum <= 2", "ORA-03001: unimplemented feature"},
        {"select * from (select IDT from USU order by IDT desc) where rownum < 3", "IDT\nCAU\nBIA"},
        {"select IDT from USU where 2 >= rownum and ADM = 'Sim'", "IDT\nANA\nCAU"},
        {"select IDT from USU where rownum = 2", "IDT"},
        {"select rownum, IDT from USU where IDT > 'A'", "ROWNUM|IDT\n1|ANA\n2|BIA\n3|CAU"},
    });
}

// ------------------------------------------------------ the program's own statements

TEST_F(Comandos, ComandosDoCatalogoDeTelas)
{
    // USU_ACE starts with four rows, including screen 999 for JOSE and rows for ADMIN and the
    // blocked administrator VELHO.
    Prepara({"create table TEL (NUM number(3) not null, NME varchar2(30) not null, DES varchar2(100),"
             " constraint TEL_PK primary key (NUM))",
             "create table USU_ACE (FIL_COD number(3) not null, USU_IDT varchar2(15) not null,"
             " TEL_NUM number(3) not null, constraint USU_ACE_PK primary key (FIL_COD, USU_IDT, TEL_NUM))",
             "create table USU (IDT varchar2(15) not null, ADM varchar2(3 char), BLQ varchar2(3 char))",
             "create table FIL (COD number(3) not null, CTL_EST varchar2(3 char))",
             "insert into USU values ('ADMIN', 'Sim', 'Não')", "insert into USU values ('JOSE', 'Não', 'Não')",
             "insert into USU values ('VELHO', 'Sim', 'Sim')", "insert into FIL values (1, 'Sim')",
             "insert into FIL values (2, 'Não')", "insert into TEL values (5, 'X', 'x')",
             "insert into USU_ACE values (1, 'ADMIN', 5)", "insert into USU_ACE values (1, 'JOSE', 5)",
             "insert into USU_ACE values (1, 'JOSE', 999)", "insert into USU_ACE values (1, 'VELHO', 5)"});
    // TEL_NUM = '999' converts the text to a number and removes one row. The correlated delete
    // removes the rows of users with ADM 'Sim', ADMIN's and VELHO's, answering "2". The blocked
    // check then leaves only ADMIN, so only that user gets screen 833, and repeating the insert
    // breaks the three-column key. The description with an en dash and accented letters must come
    // back unchanged.
    Confere({
        {"delete from USU_ACE where TEL_NUM = '999'", "1"},
        {"delete from USU_ACE where USU_IDT = (select IDT from USU where IDT = USU_ACE.USU_IDT and ADM = 'Sim')",
         "2"},
        {"delete from TEL", "1"},
        {"insert into TEL (NUM, NME, DES) values (833, 'REL_CTA_CXA_ITE_CTB', 'Relatório de Conta Caixa – Conta Contábil')",
         "1"},
        {"select COD as FIL_COD from FIL where CTL_EST = 'Sim' order by COD", "FIL_COD\n1"},
        {"select IDT from USU where ADM = 'Sim' and BLQ = 'Não' order by IDT", "IDT\nADMIN"},
        {"insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'ADMIN', 833)", "1"},
        {"insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'ADMIN', 833)",
         "ORA-00001: unique constraint (VERGALIA.USU_ACE_PK) violated"},
        {"select FIL_COD, USU_IDT, TEL_NUM from USU_ACE order by USU_IDT", "FIL_COD|USU_IDT|TEL_NUM\n1|ADMIN|833\n1|JOSE|5"},
        {"select DES from TEL", "DES\nRelatório de Conta Caixa – Conta Contábil"},
    });
}

TEST_F(Comandos, ComandosDaAnaliseDeCampos)
{
    // The long table has a PSO column, but the TABLE_NAME filter below must keep it out.
    Prepara({"create table ROM (NUM number(6), PSO_LIQ number(12,3), PSO_BRU number(12,3), OBS varchar2(10))",
             "create table CLIENTE_COM_NOME_MUITO_LONGO (COD number, PSO number)"});
    // Extra blanks, and a literal run straight into "order" with no blank, must still parse.
    // Patterns match case-exactly, so '%pso%' finds nothing. In '%S__L%', each _ takes one
    // character: PSO_LIQ has S, O, _ and L in a row, PSO_BRU has B where L is needed, and OBS has
    // no L.
    Confere({
        {"select   TABLE_NAME as TABELA from     USER_TABLES order by TABELA ",
         "TABELA\nCLIENTE_COM_NOME_MUITO_LONGO\nROM"},
        {"select   TABLE_NAME as TABELA, COLUMN_NAME as CAMPO from     USER_TAB_COLUMNS where    TABLE_NAME     = 'ROM'"
         " and          COLUMN_NAME like '%PSO%'order by COLUMN_ID",
         "TABELA|CAMPO\nROM|PSO_LIQ\nROM|PSO_BRU"},
        {"select   TABLE_NAME as TABELA, COLUMN_NAME as CAMPO from     USER_TAB_COLUMNS where    TABLE_NAME     = 'ROM'"
         " and          COLUMN_NAME like '%pso%'order by COLUMN_ID",
         "TABELA|CAMPO"},
        {"select COLUMN_NAME from USER_TAB_COLUMNS where TABLE_NAME = 'ROM' and COLUMN_NAME like '%S__L%'",
         "COLUMN_NAME\nPSO_LIQ"},
    });
}

TEST_F(Comandos, ComandosDosDadosDaVersao)
{
    // cst_a is created unquoted, so it is the same table as CST_A. cod 9 is the row the delete
    // removes, and cod 0 is the row whose ori_cod is reset.
    Prepara({"create table cst_a (cod number(1), des varchar2(60), ori_cod number(1))",
             "create table CFG (COD number(1), VER_DAD varchar2(40))", "insert into CFG values (1, '4D2C09')",
             "insert into CFG values (2, null)", "insert into cst_a values (9, 'velho', 1)",
             "insert into cst_a values (0, 'Nacional', 9)"});
    // An update with no where clause changes both CFG rows, including the one holding null, so it
    // answers "2". An update that matches no rows answers "0" rather than an error. The % inside a
    // plain literal is stored as text, because it acts as a wildcard only in like.
    Confere({
        {"select VER_DAD as VER_DAD_ATU from CFG where COD = 1", "VER_DAD_ATU\n4D2C09"},
        {"update CFG set VER_DAD = '4D2C0A'", "2"},
        {"delete from cst_a where cod > 2", "1"},
        {"update cst_a set ori_cod=1 where cod = 0", "1"},
        {"update cst_a set ori_cod=2 where cod = 1 or cod = 2", "0"},
        {"insert into cst_a values (3, 'Nacional - Mercadoria 40 a 70% Estrangeira', 1)", "1"},
        {"insert into cst_a values (4, 'Nacional - Processo produtivo básico', 1)", "1"},
        {"select cod, des, ori_cod from cst_a order by cod",
         "COD|DES|ORI_COD\n0|Nacional|1\n3|Nacional - Mercadoria 40 a 70% Estrangeira|1\n"
         "4|Nacional - Processo produtivo básico|1"},
    });
}

// ----------------------------------------------------------- sequences

TEST_F(Comandos, Sequencias)
{
    // P receives sequence values so the test can check which numbers were used.
    Prepara({"create table P (COD number(6), NME varchar2(10))"});
    // currval fails until nextval has run in the session, and reading it does not advance the
    // sequence. The inserts take 15 and 20, so with nocache LAST_NUMBER shows 25, the next value.
    // The failed insert still consumes 25, so the next call gives 30. A default sequence caches 20
    // values, so after handing out 1, LAST_NUMBER is already 21. With maxvalue 2, the third call
    // fails.
    Confere({
        {"create sequence P_SEQ increment by 5 start with 10 nocache", "0"},
        {"select P_SEQ.currval from dual", "ORA-08002: sequence P_SEQ.CURRVAL is not yet defined in this session"},
        {"select P_SEQ.nextval from dual", "NEXTVAL\n10"},
        {"select P_SEQ.currval from dual", "CURRVAL\n10"},
        {"insert into P values (P_SEQ.nextval, 'a')", "1"},
        {"insert into P select P_SEQ.nextval, 'b' from dual", "1"},
        {"select COD from P order by COD", "COD\n15\n20"},
        {"select LAST_NUMBER from USER_SEQUENCES", "LAST_NUMBER\n25"},
        // a failed statement does not give its number back
        {"insert into P values (P_SEQ.nextval, 'abcdefghijk')",
         "ORA-12899: value too large for column \"VERGALIA\".\"P\".\"NME\" (actual: 11, maximum: 10)"},
        {"select P_SEQ.nextval from dual", "NEXTVAL\n30"},
        {"create sequence Q_SEQ", "0"},
        {"select Q_SEQ.nextval from dual", "NEXTVAL\n1"},
        {"select SEQUENCE_NAME, LAST_NUMBER, CACHE_SIZE from USER_SEQUENCES where SEQUENCE_NAME = 'Q_SEQ'",
         "SEQUENCE_NAME|LAST_NUMBER|CACHE_SIZE\nQ_SEQ|21|20"},
        {"create sequence R_SEQ maxvalue 2 nocache", "0"},
        {"select R_SEQ.nextval from dual", "NEXTVAL\n1"},
        {"select R_SEQ.nextval from dual", "NEXTVAL\n2"},
        {"select R_SEQ.nextval from dual",
         "ORA-08004: sequence R_SEQ.NEXTVAL exceeds MAXVALUE and cannot be instantiated"},
        {"select COD from P where COD = P_SEQ.nextval", "ORA-02287: sequence number not allowed here"},
    });
}

} // namespace
