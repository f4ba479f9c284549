#pragma once

#include "ui/wizard/Pagina.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The choice of the month's SPED file.
class TPaginaSelecao : public TPagina {
    Q_OBJECT
public:
    explicit TPaginaSelecao(TSessaoAssistente& sessao);
    void AoEntrar() override;
    // Hands the chosen file to the session, or refuses when no file is chosen and the update is wanted
    std::optional<TRecusa> VerificarAvanco() override;
    void cbNaoAtualizarClick();

    QLineEdit* edCaminhoArquivo;
    QPushButton* btSelecionarArquivo;
    QCheckBox* cbNaoAtualizar;
};
