#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;
namespace relatorios {
class TModuloRelatorio;
}

// The preview of a printed report: its pages at 100 % zoom, read-only, with printing (printer
// chosen by the user), page setup, zoom, page navigation, saving as PDF and export as spreadsheet.
class TFVisualizarRelatorio : public QDialog {
    Q_OBJECT
public:
    TFVisualizarRelatorio(QWidget* dono, const relatorios::TModuloRelatorio& modulo);
    ~TFVisualizarRelatorio() override;

    // How VisualizarRelatorio shows the window; a test puts its own steps here.
    static std::function<void(TFVisualizarRelatorio&)> Executar;
    // Asks for the printer before printing; false when the user cancels. A test puts its answer here.
    static std::function<bool(QPrinter&, QWidget*)> EscolherImpressora;

    int PaginaAtual() const;
    int TotalPaginas() const;
    void IrParaPagina(int pagina); // from 1

    void Imprimir();
    void ConfigurarPagina();
    void SalvarPDF();
    void ExportarPlanilha();

    QPrinter& Impressora() { return *m_impressora; }
    QPrintPreviewWidget* Visualizacao;
    QToolBar* barra;
    QAction* acImprimir;
    QAction* acConfigurarPagina;
    QAction* acSalvarPDF;
    QAction* acExportarPlanilha;
    QAction* acPrimeira;
    QAction* acAnterior;
    QAction* acProxima;
    QAction* acUltima;
    QAction* acZoomMais;
    QAction* acZoomMenos;
    QAction* acZoom100;
    QLabel* lbPagina;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString Destino(const QString& titulo, const QString& extensao, const QString& filtro);
    void Pintar(QPrinter* impressora);
    void AtualizarPagina();

    const relatorios::TModuloRelatorio& m_modulo;
    std::unique_ptr<QPrinter> m_impressora;
    int m_paginaEscolhida = 0;     // a page chosen with the buttons that the view cannot bring to its top
    bool m_indoParaPagina = false; // while the view scrolls to a page chosen with the buttons
    QString m_falhaImpressao; // why the last printing printed nothing, empty when it went well
};

// VisualizarRelatorio: shows the report in the modal preview and returns when the user closes it
void VisualizarRelatorio(QWidget* dono, const relatorios::TModuloRelatorio& modulo);
