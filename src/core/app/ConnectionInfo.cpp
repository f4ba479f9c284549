#include "core/app/ConnectionInfo.h"

#include "base/ArquivoIni.h"
#include "base/PastaPrograma.h"
#include "base/Texto.h"

#include <arpa/inet.h>
#include <memory>
#include <netdb.h>
#include <unistd.h>

namespace {

int ValorHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string TConnectionInfo::Incompleta(const std::string& pasta) const {
    // an empty host is the local server, as for any MySQL client; a host that is there but cannot be read
    // is not. The database has to be named.
    const std::string inicio = texto::W("O arquivo connection.conf da pasta ") + texto::Utf8ParaCp1252(pasta);
    const std::string hex = texto::W(" (cada caractere em dois dígitos: \"ab\" é 6162).");
    // a value there but not in hexadecimal (typed in plain text, say) is told apart from one left empty
    auto ilegivel = [](const char* chave) {
        return texto::W(" informa em ") + chave + texto::W(" um valor que não está em hexadecimal");
    };
    std::string faltas;
    for (const char* chave : {"DatabaseIP", "Databasename"})
        if (m_ilegiveis.count(chave))
            faltas += (faltas.empty() ? "" : " e") + ilegivel(chave);
    const bool ilegiveis = !faltas.empty();
    if (!m_ilegiveis.count("Databasename") && texto::Aparar(m_databasename).empty())
        faltas += (faltas.empty() ? "" : " e") + texto::W(" não informa Databasename");
    if (!faltas.empty())
        return inicio + faltas + (ilegiveis ? hex : ".");
    if (m_ilegiveis.count("DatabasePort"))
        return inicio + texto::W(" informa em DatabasePort um valor que não é uma porta de 1 a 65535 em "
                                 "hexadecimal (3306 é 33333036).");
    // read as empty, a password typed in plain text would only show as the server's refusal of a login
    // without password, which does not name the key (the user is not read from the file)
    if (m_ilegiveis.count("Senha"))
        return inicio + ilegivel("Senha") + hex;
    return {};
}

std::optional<std::string> TConnectionInfo::DecodificarHex(const std::string& s) {
    std::string out;
    size_t pares = s.size() / 2;
    out.reserve(pares);
    for (size_t i = 0; i < pares; ++i) {
        int a = ValorHex(s[2 * i]), b = ValorHex(s[2 * i + 1]);
        if (a < 0 || b < 0)
            return std::nullopt;
        out += static_cast<char>(a * 16 + b);
    }
    return out;
}

std::string TConnectionInfo::CodificarHex(const std::string& valor) {
    static const char* const digitos = "0123456789ABCDEF";
    std::string s;
    s.reserve(valor.size() * 2);
    for (unsigned char c : valor) {
        s += digitos[c >> 4];
        s += digitos[c & 15];
    }
    return s;
}

void TConnectionInfo::LerConfiguracao(const std::string& arquivo) {
    auto ler = [&](const char* chave) {
        std::string bruto = LerValorIni(arquivo, "connection", chave);
        if (bruto.empty())
            return std::string();
        const std::optional<std::string> valor = DecodificarHex(bruto);
        if (!valor)
            m_ilegiveis.insert(chave);
        return valor.value_or(std::string());
    };
    m_ilegiveis.clear();
    m_macAdress = ler("MacAdress");
    std::string codFisica = ler("CodFisica");
    m_databaseIP = ler("DatabaseIP");
    m_databasename = ler("Databasename");
    m_usuario = ler("Usuario");
    m_senha = ler("Senha");
    m_name = ler("Name");
    m_cnpj = ler("Cnpj");
    std::string porta = ler("DatabasePort");
    long long v;
    m_codFisica =
        texto::ParaInteiro(codFisica, v) && v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
    // the port is optional (3306); one given that is no port (typed in plain text, say) is not taken
    // for 3306, which may be another server
    const bool portaValida = texto::ParaInteiro(porta, v) && v > 0 && v < 65536;
    m_porta = portaValida ? static_cast<unsigned>(v) : 3306;
    if (!portaValida && !LerValorIni(arquivo, "connection", "DatabasePort").empty())
        m_ilegiveis.insert("DatabasePort");
}

TConnectionInfo TConnectionInfo::LerArquivo(const std::string& arquivo) {
    TConnectionInfo info;
    info.LerConfiguracao(arquivo);
    return info;
}

TConnectionInfo TConnectionInfo::LerPastaPrograma() {
    return LerArquivo(TPastaPrograma::Arquivo("connection.conf"));
}

std::function<std::string()> TConnectionInfo::EnderecoProprio = TConnectionInfo::EnderecoDaMaquina;

std::string TConnectionInfo::EnderecoDaMaquina() {
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0)
        return "127.0.0.1";
    addrinfo dicas{};
    dicas.ai_family = AF_INET;
    addrinfo* res = nullptr;
    if (getaddrinfo(nome, nullptr, &dicas, &res) != 0 || !res)
        return "127.0.0.1";
    char buf[INET_ADDRSTRLEN] = {};
    auto* sin = reinterpret_cast<sockaddr_in*>(res->ai_addr);
    inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf);
    freeaddrinfo(res);
    return buf;
}

bool TConnectionInfo::ServidorNestaMaquina() const {
    return texto::Minusculas(m_databaseIP) == "localhost";
}

std::string TConnectionInfo::Host() const {
    if (ServidorNestaMaquina())
        return EnderecoProprio();
    return m_databaseIP;
}
