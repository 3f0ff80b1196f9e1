EXPDP parfile=Parametros
COPY /y "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP" "D:\Backup\Quintara\NARDELVO-2T.DMP"
COPY /y "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP" "\\NARDELVO-BKP\Backup\Quintara\NARDELVO-2T.DMP"
