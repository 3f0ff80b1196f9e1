// Texts to integers and moments to texts, as the forms and the start-up use them.
#include "common/Conversoes.h"
#include "common/Excecao.h"
#include "common/Globais.h"

#include <gtest/gtest.h>
#include <optional>

TEST(StrToInt, SoDigitosComSinalOpcionalEBrancosAntes)
{
    const struct {
        const char* Texto;
        std::optional<qint32> Valor;
    } Casos[] = {
        {"14", 14},
        {"0", 0},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"  14", 14},            // blanks before the number are skipped
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"14 ", std::nullopt},   // nothing may follow the digits
        {"1 4", std::nullopt},
        {"\t14", std::nullopt},
        {"14\r\n", std::nullopt},
        {"\n14", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x1A", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"١٤", std::nullopt},    // digits of another script
    };
    for (const auto& Caso : Casos) {
        const QString Texto = QString::fromUtf8(Caso.Texto);
        if (Caso.Valor) {
            EXPECT_EQ(StrToInt(Texto), *Caso.Valor) << Caso.Texto;
            continue;
        }
        try {
            StrToInt(Texto);
            ADD_FAILURE() << "accepted '" << Caso.Texto << "'";
        } catch (const EConvertError& Erro) {
            EXPECT_EQ(Erro.Message, QStringLiteral("'%1' is not a valid integer value").arg(Texto));
        }
    }
}

// Before the start-up sets the ERP's format the system's own shows (pt_BR
// in the tests); a moment at exactly midnight shows its date alone.
TEST(DateTimeToStr, ComoAGradeMostraDataEHora)
{
    Reinicia_Globais();
    const QDateTime Tarde(QDate(2026, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(DateTimeToStr(Tarde), QStringLiteral("05/03/2026 14:07:09"));
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2026"));
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 3, 5), QTime(0, 0, 1))), QStringLiteral("05/03/2026 00:00:01"));
    EXPECT_EQ(DateTimeToStr(QDateTime()), QString());

    ShortDateFormat = ShortDateFormat_ERP;
    EXPECT_EQ(DateTimeToStr(Tarde), QStringLiteral("05/03/26 14:07:09"));
    Reinicia_Globais();
}
