update PED p set (VLR, OBS) = (select max(LIM), min(NME) from CLI where COD = p.CLI_COD group by SGL), NUM = NUM + 1 where NUM in (select NUM from PED)
/
update PED set (VLR) = (select 1, 2 from dual)
/
update CLI set (LIM, NME) = (1, 'x')
