#include "common/Funcoes.h"

#include "common/Excecao.h"

#include <QHash>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs of consecutive ordinals and their texts, written out apart from the
// program's own table so that a wrong letter or a shifted ordinal shows.
struct TSequencia {
    TQuintara Primeiro;
    std::vector<const char16_t*> Textos;
};

const TSequencia Esperado[] = {
    {0, {u"Nda", u"", u"Quintara", u"Adelvo", u"Tarcilo", u"Estacao1", u"Estacao2"}},
    {8, {u"Servidor"}},
    {11, {u"Belvarin", u"Brunelvo", u"Caldrone", u"Cervolan", u"Dalmora", u"Esmarel", u"Favenzi", u"Girotel", u"Halmeri", u"Isolvar", u"Lunares_Altina", u"Morvelan", u"Nardelvo", u"Orbenta", u"Pelvarone", u"Rovanti", u"Salmorel", u"Sevraldo", u"Tavernol", u"Teglian", u"Ulmarino", u"Valdrini", u"Verzolan", u"Zenobrio", u"Iniciar", u"Incluir", u"Alterar", u"Excluir", u"Salvar", u"Cancelar"}},
    {45, {u"Produção", u"Homologação", u"Normal", u"Contingencia_Epec", u"Contingencia_Fsda", u"Contingencia_Svc"}},
    {55, {u"finNormal", u"finAvulsa", u"finQuintara", u"finAntecipada", u"finComplemento_Icms", u"finComplemento_Valor", u"finAjuste", u"finDevolucao"}},
    {70, {u"Nfe_Cancelar", u"Nfe_Excluir"}},
    {88, {u"Autorizada", u"Denegada", u"AguardaEPEC", u"EPEC", u"Fsda", u"Cancelada", u"Estornada", u"Devolvida", u"Inutilizada", u"Pendente"}},
    {99, {u"Venda", u"Bonificacao", u"Transferencia", u"Venda_Antecipada", u"Remessa_Exportacao", u"Remessa_Consignada", u"Remessa_Ordem"}},
    {107, {u"Cliente", u"Fornecedor", u"Ambos", u"Contribuinte", u"Isento", u"Nao_Contribuinte"}},
    {132, {u"Antecipado", u"AVista", u"APrazo", u"Prazo_Percentual", u"Data_Percentual", u"Parcela_Dia", u"Parcelas_Iguais"}},
    {140, {u"Boleto"}},
    {144, {u"Cheque"}},
    {148, {u"Dinheiro"}},
    {166, {u"Individual", u"Media", u"Media_Final", u"pmnSelecao", u"pmnTabela", u"actClassificacao", u"actVenda", u"actBaixa", u"actTabela", u"actFixo"}},
    {179, {u"itgLocal", u"itgQuestor", u"itgWKRadar", u"Desconto_Pos_Venda", u"Despesas_Exportacao", u"Juros"}},
    {198, {u"Fruta", u"Pomar", u"Pre_Classificado", u"Classificado", u"Industria", u"Descarte", u"Outros", u"Digitado", u"Vasilhame", u"Fitossanitario", u"Todos"}},
    {225, {u"Inclusão", u"Alteração", u"Exclusão", u"Exportação", u"AGR_QUA", u"AJU_CCIR", u"AJU_DOC_CLA_SER", u"AJU_FRT_PSO_MIN", u"AJU_LOG", u"AJU_SEN", u"AJU_PSO_MED_ETQ"}},
    {471, {u"ratDesconto", u"ratDesconto_Ite", u"ratDesconto_Pos", u"ratDespesas", u"ratExportacao", u"ratPtv", u"ratJuros", u"ratFunrural", u"ratIi", u"ratIof", u"ratPis", u"ratCofins"}},
    {484, {u"ratFrete", u"ratFrete_Icms", u"ratSeguro"}},
    {521, {u"tabPdt_Ped", u"tabEtq_Nfp", u"cds_Nfe", u"cds_Nfe_Dfr", u"cds_Nfe_Pdt", u"cds_Nfe_Dim", u"cds_Nfe_Tot", u"cds_Nfe_Tra", u"cds_Nfe_Fat", u"cds_Nfe_Par", u"cds_Nfe_Dad", u"cds_Nfe_Aut_Xml"}},
    {563, {u"Cancheiro", u"Classificador", u"Colhedor", u"Juntador"}},
    {590, {u"Saida"}},
    {595, {u"Terceiro", u"Interno", u"Externo", u"Ticket", u"Etiqueta", u"Romaneio"}},
    {605, {u"Total"}},
    {609, {u"Peso", u"Quantidade", u"Unidade", u"Valor"}},
    {616, {u"Eletronica", u"Produtor", u"Fisica", u"Juridica"}},
    {648, {u"Ano", u"Sfr", u"Filial"}},
    {653, {u"Frt"}},
    {663, {u"Def"}},
    {683, {u"Sobre_a_Venda", u"Valor_por_kg", u"Pedido", u"Nota"}},
};

