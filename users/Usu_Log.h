#pragma once
// The logged-users form: the ERP sessions recorded in USU_LOG, listed before
// the update so that the operator can disconnect them.

#include "data/Data_Module.h"
#include "users/Sessoes.h"

#include <QDialog>
#include <QPoint>

class QFrame;
class QTableView;
class QToolButton;
class TModelo_Usu_Log;
class TPrevia_Teclas;

class Tfrm_Usu_Log : public QDialog {
    Q_OBJECT
public:
    // Creation reads the sessions (FormCreate) and sets Tem_Usu_Log; when
    // there are none the form closes while still hidden. Raises the
    // database's error when they cannot be read. Needs the data module.
    explicit Tfrm_Usu_Log(QWidget* Pai = nullptr);
    ~Tfrm_Usu_Log() override;

    QFrame* pnl_Dad;
    QTableView* dbgrd;
    QFrame* pnl_Sair;
    QToolButton* spdbtn_Desconectar;
    QToolButton* spdbtn_Atualizar;
    TModelo_Usu_Log* dtsrc_Dis;
    TFDQuery fdqry_Usu_Log;

    // Set when the operator closed the form: Esc, Alt+F4, the close button.
    bool Fechou_Tela = false;

    // The handlers. FormActivate runs whenever the form becomes active;
    // FormKeyDown sees every key pressed in the form first. The clicks raise
    // what they meet; pressed by the operator, the error shows in the
    // application's error box and the form stays.
    void FormActivate();
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void spdbtn_AtualizarClick();
    void spdbtn_DesconectarClick();

protected:
    bool event(QEvent* Evento) override;
    void showEvent(QShowEvent* Evento) override;
    void moveEvent(QMoveEvent* Evento) override;
    void closeEvent(QCloseEvent* Evento) override;
    bool nativeEvent(const QByteArray& Tipo, void* Mensagem, qintptr* Resultado) override;

private:
    void Monta_Componentes();
    void FormCreate();

    TPrevia_Teclas* Previa = nullptr;
    QPoint Lugar;   // where the form was shown; it stays there
};

// The form of the start-up, owned by the application; null when it was not
// created (a support machine) or has been released.
extern Tfrm_Usu_Log* frm_Usu_Log;

// The logged-users step of the start-up: creates frm_Usu_Log and, when it
// lists sessions, shows it modally and returns when it closes. Raises what
// the creation raises.
void Cria_Usuarios_Logados();
// Releases frm_Usu_Log, when there is one.
void Libera_Usuarios_Logados();
