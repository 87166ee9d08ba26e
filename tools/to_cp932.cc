// Build helper: converts one UTF-8 text file of the lib tree to Shift_JIS (CP932).
// usage: to_cp932 INPUT OUTPUT SHOWN-NAME
// A character with no CP932 form stops the build with the file, line and column.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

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
