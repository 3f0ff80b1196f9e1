// The exact decimal of the step figures: reading, sums, rounding halves to
// even, comparison and the general format in pt_BR.
#include "common/Decimal.h"
#include "common/Excecao.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TDecimal D(const char* Texto)
{
    return TDecimal::De_Texto(QString::fromLatin1(Texto));
}

TEST(Decimal, LeituraNormalizada)
{
    const struct {
        const char* Entrada;
        const char* Texto;
    } Casos[] = {
        {"0", "0"},           {"-0", "0"},           {"-0.000", "0"},       {"007.500", "7.5"},
        {"10.0004", "10.0004"}, {"-12.5", "-12.5"},  {".25", "0.25"},        {"3.", "3"},
        {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
        {"0.00000000000000000000000000000000000001", "0.00000000000000000000000000000000000001"},
    };
    for (const auto& Caso : Casos)
        EXPECT_EQ(D(Caso.Entrada).Texto(), QString::fromLatin1(Caso.Texto)) << Caso.Entrada;
    for (const char* Ruim : {"", "-", ".", "1,5", "1e5", "abc", "1.2.3", " 1"})
        EXPECT_THROW(D(Ruim), EConvertError) << Ruim;
}

TEST(Decimal, SomaESubtracaoExatas)
{
    const struct {
        const char *A, *B, *Soma, *Diferenca;
    } Casos[] = {
        {"0.1", "0.2", "0.3", "-0.1"},
        {"10.0004", "-10.0004", "0", "20.0008"},
        {"-1.5", "-2.25", "-3.75", "0.75"},
        {"100", "0.001", "100.001", "99.999"},
        {"0.001", "100", "100.001", "-99.999"},
        {"99999999999999999999.9999", "0.0001", "100000000000000000000", "99999999999999999999.9998"},
    };
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(std::string(Caso.A) + " " + Caso.B);
        EXPECT_EQ((D(Caso.A) + D(Caso.B)).Texto(), QString::fromLatin1(Caso.Soma));
        EXPECT_EQ((D(Caso.A) - D(Caso.B)).Texto(), QString::fromLatin1(Caso.Diferenca));
    }
    // Ten thousand tenths: exactly a thousand, where binary doubles drift.
    TDecimal Total;
    for (int I = 0; I < 10000; ++I)
        Total = Total + D("0.1");
    EXPECT_EQ(Total, D("1000"));
}

TEST(Decimal, ArredondaMetadesParaOPar)
{
    const struct {
        const char *Entrada, *Saida;
    } Casos[] = {
        {"10.0004", "10"},    {"10.0005", "10"},     {"10.0015", "10.002"},  {"10.00050001", "10.001"},
        {"2.5", "2.5"},       {"0.0005", "0"},       {"0.0015", "0.002"},    {"-0.0015", "-0.002"},
        {"-0.0004", "0"},     {"9.9995", "10"},      {"0.00049999", "0"},    {"1.2345", "1.234"},
        {"1.2355", "1.236"},  {"-7.12351", "-7.124"}, {"123", "123"},
    };
    for (const auto& Caso : Casos)
        EXPECT_EQ(D(Caso.Entrada).Arredonda(3).Texto(), QString::fromLatin1(Caso.Saida)) << Caso.Entrada;
    EXPECT_EQ(D("10.0004").Arredonda(3), D("10.0").Arredonda(3));
    EXPECT_FALSE(D("10.0006").Arredonda(3) == D("10").Arredonda(3));
}

TEST(Decimal, FormatoGeralComVirgula)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const struct {
        const char *Entrada, *Saida;
    } Casos[] = {
        {"0", "0"},
        {"10", "10"},
        {"-10", "-10"},
        {"1500.25", "1500,25"},
        {"1234567.891", "1234567,891"},
        {"-0.001", "-0,001"},
        {"0.00001", "0,00001"},
        {"0.000001", "1E-6"},
        {"0.0000015", "1,5E-6"},
        {"123456789012345", "123456789012345"},
        {"1234567890123456", "1,23456789012346E15"},
        {"1000000000000000", "1E15"},
        {"123456789012.3456", "123456789012,346"},
        {"999999999999999.5", "1E15"},
        {"-99999999999.99999", "-100000000000"},
    };
    for (const auto& Caso : Casos)
        EXPECT_EQ(D(Caso.Entrada).Geral(), QString::fromUtf8(Caso.Saida)) << Caso.Entrada;
}

} // namespace
