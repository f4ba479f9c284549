#include "ui/common/Balao.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kSeta = 10;
}

TBalao::TBalao(QWidget* janela) : QFrame(janela) {
    setObjectName("BalloonHint");
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(10, 8 + kSeta, 10, 8);
    lay->setSpacing(4);
    auto* linha = new QHBoxLayout;
    auto* icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    m_titulo = new QLabel(this);
    QFont f = m_titulo->font();
    f.setBold(true);
    m_titulo->setFont(f);
    linha->addWidget(icone);
    linha->addWidget(m_titulo, 1);
    lay->addLayout(linha);
    m_texto = new QLabel(this);
    lay->addWidget(m_texto);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

TBalao* TBalao::Mostrar(QWidget* alvo, const QString& titulo, const QString& texto, int ms) {
    QWidget* janela = alvo->window();
    TBalao* b = janela->findChild<TBalao*>("BalloonHint", Qt::FindDirectChildrenOnly);
    if (!b)
        b = new TBalao(janela);
    if (b->m_alvo && b->m_alvo != alvo)
        b->m_alvo->removeEventFilter(b);
    b->m_alvo = alvo;
    alvo->installEventFilter(b);
    b->m_titulo->setText(titulo);
    b->m_texto->setText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    b->adjustSize();
    b->Posicionar();
    b->show();
    b->raise();
    b->m_timer.start(ms);
    return b;
}

bool TBalao::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_alvo && evento->type() == QEvent::Hide) {
        m_timer.stop();
        hide();
    }
    return QFrame::eventFilter(objeto, evento);
}

QString TBalao::Titulo() const {
    return m_titulo->text();
}
QString TBalao::Texto() const {
    return m_texto->text();
}

void TBalao::Posicionar() {
    if (!m_alvo)
        return;
    QWidget* janela = parentWidget();
    QPoint base = m_alvo->mapTo(janela, QPoint(m_alvo->width() / 2, m_alvo->height()));
    int x = std::max(2, std::min(base.x() - 20, janela->width() - width() - 2));
    int y = base.y();
    m_acima = y + height() > janela->height();
    if (m_acima)
        y = m_alvo->mapTo(janela, QPoint(0, 0)).y() - height();
    // kept inside the window, the balloon may stand off to one side: the arrow still points at the control
    m_pontaX = std::clamp(base.x() - x, 14, std::max(14, width() - 16));
    if (auto* lay = layout())
        lay->setContentsMargins(10, m_acima ? 8 : 8 + kSeta, 10, m_acima ? 8 + kSeta : 8);
    move(x, y);
    update();
}

QPoint TBalao::Ponta() const {
    return pos() + QPoint(m_pontaX, m_acima ? height() : 0);
}

void TBalao::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal alto = height();
    QRectF r = QRectF(rect()).adjusted(0.5, m_acima ? 0.5 : kSeta + 0.5, -0.5, m_acima ? -kSeta - 0.5 : -0.5);
    QPainterPath caminho;
    caminho.addRoundedRect(r, 6, 6);
    QPainterPath seta;
    const qreal base = m_acima ? alto - kSeta - 1 : kSeta + 1;
    seta.moveTo(m_pontaX - 6, base);
    seta.lineTo(m_pontaX, m_acima ? alto - 0.5 : 0.5);
    seta.lineTo(m_pontaX + 10, base);
    caminho = caminho.united(seta);
    p.setPen(QColor(118, 118, 118));
    p.setBrush(QColor(255, 255, 225));
    p.drawPath(caminho);
}
