#pragma once
// An exclusive lock on a file, held while the object lives. The system drops
// it when the process ends, however it ends, so a copy that was killed never
// blocks the next one. The file itself says who holds the lock.

#include <QString>

namespace plataforma {

// A lock of one run per database, held from Adquire until the object dies or
// its process ends.
class ITrava {
public:
    virtual ~ITrava() = default;
    // Takes the lock without waiting and records Dono as its holder. False
    // when another copy holds it; Dono_Atual then says who, as recorded.
    virtual bool Adquire(const QString& Dono) = 0;
    virtual const QString& Dono_Atual() const = 0;
};

class TTrava final : public ITrava {
public:
    explicit TTrava(QString Arquivo);
    ~TTrava() override;
    TTrava(const TTrava&) = delete;
    TTrava& operator=(const TTrava&) = delete;

    // Writes Dono into the file. Raises Exception with the path and the
    // system's reason when the file cannot be opened or created.
    bool Adquire(const QString& Dono) override;
    // What the file said when Adquire found the lock taken.
    const QString& Dono_Atual() const override { return Dono_Lido; }
    const QString& Arquivo() const { return Caminho; }

private:
    void Libera();

    QString Caminho;
    QString Dono_Lido;
    qintptr Descritor = -1;
};

} // namespace plataforma