QHash<TQuintara, QString> Textos_Esperados()
{
    QHash<TQuintara, QString> Textos;
    for (const TSequencia& S : Esperado)
        for (std::size_t I = 0; I < S.Textos.size(); ++I)
            Textos.insert(TQuintara(S.Primeiro + I), QString::fromUtf16(S.Textos[I]));
    return Textos;
}

QString Mensagem_De_TQuintaraToStr(TQuintara Valor)
{
    try {
        TQuintaraToStr(Valor);
    } catch (const Exception& Erro) {
        return Erro.Message;
    }
    return QStringLiteral("<no error>");
}

QString Mensagem_De_StrToTQuintara(const QString& Texto)
{
    try {
        StrToTQuintara(Texto);
    } catch (const Exception& Erro) {
        return Erro.Message;
    }
    return QStringLiteral("<no error>");
}

const QString Erro_ToStr = QStringLiteral("Parâmetro - TQuintaraToStr: 'Parâmetro Inválido: '");
const QString Erro_StrTo = QStringLiteral("Parâmetro - StrToTQuintara: 'Parâmetro Inválido: '");

TEST(TQuintara, Os_181_Textos_Convertem_Nos_Dois_Sentidos)
{
    const QHash<TQuintara, QString> Textos = Textos_Esperados();
    ASSERT_EQ(Textos.size(), 181);
    int Com_Texto = 0;
    for (int Ordinal = 0; Ordinal <= 0xFFFF; ++Ordinal) {
        const TQuintara Valor = TQuintara(Ordinal);
        SCOPED_TRACE(Ordinal);
        if (Textos.contains(Valor)) {
            ++Com_Texto;
            EXPECT_TRUE(TQuintara_Tem_Texto(Valor));
            EXPECT_EQ(TQuintaraToStr(Valor), Textos.value(Valor));
            EXPECT_EQ(StrToTQuintara(Textos.value(Valor)), Valor);
        } else {
            EXPECT_FALSE(TQuintara_Tem_Texto(Valor));
            EXPECT_EQ(Mensagem_De_TQuintaraToStr(Valor), Erro_ToStr);
        }
    }
    EXPECT_EQ(Com_Texto, 181);
    EXPECT_EQ(TQuintara_Maximo, 686);
}

TEST(TQuintara, Ordinais_Que_O_Programa_Usa_Pelo_Numero)
{
    EXPECT_EQ(StrToTQuintara(QString()), 1);
    EXPECT_EQ(StrToTQuintara(QStringLiteral("")), 1);
    EXPECT_EQ(TQuintaraToStr(1), QString());
    EXPECT_EQ(StrToTQuintara(QStringLiteral("Nda")), 0);
    EXPECT_EQ(StrToTQuintara(QStringLiteral("Quintara")), 2);
    EXPECT_EQ(StrToTQuintara(QStringLiteral("finQuintara")), 57);
    EXPECT_EQ(StrToTQuintara(QStringLiteral("Servidor")), 8);
    EXPECT_EQ(StrToTQuintara(QStringLiteral("Nardelvo")), 23);
    EXPECT_EQ(StrToTQuintara(QStringLiteral("Produção")), 45);
    EXPECT_EQ(StrToTQuintara(QStringLiteral("Fruta")), 198);
    EXPECT_EQ(TQuintaraToStr(685), QStringLiteral("Pedido"));
    EXPECT_EQ(TQuintaraToStr(686), QStringLiteral("Nota"));
    for (TQuintara Sem_Texto : {7, 9, 10, 41, 44, 209, 215, 236, 470, 483, 687})
        EXPECT_FALSE(TQuintara_Tem_Texto(Sem_Texto)) << Sem_Texto;
}

TEST(TQuintara, Texto_Sem_Igual_Exato_Falha_Sem_Citar_O_Texto)
{
    for (const QString& Texto : {QStringLiteral("nda"), QStringLiteral("NDA"), QStringLiteral("Nda "), QStringLiteral(" Nda"),
                                 QStringLiteral("Producao"), QStringLiteral("Produçao"), QStringLiteral("PRODUÇÃO"),
                                 QStringLiteral("NARDELVO"), QStringLiteral(" "), QStringLiteral("Nda\r\n")})
        EXPECT_EQ(Mensagem_De_StrToTQuintara(Texto), Erro_StrTo) << Texto.toStdString();
    EXPECT_EQ(Parametro_Invalido, QStringLiteral("Parâmetro Inválido: "));
}

} // namespace
