#include "app/Inicio.h"

#include "app/Suporte.h"
#include "common/Conversoes.h"
#include "common/Dialogos.h"
#include "common/Excecao.h"
#include "common/Funcoes.h"
#include "common/Globais.h"
#include "common/Mensagens.h"
#include "data/Cifra_Texto.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "update/Mnt.h"
#include "users/Usu_Log.h"

#include <QApplication>
#include <QWidget>

const QString Msg_Local_Recusado = QStringLiteral("Só é permitida a execução deste programa no SERVIDOR");
const QString Titulo_Aplicacao = QStringLiteral("Quintara - Atualização da Base de Dados");

bool Local_Permitido(const QString& Pasta_Programa)
{
    return !Pasta_Programa.startsWith(QStringLiteral("\\\\"));
}

TInicio Inicio_Padrao()
{
    TInicio Inicio;
    Inicio.Cria_Dm = [] { return new Tdm; };
    Inicio.Usuarios_Logados = [] { Cria_Usuarios_Logados(); };
    Inicio.Libera_Usuarios_Logados = [] { Libera_Usuarios_Logados(); };
    Inicio.Cria_Console = []() -> QWidget* { return new Tfrm_Mnt(); };
    return Inicio;
}

namespace {

// Steps 5 and 6: identity of branch 1 and the stored data version.
void Le_Identidade_E_Versao()
{
    TFDQuery& Consulta = dm->fdqry_Funcao;
    Consulta.SQL.Clear();
    Consulta.SQL.Add(QStringLiteral("select NME, SGL from FIL where COD = 1"));
    Consulta.Open();
    Idt_Emp = StrToTQuintara(Consulta.FieldByName(QStringLiteral("NME")).AsString());

    Consulta.SQL.Clear();
    Consulta.SQL.Add(QStringLiteral("select VER_DAD as VER_DAD_ATU from CFG"));
    Consulta.Open();
    const QString Versao =
        Cifra_Texto(QStringLiteral("D"), Consulta.FieldByName(QStringLiteral("VER_DAD_ATU")).AsString(), Chv_Cif);
    Ver_Dad_Atu = StrToInt(Versao);
}

const QString Erro_Descricao = QStringLiteral("DESCRIÇÃO DO ERRO:\r\n");

} // namespace

TEstado_Inicio Inicia(const TInicio& Inicio)
{
    TEstado_Inicio Estado;

    // 1. Location check, before anything else runs.
    if (!Local_Permitido(plataforma::Plataforma().Pasta_Programa())) {
        Caixa_Mensagem(Msg_Local_Recusado);
        Estado.Local_Recusado = true;
        Estado.Terminar = true;
        return Estado;
    }

    try {
        // 2. Support machines.
        Reconhece_Suporte();

        // 3. The application and its title.
        // (Only the name: a display name would be appended to every window caption.)
        QCoreApplication::setApplicationName(Titulo_Aplicacao);

        // 4. The data module; its connection opens with the first statement.
        try {
            dm = Inicio.Cria_Dm();
        } catch (const std::exception& Erro) {
            Err_Dm = true;
            Msg_Err = Erro_Descricao + Mensagem_Da_Excecao(Erro);
        }

        if (!Err_Dm) {
            Le_Identidade_E_Versao();

            // 7. Logged users, never on a support machine.
            if (!Maq_Sup) {
                try {
                    Inicio.Usuarios_Logados();
                } catch (const std::exception& Erro) {
                    Err_Usu_Log = true;
                    Msg_Err = Erro_Descricao + QStringLiteral("\r\nTela de Usuários Logados:\r\n") + Mensagem_Da_Excecao(Erro);
                }
            }

            // 8. The console, the main window.
            if (!Err_Usu_Log)
                Estado.Console = Inicio.Cria_Console();
        }
    } catch (...) {
        // 9. Anything else: the cause is not kept, the operator is told to call.
        Err_Des = true;
        Msg_Err = QStringLiteral("Ocorreu um erro desconhecido.\r\n\r\nContate ") + Nme_Con +
                  QStringLiteral(" para resolver o problema.");
    }

    // 10. Report.
    if (Err_Dm)
        Mostra_Mensagem(250, QStringLiteral("\r\n") + Msg_Err);
    if (Err_Usu_Log)
        Mostra_Mensagem(262, QStringLiteral("\r\n") + Msg_Err);
    if (Err_Des)
        MessageDlg(Msg_Err, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, TMsgDlgBtn::mbOK);
    if (Tes_Usu_Log && Inicio.Libera_Usuarios_Logados)
        Inicio.Libera_Usuarios_Logados();
    Estado.Terminar = Err_Dm || Err_Usu_Log || Err_Des;
    return Estado;
}

int Programa(const TInicio& Inicio)
{
    TEstado_Inicio Estado = Inicia(Inicio);
    if (!Estado.Terminar && Estado.Console) {
        // 12. Dates in the ERP's short format from here on, then the loop.
        ShortDateFormat = ShortDateFormat_ERP;
        Estado.Console->setAttribute(Qt::WA_DeleteOnClose);
        Estado.Console->show();
        QApplication::exec();
    } else {
        // 11. A console created before the failure is never shown.
        delete Estado.Console;
    }
    // The logged-users form lives with the application; its query uses dm.
    if (Inicio.Libera_Usuarios_Logados)
        Inicio.Libera_Usuarios_Logados();
    delete dm;
    dm = nullptr;
    return 0;
}
