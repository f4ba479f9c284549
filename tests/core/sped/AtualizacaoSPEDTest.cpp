#include "core/sped/AtualizacaoSPED.h"
#include "base/Erros.h"
#include "base/Progresso.h"
#include "base/Texto.h"
#include "base/sped/ArquivoEFDValidator.h"
#include "core/calc/TabelasTrabalho.h"
#include "support/Arquivos.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using banco_teste::TBancoTeste;
namespace fs = std::filesystem;

namespace {

void Gravar(const fs::path& p, const std::string& conteudo) {
    std::ofstream out(p, std::ios::binary);
    out << conteudo;
}

std::vector<std::string> Linhas(const std::string& conteudo) {
    std::vector<std::string> l;
    std::istringstream in(conteudo);
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        l.push_back(s);
    }
    return l;
}

std::vector<std::string> DoRegistro(const std::vector<std::string>& linhas, const char* prefixo) {
    std::vector<std::string> r;
    for (const auto& l : linhas)
        if (l.rfind(prefixo, 0) == 0)
            r.push_back(l);
    return r;
}

// The file's text with the first occurrence of a piece put in another's place
void Trocar(std::string& texto, const std::string& de, const std::string& para) {
    texto.replace(texto.find(de), de.size(), para);
}

fs::path Fixture(const char* nome) {
    return fs::path(RST_SOURCE_DIR) / "tests/fixtures/sped" / nome;
}

// The structure check of the project's tools; empty when the file passes
std::string SpedCheck(const fs::path& arquivo, const fs::path& original) {
    const fs::path ferramenta = fs::path(RST_SOURCE_DIR) / "../shared/tools/sped-check";
    const fs::path saida = arquivo.string() + ".check";
    const std::string cmd = "python3 '" + ferramenta.string() + "' '" + arquivo.string() +
                            "' --written --original '" + original.string() + "' --quiet > '" +
                            saida.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string texto = LerArquivo(saida);
    return rc == 0 ? std::string() : texto + " (rc " + std::to_string(rc) + ")";
}

// A branch, its products and the result of a calculation on 31/12/2015: products 1203 and 5 carry
// reimbursable ICMS (1203 is in the file, 5 is not); 7 has no proven quantity, 8 no ICMS.
class AtualizacaoSPEDTest : public ::testing::Test {
protected:
    TBancoTeste banco;
    TdmTorvane& dm = banco.dm();
    std::vector<std::string> tabelas;
    TProgressoNulo progresso;
    fs::path pasta;
    const TData data{2015, 12, 31};

    void SetUp() override {
        banco.Executar("INSERT INTO filial (filial_id, nome, cgc, conta_analitica_inv) VALUES "
                       "(2, 'FARMACIA DEMO', '12.345.678/0002-95', '1.1.04.001')");
        banco.Executar("INSERT INTO produto (produto_id, descricao, gtin14, unidade, ncm) VALUES "
                       "(1203, 'DIPIRONA 500MG', '7891000012030', 'UN', '30049099'), "
                       "(5, 'SORO FISIOLOGICO', '7890000000055', 'FR', '30049099'), "
                       "(7, 'GAZE', '', 'UN', '30059090'), (8, 'ALGODAO', '', 'PCT', '30059090')");
        tabelas::CriarTabelasPermanentes(dm, tabelas);
        Apuracao("(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44), "
                 "(2, 7, 0, 1.00, 0.00, 1.00, 0.00), (2, 8, 4, 2.00, 8.00, 1.50, 0.00)");
        pasta = fs::temp_directory_path() / ("rst-sped-" + std::to_string(getpid()));
        fs::create_directories(pasta);
    }
    void TearDown() override {
        if (!std::getenv("RST_MANTER_SAIDAS"))
            fs::remove_all(pasta);
    }

    void Apuracao(const std::string& valores) {
        dm.ExecutarSQL("DELETE FROM temp_apuracao");
        if (!valores.empty())
            dm.ExecutarSQL(
                "INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_comprovada, vl_unit_medio, "
                "vl_item_total, vl_bc_icms_ret_medio, vl_icms_ret_total) VALUES " +
                valores);
    }

    // Runs the whole update of the file and saves it; the lines of the new file
    std::vector<std::string> Atualizar(const fs::path& entrada, const fs::path& saida) {
        TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
        a.Executar(entrada.string());
        a.SalvarArquivoSPED(saida.string());
        return Linhas(LerArquivo(saida));
    }
};

} // namespace

// The small file of every block comes out byte for byte as worked out by hand, and passes the
// structure check against its original
TEST_F(AtualizacaoSPEDTest, ArquivoDeTodosOsBlocosIgualAoEsperado) {
    const fs::path saida = pasta / "saida.txt";
    TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
    a.Executar(Fixture("entrada.txt").string());
    a.SalvarArquivoSPED(saida.string());
    EXPECT_EQ(LerArquivo(saida), LerArquivo(Fixture("esperado.txt")));
    EXPECT_EQ(SpedCheck(saida, Fixture("entrada.txt")), "");
    EXPECT_EQ(a.Credito(), TDinheiro::Ler("4.86"));
    EXPECT_EQ(a.ValorInventario(), TDinheiro::Ler("96.00"));
    EXPECT_EQ(a.NomeProposto(), "EFD00220151201201512310.TXT");
    // the original is untouched and every staging table is listed for the final drop
    EXPECT_EQ(LerArquivo(Fixture("entrada.txt")).find("|H005|31122015|"), std::string::npos);
    for (const char* t :
         {"tempefd_produtos", "tempefd_produtos_conversao", "tempefd_unidades", "tempefd_apurE110",
          "tempefd_apurE111", "tempefd_apurE116", "tempefd_prod_nao_inseridos"})
        EXPECT_NE(std::find(tabelas.begin(), tabelas.end(), t), tabelas.end()) << t;
}

// Texts of the file longer than their staging columns (a unit's description, an item's description
// and bar code, the first obligation's complement) come out whole, not cut to the column
TEST_F(AtualizacaoSPEDTest, TextosMaioresQueAsColunasSaemInteiros) {
    const std::string longo(300, 'D'), barras = "78910000090090001234";
    std::string entrada = LerArquivo(Fixture("entrada.txt"));
    const struct {
        std::string de, para;
    } trocas[] = {
        {"|0190|KG|QUILOGRAMA|", "|0190|KG|" + longo + "|"},
        {"|0200|0900|FRALDA M|7891000009009|", "|0200|0900|" + longo + "|" + barras + "|"},
        {"|E116|000|700,00|10012016|046-2|||||122015|",
         "|E116|000|700,00|10012016|046-2||||" + longo + "|122015|"},
    };
    for (const auto& t : trocas) {
        const size_t p = entrada.find(t.de);
        ASSERT_NE(p, std::string::npos) << t.de;
        entrada.replace(p, t.de.size(), t.para);
    }
    Gravar(pasta / "longo.txt", entrada);
    const auto linhas = Atualizar(pasta / "longo.txt", pasta / "s.txt");
    EXPECT_EQ(DoRegistro(linhas, "|0190|KG|"), (std::vector<std::string>{"|0190|KG|" + longo + "|"}));
    EXPECT_EQ(DoRegistro(linhas, "|0200|0900|"),
              (std::vector<std::string>{"|0200|0900|" + longo + "|" + barras +
                                        "||UN|00|96190000||96||12,00|2000100|"}));
    EXPECT_EQ(DoRegistro(linhas, "|E116|000|695,14|"),
              (std::vector<std::string>{"|E116|000|695,14|10012016|046-2||||" + longo + "|122015|"}));
    EXPECT_EQ(SpedCheck(pasta / "s.txt", pasta / "longo.txt"), "");
}

