#include "ui/common/Balao.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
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

// Over a control at the window's left or right edge the balloon stays whole inside the window, its arrow
// still on the control: a warning cut at the window's edge loses its first or last words
TEST(BalaoTest, InteiroDentroDaJanelaNasBordas) {
    QWidget janela;
    janela.resize(500, 300);
    auto* esquerda = new QPushButton(QStringLiteral("A"), &janela);
    esquerda->setGeometry(0, 40, 24, 25);
    auto* direita = new QPushButton(QStringLiteral("B"), &janela);
    direita->setGeometry(476, 40, 24, 25);
    janela.show();
    QApplication::processEvents();
    for (QPushButton* alvo : {esquerda, direita}) {
        TBalao* balao = TBalao::Mostrar(alvo, QStringLiteral("Atenção!"),
                                        QStringLiteral("É necessário incluir ao menos um item."));
        QApplication::processEvents();
        EXPECT_TRUE(janela.rect().contains(balao->geometry())) << alvo->text().toStdString();
        EXPECT_GE(balao->Ponta().x(), alvo->geometry().left()) << alvo->text().toStdString();
        EXPECT_LE(balao->Ponta().x(), alvo->geometry().right()) << alvo->text().toStdString();
    }
}

// One balloon per window: a second warning takes the place of the first instead of piling up over it, and
// goes with its control (hiding it, a page left, takes the balloon along). It vanishes by itself when its
// time is up.
TEST(BalaoTest, UmPorJanelaVaiComSeuControleESomeNoTempo) {
    QWidget janela;
    janela.resize(400, 300);
    auto* primeiro = new QPushButton(QStringLiteral("Pesquisar"), &janela);
    primeiro->setGeometry(20, 20, 100, 25);
    auto* segundo = new QPushButton(QStringLiteral("Selecionar"), &janela);
    segundo->setGeometry(200, 20, 100, 25);
    janela.show();
    QApplication::processEvents();
    TBalao* balao = TBalao::Mostrar(primeiro, QStringLiteral("Atenção!"), QStringLiteral("Primeiro aviso."));
    EXPECT_EQ(TBalao::Mostrar(segundo, QStringLiteral("Atenção!"), QStringLiteral("Segundo aviso.")), balao);
    EXPECT_EQ(janela.findChildren<TBalao*>().size(), 1);
    EXPECT_EQ(balao->Alvo(), segundo);
    EXPECT_EQ(balao->Texto(), QStringLiteral("Segundo aviso."));

    segundo->hide();
    EXPECT_FALSE(balao->isVisible());

    segundo->show();
    TBalao::Mostrar(segundo, QStringLiteral("Atenção!"), QStringLiteral("Terceiro aviso."), 0);
    EXPECT_TRUE(balao->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balao->isVisible(); }, 2000));
}

} // namespace
