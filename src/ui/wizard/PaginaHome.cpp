#include "ui/wizard/PaginaHome.h"

#include "base/Relogio.h"
#include "ui/common/CampoData.h"
#include "ui/common/Imagens.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

TPaginaHome::TPaginaHome(TSessaoAssistente& sessao) : TPagina(sessao, "tabHome") {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* figura = new QLabel(this);
    figura->setObjectName("imgHome");
    figura->setPixmap(imagens::Lateral(190, 379, QStringLiteral("Ressarcimento de ICMS ST")));
    lay->addWidget(figura);
    auto* conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(24, 30, 24, 24);
    auto* lb = new QLabel(QStringLiteral("Data da posição de estoque"), this);
    lb->setObjectName("lbDataInventario");
    dtDataInventario = new TCampoData(this);
    dtDataInventario->setObjectName("dtDataInventario");
    dtDataInventario->setFixedWidth(120);
    lb->setBuddy(dtDataInventario);
    conteudo->addWidget(lb, 0, Qt::AlignLeft);
    conteudo->addWidget(dtDataInventario, 0, Qt::AlignLeft);
    conteudo->addStretch(1);
    lay->addLayout(conteudo, 1);
    // the session always holds the date the field shows
    connect(dtDataInventario, &TCampoData::dateChanged, this, [this](const QDate& d) {
        m_sessao.DataInventario = d.isValid() ? TData{d.year(), d.month(), d.day()} : TData{};
    });
}

void TPaginaHome::AoEntrar() {
    if (dtDataInventario->isEnabled() && dtDataInventario->isVisible())
        dtDataInventario->setFocus();
}

std::optional<TRecusa> TPaginaHome::VerificarAvanco() {
    // an empty box, or a date after today, is told as the wizard always told it; a date that does not
    // exist or is incomplete is refused, never turned into another day, and said to be so
    const bool vazia = !dtDataInventario->text().contains(QRegularExpression(QStringLiteral("[0-9]")));
    if (!dtDataInventario->date().isValid() && !vazia)
        return TRecusa{dtDataInventario, QStringLiteral("A data informada é inválida.\r\nPor favor, informe uma data "
                                                        "completa e existente (dd/mm/aaaa).")};
    if (vazia || m_sessao.DataInventario > TRelogio::Agora().data)
        return TRecusa{dtDataInventario,
                       QStringLiteral("A data selecionada é inválida.\r\nPor favor, informe uma data "
                                      "menor ou igual a atual.")};
    return std::nullopt;
}
