#include "common/Apresentador_Qt.h"

#include "common/Traducao.h"

#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <optional>

namespace {

QMessageBox::Icon Icone(TMsgDlgType Tipo)
{
    switch (Tipo) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole Papel(TMsgDlgBtn Botao)
{
    switch (Botao) {
    case TMsgDlgBtn::mbYes:
    case TMsgDlgBtn::mbAll:
    case TMsgDlgBtn::mbYesToAll: return QMessageBox::YesRole;
    case TMsgDlgBtn::mbNo:
    case TMsgDlgBtn::mbNoToAll: return QMessageBox::NoRole;
    case TMsgDlgBtn::mbCancel:
    case TMsgDlgBtn::mbAbort:
    case TMsgDlgBtn::mbClose: return QMessageBox::RejectRole;
    case TMsgDlgBtn::mbHelp: return QMessageBox::HelpRole;
    case TMsgDlgBtn::mbOK:
    case TMsgDlgBtn::mbRetry:
    case TMsgDlgBtn::mbIgnore: break;
    }
    return QMessageBox::AcceptRole;
}

// Escape (and the window's close box) answers as the standard dialog does:
// Cancel when there is one, else No, else OK.
std::optional<TMsgDlgBtn> Botao_Escape(const QList<TMsgDlgBtn>& Botoes)
{
    for (TMsgDlgBtn Botao : {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK})
        if (Botoes.contains(Botao))
            return Botao;
    return std::nullopt;
}

} // namespace

int TApresentador_Qt::Apresenta(const TDialogo& Dialogo)
{
    // Parentless, so it opens centred on the screen as the standard dialog does.
    QMessageBox Caixa;
    Caixa.setWindowTitle(Dialogo.Titulo);
    Caixa.setIcon(Dialogo.Simples ? QMessageBox::NoIcon : Icone(Dialogo.Tipo));
    // The texts carry database messages and operator input: never read them as markup.
    Caixa.setTextFormat(Qt::PlainText);
    Caixa.setText(QString(Dialogo.Texto).replace(QLatin1String("\r\n"), QLatin1String("\n")));

    const std::optional<TMsgDlgBtn> Escape = Botao_Escape(Dialogo.Botoes);
    QHash<const QAbstractButton*, int> Resultados;
    for (TMsgDlgBtn Botao : Dialogo.Botoes) {
        QPushButton* Tecla = Caixa.addButton(Texto_Botao(Botao), Papel(Botao));
        Resultados.insert(Tecla, Resultado_Do_Botao(Botao));
        if (Botao == Dialogo.Padrao)
            Caixa.setDefaultButton(Tecla);
        if (Escape && Botao == *Escape)
            Caixa.setEscapeButton(Tecla);
    }
    Caixa.exec();
    return Resultados.value(Caixa.clickedButton(), mrCancel);
}
