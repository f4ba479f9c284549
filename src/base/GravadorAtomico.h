#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

// Writes a file through a temporary file in the target's own folder, renamed over the target only
// when it is complete and flushed to disk: a failed write never leaves half a file, and the target
// keeps its old contents until the new ones are whole. A read-only file is not replaced; a file
// replaced keeps its owner and permissions (or, when its owner cannot be kept, takes the usual ones).
// Errors throw EErroSistema in Portuguese; a file in place whose folder did not confirm it on disk
// throws EGravadoSemConfirmacao.
class TGravadorAtomico {
public:
    explicit TGravadorAtomico(std::string destino);
    ~TGravadorAtomico(); // without Concluir the temporary file is removed and the target untouched
    TGravadorAtomico(const TGravadorAtomico&) = delete;
    TGravadorAtomico& operator=(const TGravadorAtomico&) = delete;

    void Escrever(std::string_view dados);
    // Flushes, closes and renames over the target.
    void Concluir();

    const std::string& Destino() const { return m_destino; }

private:
    void Descarregar();
    [[noreturn]] void Falhar(int erro);
    [[noreturn]] void
    Recusar(const std::string& motivo) const; // "Não foi possível gravar o arquivo …: motivo"
    void Descartar();

    std::string m_destino;
    std::string m_pasta; // where the temporary file and the target stand
    std::string m_temporario;
    std::string m_buffer;
    size_t m_escritos = 0; // bytes handed to the system
    size_t m_enviados = 0; // of those, the ones the disk was asked to start on
    int m_fd = -1;
    int m_permissoes = -1; // those of the file replaced, when there was one, and its owner
    uid_t m_dono = 0;
    gid_t m_grupo = 0;
};

// The whole contents at once, through TGravadorAtomico.
void GravarArquivoAtomico(const std::string& destino, std::string_view conteudo);

// A system error number as a short Portuguese text (Windows-1252).
std::string DescreverErroSistema(int erro);
// Throws EErroSistema "Não foi possível ler o arquivo CAMINHO: reason" (the path as the file system
// names it, in UTF-8)
[[noreturn]] void FalharLeitura(const std::string& caminho, int erro);

// Opens a file the user chose, to be read; -1 with errno when it cannot. A pipe or a device is refused
// (ESPIPE, "not a plain file") without waiting on it: opening a pipe that no one writes would freeze
// the window. A folder opens, and its first read fails with EISDIR.
int AbrirParaLer(const std::string& caminho);

// Two names of the same file (relative or absolute, through links); a name of no file yet is compared
// by its absolute form
bool MesmoArquivo(const std::string& a, const std::string& b);

// A fingerprint of some bytes (64-bit FNV-1a, as hexadecimal): other contents give another one. It tells
// a file's contents from the ones seen before, not a file from a forged one.
std::string ImpressaoDigital(std::string_view dados);
// The fingerprint of a file's contents; empty when the file cannot be read.
std::string ImpressaoDigitalArquivo(const std::string& caminho);
