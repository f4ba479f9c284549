/*
 * A modal dialog offers three large tool buttons for the report type (1 text, 2 print, 3 view)
 * plus a Cancel button. A click on a type stores it in TipoRelatorio and closes the dialog, and
 * EscolherTipoRelatorio returns that value. Cancel and Esc close without setting it.
 */
#include "ui/reports/FTipoRelatorio.h"
#include "ui/common/Teclado.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// This is a replaceable static hook that runs the dialog; by default exec() runs it modally.
std::function<void(TFTipoRelatorio&)> TFTipoRelatorio::Executar = [](TFTipoRelatorio& f) { f.exec(); };

TFTipoRelatorio::TFTipoRelatorio(QWidget* dono) : QDialog(dono) {
    setObjectName("FTipoRelatorio");
    setWindowTitle(QStringLiteral("Tipo de relatório"));
    // With CustomizeWindowHint and only WindowTitleHint, the title bar shows no close or other
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    auto criar = [this, botoes](const char* nome, const QString& texto, QStyle::StandardPixmap icone,
                                int tipo) {
        auto* b = new QToolButton(this);
        b->setObjectName(nome);
        b->setText(texto);
        b->setIcon(style()->standardIcon(icone));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFixedSize(150, 100);
        botoes->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, tipo] {
            TipoRelatorio = tipo;
            close();
        });
        return b;
    };
    btTexto = criar("btTexto", QStringLiteral("Formato de texto"), QStyle::SP_FileIcon, 1);
    btImpressao =
        criar("btImpressao", QStringLiteral("Formato de impressão"), QStyle::SP_DialogSaveButton, 2);
    btVisualizacao =
        criar("btVisualizacao", QStringLiteral("Modo de visualização"), QStyle::SP_FileDialogContentsView, 3);
    lay->addLayout(botoes);
    btCancelar = new QPushButton(QStringLiteral("Cancelar (Esc)"), this);
    btCancelar->setObjectName("btCancelar");
    // Without autoDefault, Enter on a focused tool button is not taken by Cancel as the dialog's
    // default button.
    btCancelar->setAutoDefault(false);
    lay->addWidget(btCancelar, 0, Qt::AlignRight);
    connect(btCancelar, &QPushButton::clicked, this, [this] { close(); });
    // The size is fixed only after all buttons are in the layout, so sizeHint counts them.
    setFixedSize(sizeHint());
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TFTipoRelatorio::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Esc goes through the button's click, so it takes the same path as pressing Cancel.
        btCancelar->click();
        return;
    }
    // Enter presses the focused type button; other keys keep the dialog's usual handling.
    if (EnterNoBotao(focusWidget(), e))
        return;
    QDialog::keyPressEvent(e);
}

int TFTipoRelatorio::EscolherTipoRelatorio(QWidget* dono) {
    TFTipoRelatorio f(dono);
    Executar(f);
    // If Cancel or Esc closed the dialog, this is the value TipoRelatorio had from the start.
    return f.TipoRelatorio;
}
