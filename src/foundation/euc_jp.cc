// Telling EUC-JP text from Shift_JIS, and converting it in place.
#include "foundation/jp_text.h"

namespace {
// Decides from the high bytes whether text is EUC-JP and rewrites it as Shift_JIS in the same
// buffer. convert_read_string joins the two steps; text judged plain or Shift_JIS is left
// untouched.
constexpr size_t EUC_LIMIT = 256;  // bytes converted at most

bool is_euc_byte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }
}  // namespace

int detect_encoding(const char *text) {
    bool high = false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (!(*p & 0x80)) continue;
        if (!is_euc_byte(*p)) return ENCODING_SJIS;
        high = true;
    }
    return high ? ENCODING_EUC : ENCODING_PLAIN;
}

void euc_to_sjis(char *text) {
    unsigned char *p = reinterpret_cast<unsigned char *>(text);
    size_t length = 0;
    // This pass only measures and checks, so a broken pair is found before any byte has changed.
    while (length < EUC_LIMIT && p[length]) {
        if (!(p[length] & 0x80)) {
            ++length;
            continue;
        }
        if (!is_euc_byte(p[length]) || length + 1 >= EUC_LIMIT || !is_euc_byte(p[length + 1]))
            return;  // not wholly made of pairs: leave it as it is
        length += 2;
    }
    for (size_t i = 0; i < length; ++i) {
        if (!(p[i] & 0x80)) continue;
        int c1 = p[i], c2 = p[i + 1];
        // Two EUC rows share one lead byte, the odd row taking the lower trail bytes. For 0xA4
        // 0xA2: 82 - 64 + 112 = 0x82, and 0xA2 + 254 wraps to 0xA0.
        p[i] = static_cast<unsigned char>((c1 & 1) + c1 / 2 - (c1 < 0xDF ? 64 : 0) + 112);
        p[i + 1] = static_cast<unsigned char>(c2 + ((c1 & 1) ? (c2 > 0xDF ? 1 : 0) - 97 : 254));
        ++i;
    }
}

void convert_read_string(char *text) {
    if (detect_encoding(text) == ENCODING_EUC) euc_to_sjis(text);
}
