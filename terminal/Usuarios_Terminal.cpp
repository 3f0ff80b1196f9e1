#include "terminal/Usuarios_Terminal.h"

#include "common/Excecao.h"
#include "data/Data_Module.h"
#include "terminal/Terminal.h"
#include "terminal/Textos_Terminal.h"

#include <QStringList>
#include <array>
#include <optional>

QString Tabela_Sessoes(const QList<TSessao>& Sessoes)
{
    constexpr std::size_t Colunas = std::size(Colunas_Usu_Log) + 1;
    QList<std::array<QString, Colunas>> Linhas;
    std::array<QString, Colunas> Titulos;
    Titulos[0] = QStringLiteral("#");
    for (std::size_t C = 1; C < Colunas; ++C)
        Titulos[C] = QString::fromUtf16(Colunas_Usu_Log[C - 1].Titulo);
    Linhas.append(Titulos);
    for (qsizetype N = 0; N < Sessoes.size(); ++N) {
        std::array<QString, Colunas> Linha;
        Linha[0] = QString::number(N + 1);
        for (std::size_t C = 1; C < Colunas; ++C)
            Linha[C] = Colunas_Usu_Log[C - 1].Texto(Sessoes[N]);
        Linhas.append(Linha);
    }
    std::array<qsizetype, Colunas> Larguras{};
    for (const auto& Linha : Linhas)
        for (std::size_t C = 0; C < Colunas; ++C)
            Larguras[C] = std::max(Larguras[C], Linha[C].size());
    QString Tabela;
    for (const auto& Linha : Linhas) {
        QString Texto = Linha[0].rightJustified(Larguras[0]);
        for (std::size_t C = 1; C < Colunas; ++C)
            Texto += QStringLiteral("  ") + Linha[C].leftJustified(Larguras[C]);
        Tabela += Texto.trimmed() + u'\n';
    }
    return Tabela;
}

void Usuarios_Logados_Terminal(TTerminal& Terminal)
{
    TFDQuery fdqry_Usu_Log(QStringLiteral("fdqry_Usu_Log"), dm->FDConnection);
    QList<TSessao> Sessoes = Le_Sessoes(fdqry_Usu_Log);
    while (!Sessoes.isEmpty()) {
        Terminal.Escreve(Txt_Titulo_Usu_Log + u'\n' + Tabela_Sessoes(Sessoes));
        if (!Terminal.Entrada_Interativa())
            return;
        Terminal.Pergunta(Txt_Pergunta_Desconectar);
        const std::optional<QString> Resposta = Terminal.Le_Linha();
        if (!Resposta || Resposta->trimmed().isEmpty())
            return;
        bool Numero = false;
        const int Linha = Resposta->trimmed().toInt(&Numero);
        if (!Numero || Linha < 1 || Linha > Sessoes.size()) {
            Terminal.Escreve(Txt_Resposta_Invalida);
            continue;
        }
        // As in the form, a failed disconnect is reported and the list stays.
        try {
            Desconecta_Sessao(Sessoes[Linha - 1]);
        } catch (const std::exception& Erro) {
            Terminal.Escreve(Mensagem_Da_Excecao(Erro));
        }
        Sessoes = Le_Sessoes(fdqry_Usu_Log);
    }
}
