#include "JanelaTeste.h"
#include "base/Dinheiro.h"
#include "base/sped/ArquivoEFDValidator.h"
#include "core/app/DmTorvane.h"
#include "support/DemoTeste.h"
#include "ui/common/Grade.h"
#include "ui/review/FDetalhes.h"
#include "ui/review/FInformacaoLegenda.h"
#include "ui/selection/FFiltroGenerico2.h"
#include "ui/selection/FPesqProduto.h"
#include "ui/wizard/PaginaAjustarSPED.h"
#include "ui/wizard/PaginaCalcular.h"
#include "ui/wizard/PaginaProdutos.h"
#include "ui/wizard/PaginaRelatorios.h"
#include "ui/wizard/PaginaResultados.h"
#include "ui/wizard/PaginaSelecao.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "ui/common/CampoData.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <set>

namespace {

std::string LerBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The wizard on the demo branch, as a user goes through it: the date, a search by description and
// one by a lookup filter, the calculation and the reviewed results. With RST_CAPTURAS naming a
// folder, each screen is saved there as a picture.
class PercursoDemoTest : public JanelaTeste {
protected:
    void Capturar(QWidget* w, const char* nome) {
        const QByteArray pasta = qgetenv("RST_CAPTURAS");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(QString::fromLocal8Bit(pasta));
        QApplication::processEvents();
        w->grab().save(QString::fromLocal8Bit(pasta) + "/" + nome + ".png");
    }
};

TEST_F(PercursoDemoTest, DaDataAosResultadosRevistos) {
    banco.Executar(banco_teste::GerarDemo());
    TFMain& m = Abrir();
    Capturar(&m, "1-data");
    EXPECT_EQ(m.dtDataInventario->date(), QDate(2016, 2, 22));
    Avancar();
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);

    TPaginaProdutos& p = *m.tabProdutos;
    // the search dialog: descriptions holding DIPIRONA, then every product of one group, all marked
    p.ExecutarPesquisa = [&](TFPesqProduto& d) {
        d.EdProd->setText(QStringLiteral("DIPIRONA"));
        QTest::keyClick(&d, Qt::Key_F4);
        EXPECT_GT(d.CDSProduto->QuantidadeRegistros(), 0);
        QTest::keyClick(&d, Qt::Key_F6);
        d.EdProd->clear();
        d.ExecutarFiltro = [&](TFFiltroGenerico2& f) {
            QTest::keyClick(&f, Qt::Key_F7); // none, then the first group
            f.oGrid->Query()->Primeiro();
            QTest::keyClick(&f, Qt::Key_F5);
            QTest::keyClick(&f, Qt::Key_Return);
            return f.result();
        };
        d.btnFiltroClick(TFPesqProduto::fGrupos);
        EXPECT_FALSE(d.Filtro(TFPesqProduto::fGrupos).empty());
        QTest::keyClick(&d, Qt::Key_F4);
        QTest::keyClick(&d, Qt::Key_F6);
        d.resize(960, 560);
        d.show();
        Capturar(&d, "2-pesquisa");
        QTest::keyClick(&d, Qt::Key_F3);
        return d.result();
    };
    p.btPesquisar->click();
    QApplication::processEvents();
    const long long escolhidos = Contar("SELECT COUNT(*) FROM temp_produtos");
    EXPECT_GT(escolhidos, 10);
    EXPECT_EQ(p.DBGridProdutos->Modelo()->rowCount(), escolhidos);
    Capturar(&m, "3-produtos");

