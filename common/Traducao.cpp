#include "common/Traducao.h"

namespace {

struct TTraducao {
    const char16_t* Padrao;        // the platform's English text
    const char16_t* Substituto;
};

// The standard dialog texts and their Portuguese replacements. "OK", "No help
// available" and "&Retry" are kept as the platform has them.
constexpr TTraducao Traducoes[] = {
    {u"Warning", u"Atenção"},
    {u"Error", u"Erro"},
    {u"Information", u"Informação"},
    {u"Confirm", u"Confirmar"},
    {u"&Yes", u"&Sim"},
    {u"&No", u"&Não"},
    {u"OK", u"OK"},
    {u"Cancel", u"Cancelar"},
    {u"&Help", u"&Ajuda"},
    {u"No help available", u"No help available"},
    {u"Help", u"Ajuda"},
    {u"&Abort", u"&Abortar"},
    {u"&Retry", u"&Retry"},
    {u"&Ignore", u"&Ignorar"},
    {u"&All", u"&Todos"},
    {u"N&o to All", u"&Não para Todos"},
    {u"Yes to &All", u"Sim para &Todos"},
    {u"&Close", u"&Fechar"},
};

QString Traduz(QStringView Padrao)
{
    for (const TTraducao& T : Traducoes)
        if (Padrao == QStringView(T.Padrao))
            return QString::fromUtf16(T.Substituto);
    return Padrao.toString();
}

const char16_t* Titulo_Padrao(TMsgDlgType Tipo)
{
    switch (Tipo) {
    case TMsgDlgType::mtWarning: return u"Warning";
    case TMsgDlgType::mtError: return u"Error";
    case TMsgDlgType::mtInformation: return u"Information";
    case TMsgDlgType::mtConfirmation: return u"Confirm";
    case TMsgDlgType::mtCustom: break;
    }
    return u"";
}

const char16_t* Botao_Padrao(TMsgDlgBtn Botao)
{
    switch (Botao) {
    case TMsgDlgBtn::mbYes: return u"&Yes";
    case TMsgDlgBtn::mbNo: return u"&No";
    case TMsgDlgBtn::mbOK: return u"OK";
    case TMsgDlgBtn::mbCancel: return u"Cancel";
    case TMsgDlgBtn::mbAbort: return u"&Abort";
    case TMsgDlgBtn::mbRetry: return u"&Retry";
    case TMsgDlgBtn::mbIgnore: return u"&Ignore";
    case TMsgDlgBtn::mbAll: return u"&All";
    case TMsgDlgBtn::mbNoToAll: return u"N&o to All";
    case TMsgDlgBtn::mbYesToAll: return u"Yes to &All";
    case TMsgDlgBtn::mbHelp: return u"&Help";
    case TMsgDlgBtn::mbClose: return u"&Close";
    }
    return u"";
}

} // namespace

QString Titulo_Dialogo(TMsgDlgType Tipo)
{
    // A custom dialog has no caption of its own: the caller gives it the
    // application's title.
    return Traduz(Titulo_Padrao(Tipo));
}

QString Texto_Botao(TMsgDlgBtn Botao)
{
    return Traduz(Botao_Padrao(Botao));
}
