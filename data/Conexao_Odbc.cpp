#include "data/Conexao_Odbc.h"

#include "common/Excecao.h"
#include "data/Data_Module.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>

#ifndef Q_OS_WIN
#include <clocale>
#include <cstring>
#include <langinfo.h>
#endif

QString Valor_Odbc(const QString& Valor)
{
    static const QRegularExpression Especial(QStringLiteral("[;{}]|^\\s|\\s$"));
    if (!Valor.contains(Especial))
        return Valor;
    QString Escapado = Valor;
    Escapado.replace(u'}', QStringLiteral("}}"));
    return u'{' + Escapado + u'}';
}

QString Mensagem_Do_Banco(const QSqlError& Erro)
{
    // Each diagnostic record of ODBC starts with the tags of the components it
    // passed through; the records are joined by blanks.
    static const QRegularExpression Etiquetas(QStringLiteral("(^|\\s)(?:\\[[^\\]\\r\\n]*\\])+"));
    QString Texto = Erro.databaseText();
    Texto.replace(Etiquetas, QStringLiteral("\\1"));
    Texto = Texto.trimmed();
    return Texto.isEmpty() ? Erro.driverText() : Texto;
}

void Caracteres_Do_Driver_Em_Utf8()
{
#ifndef Q_OS_WIN
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

QVariant Valor_Do_Campo(const QVariant& Lido, QMetaType Tipo_Coluna)
{
    if (!Lido.isValid() || Lido.isNull())
        return QVariant();
    switch (Lido.typeId()) {
    case QMetaType::QDate:
        return QDateTime(Lido.toDate(), QTime(0, 0));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
        return QVariant(Lido.toLongLong());
    case QMetaType::QString:
        break;
    default:
        return Lido;
    }
    if (Tipo_Coluna.id() != QMetaType::Double && Tipo_Coluna.id() != QMetaType::Float)
        return Lido;
    // A number the driver wrote as text. Its decimal separator follows the
    // server's settings (Oracle's NLS), and it has no group separators.
    QString Texto = Lido.toString();
    Texto.replace(u',', u'.');
    QString Decimal;
    try {
        Decimal = TField(QString(), Texto).AsDecimal();
    } catch (const EConvertError&) {
        return Lido;
    }
    bool Inteiro = false;
    const qlonglong Numero = Decimal.toLongLong(&Inteiro);
    return Inteiro ? QVariant(Numero) : QVariant(Decimal);
}
