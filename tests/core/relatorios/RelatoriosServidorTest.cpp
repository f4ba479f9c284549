#include "base/Erros.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "core/calc/AmbienteCalculo.h"
#include "core/relatorios/ConsultasRelatorios.h"
#include "core/relatorios/GeradorRelatoriosTexto.h"
#include "core/relatorios/RelatoriosImpressosBanco.h"
#include "support/Arquivos.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace calculo_teste;

namespace {

class RelatoriosServidorTest : public CalculoTeste {
protected:
    void SetUp() override {
        banco.Executar(
            texto::W("INSERT INTO produto (produto_id, descricao, ncm) VALUES (1, 'POMADA CICATRIZAÇÃO', "
                     "'30049099'), (2, 'GAZE ESTÉRIL', '30059090')"));
        Compra(1, "2016-03-10", 1, 6, "10.00", "120.00");
        Compra(2, "2016-03-02", 1, 2, "11.00", "26.40");
        Estoque(1, 8);
        Estoque(2, 3);
        Escolher({1, 2});
        CalcularTudo(Dia(2016, 3, 22));
        pasta = (std::filesystem::temp_directory_path() / ("rst-relatorios-" + std::to_string(getpid())))
                    .string();
        std::filesystem::create_directories(pasta);
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }
    // the calculation again with a gift among the products: a base of a few cents, which gives no tax
    void CalcularComBrinde() {
        banco.Executar("INSERT INTO produto (produto_id, descricao, ncm) VALUES (3, 'BRINDE', '30049099')");
        Compra(3, "2016-03-05", 3, 1, "0.01", "0.08");
        Estoque(3, 1);
        Escolher({1, 2, 3});
        CalcularTudo(Dia(2016, 3, 22));
    }
    std::string pasta;
};

// The statements of both report sets run on the working tables of a real calculation and their files
// land in the folder under the fixed names, in Windows-1252 with CR LF
TEST_F(RelatoriosServidorTest, OsDoisConjuntosGravamSeusArquivos) {
    // each regime's memory under the same name: the heading tells which one was written
    struct {
        bool sn;
        const char* primeiro;
        std::string tituloMemoria;
    } casos[] = {
        {false, "Relatório de relação de mercadoria em estoque.txt",
         texto::W("Memoria de Calculo do Imposto a Restituir/Complementar - Alinea j, inciso II, Art. "
                  "7º da Portaria CAT 158, de 28/12/2015\r\n")},
        {true, "Relatório de apuração.txt",
         "Relacao de Notas Fiscais de Entrada - Comunicado CAT n 7 de 18/02/2016\r\n"}};
    for (const auto& c : casos) {
        std::vector<std::string> caminhos;
        relatorios::GravarTextosDoRegime(dm, c.sn, Dia(2016, 3, 22), pasta, caminhos);
        ASSERT_EQ(caminhos.size(), 2u);
        EXPECT_EQ(caminhos[0], pasta + "/" + c.primeiro);
        EXPECT_EQ(caminhos[1], pasta + "/Relatório de memória de cálculo.txt");
        EXPECT_EQ(LerArquivo(caminhos[1]).substr(0, c.tituloMemoria.size()), c.tituloMemoria) << c.sn;
        // the stock list and the assessment report name the inventory date the clerk chose
        EXPECT_NE(LerArquivo(caminhos[0])
                      .find(c.sn ? "\r\nData do inventario: 22/03/2016\r\n"
                                 : "\r\nData da apuracao: 22/03/2016\r\n"),
                  std::string::npos)
            << c.sn;
        for (const auto& caminho : caminhos) {
            const std::string texto = LerArquivo(caminho);
            EXPECT_NE(texto.find(texto::W("POMADA CICATRIZAÇÃO")), std::string::npos) << caminho;
            EXPECT_EQ(texto.substr(texto.size() - 2), "\r\n") << caminho;
            EXPECT_EQ(texto.find("\xC3\x87"), std::string::npos) << caminho; // no UTF-8 "Ç" inside
        }
    }
    // a failing statement leaves no file
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    dm.ExecutarSQL("ALTER TABLE temp_apuracao RENAME TO temp_apuracao_fora");
    std::vector<std::string> gravados;
    EXPECT_THROW(relatorios::GravarTextosDoRegime(dm, false, Dia(2016, 3, 22), pasta, gravados), EErroBanco);
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    EXPECT_TRUE(gravados.empty());
    dm.ExecutarSQL("ALTER TABLE temp_apuracao_fora RENAME TO temp_apuracao");
    // the second report failing: the first, already written, is named
    dm.ExecutarSQL("ALTER TABLE temp_documentos RENAME TO temp_documentos_fora");
    EXPECT_THROW(relatorios::GravarTextosDoRegime(dm, false, Dia(2016, 3, 22), pasta, gravados), EErroBanco);
    ASSERT_EQ(gravados.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(gravados[0])) << gravados[0];
    dm.ExecutarSQL("ALTER TABLE temp_documentos_fora RENAME TO temp_documentos");
}

// A product whose base of a few cents gives no tax is left out of the stock and assessment lists,
// and out of their totals: each total is the sum of the rows listed above it. The memory lists every
// product, and its totals count them all.
TEST_F(RelatoriosServidorTest, TotaisSomamAsLinhasDaLista) {
    CalcularComBrinde();
    ASSERT_EQ(dm.ObterValor("SELECT vl_bc_icms_ret_total FROM temp_apuracao WHERE produto_id = 3", TValor())
                  .AsDinheiro(),
              TDinheiro::DeCentavos(8));

    TDinheiro baseRelacao, baseApuracao, imposto;
    for (const auto& i : relatorios::LerItensRelacao(dm))
        baseRelacao += i.vl_bc_icms;
    for (const auto& i : relatorios::LerItensApuracao(dm)) {
        baseApuracao += i.vl_bc_icms;
        imposto += i.vl_icms;
    }
    const auto listas = relatorios::LerTotais(dm, true);
    EXPECT_EQ(listas.vl_total_bc_icms, baseRelacao);
    EXPECT_EQ(listas.vl_total_bc_icms, baseApuracao);
    EXPECT_EQ(listas.vl_total_icms, imposto);
    EXPECT_EQ(listas.vl_total_bc_icms.Formatar(2, '.'), "146.40");

    const auto memoria = relatorios::LerTotais(dm, false);
    EXPECT_EQ(memoria.vl_total_bc_icms.Formatar(2, '.'), "146.48");
    EXPECT_EQ(memoria.vl_total_icms, listas.vl_total_icms);
    EXPECT_EQ(relatorios::LerItensMemoriaRPA(dm).size(), 3u);
}

// The printed report and its sheet carry the totals of their own rows: the stock list and the
// assessment report only the products with tax to reimburse, either memory every product (the gift's
// base of 0.08 gives no tax: counted in the memories' total, not in the lists'); the lists name the
// inventory date the clerk chose
TEST_F(RelatoriosServidorTest, CadaRelatorioImpressoComOsTotaisDeSuasLinhas) {
    CalcularComBrinde();
    const struct {
        bool sn, memoria;
        const char* nome;
        size_t colunaBase;
        const char* base;
    } casos[] = {
        {false, false, "Relatório de relação de mercadoria em estoque", 5, "146.40"},
        {true, false, "Relatório de apuração", 4, "146.40"},
        {false, true, "Relatório de memória de cálculo", 8, "146.48"},
        {true, true, "Relatório de memória de cálculo", 8, "146.48"},
    };
    for (const auto& c : casos) {
        const auto modulo = relatorios::LerModuloRelatorio(dm, c.sn, c.memoria, Dia(2016, 3, 22));
        ASSERT_TRUE(modulo);
        EXPECT_EQ(modulo->NomeArquivo(), c.nome) << c.sn;
        const relatorios::TPlanilha& p = modulo->Planilha();
        ASSERT_FALSE(p.linhas.empty()) << c.nome;
        const std::vector<relatorios::TCelula>& totais = p.linhas.back();
        ASSERT_GT(totais.size(), c.colunaBase) << c.nome;
        EXPECT_EQ(totais[c.colunaBase].valor.Formatar(2, '.'), c.base) << c.nome << " " << c.sn;
        EXPECT_EQ(p.data.find("22/03/2016") != std::string::npos, !c.memoria) << c.nome << " " << c.sn;
    }
}

// The assessment list's average unit value of the retained base is the average retained base
// ((120.00 + 26.40) / 8 = 18.30), not the average unit price ((60.00 + 22.00) / 8 = 10.25)
TEST_F(RelatoriosServidorTest, MedioDaBaseRetidaNaApuracao) {
    bool visto = false;
    for (const auto& i : relatorios::LerItensApuracao(dm))
        if (i.produto_id == 1) {
            visto = true;
            EXPECT_EQ(i.vl_item_medio.Formatar(2, '.'), "18.30");
        }
    EXPECT_TRUE(visto);
}

// Each list carries, for every product, the figures of its own columns, in the order the report
// shows them: the stock list, the assessment and the RPA memory by description, the SN memory by code
// and the invoices of a product from the oldest. Gaze: 3 in stock, 2 of them proven by invoice 1003
// (5.00 a unit, base 9.00); pomada: 8 in stock, proven by invoice 1002 (2 units of 2 March at 11.00,
// base 13.20) and invoice 1001 (6 units of 10 March at 10.00, base 20.00); algodão: 5 in stock and no
// invoice, so nothing to reimburse.
TEST_F(RelatoriosServidorTest, CadaListaComOsValoresDeSuasColunasNaOrdemDoRelatorio) {
    banco.Executar("INSERT INTO fornece (fornece_id, nome, cgc, ie) VALUES (1, 'DISTRIBUIDORA SUL', "
                   "'12.345.678/0001-90', '123.456.789.110')");
    banco.Executar("INSERT INTO produto (produto_id, descricao, ncm) VALUES (3, 'ALGODAO 50G', '52010020')");
    Compra(3, "2016-03-05", 2, 2, "5.00", "18.00");
    Estoque(3, 5);
    Escolher({1, 2, 3});
    CalcularTudo(Dia(2016, 3, 22));
    auto v = [](const TDinheiro& d) { return d.Formatar(2, '.'); };

    std::string relacao;
    for (const auto& i : relatorios::LerItensRelacao(dm))
        relacao += std::to_string(i.produto_id) + "|" + std::to_string(i.quantidade_comprovada) + "|" +
                   v(i.vl_bc_icms) + "|" + i.ncm + " ";
    // the proven quantity, not the stock: the gaze's third unit has no invoice
    EXPECT_EQ(relacao, "2|2|18.00|30059090 1|8|146.40|30049099 ");

    std::string apuracao;
    for (const auto& i : relatorios::LerItensApuracao(dm))
        apuracao += std::to_string(i.produto_id) + "|" + std::to_string(i.quantidade_comprovada) + "|" +
                    v(i.vl_item_medio) + "|" + v(i.vl_bc_icms) + "|" + v(i.vl_icms) + " ";
    // the tax is 6% of the base: 18.00 gives 1.08 and 146.40 gives 8.78
    EXPECT_EQ(apuracao, "2|2|9.00|18.00|1.08 1|8|18.30|146.40|8.78 ");

    std::string memoriaRPA;
    for (const auto& i : relatorios::LerItensMemoriaRPA(dm))
        memoriaRPA += std::to_string(i.produto_id) + "|" + std::to_string(i.quantidade_estoque) + "|" +
                      v(i.vl_unit_medio) + "|" + v(i.vl_bc_icms_ret_medio) + "|" + v(i.vl_icms_ret_total) +
                      " ";
    // every product, with its whole stock and the average price apart from the average base
    EXPECT_EQ(memoriaRPA, "3|5|0.00|0.00|0.00 2|3|5.00|9.00|1.08 1|8|10.25|18.30|8.78 ");

    std::string memoriaSN;
    for (const auto& p : relatorios::LerProdutosMemoriaSN(dm))
        memoriaSN += std::to_string(p.produto_id) + "|" + p.descricao + " ";
    // only the products with invoices
    EXPECT_EQ(memoriaSN, texto::W("1|POMADA CICATRIZAÇÃO 2|GAZE ESTÉRIL "));

    std::string documentos;
    for (const auto& d : relatorios::LerDocumentos(dm))
        documentos += std::to_string(d.produto_id) + "|" + std::to_string(d.num_nota) + "|" + d.modelo + "|" +
                      d.chave + "|" + d.data_emissao.DDMMAAAA() + "|" + d.nome_emit + "|" + d.cnpj_emit +
                      "|" + d.ie_emit + "|" + std::to_string(d.quantidade_comprovada) + "|" +
                      v(d.vl_total_item) + "|" + v(d.vl_total_base) + "|" + v(d.vl_imposto) + "\n";
    EXPECT_EQ(
        documentos,
        "1|1002|55|CHAVE2|02/03/2016|DISTRIBUIDORA SUL|12345678000190|123.456.789.110|2|22.00|26.40|1.58\n"
        "1|1001|55|CHAVE1|10/03/2016|DISTRIBUIDORA SUL|12345678000190|123.456.789.110|6|60.00|120.00|7.20\n"
        "2|1003|55|CHAVE3|05/03/2016|DISTRIBUIDORA SUL|12345678000190|123.456.789.110|2|10.00|18.00|1.08\n");

    // the value of the goods (8 x 10.25 + 2 x 5.00), apart from their base
    const auto totais = relatorios::LerTotais(dm, false);
    EXPECT_EQ(v(totais.vl_total_produtos) + "|" + v(totais.vl_total_bc_icms) + "|" + v(totais.vl_total_icms),
              "92.00|164.40|9.86");
}

} // namespace
