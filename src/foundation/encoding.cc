// Conversions between the game's Shift_JIS and the UTF-8 of the platform around it.
#include "foundation/encoding.h"

#include <iconv.h>

#include "foundation/jp_text.h"

namespace {

// One converter per direction, opened on first use and kept for the run.
iconv_t converter(const char *to, const char *from) {
    // iconv_open answers (iconv_t)-1 when it does not know the pair; convert tests for that value,
    // so a failed open shows up as failed conversions.
    iconv_t cd = iconv_open(to, from);
    return cd;
}

// Converts n bytes through a small buffer and appends the result to out. On false, out may already
// hold what came before the bad byte, so the callers here pass a fresh string and drop it.
bool convert(iconv_t cd, const char *in, size_t n, std::string &out) {
    if (cd == (iconv_t)-1) return false;
    char buffer[64];
    char *src = const_cast<char *>(in);
    size_t left = n;
    // The converters are static and used again and again; this puts one back in its initial state,
    // so nothing of an earlier failed conversion carries over.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (left > 0) {
        char *dst = buffer;
        size_t room = sizeof(buffer);
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, dst - buffer);
        // A full buffer also gives -1, but with bytes written, and the loop goes on. With nothing
        // written, the input is invalid, unmapped or cut short.
        if (r == (size_t)-1 && dst == buffer) return false;
    }
    return true;
}

iconv_t sjis_utf8() {
    static iconv_t cd = converter("UTF-8", "CP932");
    return cd;
}
iconv_t utf8_sjis() {
    static iconv_t cd = converter("CP932", "UTF-8");
    return cd;
}
iconv_t sjis_wide() {
    static iconv_t cd = converter("WCHAR_T", "CP932");
    return cd;
}
iconv_t wide_sjis() {
    static iconv_t cd = converter("CP932", "WCHAR_T");
    return cd;
}

}  // namespace

bool is_trail_byte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

bool is_utf8(const char *bytes, size_t n) {
    for (size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // 0 rejects stray continuation bytes, 0xC0, 0xC1 and everything above 0xF4 as a first
        // byte.
        size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (!len || i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

std::string sjis_to_utf8(const char *bytes, size_t n) {
    std::string out;
    for (size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t len = is_lead_byte(c) ? 2 : 1;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (len == 2 && (i + 1 >= n || !is_trail_byte(static_cast<unsigned char>(bytes[i + 1])))) {
            out += ' ';  // half a character left behind by an overwrite: drawn as a blank
            len = 1;
        } else {
            std::string part;
            // Going one character at a time limits a failure to a single "?" and keeps the text
            // around it.
            if (convert(sjis_utf8(), bytes + i, len, part)) out += part;
            else out += '?';
        }
        i += len;
    }
    return out;
}

std::string utf8_to_sjis(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A stray continuation byte counts as length 1, so the scan still moves on and the byte
        // becomes "?".
        size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + len > text.size()) len = text.size() - i;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            std::string part;
            if (convert(utf8_sjis(), text.data() + i, len, part)) out += part;
            else out += '?';
        }
        i += len;
    }
    return out;
}

wchar_t sjis_to_wide(const char *bytes, size_t n) {
    std::string part;
    // Exactly one wide character has to come out; anything else counts as unmapped.
    if (!convert(sjis_wide(), bytes, n, part) || part.size() != sizeof(wchar_t)) return 0;
    wchar_t c;
    part.copy(reinterpret_cast<char *>(&c), sizeof(c));
    return c;
}

std::string wide_to_sjis(wchar_t c) {
    std::string part;
    if (!convert(wide_sjis(), reinterpret_cast<const char *>(&c), sizeof(c), part)) return {};
    return part;
}
