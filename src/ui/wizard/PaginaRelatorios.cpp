#include "ui/wizard/PaginaRelatorios.h"

#include "base/relatorios/RelatoriosTexto.h"
#include "core/relatorios/GeradorRelatoriosTexto.h"
#include "core/relatorios/RelatoriosImpressosBanco.h"
#include "print/PintorRelatorio.h"
#include "ui/common/Dialogos.h"
#include "ui/common/ErroGeral.h"
#include "ui/common/Imagens.h"
#include "ui/reports/FTipoRelatorio.h"
#include "ui/reports/FVisualizarRelatorio.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
QLabel* Sublinhado(const QString& texto, QWidget* pai, const char* nome) {
    auto* lb = new QLabel(texto, pai);
    lb->setObjectName(nome);
    QFont f = lb->font();
    f.setUnderline(true);
    f.setBold(true);
    lb->setFont(f);
    return lb;
}
} // namespace

TPaginaRelatorios::TPaginaRelatorios(TSessaoAssistente& sessao) : TPagina(sessao, "tabRelatorios") {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* figura = new QLabel(this);
    figura->setPixmap(imagens::Lateral(190, 379, QStringLiteral("Relatórios")));
    lay->addWidget(figura);
    auto* conteudo = new QGridLayout;
    conteudo->setContentsMargins(24, 20, 24, 20);
    conteudo->setVerticalSpacing(6);
    auto* titulo = new QLabel(QStringLiteral("Relatórios"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(12);
    titulo->setFont(f);
    conteudo->addWidget(titulo, 0, 0, 1, 2);
    lbRelatorio1 = Sublinhado(QStringLiteral("Relatório de apuração"), this, "lbRelatorio1");
    lbRelatorio1Descr =
        new QLabel(QStringLiteral("Contém totais de estoque, valores médios do item e base de cálculo, e "
                                  "apuração do valor de ressarcimento por item"),
                   this);
    lbRelatorio1Descr->setObjectName("lbRelatorio1Descr");
    btRelatorioApuracao = new QPushButton(QStringLiteral("Gerar"), this);
    btRelatorioApuracao->setObjectName("btRelatorioApuracao");
    lbRelatorio2 = Sublinhado(QStringLiteral("Relatório de memória de cálculo"), this, "lbRelatorio2");
    lbRelatorio2Descr =
        new QLabel(QStringLiteral("Contém listagem completa dos valores por item e documento fiscal"), this);
    lbRelatorio2Descr->setObjectName("lbRelatorio2Descr");
    btRelatorioMemoria = new QPushButton(QStringLiteral("Gerar"), this);
    btRelatorioMemoria->setObjectName("btRelatorioMemoria");
    for (QLabel* d : {lbRelatorio1Descr, lbRelatorio2Descr})
        d->setWordWrap(true);
    conteudo->addWidget(lbRelatorio1, 1, 0, 1, 2);
    conteudo->addWidget(lbRelatorio1Descr, 2, 0);
    conteudo->addWidget(btRelatorioApuracao, 2, 1, Qt::AlignTop);
    conteudo->setRowMinimumHeight(3, 16);
    conteudo->addWidget(lbRelatorio2, 4, 0, 1, 2);
    conteudo->addWidget(lbRelatorio2Descr, 5, 0);
    conteudo->addWidget(btRelatorioMemoria, 5, 1, Qt::AlignTop);
    conteudo->setColumnStretch(0, 1);
    conteudo->setRowStretch(6, 1);
    lay->addLayout(conteudo, 1);
    connect(btRelatorioApuracao, &QPushButton::clicked, this,
            [this] { erro_geral::Proteger([this] { btRelatorioApuracaoClick(); }); });
    connect(btRelatorioMemoria, &QPushButton::clicked, this,
            [this] { erro_geral::Proteger([this] { btRelatorioMemoriaClick(); }); });
}

void TPaginaRelatorios::AoEntrar() {
    if (m_sessao.RegimeFilial == TTipoFilial::tfSN) {
        lbRelatorio1->setText(QStringLiteral("Relatório de apuração"));
        lbRelatorio1Descr->setText(
            QStringLiteral("Contém totais de estoque, valores médios do item e base de cálculo, "
                           "e apuração do valor de ressarcimento por item"));
    } else {
        lbRelatorio1->setText(QStringLiteral("Relatório de relação de mercadoria em estoque"));
        lbRelatorio1Descr->setText(
            QStringLiteral("Contém relação de itens apurados com valor de ICMS a ressarcir e "
                           "seus respectivos estoques e bases de cálculo"));
    }
}

void TPaginaRelatorios::btRelatorioApuracaoClick() {
    Produzir(false);
}

void TPaginaRelatorios::btRelatorioMemoriaClick() {
    Produzir(true);
}

void TPaginaRelatorios::Produzir(bool memoria) {
    const int tipo = TFTipoRelatorio::EscolherTipoRelatorio(window());
    if (tipo < 1 || tipo > 3)
        return; // cancelled
    const bool sn = m_sessao.RegimeFilial == TTipoFilial::tfSN;
    std::string destino;
    if (tipo != 3) {
        const QString pasta = TDialogos::SelecionarDiretorio(window());
        if (pasta.trimmed().isEmpty())
            return;
        destino = QFile::encodeName(pasta).toStdString();
        // the names are fixed: a report of another date or branch left in that folder is only
        // replaced when the user says so
        const std::string alvo = relatorios::CaminhoArquivoRelatorio(
            destino,
            memoria ? relatorios::kArquivoMemoriaCalculo
                    : (sn ? relatorios::kArquivoRelatorioApuracao : relatorios::kArquivoRelacaoMercadorias),
            tipo == 1 ? ".txt" : ".pdf");
        if (QFile::exists(QFile::decodeName(QByteArray::fromStdString(alvo))) &&
            !TDialogos::Confirmar(QStringLiteral("O arquivo \"") +
                                      QFile::decodeName(QByteArray::fromStdString(alvo)) +
                                      QStringLiteral("\" já existe.\r\n\r\nDeseja substituí-lo?"),
                                  false, QStringLiteral("Confirmação...")))
            return;
    }
    std::string caminho;
    if (tipo == 1) {
        if (memoria)
            caminho = sn ? relatorios::GravarTextoMemoriaCalculoSN(m_sessao.dm(), destino)
                         : relatorios::GravarTextoMemoriaCalculoRPA(m_sessao.dm(), destino);
        else
            caminho =
                sn ? relatorios::GravarTextoRelatorioApuracao(m_sessao.dm(), m_sessao.DataInventario, destino)
                   : relatorios::GravarTextoRelacaoMercadorias(m_sessao.dm(), m_sessao.DataInventario,
                                                               destino);
    } else {
        const auto modulo =
            relatorios::LerModuloRelatorio(m_sessao.dm(), sn, memoria, m_sessao.DataInventario);
        if (tipo == 3) {
            VisualizarRelatorio(window(), *modulo);
            return;
        }
        caminho = relatorios::ExportarPDF(*modulo, destino);
    }
    TDialogos::Informar(QStringLiteral("Relatório gerado com sucesso. O arquivo foi salvo em \"") +
                        QFile::decodeName(QByteArray::fromStdString(caminho)) + QStringLiteral("\"."));
}
