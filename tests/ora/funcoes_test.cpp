// The SQL functions: the table that names them all holds together (each row
// usable by the compiler and by the registration), every function answers
// by its row (arity, refusal), and the functions no other test calls give
// Oracle's results, each through its row's conversions.

#include "data/ora/Function_Table.h"
#include "tests/ora/Banco_Ora.h"

#include <QSet>
#include <cstring>

using Apoio::Banco_Ora;

namespace {

class Funcoes : public Banco_Ora {};

// How many arguments a row passes to its SQLite function for a call of `n`.
int Passados(const ora::SqlFunction& F, int n)
{
    int Passa = 0;
    const int Letras = int(std::strlen(F.args));
    for (int i = 0; i < n; ++i)
        if (F.args[std::min(i, Letras - 1)] != 'x')
            ++Passa;
    if (F.omitted)
        Passa += F.maxArgs - n;
    if (F.appended)
        ++Passa;
    return Passa;
}

TEST(Tabela_Funcoes, CadaLinhaServeAoCompiladorEAoRegistro)
{
    const auto Tabela = ora::functionTable();
    QSet<QString> Nomes;
    for (size_t i = 0; i < Tabela.size(); ++i) {
        const ora::SqlFunction& F = Tabela[i];
        const QString Nome = F.name ? QString::fromLatin1(F.name) : QString::fromLatin1(F.sqlite);
        SCOPED_TRACE(Nome.toStdString());
        if (F.form == ora::Form::Helper) {
            EXPECT_EQ(F.name, nullptr);
            EXPECT_NE(F.body, nullptr);
        } else {
            ASSERT_NE(F.name, nullptr);
            EXPECT_EQ(Nome, Nome.toUpper());
            // one row per name, but for the pair that splits on the first argument's type
            const bool Par = i > 0 && Tabela[i - 1].forFirst != ora::Operand::Any;
            EXPECT_TRUE(Par || !Nomes.contains(Nome));
            Nomes.insert(Nome);
            EXPECT_EQ(ora::findFunction(Nome), Par ? &Tabela[i - 1] : &F);
        }
        if (F.form == ora::Form::Refused)
            continue;
        EXPECT_LE(F.minArgs, F.maxArgs);
        if (F.forFirst != ora::Operand::Any) {
            ASSERT_LT(i + 1, Tabela.size());
            const ora::SqlFunction& Outra = Tabela[i + 1];
            EXPECT_STREQ(Outra.name, F.name);
            EXPECT_EQ(Outra.forFirst, ora::Operand::Any);
            EXPECT_EQ(Outra.form, F.form);
            EXPECT_EQ(Outra.minArgs, F.minArgs);
            EXPECT_EQ(Outra.maxArgs, F.maxArgs);
        }
        if (F.form == ora::Form::Plain || F.form == ora::Form::Group) {
            ASSERT_NE(F.sqlite, nullptr);
            ASSERT_GT(std::strlen(F.args), 0u);
            for (const char* Letra = F.args; *Letra; ++Letra)
                EXPECT_NE(std::strchr("NTDSRnx", *Letra), nullptr) << "letra " << *Letra;
            // the SQLite function takes every count of arguments a call passes it
            if (F.sqliteArgs >= 0) {
                for (int n = F.minArgs; n <= F.maxArgs; ++n)
                    EXPECT_EQ(Passados(F, n), F.sqliteArgs) << n << " argumentos";
            }
        }
        if (F.final) {
            EXPECT_NE(F.body, nullptr);
        }
        // rows sharing a SQLite function of the engine agree on it
        if (!F.body)
            continue;
        for (size_t j = 0; j < i; ++j) {
            if (Tabela[j].body && std::strcmp(Tabela[j].sqlite, F.sqlite) == 0) {
                EXPECT_EQ(Tabela[j].body, F.body);
                EXPECT_EQ(Tabela[j].final, F.final);
                EXPECT_EQ(Tabela[j].sqliteArgs, F.sqliteArgs);
            }
        }
    }
    EXPECT_TRUE(ora::isGroupFunction(QStringLiteral("COUNT")));
    EXPECT_FALSE(ora::isGroupFunction(QStringLiteral("UPPER")));
    EXPECT_EQ(ora::findFunction(QStringLiteral("ora_num")), nullptr);
}

// Every function of the table, called with one argument too few and one too
// many, refused as Oracle refuses it; the refused ones and unknown names
// likewise. A call of no argument once read past the end of the arguments.
TEST_F(Funcoes, CadaFuncaoRecusaAsChamadasForaDaSuaAridade)
{
    auto Chamada = [](const char* Nome, int n) {
        QStringList Argumentos;
        for (int i = 0; i < n; ++i)
            Argumentos.append(QStringLiteral("1"));
        return QStringLiteral("select %1(%2) from dual").arg(QLatin1String(Nome), Argumentos.join(u','));
    };
    const QString Aridade = QStringLiteral("ORA-00909: invalid number of arguments");
    int Conferidas = 0;
    for (const ora::SqlFunction& F : ora::functionTable()) {
        if (!F.name || F.form == ora::Form::Cast)
            continue;   // CAST(x AS type) has a grammar of its own
        SCOPED_TRACE(F.name);
        if (F.form == ora::Form::Refused) {
            EXPECT_EQ(Roda(Chamada(F.name, 1)), QStringLiteral("ORA-03001: unimplemented feature"));
            continue;
        }
        if (F.minArgs > 0) {
            EXPECT_EQ(Roda(Chamada(F.name, F.minArgs - 1)), Aridade);
        }
        EXPECT_EQ(Roda(Chamada(F.name, F.maxArgs + 1)), Aridade);
        ++Conferidas;
    }
    EXPECT_GT(Conferidas, 40);
    Confere({
        {"select trim_leading() from dual", "ORA-00909: invalid number of arguments"},
        {"select sen(1) from dual", "ORA-00904: \"SEN\": invalid identifier"},
        {"select sum(*) from dual", "ORA-00936: missing expression"},
        {"select upper(count(*)) X from dual", "X\n1"},
        {"select 1 from dual where upper(count(*)) = '1'", "ORA-00934: group function is not allowed here"},
    });
}

TEST_F(Funcoes, ResultadosDoOracle)
{
    Confere({
        // texts
        {"select lengthb('maçã') A, lengthb(12.5) B, lengthb(null) C from dual", "A|B|C\n6|4|"},
        {"select ltrim('xxabcxx', 'x') A, rtrim('xxabcxx', 'x') B, ltrim('  a  ') || '|' C,"
         " rtrim('  a  ') || '|' D, ltrim(1001, 1) E from dual",
         "A|B|C|D|E\nabcxx|xxabc|a  ||  a||001"},
        {"select trim(leading 'x' from 'xxaxx') A, trim(trailing 'x' from 'xxaxx') B, trim('x' from 'xxaxx') C,"
         " trim(both ' ' from '  a  ') D, trim('  a  ') E, trim(0 from 1200) F from dual",
         "A|B|C|D|E|F\naxx|xxa|a|a|a|12"},
        {"select rpad('ab', 5, '*') A, lpad('ab', 5, '*') B, rpad('abc', 2) C, rpad(7, '3') D from dual",
         "A|B|C|D\nab***|***ab|ab|7  "},
        {"select translate('abcab', 'ab', 'x') A, translate(12321, 21, 9) B from dual", "A|B\nxcx|939"},
        {"select concat('a', 1) A, concat(null, null) B, concat(date '2024-03-05', '!') C from dual",
         "A|B|C\na1||05/03/24!"},
        {"select chr(65) A, chr('97') B, ascii('a') C, ascii(5) D, ascii(null) E from dual", "A|B|C|D|E\nA|a|97|53|"},
        {"select chr(date '2024-01-01') from dual", "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        // conversions
        {"select to_date('05/03/2024', 'DD/MM/YYYY', 'NLS_DATE_LANGUAGE = AMERICAN') A from dual",
         "A\n2024-03-05 00:00:00"},
        {"select to_number('12,5') + 1 A, to_number(7) B from dual", "A|B\n13.5|7"},
        {"select to_number(date '2024-01-01') from dual", "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"select to_number(date '2024-01-01', NADA) from dual", "ORA-00904: \"NADA\": invalid identifier"},
        {"select cast('12,50' as number) A, cast(5 as varchar2) || '!' B, cast('05/03/24' as date) C from dual",
         "A|B|C\n12.5|5!|2024-03-05 00:00:00"},
        {"select cast(date '2024-01-01' as integer) from dual",
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"select cast(1 as blob) from dual", "ORA-00902: invalid datatype"},
        // numbers and dates: TRUNC and ROUND by the first argument's type
        {"select round(date '2024-03-16', 'MM') A, trunc(date '2024-03-16', 'MM') B, round(2.5) C, trunc(-2.7) D,"
         " trunc('2,77', '1') E from dual",
         "A|B|C|D|E\n2024-04-01 00:00:00|2024-03-01 00:00:00|3|-2|2.7"},
        {"select sqrt(16) A, ln(1) B, exp(0) C, sqrt('2,25') D from dual", "A|B|C|D\n4|0|1|1.5"},
        {"select months_between(date '2024-03-31', date '2024-02-29') A,"
         " months_between(date '2024-03-01', date '2024-02-01') B, months_between('01/02/24', '01/03/24') C from dual",
         "A|B|C\n1|1|-1"},
        {"select add_months(1, 1) from dual", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        // the type of the first argument (GREATEST, LEAST) or of the first known one (NVL, COALESCE)
        {"select greatest(1, '2') A, greatest('10', 9) B, least(3) C, coalesce(null, 'a') D, nvl(null, 3) + 1 E,"
         " nvl('x', 2) F from dual",
         "A|B|C|D|E|F\n2|9|3|a|4|x"},
        {"select greatest(date '2024-01-01', 1) from dual",
         "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
    });
}

} // namespace
