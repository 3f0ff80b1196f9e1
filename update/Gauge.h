#pragma once
// A pie gauge: a disc that fills clockwise from twelve o'clock as the
// position goes from the minimum to the maximum, with the whole percent done
// written in its middle.

#include "update/Progresso.h"

#include <QColor>
#include <QWidget>

class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* Pai = nullptr);

    int Posicao() const { return Valor.Posicao; }
    void Define_Posicao(int Posicao);        // clamped to the range
    int Maximo() const { return Valor.Maximo; }
    void Define_Maximo(int Maximo);
    int Percentual() const { return Valor.Percentual(); }

    QColor Cor_Frente = Qt::black;           // the filled part and the outline
    QColor Cor_Fundo = Qt::white;            // the empty part

protected:
    void paintEvent(QPaintEvent* Evento) override;

private:
    TProgresso Valor;
};
