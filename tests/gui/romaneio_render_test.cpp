// Step 22 in the real console over ten thousand romaneios: the window keeps
// painting and lbl_Avi counts the rows while the step works. A picture of
// the console halfway is written beside this test program as
// console_romaneio.png, for a person to look at.
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "tests/support/Apoio.h"
#include "update/Gauge.h"
#include "update/Mnt.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// 10 000 romaneios, one write-off of each kind; every tenth keeps one box too many.
const QString Esquema = QStringLiteral(R"(
create table DIGITO (D number(1));
insert into DIGITO values (0);
insert into DIGITO values (1);
insert into DIGITO values (2);
insert into DIGITO values (3);
insert into DIGITO values (4);
insert into DIGITO values (5);
insert into DIGITO values (6);
insert into DIGITO values (7);
insert into DIGITO values (8);
insert into DIGITO values (9);
create table ROM (NUM number(8) not null, ENT_DTA date not null, QDE number(8), PSO_LIQ number(14,4),
  PSO_BRU number(14,4), ENT_QDE number(8), ENT_PSO_LIQ number(14,4), ENT_PSO_BRU number(14,4),
  constraint ROM_PK primary key (NUM));
create index ROM_ENT_DTA_IDX on ROM (ENT_DTA, NUM);
insert into ROM select A.D * 1000 + B.D * 100 + C.D * 10 + E.D + 1, to_date('01/01/2024', 'DD/MM/YYYY') + C.D,
  case when E.D = 0 then 91 else 90 end, 900.5, 990, 100, 1000.5, 1100 from DIGITO A, DIGITO B, DIGITO C, DIGITO E;
create table ROM_BXA (ROM_NUM number(8) not null, SEQ number(4) not null, QDE number(8), PSO_LIQ number(14,4),
  PSO_BRU number(14,4), constraint ROM_BXA_PK primary key (ROM_NUM, SEQ));
insert into ROM_BXA select NUM, 1, 4, 40, 44 from ROM;
create table PDT_PED_ITE_BXA (PED_NUM number(8) not null, ITE number(4) not null, NUM number(8) not null,
  QDE number(8), PSO_LIQ number(14,4), PSO_BRU number(14,4), constraint PDT_PED_ITE_BXA_PK primary key (PED_NUM, ITE, NUM));
create index PDT_PED_ITE_BXA_NUM_IDX on PDT_PED_ITE_BXA (NUM);
insert into PDT_PED_ITE_BXA select NUM, 1, NUM, 6, 60, 66 from ROM;
)");

TEST(Romaneio_Render, ConsolePintaEContaDuranteOPasso22)
{
    Reinicia_Globais();
    plataforma::Plataforma().Bloqueia_Entrada = [](bool) {};
    QTemporaryDir Unidade;
    const QString Raiz = Unidade.path() + '/';
    plataforma::Plataforma().Raiz_Unidade = [Raiz] { return Raiz; };
    ASSERT_TRUE(QDir().mkpath(Raiz + QStringLiteral("OneDrive/Quintara/Atualizacao")));
    Idt_Emp = 33;   // "Verzolan"
    Apoio::Banco_Temporario Banco({Esquema}, true);
    dm = new Tdm;

    TLiberacao L;
    L.Atu22.Ligado = true;
    {
        Tfrm_Mnt Form(L);
        Form.show();
        Form.FormActivate();

        // What the window shows at each of its timer turns during the run.
        QStringList Contagens;
        bool Fotografado = false;
        QTimer Relogio;
        Relogio.setInterval(0);
        QObject::connect(&Relogio, &QTimer::timeout, [&] {
            if (!Form.Motor().Em_Execucao())
                return;
            Contagens.append(Form.lbl_Avi->text());
            if (!Fotografado && Form.gg_Par->Posicao() >= 5000) {
                const QImage Imagem = Form.grab().toImage();
                EXPECT_EQ(Imagem.size(), QSize(354, 336));
                EXPECT_TRUE(Imagem.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("console_romaneio.png"))));
                Fotografado = true;
            }
        });
        Relogio.start();
        Form.btbtn_Executar->click();

        EXPECT_TRUE(Fotografado);
        ASSERT_GT(Contagens.size(), 100);
        static const QRegularExpression Contador(QStringLiteral("^(\\d{1,3}(\\.\\d{3})?) de 10\\.000$"));
        QList<int> Posicoes;
        for (const QString& Texto : Contagens) {
            const QRegularExpressionMatch M = Contador.match(Texto);
            ASSERT_TRUE(M.hasMatch()) << Texto.toStdString();
            Posicoes.append(M.captured(1).remove(u'.').toInt());
        }
        EXPECT_TRUE(std::is_sorted(Posicoes.begin(), Posicoes.end()));
        EXPECT_LT(Posicoes.first(), 100);
        EXPECT_GT(Posicoes.last(), 9900);
    }
    QFile Relatorio(Raiz + QStringLiteral("OneDrive/Quintara/Atualizacao/Romaneio - VERZOLAN.txt"));
    ASSERT_TRUE(Relatorio.open(QIODevice::ReadOnly));
    EXPECT_EQ(Relatorio.readAll().count("\r\n"), 1000);

    delete dm;
    dm = nullptr;
    plataforma::Plataforma() = plataforma::Servicos_Padrao();
}

} // namespace
