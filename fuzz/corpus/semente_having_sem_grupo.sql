select 1e20 + 1 - 1e20, 1/3 from PED having sum(VLR) > 0.1 + 0.2
/
select count(*) from PED having count(*) = 0
/
