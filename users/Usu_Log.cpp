#include "users/Usu_Log.h"

#include "common/Colore_Controles.h"
#include "common/Dialogos.h"
#include "common/Excecao.h"
#include "common/Fontes.h"
#include "common/Globais.h"
#include "common/Previa_Teclas.h"
#include "users/Grade_Usu_Log.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

Tfrm_Usu_Log* frm_Usu_Log = nullptr;

namespace {

const QString Hint_Desconectar = QStringLiteral("<F8> - Desconectar | Desconecta o registro selecionado");
const QString Hint_Atualizar = QStringLiteral("<F5> - Atualizar | Atualiza os dados da tela");

// The parts of a hint: the short one before the bar, the long one after it.
QString Dica_Curta(const QString& Hint)
{
    const qsizetype Barra = Hint.indexOf(u'|');
    return Barra < 0 ? Hint : Hint.left(Barra);
}

QString Dica_Longa(const QString& Hint)
{
    const qsizetype Barra = Hint.indexOf(u'|');
    return Barra < 0 ? Hint : Hint.mid(Barra + 1);
}

TFDConnection& Conexao_Do_Programa()
{
    if (!dm)
        throw Exception(QStringLiteral("Tela de Usuários Logados criada sem o módulo de dados"));
    return dm->FDConnection;
}

QFrame* Novo_Painel(QWidget* Pai, const QRect& Area)
{
    auto* Painel = new QFrame(Pai);
    Painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Painel->setLineWidth(1);
    Painel->setGeometry(Area);
    return Painel;
}

QToolButton* Novo_Botao(QWidget* Pai, const QString& Nome, const QString& Texto, const QString& Hint, const QRect& Area)
{
    auto* Botao = new QToolButton(Pai);
    Botao->setObjectName(Nome);
    Botao->setText(Texto);
    Botao->setToolTip(Dica_Curta(Hint));
    Botao->setStatusTip(Dica_Longa(Hint));
    Botao->setAutoRaise(true);
    Botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Botao->setFocusPolicy(Qt::NoFocus);
    Botao->setCursor(Qt::PointingHandCursor);
    Botao->setGeometry(Area);
    return Botao;
}

} // namespace

Tfrm_Usu_Log::Tfrm_Usu_Log(QWidget* Pai)
    : QDialog(Pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint),
      fdqry_Usu_Log(QStringLiteral("fdqry_Usu_Log"), Conexao_Do_Programa())
{
    Monta_Componentes();
    FormCreate();
    Previa = new TPrevia_Teclas(this, [this](int& Key, Qt::KeyboardModifiers Shift) { FormKeyDown(Key, Shift); });
}

Tfrm_Usu_Log::~Tfrm_Usu_Log() = default;

void Tfrm_Usu_Log::Monta_Componentes()
{
    setObjectName(QStringLiteral("frm_Usu_Log"));
    setWindowTitle(QStringLiteral("003 - Usuários Logados"));
    setFont(Fonte_Tahoma(11));
    setFixedSize(489, 377);
    setSizeGripEnabled(false);
    if (const QScreen* Tela = QGuiApplication::primaryScreen())
        move(Tela->availableGeometry().center() - rect().center());

    pnl_Sair = Novo_Painel(this, QRect(0, 317, 489, 60));
    pnl_Sair->setObjectName(QStringLiteral("pnl_Sair"));
    const QRect Area_Sair = pnl_Sair->contentsRect();
    spdbtn_Desconectar = Novo_Botao(pnl_Sair, QStringLiteral("spdbtn_Desconectar"), QStringLiteral("&Desconectar"),
                                    Hint_Desconectar,
                                    QRect(Area_Sair.right() + 1 - 192, Area_Sair.top(), 192, Area_Sair.height()));
    spdbtn_Atualizar = Novo_Botao(pnl_Sair, QStringLiteral("spdbtn_Atualizar"), QStringLiteral("&Atualizar"),
                                  Hint_Atualizar,
                                  QRect(Area_Sair.left(), Area_Sair.top(), Area_Sair.width() - 192, Area_Sair.height()));
    // Pressed by the operator, a click that fails shows its error and the form stays.
    connect(spdbtn_Atualizar, &QToolButton::clicked, this,
            [this] { Trata_Excecoes([this] { spdbtn_AtualizarClick(); }); });
    connect(spdbtn_Desconectar, &QToolButton::clicked, this,
            [this] { Trata_Excecoes([this] { spdbtn_DesconectarClick(); }); });

    pnl_Dad = Novo_Painel(this, QRect(0, 0, 489, 317));
    pnl_Dad->setObjectName(QStringLiteral("pnl_Dad"));
    dbgrd = new QTableView(pnl_Dad);
    dbgrd->setObjectName(QStringLiteral("dbgrd"));
    dbgrd->setGeometry(pnl_Dad->contentsRect());
    dtsrc_Dis = new TModelo_Usu_Log(font(), this);
    dtsrc_Dis->setObjectName(QStringLiteral("dtsrc_Dis"));
    dbgrd->setVerticalHeader(new TIndicador(dbgrd));
    dbgrd->setModel(dtsrc_Dis);
    dbgrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrd->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrd->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrd->setShowGrid(true);
    dbgrd->setWordWrap(false);
    dbgrd->setCornerButtonEnabled(false);
    const int Altura_Linha = fontMetrics().height() + 4;
    dbgrd->verticalHeader()->setDefaultSectionSize(Altura_Linha);
    dbgrd->verticalHeader()->setFixedWidth(12);
    QHeaderView* Titulos = dbgrd->horizontalHeader();
    Titulos->setSectionResizeMode(QHeaderView::Interactive);
    Titulos->setSectionsClickable(false);
    Titulos->setHighlightSections(false);
    Titulos->setFixedHeight(Altura_Linha + 1);
    // A section of Qt's header holds the grid line that the designed width leaves out.
    for (int Coluna = 0; Coluna < int(std::size(Colunas_Usu_Log)); ++Coluna)
        Titulos->resizeSection(Coluna, Colunas_Usu_Log[Coluna].Largura + 1);
    Titulos->setStretchLastSection(false);
    // The indicator follows the current row.
    connect(dbgrd->selectionModel(), &QItemSelectionModel::currentRowChanged, dbgrd->verticalHeader()->viewport(),
            qOverload<>(&QWidget::update));
    dbgrd->setFocus();
}

