#pragma once
// The console as the engine sees it in a benchmark, without a window: the
// gauges that clamp, the labels kept, and the message turn of every pass.

#include "update/Console.h"
#include "update/Progresso.h"

#include <QCoreApplication>
#include <QString>

class TConsole_Bench : public IConsole {
public:
    explicit TConsole_Bench(QString Emp = QString()) : lbl_Emp(std::move(Emp)) { gg_Tot.Define_Maximo(22); }
    QString Atu() const override { return lbl_Atu; }
    void Define_Atu(const QString& Texto) override { lbl_Atu = Texto; }
    int Par() const override { return gg_Par.Posicao; }
    void Define_Par(int Posicao) override { gg_Par.Define_Posicao(Posicao); }
    int Par_Maximo() const override { return gg_Par.Maximo; }
    void Define_Par_Maximo(int Maximo) override { gg_Par.Define_Maximo(Maximo); }
    int Tot() const override { return gg_Tot.Posicao; }
    void Define_Tot(int Posicao) override { gg_Tot.Define_Posicao(Posicao); }
    void Desmarca_Opcoes() override {}
    QString Emp() const override { return lbl_Emp; }
    QString Avi() const override { return lbl_Avi; }
    void Define_Avi(const QString& Texto) override { lbl_Avi = Texto; }
    void Mostra_Avi() override {}
    void Para_Pisca() override {}
    QString Dad_Fut() const override { return QString(); }
    void Processa_Mensagens() override { QCoreApplication::processEvents(); }
    void Fecha() override {}

    QString lbl_Atu, lbl_Avi;
    const QString lbl_Emp;
    TProgresso gg_Par, gg_Tot;
};
