EXPDP parfile=Parametros
COPY /y "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP" "E:\Cópias Quintara\\Quintara\LUNARES_ALTINA-1M.DMP"
