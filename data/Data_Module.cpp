#include "data/Data_Module.h"

#include "data/Conexao_Odbc.h"
#include "data/Ora_Driver.h"
#include "platform/Plataforma.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <charconv>

Tdm* dm = nullptr;

QString Arquivo_Banco(const QString& Nome_Banco)
{
    return plataforma::Plataforma().Pasta_Programa() + Nome_Banco + QStringLiteral(".db");
}

// ---------------------------------------------------------------- connection

TFDConnection::TFDConnection()
{
    static std::atomic<int> Contador{0};
    Nome_Conexao = QStringLiteral("FDConnection_%1").arg(++Contador);
}

TFDConnection::~TFDConnection()
{
    Close();
    Db = QSqlDatabase();
    if (QSqlDatabase::contains(Nome_Conexao))
        QSqlDatabase::removeDatabase(Nome_Conexao);
}

QString TFDConnection::Param(const QString& Nome) const
{
    const QString Prefixo = Nome + '=';
    for (const QString& Par : Params)
        if (Par.startsWith(Prefixo, Qt::CaseInsensitive))
            return Par.mid(Prefixo.size());
    return QString();
}

bool TFDConnection::Connected() const
{
    return Db.isValid() && Db.isOpen();
}

void TFDConnection::Open()
{
    if (Connected())
        return;
    const QString Driver = Param(QStringLiteral("DriverID"));
    if (Driver.compare(QStringLiteral("Ora"), Qt::CaseInsensitive) == 0) {
        if (!Db.isValid())
            Db = QSqlDatabase::addDatabase(new TOra_Driver, Nome_Conexao);
        Db.setDatabaseName(Arquivo_Banco(Param(QStringLiteral("Database"))));
        Db.setUserName(Param(QStringLiteral("User_Name")));
        Db.setPassword(Param(QStringLiteral("Password")));
    } else if (Driver.compare(QStringLiteral("ODBC"), Qt::CaseInsensitive) == 0) {
        if (!Db.isValid())
            Db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), Nome_Conexao);
        if (!Db.isValid())
            throw EDatabaseError(QStringLiteral("O driver QODBC do Qt não está instalado"));
        Caracteres_Do_Driver_Em_Utf8();
        // Numbers come as the server's own decimal text, never as binary doubles.
        Db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        // QODBC reads a name as a data source and a text that names a DRIVER as
        // a whole connection string; it appends user and password as they are.
        const QString Fonte = Param(QStringLiteral("DataSource"));
        Db.setDatabaseName(Fonte.isEmpty() ? Param(QStringLiteral("ODBCAdvanced")) : Fonte);
        Db.setUserName(Valor_Odbc(Param(QStringLiteral("User_Name"))));
        Db.setPassword(Valor_Odbc(Param(QStringLiteral("Password"))));
    } else {
        throw EDatabaseError(QStringLiteral("[FireDAC][Comp][Clnt]-340. Driver ID [%1] is not defined.").arg(Driver));
    }
    if (!Db.open())
        throw EDatabaseError(Mensagem_Do_Banco(Db.lastError()));
}

void TFDConnection::Close()
{
    if (Db.isValid())
        Db.close();
}

QSqlDatabase& TFDConnection::Banco()
{
    Open();
    return Db;
}

// --------------------------------------------------------------------- field

namespace {

// A NUMBER the driver hands out with every digit (see Ora_Database.h).
bool E_Numero_Exato(const QVariant& Valor)
{
    return Valor.metaType() == QMetaType::fromType<ora::Number>();
}

double Em_Double(const QVariant& Valor)
{
    return E_Numero_Exato(Valor) ? Valor.value<ora::Number>().toDouble() : Valor.toDouble();
}

} // namespace

bool TField::IsNull() const
{
    return !Valor.isValid() || Valor.isNull();
}

QString TField::AsString() const
{
    if (IsNull())
        return QString();
    if (Valor.typeId() == QMetaType::QDateTime)
        return Valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (Valor.typeId() == QMetaType::Double || E_Numero_Exato(Valor))
        return QString::number(Em_Double(Valor), 'g', 15);
    return Valor.toString();
}

int TField::AsInteger() const
{
    if (IsNull())
        return 0;
    bool Ok = false;
    int Numero = 0;
    if (Valor.typeId() == QMetaType::Double || E_Numero_Exato(Valor)) {
        const double D = Em_Double(Valor);
        Ok = D >= -2147483648.0 && D <= 2147483647.0;
        Numero = int(D);
    } else {
        Numero = Valor.toString().trimmed().toInt(&Ok);
    }
    if (!Ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Valor.toString()));
    return Numero;
}

double TField::AsFloat() const
{
    if (IsNull())
        return 0.0;
    if (E_Numero_Exato(Valor))
        return Em_Double(Valor);
    bool Ok = false;
    const double Numero = Valor.typeId() == QMetaType::QString ? Valor.toString().trimmed().toDouble(&Ok)
                                                               : Valor.toDouble(&Ok);
    if (!Ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Valor.toString()));
    return Numero;
}

