#include "data/Data_Module.h"

#include "common/Excecao.h"

#include <gtest/gtest.h>

namespace {

struct TCaso {
    QVariant Valor;
    const char* Decimal;
};

TEST(TField, AsDecimal_Da_O_Numero_Exato_Em_Texto_Com_Ponto)
{
    const TCaso Casos[] = {
        {QVariant(), "0"},
        {QVariant(qlonglong(-42)), "-42"},
        {QVariant(qlonglong(9007199254740993LL)), "9007199254740993"},
        {QVariant(10.0004), "10.0004"},
        {QVariant(0.1 + 0.2), "0.3"},                 // 15 significant digits, not the binary noise
        {QVariant(-0.000125), "-0.000125"},
        {QVariant(1e20), "100000000000000000000"},
        {QVariant(1.5e-7), "0.00000015"},
        {QVariant(0.0), "0"},
        {QVariant(QStringLiteral("12345678901234567890.123456789")), "12345678901234567890.123456789"},
        {QVariant(QStringLiteral(" 007.500 ")), "7.5"},
        {QVariant(QStringLiteral("-0.000")), "0"},
        {QVariant(QStringLiteral(".5")), "0.5"},
        {QVariant(QStringLiteral("1.25E+3")), "1250"},
    };
    for (const TCaso& C : Casos) {
        SCOPED_TRACE(C.Valor.toString().toStdString());
        EXPECT_EQ(TField(QStringLiteral("V"), C.Valor).AsDecimal(), QString::fromLatin1(C.Decimal));
    }
}

TEST(TField, AsDecimal_Recusa_O_Que_Nao_E_Numero)
{
    for (const char* Texto : {"abc", "1,5", "", ".", "1.2.3", "--1"}) {
        SCOPED_TRACE(Texto);
        EXPECT_THROW(TField(QStringLiteral("V"), QVariant(QString::fromLatin1(Texto))).AsDecimal(), EConvertError);
    }
}

} // namespace
