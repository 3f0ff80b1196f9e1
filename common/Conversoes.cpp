#include "common/Conversoes.h"

#include "common/Excecao.h"
#include "common/Globais.h"

#include <QLocale>
#include <QRegularExpression>

qint32 StrToInt(const QString& Texto)
{
    qsizetype I = 0;
    while (I < Texto.size() && Texto[I] == u' ')
        ++I;
    bool Negativo = false;
    if (I < Texto.size() && (Texto[I] == u'+' || Texto[I] == u'-'))
        Negativo = Texto[I++] == u'-';
    const qsizetype Inicio_Digitos = I;
    qint64 Valor = 0;
    for (; I < Texto.size() && Texto[I] >= u'0' && Texto[I] <= u'9'; ++I) {
        Valor = Valor * 10 + (Texto[I].unicode() - u'0');
        if (Valor > qint64(INT32_MAX) + 1)
            break;
    }
    if (Negativo)
        Valor = -Valor;
    if (I == Inicio_Digitos || I != Texto.size() || Valor < INT32_MIN || Valor > INT32_MAX)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Texto));
    return qint32(Valor);
}

QString Formato_Data_Curta()
{
    return ShortDateFormat.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : ShortDateFormat;
}

namespace {

// The system's time with seconds, without the time zone Qt's long format adds.
QString Formato_Hora_Longa()
{
    static const QRegularExpression Fuso(QStringLiteral("\\s*t+\\s*$|^\\s*t+\\s*|\\s+t+(?=\\s)"));
    return QLocale().timeFormat(QLocale::LongFormat).remove(Fuso);
}

} // namespace

QString DateTimeToStr(const QDateTime& Momento)
{
    if (!Momento.isValid())
        return QString();
    const QLocale Local;
    QString Texto = Local.toString(Momento.date(), Formato_Data_Curta());
    if (Momento.time() != QTime(0, 0))
        Texto += u' ' + Local.toString(Momento.time(), Formato_Hora_Longa());
    return Texto;
}
