// Pictures of the update console, for a person to look at: as designed,
// idle, idle with the version option, in the middle of step 09, and at the
// final message.
// They are written beside this test program as console_*.png.
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "update/Gauge.h"
#include "update/Mnt.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Esquema = QStringLiteral(R"(
create table CST_A (COD number(2) not null, DES varchar2(60), ORI_COD number(1), constraint CST_A_PK primary key (COD));
insert into CST_A values (0, 'Nacional', 1);
insert into CST_A values (1, 'Estrangeira - Importação direta', 2);
insert into CST_A values (2, 'Estrangeira - Adquirida no mercado interno', 2);
create table PDT (COD number(6) not null, DES varchar2(60), ORI_COD number(1), TPO_COD number(2),
  CST_A_COD number(2), constraint PDT_PK primary key (COD));
insert into PDT values (1, 'Maçã Fuji', 1, 1, 0);
)");

QString Arquivo(const QString& Nome)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("console_%1.png").arg(Nome));
}

// Saves the picture and checks that a whole console was drawn.
void Salva(QWidget& Form, const QString& Nome)
{
    const QImage Imagem = Form.grab().toImage();
    EXPECT_EQ(Imagem.size(), QSize(354, 336));
    EXPECT_TRUE(Imagem.save(Arquivo(Nome))) << Arquivo(Nome).toStdString();
}

// Takes the picture of the console when the final message shows.
class TApresentador_Foto : public TApresentador {
public:
    explicit TApresentador_Foto(QWidget& Form) : Form(Form) {}
    int Apresenta(const TDialogo& Dialogo) override
    {
        Salva(Form, QStringLiteral("final"));
        Textos.append(Dialogo.Texto);
        return mrOk;
    }
    QWidget& Form;
    QStringList Textos;
};

class Console_Render_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        plataforma::Plataforma().Bloqueia_Entrada = [](bool) {};
        Idt_Emp = 33;   // "Verzolan"
        Ver_Dad_Atu = 15;
    }
    void TearDown() override
    {
        Define_Apresentador(&Apoio::Dialogos());
        delete dm;
        dm = nullptr;
        plataforma::Plataforma() = plataforma::Servicos_Padrao();
    }
};

TEST_F(Console_Render_Test, Ocioso)
{
    Tfrm_Mnt Form;
    Form.show();
    Salva(Form, QStringLiteral("criado"));
    Form.FormActivate();
    Salva(Form, QStringLiteral("ocioso"));

    Tfrm_Mnt Com_Versao(Liberacao_Atual(), {false, true, 16});
    Com_Versao.show();
    Com_Versao.FormActivate();
    Salva(Com_Versao, QStringLiteral("ocioso_versao"));
}

TEST_F(Console_Render_Test, DuranteEDepoisDaRodada)
{
    Apoio::Banco_Temporario Banco({Esquema}, true);
    dm = new Tdm;
    Tfrm_Mnt Form;
    Form.show();
    Form.FormActivate();

    // Halfway through step 09's passes.
    bool Fotografado = false;
    QTimer Relogio;
    Relogio.setInterval(0);
    QObject::connect(&Relogio, &QTimer::timeout, [&] {
        if (!Fotografado && Form.gg_Par->Posicao() >= 50) {
            Salva(Form, QStringLiteral("rodando"));
            Fotografado = true;
        }
    });
    Relogio.start();

    TApresentador_Foto Foto(Form);
    Define_Apresentador(&Foto);
    Form.btbtn_Executar->click();

    EXPECT_TRUE(Fotografado);
    EXPECT_EQ(Foto.Textos, QStringList{QStringLiteral("Operação realizada com sucesso!\r\n")});
}

} // namespace
