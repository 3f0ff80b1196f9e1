// Steps 21 and 22: the where-used report of column names and the
// romaneio stock-difference report.
#include "update/Itens_Analise.h"

#include "common/Arquivo_Texto.h"
#include "common/Decimal.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"
#include "update/Console.h"
#include "update/Itens.h"
#include "update/Primitivas.h"

#include <QLocale>

namespace {

const QString Pst_Atualizacao = QStringLiteral("C:\\OneDrive\\Quintara\\Atualizacao\\");
const QString Extensao_Relatorio = QStringLiteral(".txt");

// ------------------------------------------------------------ step 21

const QString Sql_Tabelas = QStringLiteral("select   TABLE_NAME as TABELA from     USER_TABLES order by TABELA ");
const QString Sql_Campos_Inicio =
    QStringLiteral("select   TABLE_NAME as TABELA, COLUMN_NAME as CAMPO from     USER_TAB_COLUMNS where    TABLE_NAME     = ");
const QString Sql_Campos_Meio = QStringLiteral(" and ") + QStringLiteral("         COLUMN_NAME like ");
const QString Sql_Campos_Fim = QStringLiteral("order by COLUMN_ID");

constexpr int Largura_Tabela = 25;

QString Linha_Onde_Usa(const QString& Tabela, const QString& Campo)
{
    return Tabela + QString(std::max<qsizetype>(0, Largura_Tabela - Tabela.size()), u'.') + Campo;
}

// ------------------------------------------------------------ step 22

const QString Prefixo_Relatorio_Romaneio = QStringLiteral("Romaneio - ");
const QString Sql_Romaneios =
    QStringLiteral("select * from ROM where ENT_DTA between '01/01/01' and '31/12/30' order by ENT_DTA, NUM");
const QString Sql_Baixas_Romaneio =
    QStringLiteral("select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU from   ROM_BXA where  ROM_NUM = ");
const QString Sql_Baixas_Pedido = QStringLiteral(
    "select sum(QDE) as QDE, sum(PSO_LIQ) as PSO_LIQ, sum(PSO_BRU) as PSO_BRU from   PDT_PED_ITE_BXA where  NUM = ");

// The pieces of a report line.
const QString Pec_Numero = QStringLiteral(" | R=");
const QString Pec_Grupos[3] = {QStringLiteral(" # QDE E="), QStringLiteral(" # LIQ E="), QStringLiteral(" # BRU E=")};
const QString Pec_Figuras[4] = {QStringLiteral(" | B="), QStringLiteral(" | V="), QStringLiteral(" | S="),
                                QStringLiteral(" | X=")};
const QString Txt_Contador = QStringLiteral(" de ");

constexpr int Casas_Peso = 3;

// A quantity, a net and a gross weight; weights rounded to three places.
struct TFiguras {
    TDecimal Valor[3];
    bool operator==(const TFiguras&) const = default;
};

TFiguras Le_Figuras(const TFDQuery& Consulta, const QString& Qde, const QString& Liq, const QString& Bru)
{
    TFiguras F;
    F.Valor[0] = TDecimal::De_Texto(Consulta.FieldByName(Qde).AsDecimal());
    F.Valor[1] = TDecimal::De_Texto(Consulta.FieldByName(Liq).AsDecimal()).Arredonda(Casas_Peso);
    F.Valor[2] = TDecimal::De_Texto(Consulta.FieldByName(Bru).AsDecimal()).Arredonda(Casas_Peso);
    return F;
}

TFiguras Le_Baixas(TFDQuery& Consulta, const QString& Comando)
{
    Abre_Comando(Consulta, Comando);
    return Le_Figuras(Consulta, QStringLiteral("QDE"), QStringLiteral("PSO_LIQ"), QStringLiteral("PSO_BRU"));
}

TFiguras Saldo(const TFiguras& E, const TFiguras& B, const TFiguras& V)
{
    TFiguras S;
    S.Valor[0] = E.Valor[0] - B.Valor[0] - V.Valor[0];
    for (int I = 1; I < 3; ++I)
        S.Valor[I] = (E.Valor[I] - B.Valor[I] - V.Valor[I]).Arredonda(Casas_Peso);
    return S;
}

// "dd/mm/yy" with the locale's date separator in place of the slashes.
QString Data_Curta(const QDate& Data)
{
    const QLocale Local;
    const QString Formato = Local.dateFormat(QLocale::ShortFormat);
    QString Separador = QStringLiteral("/");
    for (const QChar C : Formato)
        if (!C.isLetter()) {
            Separador = C;
            break;
        }
    return Data.toString(QStringLiteral("dd")) + Separador + Data.toString(QStringLiteral("MM")) + Separador +
           Data.toString(QStringLiteral("yy"));
}

QString Linha_Romaneio(const QDate& Data, const QString& Numero, const TFiguras* Figuras[5])
{
    QString Linha = Data_Curta(Data) + Pec_Numero + Numero;
    for (int G = 0; G < 3; ++G) {
        Linha += Pec_Grupos[G] + Figuras[0]->Valor[G].Geral();
        for (int F = 1; F < 5; ++F)
            Linha += Pec_Figuras[F - 1] + Figuras[F]->Valor[G].Geral();
    }
    return Linha;
}

} // namespace

