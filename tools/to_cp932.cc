// Build helper: converts one UTF-8 text file of the lib tree to Shift_JIS (CP932).
// usage: to_cp932 INPUT OUTPUT SHOWN-NAME
// A character with no CP932 form stops the build with the file, line and column.
// A script (.lua) gets one more step: Lua reads the trail byte 0x5C of a double-byte character (as in
// 能, 表, ソ) inside a quoted string as an escape, so every byte of a double-byte character inside a
// quoted string is written as a decimal escape. Script authors then write plain Japanese.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "foundation/jp_text.h"

namespace {

// The level of a long bracket opening at text[i] ("[[" 0, "[=[" 1, ...), or -1 when there is none.
int long_bracket(const std::string &text, size_t i) {
    if (text[i] != '[') return -1;
    size_t j = i + 1;
    while (j < text.size() && text[j] == '=') ++j;
    return j < text.size() && text[j] == '[' ? static_cast<int>(j - i - 1) : -1;
}

// Writes a double-byte character as two decimal escapes: always three digits, so that a digit after
// it stays a digit.
void escape_pair(const std::string &text, size_t i, std::string &out) {
    for (int k = 0; k < 2; ++k) {
        char escape[8];
        std::snprintf(escape, sizeof(escape), "\\%03u", static_cast<unsigned char>(text[i + k]));
        out += escape;
    }
}

// A long string or comment opening at text[i]; returns the index after its end. Lua would end it at
// a trail byte 0x5D (as in ゾ) followed by the closing bracket, so the end is found a character at a
// time; a comment keeps its text with such characters blanked, and a string with double-byte
// characters becomes a quoted string of escapes over the same lines.
size_t copy_long(const std::string &text, size_t i, int level, bool comment, std::string &out) {
    std::string close = "]" + std::string(level, '=') + "]";
    size_t open_end = i + level + 2, j = open_end;
    bool wide = false;
    while (j < text.size() && text.compare(j, close.size(), close) != 0) {
        if (is_lead_byte(static_cast<unsigned char>(text[j])) && j + 1 < text.size()) {
            wide = true;
            j += 2;
        } else {
            ++j;
        }
    }
    size_t end = j < text.size() ? j + close.size() : text.size();
    if (comment || !wide) {
        for (size_t k = i; k < end; ++k) {
            bool pair = k >= open_end && k < j && is_lead_byte(static_cast<unsigned char>(text[k])) && k + 1 < j;
            if (pair && comment && text[k + 1] == ']') {
                out += "  ";
                ++k;
            } else if (pair) {
                out.append(text, k++, 2);
            } else {
                out += text[k];
            }
        }
        return end;
    }
    size_t k = open_end;
    if (k < j && text[k] == '\n') {  // Lua skips a newline straight after the opening bracket
        out += '\n';
        ++k;
    }
    out += '"';
    for (; k < j; ++k) {
        unsigned char b = static_cast<unsigned char>(text[k]);
        if (is_lead_byte(b) && k + 1 < j) {
            escape_pair(text, k++, out);
        } else if (b == '\n') {
            out += "\\\n";  // a backslash and a line break: the text's newline, on the same lines
        } else if (b == '\\' || b == '"') {
            out += '\\';
            out += text[k];
        } else {
            out += text[k];
        }
    }
    out += '"';
    return end;
}

std::string lua_safe(const std::string &text) {
    std::string out;
    out.reserve(text.size() * 2);
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {  // a comment
            out += "--";
            i += 2;
            int level = i < text.size() ? long_bracket(text, i) : -1;
            if (level >= 0) {
                i = copy_long(text, i, level, true, out);
                continue;
            }
            size_t end = text.find('\n', i);
            end = end == std::string::npos ? text.size() : end;
            out.append(text, i, end - i);
            i = end;
            continue;
        }
        int level = long_bracket(text, i);
        if (level >= 0) {
            i = copy_long(text, i, level, false, out);
            continue;
        }
        if (c != '"' && c != '\'') {
            out += c;
            ++i;
            continue;
        }
        out += c;  // a quoted string, to its closing quote or the end of its line
        ++i;
        while (i < text.size() && text[i] != c && text[i] != '\n') {
            unsigned char b = static_cast<unsigned char>(text[i]);
            if (b == '\\' && i + 1 < text.size()) {
                out.append(text, i, 2);
                i += 2;
            } else if (is_lead_byte(b) && i + 1 < text.size()) {
                escape_pair(text, i, out);
                i += 2;
            } else {
                out += text[i++];
            }
        }
        if (i < text.size() && text[i] == c) out += text[i++];
    }
    return out;
}

bool ends_with(const std::string &s, const char *tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::cerr << "usage: to_cp932 INPUT OUTPUT SHOWN-NAME\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[3] << ": cannot open\n";
        return 1;
    }
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == (iconv_t)-1) {
        std::cerr << "to_cp932: this system's iconv has no CP932\n";
        return 1;
    }
    std::string result, line;
    int line_no = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++line_no;
        bool had_newline = !in.eof();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line_no == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        std::string out(line.size() * 2 + 8, '\0');
        char *src = line.data();
        size_t src_left = line.size();
        char *dst = out.data();
        size_t dst_left = out.size();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &src, &src_left, &dst, &dst_left) == (size_t)-1) {
            size_t col = line.size() - src_left;
            size_t len = 1;
            while (len < 4 && col + len < line.size() && (line[col + len] & 0xC0) == 0x80) ++len;
            std::cerr << argv[3] << ":" << line_no << ":" << col + 1 << ": "
                      << (errno == EILSEQ ? "character with no Shift_JIS (CP932) form: '" + line.substr(col, len) + "'"
                                          : std::string("malformed UTF-8"))
                      << "\n";
            ok = false;
            continue;
        }
        result.append(out.data(), out.size() - dst_left);
        if (had_newline) result += '\n';
    }
    iconv_close(cd);
    if (!ok) return 1;
    if (ends_with(argv[1], ".lua")) result = lua_safe(result);
    std::filesystem::path out_path(argv[2]);
    std::error_code ec;
    std::filesystem::create_directories(out_path.parent_path(), ec);
    std::string temp = std::string(argv[2]) + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << result;
        if (!out.flush()) {
            std::cerr << argv[3] << ": cannot write " << temp << "\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::cerr << argv[3] << ": cannot rename into " << argv[2] << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    return 0;
}
