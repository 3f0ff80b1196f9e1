#include "common/Apresentador_Qt.h"

#include "common/Globais.h"
#include "common/Mensagens.h"
#include "tests/support/Apoio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shows real message boxes offscreen. Each test queues what to do with the box
// once it is up; a box left open is closed after a few seconds, so nothing hangs.
class Dialogos_Qt : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        Define_Apresentador(&Apresentador);
    }
    void TearDown() override
    {
        Define_Apresentador(Apoio::Gravador_Global);
        Reinicia_Globais();
    }

    void Quando_Aparecer(std::function<void(QMessageBox&)> Acao)
    {
        auto* Vigia = new QTimer(qApp);
        auto Relogio = std::make_shared<QElapsedTimer>();
        auto Atendida = std::make_shared<QPointer<QMessageBox>>();
        auto Agiu = std::make_shared<bool>(false);
        Relogio->start();
        QObject::connect(Vigia, &QTimer::timeout, Vigia, [=] {
            const auto Para = [Vigia] {
                Vigia->stop();
                Vigia->deleteLater();
            };
            if (!*Agiu) {
                auto* Caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (Caixa && Caixa->isVisible()) {
                    *Agiu = true;
                    *Atendida = Caixa;
                    Relogio->restart();
                    Acao(*Caixa);
                } else if (Relogio->elapsed() > 5000) {
                    ADD_FAILURE() << "no message box appeared";
                    Para();
                }
            } else if (Atendida->isNull() || !(*Atendida)->isVisible()) {
                Para();
            } else if (Relogio->elapsed() > 5000) {
                ADD_FAILURE() << "the message box stayed open";
                (*Atendida)->reject();
                Para();
            }
        });
        Vigia->start(10);
    }

    static QStringList Textos_Dos_Botoes(const QMessageBox& Caixa)
    {
        QStringList Textos;
        for (const QAbstractButton* Botao : Caixa.buttons())
            Textos.append(Botao->text());
        Textos.sort();
        return Textos;
    }

    TApresentador_Qt Apresentador;
};

TEST_F(Dialogos_Qt, Confirmacao_Com_Padrao_Nao_Responde_Nao_Ao_Enter)
{
    Quando_Aparecer([](QMessageBox& Caixa) {
        EXPECT_EQ(Caixa.windowTitle(), QStringLiteral("Confirmar"));
        EXPECT_EQ(Caixa.icon(), QMessageBox::Question);
        EXPECT_EQ(Caixa.text(), QStringLiteral("Deseja sair?"));
        EXPECT_EQ(Textos_Dos_Botoes(Caixa), (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
        EXPECT_EQ(Caixa.defaultButton() ? Caixa.defaultButton()->text() : QString(), QStringLiteral("&Não"));
        QTest::keyClick(&Caixa, Qt::Key_Return);
    });
    EXPECT_EQ(Mostra_Mensagem(239, QStringLiteral("Deseja sair?")), mrNo);
}

TEST_F(Dialogos_Qt, Confirmacao_Devolve_Sim_E_Escape_Vale_Nao)
{
    Quando_Aparecer([](QMessageBox& Caixa) {
        EXPECT_EQ(Caixa.defaultButton() ? Caixa.defaultButton()->text() : QString(), QStringLiteral("&Sim"));
        QTest::keyClick(&Caixa, Qt::Key_Return);
    });
    EXPECT_EQ(Mostra_Mensagem(238, QStringLiteral("Excluir?")), mrYes);

    Quando_Aparecer([](QMessageBox& Caixa) { QTest::keyClick(&Caixa, Qt::Key_Escape); });
    EXPECT_EQ(Mostra_Mensagem(238, QStringLiteral("Excluir?")), mrNo);
}

TEST_F(Dialogos_Qt, Informacao_Mostra_O_Texto_Como_Texto_Simples)
{
    Quando_Aparecer([](QMessageBox& Caixa) {
        EXPECT_EQ(Caixa.windowTitle(), QStringLiteral("Informação"));
        EXPECT_EQ(Caixa.icon(), QMessageBox::Information);
        EXPECT_EQ(Caixa.textFormat(), Qt::PlainText);
        EXPECT_EQ(Caixa.text(), QStringLiteral("Não foi possível realizar esta operação!\n<b>ORA-01017</b>"));
        EXPECT_EQ(Textos_Dos_Botoes(Caixa), QStringList{QStringLiteral("OK")});
        Caixa.buttons().first()->click();
    });
    EXPECT_EQ(Mostra_Mensagem(262, QStringLiteral("<b>ORA-01017</b>")), mrOk);
}

TEST_F(Dialogos_Qt, Erro_E_Caixa_Simples)
{
    Quando_Aparecer([](QMessageBox& Caixa) {
        EXPECT_EQ(Caixa.windowTitle(), QStringLiteral("Erro"));
        EXPECT_EQ(Caixa.icon(), QMessageBox::Critical);
        QTest::keyClick(&Caixa, Qt::Key_Escape);
    });
    EXPECT_EQ(Mostra_Mensagem(237, QStringLiteral("falhou")), mrOk);

    const QString Nome_Anterior = QApplication::applicationName();
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    Quando_Aparecer([](QMessageBox& Caixa) {
        EXPECT_EQ(Caixa.windowTitle(), QStringLiteral("Quintara"));
        EXPECT_EQ(Caixa.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(Textos_Dos_Botoes(Caixa), QStringList{QStringLiteral("OK")});
        QTest::keyClick(&Caixa, Qt::Key_Return);
    });
    Caixa_Mensagem(QStringLiteral("Não é permitido executar pela rede"));
    QApplication::setApplicationName(Nome_Anterior);
}

} // namespace
