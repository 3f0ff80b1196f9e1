// A picture of the logged-users form, for a person to look at: three
// sessions, the grid focused on the second. Written beside this test
// program as usu_log.png.
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "tests/support/Apoio.h"
#include "users/Grade_Usu_Log.h"
#include "users/Usu_Log.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTableView>
#include <gtest/gtest.h>

TEST(Usu_Log_Render, TresSessoesComASegundaFocada)
{
    Reinicia_Globais();
    Apoio::Banco_Temporario Banco({QStringLiteral(R"(
create table USU_LOG (PID number(7) not null, USU varchar2(15), CPU varchar2(15) not null, TRS number(3), LGN date);
insert into USU_LOG values (3101, 'MARIA', 'ESTACAO2', 1, to_date('12/12/2026 08:15:30', 'DD/MM/YYYY HH24:MI:SS'));
insert into USU_LOG values (3102, 'JOAO', 'ESTACAO1', 1, to_date('12/12/2026 08:20:00', 'DD/MM/YYYY HH24:MI:SS'));
insert into USU_LOG values (2920, 'CONTABILIDADE', 'SERVIDOR-PACK01', 2, to_date('11/12/2026 00:00:00', 'DD/MM/YYYY HH24:MI:SS'));
)")},
                                  true);
    dm = new Tdm;
    {
        Tfrm_Usu_Log Form;
        Form.show();
        QApplication::setActiveWindow(&Form);
        Form.dbgrd->setFocus();
        Form.dbgrd->setCurrentIndex(Form.dtsrc_Dis->index(1, 0));
        QApplication::processEvents();
        const QImage Imagem = Form.grab().toImage();
        EXPECT_EQ(Imagem.size(), QSize(489, 377));
        const QString Arquivo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("usu_log.png"));
        EXPECT_TRUE(Imagem.save(Arquivo)) << Arquivo.toStdString();
    }
    delete dm;
    dm = nullptr;
}
