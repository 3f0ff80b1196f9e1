#pragma once
// The program's command line: which front end runs, and how the terminal
// one answers for an operator who is not there. Read before any application
// object exists, so the choice of front end never needs a display.

#include <QString>
#include <QStringList>

// Exit codes of the terminal front end (the window always ends with 0).
enum TCodigo_Saida : int {
    Sai_Sucesso = 0,          // the run succeeded, or the operator chose not to run
    Sai_Falha_Execucao = 1,   // the run failed: the database must be restored
    Sai_Falha_Inicio = 2,     // start-up failed; nothing was run
    Sai_Uso = 64,             // bad command line
};

enum class TInterface { Automatica, Janela, Terminal };

struct TLinha_Comando {
    enum class TAcao { Roda, Ajuda, Versao, Erro };
    TAcao Acao = TAcao::Roda;
    TInterface Interface = TInterface::Automatica;
    bool Executar = false;        // run at once, without asking
    bool Sim = false;             // answer Yes to every question
    QString Erro;                 // what is wrong with the line (Acao Erro)
};

// The arguments after the program's name.
TLinha_Comando Le_Linha_Comando(const QStringList& Argumentos);

// Whether a window can be shown: off Windows, a display named in the
// environment or a Qt platform chosen explicitly.
bool Tem_Tela();

// The front end to run: the one asked for, else the terminal when there is no display.
TInterface Escolhe_Interface(const TLinha_Comando& Linha, bool Ha_Tela);

extern const QString Txt_Ajuda;           // --ajuda: options and exit codes
extern const QString Txt_Sem_Tela;        // the automatic choice, said once
QString Txt_Uso_Invalido(const QString& Erro);
