#include "ui/common/Teclado.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

bool EnterNoBotao(QWidget* controle, const QKeyEvent* tecla) {
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    auto* botao = qobject_cast<QAbstractButton*>(controle);
    if (!botao || qobject_cast<QCheckBox*>(botao) || qobject_cast<QRadioButton*>(botao) ||
        !botao->isEnabled())
        return false;
    // Enter held down presses once: its repeats would remove product after product, or run page after page
    if (tecla->isAutoRepeat())
        return true;
    // a tool button whose menu opens on a press (remove ▼) opens it, as Space does
    auto* ferramenta = qobject_cast<QToolButton*>(botao);
    if (ferramenta && ferramenta->menu() && ferramenta->popupMode() == QToolButton::InstantPopup)
        ferramenta->showMenu();
    else
        botao->click();
    return true;
}

QKeyEvent* TeclaDaJanela(QObject* alvo, QEvent* evento, const QWidget* janela, QWidget** controle) {
    if (evento->type() != QEvent::KeyPress)
        return nullptr;
    auto* w = qobject_cast<QWidget*>(alvo);
    if (!w || w->window() != janela)
        return nullptr;
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return nullptr;
    if (controle)
        *controle = w;
    return k;
}