void Aplica_Onde_Usa_Campo(TFDQuery& fdqry_Temp, TFDQuery& fdqry_Auxiliar, const QString& Fragmento)
{
    const QString Relatorio = plataforma::Caminho_Local(Pst_Atualizacao + Fragmento + Extensao_Relatorio);
    Exclui_Arquivo_Texto(Relatorio);
    const QString Padrao = Literal_Texto(QLatin1Char('%') + Fragmento + QLatin1Char('%'));
    Abre_Comando(fdqry_Temp, Sql_Tabelas);
    for (; !fdqry_Temp.Eof(); fdqry_Temp.Next()) {
        const QString Tabela = fdqry_Temp.FieldByName(QStringLiteral("TABELA")).AsString();
        Abre_Comando(fdqry_Auxiliar, Sql_Campos_Inicio + Literal_Texto(Tabela) + Sql_Campos_Meio + Padrao + Sql_Campos_Fim);
        // Reopened for every line, so a failure later on keeps what was found.
        for (; !fdqry_Auxiliar.Eof(); fdqry_Auxiliar.Next()) {
            TArquivo_Texto Arquivo(Relatorio, TArquivo_Texto::TModo::Acrescenta);
            Arquivo.Escreve_Linha(Linha_Onde_Usa(fdqry_Auxiliar.FieldByName(QStringLiteral("TABELA")).AsString(),
                                                 fdqry_Auxiliar.FieldByName(QStringLiteral("CAMPO")).AsString()));
            Arquivo.Fecha();
        }
    }
}

QString Relatorio_Diferenca_Estoque(const QString& Emp)
{
    return plataforma::Caminho_Local(Pst_Atualizacao + Prefixo_Relatorio_Romaneio + Emp + Extensao_Relatorio);
}

void Aplica_Diferenca_Estoque_Romaneio(IConsole& Console, TFDQuery& fdqry_Funcao, TFDQuery& fdqry_Auxiliar,
                                       TArquivo_Texto& Relatorio)
{
    Abre_Comando(fdqry_Funcao, Sql_Romaneios);
    Console.Define_Par_Maximo(fdqry_Funcao.RecordCount());
    const QLocale Local;
    for (; !fdqry_Funcao.Eof(); fdqry_Funcao.Next()) {
        Console.Define_Par(Console.Par() + 1);
        Console.Define_Avi(Local.toString(Console.Par()) + Txt_Contador + Local.toString(Console.Par_Maximo()));
        Console.Processa_Mensagens();

        const TFiguras E = Le_Figuras(fdqry_Funcao, QStringLiteral("ENT_QDE"), QStringLiteral("ENT_PSO_LIQ"),
                                      QStringLiteral("ENT_PSO_BRU"));
        const TFiguras X =
            Le_Figuras(fdqry_Funcao, QStringLiteral("QDE"), QStringLiteral("PSO_LIQ"), QStringLiteral("PSO_BRU"));
        const QString Numero = QString::number(fdqry_Funcao.FieldByName(QStringLiteral("NUM")).AsInteger());
        const TFiguras B = Le_Baixas(fdqry_Auxiliar, Sql_Baixas_Romaneio + Numero);
        const TFiguras V = Le_Baixas(fdqry_Auxiliar, Sql_Baixas_Pedido + Numero);
        const TFiguras S = Saldo(E, B, V);
        if (X == S)
            continue;
        const TFiguras* Figuras[5] = {&E, &B, &V, &S, &X};
        Relatorio.Escreve_Linha(
            Linha_Romaneio(fdqry_Funcao.FieldByName(QStringLiteral("ENT_DTA")).AsDateTime().date(), Numero, Figuras));
    }
}
