// Quintara – Atualização da Base de Dados.
#include "app/Janela.h"
#include "app/Linha_Comando.h"
#include "terminal/Programa_Terminal.h"
#include "terminal/Terminal.h"
#include "app/Sessao_Programa.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList Argumentos;
    for (int I = 1; I < argc; ++I)
        Argumentos.append(QString::fromLocal8Bit(argv[I]));
    const TLinha_Comando Linha = Le_Linha_Comando(Argumentos);
    switch (Linha.Acao) {
    case TLinha_Comando::TAcao::Ajuda:
        std::fputs(Txt_Ajuda.toUtf8().constData(), stdout);
        return Sai_Sucesso;
    case TLinha_Comando::TAcao::Versao:
        std::printf("quintara-atualiza %s\n", qUtf8Printable(Versao_Programa()));
        return Sai_Sucesso;
    case TLinha_Comando::TAcao::Erro:
        std::fprintf(stderr, "%s\n", qUtf8Printable(Txt_Uso_Invalido(Linha.Erro)));
        return Sai_Uso;
    case TLinha_Comando::TAcao::Roda:
        break;
    }

    // Decided before any application object exists: the terminal never needs a display.
    const bool Ha_Tela = Tem_Tela();
    if (Escolhe_Interface(Linha, Ha_Tela) == TInterface::Terminal) {
        QCoreApplication Aplicacao(argc, argv);
        TTerminal& Terminal = TTerminal::Padrao();
        if (Linha.Interface == TInterface::Automatica)
            Terminal.Avisa(Txt_Sem_Tela);
        return Programa_Terminal(Linha, Terminal);
    }
    QApplication Aplicacao(argc, argv);
    return Programa_Janela();
}
