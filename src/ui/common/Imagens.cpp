/*
 * Draws the program's icons and pictures at run time with QPainter, mostly onto transparent
 * pixmaps, so no image files are needed. TAnimacao is a label that redraws a twelve-spoke loading
 * wheel on each timer tick. Iniciar and Parar only start and stop the timer, so the wheel keeps
 * the frame it last showed.
 */
#include "ui/common/Imagens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace imagens {

QPixmap Logo(int altura) {
    // The picture is three times as wide as it is tall: the cross takes a square on the left and
    // the two lines of text take the room to its right.
    int largura = altura * 3;
    QPixmap pm(largura, altura);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    int lado = altura - 8;
    QRectF cruz(4, 4, lado, lado);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 140, 70));
    // The cross is two rounded bars, each a third of the square's side thick, crossing in the
    // middle of the 4-pixel-inset square.
    double t = lado / 3.0;
    p.drawRoundedRect(QRectF(cruz.left() + t, cruz.top(), t, lado), 3, 3);
    p.drawRoundedRect(QRectF(cruz.left(), cruz.top() + t, lado, t), 3, 3);
    p.setPen(QColor(0, 64, 128));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(altura / 3);
    p.setFont(f);
    p.drawText(QRectF(lado + 10, 2, largura - lado - 12, altura / 2.0), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("ICMS ST"));
    f.setBold(false);
    f.setPixelSize(altura / 5);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(lado + 10, altura / 2.0, largura - lado - 12, altura / 2.0 - 2),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Ressarcimento"));
    return pm;
}

QPixmap Check(int lado) {
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 60));
    // The circle is inset by one pixel so its antialiased edge is not clipped at the pixmap's
    // border.
    p.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    QPen caneta(Qt::white, lado / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(caneta);
    QPainterPath c;
    c.moveTo(lado * 0.27, lado * 0.52);
    c.lineTo(lado * 0.44, lado * 0.70);
    c.lineTo(lado * 0.75, lado * 0.32);
    p.setBrush(Qt::NoBrush);
    p.drawPath(c);
    return pm;
}

QPixmap Erro(int lado) {
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    p.setPen(QPen(Qt::white, lado / 8.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(lado * 0.33, lado * 0.33), QPointF(lado * 0.67, lado * 0.67));
    p.drawLine(QPointF(lado * 0.67, lado * 0.33), QPointF(lado * 0.33, lado * 0.67));
    return pm;
}

QPixmap Lateral(int largura, int altura, const QString& legenda) {
    // There is no transparent fill here because the gradient below covers the whole pixmap.
    QPixmap pm(largura, altura);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, altura);
    g.setColorAt(0, QColor(0, 64, 128));
    g.setColorAt(1, QColor(0, 120, 90));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // Five translucent circles run diagonally down and to the right, with radii shrinking from 30
    // to 14 pixels in steps of 4.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(largura * (0.2 + 0.15 * i), altura * (0.25 + 0.12 * i)), 30.0 - i * 4,
                      30.0 - i * 4);
    p.setBrush(QColor(255, 255, 255, 220));
    double t = largura / 6.0;
    // Each bar of the cross is t thick and 3t long, so the cross spans half the picture's width,
    // centred, and begins at 55% of its height.
    QRectF cruz(largura / 2.0 - 1.5 * t, altura * 0.55, 3 * t, 3 * t);
    p.drawRoundedRect(QRectF(cruz.left() + t, cruz.top(), t, 3 * t), 4, 4);
    p.drawRoundedRect(QRectF(cruz.left(), cruz.top() + t, 3 * t, t), 4, 4);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(QRectF(8, 20, largura - 16, altura * 0.4), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               legenda);
    return pm;
}

QPixmap Ajuda(int lado) {
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 200));
    p.drawEllipse(QRectF(0.5, 0.5, lado - 1, lado - 1));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The question mark is sized to the circle less 4 pixels, so it fills the icon.
    f.setPixelSize(lado - 4);
    p.setFont(f);
    p.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

QPixmap Seta(bool paraCima, int lado) {
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 64, 128));
    QPolygonF tri;
    // When paraCima is set, the apex sits above a base at 65% of the height; otherwise the
    // triangle is mirrored, with its apex at 70% below a base at 35%.
    if (paraCima)
        tri << QPointF(lado * 0.2, lado * 0.65) << QPointF(lado * 0.8, lado * 0.65)
            << QPointF(lado * 0.5, lado * 0.3);
    else
        tri << QPointF(lado * 0.2, lado * 0.35) << QPointF(lado * 0.8, lado * 0.35)
            << QPointF(lado * 0.5, lado * 0.7);
    p.drawPolygon(tri);
    return pm;
}

} // namespace imagens

TAnimacao::TAnimacao(QWidget* pai, int lado) : QLabel(pai), m_lado(lado) {
    setFixedSize(lado, lado);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The frame runs from 0 to 11 every 80 ms, so the wheel turns once in about a second.
        m_quadro = (m_quadro + 1) % 12;
        Desenhar();
    });
    // The first frame is drawn at once, so the label shows a still wheel before Iniciar is called.
    Desenhar();
}

void TAnimacao::Iniciar() {
    m_timer.start();
}
void TAnimacao::Parar() {
    m_timer.stop();
}

void TAnimacao::Desenhar() {
    QPixmap pm(m_lado, m_lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(m_lado / 2.0, m_lado / 2.0);
    for (int i = 0; i < 12; ++i) {
        // idade is how many frames ago spoke i led the wheel. The leading spoke is opaque (alpha
        // 255) and each older one is 18 fainter. For m_quadro=2 and i=5, idade is 9 and alpha is
        // 93.
        int idade = (m_quadro - i + 12) % 12;
        p.setPen(QPen(QColor(0, 64, 128, 255 - idade * 18), m_lado / 10.0, Qt::SolidLine, Qt::RoundCap));
        // The twelve spokes are 30 degrees apart, each running from 22% to 45% of the side out
        // from the centre.
        double a = i * M_PI / 6;
        p.drawLine(QPointF(std::cos(a) * m_lado * 0.22, std::sin(a) * m_lado * 0.22),
                   QPointF(std::cos(a) * m_lado * 0.45, std::sin(a) * m_lado * 0.45));
    }
    setPixmap(pm);
}
