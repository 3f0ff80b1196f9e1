alter table CLI add constraint CLI_UK unique (NME, SGL)
/
insert into CLI (COD, NME, SGL) values (7, null, 'SC')
/
insert into CLI (COD, NME, SGL) values (8, null, 'SC')
/
create unique index PED_UX on PED (CLI_COD, OBS)
/
create table CC as select COD, NME, SGL, LIM * 2 DOBRO from CLI
