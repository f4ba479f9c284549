#include "base/ScriptSQL.h"

#include "base/Erros.h"
#include "base/Texto.h"

std::vector<std::string> DividirScriptSQL(const std::string& s) {
    std::vector<std::string> partes;
    std::string atual;
    auto fechar = [&] {
        if (!texto::Aparar(atual).empty())
            partes.push_back(atual);
        atual.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\'' || c == '"' || c == '`') {
            atual += c;
            for (++i; i < s.size(); ++i) {
                atual += s[i];
                if (s[i] == '\\' && c != '`' && i + 1 < s.size()) {
                    atual += s[++i];
                } else if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) { // doubled quote
                        atual += s[++i];
                    } else {
                        break;
                    }
                }
            }
        } else if (c == '-' && i + 2 < s.size() + 1 && s.compare(i, 2, "--") == 0 &&
                   (i + 2 == s.size() || static_cast<unsigned char>(s[i + 2]) <= ' ')) {
            while (i < s.size() && s[i] != '\n')
                atual += s[i++];
            if (i < s.size())
                atual += s[i];
        } else if (c == '#') {
            while (i < s.size() && s[i] != '\n')
                atual += s[i++];
            if (i < s.size())
                atual += s[i];
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t fim = s.find("*/", i + 2);
            size_t ate = fim == std::string::npos ? s.size() : fim + 2;
            atual.append(s, i, ate - i);
            i = ate - 1;
        } else if (c == ';') {
            fechar();
        } else {
            atual += c;
        }
    }
    fechar();
    return partes;
}

std::string AspasSQL(const std::string& t) {
    std::string s;
    s.reserve(t.size() + 2);
    s += '"';
    for (char c : t) {
        switch (c) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\0':
            s += "\\0";
            break;
        case '\x1a':
            s += "\\Z";
            break;
        default:
            s += c;
        }
    }
    s += '"';
    return s;
}

std::string PadraoLike(const std::string& t) {
    std::string s;
    s.reserve(t.size());
    for (char c : t) {
        if (c == '\\')
            s += '\\';
        s += c;
    }
    return s;
}

std::string PreencherSQL(const std::string& modelo,
                         std::initializer_list<std::pair<const char*, std::string>> valores) {
    std::string sql;
    sql.reserve(modelo.size() + 64);
    size_t i = 0;
    while (i < modelo.size()) {
        size_t abre = modelo.find('{', i);
        if (abre == std::string::npos)
            break;
        size_t fecha = modelo.find('}', abre);
        if (fecha == std::string::npos)
            break;
        sql.append(modelo, i, abre - i);
        const std::string nome = modelo.substr(abre + 1, fecha - abre - 1);
        const std::string* valor = nullptr;
        for (const auto& [n, v] : valores)
            if (nome == n)
                valor = &v;
        if (!valor)
            throw EErroSistema(texto::W("Comando sem valor para {") + nome + "}");
        sql += *valor;
        i = fecha + 1;
    }
    sql.append(modelo, i, std::string::npos);
    return sql;
}
