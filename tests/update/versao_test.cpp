// The version option's sequence check.
#include "common/Globais.h"
#include "update/Versao.h"

#include <gtest/gtest.h>

namespace {

const QString Prefixo =
    QStringLiteral("DESCRIÇÃO DO ERRO:\r\n\r\nTela de Manutenção:\r\n\r\nAtualização fora de sequencia!\r\nRode a Atualização ");

TEST(Versao_Test, ConfereSequencia)
{
    struct TCaso {
        bool Fixa;
        qint32 Atual, Futura;
        bool Suporte;
        bool Fora;
        QString Rodar;    // the version Msg_Err names, when out of sequence
    };
    const TCaso Casos[] = {
        {false, 15, 16, false, false, {}},
        {false, 14, 16, false, true, "15"},
        {false, 16, 16, false, true, "17"},
        {false, 14, 16, true, false, {}},       // a support machine runs any version
        {false, 0, 0, false, true, "1"},        // the release carries no future version
        {true, 15, 99, false, false, {}},
        {true, 16, 17, false, true, "15"},
        {true, 14, 15, true, true, "15"},       // the fixed version binds support machines too
    };
    for (const TCaso& Caso : Casos) {
        SCOPED_TRACE(testing::Message() << Caso.Fixa << ' ' << Caso.Atual << ' ' << Caso.Futura << ' ' << Caso.Suporte);
        Reinicia_Globais();
        Msg_Err = QStringLiteral("anterior");
        Ver_Dad_Atu = Caso.Atual;
        Ver_Dad_Fut = Caso.Futura;
        Maq_Sup = Caso.Suporte;

        EXPECT_EQ(Confere_Sequencia(Caso.Fixa), Caso.Fora);
        EXPECT_EQ(Err_Ver, Caso.Fora);
        EXPECT_EQ(Msg_Err, Caso.Fora ? Prefixo + Caso.Rodar : QStringLiteral("anterior"));
    }
}

} // namespace
