#pragma once

#include "ui/wizard/Pagina.h"

class TCampoData;

// The first page: the inventory date, which may not lie after today.
class TPaginaHome : public TPagina {
    Q_OBJECT
public:
    explicit TPaginaHome(TSessaoAssistente& sessao);

    void AoEntrar() override; // tabHomeShow
    std::optional<TRecusa> VerificarAvanco() override;

    TCampoData* dtDataInventario;
};
