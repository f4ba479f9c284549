#include "base/sped/EstruturaEFD.h"
#include "base/Erros.h"
#include "base/Texto.h"
#include "base/sped/LinhasEFD.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using sped::TLinhas;

std::vector<std::string> Dividir(std::string_view conteudo) {
    auto v = sped::DividirLinhas(conteudo);
    return std::vector<std::string>(v.begin(), v.end());
}

TLinhas Vistas(const std::vector<std::string>& l) {
    return TLinhas(l.begin(), l.end());
}

// The registers the update needs, in their order
std::vector<std::string> Minimo() {
    return {"|0000|016|0|01122015|31122015|X|12345678000295||SP|1|3550308|||A|1|",
            "|0001|0|",
            "|0190|UN|UNIDADE|",
            "|0200|1|ITEM||||UN|00|||||",
            "|0990|5|",
            "|E001|0|",
            "|E100|01122015|31122015|",
            "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
            "|E990|4|",
            "|H001|0|",
            "|H005|31122015|10,00|01|",
            "|H990|3|",
            "|9001|0|",
            "|9999|1|"};
}

std::string Mensagem(const std::vector<std::string>& linhas) {
    try {
        sped::VerificarEstrutura(Vistas(linhas), TData{2015, 12, 31});
    } catch (const EErroSistema& e) {
        return texto::Cp1252ParaUtf8(e.what());
    }
    return "";
}

} // namespace

