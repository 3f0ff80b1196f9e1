insert into PED (NUM, CLI_COD, VLR) values (PED_SEQ.nextval, PED_SEQ.currval, PED_SEQ.nextval)
/
insert into PED (NUM, CLI_COD) select PED_SEQ.nextval, PED_SEQ.nextval from CLI
/
update PED set VLR = PED_SEQ.nextval, CLI_COD = PED_SEQ.currval
