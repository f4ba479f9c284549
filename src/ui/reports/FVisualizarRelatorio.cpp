#include "ui/reports/FVisualizarRelatorio.h"

#include "base/relatorios/RelatoriosImpressos.h"
#include "core/relatorios/RelatoriosImpressosBanco.h"
#include "print/PintorRelatorio.h"
#include "ui/common/Dialogos.h"
#include "ui/common/ErroGeral.h"
#include "ui/common/TextoQt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

std::function<void(TFVisualizarRelatorio&)> TFVisualizarRelatorio::Executar = [](TFVisualizarRelatorio& f) {
    f.exec();
};

std::function<bool(QPrinter&, QWidget*)> TFVisualizarRelatorio::EscolherImpressora = [](QPrinter& p,
                                                                                        QWidget* pai) {
    QPrintDialog d(&p, pai);
    d.setOption(QAbstractPrintDialog::PrintToFile, false);
    d.setMinMax(1, p.toPage() > 0 ? p.toPage() : 9999);
    return d.exec() == QDialog::Accepted;
};

namespace {
std::string Utf8(const QString& caminho) {
    return QFile::encodeName(caminho).toStdString();
}
} // namespace

TFVisualizarRelatorio::TFVisualizarRelatorio(QWidget* dono, const relatorios::TModuloRelatorio& modulo)
    : QDialog(dono), m_modulo(modulo), m_impressora(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName("FVisualizarRelatorio");
    setWindowTitle(QStringLiteral("Visualização - ") + Q(modulo.Documento().titulo));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);

    // the sheet of every report; the painter's origin at the paper's corner
    m_impressora->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    m_impressora->setFullPage(true);
    m_impressora->setDocName(QString::fromStdString(modulo.NomeArquivo()));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    barra = new QToolBar(this);
    barra->setObjectName("barra");
    // the caption under its icon keeps every button in the bar of a small screen's window
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    lay->addWidget(barra);
    Visualizacao = new QPrintPreviewWidget(m_impressora.get(), this);
    Visualizacao->setObjectName("Visualizacao");
    lay->addWidget(Visualizacao, 1);
    connect(Visualizacao, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { Pintar(p); });
    // the counter follows the view (the page that fills most of it) once the user scrolls, zooms or
    // the pages are made again; not while the view scrolls to a page chosen with the buttons
    auto seguirAVisualizacao = [this] {
        if (m_indoParaPagina)
            return;
        m_paginaEscolhida = 0;
        AtualizarPagina();
    };
    connect(Visualizacao, &QPrintPreviewWidget::previewChanged, this, seguirAVisualizacao);
    if (auto* vista = Visualizacao->findChild<QGraphicsView*>())
        connect(vista->verticalScrollBar(), &QScrollBar::valueChanged, this, seguirAVisualizacao);

    auto acao = [this](const char* nome, const QString& texto, QStyle::StandardPixmap icone, auto slot) {
        QAction* a = barra->addAction(style()->standardIcon(icone), texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, [slot] { erro_geral::Proteger(slot); });
        return a;
    };
    acImprimir =
        acao("acImprimir", QStringLiteral("Imprimir"), QStyle::SP_DialogApplyButton, [this] { Imprimir(); });
    acConfigurarPagina = acao("acConfigurarPagina", QStringLiteral("Configurar página"),
                              QStyle::SP_FileDialogDetailedView, [this] { ConfigurarPagina(); });
    acSalvarPDF = acao("acSalvarPDF", QStringLiteral("Salvar PDF"), QStyle::SP_DialogSaveButton,
                       [this] { SalvarPDF(); });
    acExportarPlanilha = acao("acExportarPlanilha", QStringLiteral("Exportar planilha"), QStyle::SP_FileIcon,
                              [this] { ExportarPlanilha(); });
    barra->addSeparator();
    acZoomMenos = acao("acZoomMenos", QStringLiteral("Reduzir"), QStyle::SP_ArrowDown,
                       [this] { Visualizacao->zoomOut(); });
    acZoom100 = acao("acZoom100", QStringLiteral("100%"), QStyle::SP_FileDialogContentsView, [this] {
        Visualizacao->setZoomMode(QPrintPreviewWidget::CustomZoom);
        Visualizacao->setZoomFactor(1.0);
    });
    acZoomMais =
        acao("acZoomMais", QStringLiteral("Ampliar"), QStyle::SP_ArrowUp, [this] { Visualizacao->zoomIn(); });
    barra->addSeparator();
    acPrimeira = acao("acPrimeira", QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward,
                      [this] { IrParaPagina(1); });
    acAnterior = acao("acAnterior", QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward,
                      [this] { IrParaPagina(PaginaAtual() - 1); });
    lbPagina = new QLabel(this);
    lbPagina->setObjectName("lbPagina");
    lbPagina->setMinimumWidth(110);
    lbPagina->setAlignment(Qt::AlignCenter);
    barra->addWidget(lbPagina);
    acProxima = acao("acProxima", QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward,
                     [this] { IrParaPagina(PaginaAtual() + 1); });
    acUltima = acao("acUltima", QStringLiteral("Última"), QStyle::SP_MediaSkipForward,
                    [this] { IrParaPagina(TotalPaginas()); });
    acPrimeira->setShortcut(QKeySequence(Qt::Key_Home));
    acUltima->setShortcut(QKeySequence(Qt::Key_End));
    acAnterior->setShortcut(QKeySequence(Qt::Key_PageUp));
    acProxima->setShortcut(QKeySequence(Qt::Key_PageDown));
    acImprimir->setShortcut(QKeySequence::Print);

    Visualizacao->setViewMode(QPrintPreviewWidget::SinglePageView);
    Visualizacao->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Visualizacao->setZoomFactor(1.0);
    Visualizacao->updatePreview();
    if (QScreen* tela = QGuiApplication::primaryScreen())
        resize(tela->availableGeometry().size() * 0.9);
}

