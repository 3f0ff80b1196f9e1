#include "common/Dialogos.h"

#include "common/Excecao.h"
#include "common/Traducao.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Until the program installs its window presenter, a dialog is written to
// standard error and answered with its default button: nothing ever blocks
// on a dialog nobody can see.
class TApresentador_Console : public TApresentador {
public:
    int Apresenta(const TDialogo& Dialogo) override
    {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(Dialogo.Titulo), qUtf8Printable(Dialogo.Texto));
        return Resultado_Do_Botao(Dialogo.Padrao);
    }
};

TApresentador* Apresentador_Atual = nullptr;

TApresentador& Apresentador()
{
    static TApresentador_Console Padrao;
    return Apresentador_Atual ? *Apresentador_Atual : Padrao;
}

} // namespace

void Define_Apresentador(TApresentador* Apresentador)
{
    Apresentador_Atual = Apresentador;
}

int Apresenta_Dialogo(const TDialogo& Dialogo)
{
    return Apresentador().Apresenta(Dialogo);
}

int Resultado_Do_Botao(TMsgDlgBtn Botao)
{
    switch (Botao) {
    case TMsgDlgBtn::mbYes: return mrYes;
    case TMsgDlgBtn::mbNo: return mrNo;
    case TMsgDlgBtn::mbOK: return mrOk;
    case TMsgDlgBtn::mbCancel: return mrCancel;
    case TMsgDlgBtn::mbAbort: return mrAbort;
    case TMsgDlgBtn::mbRetry: return mrRetry;
    case TMsgDlgBtn::mbIgnore: return mrIgnore;
    case TMsgDlgBtn::mbAll: return mrAll;
    case TMsgDlgBtn::mbNoToAll: return mrNoToAll;
    case TMsgDlgBtn::mbYesToAll: return mrYesToAll;
    case TMsgDlgBtn::mbHelp: return mrHelp;
    case TMsgDlgBtn::mbClose: return mrClose;
    }
    return mrNone;
}

int MessageDlg(const QString& Texto, TMsgDlgType Tipo, const QList<TMsgDlgBtn>& Botoes, TMsgDlgBtn Padrao)
{
    TDialogo Dialogo;
    Dialogo.Tipo = Tipo;
    Dialogo.Titulo = Tipo == TMsgDlgType::mtCustom ? QCoreApplication::applicationName() : Titulo_Dialogo(Tipo);
    Dialogo.Texto = Texto;
    Dialogo.Botoes = Botoes;
    Dialogo.Padrao = Padrao;
    return Apresenta_Dialogo(Dialogo);
}

void Caixa_Mensagem(const QString& Texto)
{
    TDialogo Dialogo;
    Dialogo.Simples = true;
    Dialogo.Titulo = QCoreApplication::applicationName();
    Dialogo.Texto = Texto;
    Dialogo.Botoes = {TMsgDlgBtn::mbOK};
    Dialogo.Padrao = TMsgDlgBtn::mbOK;
    Apresenta_Dialogo(Dialogo);
}

void Mostra_Excecao(QString Mensagem)
{
    if (!Mensagem.isEmpty() && Mensagem.back() > QLatin1Char('.'))
        Mensagem += '.';
    TDialogo Dialogo;
    Dialogo.Tipo = TMsgDlgType::mtError;
    Dialogo.Titulo = QCoreApplication::applicationName();
    Dialogo.Texto = Mensagem;
    Dialogo.Botoes = {TMsgDlgBtn::mbOK};
    Dialogo.Padrao = TMsgDlgBtn::mbOK;
    Apresenta_Dialogo(Dialogo);
}

void Trata_Excecoes(const std::function<void()>& Acao)
{
    try {
        Acao();
    } catch (const std::exception& Erro) {
        Mostra_Excecao(Mensagem_Da_Excecao(Erro));
    }
}
