#include "ui/wizard/FMain.h"

#include "base/Erros.h"
#include "base/Texto.h"
#include "core/app/ConfigSistemaQOR.h"
#include "core/app/DmTorvane.h"
#include "core/app/Filial.h"
#include "core/calc/TabelasTrabalho.h"
#include "ui/common/Balao.h"
#include "ui/common/CampoData.h"
#include "ui/common/Dialogos.h"
#include "ui/common/ErroGeral.h"
#include "ui/common/Imagens.h"
#include "ui/common/Teclado.h"
#include "ui/common/TextoQt.h"
#include "ui/wizard/ExibicaoEtapas.h"
#include "ui/wizard/PaginaAjustarSPED.h"
#include "ui/wizard/PaginaCalcular.h"
#include "ui/wizard/PaginaHome.h"
#include "ui/wizard/PaginaProdutos.h"
#include "ui/wizard/PaginaRelatorios.h"
#include "ui/wizard/PaginaResultados.h"
#include "ui/wizard/PaginaSelecao.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

const QString kAtencao = QStringLiteral("Atenção!");

// The branch line of the footer. A name too long for the room the buttons leave is cut with "…", so
// that the branch's number and regime always show; the whole line is the tooltip.
class TRotuloFilial : public QLabel {
public:
    using QLabel::QLabel;
    void DefinirPartes(const QString& inicio, const QString& nome, const QString& fim) {
        m_inicio = inicio;
        m_nome = nome;
        m_fim = fim;
        setToolTip(inicio + nome + fim);
        Ajustar();
    }
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(m_inicio + m_nome + m_fim), QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        Ajustar();
    }

private:
    void Ajustar() {
        const QFontMetrics fm = fontMetrics();
        const int sobra = std::max(0, width() - fm.horizontalAdvance(m_inicio + m_fim));
        setText(m_inicio + fm.elidedText(m_nome, Qt::ElideRight, sobra) + m_fim);
    }
    QString m_inicio, m_nome, m_fim;
};

bool RegimeSN(const TSessaoAssistente& s) {
    return s.RegimeFilial == TTipoFilial::tfSN;
}
bool AtualizaSPED(const TSessaoAssistente& s) {
    return !s.ArquivoSPED.isEmpty();
}

// The page sequence of both regimes. From a page, the first row of the direction whose condition
// holds (or that has none) gives the next page; a page without a row has no way in that direction.
// The simplified regime (SN) files no SPED update: its results lead straight to the reports.
struct TTransicao {
    int de;
    bool avancar;
    int para;
    bool (*quando)(const TSessaoAssistente&);
};
const TTransicao kTransicoes[] = {
    {TFMain::pgHome, true, TFMain::pgProdutos, nullptr},
    {TFMain::pgProdutos, true, TFMain::pgCalcular, nullptr},
    {TFMain::pgCalcular, true, TFMain::pgResultados, nullptr},
    {TFMain::pgResultados, true, TFMain::pgRelatorios, RegimeSN},
    {TFMain::pgResultados, true, TFMain::pgSelecao, nullptr},
    {TFMain::pgSelecao, true, TFMain::pgAjustarSPED, AtualizaSPED},
    {TFMain::pgSelecao, true, TFMain::pgRelatorios, nullptr},
    {TFMain::pgAjustarSPED, true, TFMain::pgRelatorios, nullptr},

    {TFMain::pgProdutos, false, TFMain::pgHome, nullptr},
    {TFMain::pgCalcular, false, TFMain::pgProdutos, nullptr},
    {TFMain::pgResultados, false, TFMain::pgProdutos, nullptr},
    {TFMain::pgSelecao, false, TFMain::pgResultados, nullptr},
    {TFMain::pgAjustarSPED, false, TFMain::pgSelecao, nullptr},
    {TFMain::pgRelatorios, false, TFMain::pgResultados, RegimeSN},
    {TFMain::pgRelatorios, false, TFMain::pgSelecao, nullptr},
};

} // namespace

