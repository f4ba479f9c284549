#include "ui/wizard/PaginaProdutos.h"

#include "core/app/DmTorvane.h"
#include "core/app/Query.h"
#include "ui/common/Dialogos.h"
#include "ui/common/ErroGeral.h"
#include "ui/common/Formatos.h"
#include "ui/common/Grade.h"
#include "ui/common/Imagens.h"
#include "ui/common/TextoQt.h"
#include "ui/selection/FPesqProduto.h"
#include "ui/wizard/ExibicaoEtapas.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <exception>
#include <utility>
#include <vector>

namespace {

constexpr int kMargem = 8;
constexpr int kTopoGrade = 40;
constexpr int kLarguraGrade = 803;
constexpr int kAlturaGradeComContagem = 311;
constexpr int kAlturaGradeSemContagem = 331;

} // namespace

TPaginaProdutos::TPaginaProdutos(TSessaoAssistente& sessao) : TPagina(sessao, "tabProdutos") {
    ExecutarPesquisa = [](TFPesqProduto& f) { return f.exec(); };
    IncluirProdutos = [this](const std::vector<std::string>& ids) {
        return inclusao_produtos::Incluir(m_sessao.dm(), ids, [this] { m_sessao.Etapas().AtualizarTela(); });
    };
    QProdutos = std::make_unique<TQuery>(sessao.dm().DBLocal());

    btPesquisar = new QPushButton(QStringLiteral("Pesquisar produto"), this);
    btPesquisar->setObjectName("btPesquisar");
    btPesquisar->setGeometry(kMargem, 8, 130, 25);
    btRemover = new QPushButton(QStringLiteral("Remover produto"), this);
    btRemover->setObjectName("btRemover");
    btRemover->setGeometry(kMargem + 136, 8, 120, 25);
    btRemover->setEnabled(false);

    PopupRemover = new QMenu(this);
    PopupRemover->setObjectName("PopupRemover");
    RemoverTodos = PopupRemover->addAction(QStringLiteral("Remover todos os produtos"));
    RemoverTodos->setObjectName("RemoverTodos");
    RemoverTodos->setToolTip(QStringLiteral("Remover todos os produtos da grade"));
    RemoverTodos->setStatusTip(RemoverTodos->toolTip());
    PopupRemover->setToolTipsVisible(true);
    btRemoverMais = new QToolButton(this);
    btRemoverMais->setObjectName("btRemoverMais");
    btRemoverMais->setArrowType(Qt::DownArrow);
    btRemoverMais->setPopupMode(QToolButton::InstantPopup);
    btRemoverMais->setMenu(PopupRemover);
    btRemoverMais->setGeometry(kMargem + 256, 8, 18, 25);
    btRemoverMais->setEnabled(false);
    btRemoverMais->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));

    DBGridProdutos = new TGrade(this);
    DBGridProdutos->setObjectName("DBGridProdutos");
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    DBGridProdutos->setFont(fonte);
    DBGridProdutos->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    DBGridProdutos->DefinirColunas({
        {"produto_id", "produto_id", QStringLiteral("ID"), 80, Qt::AlignRight | Qt::AlignVCenter},
        {"barras", "barras", QStringLiteral("Código de barras"), 150},
        // at least what is left beside the vertical scroll bar, so that no horizontal one is needed
        {"descricao", "descricao", QStringLiteral("Descrição"), 500},
    });
    DBGridProdutos->setGeometry(kMargem, kTopoGrade, kLarguraGrade, kAlturaGradeSemContagem);

    pnQuantidadeProdutos = new QFrame(this);
    pnQuantidadeProdutos->setObjectName("pnQuantidadeProdutos");
    pnQuantidadeProdutos->setGeometry(kMargem, kTopoGrade + kAlturaGradeComContagem, kLarguraGrade,
                                      kAlturaGradeSemContagem - kAlturaGradeComContagem);
    auto* layQ = new QHBoxLayout(pnQuantidadeProdutos);
    layQ->setContentsMargins(4, 0, 4, 0);
    lbQuantidadeProdutos = new QLabel(pnQuantidadeProdutos);
    lbQuantidadeProdutos->setObjectName("lbQuantidadeProdutos");
    QFont negrito = lbQuantidadeProdutos->font();
    negrito.setBold(true);
    lbQuantidadeProdutos->setFont(negrito);
    layQ->addWidget(lbQuantidadeProdutos);
    layQ->addStretch(1);
    pnQuantidadeProdutos->setVisible(false);

    pnAnimatorGradeProdutos = new QFrame(this);
    pnAnimatorGradeProdutos->setObjectName("pnAnimatorGradeProdutos");
    pnAnimatorGradeProdutos->setFrameShape(QFrame::Box);
    pnAnimatorGradeProdutos->setAutoFillBackground(true);
    QPalette pal = pnAnimatorGradeProdutos->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnAnimatorGradeProdutos->setPalette(pal);
    auto* layA = new QHBoxLayout(pnAnimatorGradeProdutos);
    layA->setContentsMargins(10, 6, 10, 6);
    RxGIFAnimator = new TAnimacao(pnAnimatorGradeProdutos, 16);
    RxGIFAnimator->setObjectName("RxGIFAnimator");
    auto* aguarde =
        new QLabel(QStringLiteral("Aguarde por favor, atualizando a grade..."), pnAnimatorGradeProdutos);
    aguarde->setObjectName("lbAguardeGrade");
    layA->addWidget(RxGIFAnimator);
    layA->addWidget(aguarde, 1);
    const int larguraAnimacao = 300, alturaAnimacao = 34;
    pnAnimatorGradeProdutos->setGeometry(kMargem + (kLarguraGrade - larguraAnimacao) / 2,
                                         kTopoGrade + (kAlturaGradeSemContagem - alturaAnimacao) / 2,
                                         larguraAnimacao, alturaAnimacao);
    pnAnimatorGradeProdutos->setVisible(false);

    setTabOrder(btPesquisar, btRemover);
    setTabOrder(btRemover, btRemoverMais);

    connect(btPesquisar, &QPushButton::clicked, this,
            [this] { erro_geral::Proteger([this] { btPesquisarClick(); }); });
    connect(btRemover, &QPushButton::clicked, this,
            [this] { erro_geral::Proteger([this] { btRemoverClick(); }); });
    connect(RemoverTodos, &QAction::triggered, this,
            [this] { erro_geral::Proteger([this] { RemoverTodosClick(); }); });
    connect(DBGridProdutos, &TGrade::tituloClicado, this, [this](int coluna) {
        erro_geral::Proteger([this, coluna] { DBGridProdutosTitleClick(coluna); });
    });
}

