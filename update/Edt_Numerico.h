#pragma once
// A numeric edit without button, whole numbers only, shown with the display
// format "#": the digits of the value, and nothing at all for zero.

#include <QLineEdit>

class TEdt_Numerico : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdt_Numerico(QWidget* Pai = nullptr);

    qint32 Valor() const { return Numero; }
    void Define_Valor(qint32 Valor);
    void Define_Cor(const QColor& Cor);     // colour of the digits

private:
    qint32 Numero = 0;
};