// Lines end at CR, LF or CR LF, keep their bytes, and blank lines are left out
TEST(LinhasEFD, DivisaoDasLinhas) {
    struct {
        std::string conteudo;
        std::vector<std::string> linhas;
    } casos[] = {
        {"|A|\r\n|B|\r\n", {"|A|", "|B|"}},
        {"|A|\n|B|", {"|A|", "|B|"}},
        {"|A|\r|B|\r", {"|A|", "|B|"}},
        {"|A|\r\n\r\n  \t\n|B|\n\n", {"|A|", "|B|"}},
        {"|A|\r\r\n|B|", {"|A|", "|B|"}},
        {"|\xC7\xC3O| \r\n", {"|\xC7\xC3O| "}},
        {"", {}},
        {"\r\n\n", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Dividir(c.conteudo), c.linhas) << c.conteudo;
}

TEST(LinhasEFD, LinhasCopiadasENovas) {
    const std::string arquivo = "|0000|\r\n|0001|0|\r\n";
    const auto vistas = sped::DividirLinhas(arquivo);
    TLinhasEFD l;
    l.Copiar(vistas[0]);
    for (int i = 0; i < 100; ++i) // many new lines: earlier ones stay valid
        l.Adicionar("|0190|U" + std::to_string(i) + "|X|");
    l.Copiar(vistas[1]);
    ASSERT_EQ(l.size(), 102u);
    EXPECT_EQ(l[0].data(), arquivo.data()); // a copied line is the file's own bytes
    EXPECT_EQ(l[1], "|0190|U0|X|");
    EXPECT_EQ(l[100], "|0190|U99|X|");
    EXPECT_EQ(l[101], "|0001|0|");
}

// The whole file is read, also from a source whose size is not known beforehand (a pipe grows past
// the room first taken for it); a file that cannot be opened names itself in the message
TEST(LinhasEFD, CarregaOArquivoInteiro) {
    namespace fs = std::filesystem;
    const fs::path pasta = fs::temp_directory_path() / ("rst-linhas-" + std::to_string(getpid()));
    fs::create_directories(pasta);
    std::string texto;
    std::vector<std::string> esperadas;
    for (int i = 0; texto.size() < (3u << 20) + 17; ++i) {
        esperadas.push_back("|C170|" + std::to_string(i) + "|ITEM \xC7\xC3O|");
        texto += esperadas.back() + "\r\n";
    }
    struct {
        const char* nome;
        bool pipe;
    } casos[] = {{"arquivo", false}, {"pipe", true}};
    for (const auto& c : casos) {
        const std::string caminho = (pasta / c.nome).string();
        std::thread escritor;
        if (c.pipe) {
            ASSERT_EQ(mkfifo(caminho.c_str(), 0600), 0);
            escritor = std::thread([&] { std::ofstream(caminho, std::ios::binary) << texto; });
        } else {
            std::ofstream(caminho, std::ios::binary) << texto;
        }
        TArquivoCarregadoEFD a;
        sped::CarregarArquivo(caminho, a);
        if (escritor.joinable())
            escritor.join();
        EXPECT_EQ(a.conteudo.Vista(), texto) << c.nome;
        EXPECT_EQ(std::vector<std::string>(a.linhas.begin(), a.linhas.end()), esperadas) << c.nome;
    }
    TArquivoCarregadoEFD a;
    try {
        sped::CarregarArquivo((pasta / "falta.txt").string(), a);
        ADD_FAILURE() << "missing file read";
    } catch (const EErroSistema& e) {
        EXPECT_NE(std::string(e.what()).find("falta.txt"), std::string::npos) << e.what();
    }
    // a folder put in the place of the chosen file opens, but cannot be read: an error naming it
    const fs::path pastaNoLugar = pasta / "EFD.txt";
    fs::create_directories(pastaNoLugar);
    try {
        sped::CarregarArquivo(pastaNoLugar.string(), a);
        ADD_FAILURE() << "folder read";
    } catch (const EErroSistema& e) {
        EXPECT_NE(std::string(e.what()).find(pastaNoLugar.string()), std::string::npos) << e.what();
    }
    fs::remove_all(pasta);
}

// A file without a register the update needs, or with one out of its place, is refused naming it;
// so is a file that already claims the restitution on the same date
TEST(EstruturaEFD, RecusaNomeandoORegistro) {
    EXPECT_EQ(Mensagem(Minimo()), "");
    auto sem = [](const char* prefixo) {
        auto l = Minimo();
        std::erase_if(l, [&](const std::string& s) { return s.rfind(prefixo, 0) == 0; });
        return l;
    };
    auto com = [](size_t antes, const char* linha) {
        auto l = Minimo();
        l.insert(l.begin() + static_cast<long>(antes), linha);
        return l;
    };
    auto trocar = [](size_t i, size_t j) {
        auto l = Minimo();
        std::swap(l[i], l[j]);
        return l;
    };
    struct {
        std::vector<std::string> linhas;
        const char* trecho;
    } casos[] = {
        {sem("|0000|"), "a primeira linha não é o registro 0000"},
        {sem("|0190|"), "falta o registro 0190"},
        {sem("|0200|"), "falta o registro 0200"},
        {sem("|0990|"), "falta o registro 0990"},
        {sem("|E001|"), "falta o registro E001"},
        {sem("|E110|"), "falta o registro E110"},
        {sem("|E990|"), "falta o registro E990"},
        {sem("|H001|"), "falta o registro H001"},
        {sem("|H990|"), "falta o registro H990"},
        {sem("|9001|"), "falta o registro 9001"},
        {trocar(2, 3),
         "o registro 0200 está fora de ordem: vem antes do registro 0190 e deveria vir depois dele."},
        // one file: a header again, or an end before the registers the update needs
        {com(2, "|0000|016|0|01122015|31122015|X|12345678000295||SP|1|3550308|||A|1|"),
         "o registro 0000 da linha 3 abre o arquivo de novo"},
        {com(5, "|9999|6|"), "o registro 9999 da linha 6 encerra o arquivo antes do registro E001."},
        {com(10, "|H005|31122015|99,00|02|"),
         "já contém um inventário de restituição (H005 com motivo 02) em 31/12/2015"},
    };
    for (const auto& c : casos)
        EXPECT_NE(Mensagem(c.linhas).find(c.trecho), std::string::npos)
            << c.trecho << " / " << Mensagem(c.linhas);
    // an inventory of another date or motive is no reason to refuse
    EXPECT_EQ(Mensagem(com(10, "|H005|31122014|99,00|02|")), "");
    EXPECT_EQ(Mensagem(com(10, "|H005|31122015|99,00|01|")), "");
}

// A line that is not a register is refused before anything is staged, with its number in the file as
// an editor shows it (blank lines and a CR alone count as line ends), not its place in the new file
TEST(EstruturaEFD, LinhaQueNaoERegistroPeloNumeroNoArquivo) {
    auto arquivo = [](size_t antes, const std::string& linha, const char* fim = "\r\n") {
        auto l = Minimo();
        l.insert(l.begin() + static_cast<long>(antes), linha);
        std::string conteudo;
        for (const auto& x : l)
            conteudo += x + fim;
        return conteudo;
    };
    // inside block H, before its H990
    const std::string h010 = "|H010|1203|UN|1,00|10,00|10,00|0||DIPIRONA|||";
    struct {
        std::string conteudo;
        const char* trecho; // empty: accepted
    } casos[] = {
        {arquivo(9, "\f"), "a linha 10 do arquivo não é um registro"},
        // a register the update needs, spoilt by a blank before it: told as the line it is, not as missing
        {[] {
             auto l = Minimo();
             l[9] = " " + l[9];
             std::string conteudo;
             for (const auto& x : l)
                 conteudo += x + "\r\n";
             return conteudo;
         }(),
         "a linha 10 do arquivo não é um registro"},
        {arquivo(11, "|H010|1203|UN|1,00|10,00|10,00|0||DIPI\rRONA|||"),
         "a linha 13 do arquivo não é um registro"},
        {arquivo(11, "|H010|1203|UN|1,00|10,00|10,00|0||DIPIRONA\r|||"),
         "a linha 13 do arquivo não é um registro"},
        {"\r\n\r\n" + arquivo(13, "|c170|1|"), "a linha 16 do arquivo não é um registro"},
        {arquivo(2, "|0190|UN|UNIDADE|", "\r"), ""},
        {arquivo(11, "\r\n  \r\n" + h010), ""},
        {arquivo(14, "\x30\x82\x1f\x0a\x06\x09signature"), ""}, // after 9999, as a signed file has
    };
    for (const auto& c : casos) {
        const auto linhas = sped::DividirLinhas(c.conteudo);
        std::string mensagem;
        try {
            sped::VerificarEstrutura(linhas, TData{2015, 12, 31}, c.conteudo);
        } catch (const EErroSistema& e) {
            mensagem = texto::Cp1252ParaUtf8(e.what());
        }
        if (*c.trecho)
            EXPECT_NE(mensagem.find(c.trecho), std::string::npos) << c.trecho << " / " << mensagem;
        else
            EXPECT_EQ(mensagem, "") << c.conteudo;
    }
}

// The reimbursement a file already declares: its restitution inventories by date, or else its
// adjustment SP020719; an inventory of another motive or another adjustment is none
TEST(EstruturaEFD, RessarcimentoDeclarado) {
    auto com = [](std::vector<const char*> linhas) {
        auto l = Minimo();
        l.insert(l.begin() + 8, linhas.begin(), linhas.end());
        return l;
    };
    struct {
        std::vector<std::string> linhas;
        const char* esperado;
    } casos[] = {
        {Minimo(), ""},
        {com({"|E111|SP020799|OUTRO|5,00|", "|H005|31122014|99,00|01|"}), ""},
        {com({"|E111|SP020719|RESSARCIMENTO|4,86|"}), "ajuste de apuração SP020719"},
        {com({"|E111|SP020719|RESSARCIMENTO|4,86|", "|H005|10122015|96,00|02|",
              "|H010|1|UN|1|1,00|1,00|0||||"}),
         "inventário de restituição (H005 com motivo 02) em 10/12/2015"},
        {com({"|H005|10122015|96,00|02|", "|H005|20122015|50,00|02|"}),
         "inventário de restituição (H005 com motivo 02) em 10/12/2015, 20/12/2015"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto::Cp1252ParaUtf8(sped::RessarcimentoDeclarado(Vistas(c.linhas))), c.esperado);
}

// The whole 0200 block is read: children of every kind between items, conversions apart
TEST(EstruturaEFD, BlocoDeItensComTodosOsFilhos) {
    const std::vector<std::string> l = {"|0190|UN|U|",  "|0200|1|A|", "|0205|ANTIGA|", "|0220|CX|12|",
                                        "|0210|X|1|0|", "|0221|Y|1|", "|0200|A-17|B|", "|0220|CX|6|",
                                        "|0200|2|C|",   "|0300|BEM|"};
    const auto b = sped::LerBloco0200(Vistas(l), 1);
    EXPECT_EQ(b.inicio, 1u);
    EXPECT_EQ(b.fim, 9u);
    ASSERT_EQ(b.itens.size(), 3u);
    EXPECT_EQ(b.itens[0].linha, 1u);
    EXPECT_EQ(b.itens[0].antes, (TLinhas{"|0205|ANTIGA|", "|0210|X|1|0|"}));
    EXPECT_EQ(b.itens[0].conversoes, (TLinhas{"|0220|CX|12|"}));
    EXPECT_EQ(b.itens[0].depois, (TLinhas{"|0221|Y|1|"}));
    EXPECT_EQ(b.itens[1].conversoes, (TLinhas{"|0220|CX|6|"}));
    EXPECT_EQ(b.itens[2].linha, 8u);
    EXPECT_TRUE(b.itens[2].conversoes.empty());
}

TEST(EstruturaEFD, CamposAlemDoUltimoLido) {
    struct {
        const char* linha;
        int posicao;
        const char* resto;
    } casos[] = {
        {"|0200|1|A|B||UN|00|3004||30||18,00|1300100|", 12, "1300100|"},
        {"|0200|1|A|B||UN|00|3004||30||18,00|", 12, ""},
        {"|0200|1|A|", 12, ""},
        {"|0220|CX|12|789|", 3, "789|"},
        {"|0220|CX|12||", 3, "|"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sped::CamposAlemDe(c.linha, c.posicao), c.resto) << c.linha;
}

TEST(EstruturaEFD, TrocaDeUmCampo) {
    EXPECT_EQ(sped::TrocarCampo("|E116|000|40,00|10012016|", 3, "20,00"), "|E116|000|20,00|10012016|");
    EXPECT_EQ(sped::TrocarCampo("|E116|000||", 3, "1,00"), "|E116|000|1,00|");
    EXPECT_EQ(sped::TrocarCampo("|E116|000|", 3, "1,00"), "|E116|000|");
    EXPECT_EQ(sped::TrocarCampo("|E116|000", 3, "1,00"), "|E116|000");
}

TEST(EstruturaEFD, GrupoE110) {
    const std::vector<std::string> l = {"|E100|",   "|E110|",   "|E111|A|", "|E112|x|", "|E113|y|",
                                        "|E111|B|", "|E115|z|", "|E116|1|", "|E116|2|", "|E200|"};
    const auto g = sped::LerGrupoE110(Vistas(l), 1);
    EXPECT_EQ(g.fim, 9u);
    ASSERT_EQ(g.ajustes.size(), 2u);
    EXPECT_EQ(g.ajustes[0].linha, 2u);
    EXPECT_EQ(g.ajustes[0].filhos, (TLinhas{"|E112|x|", "|E113|y|"}));
    EXPECT_TRUE(g.ajustes[1].filhos.empty());
    EXPECT_EQ(g.e115, (TLinhas{"|E115|z|"}));
    EXPECT_EQ(g.e116, (std::vector<size_t>{7, 8}));
}
