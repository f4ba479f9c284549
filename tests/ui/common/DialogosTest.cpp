#include "ui/common/Dialogos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The boxes as the user sees them, with no answers queued by a test: each test runs in a process of its
// own, where no other test has put the dialogs in their test mode
class CaixasDeMensagem : public ::testing::Test {
protected:
    void SetUp() override {
        if (TDialogos::ModoTeste())
            GTEST_SKIP() << "the dialogs were put in test mode by another test of this process";
    }

    struct TCaixaVista {
        QString titulo;
        QString texto;
        Qt::TextFormat formato = Qt::AutoText;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        QStringList botoes;
    };
    // Reads the next box that opens over the application and answers it with the button
    static void LerEResponder(TCaixaVista& vista, QMessageBox::StandardButton resposta) {
        QTimer::singleShot(0, [&vista, resposta] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                LerEResponder(vista, resposta);
                return;
            }
            vista = {box->windowTitle(), box->text(), box->textFormat(), box->icon(), {}};
            for (QAbstractButton* b : box->buttons())
                vista.botoes << b->text();
            box->button(resposta)->click();
        });
    }
};

// The server's errors, the ERP's texts and the paths go to the boxes as they are: a "<" in them is not
// taken for markup, which would hide the name of the table or of the file the message is about
TEST_F(CaixasDeMensagem, TextosSimplesComTituloEIcone) {
    const QString erro = QStringLiteral("Table 'rst.<temp_apuracao>' doesn't exist");
    TCaixaVista vista;
    LerEResponder(vista, QMessageBox::Ok);
    TDialogos::Erro(QStringLiteral("ressarcimento-st"), erro);
    EXPECT_EQ(vista.titulo, QStringLiteral("ressarcimento-st"));
    EXPECT_EQ(vista.texto, erro);
    EXPECT_EQ(vista.formato, Qt::PlainText);
    EXPECT_EQ(vista.icone, QMessageBox::Critical);

    LerEResponder(vista, QMessageBox::Ok);
    TDialogos::MostrarErro(erro);
    EXPECT_EQ(vista.titulo, QStringLiteral("Erro..."));
    EXPECT_EQ(vista.formato, Qt::PlainText);
    EXPECT_EQ(vista.icone, QMessageBox::Critical);

    const QString salvo = QStringLiteral("Arquivo salvo em \"/tmp/<filial 2>/apuração.pdf\".");
    LerEResponder(vista, QMessageBox::Ok);
    TDialogos::Informar(salvo);
    EXPECT_EQ(vista.titulo, QStringLiteral("Informação..."));
    EXPECT_EQ(vista.texto, salvo);
    EXPECT_EQ(vista.formato, Qt::PlainText);
    EXPECT_EQ(vista.icone, QMessageBox::Information);
}

// The retry question after a failed connection answers in Portuguese, and its answer is the button pressed
TEST_F(CaixasDeMensagem, PerguntaDeErroComSimENao) {
    for (QMessageBox::StandardButton resposta : {QMessageBox::Yes, QMessageBox::No}) {
        TCaixaVista vista;
        LerEResponder(vista, resposta);
        const bool sim = TDialogos::PerguntarErro(
            QStringLiteral("Erro"), QStringLiteral("Não foi possível conectar no banco de dados local. Erro: "
                                                   "<sem resposta>\r\nDeseja tentar novamente?"));
        EXPECT_EQ(sim, resposta == QMessageBox::Yes);
        EXPECT_EQ(vista.icone, QMessageBox::Critical);
        EXPECT_EQ(vista.formato, Qt::PlainText);
        EXPECT_TRUE(vista.botoes.contains(QStringLiteral("&Sim"))) << vista.botoes.join(' ').toStdString();
        EXPECT_TRUE(vista.botoes.contains(QStringLiteral("&Não"))) << vista.botoes.join(' ').toStdString();
    }
}

} // namespace
