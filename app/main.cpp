// Quintara – Atualização da Base de Dados.
#include "app/Inicio.h"
#include "common/Apresentador_Qt.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication Aplicacao(argc, argv);
    TApresentador_Qt Apresentador;
    Define_Apresentador(&Apresentador);
    const int Codigo = Programa(Inicio_Padrao());
    Define_Apresentador(nullptr);
    return Codigo;
}
