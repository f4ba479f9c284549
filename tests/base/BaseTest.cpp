#include "base/ArquivoIni.h"
#include "base/ComandoSQL.h"
#include "base/Data.h"
#include "base/Dinheiro.h"
#include "base/Erros.h"
#include "base/FilialTypes.h"
#include "base/GravadorAtomico.h"
#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"
#include "base/Texto.h"
#include "base/Util.h"
#include "support/Arquivos.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using texto::W;

TEST(Mapear, Casos) {
    struct {
        std::string codigo;
        TTipoFilial esperado;
    } casos[] = {{"SN", TTipoFilial::tfSN},    {"sn", TTipoFilial::tfSN},     {"sN", TTipoFilial::tfSN},
                 {"Sn", TTipoFilial::tfSN},    {"SE", TTipoFilial::tfSE},     {"LP", TTipoFilial::tfLP},
                 {"lp", TTipoFilial::tfLP},    {"LC", TTipoFilial::tfLC},     {"LN", TTipoFilial::tfLN},
                 {"", TTipoFilial::tfOutro},   {" SN", TTipoFilial::tfOutro}, {"SN ", TTipoFilial::tfOutro},
                 {"XX", TTipoFilial::tfOutro}, {"SNN", TTipoFilial::tfOutro}};
    for (const auto& c : casos)
        EXPECT_EQ(TMapTypesFiliais::Mapear(c.codigo), c.esperado) << "'" << c.codigo << "'";
}

// Names compared without letter case, accented capitals of Windows-1252 included
TEST(Texto, IguaisSemCaixa) {
    struct {
        std::string a, b;
        bool iguais;
    } casos[] = {{"vl_inv", "VL_INV", true},
                 {"Produto_ID", "produto_id", true},
                 {"", "", true},
                 {"\xC7\xC3O", "\xE7\xE3o", true},
                 {"vl_inv", "vl_in", false},
                 {"vl_inv", "vl_inw", false},
                 {"a_b", "a-b", false},
                 {"\xC7", "C", false},
                 {"\xC0\xDE \x8A\x8C\x8E\x9F", "\xE0\xFE \x9A\x9C\x9E\xFF", true}};
    for (const auto& c : casos) {
        EXPECT_EQ(texto::IguaisSemCaixa(c.a, c.b), c.iguais) << c.a << " / " << c.b;
        EXPECT_EQ(texto::IguaisSemCaixa(c.a, c.b), texto::Minusculas(c.a) == texto::Minusculas(c.b)) << c.a;
    }
}

