#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

// The decoded settings of "connection.conf" (section "connection", every value hex-encoded).
class TConnectionInfo {
public:
    // The settings of "connection.conf" in the settings folder, read afresh at each call.
    static TConnectionInfo LerPastaPrograma();
    // Settings read from the given file (tests, the command-line tool).
    static TConnectionInfo LerArquivo(const std::string& arquivo);

    // Pairs of hexadecimal digits, one character each; a final unpaired character is ignored;
    // no value when a pair is not hexadecimal.
    static std::optional<std::string> DecodificarHex(const std::string& armazenado);
    // The value as the file stores it: two upper-case hexadecimal digits per character
    static std::string CodificarHex(const std::string& valor);

    const std::string& MacAdress() const { return m_macAdress; }
    const std::string& Usuario() const { return m_usuario; }
    const std::string& Senha() const { return m_senha; }
    const std::string& NomeBanco() const { return m_databasename; }
    const std::string& DatabaseIP() const { return m_databaseIP; }
    const std::string& Name() const { return m_name; }
    int CodFisica() const { return m_codFisica; }
    const std::string& Cnpj() const { return m_cnpj; }
    // The server host: this machine's own IPv4 address when "DatabaseIP" is localhost (any case)
    std::string Host() const;
    // "DatabaseIP" is localhost (any case): the server runs on this machine
    bool ServidorNestaMaquina() const;
    // "DatabasePort": 3306 when missing or not a number
    unsigned Porta() const { return m_porta; }
    // Empty when the settings can be used; otherwise why not (Windows-1252): a "DatabaseIP" that is not
    // hexadecimal (typed in plain text, say) would be read as empty and reach whatever server runs on this
    // machine through its local socket; a database not named would fail later as "No database selected".
    // An empty "DatabaseIP" stays the local server. A "Senha" that is not hexadecimal is told too,
    // where the server would only refuse the login.
    std::string Incompleta(const std::string& pasta) const;

    // This machine's own address: the first IPv4 address its host name resolves to
    // (EnderecoDaMaquina); tests put another in its place.
    static std::function<std::string()> EnderecoProprio;
    static std::string EnderecoDaMaquina();

private:
    void LerConfiguracao(const std::string& arquivo);

    std::string m_macAdress, m_usuario, m_senha, m_databasename, m_databaseIP, m_name;
    int m_codFisica = 0;
    std::string m_cnpj;
    unsigned m_porta = 3306;
    std::set<std::string> m_ilegiveis; // keys whose value is there but not hexadecimal
};
