// The statement stream of a full rebuild of the screen catalogue: the two
// clearing deletes, then per screen one insert, one branch query, per branch
// one administrator query and one grant insert per administrator. Five
// stock-keeping branches, ten administrators, 367 screens: 20 921 statements.
// Sent through the embedded Oracle-compatible database, and the same texts
// sent straight to SQLite on one connection with the same journal settings;
// beside them the whole of step 20 as the program runs it: the engine, the
// data module's queries and a console that gives the application its turn in
// every pass. BM_Catalogo_Razao sets the stream against its limit, the same
// translations prepared once and bound, side by side in one run.

#include "app/Diario.h"
#include "bench/Console_Bench.h"
#include "bench/Limite_Bench.h"
#include "bench/Principal_Bench.h"
#include "data/Data_Module.h"
#include "data/ora/Ora_Database.h"
#include "platform/Plataforma.h"
#include "update/Motor.h"
#include "update/Primitivas.h"
#include "update/Progresso.h"
#include "terminal/Console_Terminal.h"
#include "terminal/Terminal.h"
#include "update/Telas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kFiliais = 5;
constexpr int kAdministradores = 10;

QStringList Esquema(bool Oracle)
{
    const QString Numero = Oracle ? QStringLiteral("number") : QStringLiteral("integer");
    const QString Texto = Oracle ? QStringLiteral("varchar2") : QStringLiteral("text");
    const QString Flag = Oracle ? QStringLiteral("3 char") : QStringLiteral("3");
    QStringList Comandos{
        QStringLiteral("create table TEL (NUM %1(3) not null, NME %2(30) not null, DES %2(100),"
                       " constraint TEL_PK primary key (NUM))").arg(Numero, Texto),
        QStringLiteral("create table USU_ACE (FIL_COD %1(3) not null, USU_IDT %2(15) not null, TEL_NUM %1(3) not null,"
                       " constraint USU_ACE_PK primary key (FIL_COD, USU_IDT, TEL_NUM))").arg(Numero, Texto),
        QStringLiteral("create table USU (IDT %1(15) not null, ADM %1(%2), BLQ %1(%2), constraint USU_PK primary key (IDT))")
            .arg(Texto, Flag),
        QStringLiteral("create table FIL (COD %1(3) not null, NME %2(40), CTL_EST %2(%3), constraint FIL_PK primary key (COD))")
            .arg(Numero, Texto, Flag)};
    for (int F = 1; F <= kFiliais + 2; ++F)
        Comandos.append(QStringLiteral("insert into FIL values (%1, 'Filial %1', '%2')")
                            .arg(F)
                            .arg(F <= kFiliais ? QStringLiteral("Sim") : QStringLiteral("Não")));
    for (int U = 1; U <= kAdministradores + 5; ++U)
        Comandos.append(QStringLiteral("insert into USU values ('USU%1', '%2', '%3')")
                            .arg(U, 2, 10, QLatin1Char('0'))
                            .arg(U <= kAdministradores + 2 ? QStringLiteral("Sim") : QStringLiteral("Não"))
                            .arg(U > kAdministradores && U <= kAdministradores + 2 ? QStringLiteral("Sim")
                                                                                   : QStringLiteral("Não")));
    // a non-administrator's grants survive the rebuild
    Comandos.append(QStringLiteral("insert into USU_ACE values (1, 'USU15', 999)"));
    return Comandos;
}

// Runs one statement; a select's rows are read in full. Returns the rows as
// [column][value] texts so both paths do the same reading work.
class Caminho {
public:
    virtual ~Caminho() = default;
    virtual QList<QStringList> Roda(const QString& Comando) = 0;
};

