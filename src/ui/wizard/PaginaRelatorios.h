#pragma once

#include "ui/wizard/Pagina.h"

class QLabel;
class QPushButton;

// The report page: the regime's two reports, each produced in the output the user chooses.
class TPaginaRelatorios : public TPagina {
    Q_OBJECT
public:
    explicit TPaginaRelatorios(TSessaoAssistente& sessao);

    // tabRelatoriosShow: the first block's texts by regime
    void AoEntrar() override;
    void btRelatorioApuracaoClick();
    void btRelatorioMemoriaClick();

    QLabel* lbRelatorio1;
    QLabel* lbRelatorio1Descr;
    QPushButton* btRelatorioApuracao;
    QLabel* lbRelatorio2;
    QLabel* lbRelatorio2Descr;
    QPushButton* btRelatorioMemoria;

private:
    void Produzir(bool memoria);
};
