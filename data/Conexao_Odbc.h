#pragma once
// What the data module needs to speak to an ODBC data source through Qt's
// QODBC driver: connection-string values, the server's own error text and the
// driver's values in the shape the embedded database hands them out.

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlError;

// A value as it may stand in a connection string: unchanged when it is plain,
// otherwise between braces with its closing braces doubled ("a;b}" gives
// "{a;b}}}"), so no character of a password can end it or add an attribute.
QString Valor_Odbc(const QString& Valor);

// The database's own message of a failed statement or connection, without the
// components' tags that ODBC puts in front of it ("[Oracle][ODBC][Ora]ORA-00942:
// ..." gives "ORA-00942: ..."); the driver's own text when the database said nothing.
QString Mensagem_Do_Banco(const QSqlError& Erro);

// Makes the C library's character set UTF-8 when it is not, as Qt takes local
// text to be. Off Windows the ODBC driver manager converts the text of a
// driver without Unicode entry points through that character set, and in the
// C locale (LANG unset or unknown, as over SSH) it would drop or garble every
// accented letter written to or read from the database.
void Caracteres_Do_Driver_Em_Utf8();

// A value read from a column of the given type, as the embedded database gives
// it: null is an invalid QVariant; a number read as text (the high-precision
// reading) becomes a 64-bit integer when it is a whole number that fits, else
// its exact decimal text with a point; a date alone is that date at midnight;
// anything else is left as read.
QVariant Valor_Do_Campo(const QVariant& Lido, QMetaType Tipo_Coluna);
