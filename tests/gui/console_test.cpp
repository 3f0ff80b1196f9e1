// The update console as a window: its design, creation and activation, the
// keys, the blink, support machines and input blocking around a run.
#include "common/Funcoes.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "update/Edt_Numerico.h"
#include "update/Gauge.h"
#include "update/Mnt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Txt_258 = QStringLiteral("Operação realizada com sucesso!\r\n");

// Step 17 only moves the gauge: a run of 100 message turns with no database.
TLiberacao Liberacao_Passo_17()
{
    TLiberacao L;
    L.Atu17.Ligado = true;
    return L;
}

// Remembers whether a key event reached the widget it was sent to.
class TEspiao_Teclas : public QObject {
public:
    QList<int> Recebidas;
    bool eventFilter(QObject*, QEvent* Evento) override
    {
        if (Evento->type() == QEvent::KeyPress)
            Recebidas.append(static_cast<QKeyEvent*>(Evento)->key());
        return false;
    }
};

class Console_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
        plataforma::Plataforma().Bloqueia_Entrada = [this](bool Bloqueia) { Bloqueios.append(Bloqueia); };
    }

    void TearDown() override
    {
        Form.reset();
        delete dm;
        dm = nullptr;
        Banco.reset();
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }

    Tfrm_Mnt& Cria(const TLiberacao& L = TLiberacao(), const TOpcoes_Mnt& Opcoes = TOpcoes_Mnt())
    {
        Form = std::make_unique<Tfrm_Mnt>(L, Opcoes);
        return *Form;
    }

    // Shown and active, as the program leaves it after start-up.
    Tfrm_Mnt& Cria_Ativo(const TLiberacao& L = TLiberacao(), const TOpcoes_Mnt& Opcoes = TOpcoes_Mnt())
    {
        Tfrm_Mnt& F = Cria(L, Opcoes);
        F.show();
        QApplication::setActiveWindow(&F);
        F.btbtn_Executar->setFocus();
        return F;
    }

    void Abre_Banco(const QString& Roteiro)
    {
        Banco = std::make_unique<Apoio::Banco_Temporario>(QStringList{Roteiro}, true);
        dm = new Tdm;
    }

    // Runs `Acao` from inside the run, in the first message turn it gives.
    static void Durante_A_Rodada(std::function<void()> Acao) { QTimer::singleShot(0, std::move(Acao)); }

    QStringList Textos_Mostrados() const
    {
        QStringList Textos;
        for (const TDialogo& Dialogo : Apoio::Dialogos().Mostrados)
            Textos.append(Dialogo.Texto);
        return Textos;
    }

    std::unique_ptr<Tfrm_Mnt> Form;
    std::unique_ptr<Apoio::Banco_Temporario> Banco;
    QList<bool> Bloqueios;
};

// ------------------------------------------------------------------ design

