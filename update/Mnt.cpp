#include "update/Mnt.h"

#include "common/Dialogos.h"
#include "common/Excecao.h"
#include "common/Funcoes.h"
#include "common/Globais.h"
#include "common/Mensagens.h"
#include "common/Previa_Teclas.h"
#include "update/Edt_Numerico.h"
#include "update/Gauge.h"
#include "update/Textos_Mnt.h"
#include "update/Versao.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

QFont Fonte_Arial(int Pixels, bool Negrito = false)
{
    // Arial where the machine has it, else its metric twin.
    QFont Fonte;
    Fonte.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    Fonte.setPixelSize(Pixels);
    Fonte.setBold(Negrito);
    return Fonte;
}

void Define_Cor_Texto(QWidget* Componente, const QColor& Cor)
{
    QPalette Paleta = Componente->palette();
    Paleta.setColor(QPalette::WindowText, Cor);
    Componente->setPalette(Paleta);
}

QFrame* Novo_Painel(QWidget* Pai, const QRect& Area)
{
    auto* Painel = new QFrame(Pai);
    Painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Painel->setGeometry(Area);
    return Painel;
}

QLabel* Novo_Rotulo(QWidget* Pai, const QString& Texto, const QRect& Area, Qt::Alignment Alinhamento = Qt::AlignLeft)
{
    auto* Rotulo = new QLabel(Texto, Pai);
    Rotulo->setGeometry(Area);
    Rotulo->setAlignment(Alinhamento | Qt::AlignVCenter);
    return Rotulo;
}

// A green "run" arrow in a disc, the button's glyph.
QIcon Glifo_Executar()
{
    QPixmap Imagem(32, 32);
    Imagem.fill(Qt::transparent);
    QPainter Pintor(&Imagem);
    Pintor.setRenderHint(QPainter::Antialiasing);
    Pintor.setPen(QPen(QColor(0, 90, 0), 1.5));
    Pintor.setBrush(QColor(0, 150, 0));
    Pintor.drawEllipse(QRectF(2, 2, 28, 28));
    QPainterPath Seta;
    Seta.moveTo(12, 9);
    Seta.lineTo(23, 16);
    Seta.lineTo(12, 23);
    Seta.closeSubpath();
    Pintor.setPen(Qt::NoPen);
    Pintor.setBrush(Qt::white);
    Pintor.drawPath(Seta);
    return QIcon(Imagem);
}

} // namespace

