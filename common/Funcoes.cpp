#include "common/Funcoes.h"

#include "common/Excecao.h"

#include <algorithm>
#include <iterator>

const QString Parametro_Invalido = QStringLiteral("Parâmetro Inválido: ");

namespace {

struct TTexto_Quintara {
    TQuintara Valor;
    const char16_t* Texto;
};

// Every TQuintara value that has a text form, in ordinal order; ordinals left
// out (7, 9, 10, 41 to 44, 236 to 470, ...) are values without one.
constexpr TTexto_Quintara Textos[] = {
    {0, u"Nda"}, {1, u""}, {2, u"Quintara"}, {3, u"Adelvo"}, {4, u"Tarcilo"}, {5, u"Estacao1"},
    {6, u"Estacao2"},
    {8, u"Servidor"},
    {11, u"Belvarin"}, {12, u"Brunelvo"}, {13, u"Caldrone"}, {14, u"Cervolan"}, {15, u"Dalmora"},
    {16, u"Esmarel"}, {17, u"Favenzi"}, {18, u"Girotel"}, {19, u"Halmeri"}, {20, u"Isolvar"},
    {21, u"Lunares_Altina"}, {22, u"Morvelan"}, {23, u"Nardelvo"}, {24, u"Orbenta"}, {25, u"Pelvarone"},
    {26, u"Rovanti"}, {27, u"Salmorel"}, {28, u"Sevraldo"}, {29, u"Tavernol"}, {30, u"Teglian"},
    {31, u"Ulmarino"}, {32, u"Valdrini"}, {33, u"Verzolan"}, {34, u"Zenobrio"}, {35, u"Iniciar"},
    {36, u"Incluir"}, {37, u"Alterar"}, {38, u"Excluir"}, {39, u"Salvar"}, {40, u"Cancelar"},
    {45, u"Produção"}, {46, u"Homologação"}, {47, u"Normal"}, {48, u"Contingencia_Epec"},
    {49, u"Contingencia_Fsda"}, {50, u"Contingencia_Svc"},
    {55, u"finNormal"}, {56, u"finAvulsa"}, {57, u"finQuintara"}, {58, u"finAntecipada"},
    {59, u"finComplemento_Icms"}, {60, u"finComplemento_Valor"}, {61, u"finAjuste"}, {62, u"finDevolucao"},
    {70, u"Nfe_Cancelar"}, {71, u"Nfe_Excluir"},
    {88, u"Autorizada"}, {89, u"Denegada"}, {90, u"AguardaEPEC"}, {91, u"EPEC"}, {92, u"Fsda"},
    {93, u"Cancelada"}, {94, u"Estornada"}, {95, u"Devolvida"}, {96, u"Inutilizada"}, {97, u"Pendente"},
    {99, u"Venda"}, {100, u"Bonificacao"}, {101, u"Transferencia"}, {102, u"Venda_Antecipada"},
    {103, u"Remessa_Exportacao"}, {104, u"Remessa_Consignada"}, {105, u"Remessa_Ordem"},
    {107, u"Cliente"}, {108, u"Fornecedor"}, {109, u"Ambos"}, {110, u"Contribuinte"}, {111, u"Isento"},
    {112, u"Nao_Contribuinte"},
    {132, u"Antecipado"}, {133, u"AVista"}, {134, u"APrazo"}, {135, u"Prazo_Percentual"},
    {136, u"Data_Percentual"}, {137, u"Parcela_Dia"}, {138, u"Parcelas_Iguais"},
    {140, u"Boleto"},
    {144, u"Cheque"},
    {148, u"Dinheiro"},
    {166, u"Individual"}, {167, u"Media"}, {168, u"Media_Final"}, {169, u"pmnSelecao"}, {170, u"pmnTabela"},
    {171, u"actClassificacao"}, {172, u"actVenda"}, {173, u"actBaixa"}, {174, u"actTabela"},
    {175, u"actFixo"},
    {179, u"itgLocal"}, {180, u"itgQuestor"}, {181, u"itgWKRadar"}, {182, u"Desconto_Pos_Venda"},
    {183, u"Despesas_Exportacao"}, {184, u"Juros"},
    {198, u"Fruta"}, {199, u"Pomar"}, {200, u"Pre_Classificado"}, {201, u"Classificado"}, {202, u"Industria"},
    {203, u"Descarte"}, {204, u"Outros"}, {205, u"Digitado"}, {206, u"Vasilhame"}, {207, u"Fitossanitario"},
    {208, u"Todos"},
    {225, u"Inclusão"}, {226, u"Alteração"}, {227, u"Exclusão"}, {228, u"Exportação"}, {229, u"AGR_QUA"},
    {230, u"AJU_CCIR"}, {231, u"AJU_DOC_CLA_SER"}, {232, u"AJU_FRT_PSO_MIN"}, {233, u"AJU_LOG"},
    {234, u"AJU_SEN"}, {235, u"AJU_PSO_MED_ETQ"},
    {471, u"ratDesconto"}, {472, u"ratDesconto_Ite"}, {473, u"ratDesconto_Pos"}, {474, u"ratDespesas"},
    {475, u"ratExportacao"}, {476, u"ratPtv"}, {477, u"ratJuros"}, {478, u"ratFunrural"}, {479, u"ratIi"},
    {480, u"ratIof"}, {481, u"ratPis"}, {482, u"ratCofins"},
    {484, u"ratFrete"}, {485, u"ratFrete_Icms"}, {486, u"ratSeguro"},
    {521, u"tabPdt_Ped"}, {522, u"tabEtq_Nfp"}, {523, u"cds_Nfe"}, {524, u"cds_Nfe_Dfr"},
    {525, u"cds_Nfe_Pdt"}, {526, u"cds_Nfe_Dim"}, {527, u"cds_Nfe_Tot"}, {528, u"cds_Nfe_Tra"},
    {529, u"cds_Nfe_Fat"}, {530, u"cds_Nfe_Par"}, {531, u"cds_Nfe_Dad"}, {532, u"cds_Nfe_Aut_Xml"},
    {563, u"Cancheiro"}, {564, u"Classificador"}, {565, u"Colhedor"}, {566, u"Juntador"},
    {590, u"Saida"},
    {595, u"Terceiro"}, {596, u"Interno"}, {597, u"Externo"}, {598, u"Ticket"}, {599, u"Etiqueta"},
    {600, u"Romaneio"},
    {605, u"Total"},
    {609, u"Peso"}, {610, u"Quantidade"}, {611, u"Unidade"}, {612, u"Valor"},
    {616, u"Eletronica"}, {617, u"Produtor"}, {618, u"Fisica"}, {619, u"Juridica"},
    {648, u"Ano"}, {649, u"Sfr"}, {650, u"Filial"},
    {653, u"Frt"},
    {663, u"Def"},
    {683, u"Sobre_a_Venda"}, {684, u"Valor_por_kg"}, {685, u"Pedido"}, {686, u"Nota"},
};

const TTexto_Quintara* Procura_Valor(TQuintara Valor)
{
    const auto Fim = std::end(Textos);
    const auto Achado = std::find_if(std::begin(Textos), Fim, [Valor](const TTexto_Quintara& T) { return T.Valor == Valor; });
    return Achado == Fim ? nullptr : Achado;
}

} // namespace

QString TQuintaraToStr(TQuintara Valor)
{
    if (const TTexto_Quintara* Achado = Procura_Valor(Valor))
        return QString::fromUtf16(Achado->Texto);
    throw Exception(QStringLiteral("Parâmetro - TQuintaraToStr: '%1'").arg(Parametro_Invalido));
}

TQuintara StrToTQuintara(const QString& Texto)
{
    // Exact comparison of code units: no folding of case, accents or blanks.
    for (const TTexto_Quintara& T : Textos)
        if (Texto == QStringView(T.Texto))
            return T.Valor;
    throw Exception(QStringLiteral("Parâmetro - StrToTQuintara: '%1'").arg(Parametro_Invalido));
}

bool TQuintara_Tem_Texto(TQuintara Valor)
{
    return Procura_Valor(Valor) != nullptr;
}
