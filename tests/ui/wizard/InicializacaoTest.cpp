#include "ui/wizard/Inicializacao.h"
#include "JanelaTeste.h"
#include "base/PastaPrograma.h"

#include <QTimer>
#include <filesystem>

namespace {

// Each test runs in a process of its own, so the settings object is read here for the first time.
TEST(Inicializacao, SenhaErradaPerguntaENaoEncerraSemJanela) {
    banco_teste::TBancoTeste banco(2, false);
    banco.EscreverConnectionConf("senha errada", banco_teste::Porta());
    TPastaPrograma::Definir(banco.Pasta());
    TDialogos::AtivarModoTeste();
    TDialogos::Limpar();
    for (int i = 0; i < 3; ++i)
        TDialogos::Responder(true); // three times Yes, then No
    TDialogos::Responder(false);
    bool abriu = false;
    EXPECT_EQ(ExecutarAssistente([&](TFMain&) { abriu = true; }), 1);
    EXPECT_FALSE(abriu);
    auto& h = TDialogos::Historico();
    ASSERT_EQ(h.size(), 4u);
    for (const auto& r : h) {
        EXPECT_EQ(r.tipo, "perguntar-erro");
        EXPECT_EQ(r.titulo, QStringLiteral("Erro"));
        EXPECT_TRUE(r.mensagem.startsWith(
            QStringLiteral("Não foi possível conectar no banco de dados local. Erro: ")));
        EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("\r\nDeseja tentar novamente?")));
    }
}

// Without connection.conf the error names the file and its folder, and no connection is tried
TEST(Inicializacao, SemConnectionConfEncerraDizendoOnde) {
    banco_teste::TBancoTeste banco(2, false);
    std::filesystem::remove(banco.Pasta() + "/connection.conf");
    TPastaPrograma::Definir(banco.Pasta());
    TDialogos::AtivarModoTeste();
    TDialogos::Limpar();
    bool abriu = false;
    EXPECT_EQ(ExecutarAssistente([&](TFMain&) { abriu = true; }), 1);
    EXPECT_FALSE(abriu);
    const auto& h = TDialogos::Historico();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].tipo, "erro");
    EXPECT_EQ(h[0].mensagem, QStringLiteral("O arquivo connection.conf não foi encontrado na pasta %1.")
                                 .arg(QString::fromStdString(banco.Pasta())));
}

TEST(Inicializacao, ConexaoBoaAbreOAssistente) {
    banco_teste::TBancoTeste banco(2, false);
    banco.Executar("INSERT INTO filial (filial_id, nome, cod_regime_tribut) VALUES (2, 'LOJA', 'LP')");
    TPastaPrograma::Definir(banco.Pasta());
    TDialogos::AtivarModoTeste();
    TDialogos::Limpar();
    bool abriu = false;
    int codigo = ExecutarAssistente([&](TFMain& m) {
        abriu = true;
        EXPECT_EQ(m.PaginaAtiva(), TFMain::pgHome);
        TDialogos::Responder(true);
        QTimer::singleShot(0, &m, [&m] { m.btFechar->click(); });
    });
    EXPECT_TRUE(abriu);
    EXPECT_EQ(codigo, 0);
    ASSERT_EQ(TDialogos::Historico().size(), 1u);
    EXPECT_EQ(TDialogos::Historico()[0].mensagem, QStringLiteral("Deseja realmente finalizar o assistente?"));
}

// A branch the database does not know (no settings file, or a number without a row) is never run:
// the error names the settings file, its folder and the number, and no window opens
TEST(Inicializacao, FilialInexistenteEncerraComErro) {
    banco_teste::TBancoTeste banco(2, false);
    banco.Executar("INSERT INTO filial (filial_id, nome, cod_regime_tribut) VALUES (2, 'LOJA', 'LP')");
    TPastaPrograma::Definir(banco.Pasta());
    TDialogos::AtivarModoTeste();
    struct {
        const char* ini; // nullptr: no file
        int filial;
    } casos[] = {{"[FilialMatriz]\r\nCodLogica=9\r\n", 9}, {"[FilialMatriz]\r\nCodLogica=dois\r\n", 0}, {nullptr, 0}};
    for (const auto& c : casos) {
        if (c.ini)
            banco.EscreverSistemaQor(c.ini);
        else
            std::filesystem::remove(banco.Pasta() + "/sistema_qor.ini");
        TDialogos::Limpar();
        bool abriu = false;
        EXPECT_EQ(ExecutarAssistente([&](TFMain&) { abriu = true; }), 1);
        EXPECT_FALSE(abriu);
        ASSERT_EQ(TDialogos::Historico().size(), 1u);
        EXPECT_EQ(TDialogos::Historico()[0].tipo, "erro");
        EXPECT_EQ(TDialogos::Historico()[0].mensagem,
                  QStringLiteral("A filial %1 informada em sistema_qor.ini (pasta %2) não existe no banco de dados.")
                      .arg(c.filial)
                      .arg(QString::fromStdString(banco.Pasta())));
    }
}

} // namespace
