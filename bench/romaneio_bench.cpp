// Step 22, the romaneio stock-difference report, at 10 000 and 100 000
// romaneios with two write-offs of each kind per romaneio, indexed as the
// demo schema indexes them. Two cases per size, side by side:
//  - BM_Passo22_Motor: the step as the program runs it, through the engine,
//    the data module and its queries, the exact arithmetic and the report;
//  - BM_Passo22_Fluxo_Ora: the bare statement stream of the step (the
//    romaneio select, then the two sums of each romaneio) sent straight to
//    the embedded database, every value read.
// Their ratio is what the engine adds to the database's own work. Beside
// them, measured side by side in one run and reported as a ratio:
//  - BM_Passo22_Razao: the statement stream against its limit, the same
//    translations prepared once and bound (see Limite_Bench.h);
//  - BM_Selecao_Romaneio_Razao: the romaneio select against the plain
//    SQLite select of the same rows in the same order.

#include "bench/Console_Bench.h"
#include "bench/Limite_Bench.h"
#include "bench/Principal_Bench.h"
#include "common/Globais.h"
#include "data/Data_Module.h"
#include "data/ora/Ora_Database.h"
#include "platform/Plataforma.h"
#include "update/Console.h"
#include "update/Motor.h"
#include "update/Progresso.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// The schema of the demo, the columns the step reads and the indexes.
const char* const Esquema[] = {
    "create table DIGITO (D number(1))",
    "create table ROM (NUM number(8) not null, ENT_DTA date not null, FIL_COD number(3) not null, QDE number(8),"
    " PSO_LIQ number(14,4), PSO_BRU number(14,4), ENT_QDE number(8), ENT_PSO_LIQ number(14,4),"
    " ENT_PSO_BRU number(14,4), constraint ROM_PK primary key (NUM))",
    "create index ROM_ENT_DTA_IDX on ROM (ENT_DTA, NUM)",
    "create table ROM_BXA (ROM_NUM number(8) not null, SEQ number(4) not null, QDE number(8), PSO_LIQ number(14,4),"
    " PSO_BRU number(14,4), constraint ROM_BXA_PK primary key (ROM_NUM, SEQ))",
    "create table PDT_PED_ITE_BXA (PED_NUM number(8) not null, ITE number(4) not null, NUM number(8) not null,"
    " QDE number(8), PSO_LIQ number(14,4), PSO_BRU number(14,4),"
    " constraint PDT_PED_ITE_BXA_PK primary key (PED_NUM, ITE, NUM))",
    "create index PDT_PED_ITE_BXA_NUM_IDX on PDT_PED_ITE_BXA (NUM)",
};

// One database per size, built once: romaneios 1 to N over a year, every
// tenth keeping 0,005 kg too much net weight (a report line).
struct TBase {
    QTemporaryDir Dir;
    QString Arquivo() const { return Dir.path() + QStringLiteral("/XE.db"); }
};

