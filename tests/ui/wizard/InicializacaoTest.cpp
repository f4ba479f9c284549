#include "ui/wizard/Inicializacao.h"
#include "JanelaTeste.h"
#include "base/PastaPrograma.h"
#include "core/app/ConnectionInfo.h"

#include <QTimer>
#include <filesystem>
#include <fstream>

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
    EXPECT_EQ(h[0].mensagem, QStringLiteral("O arquivo connection.conf não foi encontrado na pasta %1. Copie "
                                            "para essa pasta o connection.conf da filial, que "
                                            "informa o servidor e o banco de dados.")
                                 .arg(QString::fromStdString(banco.Pasta())));
}

// A server typed in plain text where hexadecimal is expected, or a database the file does not name, is
// told naming the key: the unreadable host would be taken as empty, and reach this machine's own server
TEST(Inicializacao, ConnectionConfSemServidorOuBancoEncerraDizendoQual) {
    banco_teste::TBancoTeste banco(2, false);
    TPastaPrograma::Definir(banco.Pasta());
    TDialogos::AtivarModoTeste();
    const std::string senha = TConnectionInfo::CodificarHex(banco_teste::Senha());
    const std::string porta = TConnectionInfo::CodificarHex(std::to_string(banco_teste::Porta()));
    const std::string banco64 = TConnectionInfo::CodificarHex(banco.NomeBanco());
    const QString hex = QStringLiteral(" (cada caractere em dois dígitos: \"ab\" é 6162).");
    struct {
        std::string ip, nome;
        QString mensagem;
    } casos[] = {
        {"192.168.0.10", banco64, "informa em DatabaseIP um valor que não está em hexadecimal" + hex},
        {TConnectionInfo::CodificarHex("127.0.0.1"), "\"" + banco64 + "\"",
         "informa em Databasename um valor que não está em hexadecimal" + hex},
        {"192.168.0.10", "",
         "informa em DatabaseIP um valor que não está em hexadecimal e não informa Databasename" + hex},
        // an empty host is the local server: only the database is missing
        {"", "", QStringLiteral("não informa Databasename.")},
    };
    for (const auto& c : casos) {
        std::ofstream(banco.Pasta() + "/connection.conf")
            << "[connection]\r\nDatabaseIP=" << c.ip << "\r\nDatabasename=" << c.nome << "\r\nSenha=" << senha
            << "\r\nDatabasePort=" << porta << "\r\n";
        TDialogos::Limpar();
        bool abriu = false;
        EXPECT_EQ(ExecutarAssistente([&](TFMain&) { abriu = true; }), 1);
        EXPECT_FALSE(abriu);
        const auto& h = TDialogos::Historico();
        ASSERT_EQ(h.size(), 1u) << c.mensagem.toStdString();
        EXPECT_EQ(h[0].tipo, "erro");
        EXPECT_EQ(h[0].mensagem, QStringLiteral("O arquivo connection.conf da pasta %1 %2")
                                     .arg(QString::fromStdString(banco.Pasta()), c.mensagem));
    }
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
    const QString pasta = QString::fromStdString(banco.Pasta());
    struct {
        const char* ini; // nullptr: no file
        QString mensagem;
    } casos[] = {
        {"[FilialMatriz]\r\nCodLogica=9\r\n",
         QStringLiteral("A filial 9 informada em sistema_qor.ini (pasta %1) não existe no banco de dados.")
             .arg(pasta)},
        // a branch 0 that no one wrote: the file or the key is what is missing
        {"[FilialMatriz]\r\nCodLogica=dois\r\n",
         QStringLiteral(
             "O arquivo sistema_qor.ini (pasta %1) informa em CodLogica, na seção [FilialMatriz], \"dois\", "
             "que não é um número de filial. Corrija o valor de CodLogica nesse arquivo.")
             .arg(pasta)},
        {"[FilialMatriz]\r\nCodLogica=3000000000\r\n",
         QStringLiteral(
             "O arquivo sistema_qor.ini (pasta %1) informa em CodLogica, na seção [FilialMatriz], "
             "\"3000000000\", que não é um número de filial. Corrija o valor de CodLogica nesse arquivo.")
             .arg(pasta)},
        {"[Outra]\r\nCodLogica=2\r\n",
         QStringLiteral(
             "O arquivo sistema_qor.ini (pasta %1) não informa o número da filial em CodLogica, na seção "
             "[FilialMatriz]. Informe-o nesse arquivo.")
             .arg(pasta)},
        {nullptr,
         QStringLiteral("O arquivo sistema_qor.ini não foi encontrado na pasta %1. Copie para essa pasta o "
                        "sistema_qor.ini da filial, que informa o número da filial (CodLogica, na seção "
                        "[FilialMatriz]).")
             .arg(pasta)},
    };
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
        EXPECT_EQ(TDialogos::Historico()[0].mensagem, c.mensagem);
    }
}

} // namespace
