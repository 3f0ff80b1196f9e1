#include "update/Gauge.h"

#include <QPainter>
#include <QPainterPath>

TGauge::TGauge(QWidget* Pai) : QWidget(Pai) {}

void TGauge::Define_Posicao(int Posicao)
{
    const int Antes = Valor.Percentual();
    Valor.Define_Posicao(Posicao);
    if (Valor.Percentual() != Antes)
        update();
}

void TGauge::Define_Maximo(int Maximo)
{
    Valor.Define_Maximo(Maximo);
    update();
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter Pintor(this);

    // A single frame around the control, as the classic gauge has.
    Pintor.setPen(palette().color(QPalette::Dark));
    Pintor.setBrush(Qt::NoBrush);
    Pintor.drawRect(rect().adjusted(0, 0, -1, -1));

    Pintor.setRenderHint(QPainter::Antialiasing);
    const QRectF Disco = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    Pintor.setPen(QPen(Cor_Frente, 1));
    Pintor.setBrush(Cor_Fundo);
    Pintor.drawEllipse(Disco);

    const int Feito = Valor.Percentual();
    QPainterPath Fatia;
    if (Feito > 0) {
        Fatia.moveTo(Disco.center());
        Fatia.arcTo(Disco, 90.0, -360.0 * Feito / 100.0);
        Fatia.closeSubpath();
        Pintor.setBrush(Cor_Frente);
        Pintor.drawPath(Fatia);
    }

    // The text reads in the empty part's colour over the slice and in the
    // slice's colour elsewhere.
    const QString Texto = QString::number(Feito) + '%';
    QPainterPath Tudo;
    Tudo.addRect(QRectF(rect()));
    Pintor.setClipPath(Tudo.subtracted(Fatia));
    Pintor.setPen(Cor_Frente);
    Pintor.drawText(rect(), Qt::AlignCenter, Texto);
    if (Feito > 0) {
        Pintor.setClipPath(Fatia);
        Pintor.setPen(Cor_Fundo);
        Pintor.drawText(rect(), Qt::AlignCenter, Texto);
    }
}
