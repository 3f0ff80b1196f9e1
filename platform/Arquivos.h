#pragma once
// Directory search, file deletion and renaming as Windows does them, for the
// release's Windows paths ("C:\Quintara\..."). Each path goes through
// `Caminho_Local`; names are found without regard to case and a search's last
// part may hold the wildcards `*` (any run of characters, none included) and
// `?` (exactly one character), also where the file system tells case apart.

#include <QList>
#include <QString>

namespace plataforma {

struct TEntrada {
    QString Nome;          // the name alone, as the folder holds it
    bool Pasta = false;
};

// FindFirstFile/FindNextFile with every attribute admitted (hidden, system,
// read-only, folders): the entries of the path's folder whose names match its
// last part, in name order, case ignored. "." and ".." are never entries; a
// folder that does not exist finds nothing.
QList<TEntrada> Procura_Entradas(const QString& Caminho_Windows);

// DeleteFile: removes the file the path names. A folder, a missing path or a
// name with wildcards removes nothing and answers false.
bool Exclui_Arquivo(const QString& Caminho_Windows);

// MoveFile: gives a file or folder a new path. Nothing changes and the answer
// is false when the source is missing or the target already exists (another
// entry under the same name in any case), unlike POSIX rename, which would
// replace it; a change of case alone of one entry is allowed.
bool Renomeia_Arquivo(const QString& De_Windows, const QString& Para_Windows);

// Whether `Nome` matches `Padrao`, with `*` and `?`, case ignored.
bool Casa_Curinga(const QString& Padrao, const QString& Nome);

} // namespace plataforma