// Text from outside (typed, pasted, a path given to the tool): a byte that starts no character
// becomes "?" alone, and what follows it is kept
TEST(Texto, Utf8ParaCp1252) {
    struct {
        std::string de, para;
    } casos[] = {{"A\xC3\x87\xC3\x83O \xE2\x82\xAC", "A\xC7\xC3O \x80"},
                 {"/nao/\xE9/x.txt", "/nao/?/x.txt"},
                 {"lat\xE9", "lat?"},
                 {"\xE2\x82", "??"},
                 {"\x87x", "?x"},
                 {"\xC0\xA2 or 1", "?? or 1"},
                 {"\xED\xA0\x80", "???"},
                 {"\xF0\x9F\x98\x80 \xC5\x82", "? ?"},
                 {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(texto::Utf8ParaCp1252(c.de), c.para) << c.de;
}

// The bytes of Windows-1252 and the characters they show on screen (and that a typed or pasted text
// becomes): the range 0x80..0x9F has its own characters, the no-break space and the accented letters
// are those of Latin-1
TEST(Texto, Windows1252IdaEVolta) {
    struct {
        const char* utf8;
        const char* cp1252;
    } casos[] = {
        // clang-format off
        {"€", "\x80"}, {"‚", "\x82"}, {"ƒ", "\x83"}, {"„", "\x84"}, {"…", "\x85"}, {"†", "\x86"},
        {"‡", "\x87"}, {"ˆ", "\x88"}, {"‰", "\x89"}, {"Š", "\x8A"}, {"‹", "\x8B"}, {"Œ", "\x8C"},
        {"Ž", "\x8E"}, {"‘", "\x91"}, {"’", "\x92"}, {"“", "\x93"}, {"”", "\x94"}, {"•", "\x95"},
        {"–", "\x96"}, {"—", "\x97"}, {"˜", "\x98"}, {"™", "\x99"}, {"š", "\x9A"}, {"›", "\x9B"},
        {"œ", "\x9C"}, {"ž", "\x9E"}, {"Ÿ", "\x9F"}, {"¡", "\xA1"}, {"Ç", "\xC7"}, {"ç", "\xE7"},
        {"ÿ", "\xFF"}, {"\u00A0", "\xA0"}, // a no-break space, as pasted from a web page or a spreadsheet
        {"D’ÁGUA “Nº 1” – 5€", "D\x92\xC1GUA \x93N\xBA 1\x94 \x96 5\x80"},
        // clang-format on
    };
    for (const auto& c : casos) {
        EXPECT_EQ(texto::Utf8ParaCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(texto::Cp1252ParaUtf8(c.cp1252), c.utf8) << c.utf8;
    }
    // the five bytes that Windows-1252 leaves undefined keep their own value, as the server's latin1 does
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(texto::Cp1252ParaUtf8(byte), "\xC2" + byte) << int(b);
        EXPECT_EQ(texto::Utf8ParaCp1252(texto::Cp1252ParaUtf8(byte)), byte) << int(b);
    }
}

// Text for a SPED file: what only Windows-1252 has becomes its plain look-alike, Latin-1 stays
TEST(Texto, Cp1252ParaLatin1) {
    struct {
        std::string de, para;
    } casos[] = {{W("SHAMPOO L’ORÉAL “KIDS” – 200ML"), W("SHAMPOO L'ORÉAL \"KIDS\" - 200ML")},
                 {W("€ 5 … ‰ • — ™ Œœ Šš Žž Ÿ"), W("EUR 5 ... % * - TM OEoe Ss Zz Y")},
                 {"\x81\x8D\x8F\x90\x9D", "     "},
                 {W("‚ƒ„ † ‡ ˆ ‹ ‘ › ˜"), W(",f\" + + ^ < ' > ~")},
                 {W("AÇÃO ção º ª ¿ ÿ"), W("AÇÃO ção º ª ¿ ÿ")},
                 {"", ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(texto::Cp1252ParaLatin1(c.de), c.para) << texto::Cp1252ParaUtf8(c.de);
        for (unsigned char b : texto::Cp1252ParaLatin1(c.de))
            EXPECT_FALSE(b >= 0x80 && b <= 0x9F) << texto::Cp1252ParaUtf8(c.de);
    }
}

// Whole numbers: a number beyond the 64-bit range is refused, never wrapped round to a small one
TEST(Texto, ParaInteiroSemDarAVolta) {
    struct {
        const char* texto;
        bool aceito;
        long long valor;
    } casos[] = {{"9223372036854775807", true, 9223372036854775807LL},
                 {"-9223372036854775807", true, -9223372036854775807LL},
                 {"9223372036854775808", false, 0},
                 {"18446744073709551620", false, 0},
                 {"-18446744073709551620", false, 0},
                 {"184467440737095516200", false, 0},
                 {"0004", true, 4}};
    for (const auto& c : casos) {
        long long v = 0;
        EXPECT_EQ(texto::ParaInteiro(c.texto, v), c.aceito) << c.texto;
        if (c.aceito) {
            EXPECT_EQ(v, c.valor) << c.texto;
        }
    }
}

TEST(TRessarcimentoHelper, Formatos) {
    struct {
        const char* valor;
        const char* virgula;
        const char* ponto;
    } casos[] = {
        {"12.5", "12,50", "12.50"},
        {"0", "0,00", "0.00"},
        {"-3.456", "-3,46", "-3.46"},
        {"0.005", "0,01", "0.01"},
        {"-0.005", "-0,01", "-0.01"},
        {"0.0048", "0,00", "0.00"},
        {"1234567.891", "1234567,89", "1234567.89"},
        {"7.375", "7,38", "7.38"},
        {"10.2449", "10,24", "10.24"},
    };
    for (const auto& c : casos) {
        TDinheiro v = TDinheiro::Ler(c.valor);
        EXPECT_EQ(TRessarcimentoHelper::FormatarValor(2, v), c.virgula) << c.valor;
        EXPECT_EQ(TRessarcimentoHelper::FormatarValorSQL(2, v), c.ponto) << c.valor;
    }
    EXPECT_TRUE(TRessarcimentoHelper::SomenteNumeros(""));
    EXPECT_TRUE(TRessarcimentoHelper::SomenteNumeros("0123"));
    EXPECT_FALSE(TRessarcimentoHelper::SomenteNumeros("123a"));
    EXPECT_FALSE(TRessarcimentoHelper::SomenteNumeros(" 123"));
    EXPECT_FALSE(TRessarcimentoHelper::SomenteNumeros("-1"));
    EXPECT_TRUE(TRessarcimentoHelper::SomenteNumeros("9876543210")); // every digit, the 9 included

    struct {
        const char* ncm;
        const char* esperado;
    } ncms[] = {{"30049099", "3004.90.99"},
                {"3004909", "0300.49.09"},
                {" 30049099 ", "3004.90.99"},
                {"300490991", "3004.90.99"},
                {"", "0000.00.00"}};
    for (const auto& c : ncms)
        EXPECT_EQ(TRessarcimentoHelper::FormatarNCM(c.ncm), c.esperado) << c.ncm;
}

TEST(TDinheiro, LeituraArredondamentoEDivisao) {
    EXPECT_EQ(TDinheiro::Ler("102.50").DecimosMilesimos(), 1025000);
    EXPECT_EQ(TDinheiro::Ler("-0.0048").DecimosMilesimos(), -48);
    EXPECT_EQ(TDinheiro::Ler("12,5").DecimosMilesimos(), 125000);
    EXPECT_EQ(TDinheiro::Ler("1.00005").DecimosMilesimos(), 10001); // fifth decimal rounds
    EXPECT_THROW(TDinheiro::Ler("abc"), EErroSistema);
    EXPECT_THROW(TDinheiro::Ler(""), EErroSistema);
    EXPECT_THROW(TDinheiro::Ler("1.2.3"), EErroSistema);
    EXPECT_EQ(TDinheiro::Ler("10").DivididoPor(3).Formatar(4, '.'), "3.3333");
    EXPECT_EQ(TDinheiro::Ler("-10").DivididoPor(3).Formatar(4, '.'), "-3.3333");
    EXPECT_EQ(TDinheiro::Ler("0.0005").DivididoPor(1).Arredondado(3).Formatar(3, '.'), "0.001");
    EXPECT_EQ((TDinheiro::Ler("3.33") * 3).Formatar(2, ','), "9,99");
}

// The inventory date typed on the command line: only a real day of the calendar, written AAAA-MM-DD
TEST(TData, LerIso) {
    struct {
        const char* texto;
        TData esperada; // all zero: refused
    } casos[] = {
        {"2016-02-22", {2016, 2, 22}},
        // the last day of each kind of month, the year-end inventory above all
        {"2015-12-31", {2015, 12, 31}},
        {"2015-11-30", {2015, 11, 30}},
        {"2015-02-28", {2015, 2, 28}},
        {"2016-02-29", {2016, 2, 29}},
        {"2000-02-29", {2000, 2, 29}},
        {"2015-02-29", {}},
        {"1900-02-29", {}},
        {"2100-02-29", {}},
        {"2015-11-31", {}},
        {"2015-12-32", {}},
        {"2015-13-01", {}},
        {"2015-00-10", {}},
        {"2015-12-00", {}},
        // other separators and other forms
        {"2016/02/22", {}},
        {"2016.02.22", {}},
        {"22/02/2016", {}},
        {"2016-2-22", {}},
        {"2016-02-221", {}},
        {"", {}},
        // a blank or a sign in place of a digit is no digit (the blank would make 2 into 4)
        {"2016-02-2 ", {}},
        {" 2016-02-2", {}},
        {"2016-+2-22", {}},
    };
    const TData antes{1999, 9, 9};
    for (const auto& c : casos) {
        TData d = antes;
        const bool lida = TData::LerIso(c.texto, d);
        EXPECT_EQ(lida, !c.esperada.Vazia()) << c.texto;
        // a refused text leaves the date as it was
        EXPECT_EQ(d, lida ? c.esperada : antes) << c.texto;
    }
}

TEST(Completar, Casos) {
    struct {
        const char* texto;
        int largura;
        char fill;
        const char* direita;
        const char* esquerda;
    } casos[] = {
        {"123", 6, '0', "123000", "000123"},
        {"1234567", 4, '0', "1234", "1234"},
        {"AB", 4, ' ', "AB  ", "  AB"},
        {"ABCDEF", 3, ' ', "ABC", "ABC"},
        {"ABC", 3, ' ', "ABC", "ABC"},
        {"", 2, '*', "**", "**"},
        {"ABC", 0, ' ', "", ""},
        {"\xE7\xE3o", 4, '.', "\xE7\xE3o.", ".\xE7\xE3o"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CompletarDireita(c.texto, c.largura, c.fill), c.direita) << c.texto << " " << c.largura;
        EXPECT_EQ(CompletarEsquerda(c.texto, c.largura, c.fill), c.esquerda) << c.texto << " " << c.largura;
    }
    EXPECT_EQ(RepetirCaractere('-', 3), "---");
    EXPECT_EQ(RepetirCaractere('-', 0), "");
    EXPECT_EQ(RepetirCaractere('-', -2), "");
    EXPECT_EQ(EscolherTexto(true, "A", "B"), "A");
    EXPECT_EQ(EscolherTexto(false, "A", "B"), "B");
}

// A grid's statement rebuilt from its parts: a new order replaces only the order, whatever the
// other parts hold (a search text with "order" in it, literals in capitals).
TEST(TComandoSQL, OrdemSemCortarOTexto) {
    TComandoSQL c;
    c.Selecao = "SELECT produto.descricao FROM produto";
    EXPECT_EQ(c.Texto(), "SELECT produto.descricao FROM produto");
    c.Condicao = " produto.descricao LIKE \"%BORDER%\" AND marca = \"ABC\" ";
    c.Agrupamento = "produto_id";
    c.Ordem = "produto.descricao";
    const std::string esperado = "SELECT produto.descricao FROM produto\r\nWHERE  produto.descricao LIKE "
                                 "\"%BORDER%\" AND marca = \"ABC\" \r\nGROUP BY produto_id\r\nORDER BY ";
    EXPECT_EQ(c.Texto(), esperado + "produto.descricao");
    c.Ordem = "status desc";
    EXPECT_EQ(c.Texto(), esperado + "status desc");
    c.Condicao = "   ";
    c.Agrupamento.clear();
    EXPECT_EQ(c.Texto(), "SELECT produto.descricao FROM produto\r\nORDER BY status desc");
}

TEST(SQL, AspasPadraoLikeEValoresNomeados) {
    struct {
        std::string texto, aspas, padrao;
    } casos[] = {
        {"AMOX%500", "\"AMOX%500\"", "AMOX%500"}, // wildcards stay
        {"ALCOOL_GEL", "\"ALCOOL_GEL\"", "ALCOOL_GEL"},
        {"\"MAOS\"", "\"\\\"MAOS\\\"\"", "\"MAOS\""}, // quotes escaped by the literal
        {"C:\\", "\"C:\\\\\"", "C:\\\\"},             // a backslash is plain in both
        {std::string("A\0B\x1a", 4), "\"A\\0B\\Z\"", std::string("A\0B\x1a", 4)},
        {W("AÇÃO"), "\"" + W("AÇÃO") + "\"", W("AÇÃO")},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(AspasSQL(c.texto), c.aspas) << c.texto;
        EXPECT_EQ(PadraoLike(c.texto), c.padrao) << c.texto;
    }
    EXPECT_EQ(PreencherSQL("SELECT {a} FROM t WHERE x = {b} AND y = {a}", {{"a", "1"}, {"b", "\"{c}\""}}),
              "SELECT 1 FROM t WHERE x = \"{c}\" AND y = 1"); // a value is never read again
    EXPECT_THROW(PreencherSQL("SELECT {falta}", {{"a", "1"}}), EErroSistema);
}

// A script is cut at each ";" that the server reads as the end of a statement: not one inside a literal
// or a comment. "--" opens a comment only before a blank: "5--1" is five minus minus one, and what
// follows its ";" is another statement, which a single-statement call must refuse.
TEST(SQL, DivisaoDeScript) {
    struct {
        std::string script;
        std::vector<std::string> comandos;
    } casos[] = {
        {"SELECT 1; SELECT 2", {"SELECT 1", " SELECT 2"}},
        {"SELECT 1;;  ;\r\n", {"SELECT 1"}}, // nothing but blanks between two ";" is no statement
        {"INSERT INTO t VALUES (\"a;b\"), ('c;d'); SELECT 2",
         {"INSERT INTO t VALUES (\"a;b\"), ('c;d')", " SELECT 2"}},
        // an escaped quote does not close its literal
        {"SELECT \"x\\\"; y\"; SELECT 2", {"SELECT \"x\\\"; y\"", " SELECT 2"}},
        {"SELECT 1 # um; dois\n FROM t; SELECT 2", {"SELECT 1 # um; dois\n FROM t", " SELECT 2"}},
        {"SELECT 1 -- um; dois\n FROM t; SELECT 2", {"SELECT 1 -- um; dois\n FROM t", " SELECT 2"}},
        {"SELECT /* um; dois */ 1; SELECT 2", {"SELECT /* um; dois */ 1", " SELECT 2"}},
        {"SELECT 5--1; DROP TABLE t", {"SELECT 5--1", " DROP TABLE t"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DividirScriptSQL(c.script), c.comandos) << c.script;
}

TEST(TGravadorAtomico, SubstituiInteiroOuNaoDeixaNada) {
    namespace fs = std::filesystem;
    fs::path pasta = fs::temp_directory_path() / ("rst-gravador-" + std::to_string(getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const fs::path destino = pasta / "saida.txt";
    {
        std::ofstream f(destino);
        f << "conteudo antigo e mais longo";
    }
    // in pieces, larger than the buffer too
    const std::string grande(3 << 20, 'x');
    {
        TGravadorAtomico g(destino.string());
        g.Escrever("A|");
        EXPECT_EQ(LerArquivo(destino), "conteudo antigo e mais longo"); // untouched until it is complete
        g.Escrever(grande);
        g.Escrever("|Z");
        g.Concluir();
    }
    EXPECT_EQ(LerArquivo(destino), "A|" + grande + "|Z");
    // abandoned: the target keeps its contents and no temporary file stays
    {
        TGravadorAtomico g(destino.string());
        g.Escrever("pela metade");
    }
    EXPECT_EQ(LerArquivo(destino).size(), grande.size() + 4);
    GravarArquivoAtomico(destino.string(), "novo");
    EXPECT_EQ(LerArquivo(destino), "novo");
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);
    // a folder that does not exist: a Portuguese message naming the file
    try {
        GravarArquivoAtomico((pasta / "nao-existe" / "x.txt").string(), "{}");
        ADD_FAILURE() << "gravou numa pasta que nao existe";
    } catch (const EErroSistema& e) {
        EXPECT_EQ(std::string(e.what()), W("Não foi possível gravar o arquivo ") +
                                             (pasta / "nao-existe" / "x.txt").string() +
                                             W(": pasta ou arquivo não encontrado"));
    }
    // a file its owner made read-only is not replaced (not even by root, who could); one that may be
    // written keeps its permissions
    const fs::path protegido = pasta / "protegido.txt";
    GravarArquivoAtomico(protegido.string(), "guardado");
    fs::permissions(protegido, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        GravarArquivoAtomico(protegido.string(), "outro");
        ADD_FAILURE() << "substituiu um arquivo somente leitura";
    } catch (const EErroSistema& e) {
        EXPECT_EQ(std::string(e.what()), W("Não foi possível gravar o arquivo ") + protegido.string() +
                                             W(": o arquivo é somente leitura"));
    }
    EXPECT_EQ(LerArquivo(protegido), "guardado");
    fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write);
    GravarArquivoAtomico(destino.string(), "privado");
    EXPECT_EQ(LerArquivo(destino), "privado");
    EXPECT_EQ(fs::status(destino).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // a file of another user keeps its owner with its permissions, where this user may give it back (as
    // root, the way the tests run): a private file saved over by root would otherwise lock its owner out.
    // Its group too, which need not be the owner's own (the office's group on a shared folder)
    if (geteuid() == 0) {
        ASSERT_EQ(chown(destino.c_str(), 65534, 65533), 0);
        GravarArquivoAtomico(destino.string(), "do outro");
        struct stat st {};
        ASSERT_EQ(stat(destino.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65533u);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 2);
    // nor is a pipe (or a device) of the name replaced by a plain file
    const fs::path fila = pasta / "fila";
    ASSERT_EQ(mkfifo(fila.c_str(), 0666), 0);
    try {
        GravarArquivoAtomico(fila.string(), "x");
        ADD_FAILURE() << "substituiu uma fila";
    } catch (const EErroSistema& e) {
        EXPECT_EQ(std::string(e.what()), W("Não foi possível gravar o arquivo ") + fila.string() +
                                             W(": o destino não é um arquivo comum"));
    }
    EXPECT_TRUE(fs::is_fifo(fila));
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 3);
    fs::remove_all(pasta);
}

// A new file is readable as any file the user creates (others on a shared folder open it too); a name that
// is a folder is told as such, and the file made for it does not stay behind
TEST(TGravadorAtomico, ArquivoNovoComPermissoesDeCostumeENomeDePasta) {
    namespace fs = std::filesystem;
    const fs::path pasta = fs::temp_directory_path() / ("rst-gravador-novo-" + std::to_string(getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "saida.txt");
    // the user's mask decides, as for any other file: a mask that leaves the group writing (a shared
    // office folder) gives a file the group may write
    struct stat st {};
    const std::pair<mode_t, unsigned> mascaras[] = {{002, 0664u}, {022, 0644u}};
    for (const auto& [mascaraDoUsuario, permissoes] : mascaras) {
        fs::remove(pasta / "novo.txt");
        const mode_t mascara = umask(mascaraDoUsuario);
        GravarArquivoAtomico((pasta / "novo.txt").string(), "novo");
        umask(mascara);
        ASSERT_EQ(stat((pasta / "novo.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, permissoes) << std::oct << mascaraDoUsuario;
    }
    // a colleague's file that only its group may write (as root, the way the tests run, the group's
    // right is this user's) is no read-only file
    if (geteuid() == 0) {
        ASSERT_EQ(chown((pasta / "novo.txt").c_str(), 65534, 65534), 0);
        fs::permissions(pasta / "novo.txt",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write);
        GravarArquivoAtomico((pasta / "novo.txt").string(), "de novo");
        EXPECT_EQ(LerArquivo(pasta / "novo.txt"), "de novo");
    }
    try {
        GravarArquivoAtomico((pasta / "saida.txt").string(), "x");
        ADD_FAILURE() << "gravou no lugar de uma pasta";
    } catch (const EErroSistema& e) {
        EXPECT_EQ(std::string(e.what()), W("Não foi possível gravar o arquivo ") +
                                             (pasta / "saida.txt").string() + W(": o caminho é uma pasta"));
    }
    EXPECT_TRUE(fs::is_directory(pasta / "saida.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 2);
    fs::remove_all(pasta);
}

// Only the keys of the section asked for count: a key missing there is not taken from a later section
TEST(LerValorIni, ChaveDeOutraSecaoNaoConta) {
    namespace fs = std::filesystem;
    const fs::path arquivo = fs::temp_directory_path() / ("rst-secoes-" + std::to_string(getpid()) + ".ini");
    {
        std::ofstream f(arquivo, std::ios::binary);
        f << "[FilialMatriz]\r\nNome=LOJA\r\n[Outra]\r\nCodLogica=2\r\n";
    }
    EXPECT_EQ(LerValorIni(arquivo.string(), "FilialMatriz", "Nome", "padrao"), "LOJA");
    EXPECT_EQ(LerValorIni(arquivo.string(), "FilialMatriz", "CodLogica", "padrao"), "padrao");
    EXPECT_EQ(LerValorIni(arquivo.string(), "Outra", "CodLogica", "padrao"), "2");
    fs::remove(arquivo);
}

// A settings file that is there but cannot be read is told with the system's reason; read as missing,
// its keys were reported as not given. Only a file or folder that does not exist reads as the default.
TEST(LerValorIni, ArquivoQueNaoPodeSerLido) {
    namespace fs = std::filesystem;
    const fs::path pasta = fs::temp_directory_path() / ("rst-ini-" + std::to_string(getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "pasta.ini");
    {
        std::ofstream f(pasta / "ok.ini", std::ios::binary);
        f << "[Secao]\r\nChave = valor\r\n";
    }
    fs::create_symlink(pasta / "ciclo.ini", pasta / "ciclo.ini");
    ASSERT_EQ(mkfifo((pasta / "fila.ini").c_str(), 0600), 0);
    const std::string longo(300, 'x');

    struct Caso {
        fs::path arquivo;
        bool existe;
        const char* valorOuMotivo; // the value read, or the reason of the error
    };
    const Caso casos[] = {
        {pasta / "ok.ini", true, "valor"},
        {pasta / "nao-existe.ini", false, "padrao"},
        {pasta / "ok.ini" / "dentro.ini", false, "padrao"}, // a part of the path is a file
        {pasta / "pasta.ini", true, "o caminho é uma pasta"},
        {pasta / "ciclo.ini", false, "os atalhos (links) do caminho formam um ciclo"},
        {pasta / "fila.ini", true, "o caminho não é um arquivo comum"}, // not waited on
        {pasta / (longo + ".ini"), false, "o nome do arquivo é longo demais"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.filename().string().substr(0, 20));
        const std::string esperado = texto::W(c.valorOuMotivo);
        const bool erro = esperado != "valor" && esperado != "padrao";
        std::string lido;
        try {
            lido = LerValorIni(c.arquivo.string(), "secao", "CHAVE", "padrao");
            EXPECT_FALSE(erro) << lido;
            EXPECT_EQ(lido, esperado);
        } catch (const EErroSistema& e) {
            EXPECT_TRUE(erro) << e.what();
            EXPECT_EQ(std::string(e.what()),
                      texto::W("Não foi possível ler o arquivo ") + c.arquivo.string() + ": " + esperado);
        }
        // whether something is there (a folder or a pipe is refused when read); what cannot be known is an
        // error
        const bool indeterminado = esperado == texto::W("os atalhos (links) do caminho formam um ciclo") ||
                                   esperado == texto::W("o nome do arquivo é longo demais");
        if (indeterminado) {
            EXPECT_THROW(ArquivoIniExiste(c.arquivo.string()), EErroSistema);
        } else {
            EXPECT_EQ(ArquivoIniExiste(c.arquivo.string()), c.existe);
        }
    }
    fs::remove_all(pasta);
}
