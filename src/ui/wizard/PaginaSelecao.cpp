#include "ui/wizard/PaginaSelecao.h"

#include "base/GravadorAtomico.h"
#include "base/sped/EstruturaEFD.h"
#include "core/sped/AtualizacaoSPED.h"
#include "ui/common/TextoQt.h"

#include "base/sped/ArquivoEFDValidator.h"
#include "core/app/Filial.h"
#include "ui/common/Dialogos.h"
#include "ui/common/ErroGeral.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QFile>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TPaginaSelecao::TPaginaSelecao(TSessaoAssistente& sessao) : TPagina(sessao, "tabSelecao") {
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(30, 30, 30, 30);
    auto* Label4 = new QLabel(
        QStringLiteral("Selecione o arquivo de SPED ICMS correspondente ao mês da data do inventário"), this);
    Label4->setObjectName("Label4");
    edCaminhoArquivo = new QLineEdit(this);
    edCaminhoArquivo->setObjectName("edCaminhoArquivo");
    edCaminhoArquivo->setReadOnly(true);
    btSelecionarArquivo = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton),
                                          QStringLiteral("Selecionar arquivo..."), this);
    btSelecionarArquivo->setObjectName("btSelecionarArquivo");
    cbNaoAtualizar = new QCheckBox(QStringLiteral("Não preciso atualizar o arquivo de SPED"), this);
    cbNaoAtualizar->setObjectName("cbNaoAtualizar");
    lay->addWidget(Label4, 0, 0, 1, 2);
    lay->addWidget(edCaminhoArquivo, 1, 0);
    lay->addWidget(btSelecionarArquivo, 1, 1);
    lay->addWidget(cbNaoAtualizar, 2, 0, 1, 2);
    lay->setRowStretch(3, 1);
    lay->setColumnStretch(0, 1);
    connect(cbNaoAtualizar, &QCheckBox::clicked, this, [this] { cbNaoAtualizarClick(); });
    connect(btSelecionarArquivo, &QPushButton::clicked, this,
            [this] { erro_geral::Proteger([this] { btSelecionarArquivoClick(); }); });
}

void TPaginaSelecao::AoEntrar() {
    if (edCaminhoArquivo->isEnabled())
        edCaminhoArquivo->setFocus();
}

void TPaginaSelecao::cbNaoAtualizarClick() {
    bool marcado = cbNaoAtualizar->isChecked();
    edCaminhoArquivo->setEnabled(!marcado);
    btSelecionarArquivo->setEnabled(!marcado);
    QPalette pal = edCaminhoArquivo->palette();
    pal.setColor(QPalette::Base, marcado ? palette().color(QPalette::Button) : QColor(Qt::white));
    edCaminhoArquivo->setPalette(pal);
}

std::optional<TRecusa> TPaginaSelecao::VerificarAvanco() {
    if (cbNaoAtualizar->isChecked()) {
        m_sessao.ArquivoSPED.clear();
        return std::nullopt;
    }
    const QString arquivo = edCaminhoArquivo->text().trimmed();
    if (arquivo.isEmpty())
        return TRecusa{btSelecionarArquivo,
                       QStringLiteral("Informe o arquivo de SPED a ser incluída a restituição do imposto.")};
    m_sessao.ArquivoSPED = arquivo;
    m_sessao.ImpressaoArquivoSPED = m_impressaoArquivo;
    return std::nullopt;
}

void TPaginaSelecao::btSelecionarArquivoClick() {
    // the chooser opens in the folder of the branch's last SPED file, where the month's file usually is
    const QString pasta = Q(TAtualizacaoSPED::PastaUltimoArquivo(m_sessao.dm(), m_sessao.FilialId));
    const QString caminho = TDialogos::AbrirArquivo(window(), QStringLiteral("Abrir"), pasta,
                                                    QStringLiteral("Documentos de texto (*.txt)"));
    if (caminho.isEmpty())
        return;
    // taken before the checks read it: contents changed from now on are told at the update
    const std::string impressao = ImpressaoDigitalArquivo(QFile::encodeName(caminho).toStdString());
    // the branch's CNPJ, read afresh at each choice; a branch without one refuses every file
    const std::optional<filial::TFilial> f = filial::Ler(m_sessao.dm(), m_sessao.FilialId);
    const std::string cnpj = f ? f->cnpj : std::string();
    const std::string recusa = TArquivoEFDValidator::RecusaArquivoEscolhido(
        QFile::encodeName(caminho).toStdString(), cnpj, m_sessao.DataInventario);
    if (!recusa.empty()) {
        TDialogos::Informar(Q(recusa));
        return;
    }
    // a file updated before for this same date is refused: the update could only claim the credit
    // twice; so is one whose structure the update would refuse, before the user goes on to it; one
    // updated for another date of the month would claim one more: the user says that this is meant
    const sped::TRessarcimentoNoArquivo ressarcimento =
        sped::RessarcimentoNoArquivo(QFile::encodeName(caminho).toStdString(), m_sessao.DataInventario, true);
    if (!ressarcimento.recusa.empty()) {
        TDialogos::Informar(Q(ressarcimento.recusa));
        return;
    }
    // the checks read the file, but the first reading of it did not go through: without its contents'
    // fingerprint a change before the update would pass unseen
    if (impressao.empty()) {
        TDialogos::Informar(QStringLiteral("Não foi possível ler o arquivo ") + caminho +
                            QStringLiteral(" por inteiro. Escolha-o de novo."));
        return;
    }
    const std::string& declarado = ressarcimento.declarado;
    if (!declarado.empty() &&
        !TDialogos::Confirmar(
            QStringLiteral("O arquivo de SPED escolhido já declara ressarcimento de ICMS ST: ") +
                Q(declarado) +
                QStringLiteral(". Atualizá-lo de novo declararia mais um crédito de "
                               "ressarcimento no mesmo mês.\r\n\r\nDeseja usar este "
                               "arquivo mesmo assim?"),
            false, QStringLiteral("Confirmação...")))
        return;
    edCaminhoArquivo->setText(caminho);
    m_impressaoArquivo = impressao;
}