TEST_F(Console_Test, ValoresDeDesenho)
{
    Tfrm_Mnt& F = Cria();
    EXPECT_EQ(F.windowTitle(), QStringLiteral("Atualiza a Base de Dados"));
    EXPECT_EQ(F.size(), QSize(354, 336));
    const Qt::WindowFlags Flags = F.windowFlags();
    EXPECT_FALSE(Flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(Flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(QFontInfo(F.font()).family() == QLatin1String("Arial") ||
                QFontInfo(F.font()).family() == QLatin1String("Liberation Sans"))
        << QFontInfo(F.font()).family().toStdString();
    EXPECT_EQ(QFontInfo(F.font()).pixelSize(), 16);

    EXPECT_EQ(F.pnl_Dad->geometry(), QRect(0, 0, 354, 230));
    EXPECT_EQ(F.pnl_Atu->geometry(), QRect(0, 296, 354, 40));
    EXPECT_EQ(F.pnl_Avi->geometry(), QRect(0, 230, 354, 66));
    EXPECT_FALSE(F.pnl_Avi->isEnabled());
    EXPECT_FALSE(F.pnl_Atu->isEnabled());

    EXPECT_EQ(F.lbl_Emp->text(), QStringLiteral("E M P R E S A"));
    EXPECT_TRUE(F.lbl_Emp->font().bold());
    EXPECT_TRUE(F.lbl_Emp->font().underline());
    EXPECT_EQ(F.lbl_Emp->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(F.lbl_Emp->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(F.lbl_Tot->text(), QStringLiteral("Total"));
    EXPECT_EQ(F.lbl_Par->text(), QStringLiteral("Parcial"));
    EXPECT_EQ(F.gg_Tot->size(), QSize(70, 70));
    EXPECT_EQ(F.gg_Tot->Maximo(), 22);
    EXPECT_EQ(F.gg_Tot->Posicao(), 0);
    EXPECT_EQ(F.gg_Par->size(), QSize(70, 70));
    EXPECT_EQ(F.gg_Par->Posicao(), 0);

    EXPECT_EQ(F.grpbx_Ver->title(), QStringLiteral("Versão dos Dados"));
    EXPECT_FALSE(F.grpbx_Ver->isEnabled());
    EXPECT_EQ(F.lbl_Bse_Atu->text(), QStringLiteral("Atual"));
    EXPECT_EQ(F.lbl_Bse_Fut->text(), QStringLiteral("Futura"));
    EXPECT_EQ(F.jvclcedt_Dad_Atu->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(F.jvclcedt_Dad_Fut->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(F.jvclcedt_Dad_Fut->text(), QString());

    EXPECT_EQ(F.btbtn_Executar->text(), QStringLiteral("Executar"));
    EXPECT_EQ(F.btbtn_Executar->size(), QSize(140, 50));
    EXPECT_EQ(F.btbtn_Executar->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(F.btbtn_Executar->icon().isNull());
    EXPECT_EQ(F.chckbx_Tes_Usu_Log->text(), QStringLiteral("Testa usuários logados"));
    EXPECT_EQ(F.chckbx_Val_Atu_Ver->text(), QStringLiteral("Valida e atualiza versão"));
    for (QCheckBox* Caixa : {F.chckbx_Tes_Usu_Log, F.chckbx_Val_Atu_Ver}) {
        EXPECT_FALSE(Caixa->isEnabled());
        EXPECT_FALSE(Caixa->isChecked());
    }

    EXPECT_EQ(F.lbl_Avi->text(), QStringLiteral("MENSAGEM  do  BACKUP"));
    EXPECT_EQ(QFontInfo(F.lbl_Avi->font()).pixelSize(), 19);
    EXPECT_TRUE(F.lbl_Avi->font().bold());
    EXPECT_EQ(F.lbl_Avi->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(F.lbl_Atu->text(), QStringLiteral("ATUALIZAÇÃO"));
    EXPECT_EQ(F.lbl_Atu->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::blue));

    EXPECT_TRUE(F.tmr_Avi->isActive());
    EXPECT_EQ(F.tmr_Avi->interval(), 500);
    EXPECT_FALSE(F.Fechou_Tela);
    EXPECT_FALSE(F.Motor().Erro);
    EXPECT_EQ(F.Motor().Num_Err, QString());
}

TEST_F(Console_Test, CriacaoCapturaAsOpcoes)
{
    struct TCaso {
        bool Suporte;
        TOpcoes_Mnt Opcoes;
    };
    const TCaso Casos[] = {
        {false, {}},
        {true, {}},
        {false, {true, true, 16}},
        {true, {false, true, -3}},
    };
    for (const TCaso& Caso : Casos) {
        SCOPED_TRACE(testing::Message() << Caso.Suporte << Caso.Opcoes.Tes_Usu_Log << Caso.Opcoes.Val_Atu_Ver);
        Reinicia_Globais();
        Maq_Sup = Caso.Suporte;
        Tfrm_Mnt& F = Cria(TLiberacao(), Caso.Opcoes);
        EXPECT_EQ(F.chckbx_Val_Atu_Ver->isEnabled(), Caso.Suporte);
        EXPECT_FALSE(F.chckbx_Tes_Usu_Log->isEnabled());
        EXPECT_EQ(Tes_Usu_Log, Caso.Opcoes.Tes_Usu_Log);
        EXPECT_EQ(Val_Atu_Ver, Caso.Opcoes.Val_Atu_Ver);
        EXPECT_EQ(Ver_Dad_Fut, Caso.Opcoes.Dad_Fut);
        EXPECT_EQ(F.jvclcedt_Dad_Fut->text(), Caso.Opcoes.Dad_Fut ? QString::number(Caso.Opcoes.Dad_Fut) : QString());
    }
}

// ------------------------------------------------------------------ activation

TEST_F(Console_Test, AtivacaoMostraInstalacaoELembrete)
{
    Idt_Emp = 46;   // "Homologação"
    Ver_Dad_Atu = 14;
    Tfrm_Mnt& F = Cria();
    QEvent Ativacao(QEvent::WindowActivate);
    QApplication::sendEvent(&F, &Ativacao);

    EXPECT_EQ(F.lbl_Emp->text(), QStringLiteral("HOMOLOGAÇÃO"));
    EXPECT_EQ(F.lbl_Avi->text(), QStringLiteral("Sempre faça um \"BACKUP\" antes\r\nde realizar qualquer atualização."));
    EXPECT_EQ(F.jvclcedt_Dad_Atu->text(), QStringLiteral("14"));
    EXPECT_TRUE(F.grpbx_Ver->isHidden());
    EXPECT_EQ(F.lbl_Atu->text(), QStringLiteral("Atualização que será executada"));
    EXPECT_TRUE(F.btbtn_Executar->isEnabled());
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
}

TEST_F(Console_Test, MaquinaDeSuporte)
{
    Maq_Sup = true;
    Tfrm_Mnt& F = Cria_Ativo(Liberacao_Passo_17());
    F.FormActivate();
    EXPECT_EQ(F.lbl_Atu->text(), QStringLiteral("Logado = Quintara"));
    EXPECT_TRUE(F.chckbx_Val_Atu_Ver->isEnabled());

    // The option box works on a support machine: it turns the option on and shows the versions.
    QTest::mouseClick(F.chckbx_Val_Atu_Ver, Qt::LeftButton);
    EXPECT_TRUE(Val_Atu_Ver);
    EXPECT_FALSE(F.grpbx_Ver->isHidden());
    QTest::mouseClick(F.chckbx_Val_Atu_Ver, Qt::LeftButton);
    EXPECT_FALSE(Val_Atu_Ver);
    EXPECT_TRUE(F.grpbx_Ver->isHidden());

    F.btbtn_ExecutarClick();
    EXPECT_EQ(Bloqueios, QList<bool>{false});
    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_258});
}

TEST_F(Console_Test, VersaoEmSequenciaMostraAsVersoes)
{
    Ver_Dad_Atu = 15;
    Tfrm_Mnt& F = Cria(TLiberacao(), {false, true, 16});
    F.FormActivate();
    EXPECT_FALSE(Err_Ver);
    EXPECT_FALSE(F.grpbx_Ver->isHidden());
    EXPECT_EQ(F.jvclcedt_Dad_Atu->text(), QStringLiteral("15"));
    EXPECT_EQ(F.jvclcedt_Dad_Fut->text(), QStringLiteral("16"));
    EXPECT_TRUE(F.btbtn_Executar->isEnabled());
}

TEST_F(Console_Test, VersaoForaDeSequenciaAvisaUmaVezEImpedeARodada)
{
    Idt_Emp = 33;
    Ver_Dad_Atu = 13;
    Tfrm_Mnt& F = Cria_Ativo(TLiberacao(), {false, true, 16});
    F.FormActivate();
    F.FormActivate();

    EXPECT_TRUE(Err_Ver);
    const QString Esperado = QStringLiteral(
        "DESCRIÇÃO DO ERRO:\r\n\r\nTela de Manutenção:\r\n\r\nAtualização fora de sequencia!\r\nRode a Atualização 14");
    EXPECT_EQ(Msg_Err, Esperado);
    EXPECT_EQ(Textos_Mostrados(), QStringList{QStringLiteral("Não foi possível realizar esta operação!\r\n\r\n") + Esperado});
    // The set-up stopped: the design captions stay.
    EXPECT_EQ(F.lbl_Emp->text(), QStringLiteral("E M P R E S A"));
    EXPECT_EQ(F.lbl_Atu->text(), QStringLiteral("ATUALIZAÇÃO"));
    EXPECT_FALSE(F.btbtn_Executar->isEnabled());

    QTest::keyClick(&F, Qt::Key_F5);
    EXPECT_TRUE(F.isVisible());
    EXPECT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    EXPECT_TRUE(Bloqueios.isEmpty());
}

// ------------------------------------------------------------------ keys

TEST_F(Console_Test, Teclas)
{
    enum TEfeito { Nada, Fecha, Roda };
    struct TCaso {
        const char* Nome;
        Qt::Key Tecla;
        Qt::KeyboardModifiers Modificadores;
        bool Foco_No_Botao;
        TEfeito Efeito;
    };
    const TCaso Casos[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true, Fecha},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, true, Fecha},
        {"F4", Qt::Key_F4, Qt::NoModifier, true, Nada},
        {"Ctrl+Alt+F4", Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier, true, Nada},
        {"Shift+Alt+F4", Qt::Key_F4, Qt::ShiftModifier | Qt::AltModifier, true, Nada},
        {"F5", Qt::Key_F5, Qt::NoModifier, false, Roda},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true, Roda},
        {"Enter do teclado numérico", Qt::Key_Enter, Qt::KeypadModifier, true, Roda},
        {"Enter sem foco no botão", Qt::Key_Return, Qt::NoModifier, false, Nada},
        {"F1", Qt::Key_F1, Qt::NoModifier, true, Nada},
        {"F10", Qt::Key_F10, Qt::NoModifier, true, Nada},
    };
    for (const TCaso& Caso : Casos) {
        SCOPED_TRACE(Caso.Nome);
        Apoio::Dialogos().Limpa();
        Bloqueios.clear();
        Tfrm_Mnt& F = Cria_Ativo();
        if (!Caso.Foco_No_Botao)
            F.btbtn_Executar->clearFocus();
        ASSERT_EQ(F.btbtn_Executar->hasFocus(), Caso.Foco_No_Botao);

        QTest::keyClick(Caso.Foco_No_Botao ? static_cast<QWidget*>(F.btbtn_Executar) : &F, Caso.Tecla,
                        Caso.Modificadores);

        EXPECT_EQ(F.isVisible(), Caso.Efeito == Nada);
        EXPECT_EQ(F.Fechou_Tela, Caso.Efeito == Fecha);
        EXPECT_EQ(Textos_Mostrados(), Caso.Efeito == Roda ? QStringList{Txt_258} : QStringList{});
        EXPECT_EQ(Bloqueios.isEmpty(), Caso.Efeito != Roda);
    }
}

TEST_F(Console_Test, TeclasDeFuncaoSaoEngolidas)
{
    Tfrm_Mnt& F = Cria_Ativo();
    F.btbtn_Executar->setEnabled(false);   // so that F5 has nothing to do but be swallowed
    TEspiao_Teclas Espiao;
    F.installEventFilter(&Espiao);
    for (int Tecla = Qt::Key_F1; Tecla <= Qt::Key_F12; ++Tecla)
        QTest::keyClick(&F, Qt::Key(Tecla));
    QTest::keyClick(&F, Qt::Key_A);

    EXPECT_EQ(Espiao.Recebidas, QList<int>{Qt::Key_A});
    EXPECT_TRUE(F.isVisible());
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());
}

// ------------------------------------------------------------------ blink and run

TEST_F(Console_Test, AvisoPiscaAteARodadaComecar)
{
    Tfrm_Mnt& F = Cria_Ativo(Liberacao_Passo_17());
    ASSERT_TRUE(F.tmr_Avi->isActive());
    F.tmr_AviTimer();
    EXPECT_TRUE(F.lbl_Avi->isHidden());
    F.tmr_AviTimer();
    EXPECT_FALSE(F.lbl_Avi->isHidden());
    F.tmr_AviTimer();
    ASSERT_TRUE(F.lbl_Avi->isHidden());

    bool Piscando = true, Escondido = true;
    QString Aviso;
    Durante_A_Rodada([&] {
        Piscando = F.tmr_Avi->isActive();
        Escondido = F.lbl_Avi->isHidden();
        Aviso = F.lbl_Avi->text();
    });
    F.btbtn_Executar->click();
    EXPECT_FALSE(Piscando);
    EXPECT_FALSE(Escondido);
    EXPECT_EQ(Aviso, QStringLiteral("Atualização em andamento.\r\nPor favor, aguarde..."));
    EXPECT_FALSE(F.tmr_Avi->isActive());
}

TEST_F(Console_Test, RodadaComSucessoBloqueiaELiberaAEntrada)
{
    Tfrm_Mnt& F = Cria_Ativo(Liberacao_Passo_17());
    QList<bool> Durante;
    QString Rotulo;
    Durante_A_Rodada([&] {
        Durante = Bloqueios;
        Rotulo = F.lbl_Atu->text();
    });
    F.btbtn_Executar->click();

    EXPECT_EQ(Durante, QList<bool>{true});
    EXPECT_EQ(Rotulo, QStringLiteral("17 - INCLUI OPERAÇÕES"));
    EXPECT_EQ(Bloqueios, QList<bool>({true, false}));
    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_258});
    EXPECT_EQ(F.gg_Tot->Posicao(), 22);
    EXPECT_EQ(F.gg_Par->Posicao(), 100);
    EXPECT_EQ(F.lbl_Atu->text(), QString());
    EXPECT_EQ(F.lbl_Avi->text(), QStringLiteral("Operação finalizada\r\nAtualização sem erros"));
    EXPECT_FALSE(F.isVisible());
    EXPECT_FALSE(F.Fechou_Tela);
}