TFMain::TFMain(TdmTorvane& dm, QWidget* pai) : QWidget(pai) {
    setObjectName("FMain");
    setWindowTitle(QStringLiteral("Assistente para cálculo de ressarcimento de ICMS ST"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    setFont(fonte);
    setFixedSize(819, 490);

    m_etapas = new TExibicaoEtapas(this);
    m_sessao = std::make_unique<TSessaoAssistente>(dm, *m_etapas);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(CriarCabecalho());

    auto* pnDados = new QWidget(this);
    pnDados->setObjectName("pnDados");
    auto* layDados = new QVBoxLayout(pnDados);
    layDados->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QStackedWidget(pnDados);
    PageControl1->setObjectName("PageControl1");
    layDados->addWidget(PageControl1);
    lay->addWidget(pnDados, 1);
    lay->addWidget(CriarRodape());

    TSessaoAssistente& s = *m_sessao;
    tabHome = new TPaginaHome(s);
    tabProdutos = new TPaginaProdutos(s);
    tabCalcular = new TPaginaCalcular(s);
    tabResultados = new TPaginaResultados(s);
    tabSelecao = new TPaginaSelecao(s);
    tabAjustarSPED = new TPaginaAjustarSPED(s);
    tabRelatorios = new TPaginaRelatorios(s);
    dtDataInventario = tabHome->dtDataInventario;
    for (TPagina* p : std::initializer_list<TPagina*>{tabHome, tabProdutos, tabCalcular, tabResultados,
                                                      tabSelecao, tabAjustarSPED, tabRelatorios}) {
        PageControl1->addWidget(p);
        connect(p, &TPagina::OcupacaoMudou, this, [this](bool ocupada) { OcupacaoMudou(ocupada); });
        connect(p, &TPagina::FocarAvancar, this, [this] {
            if (btAvancar->isEnabled() && btAvancar->isVisible())
                btAvancar->setFocus();
        });
    }
    s.AtualizarResultados = [this] { tabResultados->AtualizarGradeApuracao(); };

    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    qApp->installEventFilter(this);

    erro_geral::Proteger([this] { FormCreate(); });
}

TFMain::~TFMain() {
    qApp->removeEventFilter(this);
    FormDestroy();
}

QWidget* TFMain::CriarCabecalho() {
    auto* pn = new QWidget(this);
    pn->setObjectName("pnCabecalho");
    pn->setFixedHeight(60);
    pn->setAutoFillBackground(true);
    QPalette pal = pn->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pn->setPalette(pal);
    auto* lay = new QHBoxLayout(pn);
    lay->setContentsMargins(12, 6, 8, 6);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* titulo = new QLabel(QStringLiteral("Ressarcimento de ICMS ST"), pn);
    titulo->setObjectName("lbTitulo");
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    titulo->setFont(f);
    auto* sub = new QLabel(
        QStringLiteral("Assistente de cálculo de ressarcimento para ICMS ST conforme portaria CAT 158/15"),
        pn);
    sub->setObjectName("lbSubtitulo");
    textos->addWidget(titulo);
    textos->addWidget(sub);
    lay->addLayout(textos, 1);
    auto* logo = new QLabel(pn);
    logo->setObjectName("imgLogo");
    logo->setPixmap(imagens::Logo(46));
    lay->addWidget(logo);
    return pn;
}

QWidget* TFMain::CriarRodape() {
    auto* pn = new QWidget(this);
    pn->setObjectName("pnRodape");
    pn->setFixedHeight(51);
    auto* lay = new QHBoxLayout(pn);
    lay->setContentsMargins(8, 8, 12, 8);
    lbFilial = new TRotuloFilial(pn);
    lbFilial->setObjectName("lbFilial");
    lbFilial->setTextFormat(Qt::PlainText); // the ERP's names as stored
    lay->addWidget(lbFilial, 1);
    btVoltar = new QPushButton(QStringLiteral("Voltar"), pn);
    btVoltar->setObjectName("btVoltar");
    btAvancar = new QPushButton(QStringLiteral("Avançar (F3)"), pn);
    btAvancar->setObjectName("btAvancar");
    btFechar = new QPushButton(QStringLiteral("Fechar (Esc)"), pn);
    btFechar->setObjectName("btFechar");
    for (QPushButton* b : {btVoltar, btAvancar, btFechar}) {
        b->setMinimumSize(100, 30);
        b->setAutoDefault(false);
        lay->addWidget(b);
    }
    setTabOrder(btVoltar, btAvancar);
    setTabOrder(btAvancar, btFechar);
    connect(btVoltar, &QPushButton::clicked, this,
            [this] { erro_geral::Proteger([this] { btVoltarClick(); }); });
    connect(btAvancar, &QPushButton::clicked, this,
            [this] { erro_geral::Proteger([this] { btAvancarClick(); }); });
    connect(btFechar, &QPushButton::clicked, this,
            [this] { erro_geral::Proteger([this] { btFecharClick(); }); });
    return pn;
}

void TFMain::FormCreate() {
    TSessaoAssistente& s = *m_sessao;
    s.TabelasTemporarias.clear();
    s.FilialId = TConfigSistemaQOR::ObterCodigoFilial();
    dtDataInventario->setDate(QDate(2016, 2, 22));
    const std::optional<filial::TFilial> f = filial::Ler(s.dm(), s.FilialId);
    s.RegimeFilial = f ? TMapTypesFiliais::Mapear(f->regime) : TTipoFilial::tfOutro;
    if (f) {
        const QString traco = QStringLiteral(" – ");
        const QString nome = Q(texto::Aparar(f->nome));
        const QString regime = Q(texto::Aparar(f->regime));
        static_cast<TRotuloFilial*>(lbFilial)->DefinirPartes(
            QStringLiteral("Filial %1").arg(f->id) + (nome.isEmpty() ? QString() : traco), nome,
            regime.isEmpty() ? QString() : traco + regime);
    }
    tabelas::CriarTabelasPermanentes(s.dm(), s.TabelasTemporarias);
    s.dm().AoReabrirConexaoDeTrabalho = [this] { ConexaoDeTrabalhoRefeita(); };
    tabResultados->PosicionarFiltros();
}

void TFMain::ConexaoDeTrabalhoRefeita() {
    TSessaoAssistente& s = *m_sessao;
    // a later page would go on over the empty tables (a SPED file or reports of nothing): from now on
    // the wizard only goes back to the products, once the operation under way has stopped
    m_voltarAosProdutos = true;
    // the grids repaint below, and a click or key the user gave while the window hung on the new
    // connection would be handled then, on a later page: it is dropped instead
    struct TSemEntrada {
        QWidget* w;
        bool antes;
        // disabling takes the focus away; it goes back where it was (a search box of an open dialog)
        QPointer<QWidget> foco;
        ~TSemEntrada() {
            w->setEnabled(antes);
            if (foco)
                foco->setFocus();
        }
    } semEntrada{this, isEnabled(), QApplication::focusWidget()};
    setEnabled(false);
    // the lost connection took the working tables, the products and the calculation with it: the
    // tables are made again, empty, and the pages show them so
    std::vector<std::string> feitas;
    tabelas::CriarTabelasPermanentes(s.dm(), feitas);
    for (const std::string& t : feitas)
        if (std::find(s.TabelasTemporarias.begin(), s.TabelasTemporarias.end(), t) ==
            s.TabelasTemporarias.end())
            s.TabelasTemporarias.push_back(t);
    s.CalculoIncompleto = true;
    tabProdutos->AtualizarGradeProdutos();
    tabResultados->AtualizarGradeApuracao();
    if (!OperacaoLongaEmAndamento())
        QMetaObject::invokeMethod(
            this, [this] { VoltarAosProdutos(); }, Qt::QueuedConnection);
    throw EConexaoRefeita(
        texto::W("A conexão com o banco de dados foi refeita, mas os produtos incluídos e o "
                 "cálculo se perderam com a conexão anterior. Inclua os produtos e calcule "
                 "novamente."));
}

void TFMain::VoltarAosProdutos() {
    if (!m_voltarAosProdutos || OperacaoLongaEmAndamento())
        return;
    m_voltarAosProdutos = false;
    if (PaginaAtiva() > pgProdutos) {
        Pagina(PaginaAtiva())->AoSair();
        AtivarPagina(pgProdutos);
    }
    AtualizarBotoes();
}

void TFMain::FormDestroy() {
    TdmTorvane& dm = m_sessao->dm();
    dm.AoReabrirConexaoDeTrabalho = nullptr;
    // the working tables are dropped only on the connection that holds them: a connection lost
    // meanwhile took them with it, and is not opened again just to be closed
    if (dm.ConexaoDeTrabalhoAberta())
        tabelas::RemoverTabelas(dm, m_sessao->TabelasTemporarias);
    m_sessao->TabelasTemporarias.clear();
    dm.FecharConexaoDeTrabalho();
}

void TFMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFMain::FormShow() {
    AtivarPagina(pgHome);
    AtualizarBotoes();
}

int TFMain::PaginaAtiva() const {
    return PageControl1->currentIndex();
}

TPagina* TFMain::Pagina(int indice) const {
    return qobject_cast<TPagina*>(PageControl1->widget(indice));
}

int TFMain::Destino(TSentido sentido) const {
    const int atual = PaginaAtiva();
    for (const TTransicao& t : kTransicoes)
        if (t.de == atual && t.avancar == (sentido == TSentido::Avancar) &&
            (!t.quando || t.quando(*m_sessao)))
            return t.para;
    return -1;
}

void TFMain::AtualizarBotoes() {
    // a button that goes off with the focus on it hands the focus on to the next one (Fechar, whose
    // Enter asks to close the wizard): the focus goes into the page instead
    QWidget* foco = focusWidget();
    btVoltar->setEnabled(Destino(TSentido::Voltar) >= 0);
    btAvancar->setEnabled(Destino(TSentido::Avancar) >= 0);
    btFechar->setEnabled(true);
    if ((foco == btVoltar || foco == btAvancar) && !foco->isEnabled())
        FocarPagina();
}

void TFMain::FocarPagina() {
    QWidget* pagina = PageControl1->currentWidget();
    for (QWidget* w = pagina ? pagina->nextInFocusChain() : nullptr; w && w != pagina;
         w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            return;
        }
    // a page without controls (the calculation, the SPED update) after a failure: Voltar, as the error
    // says; a success puts the focus on Avançar itself
    for (QPushButton* b : {btVoltar, btAvancar, btFechar})
        if (b->isEnabled()) {
            b->setFocus();
            return;
        }
}

void TFMain::AtivarPagina(int indice) {
    PageControl1->setCurrentIndex(indice);
    if (TPagina* p = Pagina(indice))
        p->AoEntrar();
}

void TFMain::Navegar(TSentido sentido) {
    struct TFinal {
        TFMain* m;
        ~TFinal() {
            if (!m->OperacaoLongaEmAndamento())
                m->AtualizarBotoes();
        }
    } final{this};
    // after a connection made again, Avançar or Voltar leads only back to the products
    if (m_voltarAosProdutos) {
        VoltarAosProdutos();
        return;
    }
    if (Destino(sentido) < 0)
        return;
    TPagina* atual = Pagina(PaginaAtiva());
    if (sentido == TSentido::Avancar) {
        if (std::optional<TRecusa> recusa = atual->VerificarAvanco()) {
            if (recusa->Controle) {
                TBalao::Mostrar(recusa->Controle, kAtencao, recusa->Texto);
                recusa->Controle->setFocus();
            }
            return;
        }
    }
    // the check may have changed what the table's conditions read
    const int destino = Destino(sentido);
    atual->AoSair();
    AtivarPagina(destino);
}

void TFMain::btAvancarClick() {
    Navegar(TSentido::Avancar);
}

void TFMain::btVoltarClick() {
    Navegar(TSentido::Voltar);
}

void TFMain::btFecharClick() {
    close();
}

void TFMain::OcupacaoMudou(bool ocupada) {
    if (ocupada) {
        ++m_operacoesLongas;
        for (QPushButton* b : {btVoltar, btAvancar, btFechar})
            b->setEnabled(false);
        return;
    }
    if (m_operacoesLongas > 0)
        --m_operacoesLongas;
    if (m_operacoesLongas > 0)
        return;
    AtualizarBotoes();
    // the buttons went off during the work, with the focus on one of them: after a failure nothing had
    // the focus and Enter did nothing
    if (!focusWidget() || !focusWidget()->isEnabled() || !focusWidget()->isVisibleTo(this))
        FocarPagina();
    if (m_voltarAosProdutos)
        QMetaObject::invokeMethod(
            this, [this] { VoltarAosProdutos(); }, Qt::QueuedConnection);
    if (m_fecharPendente) {
        m_fecharPendente = false;
        QMetaObject::invokeMethod(
            this, [this] { FecharQuandoLivre(); }, Qt::QueuedConnection);
    }
}

void TFMain::FecharQuandoLivre() {
    // the step's end may open a box (its error, the products left out): the question to close would
    // cover it, and a Yes would end the program before the box was read; it waits until the box is gone
    if (QWidget* caixa = QApplication::activeModalWidget(); caixa && caixa != this) {
        QTimer::singleShot(100, this, [this] { FecharQuandoLivre(); });
        return;
    }
    close();
}

void TFMain::closeEvent(QCloseEvent* e) {
    if (OperacaoLongaEmAndamento()) {
        // the work goes on to its end; the question comes when it is done
        m_fecharPendente = true;
        e->ignore();
        return;
    }
    if (TDialogos::Confirmar(QStringLiteral("Deseja realmente finalizar o assistente?"), false,
                             QStringLiteral("Confirmação...")))
        e->accept();
    else
        e->ignore();
}

bool TFMain::eventFilter(QObject* alvo, QEvent* evento) {
    // a double or triple click on a button presses it once: a press within a double click's time of the
    // one before (by the input's own clock, however long the first click's work took) is the same gesture,
    // and its click would act again on whatever the first left current (the product the list, opened
    // again, now puts first; the page after the next one). Keys are not gestures: each press presses.
    if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) {
        auto* botao = qobject_cast<QPushButton*>(alvo);
        if (!botao || botao->window() != this)
            return false;
        const quint64 instante = static_cast<QMouseEvent*>(evento)->timestamp();
        const bool mesmoGesto =
            evento->type() == QEvent::MouseButtonDblClick ||
            (botao == m_ultimoBotao && instante >= m_ultimoToque &&
             instante - m_ultimoToque < static_cast<quint64>(QApplication::doubleClickInterval()));
        m_ultimoBotao = botao;
        m_ultimoToque = instante;
        return mesmoGesto;
    }
    QWidget* w = nullptr;
    QKeyEvent* k = TeclaDaJanela(alvo, evento, this, &w);
    if (!k)
        return false;
    switch (k->key()) {
    case Qt::Key_F3:
        if (btAvancar->isEnabled() && !k->isAutoRepeat()) // held down, it moves on once
            btAvancar->click();
        return true;
    case Qt::Key_Escape:
        if (k->isAutoRepeat()) // held down, after closing a panel it would ask to close the wizard
            return true;
        if (TPagina* pagina = Pagina(PaginaAtiva()); pagina && pagina->FecharPainelAberto())
            return true;
        if (btFechar->isEnabled())
            btFechar->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget* foco = w;
        // Enter on a focused button presses it; on a check box it moves on like elsewhere
        if (EnterNoBotao(foco, k))
            return true;
        if (qobject_cast<QTextEdit*>(foco) || qobject_cast<QPlainTextEdit*>(foco) ||
            qobject_cast<QAbstractItemView*>(foco))
            return false;
        // a date field's own edit line belongs to it
        focusNextChild();
        return true;
    }
    default:
        return false;
    }
}
