// Editing a copy of an info text file line by line, for whole-game tests that change the content.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using info_lines = std::vector<std::string>;

inline info_lines read_lines(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    info_lines out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

inline void write_lines(const std::string &path, const info_lines &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string &line : text) out << line << '\n';
}

// The colon-separated fields of a line, and a line made of fields again.
inline std::vector<std::string> fields(const std::string &line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ':');) out.push_back(f);
    return out;
}

inline std::string joined(const std::vector<std::string> &f) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? ":" : "") + f[i];
    return out;
}
