#include "app/Janela.h"

#include "app/Inicio.h"
#include "app/Sessao_Programa.h"
#include "common/Apresentador_Qt.h"
#include "common/Dialogos.h"
#include "update/Mnt.h"

int Programa_Janela()
{
    TApresentador_Qt Apresentador;
    Define_Apresentador(&Apresentador);

    int Codigo = 0;
    try {
        TSessao_Programa Sessao(Le_Configuracao_Do_Programa(), QStringLiteral("janela"));
        bool Console_Criado = false;
        TInicio Inicio = Inicio_Padrao();
        Inicio.Cria_Dm = [&Sessao] { return Sessao.Cria_Dm(); };
        Inicio.Cria_Console = [&Sessao, &Console_Criado]() -> QWidget* {
            auto* Console = new Tfrm_Mnt();
            Console_Criado = true;
            Sessao.Observa(Console->Motor());
            Sessao.Registra_Inicio();
            return Console;
        };
        Codigo = Programa(Inicio);
        if (!Console_Criado)
            Sessao.Registra_Inicio();
        Sessao.Termina(Codigo);
    } catch (const EConfiguracao& Erro) {
        MessageDlg(Erro.Message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, TMsgDlgBtn::mbOK);
    }

    Define_Apresentador(nullptr);
    return Codigo;
}
