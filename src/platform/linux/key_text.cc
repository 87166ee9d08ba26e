// The key text of the headless front end: escapes for the keys a test types.
#include "platform/linux/key_text.h"

#include "foundation/encoding.h"
#include "foundation/strings.h"

// Walks the text once and appends finished key codes to keys. Plain characters first gather in a
// buffer, which is converted to Shift_JIS as a whole run, so that a UTF-8 character of several
// bytes is not split. Each escape flushes that buffer before adding its own code, which keeps the
// keys in typed order and its byte out of the conversion. On failure keys may hold a part of the
// result.
bool decode_key_text(const std::string &text, std::string &keys, std::string &error) {
    std::string plain;  // typed text waiting for conversion
    auto flush_plain = [&]() {
        keys += utf8_to_sjis(plain);
        plain.clear();
    };
    keys.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') continue;
        if (c == '^') {
            if (i + 1 >= text.size()) {
                error = "a caret at the end of the key text";
                return false;
            }
            char k = text[++i];
            if (k == '?') {  // Delete, as terminals show it; pref files read ^? as 0x1F
                flush_plain();
                keys += '\x7F';
                continue;
            }
            if (k >= 'a' && k <= 'z') k = static_cast<char>(k - 'a' + 'A');
            if (k < '@' || k > '_') {
                error = std::string("no control key ^") + k;
                return false;
            }
            flush_plain();
            // Keeps the low five bits: ^a becomes 'A', 0x41, and gives 1; ^[ is 0x5B and gives
            // 0x1B, Escape.
            keys += static_cast<char>(k & 0x1F);
            continue;
        }
        if (c != '\\') {
            plain += c;
            continue;
        }
        if (i + 1 >= text.size()) {
            error = "a backslash at the end of the key text";
            return false;
        }
        char e = text[++i];
        char key;
        switch (e) {
        case 'e': key = '\033'; break;
        case 'r': key = '\r'; break;
        case 'n': key = '\n'; break;
        case 't': key = '\t'; break;
        case 'b': key = '\b'; break;
        case '\\': key = '\\'; break;
        case '^': key = '^'; break;
        case 'x': {
            int hi = i + 1 < text.size() ? hex_value(text[i + 1]) : -1;
            // A digit past the end counts as -1, so text ending in \x4 is refused rather than read
            // out of bounds.
            int lo = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                error = "\\x needs two hexadecimal digits";
                return false;
            }
            key = static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            error = std::string("unknown escape \\") + e;
            return false;
        }
        flush_plain();
        keys += key;
    }
    flush_plain();
    // Both ^@ and \x00 decode to 0, so one test of the result covers them.
    if (keys.find('\0') != std::string::npos) {
        error = "key 0 cannot be typed";
        return false;
    }
    return true;
}
