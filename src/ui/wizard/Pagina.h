#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class TSessaoAssistente;

// Why a page will not be left forwards: the control that needs the user's attention and the
// balloon's text. Without a control the page has already told the user (a message box).
struct TRecusa {
    QWidget* Controle = nullptr;
    QString Texto;
};

// A page of the wizard. It knows the session, never the window: the window calls AoEntrar when the
// page becomes the active one, VerificarAvanco before leaving it forwards and AoSair when leaving
// it either way; the page reports long work through OcupacaoMudou, which the window turns into
// disabled navigation and a deferred close.
class TPagina : public QWidget {
    Q_OBJECT
public:
    TPagina(TSessaoAssistente& sessao, const QString& nome);

    virtual void AoEntrar() {}
    virtual std::optional<TRecusa> VerificarAvanco() { return std::nullopt; }
    virtual void AoSair() {}
    // Esc closes a panel the page has open, rather than the window; true when it closed one
    virtual bool FecharPainelAberto() { return false; }
    bool Ocupada() const { return m_ocupacoes > 0; }

signals:
    void OcupacaoMudou(bool ocupada);
    // The page's work is done and the user's next step is Avançar
    void FocarAvancar();

protected:
    // Marks the page busy for the lifetime of the object, also when the work throws.
    class TOcupacao {
    public:
        explicit TOcupacao(TPagina& pagina);
        ~TOcupacao();
        TOcupacao(const TOcupacao&) = delete;
        TOcupacao& operator=(const TOcupacao&) = delete;

    private:
        TPagina& m_pagina;
    };

    TSessaoAssistente& m_sessao;

private:
    int m_ocupacoes = 0;
};
