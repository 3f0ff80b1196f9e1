#include "app/Sessao_Programa.h"

#include "app/Inicio.h"
#include "common/Funcoes.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "data/Trava_Banco.h"
#include "platform/Plataforma.h"
#include "update/Motor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

TConfiguracao Le_Configuracao_Do_Programa()
{
    const QString Pasta = plataforma::Plataforma().Pasta_Programa();
    return Le_Configuracao(Pasta + Nome_Arquivo_Configuracao, Pasta);
}

QString Nome_Maquina()
{
    return QSysInfo::machineHostName();
}

QString Nome_Usuario()
{
    for (const char* Variavel : {"USER", "LOGNAME", "USERNAME"}) {
        const QString Nome = qEnvironmentVariable(Variavel);
        if (!Nome.isEmpty())
            return Nome;
    }
#ifndef Q_OS_WIN
    // A service or a bare SSH command may run without those variables.
    if (const passwd* Conta = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(Conta->pw_name);
#endif
    return QStringLiteral("?");
}

QString Versao_Programa()
{
    return QStringLiteral(QUINTARA_VERSAO);
}

TSessao_Programa::TSessao_Programa(const TConfiguracao& Config, const QString& Interface,
                 std::function<void(const QString&)> Ao_Falhar_Diario)
    : Diario(Config.Arquivo_Diario, Config.Limite_Diario), Conexao(Config.Conexao)
{
    Diario.Ao_Falhar = std::move(Ao_Falhar_Diario);
    if (!Config.Raiz_Unidade.isEmpty()) {
        const QString Raiz = Config.Raiz_Unidade;
        plataforma::Plataforma().Raiz_Unidade = [Raiz] { return Raiz; };
    }
    Diario.Inicio_Programa(Versao_Programa(), Nome_Maquina(), Nome_Usuario(), Interface);
}

TSessao_Programa::~TSessao_Programa() = default;

Tdm* TSessao_Programa::Cria_Dm()
{
    auto Dm = std::make_unique<Tdm>(Conexao);
    TTrava_Escolhida Escolhida = Trava_Da_Conexao(Dm->FDConnection);
    const QString Dono = QStringLiteral("máquina %1, usuário %2, processo %3, desde %4")
                             .arg(Nome_Maquina(), Nome_Usuario())
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    if (Escolhida.Trava && !Escolhida.Trava->Adquire(Dono)) {
        const QString& Atual = Escolhida.Trava->Dono_Atual();
        const QString Quem = Atual.isEmpty() ? QStringLiteral("sem identificação") : Atual;
        throw Exception(QStringLiteral("O banco de dados %1 já está sendo atualizado por outra cópia do programa "
                                       "(%2). Nada foi alterado.")
                            .arg(Escolhida.Banco, Quem));
    }
    Trava = std::move(Escolhida.Trava);
    Diario.Oculta(Dm->FDConnection.Param(QStringLiteral("Password")));
    Dm->FDConnection.Apos_Executar = [this](const TComando_Executado& Comando) { Diario.Comando(Comando); };
    return Dm.release();
}

void TSessao_Programa::Observa(TMotor& Motor)
{
    Motor.Observador = &Diario;
}

void TSessao_Programa::Registra_Inicio()
{
    if (!Local_Permitido(plataforma::Plataforma().Pasta_Programa()))
        Diario.Falha_Inicio(Msg_Local_Recusado);
    else if (Err_Dm || Err_Usu_Log || Err_Des)
        Diario.Falha_Inicio(Msg_Err);
    else
        Diario.Instalacao(TQuintaraToStr(Idt_Emp), Ver_Dad_Atu, Ver_Dad_Fut);
}

void TSessao_Programa::Termina(int Codigo)
{
    Diario.Fim_Programa(Codigo);
}
