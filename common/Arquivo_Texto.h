#pragma once
// Text files for people and for other programs of the Windows server (the
// reports, the backup and restore kit): Windows-1252 bytes, the ANSI code
// page of a Brazilian Windows, on every platform; no byte-order mark; every
// line ended by CR LF.

#include <QByteArray>
#include <QFile>
#include <QString>

// The text in Windows-1252. A character the code page cannot hold becomes
// '?', one per character (a surrogate pair is one character), as Windows'
// own conversion does.
QByteArray Para_Windows_1252(const QString& Texto);

class TArquivo_Texto {
public:
    enum class TModo {
        Cria,        // creates the file, or empties it when it exists
        Acrescenta,  // appends to the file, creating it when missing
    };

    // Raises Exception with the file's path and the system's reason.
    TArquivo_Texto(const QString& Caminho, TModo Modo);
    ~TArquivo_Texto();             // closes without raising; Fecha reports
    TArquivo_Texto(const TArquivo_Texto&) = delete;
    TArquivo_Texto& operator=(const TArquivo_Texto&) = delete;

    void Escreve_Linha(const QString& Linha);
    // Writes out what is buffered and closes; raises when the bytes did not
    // reach the file (disk full).
    void Fecha();
    bool Aberto() const { return Arquivo.isOpen(); }

private:
    [[noreturn]] void Falha(const QString& Acao);
    QFile Arquivo;
};

// Deletes the file when it exists; raises Exception with the path and the
// reason when it exists and cannot be deleted.
void Exclui_Arquivo_Texto(const QString& Caminho);
