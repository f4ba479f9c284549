#pragma once

#include <stdexcept>
#include <string>

// Every error of the system carries its text as Windows-1252 bytes.
class EErro : public std::runtime_error {
public:
    explicit EErro(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

// An error of the database server or of the client library, with the server's own message.
class EErroBanco : public EErro {
public:
    EErroBanco(const std::string& mensagem, unsigned codigo = 0) : EErro(mensagem), m_codigo(codigo) {}
    unsigned Codigo() const { return m_codigo; }

private:
    unsigned m_codigo;
};

// The working connection was opened again after it was lost, and what lived on the old one (the
// temporary tables) is gone: the operation under way stops, and nothing may carry on as if it had
// succeeded. The operations that turn errors into a result (-1, a default value) let it through.
class EConexaoRefeita : public EErroBanco {
public:
    using EErroBanco::EErroBanco;
};

// A check of the system itself failed.
class EErroSistema : public EErro {
public:
    using EErro::EErro;
};

// A file was written and is in place, but the disk did not confirm its new name: a warning to show,
// not a failed save to repeat.
class EGravadoSemConfirmacao : public EErroSistema {
public:
    using EErroSistema::EErroSistema;
};
