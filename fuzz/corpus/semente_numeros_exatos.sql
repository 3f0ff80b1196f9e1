select CLI_COD, sum(VLR), avg(VLR) from PED group by CLI_COD having sum(VLR) > 0.1 + 0.2
/
select 1e20 + 1 - 1e20, 1/3, mod(10.5, 3) from dual