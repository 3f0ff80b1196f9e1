#pragma once
// What the logged-users grid shows: the sessions as rows, the five columns as
// designed, and the indicator of the current row.

#include "users/Sessoes.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>

// The data source of the grid (dtsrc_Dis): the rows last read from fdqry_Usu_Log.
class TModelo_Usu_Log : public QAbstractTableModel {
    Q_OBJECT
public:
    // `Fonte` is the grid's font; titles show it bold and underlined.
    TModelo_Usu_Log(const QFont& Fonte, QObject* Pai);

    void Define_Sessoes(const QList<TSessao>& Sessoes);
    const QList<TSessao>& Sessoes() const { return Lista; }

    int rowCount(const QModelIndex& Pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& Pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& Indice, int Papel) const override;
    QVariant headerData(int Secao, Qt::Orientation Orientacao, int Papel) const override;

private:
    QFont Fonte_Titulo;
    QList<TSessao> Lista;
};

// The indicator column at the grid's left: a blank cell per row, with a
// black triangle on the current one.
class TIndicador : public QHeaderView {
    Q_OBJECT
public:
    explicit TIndicador(QWidget* Pai);

protected:
    void paintSection(QPainter* Pintor, const QRect& Area, int Secao) const override;
};