// A product that the update adds from the ERP without the description or unit that 0200 requires (as
// it would be written), or with an NCM that is not eight digits, stops the update with a message naming
// it, and nothing is saved
TEST_F(AtualizacaoSPEDTest, ItemAdicionadoComCadastroIncompletoRecusado) {
    const struct {
        const char* atualizacao;
        std::string falta;
    } casos[] = {
        {"unidade = ''", "5 (falta a unidade)"},
        {"unidade = '   '", "5 (falta a unidade)"},
        {"unidade = '|'", "5 (falta a unidade)"},
        {"descricao = ''", texto::W("5 (falta a descrição)")},
        {"descricao = ' | '", texto::W("5 (falta a descrição)")},
        // a leading zero lost on import: the COD_GEN taken from it would be another chapter too
        {"ncm = '4022110'", texto::W("5 (o NCM 4022110 não tem 8 algarismos)")},
        {"ncm = ' 3004909'", texto::W("5 (o NCM 3004909 não tem 8 algarismos)")},
        {"ncm = '3004.90.99'", texto::W("5 (o NCM 3004.90.99 não tem 8 algarismos)")},
        // a digit typed twice is no NCM either, and the message shows it whole
        {"ncm = '300490999'", texto::W("5 (o NCM 300490999 não tem 8 algarismos)")},
        // every lack of every product at once, not one per attempt
        {"descricao = '', ncm = '4022110'",
         texto::W("5 (falta a descrição; o NCM 4022110 não tem 8 algarismos)")},
    };
    auto recusado = [&](const std::string& atualizacao, const std::string& falta) {
        TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
        try {
            a.Executar(Fixture("entrada.txt").string());
            ADD_FAILURE() << atualizacao << ": the update went on";
        } catch (const EErroSistema& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(texto::W("está incompleto para o registro 0200: ") + falta + "."),
                      std::string::npos)
                << m;
        }
        EXPECT_THROW(a.SalvarArquivoSPED((pasta / "s.txt").string()), EErroSistema) << atualizacao;
        EXPECT_FALSE(fs::exists(pasta / "s.txt")) << atualizacao;
    };
    // an ERP whose NCM column holds more than the eight digits of the file
    banco.Executar("ALTER TABLE produto MODIFY ncm VARCHAR(12) NOT NULL DEFAULT ''");
    const char* const correto = "UPDATE produto SET descricao = 'SORO FISIOLOGICO', unidade = 'FR', "
                                "ncm = '30049099' WHERE produto_id = 5";
    for (const auto& c : casos) {
        banco.Executar(correto);
        banco.Executar(std::string("UPDATE produto SET ") + c.atualizacao + " WHERE produto_id = 5");
        recusado(c.atualizacao, c.falta);
    }
    banco.Executar(correto);
    banco.Executar("UPDATE produto SET ncm = '4022110' WHERE produto_id = 5");
    banco.Executar("UPDATE produto SET unidade = '' WHERE produto_id = 8");
    Apuracao("(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44), "
             "(2, 8, 4, 2.00, 8.00, 1.50, 0.36)");
    recusado("5 e 8", texto::W("5 (o NCM 4022110 não tem 8 algarismos), 8 (falta a unidade)"));
    Apuracao("(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44)");
    // a product without NCM goes in with COD_NCM and COD_GEN empty
    banco.Executar("UPDATE produto SET descricao = 'SORO FISIOLOGICO', unidade = 'FR', ncm = '' "
                   "WHERE produto_id = 5");
    const auto linhas = Atualizar(Fixture("entrada.txt"), pasta / "s.txt");
    EXPECT_EQ(DoRegistro(linhas, "|0200|5|"),
              (std::vector<std::string>{"|0200|5|SORO FISIOLOGICO|7890000000055||FR|00|||||||"}));
    // blanks around eight digits are no digit: the NCM and its chapter go in without them
    banco.Executar("UPDATE produto SET ncm = ' 30049099 ' WHERE produto_id = 5");
    EXPECT_EQ(DoRegistro(Atualizar(Fixture("entrada.txt"), pasta / "s2.txt"), "|0200|5|"),
              (std::vector<std::string>{"|0200|5|SORO FISIOLOGICO|7890000000055||FR|00|30049099||30||||"}));
}

// The description of a product added from the ERP, and the branch's ledger account, go into the file
// in Latin-1: the typographic quotes and dashes of Windows-1252 would be control characters there. An item of
// the file keeps its own bytes.
TEST_F(AtualizacaoSPEDTest, DescricaoDoERPEmLatin1) {
    banco.Executar(
        texto::W("UPDATE produto SET descricao = 'SORO L’ABC “KIDS” – 500ML' WHERE produto_id = 5"));
    banco.Executar(texto::W("UPDATE filial SET conta_analitica_inv = '1.1.04–001' WHERE filial_id = 2"));
    const auto linhas = Atualizar(Fixture("entrada.txt"), pasta / "s.txt");
    // the restitution lines come after the file's own inventory
    for (const char* inicio : {"|H010|5|", "|H010|1203|"})
        EXPECT_NE(DoRegistro(linhas, inicio).back().find("|1.1.04-001|"), std::string::npos)
            << DoRegistro(linhas, inicio).back();
    EXPECT_EQ(DoRegistro(linhas, "|0200|5|"),
              (std::vector<std::string>{
                  "|0200|5|SORO L'ABC \"KIDS\" - 500ML|7890000000055||FR|00|30049099||30||||"}));
    // the item's former code, IPI exception and service code stay as the file has them
    EXPECT_EQ(
        DoRegistro(linhas, "|0200|1203|"),
        (std::vector<std::string>{
            "|0200|1203|DIPIRONA 500MG|7891000012030|ANT1203|UN|00|30049099|EX1|30|LST|18,00|1300100|"}));
    EXPECT_EQ(SpedCheck(pasta / "s.txt", Fixture("entrada.txt")), "");
}

// Running the update again (back and forward on the wizard) gives the same file; running it on the file
// it wrote, for the same date, is refused as that file's own second credit (the date can be changed
// after the file was chosen, so the update tells it itself)
TEST_F(AtualizacaoSPEDTest, SegundaExecucaoDaOMesmoArquivo) {
    Atualizar(Fixture("entrada.txt"), pasta / "1.txt");
    Atualizar(Fixture("entrada.txt"), pasta / "2.txt");
    EXPECT_EQ(LerArquivo(pasta / "1.txt"), LerArquivo(pasta / "2.txt"));
    TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
    try {
        a.Executar((pasta / "1.txt").string());
        ADD_FAILURE() << "updated its own file again";
    } catch (const EErroSistema& e) {
        EXPECT_EQ(
            texto::Cp1252ParaUtf8(e.what()),
            "O arquivo de SPED não pode ser atualizado: o bloco H já contém um inventário de restituição "
            "(H005 com motivo 02) em 31/12/2015. Atualizá-lo de novo declararia o crédito duas vezes; "
            "escolha o arquivo original do mês.");
    }
}

