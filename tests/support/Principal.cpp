// GoogleTest main for every test program: a QApplication on the offscreen
// platform, the pt_BR locale, and the recording dialog presenter.
#include "tests/support/Apoio.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication Aplicacao(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Apoio::Apresentador_Gravador Gravador;
    Define_Apresentador(&Gravador);
    Apoio::Gravador_Global = &Gravador;
    const int Resultado = RUN_ALL_TESTS();
    Define_Apresentador(nullptr);
    return Resultado;
}
