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
    std::string conteudo;
    std::vector<std::string_view> linhas;
};

namespace sped {

// Splits the bytes into lines as described above; the views point into the given text.
std::vector<std::string_view> DividirLinhas(std::string_view conteudo);
// Reads the whole file. Throws EErroSistema with the system's reason when it cannot be read.
void CarregarArquivo(const std::string& caminho, TArquivoCarregadoEFD& arquivo);

} // namespace sped