class Caminho_Ora : public Caminho {
public:
    explicit Caminho_Ora(const QString& Arquivo)
        : Banco(ora::Database::create(Arquivo, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS")))
    {
    }
    QList<QStringList> Roda(const QString& Comando) override
    {
        const ora::Result R = Banco->execute(Comando);
        QList<QStringList> Linhas;
        for (const auto& Linha : R.rows) {
            QStringList Campos;
            for (const QVariant& V : Linha)
                Campos.append(V.toString());
            Linhas.append(Campos);
        }
        return Linhas;
    }

private:
    std::unique_ptr<ora::Database> Banco;
};

class Caminho_Sqlite : public Caminho {
public:
    explicit Caminho_Sqlite(const QString& Arquivo)
    {
        sqlite3_open(Arquivo.toUtf8().constData(), &Db);
        sqlite3_exec(Db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    }
    ~Caminho_Sqlite() override { sqlite3_close(Db); }
    QList<QStringList> Roda(const QString& Comando) override
    {
        const QByteArray Texto = Comando.toUtf8();
        sqlite3_stmt* S = nullptr;
        if (sqlite3_prepare_v2(Db, Texto.constData(), int(Texto.size()), &S, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(Db));
        QList<QStringList> Linhas;
        int Rc;
        while ((Rc = sqlite3_step(S)) == SQLITE_ROW) {
            QStringList Campos;
            for (int I = 0; I < sqlite3_column_count(S); ++I)
                Campos.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(S, I))));
            Linhas.append(Campos);
        }
        sqlite3_finalize(S);
        if (Rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(Db));
        return Linhas;
    }

private:
    sqlite3* Db = nullptr;
};

// The rebuild, statement by statement, as the step sends it.
qint64 Reconstroi(Caminho& C)
{
    qint64 Comandos = 2;
    C.Roda(QStringLiteral("delete from USU_ACE where USU_IDT = (select IDT from USU where IDT = USU_ACE.USU_IDT and ADM = 'Sim')"));
    C.Roda(QStringLiteral("delete from TEL"));
    for (const TTela& Tela : Telas()) {
        const QString I = QString::number(Tela.Num);
        C.Roda(QStringLiteral("insert into TEL (NUM, NME, DES) values (%1, %2, %3)").arg(I, Literal_Texto(Tela.Nme.toString()), Literal_Texto(Tela.Des.toString())));
        const QList<QStringList> Filiais = C.Roda(QStringLiteral("select COD as FIL_COD from FIL where CTL_EST = 'Sim' order by COD"));
        Comandos += 2;
        for (const QStringList& Filial : Filiais) {
            const QList<QStringList> Usuarios =
                C.Roda(QStringLiteral("select IDT from USU where ADM = 'Sim' and BLQ = 'Não' order by IDT"));
            ++Comandos;
            for (const QStringList& Usuario : Usuarios) {
                C.Roda(QStringLiteral("insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (%1, %2, %3)")
                           .arg(Filial[0], Literal_Texto(Usuario[0]), I));
                ++Comandos;
            }
        }
    }
    return Comandos;
}

// The same rebuild through the limit: each statement's translation prepared
// once, its values bound. An empty text literal is a null, as in the engine.
class Reconstrucao_Limite {
public:
    explicit Reconstrucao_Limite(TLimite& L)
        : Limpa_Acessos(L, QStringLiteral("delete from USU_ACE where USU_IDT = (select IDT from USU where IDT = "
                                          "USU_ACE.USU_IDT and ADM = 'Sim')")),
          Limpa_Telas(L, QStringLiteral("delete from TEL")),
          Inclui_Tela(L, QStringLiteral("insert into TEL (NUM, NME, DES) values (1, 'a', 'b')")),
          Filiais(L, QStringLiteral("select COD as FIL_COD from FIL where CTL_EST = 'Sim' order by COD")),
          Usuarios(L, QStringLiteral("select IDT from USU where ADM = 'Sim' and BLQ = 'Não' order by IDT")),
          Inclui_Acesso(L, QStringLiteral("insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'a', 1)"))
    {
    }
    qint64 Roda()
    {
        static const auto Texto = [](QStringView V) { return V.isEmpty() ? QVariant() : QVariant(V.toString()); };
        const QVariant Sim = QStringLiteral("Sim"), Nao = QStringLiteral("Não");
        qint64 Comandos = 2;
        Limpa_Acessos.Roda({Sim});
        Limpa_Telas.Roda({});
        for (const TTela& Tela : Telas()) {
            const QVariant Num = qlonglong(Tela.Num);
            Inclui_Tela.Roda({Num, Texto(Tela.Nme), Texto(Tela.Des)});
            const ora::Result F = Filiais.Roda({Sim});
            Comandos += 2;
            for (const auto& Filial : F.rows) {
                const ora::Result U = Usuarios.Roda({Sim, Nao});
                ++Comandos;
                for (const auto& Usuario : U.rows) {
                    Inclui_Acesso.Roda({Filial[0], Usuario[0], Num});
                    ++Comandos;
                }
            }
        }
        return Comandos;
    }

private:
    TComando_Limite Limpa_Acessos, Limpa_Telas, Inclui_Tela, Filiais, Usuarios, Inclui_Acesso;
};

// Statements sent per rebuild, and per second.
void Conta_Comandos(benchmark::State& Estado, qint64 Total)
{
    Estado.counters["comandos/s"] = benchmark::Counter(double(Total), benchmark::Counter::kIsRate);
    Estado.counters["comandos"] = double(Total) / double(Estado.iterations());
}

template <typename T>
void Catalogo(benchmark::State& Estado, bool Oracle)
{
    QTemporaryDir Dir;
    T C(Dir.path() + QStringLiteral("/XE.db"));
    for (const QString& Comando : Esquema(Oracle))
        C.Roda(Comando);
    qint64 Total = 0;
    for (auto _ : Estado)
        Total += Reconstroi(C);
    Conta_Comandos(Estado, Total);
}

void BM_Catalogo_Ora(benchmark::State& Estado)
{
    Catalogo<Caminho_Ora>(Estado, true);
}

void BM_Catalogo_Sqlite(benchmark::State& Estado)
{
    Catalogo<Caminho_Sqlite>(Estado, false);
}

// The rebuild through the engine and through its limit, side by side.
void BM_Catalogo_Razao(benchmark::State& Estado)
{
    QTemporaryDir Dir;
    const QString Arquivo = Dir.path() + QStringLiteral("/XE.db");
    Caminho_Ora C(Arquivo);
    for (const QString& Comando : Esquema(true))
        C.Roda(Comando);
    TLimite L(Arquivo);
    Reconstrucao_Limite Limite(L);
    TRazao Razao;
    qint64 Total_Ora = 0, Total_Limite = 0;
    for (auto _ : Estado) {
        Razao.Mede_Limite([&] { Total_Limite += Limite.Roda(); });
        Razao.Mede_Ora([&] { Total_Ora += Reconstroi(C); });
    }
    if (Total_Ora != Total_Limite)
        Estado.SkipWithError("the engine and its limit sent different streams");
    Razao.Relata(Estado);
}

// Step 20 through the engine, as each front end runs it: argument 0 with a
// console that draws nothing, 1 with the terminal's console drawing its bars
// into a file as it would on a terminal, 2 with the same console and the run
// journal writing a line per statement.
void BM_Catalogo_Motor(benchmark::State& Estado)
{
    QTemporaryDir Dir;
    {
        Caminho_Ora C(Dir.path() + QStringLiteral("/XE.db"));
        for (const QString& Comando : Esquema(true))
            C.Roda(Comando);
    }
    const QString Pasta = Dir.path() + '/';
    plataforma::Plataforma().Pasta_Programa = [Pasta] { return Pasta; };
    Tdm Modulo;
    dm = &Modulo;
    qint64 Total = 0;
    Modulo.FDConnection.Ao_Executar = [&Total](const QString&, const QString&) { ++Total; };

    QFile Tela(Pasta + QStringLiteral("tty"));
    Tela.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QBuffer Entrada, Erros;
    Entrada.open(QIODevice::ReadOnly);
    Erros.open(QIODevice::WriteOnly);
    TTerminal Terminal(Entrada, Tela, Erros, true, true);
    Terminal.Largura = [] { return 120; };
    TDiario Diario(Pasta + QStringLiteral("diario.log"), qint64(1) << 40);
    if (Estado.range(0) == 2)
        Modulo.FDConnection.Apos_Executar = [&Diario](const TComando_Executado& C) { Diario.Comando(C); };

    TLiberacao Liberacao;
    Liberacao.Atu20.Ligado = true;
    for (auto _ : Estado) {
        std::unique_ptr<IConsole> Console;
        if (Estado.range(0) == 0) {
            Console = std::make_unique<TConsole_Bench>();
        } else {
            auto Terminal_Console = std::make_unique<TConsole_Terminal>(Terminal);
            Terminal_Console->Para_Pisca();   // the run has started: the bars are drawn
            Console = std::move(Terminal_Console);
        }
        TMotor Motor(*Console, Liberacao);
        if (Estado.range(0) == 2)
            Motor.Observador = &Diario;
        Motor.Atu20_Inclui_Tela();
        if (Motor.Erro) {
            Estado.SkipWithError(Motor.Num_Err.toUtf8().constData());
            break;
        }
    }
    dm = nullptr;
    plataforma::Plataforma().Pasta_Programa = plataforma::Servicos_Padrao().Pasta_Programa;
    Conta_Comandos(Estado, Total);
}

} // namespace

BENCHMARK(BM_Catalogo_Razao)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_Catalogo_Sqlite)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_Catalogo_Ora)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_Catalogo_Motor)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(5.0);

int main(int argc, char** argv)
{
    return Roda_Benchmarks(argc, argv);
}
