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
    // Asks for the month's SPED file and accepts it only when it is a .txt whose first line is the
    // 0000 header of this branch for the month of the inventory date
    void btSelecionarArquivoClick();

    QLineEdit* edCaminhoArquivo;
    QPushButton* btSelecionarArquivo;
    QCheckBox* cbNaoAtualizar;

private:
    std::string m_impressaoArquivo; // the fingerprint of the shown file's contents when they were checked
};
