#include "ui/wizard/PaginaRelatorios.h"
#include "JanelaTeste.h"
#include "ui/reports/FTipoRelatorio.h"
#include "ui/reports/FVisualizarRelatorio.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <unistd.h>

namespace {

class PaginaRelatoriosTest : public JanelaTeste {
protected:
    void TearDown() override {
        TFTipoRelatorio::Executar = [](TFTipoRelatorio& f) { f.exec(); };
        TFVisualizarRelatorio::Executar = [](TFVisualizarRelatorio& f) { f.exec(); };
        std::filesystem::remove_all(pasta);
        JanelaTeste::TearDown();
    }
    TPaginaRelatorios& Pagina(const char* regime) {
        banco.Executar(
            std::string("REPLACE INTO filial (filial_id, nome, cod_regime_tribut) VALUES (2, 'LOJA', '") +
            regime + "')");
        Abrir();
        main->PageControl1->setCurrentIndex(TFMain::pgRelatorios);
        main->tabRelatorios->AoEntrar();
        pasta = std::filesystem::temp_directory_path() / ("rst-pagina-rel-" + std::to_string(getpid()));
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        return *main->tabRelatorios;
    }
    // A file of another date at the report's path: the report asks, and replaces it only on Yes
    void SubstituidoSoComConfirmacao(const QString& caminho, QAbstractButton* botao) {
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("de outra data");
        }
        for (bool substituir : {false, true}) {
            TDialogos::Responder(substituir);
            TDialogos::ResponderArquivo(QString::fromStdString(pasta.string()));
            botao->click();
            const auto msgs = Mensagens();
            ASSERT_EQ(msgs.size(), substituir ? 3u : 2u);
            EXPECT_EQ(msgs[1].tipo, "confirmar");
            EXPECT_EQ(msgs[1].mensagem,
                      QStringLiteral("O arquivo \"") + caminho + "\" já existe.\r\n\r\nDeseja substituí-lo?");
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll() == "de outra data", !substituir);
        }
    }
    std::filesystem::path pasta;
};

// The first block by regime; a text report written into the chosen folder, the message naming its
// path in double quotes; Esc in the chooser ends it all silently
TEST_F(PaginaRelatoriosTest, TextosPorRegimeEscolhaEGravacao) {
    struct {
        const char* regime;
        QString titulo, arquivo;
    } casos[] = {{"SN", QStringLiteral("Relatório de apuração"), QStringLiteral("Relatório de apuração.txt")},
                 {"LP", QStringLiteral("Relatório de relação de mercadoria em estoque"),
                  QStringLiteral("Relatório de relação de mercadoria em estoque.txt")},
                 {"XX", QStringLiteral("Relatório de relação de mercadoria em estoque"),
                  QStringLiteral("Relatório de relação de mercadoria em estoque.txt")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regime);
        TPaginaRelatorios& p = Pagina(c.regime);
        EXPECT_EQ(p.lbRelatorio1->text(), c.titulo);
        EXPECT_EQ(p.lbRelatorio2->text(), QStringLiteral("Relatório de memória de cálculo"));

        // Esc in the chooser: no folder asked, nothing written, no message
        TFTipoRelatorio::Executar = [](TFTipoRelatorio& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Tipo de relatório"));
            QTest::keyClick(&f, Qt::Key_Escape);
        };
        p.btRelatorioApuracao->click();
        EXPECT_TRUE(Mensagens().empty());

        // the text output into a folder, chosen with Enter on the focused button as with a click
        TFTipoRelatorio::Executar = [](TFTipoRelatorio& f) {
            f.show();
            f.activateWindow();
            f.btTexto->setFocus();
            QApplication::processEvents();
            QTest::keyClick(f.btTexto, Qt::Key_Return);
            EXPECT_EQ(f.TipoRelatorio, 1);
        };
        TDialogos::ResponderArquivo(QString::fromStdString(pasta.string()));
        p.btRelatorioApuracao->click();
        auto msgs = Mensagens();
        ASSERT_EQ(msgs.size(), 2u);
        EXPECT_EQ(msgs[0].tipo, "diretorio");
        const QString caminho = QString::fromStdString(pasta.string()) + "/" + c.arquivo;
        EXPECT_EQ(msgs[1].mensagem,
                  QStringLiteral("Relatório gerado com sucesso. O arquivo foi salvo em \"") + caminho +
                      "\".");
        EXPECT_TRUE(QFile::exists(caminho));
        TDialogos::ResponderArquivo(QString::fromStdString(pasta.string()));
        p.btRelatorioMemoria->click();
        msgs = Mensagens();
        ASSERT_EQ(msgs.size(), 2u);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(pasta.string()) +
                                  QStringLiteral("/Relatório de memória de cálculo.txt")));
        // the same report again into that folder: replaced only when the user says so (No by default)
        ASSERT_NO_FATAL_FAILURE(SubstituidoSoComConfirmacao(caminho, p.btRelatorioApuracao));
        // a cancelled folder chooser ends silently
        TDialogos::ResponderArquivo(QString());
        p.btRelatorioMemoria->click();
        EXPECT_EQ(Mensagens().size(), 1u);
        // a folder whose name ends in a blank is the one written to, not its namesake without it
        std::filesystem::create_directories(pasta / "rel ");
        std::filesystem::create_directories(pasta / "rel");
        TDialogos::ResponderArquivo(QString::fromStdString((pasta / "rel ").string()));
        p.btRelatorioMemoria->click();
        EXPECT_EQ(Mensagens().size(), 2u);
        EXPECT_FALSE(std::filesystem::is_empty(pasta / "rel "));
        EXPECT_TRUE(std::filesystem::is_empty(pasta / "rel"));
        main.reset();
    }
}