// ------------------------------------------------------------ handlers

void Tfrm_Usu_Log::FormCreate()
{
    spdbtn_AtualizarClick();
}

void Tfrm_Usu_Log::FormActivate()
{
    Colore_Controles(this);
}

void Tfrm_Usu_Log::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    switch (Key) {
    case Qt::Key_Escape:
        Key = 0;
        Fechou_Tela = true;
        close();
        break;
    case Qt::Key_F4:
        if (So_Alt(Shift)) {
            Fechou_Tela = true;
            close();
        }
        break;
    case Qt::Key_F5:
        spdbtn_Atualizar->click();
        break;
    case Qt::Key_F8:
        spdbtn_Desconectar->click();
        break;
    default:
        break;
    }
}

void Tfrm_Usu_Log::spdbtn_AtualizarClick()
{
    // Like the query it shows, the grid is empty from the moment it is closed
    // until it has been read again.
    dtsrc_Dis->Define_Sessoes({});
    dtsrc_Dis->Define_Sessoes(Le_Sessoes(fdqry_Usu_Log));
    if (dtsrc_Dis->rowCount() > 0)
        dbgrd->setCurrentIndex(dtsrc_Dis->index(0, 0));
    if (!Tem_Usu_Log)
        close();
}

void Tfrm_Usu_Log::spdbtn_DesconectarClick()
{
    const int Linha = dbgrd->currentIndex().row();
    if (Linha < 0 || Linha >= dtsrc_Dis->rowCount())
        return;
    Desconecta_Sessao(dtsrc_Dis->Sessoes().at(Linha));
    spdbtn_AtualizarClick();
}

// ------------------------------------------------------------ events

bool Tfrm_Usu_Log::event(QEvent* Evento)
{
    if (Evento->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(Evento);
}

void Tfrm_Usu_Log::showEvent(QShowEvent* Evento)
{
    QDialog::showEvent(Evento);
    Lugar = pos();
    // Active and with the grid focused when it appears, as on Windows, also
    // where no window manager hands the focus over.
    activateWindow();
    dbgrd->setFocus();
}

void Tfrm_Usu_Log::moveEvent(QMoveEvent* Evento)
{
    QDialog::moveEvent(Evento);
#ifndef Q_OS_WIN
    // The form cannot be dragged by its caption. Where the window system
    // moves it anyway, it goes back to where it was shown.
    if (isVisible() && Evento->spontaneous() && pos() != Lugar)
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && pos() != Lugar)
                move(Lugar);
        });
#endif
}

void Tfrm_Usu_Log::closeEvent(QCloseEvent* Evento)
{
#ifndef Q_OS_WIN
    // A close asked for by the window system: the close button. (On Windows
    // the system command says more, and nativeEvent decides.)
    if (Evento->spontaneous() && isVisible())
        Fechou_Tela = true;
#endif
    QDialog::closeEvent(Evento);
}

bool Tfrm_Usu_Log::nativeEvent(const QByteArray& Tipo, void* Mensagem, qintptr* Resultado)
{
#ifdef Q_OS_WIN
    const MSG* Msg = static_cast<const MSG*>(Mensagem);
    if (Msg->message == WM_SYSCOMMAND) {
        // Only the close chosen with the mouse (the close button) goes on;
        // every other system command (move, the system menu's close by
        // keyboard) is dropped.
        if (Msg->wParam == 0xF060 && Msg->lParam != 0) {
            Fechou_Tela = true;
            return false;
        }
        *Resultado = 0;
        return true;
    }
#endif
    return QDialog::nativeEvent(Tipo, Mensagem, Resultado);
}

// ------------------------------------------------------------ start-up

void Cria_Usuarios_Logados()
{
    Libera_Usuarios_Logados();
    frm_Usu_Log = new Tfrm_Usu_Log;
    if (Tem_Usu_Log)
        frm_Usu_Log->exec();
}

void Libera_Usuarios_Logados()
{
    delete frm_Usu_Log;
    frm_Usu_Log = nullptr;
}
