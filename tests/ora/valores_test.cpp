// Oracle's value rules as this database applies them: decimal rounding,
// number texts with the session's decimal comma, date format models.

#include "data/ora/Values.h"
#include "data/ora/Catalog.h"
#include "data/ora/Ora_Database.h"

#include <gtest/gtest.h>

namespace {

using namespace ora::val;

QString Texto_Decimal(const Decimal& D)
{
    return numberText(D);
}

TEST(Valores, ArredondaOsDigitosDecimaisENaoOBinario)
{
    struct {
        double Valor;
        int Escala;
        const char* Esperado;
    } Casos[] = {
        {2.345, 2, "2,35"},   {2.344999, 2, "2,34"}, {-2.345, 2, "-2,35"}, {1.005, 2, "1,01"},
        {0.5, 0, "1"},        {-0.5, 0, "-1"},       {0.05, 0, "0"},       {9.995, 2, "10"},
        {1249, -2, "1200"},   {1250, -2, "1300"},    {0.1 + 0.2, 15, ",3"}, {123456789.123, 1, "123456789,1"},
        {1e-7, 10, ",0000001"}, {0, 2, "0"},
    };
    for (const auto& C : Casos) {
        SCOPED_TRACE(C.Esperado);
        EXPECT_EQ(Texto_Decimal(rounded(fromDouble(C.Valor), C.Escala)), QString::fromUtf8(C.Esperado));
    }
}

TEST(Valores, SomaEProdutoDecimaisExatos)
{
    EXPECT_EQ(numberText(added(fromDouble(0.1), fromDouble(0.2))), QStringLiteral(",3"));
    Decimal Menos = fromDouble(0.3);
    Menos.negative = true;
    EXPECT_TRUE(added(added(fromDouble(0.1), fromDouble(0.2)), Menos).zero());
    EXPECT_EQ(numberText(multiplied(fromDouble(1.1), fromDouble(1.1))), QStringLiteral("1,21"));
    EXPECT_EQ(numberText(added(fromInteger(-5), fromDouble(0.25))), QStringLiteral("-4,75"));
    EXPECT_EQ(numberText(added(fromInteger(std::numeric_limits<qint64>::max()), fromInteger(1))),
              QStringLiteral("9223372036854775808"));
}

TEST(Valores, PrecisaoDaColuna)
{
    EXPECT_EQ(numberText(fitNumber(fromDouble(999.994), 5, 2)), QStringLiteral("999,99"));
    EXPECT_THROW(fitNumber(fromDouble(999.995), 5, 2), ora::Error);
    EXPECT_EQ(numberText(fitNumber(fromDouble(0.001), 2, 2)), QStringLiteral("0"));
    EXPECT_THROW(fitNumber(fromDouble(1), 2, 2), ora::Error);
    EXPECT_EQ(numberText(fitNumber(fromDouble(123.456), -1, ora::kNoScale)), QStringLiteral("123,456"));
    try {
        fitNumber(fromInteger(100000), 5, 0);
        ADD_FAILURE();
    } catch (const ora::Error& E) {
        EXPECT_EQ(E.text(), QStringLiteral("ORA-01438: value larger than specified precision allowed for this column"));
    }
}

TEST(Valores, TextoDeNumeroComoOTO_CHARSemFormato)
{
    struct {
        Decimal Valor;
        const char* Esperado;
    } Casos[] = {
        {fromInteger(0), "0"},           {fromInteger(-42), "-42"},     {fromDouble(0.5), ",5"},
        {fromDouble(-0.25), "-,25"},     {fromDouble(1e21), "1000000000000000000000"},
        {fromDouble(1.5e45), "1,5E+45"}, {fromDouble(1e-50), "1,0E-50"}, {fromDouble(12.5), "12,5"},
    };
    for (const auto& C : Casos)
        EXPECT_EQ(numberText(C.Valor), QString::fromUtf8(C.Esperado));
}

TEST(Valores, LeituraDeNumeroEmTexto)
{
    EXPECT_EQ(numberText(parseNumber(QStringLiteral("  12,50 "))), QStringLiteral("12,5"));
    EXPECT_EQ(numberText(parseNumber(QStringLiteral("-,5"))), QStringLiteral("-,5"));
    EXPECT_EQ(numberText(parseNumber(QStringLiteral("+1e3"))), QStringLiteral("1000"));
    EXPECT_EQ(numberText(parseLiteral(QStringLiteral("2.345"))), QStringLiteral("2,345"));
    for (const char* Ruim : {"", " ", "1.5", "1,2,3", "abc", "1e", "--1", "1 2", "0x10", "1e99999"}) {
        SCOPED_TRACE(Ruim);
        try {
            parseNumber(QString::fromUtf8(Ruim));
            ADD_FAILURE() << "accepted";
        } catch (const ora::Error& E) {
            EXPECT_EQ(E.text(), QStringLiteral("ORA-01722: invalid number"));
        }
    }
}

TEST(Valores, DatasNoFormatoDaSessaoEComFormato)
{
    struct {
        const char* Texto;
        const char* Formato;
        const char* Esperado;   // stored form, or the error
    } Casos[] = {
        {"01/01/01", "", "2001-01-01 00:00:00"},
        {"31/12/30", "", "2030-12-31 00:00:00"},
        {"15/06/99", "", "1999-06-15 00:00:00"},
        {"1/2/2024", "", "2024-02-01 00:00:00"},
        {"01-02-03", "", "2003-02-01 00:00:00"},
        {"29/02/24", "", "2024-02-29 00:00:00"},
        {"29/02/23", "", "ORA-01839: date not valid for month specified"},
        {"32/01/24", "", "ORA-01847: day of month must be between 1 and last day of month"},
        {"01/13/24", "", "ORA-01843: not a valid month"},
        {"01/01/24 10:00", "", "ORA-01830: date format picture ends before converting entire input string"},
        {"xx/01/24", "", "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"31/12/2024 23:59:58", "DD/MM/YYYY HH24:MI:SS", "2024-12-31 23:59:58"},
        {"31/12/2024", "DD/MM/YYYY HH24:MI:SS", "2024-12-31 00:00:00"},
        {"24:00", "HH24:MI", "ORA-01850: hour must be between 0 and 23"},
        {"10:60", "HH24:MI", "ORA-01851: minutes must be between 0 and 59"},
        {"05 Mar 2024", "DD MON YYYY", "2024-03-05 00:00:00"},
        {"05 dezembro 2024", "DD MONTH YYYY", "2024-12-05 00:00:00"},
        {"05 Dec 2024", "DD MON YYYY", "ORA-01843: not a valid month"},
        {"2024-03-05", "YYYY-MM-DD \"x\"", "2024-03-05 00:00:00"},
        {"03/05/2024 01:30 PM", "MM/DD/YYYY HH:MI AM", "2024-03-05 13:30:00"},
        {"2024", "QQ", "ORA-01821: date format not recognized"},
        {"0000-01-01", "YYYY-MM-DD", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    };
    for (const auto& C : Casos) {
        SCOPED_TRACE(C.Texto);
        QString Obtido;
        try {
            Obtido = storedText(parseDate(QString::fromUtf8(C.Texto), QString::fromUtf8(C.Formato)));
        } catch (const ora::Error& E) {
            Obtido = E.text();
        }
        EXPECT_EQ(Obtido, QString::fromUtf8(C.Esperado));
    }
}

TEST(Valores, DatasEscritasComFormato)
{
    Moment M;
    M.year = 2024;
    M.month = 3;
    M.day = 5;
    M.hour = 14;
    M.minute = 7;
    M.second = 9;
    EXPECT_EQ(formatDate(M, QString()), QStringLiteral("05/03/24"));
    EXPECT_EQ(formatDate(M, QStringLiteral("DD/MM/YYYY HH24:MI:SS")), QStringLiteral("05/03/2024 14:07:09"));
    EXPECT_EQ(formatDate(M, QStringLiteral("HH:MI AM")), QStringLiteral("02:07 PM"));
    EXPECT_EQ(formatDate(M, QStringLiteral("fmDD \"de\" Month")), QStringLiteral("5 de Março"));
    EXPECT_EQ(formatDate(M, QStringLiteral("MON-Dy-DAY")), QStringLiteral("MAR-Ter-TERÇA-FEIRA  "));
    EXPECT_EQ(formatDate(M, QStringLiteral("DDD Q WW D")), QStringLiteral("065 1 10 3"));
    EXPECT_EQ(storedText(addMonths(parseDate(QStringLiteral("31/01/24"), QString()), 1)),
              QStringLiteral("2024-02-29 00:00:00"));
    EXPECT_EQ(storedText(fromDayNumber(dayNumber(M) + 0.5)), QStringLiteral("2024-03-06 02:07:09"));
    EXPECT_EQ(storedText(truncDate(M, QStringLiteral("MM"))), QStringLiteral("2024-03-01 00:00:00"));
    EXPECT_EQ(storedText(roundDate(M, QString())), QStringLiteral("2024-03-06 00:00:00"));
}

TEST(Valores, NumerosEscritosComFormato)
{
    struct {
        double Valor;
        const char* Formato;
        const char* Esperado;
    } Casos[] = {
        {1234.5, "9G999D99", " 1.234,50"},  {1234.5, "9999.99", " 1234.50"}, {-1234.5, "9999.99", "-1234.50"},
        {5, "000", " 005"},                  {12345, "999", "####"},          {0.5, "0.99", " 0.50"},
        {-7, "FM999", "-7"},                 {3.14159, "FM9.99", "3.14"},    {42, "S999", " +42"},
    };
    for (const auto& C : Casos) {
        SCOPED_TRACE(C.Formato);
        EXPECT_EQ(formatNumber(fromDouble(C.Valor), QString::fromUtf8(C.Formato)), QString::fromUtf8(C.Esperado));
    }
}

TEST(Valores, TamanhoEmBytesDoConjuntoDeCaracteres)
{
    EXPECT_EQ(byteLength(QStringLiteral("abc")), 3);
    EXPECT_EQ(byteLength(QStringLiteral("açaí")), 6);
    EXPECT_EQ(byteLength(QStringLiteral("–")), 3);
    EXPECT_EQ(byteLength(QString::fromUtf8("\xF0\x9F\x8D\x8E")), 4);
}

} // namespace