TPaginaProdutos::~TPaginaProdutos() {
    DBGridProdutos->Vincular(nullptr);
}

void TPaginaProdutos::AoEntrar() {
    if (btPesquisar->isEnabled() && btPesquisar->isVisible())
        btPesquisar->setFocus();
}

bool TPaginaProdutos::GradeTemRegistros() const {
    return DBGridProdutos->TemRegistros();
}

std::optional<TRecusa> TPaginaProdutos::VerificarAvanco() {
    if (GradeTemRegistros())
        return std::nullopt;
    return TRecusa{btPesquisar,
                   QStringLiteral("É necessário incluir ao menos um item para cálculo do ressarcimento.")};
}

void TPaginaProdutos::btPesquisarClick() {
    TFPesqProduto pesquisa(window(), m_sessao.dm());
    pesquisa.AtivarMarcacao();
    if (ExecutarPesquisa(pesquisa) != QDialog::Accepted)
        return;

    // nothing else can start while the products are added; the search button's state comes back
    // also when adding or refreshing fails
    struct TEstados {
        TPaginaProdutos* p;
        bool pesquisar;
        bool restaurado = false;
        void Restaurar() {
            if (restaurado)
                return;
            restaurado = true;
            p->RxGIFAnimator->Parar();
            p->pnAnimatorGradeProdutos->setVisible(false);
            p->btPesquisar->setEnabled(pesquisar);
        }
        ~TEstados() { Restaurar(); }
    };
    {
        TOcupacao ocupada(*this);
        TEstados estados{this, btPesquisar->isEnabled()};
        for (QWidget* w : std::initializer_list<QWidget*>{btPesquisar, btRemover, btRemoverMais})
            w->setEnabled(false);
        pnAnimatorGradeProdutos->raise();
        pnAnimatorGradeProdutos->setVisible(true);
        RxGIFAnimator->Iniciar();

        const std::vector<std::string> ids(pesquisa.ProdutosSelecionados.begin(),
                                           pesquisa.ProdutosSelecionados.end());
        // the grid shows what temp_produtos holds, also when adding the products failed
        std::exception_ptr falha;
        try {
            UltimaInclusao = IncluirProdutos(ids);
        } catch (...) {
            falha = std::current_exception();
        }
        AtualizarGradeProdutos();
        if (falha)
            std::rethrow_exception(falha);
        estados.Restaurar();
    }

    // with the server's reason under it, when a statement failed
    if (UltimaInclusao.NaoIncluidos > 0)
        TDialogos::Informar(
            (UltimaInclusao.NaoIncluidos == 1 ? QStringLiteral("1 produto não pôde ser incluído.")
                                              : QString::number(UltimaInclusao.NaoIncluidos) +
                                                    QStringLiteral(" produtos não puderam ser incluídos.")) +
            (UltimaInclusao.PrimeiroErro.empty() ? QString() : "\n\n" + Q(UltimaInclusao.PrimeiroErro)));
    emit FocarAvancar();
}

