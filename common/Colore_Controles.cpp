#include "common/Colore_Controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <optional>

namespace {

template <class... Classes>
bool E_Um(const QWidget* Controle)
{
    return ((qobject_cast<const Classes*>(Controle) != nullptr) || ...);
}

struct TRegra {
    bool (*Casa)(const QWidget*);
    bool Grade;   // focused: the highlighted-text colour instead of light sky blue
};

// Tested in this order; when more than one matches, the last one wins.
const TRegra Regras[] = {
    {E_Um<QLineEdit>, false},                                                  // edits, mask edits
    {E_Um<QTableView>, true},                                                  // data grids
    {E_Um<QAbstractSpinBox, QTextEdit, QPlainTextEdit, QListView>, false},     // date, numeric, memo, list
    {E_Um<QComboBox, QCheckBox>, false},
};

bool Casa_Alguma(const QWidget* Controle)
{
    for (const TRegra& Regra : Regras)
        if (Regra.Casa(Controle))
            return true;
    return false;
}

// A part of a control that itself is coloured (the line edit of a spin box).
bool Dentro_De_Controle(const QWidget* Controle, const QWidget* Form)
{
    for (const QWidget* Pai = Controle->parentWidget(); Pai && Pai != Form; Pai = Pai->parentWidget())
        if (Casa_Alguma(Pai))
            return true;
    return false;
}

void Pinta(QWidget* Controle, const QColor& Cor)
{
    QPalette Paleta = Controle->palette();
    Paleta.setColor(QPalette::Base, Cor);
    if (qobject_cast<QComboBox*>(Controle))
        Paleta.setColor(QPalette::Button, Cor);
    if (qobject_cast<QCheckBox*>(Controle)) {
        Paleta.setColor(QPalette::Window, Cor);
        Controle->setAutoFillBackground(true);
    }
    Controle->setPalette(Paleta);
}

} // namespace

void Colore_Controles(QWidget* Form)
{
    const QPalette Sistema = QApplication::palette();
    const QColor Azul_Celeste = QColor::fromRgb(Cor_Azul_Celeste);
    // The form's active control: the one that has, or gets back, the focus.
    const QWidget* Ativo = Form->focusWidget();
    for (QWidget* Controle : Form->findChildren<QWidget*>()) {
        if (Dentro_De_Controle(Controle, Form))
            continue;
        const bool Focado = Ativo && (Ativo == Controle || Controle->isAncestorOf(Ativo));
        std::optional<QColor> Cor;
        for (const TRegra& Regra : Regras)
            if (Regra.Casa(Controle))
                Cor = !Focado ? Sistema.color(QPalette::Base)
                              : Regra.Grade ? Sistema.color(QPalette::HighlightedText) : Azul_Celeste;
        if (Cor)
            Pinta(Controle, *Cor);
    }
}
