#include "data/Data_Module.h"

#include "common/Excecao.h"
#include "data/ora/Ora_Database.h"
#include "tests/support/Apoio.h"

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
    // Digits of other scripts are no decimal digits of a number's text.
    for (const char* Texto : {"abc", "1,5", "", ".", "1.2.3", "--1", "1e", "1e12345", "1 2", "\u0661\u0662", "\uFF11"}) {
        SCOPED_TRACE(Texto);
        EXPECT_THROW(TField(QStringLiteral("V"), QVariant(QString::fromUtf8(Texto))).AsDecimal(), EConvertError);
    }
}

// A NUMBER the database hands out with every digit: AsDecimal gives them
// all; the other readings stay those of a double.
TEST(TField, Numero_Exato_Do_Banco)
{
    const TField Largo(QStringLiteral("V"), QVariant::fromValue(ora::Number{QStringLiteral("12345678901234567890.123")}));
    EXPECT_EQ(Largo.AsDecimal(), QStringLiteral("12345678901234567890.123"));
    EXPECT_EQ(Largo.AsString(), QStringLiteral("1.23456789012346e+19"));
    EXPECT_THROW(Largo.AsInteger(), EConvertError);
    const TField Curto(QStringLiteral("V"), QVariant::fromValue(ora::Number{QStringLiteral("-1234.567")}));
    EXPECT_EQ(Curto.AsDecimal(), QStringLiteral("-1234.567"));
    EXPECT_EQ(Curto.AsString(), QStringLiteral("-1234.567"));
    EXPECT_EQ(Curto.AsFloat(), -1234.567);
    EXPECT_EQ(Curto.AsInteger(), -1234);
}

// Through the driver: sums of NUMBER(15,3) arrive exact.
TEST(TField, Soma_Pelo_Modulo_De_Dados_E_Exata)
{
    Apoio::Banco_Temporario Banco({QStringLiteral("create table R (P number(15,3));\n"
                                                  "insert into R values (0.001);\n"
                                                  "insert into R values (1234567890.111);\n"
                                                  "insert into R values (9876543210.999);\n"
                                                  "insert into R values (0.1);\n")},
                                  true);
    Tdm Modulo;
    Modulo.fdqry_Temp.SQL.Add(QStringLiteral("select sum(P) as S, sum(P) * 1000000 as M from R"));
    Modulo.fdqry_Temp.Open();
    EXPECT_EQ(Modulo.fdqry_Temp.FieldByName(QStringLiteral("S")).AsDecimal(), QStringLiteral("11111111101.211"));
    EXPECT_EQ(Modulo.fdqry_Temp.FieldByName(QStringLiteral("S")).AsString(), QStringLiteral("11111111101.211"));
    EXPECT_EQ(Modulo.fdqry_Temp.FieldByName(QStringLiteral("M")).AsDecimal(), QStringLiteral("11111111101211000"));
}

} // namespace
