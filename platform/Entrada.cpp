// Blocking of keyboard and mouse input during an update run.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace plataforma {

namespace {

// Off Windows there is no system-wide BlockInput; the program swallows every
// keyboard and mouse event of its own windows instead.
class TFiltro_Entrada : public QObject {
public:
    bool eventFilter(QObject*, QEvent* Evento) override
    {
        switch (Evento->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
};

TFiltro_Entrada* Filtro = nullptr;

} // namespace

void Bloqueia_Entrada_Sistema(bool Bloqueia)
{
#ifdef Q_OS_WIN
    BlockInput(Bloqueia ? TRUE : FALSE);
#else
    QCoreApplication* App = QCoreApplication::instance();
    if (!App)
        return;
    if (Bloqueia && !Filtro) {
        Filtro = new TFiltro_Entrada;
        App->installEventFilter(Filtro);
    } else if (!Bloqueia && Filtro) {
        App->removeEventFilter(Filtro);
        delete Filtro;
        Filtro = nullptr;
    }
#endif
}

} // namespace plataforma
