// The data module on an ODBC data source (Debian's SQLite ODBC driver): the
// same queries, fields and errors as on the embedded database, exact numbers
// and dates with their time of day, every statement committed as it runs.
#include "common/Excecao.h"
#include "data/Conexao_Odbc.h"
#include "data/Data_Module.h"
#include "tests/support/Fonte_Odbc.h"

#include <QSqlError>
#include <gtest/gtest.h>

namespace {

// The declared types are read twice: SQLite gives a column whose type names
// CHAR text storage, which keeps every digit written (its NUMERIC storage
// keeps 15), and the ODBC driver reads a type that begins with NUMERIC as a
// number, as Oracle's driver reads NUMBER. A TIMESTAMP is what Oracle's driver
// reports for a DATE.
const QString Esquema_Valores = QStringLiteral(R"(
create table VAL (COD numeric(3) not null primary key, NUM numeric_char(38), DTA timestamp, SO_DIA date,
  TXT varchar(40));
)");

QString Le(TFDQuery& Consulta, const QString& Select)
{
    Consulta.SQL.Clear();
    Consulta.SQL.Add(Select);
    Consulta.Open();
    return Consulta.Fields(0).AsString();
}

TEST(Odbc, DecimaisExatosEDatasComHoraIdaEVolta)
{
    Apoio::Fonte_Odbc Fonte({Esquema_Valores});
    const char* Numeros[] = {
        "12345678901234567.891",
        "-99999999999999999999999999999999999999",
        "0.000000000000000000000000000000000001",
        "1234567890.1234567890123",
        "-0.5",
    };
    QString Insercoes;
    int Cod = 0;
    for (const char* Numero : Numeros)
        Insercoes += QStringLiteral("insert into VAL (COD, NUM, DTA, SO_DIA, TXT) values (%1, '%2', "
                                    "'2024-03-05 14:07:09', '2024-03-05', 'Cera de carnaúba - 007,50 ÇÃÉº');\n")
                         .arg(++Cod)
                         .arg(QString::fromLatin1(Numero));
    Insercoes += QStringLiteral("insert into VAL (COD) values (99);\n");
    Fonte.Executa(Insercoes);

    Tdm Dm(Apoio::Fonte_Odbc::Config());
    TFDQuery& Q = Dm.fdqry_Funcao;
    Q.SQL.Add(QStringLiteral("select COD, NUM, DTA, SO_DIA, TXT from VAL order by COD"));
    Q.Open();
    ASSERT_EQ(Q.RecordCount(), int(std::size(Numeros)) + 1);
    for (const char* Numero : Numeros) {
        SCOPED_TRACE(Numero);
        EXPECT_EQ(Q.FieldByName(QStringLiteral("NUM")).AsDecimal(), QString::fromLatin1(Numero));
        EXPECT_EQ(Q.FieldByName(QStringLiteral("NUM")).AsString(), QString::fromLatin1(Numero));
        EXPECT_EQ(Q.FieldByName(QStringLiteral("DTA")).AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        EXPECT_EQ(Q.FieldByName(QStringLiteral("DTA")).AsString(), QStringLiteral("05/03/2024 14:07:09"));
        EXPECT_EQ(Q.FieldByName(QStringLiteral("SO_DIA")).AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        // A text column stays text, accents included, however much it looks like a number.
        EXPECT_EQ(Q.FieldByName(QStringLiteral("TXT")).AsString(), QStringLiteral("Cera de carnaúba - 007,50 ÇÃÉº"));
        Q.Next();
    }
    EXPECT_EQ(Q.FieldByName(QStringLiteral("COD")).AsInteger(), 99);
    for (const char* Nulo : {"NUM", "DTA", "SO_DIA", "TXT"}) {
        SCOPED_TRACE(Nulo);
        const TField Campo = Q.FieldByName(QString::fromLatin1(Nulo));
        EXPECT_TRUE(Campo.IsNull());
        EXPECT_EQ(Campo.AsString(), QString());
        EXPECT_FALSE(Campo.AsDateTime().isValid());
    }
}

TEST(Odbc, NumerosInteirosLidosComoNoBancoEmbutido)
{
    Apoio::Fonte_Odbc Fonte({Esquema_Valores, QStringLiteral("insert into VAL (COD, NUM) values (7, '-2147483648');\n")});
    Tdm Dm(Apoio::Fonte_Odbc::Config());
    TFDQuery& Q = Dm.fdqry_Funcao;
    Q.SQL.Add(QStringLiteral("select COD, NUM, COD * 3 as TRIPLO from VAL"));
    Q.Open();
    EXPECT_EQ(Q.FieldByName(QStringLiteral("COD")).Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(Q.FieldByName(QStringLiteral("COD")).AsInteger(), 7);
    EXPECT_EQ(Q.FieldByName(QStringLiteral("NUM")).AsInteger(), -2147483647 - 1);
    EXPECT_EQ(Q.FieldByName(QStringLiteral("NUM")).AsFloat(), -2147483648.0);
    EXPECT_EQ(Q.FieldByName(QStringLiteral("TRIPLO")).AsString(), QStringLiteral("21"));
}

// What the high-precision reading hands over, whatever the server's decimal
// separator, in the embedded database's shapes.
TEST(Odbc, ValoresDoDriverNaFormaDoBancoEmbutido)
{
    const QMetaType Numero(QMetaType::Double);
    const QMetaType Texto(QMetaType::QString);
    struct Caso {
        QVariant Lido;
        QMetaType Tipo;
        QVariant Esperado;
    } Casos[] = {
        {QVariant(QStringLiteral("12")), Numero, QVariant(qlonglong(12))},
        {QVariant(QStringLiteral("-12.50")), Numero, QVariant(QStringLiteral("-12.5"))},
        {QVariant(QStringLiteral("1,25")), Numero, QVariant(QStringLiteral("1.25"))},
        {QVariant(QStringLiteral(",5")), Numero, QVariant(QStringLiteral("0.5"))},
        {QVariant(QStringLiteral("1.0E+25")), Numero, QVariant(QStringLiteral("10000000000000000000000000"))},
        {QVariant(QStringLiteral("99999999999999999999")), Numero, QVariant(QStringLiteral("99999999999999999999"))},
        {QVariant(QStringLiteral("1,25")), Texto, QVariant(QStringLiteral("1,25"))},
        {QVariant(QStringLiteral("n/d")), Numero, QVariant(QStringLiteral("n/d"))},
        {QVariant(QMetaType(QMetaType::QString)), Numero, QVariant()},
        {QVariant(QMetaType(QMetaType::QDateTime)), QMetaType(QMetaType::QDateTime), QVariant()},
        {QVariant(QDate(2024, 2, 29)), QMetaType(QMetaType::QDate), QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)))},
        {QVariant(short(-3)), QMetaType(QMetaType::Short), QVariant(qlonglong(-3))},
        {QVariant(2.5), Numero, QVariant(2.5)},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Lido.toString().toStdString());
        const QVariant Valor = Valor_Do_Campo(C.Lido, C.Tipo);
        EXPECT_EQ(Valor.typeId(), C.Esperado.typeId());
        EXPECT_EQ(Valor, C.Esperado);
    }
}

