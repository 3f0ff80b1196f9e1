#include "common/Mensagens.h"

#include "common/Globais.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr TEntrada_Mensagem Inf{TMsgDlgType::mtInformation, false, TMsgDlgBtn::mbOK};
constexpr TEntrada_Mensagem Err{TMsgDlgType::mtError, false, TMsgDlgBtn::mbOK};
constexpr TEntrada_Mensagem Cnf{TMsgDlgType::mtConfirmation, true, TMsgDlgBtn::mbYes};
constexpr TEntrada_Mensagem Cnf_Nao{TMsgDlgType::mtConfirmation, true, TMsgDlgBtn::mbNo};

enum TNome_Usuario : bool { Sem_Usuario = false, Com_Usuario = true };

// A message shows: [operator name] + Antes + complement + Depois. For most
// messages Antes is the fixed text and the complement follows it directly.
struct TMensagem {
    std::uint16_t Numero;
    TEntrada_Mensagem Entrada;
    const char16_t* Antes;
    const char16_t* Depois = u"";
    TNome_Usuario Inicio = Sem_Usuario;
};

// The catalogue shared with the ERP: 236 to 459, 421 excepted.
constexpr TMensagem Catalogo[] = {
    {236, Inf, u""},
    {237, Err, u""},
    {238, Cnf, u""},
    {239, Cnf_Nao, u""},
    {240, Inf, u"Não existe relatório disponível!\r\n"},
    {241, Inf, u"CEP inválido para este estado!\r\n"},
    {242, Inf, u"O limite de 3 tentativas de acesso ao sistema foi atingido.\r\n\r\nPor medida de segurança este usuário será bloqueado!\r\n"},
    {243, Inf, u"Este campo deve conter um valor válido!\r\n"},
    {244, Inf, u"Registro já cadastrado!\r\n"},
    {245, Cnf, u"Registro não cadastrado!\r\n\r\nDeseja cadastrar?\r\n"},
    {246, Inf, u"Registro não encontrado!\r\n"},
    {247, Cnf, u"Salvar?\r\n"},
    {248, Inf, u"Registro está sendo utilizado.\r\n"},
    {249, Cnf, u"Excluir?\r\n"},
    {250, Inf, u"Não é permitido Incluir/Alterar/Excluir\r\n\r\nCaso seja necessário,\r\nentre em contato com a Quintara\r\n"},
    {251, Inf, u"Intervalo inicial maior que o intervalo final!\r\n"},
    {252, Inf, u"Número de dígitos insuficiente!\r\n"},
    {253, Inf, u"Etiqueta teve uma entrada!\r\n"},
    {254, Inf, u"Data de emissão maior que a data da entrada!\r\n"},
    {255, Inf, u"Existe um registro posterior a este!\r\n"},
    {256, Inf, u"", u"\r\n\r\nconstante na Etiqueta é\r\ndiferente do que foi informado!"},
    {257, Inf, u"", u"\r\n\r\nconstante no Romaneio é\r\ndiferente do que foi informado!"},
    {258, Inf, u"Operação realizada com sucesso!\r\n"},
    {259, Inf, u"Etiqueta teve transferência!\r\n"},
    {260, Inf, u"Escolha uma das opções!\r\n"},
    {261, Inf, u"Quantidade digitada deve ser \r\nmaior ou igual a quantidade lida!\r\n"},
    {262, Inf, u"Não foi possível realizar esta operação!\r\n"},
    {263, Inf, u"Origem e destino são iguais!\r\n"},
    {264, Inf, u"Exclua primeiro os itens!\r\n"},
    {265, Inf, u"Valor mínimo maior ou igual ao valor máximo.\r\n"},
    {266, Inf, u"Não foi possível excluir os registros deste intervalo!\r\n"},
    {267, Inf, u"Foram lidas todas as etiquetas referente a esta Nota!\r\n"},
    {268, Inf, u"Este código foi usado por outro usuário!\r\n\r\nInforme outro código ou confirme\r\no novo código gerado pelo sistema.\r\n"},
    {269, Inf, u"Registro está sendo utilizado por outro usuário!\r\n"},
    {270, Inf, u"Data de entrada da nota está fora do período de colheita da variedade!\r\n"},
    {271, Cnf, u"Já existe um Pomar cadastrado com esta documentação.\r\n\r\nMesmo assim, deseja salvar?\r\n"},
    {272, Inf, u"\r\n"},
    {273, Inf, u"Diferença entre versões.\r\n"},
    {274, Inf, u"Registro não cadastrado!\r\n"},
    {275, Inf, u"Etiqueta pertence a uma estrutura inativa!\r\n"},
    {276, Inf, u"Sem saldo!\r\n"},
    {277, Inf, u"Quantidade maior que o saldo disponível!\r\n"},
    {278, Inf, u"Não é possível fazer romaneio \"comprado\" para um pomar \"próprio\"\r\n"},
    {279, Inf, u"Falha na leitura!\r\n"},
    {280, Inf, u"Exclua primeiro a baixa dos itens!\r\n"},
    {281, Inf, u"Ano de início da colheita é menor que o ano informado!\r\n"},
    {282, Inf, u"\r\n"},
    {283, Inf, u"Ano da estrutura é menor que o ano de plantio!\r\n"},
    {284, Inf, u"Data informada não pode ser maior que a data atual\r\n"},
    {285, Inf, u"Arquivo não encontrado!\r\n"},
    {286, Inf, u"Remoção da senha realizada!\r\n\r\nSerá solicitada a inclusão de uma nova senha\r\nno próximo acesso ao sistema!\r\n"},
    {287, Cnf, u"Gerar?\r\n"},
    {288, Cnf, u"Imprimir?\r\n"},
    {289, Cnf, u"Simular?\r\n"},
    {290, Inf, u"ICMS = Contribuinte exige uma Inscrição Estadual\r\n"},
    {291, Inf, u"Inscrição Estadual inválida para este estado!\r\n"},
    {292, Inf, u"Registro foi excluído por outro usuário!\r\n"},
    {293, Inf, u"Registro inativo!\r\n"},
    {294, Inf, u"Produto deve ser de origem nacional!\r\n"},
    {295, Inf, u"Etiqueta teve saída!\r\n"},
    {296, Inf, u"Não existe baixa \r\n"},
    {297, Inf, u", ATENÇÃO: \r\n", u"", Com_Usuario},
    {298, Inf, u"\r\n"},
    {299, Inf, u"\r\n"},
    {300, Inf, u"Etiqueta não teve entrada!\r\n"},
    {301, Inf, u"\r\n"},
    {302, Inf, u"Romaneio teve transferência!\r\n"},
    {303, Inf, u"Romaneio teve saída!\r\n"},
    {304, Inf, u", você não tem permissão para selecionar esse relatório.\r\n\r\nFavor entrar em contato como o Administrador do Sistema.\r\n", u"", Com_Usuario},
    {305, Inf, u"Pedido sem fatura!\r\n"},
    {306, Inf, u"\r\n"},
    {307, Inf, u"\r\n"},
    {308, Inf, u"\r\n"},
    {309, Inf, u"Logotipo não foi encontrado!\r\n"},
    {310, Inf, u"\r\n"},
    {311, Inf, u"\r\n"},
    {312, Inf, u"\r\n"},
    {313, Inf, u"Soma do percentual é inferior a 100%\r\n"},
    {314, Inf, u"Soma do percentual é superior a 100%\r\n"},
    {315, Inf, u"Produto não consta no pedido!\r\n"},
    {316, Cnf, u"Sem tabela de ICMS!\r\n\r\nDeseja cadastrar?\r\n"},
    {317, Inf, u"Pedido contém itens não baixados!\r\n"},
    {318, Inf, u"Pedido deve ser do tipo = "},
    {319, Inf, u"Limite máximo de ítens foi atingido!\r\n"},
    {320, Inf, u"Variedade constante na estrutura é diferente da variedade informada no produto!\r\n"},
    {321, Inf, u"Origem do fornecedor é diferente da origem do produto informado!\r\n"},
    {322, Inf, u"Classificação inválida!\r\n"},
    {323, Inf, u"Existe uma transferência anterior a data informada!\r\n"},
    {324, Inf, u"Existe uma baixa anterior a data informada!\r\n"},
    {325, Inf, u"Existe uma venda anterior a data informada!\r\n"},
    {326, Inf, u"Quantidade digitada deve ser maior ou igual as saídas já efetuadas para este romaneio!\r\n"},
    {327, Inf, u"Quantidade insuficiente!\r\n"},
    {328, Inf, u"Este produto está configurado\r\npara não imprimir selo!\r\n"},
    {329, Inf, u"Digite uma categoria com hierarquia superior a do romaneio utilizado!\r\n"},
    {330, Inf, u"Digite uma categoria diferente\r\nda categoria do produto analisado!\r\n"},
    {331, Inf, u"\r\n"},
    {332, Cnf, u"Exportar?\r\n"},
    {333, Inf, u"Não foi possível baixar este ítem!\r\n"},
    {334, Inf, u"\r\n"},
    {335, Inf, u"Não há registros para exportar!\r\n"},
    {336, Inf, u"A soma dos desvios/inconformidades\r\nnão poderá ser maior que o número de frutas\r\n"},
    {337, Cnf, u"Ao devolver/anular/excluir a nota, será excluída a Fatura.\r\n\r\nConfirma a operação?\r\n"},
    {338, Inf, u"Operação incompleta!\r\n"},
    {339, Inf, u"Valor informado difere da tabela!\r\n"},
    {340, Inf, u"Não é um cliente!\r\n"},
    {341, Inf, u"A quantidade digitada deve ser menor ou igual\r\n"},
    {342, Cnf, u"Valor digitado fora do intervalo permitido!\r\n\r\n", u"\r\n\r\nPermanece o valor digitado?"},
    {343, Inf, u"Adicione pelo menos um CFOP para esta natureza!\r\n"},
    {344, Inf, u"Pedido sem produto!\r\n"},
    {345, Inf, u"Pedido sem volumes!\r\n"},
    {346, Cnf, u"Excluir todas as etiquetas geradas!\r\n"},
    {347, Inf, u"Data da análise deve estar entre:\r\n"},
    {348, Inf, u"Adicione pelo menos um imposto para este pedido!\r\n"},
    {349, Inf, u"Data em branco = "},
    {350, Inf, u"Data inicial maior que data "},
    {351, Inf, u"Data final maior que data "},
    {352, Inf, u"Data MCP maior que data "},
    {353, Inf, u"Data Nitrogênio maior que data "},
    {354, Inf, u"Data AC maior que data "},
    {355, Cnf, u"Crédito menor que o valor utilizado.\r\nProsseguir?\r\n"},
    {356, Inf, u"Data de abertura menor que a data de ítens já digitados!\r\n"},
    {357, Inf, u"Peso deve ser menor/igual ao peso da data anterior!\r\n"},
    {358, Inf, u"Peso deve ser maior/igual ao peso da data posterior!\r\n"},
    {359, Inf, u"Tipo constante em cliente/fornecedor é diferente do informado!\r\n"},
    {360, Inf, u"Data de emissão é menor que a data do pedido!\r\n"},
    {361, Inf, u"Data de emissão é maior que a data de entrega!\r\n"},
    {362, Inf, u"Data da saída é menor que a data de emissão!\r\n"},
    {363, Inf, u"Data da saída é maior que a data de entrega!\r\n"},
    {364, Inf, u"Produto deve ser do tipo:\r\n"},
    {365, Inf, u"\r\n"},
    {366, Inf, u"Não teve entrada!\r\n"},
    {367, Inf, u"Não teve transferência!\r\n"},
    {368, Inf, u"Não teve baixa!\r\n"},
    {369, Inf, u"Não teve venda!\r\n"},
    {370, Inf, u"Selecione uma cor!\r\n"},
    {371, Inf, u"Operação não permitida!\r\n"},
    {372, Inf, u"Estrutura da etiqueta não tem uma safra cadastrada no ano informado!\r\n"},
    {373, Inf, u"Quantidade digitada é maior que\r\na quantidade máxima permitida!\r\n"},
    {374, Inf, u"Capacidade máxima de estoque\r\ndesta Câmara foi atingida!\r\n"},
    {375, Inf, u"Etiqueta com qualidade \"Indústria\"!\r\n"},
    {376, Inf, u"Existe baixa de etiqueta com \"data/pomar/produto\" informado,\r\nportanto o tipo do romaneio deve ser \"classificado\".\r\n"},
    {377, Inf, u"\r\n"},
    {378, Inf, u"Valor digitado é menor que o valor\r\npermitido para esse produto!\r\n"},
    {379, Inf, u"Não existe uma safra cadastrada no ano informado!\r\n"},
    {380, Inf, u"Existe nota fiscal gerada com este pedido!\r\n"},
    {381, Inf, u"Data da baixa é menor que a data de entrada!\r\n"},
    {382, Inf, u"Selecione, pelo menos, um registro para imprimir!\r\n"},
    {383, Inf, u"Quantidade digitada é maior que a quantidade de "},
    {384, Cnf, u"Pedido baixado!\r\nDeseja excluir a baixa?\r\n"},
    {385, Inf, u"Nota Fiscal sem condição de pagamento!\r\n"},
    {386, Cnf, u"CFOP sem tipo cadastrado!\r\n\r\nDeseja cadastrar?\r\n"},
    {387, Inf, u"Não é permitido a escolha de um CFOP do tipo próprio em um pedido com FUNRURAL!\r\n"},
    {388, Cnf, u"Não existe um \"Documento de Classificação\" ativo para esta Categoria!\r\nDeseja cadastrar?\r\n"},
    {389, Inf, u"O pomar do Ticket que está sendo passado,\r\né diferente do pomar informado neste pedido!\r\n"},
    {390, Cnf, u"Registro já cadastrado!\r\nContinuar?\r\n"},
    {391, Inf, u"Existe \"Romaneio\" pertencente a este Certificado\r\ncom data fora do intervalo informado!\r\n"},
    {392, Inf, u"Digite uma categoria com hierarquia inferior a da categoria principal!\r\n"},
    {393, Inf, u"Não existe parâmetro de desvio para esta categoria!\r\n"},
    {394, Inf, u"Estado não pertence a este país!\r\n"},
    {395, Inf, u"Não existe um \"Certificado de Classificação\"\r\npara a Variedade/Categoria do Romaneio\r\n"},
    {396, Inf, u"Não é um Fornecedor!\r\n"},
    {397, Inf, u"Pedido sem nota fiscal!\r\n"},
    {398, Inf, u"Perfil não está na câmara informada\r\n"},
    {399, Inf, u"Acesso negado!\r\n"},
    {400, Cnf, u"Quantidade insuficiente! Deseja encerrar operação?\r\n"},
    {401, Inf, u"Quantidade digitada é menor que a quantidade de amostras!\r\n"},
    {402, Inf, u"Registro deve ser do tipo:\r\n"},
    {403, Inf, u"É obrigatório que o nome do produto\r\ncontenha o nome da variedade!\r\n"},
    {404, Inf, u"Valor digitado é menor que o valor utilizado em uma classificação!\r\n"},
    {405, Inf, u"Quantidade de dígitos deve ser maior ou igual a quantidade já existente!\r\n"},
    {406, Inf, u"Data de transferência é menor que a data de entrada!\r\n"},
    {407, Inf, u"Valor digitado fora do intervalo permitido!\r\n"},
    {408, Inf, u"Quantidade atingiu o máximo permitido!\r\n"},
    {409, Inf, u"ICMS = ISENTO\r\nnão é permitido para\r\nPessoa = Física\r\n"},
    {410, Inf, u"Data de lançamento de desconto é menor que a data de emissão da nota fiscal!\r\n"},
    {411, Inf, u"Valor do desconto maior que o valor da nota fiscal!\r\n"},
    {412, Inf, u"Não existe parâmetro de peso para esta embalagem/calibre!\r\n"},
    {413, Inf, u"\r\n"},
    {414, Inf, u"Fruta da qualidade indústria não é armazenada em câmara!\r\n"},
    {415, Inf, u"\r\n"},
    {416, Inf, u"Registro incompleto!\r\n\r\nPara efetuar o próximo lançamento\r\neste deverá ser completado.\r\n"},
    {417, Inf, u"\r\n"},
    {418, Inf, u"\r\n"},
    {419, Inf, u"Não é possível fazer romaneio\r\ncom um produto de origem \"NACIONAL\"\r\npara um pomar do \"EXTERIOR\"\r\n"},
    {420, Inf, u"Não é possível fazer romaneio\r\ncom um produto de origem \"IMPORTADO\"\r\npara um pomar \"PRÓPRIO\"\r\n"},
    {422, Inf, u"Dados excedem a quantidade de colunas disponíveis.\r\n\r\nUtilize alguns filtros para reduzir o relatório.\r\n"},
    {423, Inf, u"Pasta não encontrada!\r\n"},
    {424, Cnf, u"Já existe uma baixa deste número!\r\n\r\nDeseja atualizar a quantidade?\r\n"},
    {425, Inf, u"Placa do veículo não pode ser igual à placa do reboque!\r\n"},
    {426, Cnf, u"Registro incompleto!\r\n\r\nDeseja alterar?\r\n"},
    {427, Inf, u"ICMS = ISENTO\r\nnão é permitido para o Estado (UF) do "},
    {428, Inf, u"Número de caracteres insuficiente!\r\n"},
    {429, Cnf, u"Atualizar?\r\n"},
    {430, Inf, u"Tipo do pedido informado difere do tipo em processamento!\r\n"},
    {431, Inf, u"CFOP não permitido para esta UF. Verifique se o fornecedor é de Dentro/Fora do Estado ou Fora do País!\r\n"},
    {432, Inf, u"Problema de conexão com a balança!\r\n\r\nPor favor, verifique antes de continuar.\r\n"},
    {433, Inf, u"ALERTA DE ESTOQUE!\r\n\r\nPor favor, verifique no relatório de estoque do almoxarifado que há itens abaixo do ponto de reposição.\r\n"},
    {434, Inf, u"\r\n"},
    {435, Inf, u"Ops! Parece que algumas operações não foram encerradas!\r\n\r\nPor favor, verifique as instruções abaixo.\r\n"},
    {436, Inf, u"", u"\r\n\r\nReduza o período ou altere alguns filtros."},
    {437, Inf, u"\r\n"},
    {438, Inf, u"O valor digitado deve estar entre "},
    {439, Inf, u"Hora inicial maior que hora final."},
    {440, Inf, u"Não existe o parâmetro informado!\r\n"},
    {441, Inf, u"Pedido referenciado!"},
    {442, Cnf, u"Confirmar?\r\n"},
    {443, Inf, u"Produto não controla estoque!\r\n"},
    {444, Inf, u"ICMS = Não Contribuinte\r\nnão é permitido para\r\nPessoa = Jurídica\r\n"},
    {445, Inf, u"Preencha a Data Final no cadastro de Câmara (Anos)\r\npara poder digitar a Análise/Peso\r\n"},
    {446, Inf, u"Local informado é diferente do local\r\nautorizado para este usuário.\r\nVerifique com o Administrador suas permissões!\r\n"},
    {447, Inf, u"É obrigatório que o código de integração\r\ncontenha o código do produto!\r\n"},
    {448, Cnf, u"\r\n"},
    {449, Cnf, u"Deseja excluir este item de todas\r\nas outras variedades deste sequencial?\r\n"},
    {450, Cnf, u"O produto será excluído conforme filtro selecionado,\r\nindependente da quantidade informada.\r\n"},
    {451, Inf, u"Fechamento desatualizado.\r\n"},
    {452, Cnf, u"Fechar a tela?\r\n"},
    {453, Inf, u"Não existe ano cadastrado para este pomar/quadra\r\n"},
    {454, Inf, u"Não existe estrutura!\r\n"},
    {455, Inf, u"\r\n"},
    {456, Cnf, u"DOCUMENTO DE CLASSIFICAÇÃO\r\n\r\nNão existe nenhum para o produto do Romaneio informado.\r\n"},
    {457, Cnf, u"CONTROLE DE QUALIDADE DE CLASSIFICAÇÃO\r\n\r\nNão existe nenhum para o produto do Romaneio informado.\r\n"},
    {458, Inf, u"ALERTA DE PAGAMENTOS/RECEBIMENTOS!\r\n\r\nPor favor, verifique no relatório de pagamentos/recebimentos que há parcelas em aberto.\r\n"},
    {459, Inf, u"ALERTA DE PEDIDOS EM ABERTO!\r\n\r\nPor favor, verifique no relatório de pedidos que há pedidos em aberto ou fechados e não quitados.\r\n"},
};