namespace {

const char* const kE110 =
    "|E110|{deb}|0,00|0,00|0,00|{cred}|0,00|{aj}|0,00|0,00|{sld}|0,00|{rec}|{transp}|{esp}|";

// A small file of the branch for December 2015, with the given lines of block E (after E001) and
// block H (between H001 and H990)
std::string ArquivoMinimo(const std::vector<std::string>& blocoE, const std::vector<std::string>& blocoH,
                          const char* h001 = "|H001|0|") {
    std::vector<std::string> l = {
        "|0000|016|0|01122015|31122015|FARMACIA DEMO|12345678000295||SP|1|3550308|||A|1|",
        "|0001|0|",
        "|0190|UN|UNIDADE|",
        "|0200|1203|DIPIRONA 500MG|||UN|00|30049099||30||||",
        "|0990|5|",
        "|C001|1|",
        "|C990|2|",
        "|E001|0|"};
    l.insert(l.end(), blocoE.begin(), blocoE.end());
    l.push_back("|E990|0|");
    l.push_back(h001);
    l.insert(l.end(), blocoH.begin(), blocoH.end());
    l.push_back("|H990|0|");
    l.push_back("|9001|0|");
    l.push_back("|9999|0|");
    std::string s;
    for (const auto& x : l)
        s += x + "\r\n";
    return s;
}

std::string E110(const char* deb, const char* cred, const char* aj, const char* sld, const char* rec,
                 const char* transp = "0,00", const char* esp = "0,00") {
    std::string s = kE110;
    for (auto [chave, valor] : {std::pair{"{deb}", deb},
                                {"{cred}", cred},
                                {"{aj}", aj},
                                {"{sld}", sld},
                                {"{rec}", rec},
                                {"{transp}", transp},
                                {"{esp}", esp}})
        s.replace(s.find(chave), std::string(chave).size(), valor);
    return s;
}

std::vector<std::string> Entre(const std::vector<std::string>& linhas, const char* de, const char* ate) {
    std::vector<std::string> r;
    bool dentro = false;
    for (const auto& l : linhas) {
        if (l.rfind(de, 0) == 0)
            dentro = true;
        if (dentro)
            r.push_back(l);
        if (dentro && l.rfind(ate, 0) == 0)
            break;
    }
    return r;
}

const std::string kAjuste =
    texto::W("|E111|SP020719|Crédito de ressarcimento sobre redução de alíquota, conforme "
             "orientação da Portaria CAT 158/15|");

} // namespace

// Block E: the credit goes into E110, the reimbursement adjustment after the file's own, the first
// E116 of the own operations (000) reduced, wherever it stands; the rest of the group and of the
// block stays as the file had it
TEST_F(AtualizacaoSPEDTest, BlocoEComOCredito) {
    const std::string e100 = "|E100|01122015|31122015|";
    const std::string e116a = "|E116|000|1000,00|10012016|046-2|||||122015|";
    const std::string e116b = "|E116|000|40,00|10012016|046-2|||||122015|";
    struct {
        const char* nome;
        const char* credito;
        std::vector<std::string> entrada;
        std::vector<std::string> saida;
        bool conferir = false; // a consistent input, whose output must pass the structure check
    } casos[] = {
        {"saldo devedor",
         "300.00",
         {e100, E110("1000,00", "0,00", "0,00", "1000,00", "1000,00"), e116a},
         {"|E001|0|", e100, E110("1000,00", "0,00", "300,00", "700,00", "700,00"), kAjuste + "300,00|",
          "|E116|000|700,00|10012016|046-2|||||122015|", "|E990|6|"}},
        {"crédito acima do saldo: o que sobra passa ao período seguinte; E116 zerado sai",
         "300.00",
         {e100, E110("300,00", "200,00", "0,00", "100,00", "100,00"),
          "|E116|000|100,00|10012016|046-2|||||122015|"},
         {"|E001|0|", e100, E110("300,00", "200,00", "300,00", "0,00", "0,00", "200,00"), kAjuste + "300,00|",
          "|E990|5|"}},
        {"crédito acima do primeiro E116: o restante abate os seguintes, que somam o ICMS a recolher",
         "120.00",
         {e100, E110("500,00", "330,00", "0,00", "170,00", "170,00"),
          "|E116|000|100,00|10012016|046-2|||||122015|", e116b, "|E116|000|30,00|20012016|046-2|||||122015|"},
         {"|E001|0|", e100, E110("500,00", "330,00", "120,00", "50,00", "50,00"), kAjuste + "120,00|",
          "|E116|000|20,00|10012016|046-2|||||122015|", "|E116|000|30,00|20012016|046-2|||||122015|",
          "|E990|7|"}},
        {"ajustes anteriores com seus filhos, E115 e o resto do bloco",
         "10.00",
         {e100, E110("1000,00", "0,00", "50,00", "950,00", "950,00"), "|E111|SP020799|ANTERIOR|30,00|",
          "|E112|DA|P1||0|T|", "|E113|F1|55|001|123||01122015|A|1,00|", "|E111|SP020798|OUTRO|20,00|",
          "|E115|SP000001|5,00|INFO|", e116a, e116b, "|E200|SP|01122015|31122015|"},
         {"|E001|0|", e100, E110("1000,00", "0,00", "60,00", "940,00", "940,00"),
          "|E111|SP020799|ANTERIOR|30,00|", "|E112|DA|P1||0|T|", "|E113|F1|55|001|123||01122015|A|1,00|",
          "|E111|SP020798|OUTRO|20,00|", kAjuste + "10,00|", "|E115|SP000001|5,00|INFO|",
          "|E116|000|990,00|10012016|046-2|||||122015|", e116b, "|E200|SP|01122015|31122015|", "|E990|13|"}},
        {"débito especial: o crédito além do ICMS a recolher passa ao período seguinte, não abate o débito "
         "especial",
         "120.00",
         {e100, E110("1000,00", "900,00", "0,00", "100,00", "100,00", "0,00", "50,00"),
          "|E116|000|100,00|10012016|046-2|||||122015|", "|E116|006|50,00|10012016|046-2|||||122015|"},
         {"|E001|0|", e100, E110("1000,00", "900,00", "120,00", "0,00", "0,00", "20,00", "50,00"),
          kAjuste + "120,00|", "|E116|006|50,00|10012016|046-2|||||122015|", "|E990|6|"},
         true},
        {"débito especial antes do ICMS próprio: o E116 das operações próprias é o reduzido",
         "30.00",
         {e100, E110("1000,00", "900,00", "0,00", "100,00", "100,00", "0,00", "50,00"),
          "|E116|006|50,00|10012016|046-2|||||122015|", "|E116|000|100,00|10012016|046-2|||||122015|"},
         {"|E001|0|", e100, E110("1000,00", "900,00", "30,00", "70,00", "70,00", "0,00", "50,00"),
          kAjuste + "30,00|", "|E116|006|50,00|10012016|046-2|||||122015|",
          "|E116|000|70,00|10012016|046-2|||||122015|", "|E990|7|"},
         true},
        {"ICMS próprio em dois E116 depois do débito especial: o restante passa ao segundo, não ao débito "
         "especial",
         "50.00",
         {e100, E110("1000,00", "900,00", "0,00", "100,00", "100,00", "0,00", "50,00"),
          "|E116|000|20,00|10012016|046-2|||||122015|", "|E116|006|50,00|10012016|046-2|||||122015|",
          "|E116|000|80,00|20012016|046-2|||||122015|"},
         {"|E001|0|", e100, E110("1000,00", "900,00", "50,00", "50,00", "50,00", "0,00", "50,00"),
          kAjuste + "50,00|", "|E116|006|50,00|10012016|046-2|||||122015|",
          "|E116|000|50,00|20012016|046-2|||||122015|", "|E990|7|"},
         true},
        {"saldo credor com débito especial: o débito especial fica como estava",
         "10.00",
         {e100, E110("100,00", "300,00", "0,00", "0,00", "0,00", "200,00", "50,00"),
          "|E116|006|50,00|10012016|046-2|||||122015|"},
         {"|E001|0|", e100, E110("100,00", "300,00", "10,00", "0,00", "0,00", "210,00", "50,00"),
          kAjuste + "10,00|", "|E116|006|50,00|10012016|046-2|||||122015|", "|E990|6|"},
         true},
        {"deduções até o saldo que o crédito deixa: o ICMS a recolher é o saldo menos as deduções",
         "300.00",
         {e100, "|E110|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1000,00|200,00|800,00|0,00|0,00|",
          "|E116|000|800,00|10012016|046-2|||||122015|"},
         {"|E001|0|", e100,
          "|E110|1000,00|0,00|0,00|0,00|0,00|0,00|300,00|0,00|0,00|700,00|200,00|500,00|0,00|0,00|",
          kAjuste + "300,00|", "|E116|000|500,00|10012016|046-2|||||122015|", "|E990|6|"},
         true},
        {"deduções acima do saldo que o crédito deixa: nada a recolher, e nada passa adiante por elas",
         "900.00",
         {e100, "|E110|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1000,00|200,00|800,00|0,00|0,00|",
          "|E116|000|800,00|10012016|046-2|||||122015|"},
         {"|E001|0|", e100,
          "|E110|1000,00|0,00|0,00|0,00|0,00|0,00|900,00|0,00|0,00|100,00|200,00|0,00|0,00|0,00|",
          kAjuste + "900,00|", "|E990|5|"},
         true},
        {"crédito acima do saldo, com deduções: só o que o crédito passa do saldo vai ao período seguinte",
         "1100.00",
         {e100, "|E110|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1000,00|200,00|800,00|0,00|0,00|",
          "|E116|000|800,00|10012016|046-2|||||122015|"},
         {"|E001|0|", e100,
          "|E110|1000,00|0,00|0,00|0,00|0,00|0,00|1100,00|0,00|0,00|0,00|200,00|0,00|100,00|0,00|",
          kAjuste + "1100,00|", "|E990|5|"},
         true},
        {"sem E100 nem E116",
         "1.00",
         {E110("0,00", "0,00", "0,00", "0,00", "0,00")},
         {"|E001|0|", "|E100|01122015|31122015|", E110("0,00", "0,00", "1,00", "0,00", "0,00", "1,00"),
          kAjuste + "1,00|", "|E990|5|"}},
    };
    for (const auto& c : casos) {
        Apuracao(std::string("(2, 1203, 1, 1.00, 1.00, 1.00, ") + c.credito + ")");
        Gravar(pasta / "e.txt", ArquivoMinimo(c.entrada, {}));
        const auto linhas = Atualizar(pasta / "e.txt", pasta / "s.txt");
        EXPECT_EQ(Entre(linhas, "|E001|", "|E990|"), c.saida) << c.nome;
        if (c.conferir) {
            EXPECT_EQ(SpedCheck(pasta / "s.txt", pasta / "e.txt"), "") << c.nome;
        }
    }
}

