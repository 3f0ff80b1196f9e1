#pragma once
// An exclusive lock on a file, held while the object lives. The system drops
// it when the process ends, however it ends, so a copy that was killed never
// blocks the next one. The file itself says who holds the lock.

#include <QString>

namespace plataforma {

class TTrava {
public:
    explicit TTrava(QString Arquivo);
    ~TTrava();
    TTrava(const TTrava&) = delete;
    TTrava& operator=(const TTrava&) = delete;

    // Takes the lock without waiting and writes Dono into the file. False
    // when another process holds it; Dono_Atual then says who. Raises
    // Exception with the path and the system's reason when the file cannot
    // be opened or created.
    bool Adquire(const QString& Dono);
    // What the file said when Adquire found the lock taken.
    const QString& Dono_Atual() const { return Dono_Lido; }
    const QString& Arquivo() const { return Caminho; }

private:
    void Libera();

    QString Caminho;
    QString Dono_Lido;
    qintptr Descritor = -1;
};

} // namespace plataforma