void TPaginaProdutos::AtualizarGradeProdutos() {
    QProdutos->Fechar();
    QProdutos->DefinirComando(inclusao_produtos::ComandoGrade());
    QProdutos->Abrir();
    DBGridProdutos->Vincular(QProdutos.get());
    // the order is back to the description
    DBGridProdutos->Cabecalho()->PintarTodos(Qt::white);

    const int quantidade = QProdutos->QuantidadeRegistros();
    // a remove button that goes off with the focus on it would hand the focus on to Voltar, which the
    // next Enter or Space would press: the focus goes to the search instead
    // (the window's focus, also while a question box is the active window)
    const QWidget* foco = window()->focusWidget();
    const bool focoNaRemocao = foco == btRemover || foco == btRemoverMais;
    btRemover->setEnabled(quantidade > 0);
    btRemoverMais->setEnabled(btRemover->isEnabled());
    if (focoNaRemocao && quantidade == 0)
        btPesquisar->setFocus();
    pnQuantidadeProdutos->setVisible(btRemover->isEnabled());
    if (pnQuantidadeProdutos->isVisibleTo(this)) {
        DBGridProdutos->setFixedHeight(kAlturaGradeComContagem);
        lbQuantidadeProdutos->setText(quantidade == 1 ? QStringLiteral("1 produto incluído")
                                                      : FormatarMilhar(quantidade) +
                                                            QStringLiteral(" produtos incluídos"));
    } else {
        DBGridProdutos->setFixedHeight(kAlturaGradeSemContagem);
    }
}

void TPaginaProdutos::btRemoverClick() {
    if (!DBGridProdutos->TemRegistros())
        return;
    inclusao_produtos::Remover(m_sessao.dm(), QProdutos->Valor("produto_id").AsInteger());
    AtualizarGradeProdutos();
}

void TPaginaProdutos::RemoverTodosClick() {
    if (!TDialogos::Confirmar(QStringLiteral("Deseja realmente remover todos os produtos da grade?"), true,
                              QStringLiteral("Confirmação...")))
        return;
    inclusao_produtos::RemoverTodos(m_sessao.dm());
    AtualizarGradeProdutos();
}

void TPaginaProdutos::DBGridProdutosTitleClick(int coluna) {
    OrdenarGrade(*DBGridProdutos, coluna, OrdemGradeProdutos);
}