    // the calculation runs inside the click and leaves the results ready
    Avancar();
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgCalcular);
    EXPECT_TRUE(m.tabCalcular->Concluido());
    EXPECT_EQ(m.tabCalcular->lbCheckTotais->text(), QStringLiteral("Totais dos itens calculados"));
    Capturar(&m, "4-calculo");
    Avancar();
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgResultados);
    TPaginaResultados& r = *m.tabResultados;
    TQuery* q = r.DBGridApuracao->Query();
    ASSERT_NE(q, nullptr);
    std::set<long long> status;
    for (int i = 0; i < q->QuantidadeRegistros(); ++i)
        status.insert(q->Valor(i, "status").AsInteger());
    EXPECT_EQ(status.count(0), 1u);
    EXPECT_EQ(r.lbRodapeApuracaoQtd->text(),
              QString::number(q->QuantidadeRegistros()) + " registros na grade");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM temp_apuracao"), q->QuantidadeRegistros());
    Capturar(&m, "5-resultados");

    // all of them, with every status of the demo, by filter
    banco.dm().ExecutarSQL("REPLACE INTO temp_produtos (produto_id) SELECT produto_id FROM produto WHERE "
                           "apagado = \"N\" AND tipo = \"P\"");
    Voltar();
    Avancar();
    Avancar();
    status.clear();
    for (int i = 0; i < q->QuantidadeRegistros(); ++i)
        status.insert(q->Valor(i, "status").AsInteger());
    EXPECT_EQ(status, (std::set<long long>{0, 1, 2}));
    r.ExibirFiltros();
    Capturar(&m, "6-resultados-filtros");
    r.OcultarFiltros();
    Capturar(&m, "6-resultados-todos");
    // a search: the totals line grows by what it compares with, and still shows whole in the window
    r.edFiltro->setText(QStringLiteral("A"));
    r.btFiltrar->click();
    QApplication::processEvents();
    EXPECT_TRUE(r.lbTotais->text().startsWith(QStringLiteral("Itens listados - ")))
        << r.lbTotais->text().toStdString();
    EXPECT_LE(r.lbTotais->sizeHint().width(), r.lbTotais->width()) << r.lbTotais->text().toStdString();
    EXPECT_LE(r.lbTotais->mapTo(&m, QPoint(r.lbTotais->width(), 0)).x(), m.width());
    Capturar(&m, "6-resultados-pesquisa");
    r.edFiltro->clear();
    r.btFiltrar->click();

    int comDocumentos = 0;
    while (comDocumentos < q->QuantidadeRegistros() - 1 &&
           q->Valor(comDocumentos, "quantidade_comprovada").AsInteger() < 2)
        ++comDocumentos;
    TFDetalhes detalhes(&m, banco.dm(), q->Valor(comDocumentos, "produto_id").AsInteger());
    EXPECT_GT(detalhes.DBGrid->Modelo()->rowCount(), 0);
    detalhes.show();
    Capturar(&detalhes, "7-detalhes");
    TFInformacaoLegenda legenda(&m);
    legenda.show();
    Capturar(&legenda, "8-legenda");

    // Avançar asks to confirm the assessment: there is something to reimburse
    TDialogos::Responder(false);
    Mensagens();
    Avancar();
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Confirma a apuração?"));

    // confirmed: the SPED file page, then, without the update, the reports
    TDialogos::Responder(true);
    Avancar();
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgSelecao);
    Capturar(&m, "9-selecao");

    // the month's SPED file of the demo branch, chosen in the folder of the branch's last SPED file
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("rst-percurso-" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta);
    banco_teste::GerarDemo("--sped " + pasta.string());
    const std::filesystem::path entrada = pasta / "EFD-ICMS-IPI-filial002-fevereiro-2016.txt";
    Mensagens();
    TDialogos::ResponderArquivo(QString::fromStdString(entrada.string()));
    m.tabSelecao->btSelecionarArquivo->click();
    msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("/tmp/sped/filial002/"));
    EXPECT_EQ(m.tabSelecao->edCaminhoArquivo->text().toStdString(), entrada.string());
    // the update runs as the page shows; the standard name is proposed in the folder of the branch's
    // last SPED file when this machine has it (after the demo ran), else beside the chosen file
    const std::filesystem::path saida = pasta / "EFD00220160201201602290.TXT";
    const std::string pastaProposta =
        std::filesystem::is_directory("/tmp/sped/filial002") ? "/tmp/sped/filial002/" : pasta.string() + "/";
    TDialogos::ResponderArquivo(QString::fromStdString(saida.string()));
    Avancar();
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgAjustarSPED);
    EXPECT_TRUE(m.tabAjustarSPED->Concluido());
    EXPECT_TRUE(m.tabAjustarSPED->imgCheckSalvar->isVisible());
    msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem.toStdString(), pastaProposta + "EFD00220160201201602290.TXT");
    EXPECT_TRUE(std::filesystem::exists(saida));
    const std::string verificacao = "python3 '" RST_SOURCE_DIR "/../shared/tools/sped-check' '" +
                                    saida.string() + "' --written --original '" + entrada.string() +
                                    "' --quiet";
    EXPECT_EQ(std::system(verificacao.c_str()), 0) << verificacao;
    // every inventory line, the year-end one of the demo and the restitution one, is worth its
    // quantity times its unit value
    {
        std::ifstream arquivo(saida, std::ios::binary);
        int h010 = 0;
        for (std::string l; std::getline(arquivo, l);) {
            if (l.rfind("|H010|", 0) != 0)
                continue;
            ++h010;
            const auto valor = [&](int posicao) {
                return TDinheiro::Ler(TArquivoEFDValidator::ObterCampo(l, posicao));
            };
            const int64_t qtd = TArquivoEFDValidator::ParaInteiro(TArquivoEFDValidator::ObterCampo(l, 4));
            EXPECT_EQ(valor(5) * qtd, valor(6)) << l;
        }
        EXPECT_GT(h010, 100);
    }
    Capturar(&m, "10-sped");
    // the command-line tool, on the same products and date, writes the same bytes
    std::string produtos;
    auto calculados = banco.dm().AbrirQuery("SELECT produto_id FROM temp_produtos ORDER BY produto_id");
    for (int i = 0; i < calculados->QuantidadeRegistros(); ++i)
        produtos += (i ? "," : "") + calculados->Valor(i, "produto_id").AsString();
    const std::filesystem::path cli =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ressarcimento-st-cli";
    const std::filesystem::path saidaCli = pasta / "cli.txt";
    const std::string comando = "'" + cli.string() + "' calcular --data 2016-02-22 --produtos " + produtos +
                                " --config '" + banco.Pasta() + "' --sped '" + entrada.string() +
                                "' --saida '" + saidaCli.string() + "' > /dev/null";
    ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
    EXPECT_TRUE(LerBytes(saidaCli) == LerBytes(saida)) << "the tool's SPED file differs from the wizard's";

    Avancar();
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgRelatorios);
    EXPECT_EQ(m.tabRelatorios->lbRelatorio1->text(),
              QStringLiteral("Relatório de relação de mercadoria em estoque"));
    Capturar(&m, "11-relatorios");
    std::filesystem::remove_all(pasta);
}

} // namespace
