EXPDP parfile=Parametros
COPY /y "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP" "D:\Backup\Quintara\16-NARDELVO.DMP"