TFVisualizarRelatorio::~TFVisualizarRelatorio() = default;

void TFVisualizarRelatorio::Pintar(QPrinter* impressora) {
    const relatorios::TDocumentoImpresso& doc = m_modulo.Documento();
    // printing honours the page range the user chose; the preview shows every page
    int de = 1, ate = static_cast<int>(doc.paginas.size());
    if (impressora->printRange() == QPrinter::PageRange && impressora->fromPage() > 0) {
        de = std::max(de, impressora->fromPage());
        ate = std::min(ate, impressora->toPage() > 0 ? impressora->toPage() : ate);
    }
    if (de > ate) {
        m_falhaImpressao =
            QStringLiteral("As páginas escolhidas (de %1 a %2) estão fora do relatório, que tem %3 "
                           "página(s). Nada foi impresso.")
                .arg(impressora->fromPage())
                .arg(impressora->toPage())
                .arg(doc.paginas.size());
        return;
    }
    const QString destino =
        impressora->outputFileName().isEmpty() ? impressora->printerName() : impressora->outputFileName();
    QPainter p;
    if (!p.begin(impressora)) {
        m_falhaImpressao =
            destino.isEmpty()
                ? QStringLiteral("Nenhuma impressora está instalada ou foi escolhida. Nada foi impresso.")
                : QStringLiteral("Não foi possível iniciar a impressão em \"%1\". Nada foi impresso.")
                      .arg(destino);
        return;
    }
    // the report is laid out on Letter in landscape: on a smaller sheet, or one turned to portrait in
    // the page setup, each page is scaled down to fit whole rather than lose its right-hand columns
    const QRectF folha = impressora->paperRect(QPrinter::DevicePixel);
    const qreal largura = doc.larguraPagina * impressora->logicalDpiX() / 254.0;
    const qreal altura = doc.relatorio.alturaPagina * impressora->logicalDpiY() / 254.0;
    const qreal escala = std::min({qreal(1), folha.width() / largura, folha.height() / altura});
    if (escala < 1)
        p.scale(escala, escala);
    for (int i = de; i <= ate; ++i) {
        if (i > de)
            impressora->newPage();
        relatorios::PintarPagina(p, doc, i - 1);
    }
    if (!p.end())
        m_falhaImpressao = QStringLiteral("A impressão em \"%1\" não foi concluída.").arg(destino);
}

int TFVisualizarRelatorio::PaginaAtual() const {
    return m_paginaEscolhida > 0 ? m_paginaEscolhida
                                 : std::clamp(Visualizacao->currentPage(), 1, std::max(1, TotalPaginas()));
}

