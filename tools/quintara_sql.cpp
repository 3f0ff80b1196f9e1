// quintara-sql: the SQL shell of the embedded database, a small SQL*Plus.
//
//   quintara-sql [--create] ARQUIVO.db [ROTEIRO.sql]
//   quintara-sql --copy ARQUIVO.db COPIA.db
//   quintara-sql --restore COPIA.db ARQUIVO.db
//
// Runs the script (or standard input) statement by statement. A query prints
// a header of column names and one line per row, fields joined by '|'; other
// statements print nothing. Standard output carries only results, so it can be
// compared or piped; every complaint goes to standard error.
//
// Every statement is committed when it completes (autocommit): a ROLLBACK
// undoes nothing, and the shell says so on standard error.
//
// --copy and --restore are the safe copy and restore of a database, even
// while the program uses it (see ora::Database::copy and restore).
//
// Exit status: 0 done, 1 a statement or the database failed (nothing after it
// ran), 2 wrong usage.

#include "data/ora/Ora_Database.h"
#include "tools/Roteiro.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextStream>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// The program's own schema user, the one the update tool connects as.
const QString Usu_Ban = QStringLiteral("VERGALIA");
const QString Sen_Ban = QStringLiteral("VELUDOS");

const char* const Uso = "uso: quintara-sql [--create] ARQUIVO.db [ROTEIRO.sql]\n"
                        "     quintara-sql --copy ARQUIVO.db COPIA.db\n"
                        "     quintara-sql --restore COPIA.db ARQUIVO.db\n";

// A failure of the shell itself (file, script), not of a statement.
struct TFalha_Shell : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Escreve(FILE* Saida, const QString& Texto)
{
    const QByteArray Bytes = Texto.toUtf8();
    std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), Saida);
}

QString Campo(const QVariant& Valor)
{
    if (!Valor.isValid() || Valor.isNull())
        return QString();
    // a NUMBER prints as its exact decimal text: a full stop, no exponent
    if (Valor.metaType() == QMetaType::fromType<ora::Number>())
        return Valor.value<ora::Number>().decimal;
    switch (Valor.typeId()) {
    case QMetaType::QDateTime:
        return Valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return Valor.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    default:
        return Valor.toString();
    }
}

void Imprime(const ora::Result& Resultado)
{
    QString Saida = Resultado.columns.join('|') + '\n';
    for (const QList<QVariant>& Linha : Resultado.rows) {
        QStringList Campos;
        Campos.reserve(Linha.size());
        for (const QVariant& Valor : Linha)
            Campos.append(Campo(Valor));
        Saida += Campos.join('|') + '\n';
    }
    Escreve(stdout, Saida);
    std::fflush(stdout);
}

// The script, read as UTF-8 line by line and split into statements as it is
// read; a script in another encoding is refused rather than run with its
// accented letters replaced. `Cada_Comando` gets each statement; `Copia`,
// when given, gets every byte read.
class TRoteiro {
public:
    TRoteiro(QFileDevice& Arquivo, QString Nome) : Arquivo(Arquivo), Nome(std::move(Nome)) {}

    template <typename F>
    void Le(F&& Cada_Comando, QIODevice* Copia = nullptr)
    {
        QStringDecoder Decodificador(QStringDecoder::Utf8);
        TDivisor_Roteiro Divisor;
        TComando_Roteiro Comando;
        while (!Arquivo.atEnd()) {
            QByteArray Bytes = Arquivo.readLine();
            if (Bytes.isEmpty() && Arquivo.error() != QFileDevice::NoError)
                throw TFalha_Shell(QStringLiteral("não foi possível ler %1").arg(Nome).toStdString());
            if (Copia && Copia->write(Bytes) != Bytes.size())
                throw TFalha_Shell(QStringLiteral("não foi possível guardar %1 para lê-la: %2")
                                       .arg(Nome, Copia->errorString())
                                       .toStdString());
            if (Bytes.endsWith('\n'))
                Bytes.chop(1);
            const QString Linha = Decodificador(Bytes);
            if (Decodificador.hasError())
                throw TFalha_Shell(QStringLiteral("%1 não está em UTF-8").arg(Nome).toStdString());
            if (Divisor.Linha(Linha, Comando))
                Cada_Comando(Comando);
        }
        if (Divisor.Fim(Comando))
            Cada_Comando(Comando);
    }

private:
    QFileDevice& Arquivo;
    const QString Nome;
};

enum class TModo { Roteiro, Copia, Restaura };

struct TArgumentos {
    TModo Modo = TModo::Roteiro;
    bool Cria = false;
    QString Banco;
    QString Roteiro;   // empty: standard input; the second file of --copy and --restore
};

bool Le_Argumentos(const QStringList& Lista, TArgumentos& Args)
{
    QStringList Resto = Lista.mid(1);
    if (!Resto.isEmpty() && Resto.first() == QStringLiteral("--create")) {
        Args.Cria = true;
        Resto.removeFirst();
    } else if (!Resto.isEmpty() && (Resto.first() == QStringLiteral("--copy") || Resto.first() == QStringLiteral("--restore"))) {
        Args.Modo = Resto.first() == QStringLiteral("--copy") ? TModo::Copia : TModo::Restaura;
        Resto.removeFirst();
        if (Resto.size() != 2)
            return false;
    }
    if (Resto.isEmpty() || Resto.size() > 2)
        return false;
    for (const QString& Arg : Resto)
        if (Arg.isEmpty() || Arg.startsWith('-'))
            return false;
    Args.Banco = Resto.at(0);
    Args.Roteiro = Resto.value(1);
    return true;
}