// Units that differ only by an accent (PC and PÇ) are two units: both declared, both used, and an
// item may convert to both
TEST_F(AtualizacaoSPEDTest, UnidadesQueSoDiferemNoAcento) {
    std::string entrada = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    const std::string de = "|0190|UN|UNIDADE|\r\n|0200|1203|DIPIRONA 500MG|||UN|00|30049099||30||||\r\n";
    const std::string para = texto::W("|0190|PC|PECA|\r\n|0190|PÇ|PEÇA|\r\n|0190|UN|UNIDADE|\r\n"
                                      "|0200|1203|DIPIRONA 500MG|||UN|00|30049099||30||||\r\n"
                                      "|0220|PC|12||\r\n|0220|PÇ|12||\r\n"
                                      "|0200|1300|LUVA|||PÇ|00|40151900||40||||\r\n"
                                      "|0200|1301|MASCARA|||PC|00|63079010||63||||\r\n");
    const size_t p = entrada.find(de);
    ASSERT_NE(p, std::string::npos);
    entrada.replace(p, de.size(), para);
    Gravar(pasta / "acento.txt", entrada);
    const auto linhas = Atualizar(pasta / "acento.txt", pasta / "s.txt");
    EXPECT_EQ(DoRegistro(linhas, "|0190|"),
              (std::vector<std::string>{"|0190|FR|(FR)|", "|0190|PC|PECA|", texto::W("|0190|PÇ|PEÇA|"),
                                        "|0190|UN|UNIDADE|"}));
    EXPECT_EQ(DoRegistro(linhas, "|0220|"),
              (std::vector<std::string>{"|0220|PC|12||", texto::W("|0220|PÇ|12||")}));
    EXPECT_EQ(SpedCheck(pasta / "s.txt", pasta / "acento.txt"), "");
}

// The file declares a unit in its own letters ("fr"): an item added from the ERP, whose register says
// "FR", names it as the file declares it, in 0200 and in the inventory, and it is not declared again
TEST_F(AtualizacaoSPEDTest, ItemAdicionadoUsaAUnidadeComoOArquivoADeclara) {
    std::string entrada = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    const std::string de = "|0190|UN|UNIDADE|\r\n";
    const size_t p = entrada.find(de);
    ASSERT_NE(p, std::string::npos);
    entrada.replace(p, de.size(), "|0190|fr|FRASCO|\r\n|0190|UN|UNIDADE|\r\n");
    Gravar(pasta / "fr.txt", entrada);
    const auto linhas = Atualizar(pasta / "fr.txt", pasta / "s.txt");
    EXPECT_EQ(DoRegistro(linhas, "|0190|"),
              (std::vector<std::string>{"|0190|UN|UNIDADE|", "|0190|fr|FRASCO|"}));
    EXPECT_EQ(DoRegistro(linhas, "|0200|5|"),
              (std::vector<std::string>{"|0200|5|SORO FISIOLOGICO|7890000000055||fr|00|30049099||30||||"}));
    const auto h010 = DoRegistro(linhas, "|H010|5|");
    ASSERT_EQ(h010.size(), 1u);
    EXPECT_EQ(h010[0].rfind("|H010|5|fr|3|", 0), 0u) << h010[0];
    EXPECT_EQ(DoRegistro(linhas, "|H010|1203|UN|").size(), 1u);
    EXPECT_EQ(SpedCheck(pasta / "s.txt", pasta / "fr.txt"), "");

    // a unit the file does not declare, spelt two ways by two added items, is declared once and both
    // items name it as declared
    banco.Executar("UPDATE produto SET unidade = 'amp' WHERE produto_id = 5");
    banco.Executar("UPDATE produto SET unidade = 'AMP' WHERE produto_id = 8");
    Apuracao("(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44), "
             "(2, 8, 4, 2.00, 8.00, 1.50, 0.36)");
    const auto outras = Atualizar(pasta / "fr.txt", pasta / "s2.txt");
    const auto unidades0190 = DoRegistro(outras, "|0190|");
    std::vector<std::string> amp;
    for (const auto& l : unidades0190)
        if (texto::Maiusculas(l).rfind("|0190|AMP|", 0) == 0)
            amp.push_back(l);
    ASSERT_EQ(amp.size(), 1u) << ::testing::PrintToString(unidades0190);
    const std::string declarada = amp[0].substr(6, 3);
    for (const char* prefixo : {"|0200|5|", "|0200|8|", "|H010|5|", "|H010|8|"}) {
        const auto l = DoRegistro(outras, prefixo);
        ASSERT_EQ(l.size(), 1u) << prefixo;
        EXPECT_NE(l[0].find("|" + declarada + "|"), std::string::npos) << l[0] << " / " << declarada;
    }

    // a unit the file's own item uses without declaring it is declared as that item spells it, which
    // is how the item is written back; the added item follows it. An item copied as it stands (its
    // code is no number) spells it only when no item that the update writes uses it
    std::string semDeclarar = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    const std::string un = "|0200|1203|DIPIRONA 500MG|||UN|";
    semDeclarar.replace(semDeclarar.find(un), un.size(),
                        "|0200|A-17|AMPOLA|||AMP|00|30049099||30||||\r\n|0200|1203|DIPIRONA 500MG|||amp|");
    Gravar(pasta / "amp.txt", semDeclarar);
    banco.Executar("UPDATE produto SET unidade = 'amp' WHERE produto_id = 1203");
    banco.Executar("UPDATE produto SET unidade = 'AMP' WHERE produto_id = 5");
    Apuracao("(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44)");
    const auto doItem = Atualizar(pasta / "amp.txt", pasta / "s3.txt");
    EXPECT_EQ(DoRegistro(doItem, "|0190|"),
              (std::vector<std::string>{"|0190|UN|UNIDADE|", "|0190|amp|(amp)|"}));
    for (const char* prefixo : {"|0200|5|", "|0200|1203|", "|H010|5|", "|H010|1203|"}) {
        const auto l = DoRegistro(doItem, prefixo);
        ASSERT_EQ(l.size(), 1u) << prefixo;
        EXPECT_NE(l[0].find("|amp|"), std::string::npos) << l[0];
    }

    // an item of the file that spells a declared unit in other letters (UN declared, "un" in 0200) goes
    // back with its own spelling, and its inventory line names the unit as the item does
    std::string minusculas = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    minusculas.replace(minusculas.find(un), un.size(), "|0200|1203|DIPIRONA 500MG|||un|");
    Gravar(pasta / "un.txt", minusculas);
    banco.Executar("UPDATE produto SET unidade = 'UN' WHERE produto_id = 1203");
    const auto comoOItem = Atualizar(pasta / "un.txt", pasta / "s4.txt");
    EXPECT_EQ(DoRegistro(comoOItem, "|0200|1203|"),
              (std::vector<std::string>{"|0200|1203|DIPIRONA 500MG|||un|00|30049099||30||||"}));
    const auto h010DoItem = DoRegistro(comoOItem, "|H010|1203|");
    ASSERT_EQ(h010DoItem.size(), 1u);
    EXPECT_EQ(h010DoItem[0].rfind("|H010|1203|un|12|", 0), 0u) << h010DoItem[0];
}

