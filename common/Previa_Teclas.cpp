#include "common/Previa_Teclas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

bool Tecla_Funcao(int Key)
{
    return Key >= Qt::Key_F1 && Key <= Qt::Key_F12;
}

bool So_Alt(Qt::KeyboardModifiers Shift)
{
    return (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
           Qt::AltModifier;
}

TPrevia_Teclas::TPrevia_Teclas(QWidget* Janela_, TTratador Tratador_)
    : QObject(Janela_), Janela(Janela_), Tratador(std::move(Tratador_))
{
    QCoreApplication::instance()->installEventFilter(this);
}

TPrevia_Teclas::~TPrevia_Teclas()
{
    if (QCoreApplication* Aplicacao = QCoreApplication::instance())
        Aplicacao->removeEventFilter(this);
}

bool TPrevia_Teclas::eventFilter(QObject* Objeto, QEvent* Evento)
{
    if (Evento->type() != QEvent::KeyPress || !Objeto->isWidgetType() ||
        static_cast<QWidget*>(Objeto)->window() != Janela)
        return false;
    auto* Tecla = static_cast<QKeyEvent*>(Evento);
    int Key = Tecla->key();
    Tratador(Key, Tecla->modifiers());
    if (Tecla_Funcao(Key))
        Key = Qt::Key_Clear;
    return Key != Tecla->key();
}