namespace {

// "%.15g" of the value: std::to_chars, far cheaper than QString::number for
// the many values a report reads.
QString Texto_Do_Double(double Valor)
{
    char Buffer[32];
    const auto Fim = std::to_chars(Buffer, Buffer + sizeof Buffer, Valor, std::chars_format::general, 15).ptr;
    return QString::fromLatin1(Buffer, Fim - Buffer);
}

// A number's text taken apart: [+-]digits[.digits][(e|E)[+-]digits],
// with digits on at least one side of the point and at most four in the
// exponent. Read by hand: a report reads this for every value it sums.
struct TPartes_Numero {
    bool Negativo = false;
    QStringView Inteira, Fracao;
    int Expoente = 0;
};

bool Separa_Numero(QStringView Texto, TPartes_Numero& P)
{
    qsizetype I = 0;
    const auto Sinal = [&] {
        const bool Menos = I < Texto.size() && Texto[I] == u'-';
        if (I < Texto.size() && (Texto[I] == u'-' || Texto[I] == u'+'))
            ++I;
        return Menos;
    };
    const auto Digitos = [&] {
        const qsizetype Inicio = I;
        while (I < Texto.size() && Texto[I] >= u'0' && Texto[I] <= u'9')
            ++I;
        return Texto.mid(Inicio, I - Inicio);
    };
    P.Negativo = Sinal();
    P.Inteira = Digitos();
    if (I < Texto.size() && Texto[I] == u'.') {
        ++I;
        P.Fracao = Digitos();
    }
    if (P.Inteira.isEmpty() && P.Fracao.isEmpty())
        return false;
    if (I < Texto.size() && (Texto[I] == u'e' || Texto[I] == u'E')) {
        ++I;
        const bool Menos = Sinal();
        const QStringView Expoente = Digitos();
        if (Expoente.isEmpty() || Expoente.size() > 4)
            return false;
        P.Expoente = Menos ? -Expoente.toInt() : Expoente.toInt();
    }
    return I == Texto.size();
}

} // namespace

QString TField::AsDecimal() const
{
    if (IsNull())
        return QStringLiteral("0");
    if (E_Numero_Exato(Valor))
        return Valor.value<ora::Number>().decimal;
    QString Texto;
    switch (Valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Valor.toString();
    case QMetaType::Double:
        // The driver's binary values came from decimals of at most 15
        // significant digits, which this text gives back unchanged.
        Texto = Texto_Do_Double(Valor.toDouble());
        break;
    default:
        Texto = Valor.toString().trimmed();
        break;
    }
    TPartes_Numero P;
    if (!Separa_Numero(Texto, P))
        throw EConvertError(QStringLiteral("'%1' is not a valid decimal value").arg(Valor.toString()));
    // All digits, and where the point goes among them.
    QString Digitos = P.Inteira.toString() + P.Fracao.toString();
    qsizetype Ponto = P.Inteira.size() + P.Expoente;
    if (Ponto < 0) {
        Digitos.prepend(QString(-Ponto, u'0'));
        Ponto = 0;
    }
    if (Ponto > Digitos.size())
        Digitos.append(QString(Ponto - Digitos.size(), u'0'));
    QString Inteira = Digitos.left(Ponto);
    QString Fracao = Digitos.mid(Ponto);
    while (Inteira.size() > 1 && Inteira.front() == u'0')
        Inteira.remove(0, 1);
    if (Inteira.isEmpty())
        Inteira = QStringLiteral("0");
    while (!Fracao.isEmpty() && Fracao.back() == u'0')
        Fracao.chop(1);
    const bool Zero = Inteira == QStringLiteral("0") && Fracao.isEmpty();
    QString Saida = (P.Negativo && !Zero) ? QStringLiteral("-") : QString();
    Saida += Inteira;
    if (!Fracao.isEmpty())
        Saida += u'.' + Fracao;
    return Saida;
}

QDateTime TField::AsDateTime() const
{
    if (IsNull())
        return QDateTime();
    if (Valor.typeId() == QMetaType::QDateTime)
        return Valor.toDateTime();
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(Valor.toString()));
}

// --------------------------------------------------------------------- query

TFDQuery::TFDQuery(QString Nome, TFDConnection& Conexao_) : Name(std::move(Nome)), Conexao(Conexao_) {}

void TFDQuery::Close()
{
    Aberta = false;
    Colunas.clear();
    Linhas.clear();
    Posicao = 0;
}

