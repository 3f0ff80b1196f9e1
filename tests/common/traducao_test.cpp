#include "common/Traducao.h"

#include <gtest/gtest.h>

namespace {

TEST(Traducao, Titulos_Em_Portugues)
{
    EXPECT_EQ(Titulo_Dialogo(TMsgDlgType::mtWarning), QStringLiteral("Atenção"));
    EXPECT_EQ(Titulo_Dialogo(TMsgDlgType::mtError), QStringLiteral("Erro"));
    EXPECT_EQ(Titulo_Dialogo(TMsgDlgType::mtInformation), QStringLiteral("Informação"));
    EXPECT_EQ(Titulo_Dialogo(TMsgDlgType::mtConfirmation), QStringLiteral("Confirmar"));
}

TEST(Traducao, Botoes_Em_Portugues_Com_Seus_Aceleradores)
{
    const struct {
        TMsgDlgBtn Botao;
        const char16_t* Texto;
    } Casos[] = {
        {TMsgDlgBtn::mbYes, u"&Sim"},
        {TMsgDlgBtn::mbNo, u"&Não"},
        {TMsgDlgBtn::mbOK, u"OK"},
        {TMsgDlgBtn::mbCancel, u"Cancelar"},
        {TMsgDlgBtn::mbAbort, u"&Abortar"},
        {TMsgDlgBtn::mbRetry, u"&Retry"},
        {TMsgDlgBtn::mbIgnore, u"&Ignorar"},
        {TMsgDlgBtn::mbAll, u"&Todos"},
        {TMsgDlgBtn::mbNoToAll, u"&Não para Todos"},
        {TMsgDlgBtn::mbYesToAll, u"Sim para &Todos"},
        {TMsgDlgBtn::mbHelp, u"&Ajuda"},
        {TMsgDlgBtn::mbClose, u"&Fechar"},
    };
    for (const auto& Caso : Casos)
        EXPECT_EQ(Texto_Botao(Caso.Botao), QString::fromUtf16(Caso.Texto)) << int(Caso.Botao);
}

} // namespace
