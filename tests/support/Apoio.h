#pragma once
// Test support shared by every test program.

#include "common/Dialogos.h"

#include <QList>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <memory>

class QWidget;

namespace Apoio {

// Records every dialog and answers it: with the next queued answer when
// there is one, otherwise with the dialog's default button.
class Apresentador_Gravador : public TApresentador {
public:
    int Apresenta(const TDialogo& Dialogo) override;

    QList<TDialogo> Mostrados;
    std::deque<int> Respostas;
    void Limpa() { Mostrados.clear(); Respostas.clear(); }
};

extern Apresentador_Gravador* Gravador_Global;
Apresentador_Gravador& Dialogos();          // the recorder of this test program

// What the window system sends when the operator clicks a window's close
// button: a close request to the native window, not a call of close().
void Fecha_Pela_Janela(QWidget& Janela);

// Path of a file of the source tree ("demo/01_esquema.sql").
QString Fonte(const QString& Relativo);

// The bytes of a file, or "<sem arquivo>" when it cannot be read.
QByteArray Le_Bytes(const QString& Caminho);

// A fresh embedded database in a temporary folder, owned by VERGALIA/VELUDOS,
// with the program's folder seam pointing at that folder (so Tdm finds XE.db
// there). The seams are restored when it goes.
class Banco_Temporario {
public:
    // `Roteiros` are Oracle SQL scripts (file paths or, when `Texto` is true,
    // script texts) run in order through the SQL shell's splitter.
    explicit Banco_Temporario(const QStringList& Roteiros = {}, bool Texto = false);
    ~Banco_Temporario();

    QString Pasta() const;                  // ends with '/'
    QString Arquivo() const;                // .../XE.db
    void Executa(const QString& Roteiro_Texto);   // runs a script text now

private:
    QTemporaryDir Dir;
};

} // namespace Apoio