Tfrm_Mnt::Tfrm_Mnt(const TLiberacao& Liberacao, const TOpcoes_Mnt& Opcoes, QWidget* Pai)
    : QWidget(Pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Motor_Mnt(*this, Liberacao)
{
    Monta_Componentes(Opcoes);
    // Key preview: every key pressed in the window passes here first.
    new TPrevia_Teclas(this, [this](int& Key, Qt::KeyboardModifiers Shift) { FormKeyDown(Key, Shift); });
    FormCreate();
}

Tfrm_Mnt::~Tfrm_Mnt() = default;

void Tfrm_Mnt::Monta_Componentes(const TOpcoes_Mnt& Opcoes)
{
    setObjectName(QStringLiteral("frm_Mnt"));
    setWindowTitle(Txt_Titulo_Mnt);
    setFont(Fonte_Arial(16));
    setFixedSize(354, 336);
    if (const QScreen* Tela = QGuiApplication::primaryScreen())
        move(Tela->availableGeometry().center() - rect().center());

    pnl_Dad = Novo_Painel(this, QRect(0, 0, 354, 230));

    lbl_Emp = Novo_Rotulo(pnl_Dad, QStringLiteral("E M P R E S A"), QRect(8, 8, 338, 26), Qt::AlignHCenter);
    QFont Fonte_Emp = Fonte_Arial(16, true);
    Fonte_Emp.setUnderline(true);
    lbl_Emp->setFont(Fonte_Emp);
    Define_Cor_Texto(lbl_Emp, QColor(0, 0, 128));
    QPalette Paleta_Emp = lbl_Emp->palette();
    Paleta_Emp.setColor(QPalette::Window, Qt::yellow);
    lbl_Emp->setPalette(Paleta_Emp);
    lbl_Emp->setAutoFillBackground(true);

    lbl_Tot = Novo_Rotulo(pnl_Dad, Txt_Tot, QRect(12, 42, 70, 20), Qt::AlignHCenter);
    gg_Tot = new TGauge(pnl_Dad);
    gg_Tot->setGeometry(12, 64, 70, 70);
    gg_Tot->Define_Maximo(22);
    gg_Tot->Define_Posicao(0);

    lbl_Par = Novo_Rotulo(pnl_Dad, Txt_Par, QRect(92, 42, 70, 20), Qt::AlignHCenter);
    gg_Par = new TGauge(pnl_Dad);
    gg_Par->setGeometry(92, 64, 70, 70);
    gg_Par->Define_Posicao(0);

    grpbx_Ver = new QGroupBox(Txt_Versao_Dados, pnl_Dad);
    grpbx_Ver->setGeometry(172, 38, 174, 98);
    grpbx_Ver->setEnabled(false);
    lbl_Bse_Atu = Novo_Rotulo(grpbx_Ver, Txt_Versao_Atual, QRect(10, 28, 60, 24));
    jvclcedt_Dad_Atu = new TEdt_Numerico(grpbx_Ver);
    jvclcedt_Dad_Atu->setGeometry(76, 26, 88, 28);
    jvclcedt_Dad_Atu->Define_Cor(Qt::red);
    lbl_Bse_Fut = Novo_Rotulo(grpbx_Ver, Txt_Versao_Futura, QRect(10, 62, 60, 24));
    jvclcedt_Dad_Fut = new TEdt_Numerico(grpbx_Ver);
    jvclcedt_Dad_Fut->setGeometry(76, 60, 88, 28);
    jvclcedt_Dad_Fut->Define_Cor(QColor(0, 128, 0));
    jvclcedt_Dad_Fut->Define_Valor(Opcoes.Dad_Fut);

    btbtn_Executar = new QPushButton(Glifo_Executar(), Txt_Executar, pnl_Dad);
    btbtn_Executar->setGeometry(12, 160, 140, 50);
    btbtn_Executar->setIconSize(QSize(32, 32));
    btbtn_Executar->setCursor(Qt::PointingHandCursor);
    connect(btbtn_Executar, &QPushButton::clicked, this, &Tfrm_Mnt::btbtn_ExecutarClick);

    chckbx_Tes_Usu_Log = new QCheckBox(QStringLiteral("Testa usuários logados"), pnl_Dad);
    chckbx_Tes_Usu_Log->setGeometry(162, 160, 188, 24);
    chckbx_Tes_Usu_Log->setChecked(Opcoes.Tes_Usu_Log);
    chckbx_Tes_Usu_Log->setEnabled(false);

    chckbx_Val_Atu_Ver = new QCheckBox(QStringLiteral("Valida e atualiza versão"), pnl_Dad);
    chckbx_Val_Atu_Ver->setGeometry(162, 186, 188, 24);
    chckbx_Val_Atu_Ver->setChecked(Opcoes.Val_Atu_Ver);
    chckbx_Val_Atu_Ver->setEnabled(false);
    connect(chckbx_Val_Atu_Ver, &QCheckBox::clicked, this, &Tfrm_Mnt::chckbx_Val_Atu_VerClick);

    pnl_Avi = Novo_Painel(this, QRect(0, 230, 354, 66));
    pnl_Avi->setEnabled(false);
    lbl_Avi = Novo_Rotulo(pnl_Avi, QStringLiteral("MENSAGEM  do  BACKUP"), pnl_Avi->contentsRect(), Qt::AlignHCenter);
    lbl_Avi->setFont(Fonte_Arial(19, true));
    Define_Cor_Texto(lbl_Avi, Qt::red);

    pnl_Atu = Novo_Painel(this, QRect(0, 296, 354, 40));
    pnl_Atu->setEnabled(false);
    lbl_Atu = Novo_Rotulo(pnl_Atu, QStringLiteral("ATUALIZAÇÃO"), pnl_Atu->contentsRect(), Qt::AlignHCenter);
    Define_Cor_Texto(lbl_Atu, Qt::blue);

    tmr_Avi = new QTimer(this);
    tmr_Avi->setInterval(500);
    connect(tmr_Avi, &QTimer::timeout, this, &Tfrm_Mnt::tmr_AviTimer);
    tmr_Avi->start();

    btbtn_Executar->setFocus();
}

// ------------------------------------------------------------ handlers

void Tfrm_Mnt::FormCreate()
{
    chckbx_Val_Atu_Ver->setEnabled(Maq_Sup);
    Tes_Usu_Log = chckbx_Tes_Usu_Log->isChecked();
    Val_Atu_Ver = chckbx_Val_Atu_Ver->isChecked();
    Ver_Dad_Fut = jvclcedt_Dad_Fut->Valor();
}

void Tfrm_Mnt::FormActivate()
{
    // Dialogs shown during or after the run give the activation back to the
    // console; the idle set-up would then overwrite the failing step's label
    // that the final report quotes, or the text of a run that did not finish.
    if (Motor_Mnt.Iniciou())
        return;
    if (Val_Atu_Ver && Confere_Sequencia()) {
        Avisa_Fora_Sequencia();
        return;
    }
    lbl_Emp->setText(QLocale().toUpper(TQuintaraToStr(Idt_Emp)));
    lbl_Avi->setText(Txt_Avi_Backup);
    jvclcedt_Dad_Atu->Define_Valor(Ver_Dad_Atu);
    grpbx_Ver->setVisible(Val_Atu_Ver);
    lbl_Atu->setText(Maq_Sup ? Txt_Atu_Suporte : Txt_Atu_Executada);
}

// A database whose version is out of sequence is not updated: "Executar" is
// disabled, and the operator reads why once, in the dialog that reports
// start-up failures.
void Tfrm_Mnt::Avisa_Fora_Sequencia()
{
    btbtn_Executar->setEnabled(false);
    if (Avisou_Fora_Sequencia)
        return;
    Avisou_Fora_Sequencia = true;
    Mostra_Mensagem(262, QStringLiteral("\r\n") + Msg_Err);
}

void Tfrm_Mnt::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (btbtn_Executar->hasFocus()) {
            Key = 0;
            btbtn_Executar->click();
        }
        break;
    case Qt::Key_Escape:
        Key = 0;
        Fechou_Tela = true;
        close();
        break;
    case Qt::Key_F4:
        if (So_Alt(Shift)) {
            Key = 0;
            Fechou_Tela = true;
            close();
        }
        break;
    case Qt::Key_F5:
        if (btbtn_Executar->isEnabled()) {
            Key = 0;
            btbtn_Executar->click();
        }
        break;
    default:
        break;
    }
}

