#include "base/GravadorAtomico.h"

#include "base/Erros.h"
#include "base/Texto.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr size_t kTamanhoBloco = 1 << 20;
constexpr size_t kTrechoAoDisco = 8 << 20;
} // namespace

std::string DescreverErroSistema(int erro) {
    switch (erro) {
    case ENOENT:
        return texto::W("pasta ou arquivo não encontrado");
    case EACCES:
    case EPERM:
        return texto::W("permissão negada");
    case ENOSPC:
        return texto::W("não há espaço livre no disco");
    case EDQUOT:
        return texto::W("a cota de disco do usuário foi excedida");
    case EROFS:
        return texto::W("o disco é somente leitura");
    case EISDIR:
        return texto::W("o caminho é uma pasta");
    case ENOTDIR:
        return texto::W("uma parte do caminho não é uma pasta");
    case ENAMETOOLONG:
        return texto::W("o nome do arquivo é longo demais");
    case ELOOP:
        return texto::W("os atalhos (links) do caminho formam um ciclo");
    case EFBIG:
        return texto::W("o arquivo passaria do tamanho máximo que o sistema permite");
    case EIO:
        return texto::W("erro de entrada e saída no disco");
    case EXDEV:
        return texto::W("o arquivo temporário está em outro disco");
    case ESPIPE:
        return texto::W("o caminho não é um arquivo comum");
    case EBUSY:
    case ETXTBSY:
        // a file that another program holds open on a network share, or a mount point
        return texto::W("o arquivo está em uso por outro programa ou pelo sistema");
    default:
        return texto::W("erro do sistema ") + std::to_string(erro);
    }
}

void FalharLeitura(const std::string& caminho, int erro) {
    throw EErroSistema(texto::W("Não foi possível ler o arquivo ") + texto::Utf8ParaCp1252(caminho) + ": " +
                       DescreverErroSistema(erro));
}

