#include "base/ArquivoIni.h"

#include "base/GravadorAtomico.h"
#include "base/Texto.h"

#include <cerrno>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

bool ArquivoIniExiste(const std::string& arquivo) {
    struct stat st {};
    if (stat(arquivo.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        FalharLeitura(arquivo, errno);
    }
    return true;
}

std::string LerValorIni(const std::string& arquivo, const std::string& secao, const std::string& chave,
                        const std::string& padrao) {
    // a file that is there but cannot be read is told as such (read as missing, its keys would be
    // reported as not given); a pipe is refused rather than waited on
    const int fd = AbrirParaLer(arquivo);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return padrao;
        FalharLeitura(arquivo, errno);
    }
    std::string conteudo;
    char bloco[4096];
    for (;;) {
        const ssize_t r = read(fd, bloco, sizeof bloco);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            const int erro = errno;
            close(fd);
            FalharLeitura(arquivo, erro);
        }
        if (r == 0)
            break;
        conteudo.append(bloco, static_cast<size_t>(r));
    }
    close(fd);
    std::istringstream in(conteudo);
    const std::string s = texto::Minusculas(secao), k = texto::Minusculas(chave);
    std::string linha;
    bool naSecao = false;
    bool primeira = true;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        // a file saved as UTF-8 by a text editor may start with a byte-order mark, which would hide
        // the first section
        if (primeira && linha.rfind("\xEF\xBB\xBF", 0) == 0)
            linha.erase(0, 3);
        primeira = false;
        std::string t = texto::Aparar(linha);
        if (t.empty() || t[0] == ';')
            continue;
        if (t.front() == '[') {
            size_t fim = t.find(']');
            naSecao = fim != std::string::npos && texto::Minusculas(texto::Aparar(t.substr(1, fim - 1))) == s;
            continue;
        }
        if (!naSecao)
            continue;
        size_t igual = t.find('=');
        if (igual == std::string::npos)
            continue;
        if (texto::Minusculas(texto::Aparar(t.substr(0, igual))) == k)
            return texto::Aparar(t.substr(igual + 1));
    }
    return padrao;
}
