#include "update/Liberacao.h"

namespace {

TLiberacao Monta_Liberacao()
{
    TLiberacao L;

    // Step 09: rebuilds the goods-origin codes and sets them on the products.
    L.Atu09.Ligado = true;
    L.Atu09.Itens[1] = {
        QStringLiteral("delete from cst_a where cod > 2"),
        QStringLiteral("update cst_a set ori_cod=1 where cod = 0"),
        QStringLiteral("update cst_a set ori_cod=2 where cod = 1 or cod = 2"),
        QStringLiteral("insert into cst_a values (3, 'Nacional - Mercadoria 40 a 70% Estrangeira', 1)"),
        QStringLiteral("insert into cst_a values (4, 'Nacional - Processo produtivo básico', 1)"),
        QStringLiteral("insert into cst_a values (5, 'Nacional - Mercadoria até 40% Estrangeira', 1)"),
        QStringLiteral("insert into cst_a values (6, 'Estrangeira - Import. Direta sem similar nacional', 2)"),
        QStringLiteral("insert into cst_a values (7, 'Estrangeira - Adquirida MI sem similar nacional', 2)"),
        QStringLiteral("insert into cst_a values (8, 'Nacional - Mercadoria acima 70% Estrangeira', 1)"),
    };
    L.Atu09.Itens[2] = {
        QStringLiteral("update pdt set cst_a_cod = 0 where ori_cod = 1"),
        QStringLiteral("update pdt set cst_a_cod = 1 where ori_cod = 2"),
        QStringLiteral("update pdt set cst_a_cod = 2 where ori_cod = 2 and tpo_cod = 6"),
    };

    return L;
}

} // namespace

const TLiberacao& Liberacao_Atual()
{
    static const TLiberacao Liberacao = Monta_Liberacao();
    return Liberacao;
}
