#include "data/Cifra_Texto.h"

#include "common/Excecao.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Worked by hand from the cipher's definition with the key "Ridarod": they pin
// the start value, the chaining, the cyclic key and the two-digit padding.
struct TVetor {
    const char* Claro;
    const char* Cifrado;
};

const TVetor Vetores[] = {
    {"0", "4D2F"},
    {"123", "4D2C370E"},
    {" 5", "4D3F1D"},
    {"12345678901234", "4D2C370E232A0F2208283C0C4C1020"},
};

TEST(Cifra_Texto, Cifra_E_Decifra_Os_Vetores_Conhecidos)
{
    EXPECT_EQ(Chv_Cif, QStringLiteral("Ridarod"));
    for (const TVetor& V : Vetores) {
        SCOPED_TRACE(V.Claro);
        EXPECT_EQ(Cifra_Texto("C", V.Claro, Chv_Cif), QString(V.Cifrado));
        EXPECT_EQ(Cifra_Texto("D", V.Cifrado, Chv_Cif), QString(V.Claro));
    }
    // The pairs are read in either case.
    EXPECT_EQ(Cifra_Texto("D", "4d2c370e", Chv_Cif), QStringLiteral("123"));
}

TEST(Cifra_Texto, Versao_De_N_Digitos_Tem_2_Mais_2N_Caracteres_Hexadecimais_E_Volta_Igual)
{
    const QRegularExpression Hexadecimal(QStringLiteral("^4D[0-9A-F]*$"));
    for (const qint64 Versao : {0LL, 7LL, 42LL, 1234LL, 20240917LL, 2147483647LL, 999999999999999999LL}) {
        const QString Texto = QString::number(Versao);
        SCOPED_TRACE(Texto.toStdString());
        const QString Cifrado = Cifra_Texto("C", Texto, Chv_Cif);
        EXPECT_EQ(Cifrado.size(), 2 + 2 * Texto.size());
        EXPECT_TRUE(Hexadecimal.match(Cifrado).hasMatch()) << Cifrado.toStdString();
        EXPECT_EQ(Cifra_Texto("D", Cifrado, Chv_Cif), Texto);
    }
}

TEST(Cifra_Texto, Volta_Igual_Para_Todo_Codigo_De_1_A_254_E_Qualquer_Chave)
{
    QString Todos;
    for (char16_t Codigo = 1; Codigo <= 254; ++Codigo)
        Todos += QChar(Codigo);
    for (const QString& Chave : {Chv_Cif, QStringLiteral("x"), QStringLiteral("Ção-Chave-Comprida-Demais")})
        EXPECT_EQ(Cifra_Texto("D", Cifra_Texto("C", Todos, Chave), Chave), Todos) << Chave.toStdString();
    // Code 0 is the one that does not survive: it comes back as 255.
    EXPECT_EQ(Cifra_Texto("D", Cifra_Texto("C", QString(QChar(u'\0')), Chv_Cif), Chv_Cif), QString(QChar(255)));
}

TEST(Cifra_Texto, Texto_Vazio_Ou_So_De_Espacos_Da_Texto_Vazio_Em_Qualquer_Modo)
{
    for (const char* Modo : {"C", "D", "X"})
        for (const char* Texto : {"", " ", "     "}) {
            EXPECT_EQ(Cifra_Texto(Modo, Texto, Chv_Cif), QString()) << Modo << " [" << Texto << "]";
            EXPECT_EQ(Cifra_Texto(Modo, Texto, QString()), QString()) << Modo << " [" << Texto << "]";
        }
}

TEST(Cifra_Texto, Modo_Diferente_De_C_Ou_D_Maiusculos_Da_Texto_Vazio)
{
    for (const char* Modo : {"c", "d", "", "CD", "C ", "X"}) {
        EXPECT_EQ(Cifra_Texto(Modo, "123", Chv_Cif), QString()) << Modo;
        EXPECT_EQ(Cifra_Texto(Modo, "4D2C370E", Chv_Cif), QString()) << Modo;
    }
}

TEST(Cifra_Texto, Decifrar_Texto_Malformado_Falha_Com_O_Par_Invalido)
{
    const struct {
        const char* Cifrado;
        const char* Mensagem;
    } Casos[] = {
        {"4D", "'' is not a valid integer value"},        // only the start value
        {"4", "'' is not a valid integer value"},
        {"ZZ2C", "'ZZ' is not a valid integer value"},
        {"4DZZ", "'ZZ' is not a valid integer value"},
        {"4D2C37G0", "'G0' is not a valid integer value"},
        {"4D-1", "'-1' is not a valid integer value"},
        {"4D+1", "'+1' is not a valid integer value"},
        {"4D 1", "' 1' is not a valid integer value"},
    };
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.Cifrado);
        try {
            Cifra_Texto("D", Caso.Cifrado, Chv_Cif);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& Erro) {
            EXPECT_EQ(Erro.Message, QString(Caso.Mensagem));
        }
    }
}

TEST(Cifra_Texto, Chave_Vazia_Falha_Em_Vez_De_Cifrar_Sem_Chave)
{
    EXPECT_THROW(Cifra_Texto("C", "123", QString()), Exception);
    EXPECT_THROW(Cifra_Texto("D", "4D2C370E", QString()), Exception);
    // A mode that does nothing needs no key.
    EXPECT_EQ(Cifra_Texto("c", "123", QString()), QString());
}

} // namespace