// The printable file: the PDF under its fixed name in the chosen folder, the message naming it; the
// preview: no folder asked, the document's pages shown, no message
TEST_F(PaginaRelatoriosTest, PdfEVisualizacao) {
    struct {
        const char* regime;
        bool memoria;
        QString arquivo;
    } casos[] = {{"SN", false, QStringLiteral("Relatório de apuração.pdf")},
                 {"SN", true, QStringLiteral("Relatório de memória de cálculo.pdf")},
                 {"LP", false, QStringLiteral("Relatório de relação de mercadoria em estoque.pdf")},
                 {"LP", true, QStringLiteral("Relatório de memória de cálculo.pdf")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.regime) + (c.memoria ? " memoria" : ""));
        TPaginaRelatorios& p = Pagina(c.regime);
        QPushButton* botao = c.memoria ? p.btRelatorioMemoria : p.btRelatorioApuracao;

        TFTipoRelatorio::Executar = [](TFTipoRelatorio& f) {
            EXPECT_TRUE(f.btImpressao->isEnabled());
            f.btImpressao->click();
        };
        TDialogos::ResponderArquivo(QString::fromStdString(pasta.string()));
        botao->click();
        auto msgs = Mensagens();
        ASSERT_EQ(msgs.size(), 2u);
        EXPECT_EQ(msgs[0].tipo, "diretorio");
        const QString caminho = QString::fromStdString(pasta.string()) + "/" + c.arquivo;
        EXPECT_EQ(msgs[1].tipo, "informar");
        EXPECT_EQ(msgs[1].mensagem,
                  QStringLiteral("Relatório gerado com sucesso. O arquivo foi salvo em \"") + caminho +
                      "\".");
        QFile pdf(caminho);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        pdf.close();

        // a PDF of another date left in that folder: replaced only when the user says so
        ASSERT_NO_FATAL_FAILURE(SubstituidoSoComConfirmacao(caminho, botao));

        int paginas = 0;
        TFTipoRelatorio::Executar = [](TFTipoRelatorio& f) { f.btVisualizacao->click(); };
        TFVisualizarRelatorio::Executar = [&paginas](TFVisualizarRelatorio& f) {
            paginas = f.TotalPaginas();
        };
        botao->click();
        EXPECT_EQ(paginas, 1); // nothing calculated: the empty bands on one page
        EXPECT_TRUE(Mensagens().empty());
        main.reset();
    }
}

} // namespace
