#pragma once

#include "base/Data.h"
#include "base/FilialTypes.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class TdmTorvane;
class TExibicaoEtapas;

// What the wizard's pages share: the data module, the branch and its regime, the inventory date,
// the working tables, and what one page hands to a later one. The window owns it.
class TSessaoAssistente {
public:
    TSessaoAssistente(TdmTorvane& dm, TExibicaoEtapas& etapas) : m_dm(dm), m_etapas(etapas) {}
    TSessaoAssistente(const TSessaoAssistente&) = delete;
    TSessaoAssistente& operator=(const TSessaoAssistente&) = delete;

    TdmTorvane& dm() const { return m_dm; }
    // The step display of the long operations
    TExibicaoEtapas& Etapas() const { return m_etapas; }

    int FilialId = 0;
    TTipoFilial RegimeFilial = TTipoFilial::tfOutro;
    TData DataInventario;
    std::vector<std::string> TabelasTemporarias;
    // The SPED file the selection page accepted; empty when the user chose not to update one.
    QString ArquivoSPED;
    // The fingerprint of that file's contents when they were checked and accepted
    std::string ImpressaoArquivoSPED;

    // Refreshes the results of a calculation wherever they are shown (the window wires it).
    std::function<void()> AtualizarResultados;
    // A calculation started and did not reach its results: the working tables hold only part of it.
    bool CalculoIncompleto = false;

private:
    TdmTorvane& m_dm;
    TExibicaoEtapas& m_etapas;
};
