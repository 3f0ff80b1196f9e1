#pragma once
// Key preview: every key pressed anywhere in a window reaches the window's
// key handler before the control that has the focus.

#include <QObject>
#include <functional>

class QWidget;

bool Tecla_Funcao(int Key);                       // F1 to F12
bool So_Alt(Qt::KeyboardModifiers Shift);         // Alt held, and no other modifier

class TPrevia_Teclas : public QObject {
public:
    // The handler may change Key: to 0 or Qt::Key_Clear when it took the
    // key, which then goes no further. A function key always stops here,
    // after the handler, so no default processing of function keys follows.
    using TTratador = std::function<void(int& Key, Qt::KeyboardModifiers Shift)>;

    // Watches the keys of `Janela` from now until it is destroyed.
    TPrevia_Teclas(QWidget* Janela, TTratador Tratador);
    ~TPrevia_Teclas() override;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    QWidget* Janela;
    TTratador Tratador;
};