// A unit whose declaration has only blanks for a description (or for the unit) declares nothing: the
// unit an item uses is then declared as the system declares a missing one
TEST_F(AtualizacaoSPEDTest, UnidadeDeclaradaEmBranco) {
    std::string entrada = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    const std::string de = "|0190|UN|UNIDADE|\r\n";
    const size_t p = entrada.find(de);
    ASSERT_NE(p, std::string::npos);
    entrada.replace(p, de.size(), "|0190|UN|   |\r\n|0190|  |NADA|\r\n");
    Gravar(pasta / "branco.txt", entrada);
    const auto linhas = Atualizar(pasta / "branco.txt", pasta / "s.txt");
    EXPECT_EQ(DoRegistro(linhas, "|0190|"), (std::vector<std::string>{"|0190|FR|(FR)|", "|0190|UN|(UN)|"}));
    EXPECT_EQ(SpedCheck(pasta / "s.txt", pasta / "branco.txt"), "");

    // so for an item copied as it stands (its code is no number), whose unit is not staged
    std::string copiado = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    copiado.replace(copiado.find(de), de.size(),
                    "|0190|PCT| |\r\n|0190|UN|UNIDADE|\r\n|0200|A-1|TESTE|||PCT|00|30049099||30||||\r\n");
    Gravar(pasta / "copiado.txt", copiado);
    const auto comCopiado = Atualizar(pasta / "copiado.txt", pasta / "s2.txt");
    EXPECT_EQ(DoRegistro(comCopiado, "|0190|"),
              (std::vector<std::string>{"|0190|FR|(FR)|", "|0190|PCT|(PCT)|", "|0190|UN|UNIDADE|"}));
    EXPECT_EQ(SpedCheck(pasta / "s2.txt", pasta / "copiado.txt"), "");
}

// The conversions of an item go back as the file has them, each once: a factor of six decimals too
// (milligrams of a gram), and a unit the file declares with a blank description is declared
TEST_F(AtualizacaoSPEDTest, ConversoesDoArquivo) {
    std::string entrada = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    const std::string item = "|0200|1203|DIPIRONA 500MG|||UN|00|30049099||30||||\r\n";
    Trocar(entrada, item,
           item + "|0220|MG|0,000001||\r\n|0220|MG|0,0000010||\r\n|0220|CX|0,000000||\r\n"
                  "|0220|KG|1000||\r\n");
    const std::string un = "|0190|UN|UNIDADE|\r\n";
    Trocar(entrada, un, "|0190|KG| |\r\n|0190|MG|MILIGRAMA|\r\n" + un);
    Gravar(pasta / "conv.txt", entrada);
    const auto linhas = Atualizar(pasta / "conv.txt", pasta / "s.txt");
    EXPECT_EQ(DoRegistro(linhas, "|0220|"),
              (std::vector<std::string>{"|0220|MG|0,000001||", "|0220|KG|1000||"}));
    EXPECT_EQ(DoRegistro(linhas, "|0190|"),
              (std::vector<std::string>{"|0190|FR|(FR)|", "|0190|KG|(KG)|", "|0190|MG|MILIGRAMA|",
                                        "|0190|UN|UNIDADE|"}));
    EXPECT_EQ(SpedCheck(pasta / "s.txt", pasta / "conv.txt"), "");

    // so under an item copied as it stands (its code is no number): a conversion naming no unit would
    // leave the new file with a unit that is not declared; the unit of one it keeps is declared when the
    // file does not declare it
    std::string copiado = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    copiado.replace(copiado.find(item), item.size(),
                    item +
                        "|0200|A-17|AMPOLA|||UN|00|30049099||30||||\r\n|0220||5||\r\n|0220|MG|0,000001||\r\n"
                        "|0220|MG|0,0000010||\r\n|0220|CX|0,000000||\r\n|0220|FD|10||\r\n"
                        "|0221|7891234567895|\r\n");
    copiado.replace(copiado.find(un), un.size(), "|0190|MG|MILIGRAMA|\r\n" + un);
    Gravar(pasta / "copiado.txt", copiado);
    const auto comCopiado = Atualizar(pasta / "copiado.txt", pasta / "s2.txt");
    const auto itemCopiado =
        std::find(comCopiado.begin(), comCopiado.end(), "|0200|A-17|AMPOLA|||UN|00|30049099||30||||");
    ASSERT_NE(itemCopiado, comCopiado.end());
    EXPECT_EQ(std::vector<std::string>(itemCopiado + 1, itemCopiado + 4),
              (std::vector<std::string>{"|0220|MG|0,000001||", "|0220|FD|10||", "|0221|7891234567895|"}));
    EXPECT_EQ(DoRegistro(comCopiado, "|0190|"),
              (std::vector<std::string>{"|0190|FD|(FD)|", "|0190|FR|(FR)|", "|0190|MG|MILIGRAMA|",
                                        "|0190|UN|UNIDADE|"}));
    EXPECT_EQ(SpedCheck(pasta / "s2.txt", pasta / "copiado.txt"), "");
}

