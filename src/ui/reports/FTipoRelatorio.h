#pragma once

#include <QDialog>
#include <functional>

class QToolButton;
class QPushButton;

// The output chooser of a report: text file, printable file or on-screen preview. TipoRelatorio
// is 1, 2 or 3 after a choice and stays 0 when the user cancels (Esc or the Cancel button).
class TFTipoRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TFTipoRelatorio(QWidget* dono);

    // Shows the chooser modally and gives the type chosen (0: cancelled)
    static int EscolherTipoRelatorio(QWidget* dono);
    // How EscolherTipoRelatorio shows the chooser; a test puts its own steps here.
    static std::function<void(TFTipoRelatorio&)> Executar;

    int TipoRelatorio = 0;
    QToolButton* btTexto;
    QToolButton* btImpressao;
    QToolButton* btVisualizacao;
    QPushButton* btCancelar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
