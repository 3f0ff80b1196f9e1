#include "common/Mensagens.h"

#include "common/Globais.h"
#include "tests/support/Apoio.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class Mensagens : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia_Globais();
        Apoio::Dialogos().Limpa();
    }
    void TearDown() override { Reinicia_Globais(); }
};

const QSet<int> Confirmacoes = {238, 239, 245, 247, 249, 271, 287, 288, 289, 316, 332, 337, 342, 346, 355,
                                384, 386, 388, 390, 400, 424, 426, 429, 442, 448, 449, 450, 452, 456, 457};

TEST_F(Mensagens, So_Os_Numeros_De_236_A_459_Menos_421_Tem_Entrada)
{
    int Entradas = 0;
    for (int Numero = 0; Numero <= 0xFFFF; ++Numero) {
        const bool Esperada = Numero >= 236 && Numero <= 459 && Numero != 421;
        EXPECT_EQ(Existe_Mensagem(std::uint16_t(Numero)), Esperada) << Numero;
        Entradas += Esperada;
    }
    EXPECT_EQ(Entradas, 223);

    for (const int Numero : {0, 235, 421, 460, 65535}) {
        EXPECT_EQ(Mostra_Mensagem(std::uint16_t(Numero), QStringLiteral("x")), mrNone) << Numero;
        EXPECT_EQ(Texto_Mensagem(std::uint16_t(Numero), QStringLiteral("x")), QString()) << Numero;
    }
    EXPECT_TRUE(Apoio::Dialogos().Mostrados.isEmpty());

    EXPECT_EQ(Mostra_Mensagem(236, QString()), mrOk);
    EXPECT_EQ(Mostra_Mensagem(459, QString()), mrOk);
    EXPECT_EQ(Apoio::Dialogos().Mostrados.size(), 2);
}