// A fault of the file itself is told with its line before anything is written, not as a fault of the
// new file: a value of the assessment that would read as zero (and be written back so, with its debits
// gone), a copied block whose count is wrong, an item declared twice
TEST_F(AtualizacaoSPEDTest, DefeitosDoArquivoComALinha) {
    const std::string original = ArquivoMinimo(
        {E110("0,00", "0,00", "0,00", "0,00", "0,00"), "|E116|000|0,00|10012016|046-2|||||122015|"}, {});
    const std::string e110 = E110("0,00", "0,00", "0,00", "0,00", "0,00");
    const struct {
        std::string de, para;
        const char* recusa; // empty: accepted
    } casos[] = {
        {e110, E110("12.500,00", "0,00", "0,00", "0,00", "0,00"),
         "o registro E110 (linha 9) tem em VL_TOT_DEBITOS \"12.500,00\", que não está no formato dos valores "
         "do arquivo"},
        {e110, E110("0,00", "0,00", "0,00", "12500.00", "0,00"),
         "o registro E110 (linha 9) tem em VL_SLD_APURADO \"12500.00\""},
        {e110, E110("0,00", "0,00", "0,00", "0,00", "0,005"),
         "o registro E110 (linha 9) tem em VL_ICMS_RECOLHER \"0,005\""},
        {"|E116|000|0,00|", "|E116|000|1.000,00|", "o registro E116 (linha 10) tem em VL_OR \"1.000,00\""},
        {"|C990|2|", "|C990|3|", "o registro C990 (linha 7) informa \"3\" linha(s), mas o bloco C tem 2."},
        {"|C990|2|", "|C990|02|", "o registro C990 (linha 7) informa \"02\" linha(s), mas o bloco C tem 2."},
        {"|C990|2|\r\n", "", "o bloco C (aberto pelo registro C001 na linha 6) não tem o registro C990"},
        {"|C001|1|\r\n", "", "o registro C990 (linha 6) encerra o bloco C, que não tem o registro C001"},
        {"|0990|5|", "|0200|1203|OUTRA|||UN|00|30049099||30||||\r\n|0990|5|",
         "o item 1203 é declarado duas vezes no registro 0200 (linhas 4 e 5)."},
        {"|0990|5|", "|0220|MG|0,001||\r\n|0220|mg|0,000001||\r\n|0990|5|",
         "o item 1203 tem duas conversões (0220) para a unidade mg, nas linhas 5 e 6, e o arquivo admite uma "
         "só por unidade."},
        // an item or its child outside the items' run would be copied beside the items written again
        {"|0190|UN|UNIDADE|", "|0200|7|OUTRO|||UN|00|30049099||30||||\r\n|0190|UN|UNIDADE|",
         "o registro 0200 da linha 3 está fora de ordem: os itens (0200, cada um com os seus 0205, 0206, "
         "0210, "
         "0220 e 0221) vêm todos juntos, logo depois das unidades (0190). Corrija o arquivo"},
        {"|0990|5|", "|0400|1|VENDA|\r\n|0220|CX|10||\r\n|0990|5|",
         "o registro 0220 da linha 6 está fora de ordem"},
        {"|0990|5|", "|0400|1|VENDA|\r\n|0200|7|OUTRO|||UN|00|30049099||30||||\r\n|0990|5|",
         "o registro 0200 da linha 6 está fora de ordem"},
        // every register inside its block, and a block opened once
        {"|C001|1|", "|0200|7|OUTRO|||UN|00|30049099||30||||\r\n|C001|1|",
         "o registro 0200 da linha 6 está fora do bloco 0, que vai do registro 0000 ao 0990. Corrija o "
         "arquivo"},
        {"|C001|1|", "|C100|0|1|\r\n|C001|1|",
         "o registro C100 da linha 6 está fora do bloco C, que vai do "
         "registro C001 ao C990."},
        {"|E990|0|", "|E990|0|\r\n|E116|000|1,00|10012016|046-2|||||122015|",
         "o registro E116 da linha 12 está fora do bloco E, que vai do registro E001 ao E990."},
        {"|C990|2|", "|C990|2|\r\n|C001|1|\r\n|C990|2|",
         "o bloco C é aberto de novo pelo registro C001 da linha 8."},
        {"|C990|2|", "|C990|2|\r\n|C990|2|",
         "o registro C990 (linha 8) encerra de novo o bloco C, que já estava "
         "encerrado."},
        // one assessment period only: the credit would go into the first, the second left as it was
        {"|E001|0|", "|E001|0|\r\n|E100|01122015|15122015|\r\n|E100|16122015|31122015|",
         "o bloco E tem 2 períodos de apuração do ICMS (registros E100 nas linhas 9, 10), e a atualização só "
         "lança o crédito"},
        // read as the file means them
        {e110, E110("", "0,00", "0,00", "0,0", "0,00"), ""},
        // conversions naming no unit are not written back, whatever their factors: no conflict between them
        {"|0990|5|", "|0220||5||\r\n|0220||6||\r\n|0990|5|", ""},
        // a unit declared after the items is written among the units
        {"|0990|5|", "|0190|CX|CAIXA|\r\n|0990|5|", ""},
    };
    for (const auto& c : casos) {
        std::string entrada = original;
        ASSERT_NE(entrada.find(c.de), std::string::npos) << c.de;
        Trocar(entrada, c.de, c.para);
        Gravar(pasta / "defeito.txt", texto::W(entrada));
        fs::remove(pasta / "s.txt");
        TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
        if (!*c.recusa) {
            EXPECT_NO_THROW(a.Executar((pasta / "defeito.txt").string())) << c.para;
            a.SalvarArquivoSPED((pasta / "s.txt").string());
            EXPECT_EQ(SpedCheck(pasta / "s.txt", pasta / "defeito.txt"), "") << c.para;
            continue;
        }
        try {
            a.Executar((pasta / "defeito.txt").string());
            ADD_FAILURE() << "aceitou " << c.para;
        } catch (const EErroSistema& e) {
            const std::string m = texto::Cp1252ParaUtf8(e.what());
            EXPECT_NE(m.find(std::string("O arquivo de SPED não pode ser atualizado: ") + c.recusa),
                      std::string::npos)
                << m;
        }
        EXPECT_THROW(a.SalvarArquivoSPED((pasta / "s.txt").string()), EErroSistema);
        EXPECT_FALSE(fs::exists(pasta / "s.txt"));
    }
}

// An item whose code reads as the number an earlier item already took (01203 after 1203, typed by another
// system) goes back exactly as the file has it, after the items written again: block C may refer to it.
// The product of that number is the earlier item, with its own description and conversions.
TEST_F(AtualizacaoSPEDTest, CodigoDeNumeroJaTomadoCopiadoComoEsta) {
    std::string entrada = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    const std::string item = "|0200|1203|DIPIRONA 500MG|||UN|00|30049099||30||||\r\n";
    Trocar(entrada, item,
           item + "|0220|CX|12||\r\n|0200|01203|DIPIRONA CX|||UN|00|30049099||30||||\r\n"
                  "|0220|FD|5||\r\n");
    const std::string un = "|0190|UN|UNIDADE|\r\n";
    Trocar(entrada, un, "|0190|CX|CAIXA|\r\n|0190|FD|FARDO|\r\n" + un);
    Gravar(pasta / "zero.txt", entrada);
    const auto linhas = Atualizar(pasta / "zero.txt", pasta / "s.txt");
    EXPECT_EQ(Entre(linhas, "|0200|", "|0990|"),
              (std::vector<std::string>{"|0200|5|SORO FISIOLOGICO|7890000000055||FR|00|30049099||30||||",
                                        "|0200|1203|DIPIRONA 500MG|||UN|00|30049099||30||||", "|0220|CX|12||",
                                        "|0200|01203|DIPIRONA CX|||UN|00|30049099||30||||", "|0220|FD|5||",
                                        "|0990|12|"}));
    EXPECT_EQ(DoRegistro(linhas, "|H010|1203|").size(), 1u);
    EXPECT_EQ(SpedCheck(pasta / "s.txt", pasta / "zero.txt"), "");
}

// An item of the file keeps its NCM and chapter as the file has them, whatever their length: the staging
// columns (eight and two characters) would cut them into another code
TEST_F(AtualizacaoSPEDTest, ItemDoArquivoMantemNcmEGenero) {
    std::string entrada = ArquivoMinimo({E110("0,00", "0,00", "0,00", "0,00", "0,00")}, {});
    const std::string item = "|0200|1203|DIPIRONA 500MG|||UN|00|30049099||30||||";
    Trocar(entrada, item, "|0200|1203|DIPIRONA 500MG|||UN|00|3004.90.99||300||||");
    Gravar(pasta / "ncm.txt", entrada);
    EXPECT_EQ(DoRegistro(Atualizar(pasta / "ncm.txt", pasta / "s.txt"), "|0200|1203|"),
              (std::vector<std::string>{"|0200|1203|DIPIRONA 500MG|||UN|00|3004.90.99||300||||"}));
}

