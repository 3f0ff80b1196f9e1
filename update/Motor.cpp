#include "update/Motor.h"

#include "backup/Prepara_Backup.h"
#include "common/Arquivo_Texto.h"
#include "common/Excecao.h"
#include "common/Funcoes.h"
#include "common/Globais.h"
#include "common/Mensagens.h"
#include "data/Cifra_Texto.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "update/Itens.h"
#include "update/Itens_Analise.h"
#include "update/Primitivas.h"
#include "update/Telas.h"
#include "update/Textos_Mnt.h"

namespace {

void Bloqueia_Entrada(bool Bloqueia)
{
    plataforma::Plataforma().Bloqueia_Entrada(Bloqueia);
}

} // namespace

TMotor::TMotor(IConsole& Console, const TLiberacao& Liberacao)
    : Chama_Prepara_Backup(&Prepara_Backup), Console(Console), Liberacao(Liberacao)
{
}

// ------------------------------------------------------------ run sequence

void TMotor::Executa()
{
    // The steps give the application a turn once per pass, and on a support
    // machine input is not blocked: a second "Executar" must not start the
    // sequence again inside the first.
    if (Iniciado)
        return;
    Iniciado = true;
    Executando = true;
    if (Observador)
        Observador->Inicio_Execucao();
    try {
        Console.Para_Pisca();
        Console.Mostra_Avi();
        Console.Define_Avi(Txt_Avi_Andamento);
        if (!Maq_Sup)
            Bloqueia_Entrada(true);
        Roda_Passos();
    } catch (const std::exception& E) {
        Erro = true;
        Num_Err += QStringLiteral("\r\n") + Mensagem_Da_Excecao(E);
    } catch (...) {
        // Whatever escaped, the run did not succeed and must not be reported as if it had.
        Erro = true;
        Num_Err += QStringLiteral("\r\n") + Txt_Erro_Desconhecido;
    }
    try {
        Finaliza();
    } catch (...) {
        Executando = false;
        throw;
    }
    Executando = false;
}

const std::array<TMotor::TPasso_Motor, 22>& TMotor::Sequencia()
{
    static const std::array<TPasso_Motor, 22> Passos = {
        &TMotor::Atu01_Renomeia_Tabela,     &TMotor::Atu02_Renomeia_Sequencia,
        &TMotor::Atu03_Renomeia_Campo,      &TMotor::Atu04_Altera_Campo,
        &TMotor::Atu05_Cria_Tabela,         &TMotor::Atu06_Cria_Sequencia,
        &TMotor::Atu07_Cria_Preenche_Campo_Final, &TMotor::Atu08_Cria_Reordena_Campo,
        &TMotor::Atu09_Preenche_Campo,      &TMotor::Atu10_Exclui_Tabela,
        &TMotor::Atu11_Exclui_Sequencia,    &TMotor::Atu12_Exclui_Campo,
        &TMotor::Atu13_Exclui_Registro,     &TMotor::Atu14_Exclui_Arquivo,
        &TMotor::Atu15_Renomeia_Arquivo,    &TMotor::Atu16_Substitui_String,
        &TMotor::Atu17_Inclui_Operacoes,    &TMotor::Atu18_Roda_Programa,
        &TMotor::Atu19_Exclui_Tela,         &TMotor::Atu20_Inclui_Tela,
        &TMotor::Atu21_Onde_Usa_Campo,      &TMotor::Atu22_Diferenca_Estoque_Romaneio,
    };
    return Passos;
}

void TMotor::Roda_Passos()
{
    for (TPasso_Motor Passo : Sequencia())
        if (!Erro)
            (this->*Passo)();
}

void TMotor::Finaliza()
{
    Bloqueia_Entrada(false);
    if (Observador)
        Observador->Fim_Execucao(Erro, Num_Err);
    if (Erro) {
        Console.Define_Avi(Txt_Avi_Restauracao);
        Mostra_Mensagem(262, QStringLiteral("\r\n") + Console.Atu() + QStringLiteral("\r\n\r\ni = ") + Num_Err +
                                 QStringLiteral("\r\n\r\n") + Console.Avi());
    } else {
        if (Val_Atu_Ver) {
            Grava_Versao();
            if (!Maq_Sup)
                Chama_Prepara_Backup(Console.Dad_Fut(), TQuintaraToStr(Idt_Emp));
        }
        Console.Define_Tot(100);
        Console.Define_Avi(Txt_Avi_Finalizada);
        Mostra_Mensagem(258, QString());
    }
    Console.Define_Atu(QString());
    Console.Fecha();
}

