#pragma once
// Texts to numbers and moments to texts, as the ERP's own platform converts them.

#include <QDateTime>
#include <QString>

// A decimal integer of 32 bits: blanks (code 32) before it, then an optional
// sign and at least one digit, and nothing after. Anything else (empty text,
// blanks after the digits, tabs, line breaks, a fraction, a value out of
// range) raises EConvertError "'<text>' is not a valid integer value".
qint32 StrToInt(const QString& Texto);

// The short date format of the forms, in Qt's pattern letters (dd day,
// MM month, yy year; mm would be minutes): the system's own until the
// start-up sets the ERP's, day/month/two-digit year.
QString Formato_Data_Curta();

// A moment as a data grid shows a date-and-time field: the date in the short
// date format, then a blank and the time with seconds in the system's
// format; only the date when the time is exactly midnight. The empty text
// for no moment.
QString DateTimeToStr(const QDateTime& Momento);