TEST(Odbc, CadaComandoGravadoAoTerminar)
{
    Apoio::Fonte_Odbc Fonte({Esquema_Valores});
    Tdm Programa(Apoio::Fonte_Odbc::Config());
    Tdm Outro(Apoio::Fonte_Odbc::Config());
    TFDQuery& Q = Programa.fdqry_Atualiza;
    Q.SQL.Add(QStringLiteral("insert into VAL (COD, TXT) values (1, 'um')"));
    Q.ExecSQL();
    EXPECT_EQ(Q.RowsAffected(), 1);
    // Another connection sees it while the program's stays open.
    EXPECT_EQ(Le(Outro.fdqry_Funcao, QStringLiteral("select TXT from VAL where COD = 1")), QStringLiteral("um"));

    // A statement that fails leaves the ones before it in place.
    Q.SQL.Clear();
    Q.SQL.Add(QStringLiteral("insert into VAL (COD, TXT) values (1, 'repetido')"));
    EXPECT_THROW(Q.ExecSQL(), EDatabaseError);
    Q.SQL.Clear();
    Q.SQL.Add(QStringLiteral("update VAL set TXT = 'dois' where COD = 1"));
    Q.ExecSQL();
    EXPECT_EQ(Le(Outro.fdqry_Funcao, QStringLiteral("select TXT from VAL where COD = 1")), QStringLiteral("dois"));
}

TEST(Odbc, ErroTrazAMensagemDoBanco)
{
    Apoio::Fonte_Odbc Fonte({Esquema_Valores});
    Tdm Dm(Apoio::Fonte_Odbc::Config());
    struct Caso {
        const char* Comando;
        bool Select;
        const char* Mensagem;
    } Casos[] = {
        {"select * from NAO_EXISTE", true, "no such table: NAO_EXISTE (1)"},
        {"insert into NAO_EXISTE values (1)", false, "no such table: NAO_EXISTE (1)"},
        {"insert into VAL (COD) values (null)", false, "NOT NULL constraint failed: VAL.COD (19)"},
        {"selec 1", true, "near \"selec\": syntax error (1)"},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Comando);
        TFDQuery& Q = C.Select ? Dm.fdqry_Funcao : Dm.fdqry_Atualiza;
        Q.SQL.Clear();
        Q.SQL.Add(QString::fromLatin1(C.Comando));
        try {
            C.Select ? Q.Open() : Q.ExecSQL();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& Erro) {
            EXPECT_EQ(Erro.Message, QString::fromLatin1(C.Mensagem));
        }
    }
}