void TMotor::Grava_Versao()
{
    // The edit shows nothing when the release carries no future version; the
    // cipher of the empty text is empty, and writing it would leave CFG with
    // no version that a later start-up could read. The stored one stays.
    const QString Versao = Console.Dad_Fut();
    if (Versao.isEmpty())
        return;
    TFDQuery& Consulta = dm->fdqry_Atualiza;
    Consulta.SQL.Clear();
    Consulta.SQL.Add(QStringLiteral("update CFG set VER_DAD = ") +
                     Literal_Texto(Cifra_Texto(QStringLiteral("C"), Versao, Chv_Cif)));
    Consulta.ExecSQL();
}

// ------------------------------------------------------------ step skeleton

void TMotor::Registra_Falha(const std::exception& E)
{
    Erro = true;
    Num_Err = QString::number(Console.Par()) + QStringLiteral("\r\n\r\n") + Mensagem_Da_Excecao(E);
}

template <class TItem, class TAplica>
void TMotor::Roda_Passo(int Numero, const TPasso<TItem>& Passo, TAplica Aplica, TForma Forma)
{
    if (!Passo.Ligado)
        return;
    if (Forma.Desmarca_Opcoes)
        Console.Desmarca_Opcoes();
    Console.Define_Par(Forma.Par_Inicial);
    Console.Define_Par_Maximo(Forma.Par_Maximo);
    if (Observador)
        Observador->Inicio_Passo(Numero, Rotulo_Passo(Numero));
    try {
        Console.Define_Atu(Rotulo_Passo(Numero));
        if (Forma.Abertura)
            Forma.Abertura();
        const int Passes = Console.Par_Maximo();
        for (int K = 1; K <= Passes; ++K) {
            Console.Define_Par(Console.Par() + 1);
            Console.Processa_Mensagens();
            if (const TItem* Item = Passo.Item(K))
                Aplica(*Item);
        }
    } catch (const std::exception& E) {
        Registra_Falha(E);
    }
    if (Observador)
        Observador->Fim_Passo(Numero, Erro, Num_Err);
    if (Forma.Avanca_Tot)
        Console.Define_Tot(Console.Tot() + 1);
}

// ------------------------------------------------------------ the steps

void TMotor::Atu01_Renomeia_Tabela()
{
    Roda_Passo(1, Liberacao.Atu01, [](const TItem_Renomeia_Tabela& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Renomeia_Tabela(P, Item);
    });
}

void TMotor::Atu02_Renomeia_Sequencia()
{
    Roda_Passo(2, Liberacao.Atu02, [](const TItem_Renomeia_Sequencia& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Renomeia_Sequencia(P, Item);
    });
}

void TMotor::Atu03_Renomeia_Campo()
{
    Roda_Passo(3, Liberacao.Atu03, [](const TItem_Renomeia_Campo& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Renomeia_Campo(P, Item);
    });
}

void TMotor::Atu04_Altera_Campo()
{
    Roda_Passo(4, Liberacao.Atu04, [](const TItem_Altera_Campo& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Altera_Campo(P, dm->fdqry_Atualiza, Item);
    });
}

void TMotor::Atu05_Cria_Tabela()
{
    Roda_Passo(5, Liberacao.Atu05, [](const TItem_Cria_Tabela& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Cria_Tabela(P, Item);
    });
}

void TMotor::Atu06_Cria_Sequencia()
{
    Roda_Passo(6, Liberacao.Atu06, [this](const TItem_Cria_Sequencia& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Cria_Sequencia(P, dm->fdqry_Funcao, Item, Erro);
    });
}

void TMotor::Atu07_Cria_Preenche_Campo_Final()
{
    Roda_Passo(7, Liberacao.Atu07, [](const TItem_Cria_Campo_Final& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Cria_Campo_Final(P, dm->fdqry_Atualiza, Item);
    });
}

void TMotor::Atu08_Cria_Reordena_Campo()
{
    Roda_Passo(8, Liberacao.Atu08, [](const TItem_Reordena_Campo& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Reordena_Campo(P, dm->fdqry_Atualiza, Item);
    });
}

void TMotor::Atu09_Preenche_Campo()
{
    Roda_Passo(9, Liberacao.Atu09, [](const TItem_Comandos& Item) { Aplica_Comandos(dm->fdqry_Atualiza, Item); });
}

void TMotor::Atu10_Exclui_Tabela()
{
    Roda_Passo(10, Liberacao.Atu10, [](const QString& Tabela) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Exclui_Tabela(P, Tabela);
    });
}

