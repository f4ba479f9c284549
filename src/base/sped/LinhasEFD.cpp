#include "base/sped/LinhasEFD.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"

#include <cerrno>
#include <cstring>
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
    auto guardar = [&](std::string_view linha) {
        if (!EmBranco(linha))
            linhas.push_back(linha);
    };
    const char* p = conteudo.data();
    const char* const fim = p + conteudo.size();
    while (p < fim) {
        // up to the next LF (memchr is fast)
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(fim - p)));
        const char* ate = lf ? lf : fim;
        // a CR inside the stretch ends a line too; the empty pieces are blank and left out
        while (const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(ate - p)))) {
            guardar(std::string_view(p, static_cast<size_t>(cr - p)));
            p = cr + 1;
        }
        guardar(std::string_view(p, static_cast<size_t>(ate - p)));
        p = lf ? lf + 1 : fim;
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
