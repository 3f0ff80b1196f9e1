#pragma once
// A small schema and statements of every shape this database accepts, shared
// by the fuzz target and the randomized test as their starting points.

#include <QStringList>

namespace Sementes {

inline const QStringList& Esquema()
{
    static const QStringList Comandos = {
        "create table CLI (COD number(5) not null, NME varchar2(20), LIM number(8,2) default 0, DTA date,"
        " SGL char(2), constraint CLI_PK primary key (COD))",
        "create table PED (NUM number(6), CLI_COD number(5), VLR number(10,2), OBS varchar2(40 char),"
        " constraint PED_PK primary key (NUM), constraint PED_VLR_CK check (VLR >= 0))",
        "create index PED_CLI_IX on PED (CLI_COD)",
        "create sequence PED_SEQ increment by 1 start with 100 nocache order",
        "insert into CLI values (1, 'Ana', 10.5, '01/02/03', 'SC')",
        "insert into CLI values (2, 'Bia', null, to_date('31/12/2030','DD/MM/YYYY'), 'RS')",
        "insert into PED values (PED_SEQ.nextval, 1, 99.9, 'primeiro')",
        "insert into PED values (PED_SEQ.nextval, 2, 0, null)",
    };
    return Comandos;
}

inline const QStringList& Comandos()
{
    static const QStringList Lista = {
        "select * from CLI",
        "select COD, NME from CLI where NME like 'A%' order by COD desc",
        "select c.NME, sum(p.VLR) from CLI c left join PED p on p.CLI_COD = c.COD group by c.NME having count(*) > 0",
        "select count(*), max(DTA), min(LIM), avg(LIM) from CLI where DTA between '01/01/01' and '31/12/30'",
        "select nvl(NME, '-') || '/' || to_char(DTA, 'DD/MM/YYYY') from CLI",
        "select decode(SGL, 'SC', 1, 2), case when LIM > 5 then 'a' else 'b' end from CLI",
        "select NUM from PED where CLI_COD in (select COD from CLI where SGL = 'SC')",
        "select NUM from PED p where exists (select 1 from CLI where COD = p.CLI_COD)",
        "select (select max(NUM) from PED) from dual",
        "select PED_SEQ.nextval, PED_SEQ.currval from dual",
        "select upper(substr(NME, 1, 2)), lower(NME), length(NME), trunc(LIM), round(LIM, 1) from CLI",
        "select TABLE_NAME, COLUMN_NAME, DATA_TYPE, DATA_LENGTH, NULLABLE from USER_TAB_COLUMNS order by COLUMN_ID",
        "select CONSTRAINT_NAME, CONSTRAINT_TYPE from USER_CONSTRAINTS",
        "select INDEX_NAME, UNIQUENESS from USER_INDEXES",
        "select SEQUENCE_NAME, LAST_NUMBER from USER_SEQUENCES",
        "select COD from CLI union select NUM from PED minus select 1 from dual order by 1",
        "insert into CLI (COD, NME) values (3, 'Caio')",
        "insert into PED select PED_SEQ.nextval, COD, 1.5, NME from CLI",
        "update CLI set LIM = LIM * 1.1 + 0.005 where COD = 1",
        "update PED set VLR = -1",
        "delete from PED where CLI_COD = (select COD from CLI where COD = PED.CLI_COD and SGL = 'RS')",
        "alter table CLI add OBS varchar2 (10)",
        "alter table CLI modify NME varchar2 (30)",
        "alter table CLI rename column SGL to UF",
        "alter table CLI drop column DTA",
        "alter table PED drop constraint PED_PK ",
        "alter table CLI add constraint CLI_UK unique (NME)",
        "drop index PED_CLI_IX",
        "rename PED to PEDIDO",
        "rename PED_SEQ to PEDIDO_SEQ",
        " create sequence NOVO_SEQ increment by 1 start with 57 nocache order ",
        "drop sequence PED_SEQ",
        "create table TMP as select COD, NME from CLI",
        "create table TMP2 as select c.COD, c.NME, p.OBS from CLI c left join PED p on p.CLI_COD = c.COD",
        "update PED p set (VLR, OBS) = (select LIM, NME from CLI where COD = p.CLI_COD) where NUM > 0",
        "select PED_SEQ.nextval, PED_SEQ.currval, PED_SEQ.nextval from CLI",
        "create unique index PED_UX on PED (CLI_COD, OBS)",
        "drop table PED purge",
        "truncate table CLI",
        "commit",
    };
    return Lista;
}

} // namespace Sementes