void Tfrm_Mnt::btbtn_ExecutarClick()
{
    try {
        Motor_Mnt.Executa();
    } catch (const Exception& E) {
        Mostra_Excecao(E.Message);
    } catch (const std::exception& E) {
        Mostra_Excecao(QString::fromUtf8(E.what()));
    }
}

void Tfrm_Mnt::tmr_AviTimer()
{
    lbl_Avi->setHidden(!lbl_Avi->isHidden());
}

void Tfrm_Mnt::chckbx_Val_Atu_VerClick()
{
    Val_Atu_Ver = chckbx_Val_Atu_Ver->isChecked();
    grpbx_Ver->setVisible(Val_Atu_Ver);
}

// ------------------------------------------------------------ events

bool Tfrm_Mnt::event(QEvent* Evento)
{
    if (Evento->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(Evento);
}

void Tfrm_Mnt::showEvent(QShowEvent* Evento)
{
    QWidget::showEvent(Evento);
    // The main window takes the focus when it appears, as it does on
    // Windows, also where no window manager hands it over.
    activateWindow();
}

void Tfrm_Mnt::closeEvent(QCloseEvent* Evento)
{
    // The window stays while the steps run; the run closes it when it ends.
    if (Motor_Mnt.Em_Execucao() && !Fechando_Pelo_Motor) {
        Evento->ignore();
        return;
    }
    QWidget::closeEvent(Evento);
}

// ------------------------------------------------------------ IConsole

QString Tfrm_Mnt::Atu() const { return lbl_Atu->text(); }
void Tfrm_Mnt::Define_Atu(const QString& Texto) { lbl_Atu->setText(Texto); }
int Tfrm_Mnt::Par() const { return gg_Par->Posicao(); }
void Tfrm_Mnt::Define_Par(int Posicao) { gg_Par->Define_Posicao(Posicao); }
int Tfrm_Mnt::Par_Maximo() const { return gg_Par->Maximo(); }
void Tfrm_Mnt::Define_Par_Maximo(int Maximo) { gg_Par->Define_Maximo(Maximo); }
int Tfrm_Mnt::Tot() const { return gg_Tot->Posicao(); }
void Tfrm_Mnt::Define_Tot(int Posicao) { gg_Tot->Define_Posicao(Posicao); }

void Tfrm_Mnt::Desmarca_Opcoes()
{
    chckbx_Tes_Usu_Log->setChecked(false);
    chckbx_Val_Atu_Ver->setChecked(false);
}

QString Tfrm_Mnt::Emp() const { return lbl_Emp->text(); }
QString Tfrm_Mnt::Avi() const { return lbl_Avi->text(); }
void Tfrm_Mnt::Define_Avi(const QString& Texto) { lbl_Avi->setText(Texto); }
void Tfrm_Mnt::Mostra_Avi() { lbl_Avi->show(); }
void Tfrm_Mnt::Para_Pisca() { tmr_Avi->stop(); }
QString Tfrm_Mnt::Dad_Fut() const { return jvclcedt_Dad_Fut->text(); }
void Tfrm_Mnt::Processa_Mensagens() { QCoreApplication::processEvents(); }

void Tfrm_Mnt::Fecha()
{
    Fechando_Pelo_Motor = true;
    close();
}
