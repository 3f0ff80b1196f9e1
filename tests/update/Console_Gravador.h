#pragma once
// A console without a window, for tests of the engine: it keeps what the
// window would show, with gauges that clamp like the window's, and records
// every call the engine makes, in order.

#include "update/Console.h"
#include "update/Progresso.h"

#include <QString>
#include <QStringList>
#include <functional>

class TConsole_Gravador : public IConsole {
public:
    TConsole_Gravador() { gg_Tot.Define_Maximo(22); }

    // The console's state, starting as the form is designed.
    QString lbl_Atu = QStringLiteral("ATUALIZAÇÃO");
    QString lbl_Emp = QStringLiteral("E M P R E S A");
    QString lbl_Avi = QStringLiteral("MENSAGEM  do  BACKUP");
    bool lbl_Avi_Visivel = true;
    bool tmr_Avi_Ativo = true;
    bool Opcoes_Marcadas = true;       // unticked by Desmarca_Opcoes
    QString Dad_Fut_Texto;             // what jvclcedt_Dad_Fut shows
    TProgresso gg_Par;
    TProgresso gg_Tot;
    bool Fechado = false;
    int Turnos = 0;                    // message turns given

    // Every call: "Atu", "Define_Atu=09 - PREENCHE CAMPO", "Define_Par=3", ...
    mutable QStringList Chamadas;

    // Run in each message turn, as other handlers would run in the window.
    std::function<void()> Ao_Processar;
    // Run when a gauge maximum is set (a test can raise from here).
    std::function<void()> Ao_Definir_Maximo;

    // The labels the engine wrote into lbl_Atu, in order.
    QStringList Rotulos() const
    {
        QStringList Lista;
        for (const QString& Chamada : Chamadas)
            if (Chamada.startsWith(QStringLiteral("Define_Atu=")))
                Lista.append(Chamada.mid(11));
        return Lista;
    }

    QString Atu() const override { Registra("Atu"); return lbl_Atu; }
    void Define_Atu(const QString& Texto) override { Registra("Define_Atu=" + Texto); lbl_Atu = Texto; }
    int Par() const override { Registra("Par"); return gg_Par.Posicao; }
    void Define_Par(int Posicao) override { Registra("Define_Par=" + QString::number(Posicao)); gg_Par.Define_Posicao(Posicao); }
    int Par_Maximo() const override { Registra("Par_Maximo"); return gg_Par.Maximo; }
    void Define_Par_Maximo(int Maximo) override
    {
        Registra("Define_Par_Maximo=" + QString::number(Maximo));
        if (Ao_Definir_Maximo)
            Ao_Definir_Maximo();
        gg_Par.Define_Maximo(Maximo);
    }
    int Tot() const override { Registra("Tot"); return gg_Tot.Posicao; }
    void Define_Tot(int Posicao) override { Registra("Define_Tot=" + QString::number(Posicao)); gg_Tot.Define_Posicao(Posicao); }
    void Desmarca_Opcoes() override { Registra("Desmarca_Opcoes"); Opcoes_Marcadas = false; }
    QString Emp() const override { Registra("Emp"); return lbl_Emp; }
    QString Avi() const override { Registra("Avi"); return lbl_Avi; }
    void Define_Avi(const QString& Texto) override { Registra("Define_Avi=" + Texto); lbl_Avi = Texto; }
    void Mostra_Avi() override { Registra("Mostra_Avi"); lbl_Avi_Visivel = true; }
    void Para_Pisca() override { Registra("Para_Pisca"); tmr_Avi_Ativo = false; }
    QString Dad_Fut() const override { Registra("Dad_Fut"); return Dad_Fut_Texto; }
    void Processa_Mensagens() override
    {
        Registra("Processa_Mensagens");
        ++Turnos;
        if (Ao_Processar)
            Ao_Processar();
    }
    void Fecha() override { Registra("Fecha"); Fechado = true; }

private:
    void Registra(const QString& Chamada) const { Chamadas.append(Chamada); }
};
