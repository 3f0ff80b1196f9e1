#pragma once
// Every dialog of the program goes through one presenter: the Qt one in the
// program, a recording one in tests (they set the answer and read back what
// was shown, without a modal loop).

#include <QList>
#include <QString>
#include <functional>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

// Modal results of the standard dialogs.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
             mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14 };

struct TDialogo {
    // A plain message box (the start-up location refusal) has no kind and the
    // application's title as caption; every other dialog is a standard one.
    bool Simples = false;
    TMsgDlgType Tipo = TMsgDlgType::mtInformation;
    QString Titulo;                 // caption as shown
    QString Texto;
    QList<TMsgDlgBtn> Botoes;
    TMsgDlgBtn Padrao = TMsgDlgBtn::mbOK;
};

class TApresentador {
public:
    virtual ~TApresentador() = default;
    virtual int Apresenta(const TDialogo& Dialogo) = 0;   // returns the modal result
};

// The presenter in use; nullptr restores the one installed by default.
void Define_Apresentador(TApresentador* Apresentador);
int Apresenta_Dialogo(const TDialogo& Dialogo);

int Resultado_Do_Botao(TMsgDlgBtn Botao);

// A standard dialog with the Portuguese caption of its kind.
int MessageDlg(const QString& Texto, TMsgDlgType Tipo, const QList<TMsgDlgBtn>& Botoes, TMsgDlgBtn Padrao);
// The plain message box with the application's title.
void Caixa_Mensagem(const QString& Texto);
// What the application does with an error no handler took: its message in an
// error box with the application's title and OK, a full stop added after a
// message that does not end in one (the classic handler's rule).
void Mostra_Excecao(QString Mensagem);
// Runs `Acao` as the application runs an event handler: an exception it
// raises shows in Mostra_Excecao and goes no further.
void Trata_Excecoes(const std::function<void()>& Acao);