int TFVisualizarRelatorio::TotalPaginas() const {
    return Visualizacao->pageCount();
}

void TFVisualizarRelatorio::IrParaPagina(int pagina) {
    const int alvo = std::clamp(pagina, 1, std::max(1, TotalPaginas()));
    m_indoParaPagina = true;
    // the view scrolls only to a page other than the one it counts as current, which after a new zoom
    // or a new page setup need not be the one at the top
    if (Visualizacao->currentPage() == alvo && TotalPaginas() > 1)
        Visualizacao->setCurrentPage(alvo == 1 ? 2 : 1);
    Visualizacao->setCurrentPage(alvo);
    m_indoParaPagina = false;
    // zoomed out, several pages stand in the view and it cannot scroll the last ones to its top: it
    // then counts an earlier page as current, while the user went to this one
    m_paginaEscolhida = Visualizacao->currentPage() == alvo ? 0 : alvo;
    AtualizarPagina();
}

void TFVisualizarRelatorio::AtualizarPagina() {
    lbPagina->setText(QStringLiteral("Página %1 de %2").arg(PaginaAtual()).arg(TotalPaginas()));
    acPrimeira->setEnabled(PaginaAtual() > 1);
    acAnterior->setEnabled(PaginaAtual() > 1);
    acProxima->setEnabled(PaginaAtual() < TotalPaginas());
    acUltima->setEnabled(PaginaAtual() < TotalPaginas());
}

void TFVisualizarRelatorio::Imprimir() {
    m_impressora->setOutputFormat(QPrinter::NativeFormat);
    m_impressora->setPrintRange(QPrinter::AllPages);
    m_impressora->setFromTo(0, 0);
    if (!EscolherImpressora(*m_impressora, this))
        return;
    m_falhaImpressao.clear();
    Visualizacao->print();
    m_impressora->setPrintRange(QPrinter::AllPages);
    // a printer that could not start, or a page range past the end, must not pass for a printed report
    if (!m_falhaImpressao.isEmpty())
        TDialogos::MostrarErro(m_falhaImpressao);
}

void TFVisualizarRelatorio::ConfigurarPagina() {
    QPageSetupDialog d(m_impressora.get(), this);
    if (d.exec() == QDialog::Accepted) {
        // the pages are made again on the new sheet: the view is brought back to the page it was on
        const int pagina = PaginaAtual();
        Visualizacao->updatePreview();
        IrParaPagina(pagina);
    }
}

// The file chosen in the save dialog, always ending in the report's extension (so that no other file,
// the month's SPED file say, can be written over by a report); empty when the user cancelled
QString TFVisualizarRelatorio::Destino(const QString& titulo, const QString& extensao,
                                       const QString& filtro) {
    const QString caminho = TDialogos::SalvarArquivo(
        this, titulo, QDir::home().filePath(QString::fromStdString(m_modulo.NomeArquivo()) + "." + extensao),
        filtro, extensao);
    return caminho.trimmed().isEmpty() ? QString() : caminho;
}

void TFVisualizarRelatorio::SalvarPDF() {
    const QString caminho = Destino(QStringLiteral("Salvar como PDF"), QStringLiteral("pdf"),
                                    QStringLiteral("Arquivos PDF (*.pdf)"));
    if (caminho.isEmpty())
        return;
    relatorios::GravarPDF(m_modulo.Documento(), Utf8(caminho));
    TDialogos::Informar(QStringLiteral("Arquivo salvo em \"") + caminho + QStringLiteral("\"."));
}

void TFVisualizarRelatorio::ExportarPlanilha() {
    const QString caminho = Destino(QStringLiteral("Exportar planilha"), QStringLiteral("xlsx"),
                                    QStringLiteral("Planilhas do Excel (*.xlsx)"));
    if (caminho.isEmpty())
        return;
    relatorios::GravarPlanilhaXLSX(m_modulo.Planilha(), Utf8(caminho));
    TDialogos::Informar(QStringLiteral("Arquivo salvo em \"") + caminho + QStringLiteral("\"."));
}

void TFVisualizarRelatorio::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void VisualizarRelatorio(QWidget* dono, const relatorios::TModuloRelatorio& modulo) {
    TFVisualizarRelatorio f(dono, modulo);
    TFVisualizarRelatorio::Executar(f);
}
