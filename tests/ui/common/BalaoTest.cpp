#include "ui/common/Balao.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A control at the foot of the window gets the balloon above it, its arrow at the bottom and on the
// control; nothing of the balloon's body hangs over the control beside the arrow
TEST(BalaoTest, AcimaDoControlNoPeDaJanela) {
    QWidget janela;
    janela.resize(400, 300);
    auto* botao = new QPushButton(QStringLiteral("Pesquisar"), &janela);
    botao->setGeometry(150, 265, 100, 25);
    janela.show();
    QApplication::processEvents();
    TBalao* balao = TBalao::Mostrar(botao, QStringLiteral("Atenção!"), QStringLiteral("Um aviso."));
    QApplication::processEvents();
    EXPECT_EQ(balao->Ponta(), QPoint(200, 265));
    EXPECT_EQ(balao->geometry().bottom(), 264);
    const QImage imagem = janela.grab().toImage();
    const QColor fundo(255, 255, 225);
    const int lado = balao->geometry().right() - 8;
    ASSERT_GT(lado, 215);
    EXPECT_EQ(imagem.pixelColor(201, 261), fundo);  // inside the arrow
    EXPECT_NE(imagem.pixelColor(lado, 261), fundo); // beside it, below the body
    EXPECT_EQ(imagem.pixelColor(lado, 250), fundo); // the body
}

} // namespace
