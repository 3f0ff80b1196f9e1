// The logged-users form as a window: its design, the grid, the keys, the
// refresh and the disconnect, on the embedded database.
#include "common/Colore_Controles.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "users/Grade_Usu_Log.h"
#include "users/Usu_Log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Esquema = QStringLiteral(R"(
create table USU_LOG (PID number(7) not null, USU varchar2(15), CPU varchar2(15) not null, TRS number(3), LGN date,
  constraint USU_LOG_PK primary key (PID, CPU));
insert into USU_LOG values (3101, 'MARIA', 'ESTACAO2', 1, to_date('12/12/2026 08:15:30', 'DD/MM/YYYY HH24:MI:SS'));
insert into USU_LOG values (3102, 'JOAO', 'ESTACAO1', 1, to_date('12/12/2026 08:20:00', 'DD/MM/YYYY HH24:MI:SS'));
insert into USU_LOG values (2920, 'CONTAB', 'SERVIDOR', 2, to_date('11/12/2026 00:00:00', 'DD/MM/YYYY HH24:MI:SS'));
)");

class Usu_Log_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        Banco = std::make_unique<Apoio::Banco_Temporario>(QStringList{Esquema}, true);
        dm = new Tdm;
        plataforma::Plataforma().Encerra_Processo = [this](qint64 Pid, const QDateTime&) { Encerrados.append(Pid); };
    }
    void TearDown() override
    {
        Form.reset();
        delete dm;
        dm = nullptr;
        Banco.reset();
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    // Shown and active, as the start-up leaves it (without the modal loop).
    Tfrm_Usu_Log& Mostra()
    {
        Form = std::make_unique<Tfrm_Usu_Log>();
        Form->show();
        QApplication::setActiveWindow(Form.get());
        Form->dbgrd->setFocus();
        return *Form;
    }

    QStringList Celulas(int Coluna) const
    {
        QStringList Lista;
        for (int Linha = 0; Linha < Form->dtsrc_Dis->rowCount(); ++Linha)
            Lista.append(Form->dtsrc_Dis->index(Linha, Coluna).data().toString());
        return Lista;
    }

    std::unique_ptr<Apoio::Banco_Temporario> Banco;
    std::unique_ptr<Tfrm_Usu_Log> Form;
    QList<qint64> Encerrados;
};

} // namespace

