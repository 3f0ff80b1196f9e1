#pragma once
// The optional configuration file beside the program, read once at start-up
// into a plain value that the rest receives. Every key is optional; an absent
// file or key keeps the program's built-in behaviour.

#include "common/Config_Conexao.h"
#include "common/Excecao.h"

#include <QString>
#include <QStringList>

// Name of the file, in the program's folder.
extern const QString Nome_Arquivo_Configuracao;
// Name of the journal, in the program's folder, when the file names none.
extern const QString Nome_Arquivo_Diario;

struct TConfiguracao {
    // Where the system's drive "C:\" lives off Windows; empty keeps the built-in folder.
    QString Raiz_Unidade;
    // The run journal and the size past which it starts a new file.
    QString Arquivo_Diario;
    qint64 Limite_Diario = 4096 * 1024;
    // The database the data module opens ([Conexao], read by Le_Config_Conexao).
    TConfig_Conexao Conexao;
};

// A key the program does not know, a value it cannot use, or a file it cannot
// read. The message names the file and the key.
class EConfiguracao : public Exception {
public:
    using Exception::Exception;
};

// Refuses the value of Chave ("Secao/Chave") in the file Arquivo, saying why.
[[noreturn]] void Recusa_Valor(const QString& Arquivo, const QString& Chave, const QString& Motivo);
// Why a value QSettings split into a list is refused.
extern const QString Motivo_Virgula;

// The configuration a program in Pasta_Programa has when it finds no file.
TConfiguracao Configuracao_Padrao(const QString& Pasta_Programa);

// Reads Arquivo (an INI file); relative paths in it are taken from
// Pasta_Programa. An absent file gives Configuracao_Padrao.
TConfiguracao Le_Configuracao(const QString& Arquivo, const QString& Pasta_Programa);

// The keys the file may hold, "Secao/Chave", in the order the README lists them.
QStringList Chaves_Configuracao();