TEST_F(Console_Test, RodadaComFalhaBloqueiaELiberaAEntrada)
{
    Abre_Banco(QString());
    TLiberacao L;
    L.Atu09.Ligado = true;
    L.Atu09.Itens[3] = {QStringLiteral("update NAO_EXISTE set A = 1")};
    Tfrm_Mnt& F = Cria_Ativo(L);
    QList<bool> Durante;
    Durante_A_Rodada([&] { Durante = Bloqueios; });
    F.btbtn_Executar->click();

    EXPECT_EQ(Durante, QList<bool>{true});
    EXPECT_EQ(Bloqueios, QList<bool>({true, false}));
    EXPECT_EQ(Textos_Mostrados(),
              QStringList{QStringLiteral("Não foi possível realizar esta operação!\r\n\r\n09 - PREENCHE CAMPO\r\n\r\n"
                                         "i = 3\r\n\r\nORA-00942: table or view does not exist\r\n\r\n"
                                         "Restauração da base de dados necessária\r\n"
                                         "Contate o suporte técnico para instruções")});
    EXPECT_EQ(F.gg_Tot->Posicao(), 1);
    EXPECT_EQ(F.lbl_Atu->text(), QString());
    EXPECT_FALSE(F.isVisible());
}

TEST_F(Console_Test, DuranteARodadaNemBotaoNemAtivacaoNemFechamentoInterferem)
{
    Maq_Sup = true;   // input stays free on a support machine
    Tfrm_Mnt& F = Cria_Ativo(Liberacao_Passo_17());
    F.FormActivate();
    QString Rotulo_Apos_Ativacao;
    bool Visivel_Apos_Esc = false;
    Durante_A_Rodada([&] {
        F.btbtn_Executar->click();
        QEvent Ativacao(QEvent::WindowActivate);
        QApplication::sendEvent(&F, &Ativacao);
        Rotulo_Apos_Ativacao = F.lbl_Atu->text();
        QTest::keyClick(&F, Qt::Key_Escape);
        Visivel_Apos_Esc = F.isVisible();
    });
    F.btbtn_Executar->click();

    EXPECT_EQ(Rotulo_Apos_Ativacao, QStringLiteral("17 - INCLUI OPERAÇÕES"));
    EXPECT_TRUE(Visivel_Apos_Esc);
    EXPECT_EQ(Textos_Mostrados(), QStringList{Txt_258});
    EXPECT_EQ(F.gg_Par->Posicao(), 100);
    EXPECT_FALSE(F.isVisible());
}