TEST_F(Mensagens, Tipo_Titulo_Botoes_E_Padrao_De_Cada_Entrada)
{
    int Informacoes = 0;
    for (int Numero = 236; Numero <= 459; ++Numero) {
        if (Numero == 421)
            continue;
        SCOPED_TRACE(Numero);
        Apoio::Dialogos().Limpa();
        const int Resultado = Mostra_Mensagem(std::uint16_t(Numero), QStringLiteral("x"));
        ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
        const TDialogo& D = Apoio::Dialogos().Mostrados.first();
        EXPECT_FALSE(D.Simples);
        if (Numero == 237) {
            EXPECT_EQ(D.Tipo, TMsgDlgType::mtError);
            EXPECT_EQ(D.Titulo, QStringLiteral("Erro"));
        } else if (Confirmacoes.contains(Numero)) {
            EXPECT_EQ(D.Tipo, TMsgDlgType::mtConfirmation);
            EXPECT_EQ(D.Titulo, QStringLiteral("Confirmar"));
        } else {
            ++Informacoes;
            EXPECT_EQ(D.Tipo, TMsgDlgType::mtInformation);
            EXPECT_EQ(D.Titulo, QStringLiteral("Informação"));
        }
        if (Confirmacoes.contains(Numero)) {
            EXPECT_EQ(D.Botoes, (QList<TMsgDlgBtn>{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
            const bool Padrao_Nao = Numero == 239;
            EXPECT_EQ(D.Padrao, Padrao_Nao ? TMsgDlgBtn::mbNo : TMsgDlgBtn::mbYes);
            EXPECT_EQ(Resultado, Padrao_Nao ? mrNo : mrYes);
        } else {
            EXPECT_EQ(D.Botoes, QList<TMsgDlgBtn>{TMsgDlgBtn::mbOK});
            EXPECT_EQ(D.Padrao, TMsgDlgBtn::mbOK);
            EXPECT_EQ(Resultado, mrOk);
        }
        EXPECT_EQ(D.Texto, Texto_Mensagem(std::uint16_t(Numero), QStringLiteral("x")));
    }
    EXPECT_EQ(Informacoes, 192);
}

TEST_F(Mensagens, Devolve_O_Botao_Que_O_Operador_Escolheu)
{
    Apoio::Dialogos().Respostas = {mrNo, mrYes, mrNo};
    EXPECT_EQ(Mostra_Mensagem(238, QStringLiteral("Continuar?")), mrNo);
    EXPECT_EQ(Mostra_Mensagem(239, QStringLiteral("Continuar?")), mrYes);
    EXPECT_EQ(Mostra_Mensagem(442, QString()), mrNo);
}

struct TComposicao {
    int Numero;
    const char16_t* Usuario;
    const char16_t* Complemento;
    const char16_t* Texto;
};

const TComposicao Composicoes[] = {
    {236, u"", u"", u""},
    {236, u"SUPORTE", u"BACKUP/RESTORE\r\n", u"BACKUP/RESTORE\r\n"},
    {237, u"", u"ORA-00942", u"ORA-00942"},
    {238, u"", u"Sair?", u"Sair?"},
    {239, u"", u"Sair?", u"Sair?"},
    {250, u"", u"ORA-12154: x",
     u"Não é permitido Incluir/Alterar/Excluir\r\n\r\nCaso seja necessário,\r\nentre em contato com a Quintara\r\nORA-12154: x"},
    {258, u"", u"", u"Operação realizada com sucesso!\r\n"},
    {262, u"", u"Passo 9: falhou", u"Não foi possível realizar esta operação!\r\nPasso 9: falhou"},
    {256, u"", u"Peso", u"Peso\r\n\r\nconstante na Etiqueta é\r\ndiferente do que foi informado!"},
    {257, u"", u"Peso", u"Peso\r\n\r\nconstante no Romaneio é\r\ndiferente do que foi informado!"},
    {297, u"", u"Data vencida", u", ATENÇÃO: \r\nData vencida"},
    {297, u"SUPORTE", u"Data vencida", u"SUPORTE, ATENÇÃO: \r\nData vencida"},
    {304, u"", u"R01",
     u", você não tem permissão para selecionar esse relatório.\r\n\r\n"
     u"Favor entrar em contato como o Administrador do Sistema.\r\nR01"},
    {304, u"SUPORTE", u"",
     u"SUPORTE, você não tem permissão para selecionar esse relatório.\r\n\r\n"
     u"Favor entrar em contato como o Administrador do Sistema.\r\n"},
    {342, u"", u"0 a 9",
     u"Valor digitado fora do intervalo permitido!\r\n\r\n0 a 9\r\n\r\nPermanece o valor digitado?"},
    {436, u"", u"Muitos dados", u"Muitos dados\r\n\r\nReduza o período ou altere alguns filtros."},
    // Fixed texts with quotes, a blank before the line break, no final line break.
    {278, u"SUPORTE", u"",
     u"Não é possível fazer romaneio \"comprado\" para um pomar \"próprio\"\r\n"},
    {261, u"", u"10", u"Quantidade digitada deve ser \r\nmaior ou igual a quantidade lida!\r\n10"},
    {318, u"", u"Venda", u"Pedido deve ser do tipo = Venda"},
    {439, u"", u"", u"Hora inicial maior que hora final."},
    {441, u"", u"123", u"Pedido referenciado!123"},
    {313, u"", u"", u"Soma do percentual é inferior a 100%\r\n"},
    {459, u"", u"",
     u"ALERTA DE PEDIDOS EM ABERTO!\r\n\r\nPor favor, verifique no relatório de pedidos que há pedidos em "
     u"aberto ou fechados e não quitados.\r\n"},
};

TEST_F(Mensagens, Composicao_Do_Texto)
{
    for (const TComposicao& C : Composicoes) {
        SCOPED_TRACE(C.Numero);
        Nme_Usu = QString::fromUtf16(C.Usuario);
        Apoio::Dialogos().Limpa();
        Mostra_Mensagem(std::uint16_t(C.Numero), QString::fromUtf16(C.Complemento));
        ASSERT_EQ(Apoio::Dialogos().Mostrados.size(), 1);
        EXPECT_EQ(Apoio::Dialogos().Mostrados.first().Texto, QString::fromUtf16(C.Texto));
    }
}

TEST_F(Mensagens, Entradas_De_Uma_So_Quebra_De_Linha)
{
    for (const int Numero : {272, 282, 298, 299, 301, 306, 307, 308, 310, 311, 312, 331, 334, 365, 377, 413, 415,
                             417, 418, 434, 437, 448, 455})
        EXPECT_EQ(Texto_Mensagem(std::uint16_t(Numero), QStringLiteral("Item")), QStringLiteral("\r\nItem")) << Numero;
}

} // namespace
