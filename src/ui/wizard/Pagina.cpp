#include "ui/wizard/Pagina.h"

TPagina::TPagina(TSessaoAssistente& sessao, const QString& nome) : QWidget(nullptr), m_sessao(sessao) {
    setObjectName(nome);
}

TPagina::TOcupacao::TOcupacao(TPagina& pagina) : m_pagina(pagina) {
    if (m_pagina.m_ocupacoes++ == 0)
        emit m_pagina.OcupacaoMudou(true);
}

TPagina::TOcupacao::~TOcupacao() {
    if (--m_pagina.m_ocupacoes == 0)
        emit m_pagina.OcupacaoMudou(false);
}
