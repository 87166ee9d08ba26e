// The tty front end's special keys: curses key codes and Escape sequences as the game's key bytes,
// special keys as trigger sequences (31, the modifiers C, S and A, "x", the scan code, 13).
#include "platform/linux/tty_keys.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <map>

#include "foundation/strings.h"
#include "platform/linux/encoding.h"

namespace {

constexpr unsigned SHIFT = 1, ALT = 2, CTRL = 4;

struct special_key {
    int code;              // the plain key's curses code
    int shifted_code;      // its code with Shift, 0 when curses has none
    const char *cap_name;  // the terminfo name whose forms with a digit 2-8 carry the modifiers
    int scan;              // the PC keyboard's scan code the trigger names use
};

constexpr special_key SPECIAL_KEYS[] = {
    {KEY_UP, KEY_SR, "kUP", 0x48},          {KEY_DOWN, KEY_SF, "kDN", 0x50},
    {KEY_LEFT, KEY_SLEFT, "kLFT", 0x4B},    {KEY_RIGHT, KEY_SRIGHT, "kRIT", 0x4D},
    {KEY_HOME, KEY_SHOME, "kHOM", 0x47},    {KEY_END, KEY_SEND, "kEND", 0x4F},
    {KEY_PPAGE, KEY_SPREVIOUS, "kPRV", 0x49}, {KEY_NPAGE, KEY_SNEXT, "kNXT", 0x51},
    {KEY_IC, KEY_SIC, "kIC", 0x52},         {KEY_DC, KEY_SDC, "kDC", 0x53},
    {KEY_A1, 0, nullptr, 0x47},             {KEY_A3, 0, nullptr, 0x49},
    {KEY_B2, 0, nullptr, 0x4C},             {KEY_C1, 0, nullptr, 0x4F},
    {KEY_C3, 0, nullptr, 0x51},             {KEY_CLEAR, 0, nullptr, 0x4C},
    {KEY_PRINT, 0, nullptr, 0x37},          {KEY_HELP, 0, nullptr, 0x63},
    {KEY_SUSPEND, 0, nullptr, 0x45},
};

// Scan codes of F1-F24.
constexpr int FUNCTION_SCANS[24] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58,
                                    0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76};

struct key_report {
    int scan;
    unsigned modifiers;
};

std::map<int, key_report> &learned_codes() {
    static std::map<int, key_report> codes;
    return codes;
}

std::string trigger(int scan, unsigned modifiers) {
    std::string keys(1, '\x1F');
    if (modifiers & CTRL) keys += 'C';
    if (modifiers & SHIFT) keys += 'S';
    if (modifiers & ALT) keys += 'A';
    keys += 'x';
    keys += hex_digit(scan >> 4);
    keys += hex_digit(scan);
    keys += '\r';
    return keys;
}

}  // namespace

void tty_keys_init() {
    for (const special_key &k : SPECIAL_KEYS) {
        if (!k.cap_name) continue;
        // xterm's numbering: the digit less one holds Shift, Alt and Ctrl as bits.
        for (unsigned digit = 2; digit <= 8; ++digit) {
            std::string name = std::string(k.cap_name) + static_cast<char>('0' + digit);
            char *sequence = tigetstr(name.c_str());
            if (!sequence || sequence == reinterpret_cast<char *>(-1)) continue;
            int code = key_defined(sequence);
            if (code > 0) learned_codes()[code] = {k.scan, digit - 1};
        }
    }
}

std::string curses_key_trigger(int code) {
    for (const special_key &k : SPECIAL_KEYS) {
        if (code == k.code) return trigger(k.scan, 0);
        if (k.shifted_code && code == k.shifted_code) return trigger(k.scan, SHIFT);
    }
    if (code >= KEY_F(1) && code <= KEY_F(63)) {
        // Function keys past the twelfth are xterm's F1-F12 with Shift, Ctrl, Ctrl-Shift, Alt, Alt-Shift.
        static constexpr unsigned GROUP_MODIFIERS[6] = {0, SHIFT, CTRL, CTRL | SHIFT, ALT, ALT | SHIFT};
        int n = code - KEY_F(1);
        return trigger(FUNCTION_SCANS[n % 12], GROUP_MODIFIERS[n / 12]);
    }
    auto found = learned_codes().find(code);
    if (found != learned_codes().end()) return trigger(found->second.scan, found->second.modifiers);
    return "";
}

std::string escape_sequence_keys(const std::vector<wint_t> &following) {
    if (following.empty()) return "\033";
    if (following[0] == 0x1B) {
        std::vector<wint_t> rest(following.begin() + 1, following.end());
        return "\033" + escape_sequence_keys(rest);
    }
    if (following.size() == 1) {
        wint_t c = following[0];
        if (c < 0x80) return std::string(1, static_cast<char>(c));
        return wide_to_sjis(static_cast<wchar_t>(c));
    }
    if (following[0] == '[' || following[0] == 'O') return "";
    std::string keys = "\033";
    for (wint_t c : following) keys += c < 0x80 ? std::string(1, static_cast<char>(c)) : wide_to_sjis(static_cast<wchar_t>(c));
    return keys;
}