const TBase& Base(int Romaneios)
{
    static std::map<int, std::unique_ptr<TBase>> Bases;
    auto& B = Bases[Romaneios];
    if (B)
        return *B;
    B = std::make_unique<TBase>();
    auto Db = ora::Database::create(B->Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    for (const char* Comando : Esquema)
        Db->execute(QString::fromLatin1(Comando));
    for (int D = 0; D < 10; ++D)
        Db->execute(QStringLiteral("insert into DIGITO values (%1)").arg(D));
    // N = 10^k: one digit table per decimal place.
    QStringList Tabelas, Termos;
    int Peso = 1;
    for (int I = 0; Peso < Romaneios; ++I, Peso *= 10) {
        Tabelas.append(QStringLiteral("DIGITO D%1").arg(I));
        Termos.append(QStringLiteral("D%1.D * %2").arg(I).arg(Peso));
    }
    const QString N = QStringLiteral("(") + Termos.join(QStringLiteral(" + ")) + QStringLiteral(" + 1)");
    // Entered 100 / 1000,5 / 1100,75 less the write-offs below: 80 / 812,275 / 860,625.
    Db->execute(QStringLiteral("insert into ROM select %1, to_date('01/01/2024', 'DD/MM/YYYY') + mod(%1, 365), 1, 80,"
                               " case when mod(%1, 10) = 0 then 812.28 else 812.275 end, 860.625, 100, 1000.5, 1100.75"
                               " from %2")
                    .arg(N, Tabelas.join(QStringLiteral(", "))));
    Db->execute(QStringLiteral("insert into ROM_BXA select NUM, 1, 5, 50.125, 60 from ROM"));
    Db->execute(QStringLiteral("insert into ROM_BXA select NUM, 2, 5, 50, 60.125 from ROM"));
    Db->execute(QStringLiteral("insert into PDT_PED_ITE_BXA select NUM, 1, NUM, 5, 44.0625, 60 from ROM"));
    Db->execute(QStringLiteral("insert into PDT_PED_ITE_BXA select NUM, 2, NUM, 5, 44.0375, 60 from ROM"));
    return *B;
}

void BM_Passo22_Motor(benchmark::State& Estado)
{
    const int Romaneios = int(Estado.range(0));
    const TBase& B = Base(Romaneios);
    QTemporaryDir Unidade;
    QDir().mkpath(Unidade.path() + QStringLiteral("/OneDrive/Quintara/Atualizacao"));
    const QString Pasta = B.Dir.path() + '/';
    const QString Raiz = Unidade.path() + '/';
    plataforma::Plataforma().Pasta_Programa = [Pasta] { return Pasta; };
    plataforma::Plataforma().Raiz_Unidade = [Raiz] { return Raiz; };
    dm = new Tdm;
    TLiberacao L;
    L.Atu22.Ligado = true;
    for (auto _ : Estado) {
        TConsole_Bench Console(QStringLiteral("AGRÍCOLA SÃO JOÃO"));
        TMotor Motor(Console, L);
        Motor.Atu22_Diferenca_Estoque_Romaneio();
        if (Motor.Erro || Console.Par() != Romaneios) {
            Estado.SkipWithError(Motor.Num_Err.toUtf8().constData());
            break;
        }
    }
    delete dm;
    dm = nullptr;
    plataforma::Plataforma() = plataforma::Servicos_Padrao();
    Estado.counters["romaneios/s"] = benchmark::Counter(double(Romaneios) * double(Estado.iterations()),
                                                        benchmark::Counter::kIsRate);
}

void BM_Passo22_Fluxo_Ora(benchmark::State& Estado)
{
    const int Romaneios = int(Estado.range(0));
    auto Db = ora::Database::open(Base(Romaneios).Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    for (auto _ : Estado) {
        const ora::Result Rom = Db->execute(QStringLiteral(
            "select * from ROM where ENT_DTA between '01/01/01' and '31/12/30' order by ENT_DTA, NUM"));
        const int Num = int(Rom.columns.indexOf(QStringLiteral("NUM")));
        qint64 Lidos = 0;
        for (const auto& Linha : Rom.rows) {
            const QString Numero = Linha[Num].toString();
            for (const QString& Soma :
                 {QStringLiteral("select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU from   "
                                 "ROM_BXA where  ROM_NUM = "),
                  QStringLiteral("select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU from   "
                                 "PDT_PED_ITE_BXA where  NUM = ")}) {
                const ora::Result R = Db->execute(Soma + Numero);
                for (const QVariant& V : R.rows.first())
                    Lidos += V.toString().size();
            }
        }
        benchmark::DoNotOptimize(Lidos);
    }
    Estado.counters["romaneios/s"] = benchmark::Counter(double(Romaneios) * double(Estado.iterations()),
                                                        benchmark::Counter::kIsRate);
}

const QString Selecao_Romaneio =
    QStringLiteral("select * from ROM where ENT_DTA between '01/01/01' and '31/12/30' order by ENT_DTA, NUM");
const QString Soma_Baixas = QStringLiteral("select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU"
                                           " from ROM_BXA where ROM_NUM = ");
const QString Soma_Pedidos = QStringLiteral("select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU"
                                            " from PDT_PED_ITE_BXA where NUM = ");

qint64 Le(const ora::Result& R)
{
    qint64 Lidos = 0;
    for (const auto& Linha : R.rows)
        for (const QVariant& V : Linha)
            Lidos += V.toString().size();
    return Lidos;
}

// The stream of step 22 as texts to the engine and as bound values to its
// limit; both read every value.
void BM_Passo22_Razao(benchmark::State& Estado)
{
    const int Romaneios = int(Estado.range(0));
    const QString Arquivo = Base(Romaneios).Arquivo();
    auto Db = ora::Database::open(Arquivo, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    TLimite L(Arquivo);
    TComando_Limite Rom(L, Selecao_Romaneio);
    TComando_Limite Baixas(L, Soma_Baixas + QStringLiteral("1"));
    TComando_Limite Pedidos(L, Soma_Pedidos + QStringLiteral("1"));
    TRazao Razao;
    qint64 Lidos_Ora = 0, Lidos_Limite = 0;
    for (auto _ : Estado) {
        Razao.Mede_Limite([&] {
            const ora::Result R = Rom.Roda({QStringLiteral("01/01/01"), QStringLiteral("31/12/30")});
            for (const auto& Linha : R.rows) {
                const QVariant Numero = Linha[0];
                Lidos_Limite += Le(Baixas.Roda({Numero})) + Le(Pedidos.Roda({Numero}));
            }
        });
        Razao.Mede_Ora([&] {
            const ora::Result R = Db->execute(Selecao_Romaneio);
            for (const auto& Linha : R.rows) {
                const QString Numero = Linha[0].toString();
                Lidos_Ora += Le(Db->execute(Soma_Baixas + Numero)) + Le(Db->execute(Soma_Pedidos + Numero));
            }
        });
    }
    if (Lidos_Ora != Lidos_Limite)
        Estado.SkipWithError("the engine and its limit read different values");
    Razao.Relata(Estado);
}

// The romaneio select through the engine, and the plain SQLite select of the
// same table in the order of its index.
void BM_Selecao_Romaneio_Razao(benchmark::State& Estado)
{
    const int Romaneios = int(Estado.range(0));
    const QString Arquivo = Base(Romaneios).Arquivo();
    auto Db = ora::Database::open(Arquivo, QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    TLimite L(Arquivo);
    const ora::Table& T = *L.Catalogo->table(QStringLiteral("ROM"));
    QStringList Colunas;
    std::vector<ora::VType> Tipos;
    for (const ora::Column& C : T.columns) {
        Colunas.append(ora::columnSqlName(C.id));
        Tipos.push_back(C.type == ora::Type::Date ? ora::VType::Date : ora::VType::Number);
    }
    const QString Data = ora::columnSqlName(T.column(QStringLiteral("ENT_DTA"))->id);
    const QString Num = ora::columnSqlName(T.column(QStringLiteral("NUM"))->id);
    TComando_Limite Crua(L,
                         QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ?1 AND ?2 ORDER BY %3, %4")
                             .arg(Colunas.join(QStringLiteral(", ")), T.sqlName(), Data, Num)
                             .toUtf8(),
                         Tipos);
    TRazao Razao;
    qint64 Lidos_Ora = 0, Lidos_Crua = 0;
    for (auto _ : Estado) {
        Razao.Mede_Limite([&] {
            Lidos_Crua += Le(Crua.Roda({QStringLiteral("2001-01-01 00:00:00"), QStringLiteral("2030-12-31 00:00:00")}));
        });
        Razao.Mede_Ora([&] { Lidos_Ora += Le(Db->execute(Selecao_Romaneio)); });
    }
    if (Lidos_Ora != Lidos_Crua)
        Estado.SkipWithError("the engine and plain SQLite read different values");
    Razao.Relata(Estado, "sqlite_ms");
}

// A statement ordered by position against the same one ordered by name, each
// sent with 2 000 different literals: the positional one must keep its
// translation as well ("razao" near 1).
void BM_Ordem_Posicional_Razao(benchmark::State& Estado)
{
    auto Db = ora::Database::open(Base(10000).Arquivo(), QStringLiteral("VERGALIA"), QStringLiteral("VELUDOS"));
    QStringList Por_Posicao, Por_Nome;
    for (int N = 1; N <= 2000; ++N) {
        Por_Posicao.append(QStringLiteral("select NUM, QDE from ROM where NUM = %1 order by 1").arg(N * 5));
        Por_Nome.append(QStringLiteral("select NUM, QDE from ROM where NUM = %1 order by NUM").arg(N * 5));
    }
    TRazao Razao;
    qint64 Lidos_Posicao = 0, Lidos_Nome = 0;
    for (auto _ : Estado) {
        Razao.Mede_Limite([&] {
            for (const QString& Comando : Por_Nome)
                Lidos_Nome += Le(Db->execute(Comando));
        });
        Razao.Mede_Ora([&] {
            for (const QString& Comando : Por_Posicao)
                Lidos_Posicao += Le(Db->execute(Comando));
        });
    }
    if (Lidos_Posicao != Lidos_Nome)
        Estado.SkipWithError("the two orders read different values");
    Razao.Relata(Estado, "por_nome_ms");
}

} // namespace

BENCHMARK(BM_Ordem_Posicional_Razao)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Passo22_Razao)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Selecao_Romaneio_Razao)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Passo22_Fluxo_Ora)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Passo22_Motor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return Roda_Benchmarks(argc, argv);
}
