#include "users/Grade_Usu_Log.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygon>

TModelo_Usu_Log::TModelo_Usu_Log(const QFont& Fonte, QObject* Pai) : QAbstractTableModel(Pai), Fonte_Titulo(Fonte)
{
    Fonte_Titulo.setBold(true);
    Fonte_Titulo.setUnderline(true);
}

void TModelo_Usu_Log::Define_Sessoes(const QList<TSessao>& Sessoes)
{
    beginResetModel();
    Lista = Sessoes;
    endResetModel();
}

int TModelo_Usu_Log::rowCount(const QModelIndex& Pai) const
{
    return Pai.isValid() ? 0 : int(Lista.size());
}

int TModelo_Usu_Log::columnCount(const QModelIndex& Pai) const
{
    return Pai.isValid() ? 0 : int(std::size(Colunas_Usu_Log));
}

QVariant TModelo_Usu_Log::data(const QModelIndex& Indice, int Papel) const
{
    if (!Indice.isValid() || Indice.row() >= Lista.size())
        return QVariant();
    if (Papel == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (Papel != Qt::DisplayRole || Indice.column() >= columnCount())
        return QVariant();
    return Colunas_Usu_Log[Indice.column()].Texto(Lista.at(Indice.row()));
}

QVariant TModelo_Usu_Log::headerData(int Secao, Qt::Orientation Orientacao, int Papel) const
{
    if (Orientacao == Qt::Vertical)
        return Papel == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (Secao < 0 || Secao >= columnCount())
        return QVariant();
    switch (Papel) {
    case Qt::DisplayRole: return QString::fromUtf16(Colunas_Usu_Log[Secao].Titulo);
    case Qt::FontRole: return Fonte_Titulo;
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return QVariant();
    }
}

TIndicador::TIndicador(QWidget* Pai) : QHeaderView(Qt::Vertical, Pai)
{
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

void TIndicador::paintSection(QPainter* Pintor, const QRect& Area, int Secao) const
{
    // The style leaves the painter changed after a header section.
    Pintor->save();
    QHeaderView::paintSection(Pintor, Area, Secao);
    Pintor->restore();
    const auto* Grade = qobject_cast<const QAbstractItemView*>(parentWidget());
    if (!Grade || Grade->currentIndex().row() != Secao)
        return;
    // A black triangle pointing at the row, centred in the cell.
    const QPoint Centro = Area.center();
    const QPolygon Seta({QPoint(Centro.x() - 2, Centro.y() - 4), QPoint(Centro.x() + 2, Centro.y()),
                         QPoint(Centro.x() - 2, Centro.y() + 4)});
    Pintor->save();
    Pintor->setPen(Qt::black);
    Pintor->setBrush(Qt::black);
    Pintor->drawPolygon(Seta);
    Pintor->restore();
}
