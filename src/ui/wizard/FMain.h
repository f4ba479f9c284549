#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class TCampoData;
class QPushButton;
class QStackedWidget;
class TdmTorvane;
class TExibicaoEtapas;
class TPagina;
class TPaginaHome;
class TPaginaProdutos;
class TPaginaCalcular;
class TPaginaResultados;
class TPaginaSelecao;
class TPaginaAjustarSPED;
class TPaginaRelatorios;
class TSessaoAssistente;

// The wizard window: its pages lead from the inventory date to the reports. It owns the session
// the pages share and moves between them along one table of transitions for both regimes.
class TFMain : public QWidget {
    Q_OBJECT
public:
    explicit TFMain(TdmTorvane& dm, QWidget* pai = nullptr);
    ~TFMain() override;

    enum Pagina { pgHome = 0, pgProdutos, pgCalcular, pgResultados, pgSelecao, pgAjustarSPED, pgRelatorios };

    TSessaoAssistente& Sessao() { return *m_sessao; }
    TExibicaoEtapas& Etapas() { return *m_etapas; }

    void AtualizarBotoes();
    // The focus to the page's first control that takes it (else to Voltar, Avançar or Fechar)
    void FocarPagina();
    void btAvancarClick();
    void btVoltarClick();
    void btFecharClick();
    int PaginaAtiva() const;

    // A page's long work: navigation is disabled and closing the window waits until it ends.
    bool OperacaoLongaEmAndamento() const { return m_operacoesLongas > 0; }

    QStackedWidget* PageControl1;
    TPaginaHome* tabHome;
    TPaginaProdutos* tabProdutos;
    TPaginaCalcular* tabCalcular;
    TPaginaResultados* tabResultados;
    TPaginaSelecao* tabSelecao;
    TPaginaAjustarSPED* tabAjustarSPED;
    TPaginaRelatorios* tabRelatorios;
    TCampoData* dtDataInventario; // on tabHome
    QLabel* lbFilial; // the branch served, in the footer
    QPushButton* btVoltar;
    QPushButton* btAvancar;
    QPushButton* btFechar;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    enum class TSentido { Avancar, Voltar };
    void FormCreate();
    void FormShow();
    void FormDestroy();
    // The working connection opened again after it was lost
    void ConexaoDeTrabalhoRefeita();
    // Back to the products page once no long operation is under way, after the working tables
    // were made again
    void VoltarAosProdutos();
    void AtivarPagina(int indice);
    TPagina* Pagina(int indice) const;
    // The page the table leads to from the active page, -1 when there is none
    int Destino(TSentido sentido) const;
    void Navegar(TSentido sentido);
    void OcupacaoMudou(bool ocupada);
    // The close asked for during a long operation, once no box stands open over the window
    void FecharQuandoLivre();
    QWidget* CriarCabecalho();
    QWidget* CriarRodape();

    TExibicaoEtapas* m_etapas;
    std::unique_ptr<TSessaoAssistente> m_sessao;
    int m_operacoesLongas = 0;
    bool m_fecharPendente = false;
    bool m_voltarAosProdutos = false;
    bool m_mostrada = false;
    // the last press on a button of the window, by the input's clock (a double or triple click is one)
    QPointer<QPushButton> m_ultimoBotao;
    quint64 m_ultimoToque = 0;
};
