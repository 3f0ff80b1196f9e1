#include "update/Edt_Numerico.h"

TEdt_Numerico::TEdt_Numerico(QWidget* Pai) : QLineEdit(Pai)
{
    setReadOnly(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TEdt_Numerico::Define_Valor(qint32 Valor)
{
    Numero = Valor;
    setText(Valor == 0 ? QString() : QString::number(Valor));
}

void TEdt_Numerico::Define_Cor(const QColor& Cor)
{
    QPalette Paleta = palette();
    Paleta.setColor(QPalette::Text, Cor);
    setPalette(Paleta);
}
