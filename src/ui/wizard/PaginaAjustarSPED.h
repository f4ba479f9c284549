#pragma once

#include "ui/wizard/Pagina.h"

#include <memory>

class QLabel;
class TAnimacao;
class TAtualizacaoSPED;

// The SPED update page: showing it turns the chosen file into the updated one in seven steps, each
// with its check mark, and saves it under a name the user confirms. The chosen file is only read.
class TPaginaAjustarSPED : public TPagina {
    Q_OBJECT
public:
    explicit TPaginaAjustarSPED(TSessaoAssistente& sessao);
    ~TPaginaAjustarSPED() override;

    void AoEntrar() override { tabAjustarSPEDShow(); }
    void AoSair() override { ReiniciarEtapasSPED(); }
    void tabAjustarSPEDShow();
    void ReiniciarEtapasSPED();
    // Proposes the standard name in the folder of the branch's last SPED file and saves there; false
    // when the user cancels
    bool SalvarArquivoSPED();
    // true when the last run went through the seven steps (the save cancelled or not)
    bool Concluido() const { return m_concluido; }
    // The update of the last run (the lines stay until the next one)
    const TAtualizacaoSPED* Atualizacao() const { return m_atualizacao.get(); }

    TAnimacao* RxGIFSped;
    QLabel* lbAguardeSPED;
    QLabel *imgCheckCarregar, *lbCheckCarregar;
    QLabel *imgCheckProdutos, *lbCheckProdutos;
    QLabel *imgCheckUnidades, *lbCheckUnidades;
    QLabel *imgCheckApuracao, *lbCheckApuracao;
    QLabel *imgCheckInventario, *lbCheckInventario;
    QLabel *imgCheckGerar, *lbCheckGerar;
    QLabel *imgCheckSalvar, *lbCheckSalvar;
    QLabel* imgErrorSalvar;
    QLabel* lbCaminhoSPEDFinal;

private:
    std::unique_ptr<TAtualizacaoSPED> m_atualizacao;
    bool m_concluido = false;
};