void TMotor::Atu11_Exclui_Sequencia()
{
    Roda_Passo(11, Liberacao.Atu11, [](const QString& Sequencia) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Exclui_Sequencia(P, Sequencia);
    });
}

void TMotor::Atu12_Exclui_Campo()
{
    Roda_Passo(12, Liberacao.Atu12, [](const TItem_Exclui_Campo& Item) {
        TPrimitivas P(dm->fdqry_Funcao);
        Aplica_Exclui_Campo(P, Item);
    });
}

void TMotor::Atu13_Exclui_Registro()
{
    Roda_Passo(13, Liberacao.Atu13, [](const TItem_Comandos& Item) { Aplica_Comandos(dm->fdqry_Atualiza, Item); });
}

void TMotor::Atu14_Exclui_Arquivo()
{
    Roda_Passo(14, Liberacao.Atu14, [](const QString& Caminho) { Aplica_Exclui_Arquivo(Caminho); });
}

void TMotor::Atu15_Renomeia_Arquivo()
{
    Roda_Passo(15, Liberacao.Atu15, [](const TItem_Renomeia_Arquivo& Item) { Aplica_Renomeia_Arquivo(Item); });
}

void TMotor::Atu16_Substitui_String()
{
    Roda_Passo(16, Liberacao.Atu16, [](const TItem_Substitui_String& Item) {
        Aplica_Substitui_String(dm->fdqry_Funcao, dm->fdqry_Auxiliar, dm->fdqry_Atualiza, Item);
    });
}

// Steps 17 and 18 carry no item work: their passes only move the gauge.
void TMotor::Atu17_Inclui_Operacoes()
{
    Roda_Passo(17, Liberacao.Atu17, [](int) {});
}

void TMotor::Atu18_Roda_Programa()
{
    Roda_Passo(18, Liberacao.Atu18, [](int) {});
}

void TMotor::Atu19_Exclui_Tela()
{
    Roda_Passo(19, Liberacao.Atu19, [](int Numero) { Aplica_Exclui_Tela(dm->fdqry_Atualiza, Numero); });
}

// The release's switch with the compiled-in screen list as its items: pass i
// inserts the screen numbered i. The gauge starts at 1, so a failure in pass i
// reads i + 1 (at most 999).
void TMotor::Atu20_Inclui_Tela()
{
    TPasso<TTela> Passo;
    Passo.Ligado = Liberacao.Atu20.Ligado;
    if (Passo.Ligado)
        for (const TTela& Tela : Telas())
            Passo.Itens.emplace(Tela.Num, Tela);
    TForma Forma;
    Forma.Par_Inicial = 1;
    Forma.Par_Maximo = 999;
    Forma.Abertura = [] { Limpa_Telas(dm->fdqry_Atualiza); };
    Roda_Passo(20, Passo, [](const TTela& Tela) {
        Aplica_Inclui_Tela(dm->fdqry_Funcao, dm->fdqry_Auxiliar, dm->fdqry_Atualiza, Tela);
    }, Forma);
}

void TMotor::Atu21_Onde_Usa_Campo()
{
    TForma Forma;
    Forma.Desmarca_Opcoes = true;
    Roda_Passo(21, Liberacao.Atu21, [](const QString& Fragmento) {
        Aplica_Onde_Usa_Campo(dm->fdqry_Temp, dm->fdqry_Auxiliar, Fragmento);
    }, Forma);
}

// Step 22 goes row by row through the romaneios instead of passes over a
// change list, guards its report and leaves gg_Tot alone.
void TMotor::Atu22_Diferenca_Estoque_Romaneio()
{
    if (!Liberacao.Atu22.Ligado)
        return;
    Console.Desmarca_Opcoes();
    Console.Define_Par(0);
    Console.Define_Par_Maximo(100);
    Console.Define_Atu(Rotulo_Passo(22));
    // A report that cannot be created is the run sequence's failure, with no pass.
    const QString Caminho = Relatorio_Diferenca_Estoque(Console.Emp());
    {
        TArquivo_Texto Relatorio(Caminho, TArquivo_Texto::TModo::Cria);
        try {
            Aplica_Diferenca_Estoque_Romaneio(Console, dm->fdqry_Funcao, dm->fdqry_Auxiliar, Relatorio);
            Relatorio.Fecha();
        } catch (const std::exception& E) {
            Registra_Falha(E);
        }
    }
    // A partial report is no report.
    if (Erro)
        Exclui_Arquivo_Texto(Caminho);
}
