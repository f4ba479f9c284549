#include "base/sped/LinhasEFD.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EmBranco(std::string_view linha) {
    for (char c : linha)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

} // namespace

namespace sped {

std::vector<std::string_view> DividirLinhas(std::string_view conteudo) {
    std::vector<std::string_view> linhas;
    // a SPED line is seldom shorter than 20 bytes: one reservation for the whole file
    linhas.reserve(conteudo.size() / 20 + 1);
    size_t inicio = 0;
    const size_t n = conteudo.size();
    while (inicio < n) {
        size_t fim = conteudo.find_first_of("\r\n", inicio);
        if (fim == std::string_view::npos)
            fim = n;
        std::string_view linha = conteudo.substr(inicio, fim - inicio);
        if (!EmBranco(linha))
            linhas.push_back(linha);
        inicio = fim;
        if (inicio < n && conteudo[inicio] == '\r')
            ++inicio;
        if (inicio < n && conteudo[inicio] == '\n' && (inicio == fim || conteudo[inicio - 1] == '\r'))
            ++inicio;
    }
    linhas.shrink_to_fit();
    return linhas;
}

void CarregarArquivo(const std::string& caminho, TArquivoCarregadoEFD& arquivo) {
    auto falhar = [&](int erro) {
        throw EErroSistema(texto::W("Não foi possível ler o arquivo de SPED ") +
                           texto::Utf8ParaCp1252(caminho) + ": " + DescreverErroSistema(erro));
    };
    arquivo.linhas.clear();
    arquivo.conteudo.clear();
    int fd = open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        falhar(errno);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        int e = errno;
        close(fd);
        falhar(e);
    }
    std::string conteudo;
    conteudo.resize(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0));
    size_t lidos = 0;
    for (;;) {
        if (lidos == conteudo.size())
            conteudo.resize(conteudo.size() + 65536); // the file grew since fstat
        ssize_t r = read(fd, conteudo.data() + lidos, conteudo.size() - lidos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            int e = errno;
            close(fd);
            falhar(e);
        }
        if (r == 0)
            break;
        lidos += static_cast<size_t>(r);
    }
    close(fd);
    conteudo.resize(lidos);
    arquivo.conteudo = std::move(conteudo);
    arquivo.linhas = DividirLinhas(arquivo.conteudo);
}

} // namespace sped
