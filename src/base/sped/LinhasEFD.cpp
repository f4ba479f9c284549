#include "base/sped/LinhasEFD.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
        while (const char* cr =
                   static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(ate - p)))) {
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
    arquivo.conteudo.Liberar();
    int fd = open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        falhar(errno);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        int e = errno;
        close(fd);
        falhar(e);
    }
    TArquivoCarregadoEFD::TBytes conteudo;
    size_t lidos = 0;
    try {
        // one byte more than the size, so that the end of the file is seen without growing
        conteudo.Reservar(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
        for (;;) {
            if (lidos == conteudo.capacity()) { // the file grew since fstat
                conteudo.Redimensionar(lidos);
                conteudo.Reservar(conteudo.capacity() + (1 << 20));
            }
            ssize_t r = read(fd, conteudo.data() + lidos, conteudo.capacity() - lidos);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                falhar(errno);
            if (r == 0)
                break;
            lidos += static_cast<size_t>(r);
        }
    } catch (...) {
        close(fd);
        throw;
    }
    close(fd);
    conteudo.Redimensionar(lidos);
    arquivo.conteudo = std::move(conteudo);
    arquivo.linhas = DividirLinhas(arquivo.conteudo.Vista());
}

} // namespace sped

TArquivoCarregadoEFD::TBytes& TArquivoCarregadoEFD::TBytes::operator=(TBytes&& o) noexcept {
    if (this != &o) {
        Liberar();
        std::swap(m_dados, o.m_dados);
        std::swap(m_tamanho, o.m_tamanho);
        std::swap(m_capacidade, o.m_capacidade);
    }
    return *this;
}

void TArquivoCarregadoEFD::TBytes::Reservar(size_t n) {
    if (n <= m_capacidade)
        return;
    void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw EErroSistema(texto::W("Não há memória para ler o arquivo de SPED (") + std::to_string(n) +
                           " bytes).");
    if (m_tamanho > 0)
        std::memcpy(p, m_dados, m_tamanho);
    const size_t tamanho = m_tamanho;
    Liberar();
    m_dados = static_cast<char*>(p);
    m_tamanho = tamanho;
    m_capacidade = n;
}

void TArquivoCarregadoEFD::TBytes::Liberar() {
    if (m_dados)
        munmap(m_dados, m_capacidade);
    m_dados = nullptr;
    m_tamanho = m_capacidade = 0;
}