template <class TRoda>
void TFDQuery::Executa(bool Devolve_Linhas, TRoda Roda)
{
    TComando_Executado Comando;
    Comando.Consulta = Name;
    Comando.Texto = SQL.Text();
    Comando.Devolve_Linhas = Devolve_Linhas;
    if (Conexao.Ao_Executar)
        Conexao.Ao_Executar(Name, Comando.Texto);
    QElapsedTimer Relogio;
    try {
        QSqlQuery Consulta(Conexao.Banco());
        Relogio.start();
        Comando.Linhas = Roda(Consulta, Comando.Texto);
    } catch (const std::exception& Erro) {
        Comando.Nanossegundos = Relogio.isValid() ? Relogio.nsecsElapsed() : 0;
        Comando.Erro = Mensagem_Da_Excecao(Erro);
        if (Conexao.Apos_Executar)
            Conexao.Apos_Executar(Comando);
        throw;
    }
    Comando.Nanossegundos = Relogio.nsecsElapsed();
    if (Conexao.Apos_Executar)
        Conexao.Apos_Executar(Comando);
}

void TFDQuery::Open()
{
    Close();
    Executa(true, [this](QSqlQuery& Consulta, const QString& Texto) {
        Consulta.setForwardOnly(true);
        if (!Consulta.exec(Texto))
            throw EDatabaseError(Mensagem_Do_Banco(Consulta.lastError()));
        if (!Consulta.isSelect())
            throw EDatabaseError(QStringLiteral("%1: o comando não devolve linhas; use ExecSQL").arg(Name));
        const QSqlRecord Registro = Consulta.record();
        for (int I = 0; I < Registro.count(); ++I)
            Colunas.append(Registro.fieldName(I));
        while (Consulta.next()) {
            QList<QVariant> Linha;
            Linha.reserve(Colunas.size());
            for (int I = 0; I < Colunas.size(); ++I)
                Linha.append(Valor_Do_Campo(Consulta.value(I), Registro.field(I).metaType()));
            Linhas.append(std::move(Linha));
        }
        Aberta = true;
        return int(Linhas.size());
    });
}

void TFDQuery::ExecSQL()
{
    Close();
    Executa(false, [this](QSqlQuery& Consulta, const QString& Texto) {
        if (!Consulta.exec(Texto))
            throw EDatabaseError(Mensagem_Do_Banco(Consulta.lastError()));
        Afetadas = Consulta.numRowsAffected();
        return Afetadas;
    });
}

bool TFDQuery::Eof() const
{
    return Posicao >= Linhas.size();
}

void TFDQuery::First()
{
    Posicao = 0;
}

void TFDQuery::Next()
{
    if (Posicao < Linhas.size())
        ++Posicao;
}

TField TFDQuery::FieldByName(const QString& Nome) const
{
    for (int I = 0; I < Colunas.size(); ++I)
        if (Colunas.at(I).compare(Nome, Qt::CaseInsensitive) == 0)
            return Fields(I);
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name, Nome));
}

TField TFDQuery::Fields(int Indice) const
{
    if (Indice < 0 || Indice >= Colunas.size())
        throw EDatabaseError(QStringLiteral("%1: field index %2 out of range").arg(Name).arg(Indice));
    // Past the last row (or on an empty result) every field reads as null.
    const QVariant Valor = Posicao < Linhas.size() ? Linhas.at(Posicao).at(Indice) : QVariant();
    return TField(Colunas.at(Indice), Valor);
}

// ----------------------------------------------------------------- data module

Tdm::Tdm(const TConfig_Conexao& Conexao)
    : fdqry_Temp(QStringLiteral("fdqry_Temp"), FDConnection),
      fdqry_Auxiliar(QStringLiteral("fdqry_Auxiliar"), FDConnection),
      fdqry_Atualiza(QStringLiteral("fdqry_Atualiza"), FDConnection),
      fdqry_Funcao(QStringLiteral("fdqry_Funcao"), FDConnection)
{
    DataModuleCreate(Conexao);
}

Tdm::~Tdm() = default;

void Tdm::DataModuleCreate(const TConfig_Conexao& Conexao)
{
    FDConnection.LoginPrompt = false;
    FDConnection.Params.clear();
    if (Conexao.Motor == TMotor_Conexao::ODBC) {
        FDConnection.Params.append(QStringLiteral("DriverID=ODBC"));
        if (!Conexao.Fonte_Dados.isEmpty())
            FDConnection.Params.append(QStringLiteral("DataSource=") + Conexao.Fonte_Dados);
        else
            FDConnection.Params.append(QStringLiteral("ODBCAdvanced=") + Conexao.Texto_Conexao);
    } else {
        FDConnection.Params.append(QStringLiteral("DriverID=Ora"));
        FDConnection.Params.append(QStringLiteral("Database=") + QStringLiteral("XE"));
    }
    FDConnection.Params.append(QStringLiteral("User_Name=") +
                               (Conexao.Usuario.isEmpty() ? QStringLiteral("VERGALIA") : Conexao.Usuario));
    FDConnection.Params.append(QStringLiteral("Password=") +
                               (Conexao.Senha.isEmpty() ? QStringLiteral("VELUDOS") : Conexao.Senha));
}