// Block H: the file's inventories first, then the restitution group; H001 always says it has data
TEST_F(AtualizacaoSPEDTest, BlocoHComOInventarioDeRestituicao) {
    const std::string texto = texto::W("Apuração de Ressarcimento conforme Portaria CAT 158/15");
    const std::vector<std::string> blocoE = {E110("0,00", "0,00", "0,00", "0,00", "0,00")};
    {
        Gravar(pasta / "h.txt", ArquivoMinimo(blocoE, {}, "|H001|1|"));
        const auto linhas = Atualizar(pasta / "h.txt", pasta / "s.txt");
        EXPECT_EQ(Entre(linhas, "|H001|", "|H990|"),
                  (std::vector<std::string>{"|H001|0|", "|H005|31122015|96,00|02|",
                                            "|H010|5|FR|3|10,00|30,00|0||" + texto + "|1.1.04.001||",
                                            "|H020|060|8,00|0,48|",
                                            "|H010|1203|UN|12|5,50|66,00|0||" + texto + "|1.1.04.001||",
                                            "|H020|060|4,75|0,29|", "|H990|7|"}));
    }
    // nothing to reimburse, a branch without ledger account, a year-end inventory in the file
    Apuracao("(2, 1203, 2, 1.00, 2.00, 1.00, 0.00)");
    banco.Executar("UPDATE filial SET conta_analitica_inv = '' WHERE filial_id = 2");
    Gravar(pasta / "h.txt",
           ArquivoMinimo(blocoE, {"|H005|31122014|15,00|01|", "|H010|1203|UN|5|3,00|15,00|0|||||"}));
    auto linhas = Atualizar(pasta / "h.txt", pasta / "s.txt");
    EXPECT_EQ(
        Entre(linhas, "|H001|", "|H990|"),
        (std::vector<std::string>{"|H001|0|", "|H005|31122014|15,00|01|", "|H010|1203|UN|5|3,00|15,00|0|||||",
                                  "|H005|31122015|0,00|02|", "|H990|5|"}));
    // with the account empty, the restitution lines carry an empty COD_CTA
    Apuracao("(2, 1203, 2, 1.00, 2.00, 1.00, 0.12)");
    linhas = Atualizar(pasta / "h.txt", pasta / "s.txt");
    EXPECT_EQ(DoRegistro(linhas, "|H010|1203|UN|2|")[0], "|H010|1203|UN|2|1,00|2,00|0||" + texto + "|||");
}

// A file that cannot be updated is refused before any table is made or anything written; the
// original is never written over
TEST_F(AtualizacaoSPEDTest, RecusasAntesDeGravar) {
    const std::vector<std::string> blocoE = {E110("0,00", "0,00", "0,00", "0,00", "0,00")};
    Gravar(pasta / "ja.txt", ArquivoMinimo(blocoE, {"|H005|31122015|96,00|02|"}));
    {
        TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
        const auto antes = tabelas.size();
        try {
            a.CarregarArquivoSPED((pasta / "ja.txt").string());
            FAIL() << "aceitou um arquivo que já tem o inventário de restituição";
        } catch (const EErroSistema& e) {
            EXPECT_NE(std::string(e.what()).find("H005"), std::string::npos) << e.what();
        }
        EXPECT_EQ(tabelas.size(), antes);
        EXPECT_THROW(a.CarregarArquivoSPED((pasta / "nao-existe.txt").string()), EErroSistema);
    }
    const std::string original = ArquivoMinimo(blocoE, {});
    // a line that is not a register is named by its number in the file, blank lines counted
    {
        std::string estranho = original;
        estranho.insert(estranho.find("\r\n") + 2, "\r\n\f\r\n");
        Gravar(pasta / "estranho.txt", estranho);
        TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
        const auto antes = tabelas.size();
        try {
            a.CarregarArquivoSPED((pasta / "estranho.txt").string());
            ADD_FAILURE() << "aceitou uma linha que nao e registro";
        } catch (const EErroSistema& e) {
            const std::string m = texto::Cp1252ParaUtf8(e.what());
            EXPECT_NE(m.find("a linha 3 do arquivo não é um registro"), std::string::npos) << m;
        }
        EXPECT_EQ(tabelas.size(), antes);
    }
    Gravar(pasta / "e.txt", original);
    // a file of another month than the inventory date's (the date changed after the file was chosen):
    // the credit would go into that month's assessment
    for (const TData outra : {TData{2016, 1, 15}, TData{2015, 11, 30}}) {
        TAtualizacaoSPED a(dm, 2, outra, progresso, tabelas);
        const auto antes = tabelas.size();
        try {
            a.CarregarArquivoSPED((pasta / "e.txt").string());
            ADD_FAILURE() << "aceitou o arquivo de dezembro para " << outra.DDMMAAAA();
        } catch (const EErroSistema& e) {
            const std::string m = texto::Cp1252ParaUtf8(e.what());
            EXPECT_NE(m.find("(01/12/2015 a 31/12/2015)"), std::string::npos) << m;
            EXPECT_NE(m.find(outra.DDMMAAAA()), std::string::npos) << m;
        }
        EXPECT_EQ(tabelas.size(), antes);
    }
    // many products at once: the message names the first ten and tells how many more there are
    std::string muitos;
    for (int id = 101; id <= 112; ++id)
        muitos += std::string(muitos.empty() ? "" : ", ") + "(2, " + std::to_string(id) +
                  ", 1, 1.00, 1.00, -10.00, -0.60)";
    // negative values (invoices with a negative retained base, a discount above the item's value) go
    // into no file: a negative sum would be written as a debit that the obligations cannot follow; a
    // negative amount within a positive sum would lower the credit with no inventory line for it; a
    // negative value on an inventory line is refused by the tax validator
    const struct {
        const char* apuracao;
        const char* produtos;
    } negativos[] = {
        // a negative sum
        {"(2, 1203, 2, 1.00, 2.00, 1.00, 0.12), (2, 5, 1, 1.00, 1.00, -10.00, -0.60)", "5, "},
        // a negative amount within a positive sum
        {"(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 1, 1.00, 1.00, -10.00, -0.60)", "5, "},
        // a negative unit value on an inventory line (8, with nothing to reimburse, has no line)
        {"(2, 1203, 12, -0.50, -6.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44), "
         "(2, 8, 4, -2.00, -8.00, 1.50, 0.00)",
         "1203, "},
        // an invoice item of -2 units: a positive amount beside a negative quantity, total and base
        {"(2, 1203, -2, 10.00, -20.00, -8.00, 0.96), (2, 5, 3, 10.00, 30.00, 8.00, 1.44)", "1203, "},
        // both kinds, in product order
        {"(2, 1203, 12, 5.50, 66.00, -4.75, -3.42), (2, 5, 3, -10.00, -30.00, 8.00, 1.44)", "5, 1203, "},
        // one negative value alone on an inventory line is enough: the base of H020, the quantity or
        // the total of H010
        {"(2, 1203, 12, 5.50, 66.00, -4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44)", "1203, "},
        {"(2, 1203, -12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44)", "1203, "},
        {"(2, 1203, 12, 5.50, -66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44)", "1203, "},
        {muitos.c_str(), "101, 102, 103, 104, 105, 106, 107, 108, 109, 110 e outros 2, "},
    };
    for (const auto& caso : negativos) {
        Apuracao(caso.apuracao);
        TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
        try {
            a.Executar((pasta / "e.txt").string());
            ADD_FAILURE() << "aceitou valores negativos: " << caso.apuracao;
        } catch (const EErroSistema& e) {
            const std::string m = texto::Cp1252ParaUtf8(e.what());
            EXPECT_NE(
                m.find(std::string("A apuração tem valores negativos no(s) produto(s) ") + caso.produtos),
                std::string::npos)
                << m;
        }
        EXPECT_THROW(a.SalvarArquivoSPED((pasta / "s.txt").string()), EErroSistema);
        EXPECT_FALSE(fs::exists(pasta / "s.txt"));
    }
    Apuracao("(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44)");
    // an item that the file declares in another unit than the ERP counts its stock in: its inventory
    // line would state the ERP's 12 boxes as 12 units; one the file declares with no unit would have
    // a line without one. The same unit in other letters or with spaces about it is the same unit; a
    // register without a unit says nothing against the file's; a blank that is no space shows
    std::string semUnidade = ArquivoMinimo(blocoE, {});
    const std::string comUnidade = "|0200|1203|DIPIRONA 500MG|||UN|";
    semUnidade.replace(semUnidade.find(comUnidade), comUnidade.size(), "|0200|1203|DIPIRONA 500MG||||");
    Gravar(pasta / "sem-unidade.txt", semUnidade);
    const struct {
        const char* unidade; // of product 1203 in the ERP, an SQL expression
        const char* arquivo;
        const char* recusa; // empty: accepted
    } unidades[] = {
        {"'CX'", "e.txt", "daquela em que o ERP conta o estoque: 1203 (\"UN\" no arquivo, \"CX\" no ERP)."},
        {"' un '", "e.txt", ""},
        {"''", "e.txt", ""},
        {"CONCAT('UN', CHAR(160))", "e.txt", "1203 (\"UN\" no arquivo, \"UN\u00a0\" no ERP)."},
        {"'UN'", "sem-unidade.txt", "não informa a unidade do(s) item(ns) do inventário: 1203. Use um"},
        {"''", "sem-unidade.txt", "não informa a unidade do(s) item(ns) do inventário: 1203. Use um"},
    };
    for (const auto& caso : unidades) {
        banco.Executar(std::string("UPDATE produto SET unidade = ") + caso.unidade +
                       " WHERE produto_id = 1203");
        TAtualizacaoSPED outra(dm, 2, data, progresso, tabelas);
        if (!*caso.recusa) {
            EXPECT_NO_THROW(outra.Executar((pasta / caso.arquivo).string())) << caso.unidade;
            continue;
        }
        try {
            outra.Executar((pasta / caso.arquivo).string());
            ADD_FAILURE() << "aceitou o item em UN no arquivo e em " << caso.unidade << " no ERP";
        } catch (const EErroSistema& e) {
            const std::string m = texto::Cp1252ParaUtf8(e.what());
            EXPECT_NE(m.find(caso.recusa), std::string::npos) << m;
        }
        EXPECT_THROW(outra.SalvarArquivoSPED((pasta / "s.txt").string()), EErroSistema);
        EXPECT_FALSE(fs::exists(pasta / "s.txt"));
    }
    banco.Executar("UPDATE produto SET unidade = 'UN' WHERE produto_id = 1203");
    TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
    a.Executar((pasta / "e.txt").string());
    EXPECT_THROW(a.SalvarArquivoSPED((pasta / "e.txt").string()), EErroSistema);
    EXPECT_THROW(a.SalvarArquivoSPED((pasta / "sem-pasta" / "s.txt").string()), EErroSistema);
    EXPECT_EQ(LerArquivo(pasta / "e.txt"), original);
    EXPECT_FALSE(fs::exists(pasta / "sem-pasta"));
}