TEST_F(Usu_Log_Test, ValoresDeDesenho)
{
    Tfrm_Usu_Log& F = Mostra();
    EXPECT_EQ(F.windowTitle(), QStringLiteral("003 - Usuários Logados"));
    EXPECT_EQ(F.size(), QSize(489, 377));
    const Qt::WindowFlags Flags = F.windowFlags();
    EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(Flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(QFontInfo(F.font()).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontInfo(F.font()).pixelSize(), 11);
    // Centred on the screen, the frame included.
    if (const QScreen* Tela = QGuiApplication::primaryScreen()) {
        const QPoint Desvio = F.frameGeometry().center() - Tela->availableGeometry().center();
        EXPECT_LE(Desvio.manhattanLength(), 4) << Desvio.x() << "," << Desvio.y();
    }

    EXPECT_EQ(F.pnl_Dad->geometry(), QRect(0, 0, 489, 317));
    EXPECT_EQ(F.pnl_Sair->geometry(), QRect(0, 317, 489, 60));
    EXPECT_EQ(F.dbgrd->geometry(), F.pnl_Dad->contentsRect());
    EXPECT_EQ(F.spdbtn_Desconectar->width(), 192);
    EXPECT_EQ(F.spdbtn_Desconectar->geometry().right(), F.pnl_Sair->contentsRect().right());
    EXPECT_EQ(F.spdbtn_Atualizar->geometry().left(), F.pnl_Sair->contentsRect().left());
    EXPECT_EQ(F.spdbtn_Atualizar->geometry().right() + 1, F.spdbtn_Desconectar->geometry().left());

    const struct {
        QToolButton* Botao;
        const char* Texto;
        const char* Dica;
        const char* Dica_Longa;
    } Botoes[] = {
        {F.spdbtn_Desconectar, "&Desconectar", "<F8> - Desconectar ", " Desconecta o registro selecionado"},
        {F.spdbtn_Atualizar, "&Atualizar", "<F5> - Atualizar ", " Atualiza os dados da tela"},
    };
    for (const auto& B : Botoes) {
        EXPECT_EQ(B.Botao->text(), QString::fromUtf8(B.Texto));
        EXPECT_EQ(B.Botao->toolTip(), QString::fromUtf8(B.Dica));
        EXPECT_EQ(B.Botao->statusTip(), QString::fromUtf8(B.Dica_Longa));
        EXPECT_TRUE(B.Botao->autoRaise());
        EXPECT_EQ(B.Botao->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(B.Botao->focusPolicy(), Qt::NoFocus);
    }

    QTableView* G = F.dbgrd;
    EXPECT_EQ(G->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(G->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(G->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(G->showGrid());
    EXPECT_TRUE(G->horizontalHeader()->isVisible());
    EXPECT_TRUE(G->verticalHeader()->isVisible());   // the indicator
    EXPECT_EQ(G->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    const QStringList Titulos{"PID", "USUÁRIO", "COMPUTADOR", "TRS", "LOGON"};
    const int Larguras[] = {45, 110, 150, 30, 110};
    ASSERT_EQ(F.dtsrc_Dis->columnCount(), 5);
    for (int C = 0; C < 5; ++C) {
        EXPECT_EQ(F.dtsrc_Dis->headerData(C, Qt::Horizontal, Qt::DisplayRole).toString(), Titulos[C]);
        const QFont Titulo = F.dtsrc_Dis->headerData(C, Qt::Horizontal, Qt::FontRole).value<QFont>();
        EXPECT_TRUE(Titulo.bold() && Titulo.underline()) << C;
        EXPECT_EQ(F.dtsrc_Dis->headerData(C, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        EXPECT_EQ(F.dtsrc_Dis->index(0, C).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        EXPECT_EQ(G->columnWidth(C), Larguras[C] + 1) << C;   // with its grid line
    }
}

// The rows in the statement's order; LOGON as the grid shows a date and time
// before the start-up sets the ERP's date format (the system's, pt_BR here).
TEST_F(Usu_Log_Test, GradeMostraAsSessoesNaOrdem)
{
    Mostra();
    EXPECT_EQ(Celulas(0), (QStringList{"2920", "3102", "3101"}));
    EXPECT_EQ(Celulas(1), (QStringList{"CONTAB", "JOAO", "MARIA"}));
    EXPECT_EQ(Celulas(2), (QStringList{"SERVIDOR", "ESTACAO1", "ESTACAO2"}));
    EXPECT_EQ(Celulas(3), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(Celulas(4), (QStringList{"11/12/2026", "12/12/2026 08:20:00", "12/12/2026 08:15:30"}));
    EXPECT_EQ(Form->dbgrd->currentIndex().row(), 0);
    EXPECT_TRUE(Tem_Usu_Log);
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(Usu_Log_Test, SemSessoesFechaAindaEscondido)
{
    Banco->Executa(QStringLiteral("delete from USU_LOG;"));
    Tfrm_Usu_Log F;
    EXPECT_FALSE(F.isVisible());
    EXPECT_FALSE(Tem_Usu_Log);
    EXPECT_FALSE(F.Fechou_Tela);
}

TEST_F(Usu_Log_Test, F8DesconectaALinhaAtualEF5RelêATabela)
{
    Tfrm_Usu_Log& F = Mostra();
    F.dbgrd->setCurrentIndex(F.dtsrc_Dis->index(1, 0));
    QTest::keyClick(F.dbgrd, Qt::Key_F8);
    EXPECT_EQ(Encerrados, QList<qint64>{3102});
    EXPECT_EQ(Celulas(0), (QStringList{"2920", "3101"}));
    EXPECT_EQ(F.dbgrd->currentIndex().row(), 0);

    Banco->Executa(QStringLiteral(
        "insert into USU_LOG values (4000, 'NOVO', 'ESTACAO3', 5, to_date('12/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'));"));
    EXPECT_EQ(Celulas(0), (QStringList{"2920", "3101"}));
    QTest::keyClick(F.dbgrd, Qt::Key_F5);
    EXPECT_EQ(Celulas(0), (QStringList{"4000", "2920", "3101"}));
    EXPECT_TRUE(F.isVisible());
    EXPECT_FALSE(F.Fechou_Tela);
}

TEST_F(Usu_Log_Test, OsBotoesFazemOMesmoQueAsTeclas)
{
    Tfrm_Usu_Log& F = Mostra();
    QTest::mouseClick(F.spdbtn_Desconectar, Qt::LeftButton);
    EXPECT_EQ(Encerrados, QList<qint64>{2920});
    Banco->Executa(QStringLiteral("delete from USU_LOG;"));
    QTest::mouseClick(F.spdbtn_Atualizar, Qt::LeftButton);
    EXPECT_FALSE(F.isVisible());   // the refresh found nobody
    EXPECT_FALSE(F.Fechou_Tela);
}

// What the keys do; every function key ends in the form, none reaches the grid.
TEST_F(Usu_Log_Test, Teclas)
{
    const struct {
        const char* Nome;
        Qt::Key Key;
        Qt::KeyboardModifiers Modificadores;
        bool Fecha;
    } Casos[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, true},
        {"F4", Qt::Key_F4, Qt::NoModifier, false},
        {"Ctrl+Alt+F4", Qt::Key_F4, Qt::AltModifier | Qt::ControlModifier, false},
        {"Shift+Alt+F4", Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier, false},
        {"F1", Qt::Key_F1, Qt::NoModifier, false},
        {"F2", Qt::Key_F2, Qt::NoModifier, false},
        {"F12", Qt::Key_F12, Qt::NoModifier, false},
    };
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.Nome);
        Tfrm_Usu_Log& F = Mostra();
        int Recebidas = 0;
        struct TEspiao : QObject {
            int& N;
            int Key;
            TEspiao(int& N_, int Key_) : N(N_), Key(Key_) {}
            bool eventFilter(QObject*, QEvent* E) override
            {
                if (E->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(E)->key() == Key)
                    ++N;
                return false;
            }
        } Espiao(Recebidas, Caso.Key);
        F.dbgrd->installEventFilter(&Espiao);
        QTest::keyClick(F.dbgrd, Caso.Key, Caso.Modificadores);
        F.dbgrd->removeEventFilter(&Espiao);
        EXPECT_EQ(F.isVisible(), !Caso.Fecha);
        EXPECT_EQ(F.Fechou_Tela, Caso.Fecha);
        EXPECT_EQ(Recebidas, 0);
        EXPECT_TRUE(Encerrados.isEmpty());
    }
}

TEST_F(Usu_Log_Test, BotaoFecharMarcaFechouTela)
{
    Tfrm_Usu_Log& F = Mostra();
    Apoio::Fecha_Pela_Janela(F);
    EXPECT_FALSE(F.isVisible());
    EXPECT_TRUE(F.Fechou_Tela);
}

// The grid is the only control of the form: focused, it takes the system's
// highlighted-text colour when the form is activated.
TEST_F(Usu_Log_Test, AtivacaoColoreAGrade)
{
    Tfrm_Usu_Log& F = Mostra();
    QPalette Paleta = F.dbgrd->palette();
    Paleta.setColor(QPalette::Base, Qt::red);
    F.dbgrd->setPalette(Paleta);
    QEvent Ativacao(QEvent::WindowActivate);
    QApplication::sendEvent(&F, &Ativacao);
    EXPECT_EQ(F.dbgrd->palette().color(QPalette::Base), QApplication::palette().color(QPalette::HighlightedText));
}

// ----------------------------------------------------------- Colore_Controles

TEST(Colore_Controles, UmDeCadaClasse)
{
    QWidget Form;
    auto* Edit = new QLineEdit(&Form);
    auto* Data = new QDateEdit(&Form);
    auto* Numero = new QDoubleSpinBox(&Form);
    auto* Memo = new QTextEdit(&Form);
    auto* Lista = new QListWidget(&Form);
    auto* Combo = new QComboBox(&Form);
    auto* Marca = new QCheckBox(&Form);
    auto* Grade = new QTableView(&Form);
    auto* Botao = new QPushButton(&Form);
    auto* Rotulo = new QLabel(&Form);
    QList<QWidget*> Coloridos{Edit, Data, Numero, Memo, Lista, Combo, Marca, Grade};
    for (QWidget* W : QList<QWidget*>{Edit, Data, Numero, Memo, Lista, Combo, Marca, Grade, Botao, Rotulo}) {
        QPalette P = W->palette();
        P.setColor(QPalette::Base, Qt::red);
        W->setPalette(P);
    }
    Form.show();
    QApplication::setActiveWindow(&Form);

    const QColor Azul(166, 202, 240);
    const QColor Janela = QApplication::palette().color(QPalette::Base);
    const QColor Realce = QApplication::palette().color(QPalette::HighlightedText);
    for (QWidget* Focado : Coloridos) {
        Focado->setFocus();
        Colore_Controles(&Form);
        for (QWidget* W : Coloridos) {
            const QColor Esperada = W != Focado ? Janela : W == Grade ? Realce : Azul;
            EXPECT_EQ(W->palette().color(QPalette::Base), Esperada)
                << W->metaObject()->className() << " with " << Focado->metaObject()->className() << " focused";
        }
        EXPECT_EQ(Botao->palette().color(QPalette::Base), QColor(Qt::red));
        EXPECT_EQ(Rotulo->palette().color(QPalette::Base), QColor(Qt::red));
    }
    // Parts of a control follow it: the spin box's edit is not coloured apart.
    Data->setFocus();
    Colore_Controles(&Form);
    EXPECT_EQ(Data->findChild<QLineEdit*>()->palette().color(QPalette::Base), Azul);
    EXPECT_EQ(Combo->palette().color(QPalette::Button), Janela);
    EXPECT_EQ(Marca->palette().color(QPalette::Window), Janela);
}

// The form cannot be dragged away: moved by the window system, it goes back.
TEST_F(Usu_Log_Test, MovidoVoltaAoLugar)
{
    Tfrm_Usu_Log& F = Mostra();
    const QPoint Lugar = F.pos();
    F.windowHandle()->setPosition(F.windowHandle()->position() + QPoint(60, 40));
    QApplication::processEvents();
    for (int Espera = 0; Espera < 40 && F.pos() != Lugar; ++Espera)
        QTest::qWait(50);
    EXPECT_EQ(F.pos(), Lugar);
    EXPECT_TRUE(F.isVisible());
}
