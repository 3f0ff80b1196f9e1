#pragma once
// The update console, the program's main window: the installation's name, a
// blinking backup reminder, the two gauges and "Executar", which runs the
// release's steps once, reports and closes.

#include "update/Console.h"
#include "update/Liberacao.h"
#include "update/Motor.h"
#include "update/Opcoes_Mnt.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TEdt_Numerico;
class TGauge;

class Tfrm_Mnt : public QWidget, private IConsole {
    Q_OBJECT
public:
    explicit Tfrm_Mnt(const TLiberacao& Liberacao = Liberacao_Atual(), const TOpcoes_Mnt& Opcoes = TOpcoes_Mnt(),
                      QWidget* Pai = nullptr);
    ~Tfrm_Mnt() override;

    QFrame* pnl_Dad;
    QLabel* lbl_Emp;
    QLabel* lbl_Tot;
    TGauge* gg_Tot;
    QLabel* lbl_Par;
    TGauge* gg_Par;
    QGroupBox* grpbx_Ver;
    QLabel* lbl_Bse_Atu;
    TEdt_Numerico* jvclcedt_Dad_Atu;
    QLabel* lbl_Bse_Fut;
    TEdt_Numerico* jvclcedt_Dad_Fut;
    QPushButton* btbtn_Executar;
    QCheckBox* chckbx_Tes_Usu_Log;
    QCheckBox* chckbx_Val_Atu_Ver;
    QFrame* pnl_Avi;
    QLabel* lbl_Avi;
    QFrame* pnl_Atu;
    QLabel* lbl_Atu;
    QTimer* tmr_Avi;

    // Set when the operator closed the window from the keyboard.
    bool Fechou_Tela = false;

    // The engine behind "Executar": Erro, Num_Err, the steps.
    TMotor& Motor() { return Motor_Mnt; }

    // The handlers. FormCreate runs in the constructor; FormActivate whenever
    // the window becomes active; FormKeyDown sees every key pressed in the
    // window first and sets Key to 0 when it took the key (TPrevia_Teclas).
    void FormActivate();
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void btbtn_ExecutarClick();
    void tmr_AviTimer();
    void chckbx_Val_Atu_VerClick();

protected:
    bool event(QEvent* Evento) override;
    void showEvent(QShowEvent* Evento) override;
    void closeEvent(QCloseEvent* Evento) override;

private:
    void Monta_Componentes(const TOpcoes_Mnt& Opcoes);
    void FormCreate();
    void Avisa_Fora_Sequencia();

    // IConsole
    QString Atu() const override;
    void Define_Atu(const QString& Texto) override;
    int Par() const override;
    void Define_Par(int Posicao) override;
    int Par_Maximo() const override;
    void Define_Par_Maximo(int Maximo) override;
    int Tot() const override;
    void Define_Tot(int Posicao) override;
    void Desmarca_Opcoes() override;
    QString Emp() const override;
    QString Avi() const override;
    void Define_Avi(const QString& Texto) override;
    void Mostra_Avi() override;
    void Para_Pisca() override;
    QString Dad_Fut() const override;
    void Processa_Mensagens() override;
    void Fecha() override;

    TMotor Motor_Mnt;
    bool Avisou_Fora_Sequencia = false;
    bool Fechando_Pelo_Motor = false;
};
