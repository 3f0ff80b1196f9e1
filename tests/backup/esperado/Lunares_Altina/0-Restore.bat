rem COPY /y "E:\Cópias Quintara\\Quintara\X.DMP" "C:\app\quintara\product\21c\admin\XE\dpdump\X.DMP"
rem SQLPLUS @Drop_Create_User.sql
rem IMPDP parfile=Parametros
rem PAUSE