// The folder of the branch's newest SPED file that is not deleted
TEST_F(AtualizacaoSPEDTest, PastaDoUltimoArquivoDaFilial) {
    TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
    EXPECT_EQ(a.PastaUltimoArquivo(), "");
    banco.Executar("INSERT INTO arqs_efd (arqs_efd_id, dafilial_id, nome_arquivo, apagado) VALUES "
                   "(1, 2, 'C:\\\\SPED\\\\2015\\\\EFD11.TXT', 'N'), (2, 2, '/srv/sped/dez/EFD12.TXT', 'N'), "
                   "(3, 2, '/apagado/EFD13.TXT', 'S'), (4, 1, '/outra/EFD.TXT', 'N')");
    EXPECT_EQ(a.PastaUltimoArquivo(), "/srv/sped/dez/");
    banco.Executar("UPDATE arqs_efd SET apagado = 'S' WHERE arqs_efd_id = 2");
    EXPECT_EQ(a.PastaUltimoArquivo(), "C:\\SPED\\2015\\");
    // an ERP whose list of files cannot be read proposes no folder (the choice and the save go on)
    banco.Executar("DROP TABLE arqs_efd");
    EXPECT_EQ(a.PastaUltimoArquivo(), "");
    EXPECT_TRUE(dm.ConexaoDeTrabalhoAberta());
}

// Each public sample file, updated for a branch of its CNPJ on a date of its month, passes the
// structure check against its original
TEST_F(AtualizacaoSPEDTest, AmostrasPublicasAtualizadas) {
    const fs::path amostras = fs::path(RST_SOURCE_DIR) / "../shared/samples/sped";
    ASSERT_TRUE(fs::is_directory(amostras)) << amostras;
    int vistas = 0;
    for (const auto& entrada : fs::directory_iterator(amostras)) {
        if (entrada.path().extension() == ".md")
            continue;
        ++vistas;
        const std::string cabecalho = TArquivoEFDValidator::LerPrimeiraLinha(entrada.path().string());
        const std::string fim = TArquivoEFDValidator::ObterCampo(cabecalho, 5);
        const TData dia{std::stoi(fim.substr(4, 4)), std::stoi(fim.substr(2, 2)),
                        std::stoi(fim.substr(0, 2))};
        // the ERP counts the stock of an item the sample declares in the unit the sample gives it, as the
        // ERP that wrote the file would
        for (const std::string& linha : DoRegistro(Linhas(LerArquivo(entrada.path())), "|0200|")) {
            const std::string codigo = TArquivoEFDValidator::ObterCampo(linha, 2);
            if (codigo == "5" || codigo == "1203")
                banco.Executar("UPDATE produto SET unidade = '" + TArquivoEFDValidator::ObterCampo(linha, 6) +
                               "' WHERE produto_id = " + codigo);
        }
        TAtualizacaoSPED a(dm, 2, dia, progresso, tabelas);
        const fs::path saida = pasta / entrada.path().filename();
        SCOPED_TRACE(entrada.path().filename().string());
        try {
            a.Executar(entrada.path().string());
            a.SalvarArquivoSPED(saida.string());
        } catch (const std::exception& e) {
            ADD_FAILURE() << texto::Cp1252ParaUtf8(e.what());
            continue;
        }
        // a signature after the 9999 line is not part of the registers (and does not survive a
        // rewrite): the comparison is made with the original up to its 9999 line
        const std::string original = LerArquivo(entrada.path());
        const size_t r9999 = original.find("|9999|");
        const fs::path registros = pasta / ("original-" + entrada.path().filename().string());
        Gravar(registros, original.substr(0, original.find('\n', r9999) + 1));
        EXPECT_EQ(SpedCheck(saida, registros), "");
    }
    EXPECT_GT(vistas, 0);
}

// The inventory's fields follow the file's layout: MOT_INV in H005 from layout 006 on, VL_ITEM_IR in
// H010 from layout 009 on, the layouts at each boundary included
TEST_F(AtualizacaoSPEDTest, CamposDoInventarioNasVersoesLimite) {
    const std::string texto = texto::W("Apuração de Ressarcimento conforme Portaria CAT 158/15");
    const std::vector<std::string> blocoE = {E110("0,00", "0,00", "0,00", "0,00", "0,00")};
    struct {
        const char* versao;
        const char* h005;
        const char* fimH010;
    } casos[] = {{"005", "|H005|31122015|96,00|", "|1.1.04.001|"},
                 {"006", "|H005|31122015|96,00|02|", "|1.1.04.001|"},
                 {"008", "|H005|31122015|96,00|02|", "|1.1.04.001|"},
                 {"009", "|H005|31122015|96,00|02|", "|1.1.04.001||"}};
    for (const auto& c : casos) {
        std::string arquivo = ArquivoMinimo(blocoE, {});
        arquivo.replace(arquivo.find("|0000|016|"), 10, std::string("|0000|") + c.versao + "|");
        Gravar(pasta / "v.txt", arquivo);
        const auto linhas = Atualizar(pasta / "v.txt", pasta / "s.txt");
        EXPECT_EQ(DoRegistro(linhas, "|H005|")[0], c.h005) << c.versao;
        EXPECT_EQ(DoRegistro(linhas, "|H010|1203|")[0], "|H010|1203|UN|12|5,50|66,00|0||" + texto + c.fimH010)
            << c.versao;
    }
}
