#pragma once
// The program's start-up sequence: location check, support-machine
// recognition, data module, installation identity, stored data version,
// logged users, console; every failure reported once and the program ended
// before the message loop.

#include <QString>
#include <functional>

class QWidget;
class Tdm;

// Text of the refusal shown when the program runs from a network path.
extern const QString Msg_Local_Recusado;
// Title of the application.
extern const QString Titulo_Aplicacao;

// The folder of the executable may not be a network path (two leading backslashes).
bool Local_Permitido(const QString& Pasta_Programa);

// What start-up creates and shows, replaceable so tests reach every path
// without a window, a server or a modal loop.
struct TInicio {
    std::function<Tdm*()> Cria_Dm;
    // Creates the logged-users form with the application as owner; its
    // creation reads the sessions and sets Tem_Usu_Log. When users are
    // listed it is shown modally and this returns after it closes.
    std::function<void()> Usuarios_Logados;
    // Releases the logged-users form (when the console's option asks for it).
    std::function<void()> Libera_Usuarios_Logados;
    // Creates the update console, which becomes the main window.
    std::function<QWidget*()> Cria_Console;
};

TInicio Inicio_Padrao();

struct TEstado_Inicio {
    bool Local_Recusado = false;   // refused before anything ran
    bool Terminar = false;         // a failure was reported; no message loop
    QWidget* Console = nullptr;    // the console, when it was created
};

// Steps 1 to 11: everything up to the message loop.
TEstado_Inicio Inicia(const TInicio& Inicio);

// The whole program: start-up, then the message loop with the console as
// main window. Always 0.
int Programa(const TInicio& Inicio);
