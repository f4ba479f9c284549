#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The lines of a SPED file in memory. A line copied from the loaded file is kept as a view of the
// file's own bytes, so a copied line keeps them exactly and a big file is not held twice; a line
// the system makes keeps its text here. Views stay valid while the loaded file and this list live.
class TLinhasEFD {
public:
    // A line of the loaded file, unchanged
    void Copiar(std::string_view linha) { m_linhas.push_back(linha); }
    // A line made by the system
    void Adicionar(std::string linha) {
        m_textos.push_back(std::move(linha));
        m_linhas.push_back(m_textos.back());
    }
    void Limpar() {
        m_linhas.clear();
        m_textos.clear();
    }
    void Reservar(size_t n) { m_linhas.reserve(n); }

    size_t size() const { return m_linhas.size(); }
    bool empty() const { return m_linhas.empty(); }
    std::string_view operator[](size_t i) const { return m_linhas[i]; }
    const std::vector<std::string_view>& Linhas() const { return m_linhas; }

private:
    std::vector<std::string_view> m_linhas;
    std::deque<std::string> m_textos; // a deque never moves its elements: the views stay valid
};

// The whole file read in one go: its bytes and its lines. A line ends at a CR, an LF or the pair
// CR LF; the lines hold the bytes without any conversion. Blank lines (empty or only spaces and
// tabs) are left out: they are neither copied nor counted in the new file.
struct TArquivoCarregadoEFD {
    // The bytes, in memory of their own that is not filled with zeros before the read (a month's file
    // of a big branch has a hundred megabytes)
    class TBytes {
    public:
        TBytes() = default;
        ~TBytes() { Liberar(); }
        TBytes(const TBytes&) = delete;
        TBytes& operator=(const TBytes&) = delete;
        TBytes(TBytes&& o) noexcept
            : m_dados(o.m_dados), m_tamanho(o.m_tamanho), m_capacidade(o.m_capacidade) {
            o.m_dados = nullptr;
            o.m_tamanho = o.m_capacidade = 0;
        }
        TBytes& operator=(TBytes&& o) noexcept;

        // Room for n bytes; the bytes already held are kept
        void Reservar(size_t n);
        void Redimensionar(size_t n) { // n no larger than the room reserved
            m_tamanho = n;
        }
        void Liberar();
        char* data() { return m_dados; }
        size_t size() const { return m_tamanho; }
        size_t capacity() const { return m_capacidade; }
        std::string_view Vista() const { return std::string_view(m_dados, m_tamanho); }

    private:
        char* m_dados = nullptr;
        size_t m_tamanho = 0;
        size_t m_capacidade = 0;
    };
    TBytes conteudo;
    std::vector<std::string_view> linhas;
};

namespace sped {

// Splits the bytes into lines as described above; the views point into the given text.
std::vector<std::string_view> DividirLinhas(std::string_view conteudo);
// Reads the whole file. Throws EErroSistema with the system's reason when it cannot be read.
void CarregarArquivo(const std::string& caminho, TArquivoCarregadoEFD& arquivo);

} // namespace sped
