#include "base/Util.h"

#include "base/Texto.h"

std::string CompletarDireita(const std::string& t, int largura, char c) {
    if (largura < 0)
        largura = 0;
    size_t w = static_cast<size_t>(largura);
    if (t.size() < w)
        return t + std::string(w - t.size(), c);
    return t.substr(0, w);
}

std::string CompletarEsquerda(const std::string& t, int largura, char c) {
    if (largura < 0)
        largura = 0;
    size_t w = static_cast<size_t>(largura);
    if (t.size() < w)
        return std::string(w - t.size(), c) + t;
    return t.substr(0, w);
}

std::string RepetirCaractere(char c, int n) {
    return n > 0 ? std::string(static_cast<size_t>(n), c) : std::string();
}
