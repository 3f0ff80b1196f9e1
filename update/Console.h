#pragma once
// What the engine touches of the update console: the step label, the two
// gauges, the option boxes, the installation label, the warning label with
// its blink timer, the future version as shown, the message turn and the
// closing. The window implements it; tests use a recording one; a terminal
// front end can implement it as well.

#include <QString>

class IConsole {
public:
    virtual ~IConsole() = default;

    // lbl_Atu: the label of the running step.
    virtual QString Atu() const = 0;
    virtual void Define_Atu(const QString& Texto) = 0;

    // gg_Par, the partial gauge, and gg_Tot, the total gauge. Like the gauge
    // itself, a position is clamped to the gauge's range.
    virtual int Par() const = 0;
    virtual void Define_Par(int Posicao) = 0;
    virtual int Par_Maximo() const = 0;
    virtual void Define_Par_Maximo(int Maximo) = 0;
    virtual int Tot() const = 0;
    virtual void Define_Tot(int Posicao) = 0;

    // Unticks chckbx_Tes_Usu_Log and chckbx_Val_Atu_Ver. Only what the boxes
    // show changes: the run goes by the options captured at creation.
    virtual void Desmarca_Opcoes() = 0;

    // lbl_Emp: the installation's name as shown.
    virtual QString Emp() const = 0;

    // lbl_Avi and its blink timer tmr_Avi.
    virtual QString Avi() const = 0;
    virtual void Define_Avi(const QString& Texto) = 0;
    virtual void Mostra_Avi() = 0;
    virtual void Para_Pisca() = 0;

    // The text jvclcedt_Dad_Fut shows: the release's future data version.
    virtual QString Dad_Fut() const = 0;

    // Lets the application handle the messages waiting in its queue, so the
    // console repaints while a step works.
    virtual void Processa_Mensagens() = 0;

    // Closes the console; for the window, that ends the program.
    virtual void Fecha() = 0;
};
