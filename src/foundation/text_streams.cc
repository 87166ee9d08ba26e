// Text streams whose disk side is UTF-8: files written for people to read with other programs, and
// files read back that an editor may have saved in UTF-8 or in the game's own Shift_JIS.
#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/jp_text.h"

namespace {

constexpr size_t PIECE_MAX = 4096;  // a longer line is judged piece by piece
constexpr char UTF8_MARK[] = "\xEF\xBB\xBF";

struct utf8_writer {
    FILE *file;
    char lead;  // the first half of a character cut by the previous write
};

ssize_t write_as_utf8(void *cookie, const char *bytes, size_t n) {
    auto *w = static_cast<utf8_writer *>(cookie);
    std::string sjis;
    if (w->lead) sjis += w->lead;
    sjis.append(bytes, n);
    w->lead = 0;
    size_t end = 0;
    while (end < sjis.size()) {
        size_t length = is_lead_byte(sjis[end]) ? 2 : 1;
        if (end + length > sjis.size()) break;
        end += length;
    }
    if (end < sjis.size()) {
        w->lead = sjis.back();
        sjis.pop_back();
    }
    std::string out = sjis_to_utf8(sjis.data(), sjis.size());
    if (std::fwrite(out.data(), 1, out.size(), w->file) != out.size()) return 0;  // 0 is the error
    return static_cast<ssize_t>(n);
}

int close_utf8_writer(void *cookie) {
    auto *w = static_cast<utf8_writer *>(cookie);
    bool ok = !w->lead || std::fputc(' ', w->file) != EOF;  // half a character at the very end
    ok = std::fclose(w->file) == 0 && ok;
    delete w;
    return ok ? 0 : EOF;
}

// Every byte belongs to a well-formed UTF-8 sequence, and at least one sequence is longer than a byte.
bool is_utf8_text(const std::string &text) {
    bool wide = false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t more;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c >= 0xE0 && c <= 0xEF) more = 2, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4) more = 3, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        else return false;
        if (i + more >= text.size()) return false;
        for (size_t k = 1; k <= more; ++k) {
            unsigned char t = static_cast<unsigned char>(text[i + k]);
            if (k == 1 ? (t < low || t > high) : (t < 0x80 || t > 0xBF)) return false;
        }
        wide = true;
        i += more + 1;
    }
    return wide;
}

struct either_reader {
    FILE *file;
    std::string line;  // the current line, in Shift_JIS
    size_t at;
    bool first;
};

// The next line (or piece of a long one) of the file, converted when it is UTF-8; false at the end.
bool next_line(either_reader *r) {
    r->line.clear();
    r->at = 0;
    while (r->line.empty()) {
        for (int c = 0; r->line.size() < PIECE_MAX && c != '\n';) {
            if ((c = std::getc(r->file)) == EOF) break;
            r->line += static_cast<char>(c);
        }
        if (r->line.empty()) return false;
        if (r->first && r->line.compare(0, 3, UTF8_MARK) == 0) r->line.erase(0, 3);
        r->first = false;
        if (is_utf8_text(r->line)) r->line = utf8_to_sjis(r->line);
    }
    return true;
}

ssize_t read_either(void *cookie, char *buffer, size_t size) {
    auto *r = static_cast<either_reader *>(cookie);
    if (r->at == r->line.size() && !next_line(r)) return std::ferror(r->file) ? -1 : 0;
    size_t n = std::min(size, r->line.size() - r->at);
    std::memcpy(buffer, r->line.data() + r->at, n);
    r->at += n;
    return static_cast<ssize_t>(n);
}

int close_either_reader(void *cookie) {
    auto *r = static_cast<either_reader *>(cookie);
    int result = std::fclose(r->file) == 0 ? 0 : EOF;
    delete r;
    return result;
}

}  // namespace

FILE *open_text_utf8(const char *user_path, const char *mode) {
    FILE *file = open_file(user_path, mode);
    if (!file) return nullptr;
    auto *w = new utf8_writer{file, 0};
    FILE *stream = fopencookie(w, mode, {nullptr, write_as_utf8, nullptr, close_utf8_writer});
    if (!stream) close_utf8_writer(w);
    return stream;
}

FILE *open_text_either(const char *user_path) {
    FILE *file = open_file(user_path, "r");
    if (!file) return nullptr;
    auto *r = new either_reader{file, {}, 0, true};
    FILE *stream = fopencookie(r, "r", {read_either, nullptr, nullptr, close_either_reader});
    if (!stream) close_either_reader(r);
    return stream;
}