// Each way of not reaching the data source fails the first statement with the
// driver manager's or the driver's own message.
TEST(Odbc, ConexaoRecusadaComAMensagemDoDriver)
{
    Apoio::Fonte_Odbc Fonte;
    TConfig_Conexao Sem_Lib = Apoio::Fonte_Odbc::Config();
    Sem_Lib.Fonte_Dados.clear();
    Sem_Lib.Texto_Conexao = QStringLiteral("DRIVER=Inexistente;Database=x.db");
    struct Caso {
        TConfig_Conexao Config;
        const char* Mensagem;
    } Casos[] = {
        {Apoio::Fonte_Odbc::Config(QStringLiteral("NAO_EXISTE")),
         "Data source name not found and no default driver specified"},
        {Apoio::Fonte_Odbc::Config(QStringLiteral("SEM_DRIVER")), "Can't open lib"},
        {Apoio::Fonte_Odbc::Config(QStringLiteral("SEM_ARQUIVO")), "connect failed"},
        {Sem_Lib, "Can't open lib 'Inexistente'"},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Mensagem);
        Tdm Dm(C.Config);
        Dm.fdqry_Funcao.SQL.Add(QStringLiteral("select 1 from VAL"));
        try {
            Dm.fdqry_Funcao.Open();
            ADD_FAILURE() << "connected";
        } catch (const EDatabaseError& Erro) {
            EXPECT_TRUE(Erro.Message.contains(QString::fromLatin1(C.Mensagem))) << Erro.Message.toStdString();
            EXPECT_FALSE(Erro.Message.startsWith(u'[')) << Erro.Message.toStdString();
        }
        EXPECT_FALSE(Dm.FDConnection.Connected());
    }
}

TEST(Odbc, TextoDeConexaoComODriver)
{
    Apoio::Fonte_Odbc Fonte({Esquema_Valores, QStringLiteral("insert into VAL (COD, TXT) values (5, 'cinco');\n")});
    TConfig_Conexao Config;
    Config.Motor = TMotor_Conexao::ODBC;
    Config.Texto_Conexao = Apoio::Fonte_Odbc::Texto_Conexao(Fonte.Arquivo());
    Config.Senha = QStringLiteral("com;ponto e vírgula}");
    Tdm Dm(Config);
    EXPECT_EQ(Le(Dm.fdqry_Funcao, QStringLiteral("select TXT from VAL")), QStringLiteral("cinco"));
}

// A user or password never ends its attribute of the connection string early,
// nor adds one.
TEST(Odbc, UsuarioESenhaNaoMudamOTextoDeConexao)
{
    for (const char* Senha : {"VELUDOS", "a;DRIVER=outro", "{x}", "}", "a}};PWD=b", " lado ", "ç=ã", ""}) {
        SCOPED_TRACE(Senha);
        const QString Valor = QString::fromUtf8(Senha);
        const QString Texto = QStringLiteral("DSN=QUINTARA;UID=") + Valor_Odbc(Valor) + QStringLiteral(";PWD=") +
                              Valor_Odbc(Valor);
        EXPECT_EQ(Palavras_Chave_Odbc(Texto),
                  QStringList({QStringLiteral("DSN"), QStringLiteral("UID"), QStringLiteral("PWD")}));
    }
    EXPECT_EQ(Valor_Odbc(QStringLiteral("VELUDOS")), QStringLiteral("VELUDOS"));
    EXPECT_EQ(Valor_Odbc(QStringLiteral("a;b}")), QStringLiteral("{a;b}}}"));
}

TEST(Odbc, MensagemDoBancoSemAsEtiquetasDoOdbc)
{
    struct Caso {
        const char* Banco;
        const char* Driver;
        const char* Mensagem;
    } Casos[] = {
        {"[Oracle][ODBC][Ora]ORA-00942: table or view does not exist\n", "QODBC: Unable to execute statement",
         "ORA-00942: table or view does not exist"},
        {"[Oracle][ODBC][Ora]ORA-01017: invalid username/password; logon denied", "",
         "ORA-01017: invalid username/password; logon denied"},
        {"[unixODBC][Driver Manager]Data source name not found and no default driver specified", "",
         "Data source name not found and no default driver specified"},
        {"ORA-00001: unique constraint (VERGALIA.CST_A_PK) violated", "", "ORA-00001: unique constraint (VERGALIA.CST_A_PK) violated"},
        {"", "QODBC: Unable to connect", "QODBC: Unable to connect"},
        {"[SQLite]near \"[x]\": syntax error (1)", "", "near \"[x]\": syntax error (1)"},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Banco);
        EXPECT_EQ(Mensagem_Do_Banco(QSqlError(QString::fromLatin1(C.Driver), QString::fromLatin1(C.Banco))),
                  QString::fromLatin1(C.Mensagem));
    }
}

} // namespace
