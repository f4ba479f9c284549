#pragma once

// Reading back the files that the tests write or keep as fixtures; header only, so that the tests
// without a server use it too.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// The whole content of the file, byte for byte; throws when it cannot be opened
inline std::string LerArquivo(const std::filesystem::path& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + caminho.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