// Removes a database file this run created, with SQLite's side files;
// answers whether there was one.
bool Remove_Banco(const QString& Caminho)
{
    const bool Havia = QFileInfo::exists(Caminho);
    for (const QString& Sufixo : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(Caminho + Sufixo);
    return Havia;
}

// Why the script's last statement never ends, and where.
QString Comando_Aberto(const TComando_Roteiro& Comando)
{
    QString Causa;
    switch (Comando.Aberto) {
    case TAberto::Texto: Causa = QStringLiteral("texto entre aspas (') aberto e nunca fechado"); break;
    case TAberto::Texto_Q: Causa = QStringLiteral("texto q'...' aberto e nunca fechado"); break;
    case TAberto::Identificador: Causa = QStringLiteral("nome entre aspas (\") aberto e nunca fechado"); break;
    case TAberto::Comentario: Causa = QStringLiteral("comentário /* aberto e nunca fechado"); break;
    default: Causa = QStringLiteral("comando sem ';' no fim do roteiro"); break;
    }
    return QStringLiteral("linha %1: %2; nada foi executado").arg(Comando.Linha_Aberto).arg(Causa);
}

// A ROLLBACK in autocommit: the person rehearsing a script must not believe
// the changes are gone.
bool E_Rollback(const QString& Comando)
{
    return Comando.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).compare(
               QStringLiteral("rollback"), Qt::CaseInsensitive) == 0;
}

int Copia_Ou_Restaura(const TArgumentos& Args)
{
    try {
        if (Args.Modo == TModo::Copia)
            ora::Database::copy(Args.Banco, Args.Roteiro);
        else
            ora::Database::restore(Args.Banco, Args.Roteiro);
        return 0;
    } catch (const ora::Error& Erro) {
        Escreve(stderr, Erro.text() + '\n');
        return 1;
    }
}

int Executa(const TArgumentos& Args)
{
    if (Args.Modo != TModo::Roteiro)
        return Copia_Ou_Restaura(Args);
    // The script is read twice, holding one statement at a time: first to
    // refuse, before anything runs, a script cut short (it would run its last
    // statement half written, a delete without its where clause) or not in
    // UTF-8; then to run it. Standard input is kept in a temporary file for
    // the second reading.
    QFile Entrada;
    const bool Aberto = Args.Roteiro.isEmpty() ? Entrada.open(stdin, QIODevice::ReadOnly)
                                               : (Entrada.setFileName(Args.Roteiro), Entrada.open(QIODevice::ReadOnly));
    const QString Nome = Args.Roteiro.isEmpty() ? QStringLiteral("entrada padrão") : Args.Roteiro;
    if (!Aberto)
        throw TFalha_Shell(QStringLiteral("não foi possível ler %1: %2").arg(Nome, Entrada.errorString()).toStdString());
    QTemporaryFile Guardada;
    if (Args.Roteiro.isEmpty() && !Guardada.open())
        throw TFalha_Shell(QStringLiteral("não foi possível guardar %1 para lê-la: %2")
                               .arg(Nome, Guardada.errorString())
                               .toStdString());
    TComando_Roteiro Ultimo;
    TRoteiro(Entrada, Nome).Le([&](const TComando_Roteiro& Comando) {
        if (!Comando.Terminado)
            Ultimo = Comando;
    }, Args.Roteiro.isEmpty() ? &Guardada : nullptr);
    if (!Ultimo.Terminado)
        throw TFalha_Shell(Comando_Aberto(Ultimo).toStdString());
    QFileDevice& Roteiro = Args.Roteiro.isEmpty() ? static_cast<QFileDevice&>(Guardada) : Entrada;
    if (!Roteiro.seek(0))
        throw TFalha_Shell(QStringLiteral("não foi possível reler %1").arg(Nome).toStdString());

    if (Args.Cria && QFileInfo::exists(Args.Banco))
        throw TFalha_Shell(QStringLiteral("%1 já existe; --create só cria um banco novo e não o substitui")
                               .arg(Args.Banco)
                               .toStdString());

    int Linha = 0;
    try {
        auto Banco = Args.Cria ? ora::Database::create(Args.Banco, Usu_Ban, Sen_Ban)
                               : ora::Database::open(Args.Banco, Usu_Ban, Sen_Ban);
        TRoteiro(Roteiro, Nome).Le([&](const TComando_Roteiro& Comando) {
            if (!Comando.Terminado)   // the file changed since it was checked
                throw TFalha_Shell(Comando_Aberto(Comando).toStdString());
            Linha = Comando.Linha;
            const ora::Result Resultado = Banco->execute(Comando.Texto);
            if (Resultado.isQuery)
                Imprime(Resultado);
            if (E_Rollback(Comando.Texto))
                Escreve(stderr, QStringLiteral("quintara-sql: linha %1: cada comando é gravado quando termina"
                                               " (autocommit); o rollback não desfez nada\n")
                                    .arg(Linha));
        });
        return 0;
    } catch (const std::exception& Erro) {   // ora::Error's what() is its "ORA-NNNNN: ..." text
        if (Linha > 0)
            Escreve(stderr, QStringLiteral("ERRO na linha %1:\n").arg(Linha));
        Escreve(stderr, QString::fromUtf8(Erro.what()) + '\n');
        // A database this run created and could not finish would pass for
        // a good one the next time; it goes.
        if (Args.Cria && Remove_Banco(Args.Banco))
            Escreve(stderr, QStringLiteral("%1 foi removido\n").arg(Args.Banco));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication Aplicacao(argc, argv);
    TArgumentos Args;
    if (!Le_Argumentos(Aplicacao.arguments(), Args)) {
        std::fputs(Uso, stderr);
        return 2;
    }
    try {
        return Executa(Args);
    } catch (const std::exception& Erro) {
        Escreve(stderr, QStringLiteral("quintara-sql: %1\n").arg(QString::fromUtf8(Erro.what())));
        return 1;
    }
}
