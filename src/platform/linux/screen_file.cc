// The screen file tests read, from the cells of a terminal.
#include "platform/linux/screen_file.h"

#include <cstdio>

#include "foundation/encoding.h"

// Turns rows of cell bytes into UTF-8 text, with 0 bytes blanked before the conversion, and
// replaces a file by way of a temporary one beside it.
std::string screen_file_text(const std::vector<std::string> &rows) {
    std::string out;
    for (std::string row : rows) {
        for (char &c : row)
            if (!c) c = ' ';
        std::string line = sjis_to_utf8(row.data(), row.size());
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

bool write_screen_file(const std::string &path, const std::string &text) {
    std::string temp = path + ".new";
    FILE *f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The close comes first in the test so that it runs even after a short write; buffered bytes
    // may fail only here.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}