int AbrirParaLer(const std::string& caminho) {
    const int fd = open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st {};
    const int erro = fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) ? ESPIPE : 0;
    if (erro != 0) {
        close(fd);
        errno = erro;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool MesmoArquivo(const std::string& a, const std::string& b) {
    std::error_code erro;
    if (std::filesystem::equivalent(a, b, erro))
        return true;
    const auto ca = std::filesystem::weakly_canonical(a, erro);
    if (erro)
        return false;
    const auto cb = std::filesystem::weakly_canonical(b, erro);
    return !erro && ca == cb;
}

namespace {

constexpr uint64_t kFnvInicio = 14695981039346656037ull;

uint64_t AcrescentarImpressao(uint64_t h, std::string_view dados) {
    for (unsigned char c : dados) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hexadecimal(uint64_t h) {
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
    return texto;
}

} // namespace

std::string ImpressaoDigital(std::string_view dados) {
    return Hexadecimal(AcrescentarImpressao(kFnvInicio, dados));
}

std::string ImpressaoDigitalArquivo(const std::string& caminho) {
    const int fd = AbrirParaLer(caminho);
    if (fd < 0)
        return {};
    uint64_t h = kFnvInicio;
    std::string bloco(kTamanhoBloco, '\0');
    for (;;) {
        const ssize_t n = read(fd, bloco.data(), bloco.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return {};
        }
        if (n == 0)
            break;
        h = AcrescentarImpressao(h, std::string_view(bloco.data(), static_cast<size_t>(n)));
    }
    close(fd);
    return Hexadecimal(h);
}

TGravadorAtomico::TGravadorAtomico(std::string destino) : m_destino(std::move(destino)) {
    namespace fs = std::filesystem;
    fs::path alvo(m_destino);
    m_pasta = alvo.has_parent_path() ? alvo.parent_path().string() : std::string(".");
    // what the rename would replace behind the user's back is refused: a device or a pipe of that name
    // (a plain file would take its place), a file its owner made read-only, or one this user may not
    // write; a file that may be written keeps its owner and permissions
    struct stat existente {};
    const bool existe = stat(m_destino.c_str(), &existente) == 0;
    if (existe && !S_ISREG(existente.st_mode) && !S_ISDIR(existente.st_mode))
        Recusar(texto::W("o destino não é um arquivo comum"));
    if (existe && S_ISREG(existente.st_mode)) {
        if ((existente.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            Recusar(texto::W("o arquivo é somente leitura"));
        if (access(m_destino.c_str(), W_OK) != 0)
            Falhar(errno);
        m_permissoes = existente.st_mode & 07777;
        m_dono = existente.st_uid;
        m_grupo = existente.st_gid;
    }
    m_temporario = (fs::path(m_pasta) / ("." + alvo.filename().string() + ".XXXXXX")).string();
    m_fd = mkstemp(m_temporario.data());
    if (m_fd < 0) {
        int erro = errno;
        m_temporario.clear();
        Falhar(erro);
    }
    m_buffer.reserve(kTamanhoBloco);
}

TGravadorAtomico::~TGravadorAtomico() {
    Descartar();
}

void TGravadorAtomico::Descartar() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_temporario.empty())
        unlink(m_temporario.c_str());
    m_temporario.clear();
}

void TGravadorAtomico::Falhar(int erro) {
    Descartar();
    Recusar(DescreverErroSistema(erro));
}

void TGravadorAtomico::Recusar(const std::string& motivo) const {
    throw EErroSistema(texto::W("Não foi possível gravar o arquivo ") + texto::Utf8ParaCp1252(m_destino) +
                       ": " + motivo);
}

void TGravadorAtomico::Escrever(std::string_view dados) {
    if (m_fd < 0)
        throw EErroSistema(texto::W("O arquivo ") + texto::Utf8ParaCp1252(m_destino) +
                           texto::W(" já foi fechado"));
    if (m_buffer.size() + dados.size() > kTamanhoBloco)
        Descarregar();
    if (dados.size() >= kTamanhoBloco) {
        m_buffer.assign(dados);
        Descarregar();
    } else {
        m_buffer.append(dados);
    }
}

void TGravadorAtomico::Descarregar() {
    const char* p = m_buffer.data();
    size_t resta = m_buffer.size();
    while (resta > 0) {
        ssize_t n = write(m_fd, p, resta);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Falhar(n < 0 ? errno : ENOSPC);
        p += n;
        resta -= static_cast<size_t>(n);
    }
    m_escritos += m_buffer.size();
    m_buffer.clear();
    // the disk starts on what is written while the rest is still being made, so that the flush
    // before the rename waits for the tail only (a hint: the flush still covers everything)
    if (m_escritos - m_enviados >= kTrechoAoDisco) {
        sync_file_range(m_fd, static_cast<off_t>(m_enviados), static_cast<off_t>(m_escritos - m_enviados),
                        SYNC_FILE_RANGE_WRITE);
        m_enviados = m_escritos;
    }
}

void TGravadorAtomico::Concluir() {
    if (m_fd < 0)
        throw EErroSistema(texto::W("O arquivo ") + texto::Utf8ParaCp1252(m_destino) +
                           texto::W(" já foi fechado"));
    Descarregar();
    // the new file takes the owner and permissions of the one it replaces; when it cannot take its owner
    // (a file of another user in a shared folder), the old permissions could lock that owner out: it
    // takes the usual ones of a file the user creates
    if (m_permissoes >= 0 && fchown(m_fd, m_dono, m_grupo) != 0)
        m_permissoes = -1;
    if (m_permissoes < 0) {
        const mode_t mascara = umask(0);
        umask(mascara);
        m_permissoes = static_cast<int>(0666 & ~mascara);
    }
    // (a disk that keeps no permissions, such as a memory stick, may refuse this: the file is still good)
    (void)fchmod(m_fd, static_cast<mode_t>(m_permissoes));
    if (fsync(m_fd) != 0)
        Falhar(errno);
    int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0)
        Falhar(errno);
    if (std::rename(m_temporario.c_str(), m_destino.c_str()) != 0)
        Falhar(errno);
    m_temporario.clear();
    // the new name itself is on disk only once its folder is
    const int dir = open(m_pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const int r = fsync(dir);
        const int erro = errno;
        close(dir);
        if (r != 0 && erro != EINVAL && erro != EROFS)
            throw EGravadoSemConfirmacao(
                texto::W("O arquivo ") + texto::Utf8ParaCp1252(m_destino) +
                texto::W(" foi gravado, mas a pasta não confirmou a gravação no disco: ") +
                DescreverErroSistema(erro));
    }
}

void GravarArquivoAtomico(const std::string& destino, std::string_view conteudo) {
    TGravadorAtomico g(destino);
    g.Escrever(conteudo);
    g.Concluir();
}