TEST_F(Console_Test, ErroAoGravarVersaoApareceEOConsoleFica)
{
    Abre_Banco(QStringLiteral("create table T (N number(3));"));
    Maq_Sup = true;
    Tfrm_Mnt& F = Cria_Ativo(TLiberacao(), {false, true, 16});
    F.FormActivate();
    F.btbtn_Executar->click();

    ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
    const TDialogo& Dialogo = Apoio::Dialogos().Mostrados[0];
    EXPECT_EQ(Dialogo.Tipo, TMsgDlgType::mtError);
    EXPECT_EQ(Dialogo.Texto, QStringLiteral("ORA-00942: table or view does not exist."));
    EXPECT_TRUE(F.isVisible());
    EXPECT_EQ(Bloqueios, QList<bool>{false});

    // The window comes back to the front when the dialog goes; it keeps the run's text.
    QEvent Ativacao(QEvent::WindowActivate);
    QApplication::sendEvent(&F, &Ativacao);
    EXPECT_EQ(F.lbl_Avi->text(), QStringLiteral("Atualização em andamento.\r\nPor favor, aguarde..."));
}

// ------------------------------------------------------------------ components

TEST(Gauge_Test, PosicaoPresaAoMaximoEPizzaNoSentidoHorario)
{
    TGauge Gauge;
    Gauge.resize(70, 70);
    Gauge.Define_Maximo(22);
    Gauge.Define_Posicao(100);
    EXPECT_EQ(Gauge.Posicao(), 22);
    EXPECT_EQ(Gauge.Percentual(), 100);
    Gauge.Define_Posicao(-5);
    EXPECT_EQ(Gauge.Posicao(), 0);
    Gauge.Define_Posicao(11);
    Gauge.Define_Maximo(8);
    EXPECT_EQ(Gauge.Posicao(), 8);

    // A quarter filled: the slice goes from twelve to three o'clock.
    Gauge.Define_Maximo(100);
    Gauge.Define_Posicao(25);
    const QImage Imagem = Gauge.grab().toImage();
    EXPECT_EQ(Imagem.pixelColor(50, 20), QColor(Qt::black));    // upper right
    EXPECT_EQ(Imagem.pixelColor(20, 20), QColor(Qt::white));    // upper left
    EXPECT_EQ(Imagem.pixelColor(50, 50), QColor(Qt::white));    // lower right
}

TEST(Edt_Numerico_Test, FormatoSemDigitosParaZero)
{
    TEdt_Numerico Edit;
    const std::pair<qint32, const char*> Casos[] = {{0, ""}, {16, "16"}, {-3, "-3"}, {1000000, "1000000"}};
    for (const auto& [Valor, Texto] : Casos) {
        Edit.Define_Valor(Valor);
        EXPECT_EQ(Edit.Valor(), Valor);
        EXPECT_EQ(Edit.text(), QString::fromUtf8(Texto));
    }
}

} // namespace
