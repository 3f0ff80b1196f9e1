#include "app/Suporte.h"

#include "common/Globais.h"
#include "platform/Plataforma.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace {

class Suporte : public ::testing::Test {
protected:
    void SetUp() override { Reinicia_Globais(); }
    void TearDown() override
    {
        plataforma::Plataforma().Serie_Volume = plataforma::Servicos_Padrao().Serie_Volume;
        Reinicia_Globais();
    }

    // Makes the volume report `Serie` and records the roots it was asked for.
    void Volume_Com(std::optional<quint32> Serie)
    {
        plataforma::Plataforma().Serie_Volume = [this, Serie](const QString& Raiz) {
            Raizes.append(Raiz);
            return Serie;
        };
    }

    QStringList Raizes;
};

struct TCaso {
    std::optional<quint32> Serie;
    const char* Texto;
    TQuintara Idt_Sup;
};

const TCaso Casos[] = {
    {0x1F2E3D4C, "1F2E3D4C", 3},
    {0x2A3B4C5D, "2A3B4C5D", 3},
    {0x6D5E4F3A, "6D5E4F3A", 4},
    {0x7B8C9D0E, "7B8C9D0E", 5},
    {0x9A0B1C2D, "9A0B1C2D", 6},
    {0x4E5F6A7B, "4E5F6A7B", 7},          // a support machine whose identity has no text
    {0x1F2E3D4D, "1F2E3D4D", 0},
    {0x001F2E3D, "001F2E3D", 0},          // short serial padded, and not shifted into a match
    {0x0000000A, "0000000A", 0},
    {0x00000000, "00000000", 0},
    {0xABCDEF01, "ABCDEF01", 0},          // upper case only
    {std::nullopt, "", 0},                // unreadable volume
};

TEST_F(Suporte, Reconhece_Pela_Serie_Do_Volume_De_C)
{
    for (const TCaso& Caso : Casos) {
        SCOPED_TRACE(Caso.Texto);
        Reinicia_Globais();
        Raizes.clear();
        Volume_Com(Caso.Serie);

        EXPECT_EQ(Serie_Volume(QStringLiteral("C")), QString(Caso.Texto));
        const bool Suporte = Reconhece_Suporte();

        const bool Esperado = Caso.Idt_Sup != 0;
        EXPECT_EQ(Suporte, Esperado);
        EXPECT_EQ(Maq_Sup, Esperado);
        EXPECT_EQ(Idt_Sup, Caso.Idt_Sup);
        EXPECT_EQ(Nme_Usu, Esperado ? QStringLiteral("SUPORTE") : QString());
        for (const QString& Raiz : Raizes)
            EXPECT_EQ(Raiz, QStringLiteral("C:\\"));
    }
}

TEST_F(Suporte, Maquina_De_Cliente_Nao_Mexe_No_Nome_Do_Operador)
{
    Nme_Usu = QStringLiteral("Fulano");
    Volume_Com(0x12345678);
    EXPECT_FALSE(Reconhece_Suporte());
    EXPECT_EQ(Nme_Usu, QStringLiteral("Fulano"));
    EXPECT_EQ(Idt_Sup, 0);
}

TEST_F(Suporte, Serie_Volume_Pergunta_Pela_Raiz_Da_Unidade)
{
    Volume_Com(0xFF);
    EXPECT_EQ(Serie_Volume(QStringLiteral("D")), QStringLiteral("000000FF"));
    EXPECT_EQ(Raizes, QStringList{QStringLiteral("D:\\")});
}

TEST_F(Suporte, Serie_Desta_Maquina_E_Estavel_E_Tem_Oito_Digitos_Ou_Nenhum)
{
    const QString Primeira = Serie_Volume(QStringLiteral("C"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{8})?$")).match(Primeira).hasMatch())
        << Primeira.toStdString();
    EXPECT_EQ(Serie_Volume(QStringLiteral("C")), Primeira);
}

} // namespace
