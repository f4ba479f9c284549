#include "ui/common/Grade.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QToolTip>
#include <algorithm>

#include "core/app/Query.h"

#include <QPainter>

TCabecalhoGrade::TCabecalhoGrade(QWidget* pai) : QHeaderView(Qt::Horizontal, pai) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QColor TCabecalhoGrade::CorTitulo(int secao) const {
    auto it = m_cores.find(secao);
    return it == m_cores.end() ? m_padrao : it->second;
}

void TCabecalhoGrade::DefinirCorTitulo(int secao, const QColor& cor) {
    m_cores[secao] = cor;
    viewport()->update();
}

void TCabecalhoGrade::PintarTodos(const QColor& cor) {
    m_cores.clear();
    m_padrao = cor;
    viewport()->update();
}

void TCabecalhoGrade::paintSection(QPainter* p, const QRect& r, int secao) const {
    p->save();
    p->fillRect(r, QColor(0, 64, 128));
    p->setPen(QColor(0, 40, 90));
    p->drawLine(r.topRight(), r.bottomRight());
    p->setPen(CorTitulo(secao));
    if (parentWidget())
        p->setFont(parentWidget()->font());
    QString t = model() ? model()->headerData(secao, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    p->drawText(r.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, t);
    p->restore();
}

TGrade::TGrade(QWidget* pai) : QTableView(pai) {
    m_modelo = new TModeloQuery(this);
    m_cabecalho = new TCabecalhoGrade(this);
    m_delegate = new TDelegateCores(this);
    setHorizontalHeader(m_cabecalho);
    setModel(m_modelo);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab goes on to the next control, not to the next cell: a whole-row grid has nothing to edit
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setVisible(true);
    verticalHeader()->setFixedWidth(12);
    m_cabecalho->setFixedHeight(20);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #c0c0c0; color: black; }"));
    connect(m_cabecalho, &QHeaderView::sectionClicked, this, &TGrade::tituloClicado);
    viewport()->installEventFilter(this);
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { SeguirCursor(); });
}

void TGrade::DefinirColunas(std::vector<TColunaGrade> colunas) {
    m_modelo->DefinirColunas(colunas);
    m_larguras.assign(colunas.size(), 0);
    m_elastica = -1;
    // every title readable at the default width: at least the title's own width and its margins
    const QFontMetrics fm(font());
    for (size_t i = 0; i < colunas.size(); ++i) {
        if (colunas[i].largura <= 0)
            continue;
        m_larguras[i] = std::max(colunas[i].largura, fm.horizontalAdvance(colunas[i].titulo) + 12);
        setColumnWidth(static_cast<int>(i), m_larguras[i]);
        if (colunas[i].nome == QLatin1String("descricao"))
            m_elastica = static_cast<int>(i);
    }
    AjustarColunaElastica();
}

void TGrade::AjustarColunaElastica() {
    if (m_elastica < 0)
        return;
    // the description takes the room the other columns leave, never less than its own width
    int outras = 0;
    for (int i = 0; i < m_modelo->columnCount(); ++i)
        if (i != m_elastica && !isColumnHidden(i))
            outras += columnWidth(i);
    const int livre = viewport()->width() - outras - 1; // one pixel for the grid line
    setColumnWidth(m_elastica, std::max(m_larguras[static_cast<size_t>(m_elastica)], livre));
}

void TGrade::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    AjustarColunaElastica();
}

void TGrade::keyPressEvent(QKeyEvent* e) {
    QTableView::keyPressEvent(e);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (currentIndex().isValid() && !e->isAutoRepeat())
            emit enterNaLinha(currentIndex());
    }
}

bool TGrade::eventFilter(QObject* alvo, QEvent* evento) {
    // the viewport narrows when the vertical scroll bar comes: the description gives up that room
    if (alvo == viewport() && evento->type() == QEvent::Resize)
        AjustarColunaElastica();
    return QTableView::eventFilter(alvo, evento);
}

void TGrade::Vincular(TQuery* query) {
    m_modelo->Vincular(query);
    SeguirCursor();
}

bool TGrade::TemRegistros() const {
    return Query() && Query()->Ativa() && !Query()->Vazia();
}

int TGrade::IndiceColuna(const QString& nome) const {
    const auto& c = m_modelo->Colunas();
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void TGrade::SeguirCursor(int coluna) {
    TQuery* q = Query();
    if (!q || !q->Ativa() || q->Vazia())
        return;
    QModelIndex i =
        m_modelo->index(q->NumeroRegistro() - 1, coluna >= 0 ? coluna : std::max(0, currentIndex().column()));
    if (i.isValid() && i != currentIndex())
        setCurrentIndex(i);
}

bool TGrade::TextoCortado(const QModelIndex& celula) const {
    if (!celula.isValid())
        return false;
    const QString texto = celula.data(Qt::DisplayRole).toString();
    if (texto.isEmpty())
        return false;
    // a cell standing partly past the edge of the view may hide its text (a value is drawn at the right)
    const QRect celulaNaTela = visualRect(celula);
    if (celulaNaTela.intersected(viewport()->rect()).width() < celulaNaTela.width())
        return true;
    // the column less the grid line and the margins the style leaves on both sides
    return fontMetrics().horizontalAdvance(texto) > columnWidth(celula.column()) - 1 - 6;
}

bool TGrade::viewportEvent(QEvent* evento) {
    // a text the column cuts (two descriptions alike up to the cut) shows whole under the mouse; a text
    // shown whole has no tooltip
    if (evento->type() == QEvent::ToolTip) {
        auto* ajuda = static_cast<QHelpEvent*>(evento);
        const QModelIndex i = indexAt(ajuda->pos());
        if (TextoCortado(i))
            QToolTip::showText(ajuda->globalPos(), i.data(Qt::DisplayRole).toString(), viewport(),
                               visualRect(i));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(evento);
}

void TGrade::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    QTableView::currentChanged(atual, anterior);
    TQuery* q = Query();
    if (q && q->Ativa() && atual.isValid() && q->NumeroRegistro() != atual.row() + 1)
        q->IrPara(atual.row() + 1);
}
