#include "data/Data_Module.h"

#include "data/Conexao_Odbc.h"
#include "data/Ora_Driver.h"
#include "platform/Plataforma.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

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
        Texto = QString::number(Valor.toDouble(), 'g', 15);
        break;
    default:
        Texto = Valor.toString().trimmed();
        break;
    }
    static const QRegularExpression Numero(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([-+]?\\d{1,4}))?$"));
    const QRegularExpressionMatch M = Numero.match(Texto);
    if (!M.hasMatch() || (M.captured(2).isEmpty() && M.captured(3).isEmpty()))
        throw EConvertError(QStringLiteral("'%1' is not a valid decimal value").arg(Valor.toString()));
    // All digits, and where the point goes among them.
    QString Digitos = M.captured(2) + M.captured(3);
    qsizetype Ponto = M.captured(2).size() + M.captured(4).toInt();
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
    QString Saida = (M.captured(1) == QStringLiteral("-") && !Zero) ? QStringLiteral("-") : QString();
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