const TMensagem* Procura(std::uint16_t Numero)
{
    const auto Fim = std::end(Catalogo);
    const auto Achada = std::lower_bound(std::begin(Catalogo), Fim, Numero,
                                         [](const TMensagem& M, std::uint16_t N) { return M.Numero < N; });
    return Achada != Fim && Achada->Numero == Numero ? Achada : nullptr;
}

QString Compoe(const TMensagem& M, const QString& Complemento)
{
    QString Texto = M.Inicio == Com_Usuario ? Nme_Usu : QString();
    Texto += QStringView(M.Antes);
    Texto += Complemento;
    Texto += QStringView(M.Depois);
    return Texto;
}

} // namespace

bool Existe_Mensagem(std::uint16_t Numero)
{
    return Procura(Numero) != nullptr;
}

QString Texto_Mensagem(std::uint16_t Numero, const QString& Complemento)
{
    const TMensagem* M = Procura(Numero);
    return M ? Compoe(*M, Complemento) : QString();
}

int Mostra_Mensagem(std::uint16_t Numero, const QString& Complemento)
{
    const TMensagem* M = Procura(Numero);
    if (!M)
        return mrNone;
    const QList<TMsgDlgBtn> Botoes = M->Entrada.Sim_Nao ? QList<TMsgDlgBtn>{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}
                                                         : QList<TMsgDlgBtn>{TMsgDlgBtn::mbOK};
    return MessageDlg(Compoe(*M, Complemento), M->Entrada.Tipo, Botoes, M->Entrada.Padrao);
}
