// The tty front end's special keys: curses key codes and Escape sequences as the game's key bytes,
// special keys as trigger sequences (31, the modifiers C, S and A, "x", the scan code, 13).
#include "platform/linux/tty_keys.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <map>

#include "foundation/encoding.h"
#include "foundation/strings.h"
#include "platform/linux/special_keys.h"

namespace {

constexpr unsigned SHIFT = KEY_MOD_SHIFT, ALT = KEY_MOD_ALT, CTRL = KEY_MOD_CTRL;

struct curses_special_key {
    int code;              // the plain key's curses code
    int shifted_code;      // its code with Shift, 0 when curses has none
    const char *cap_name;  // the terminfo name whose forms with a digit 2-8 carry the modifiers
    special_key key;
};

constexpr curses_special_key SPECIAL_KEYS[] = {
    {KEY_UP, KEY_SR, "kUP", special_key::up},             {KEY_DOWN, KEY_SF, "kDN", special_key::down},
    {KEY_LEFT, KEY_SLEFT, "kLFT", special_key::left},     {KEY_RIGHT, KEY_SRIGHT, "kRIT", special_key::right},
    {KEY_HOME, KEY_SHOME, "kHOM", special_key::home},     {KEY_END, KEY_SEND, "kEND", special_key::end},
    {KEY_PPAGE, KEY_SPREVIOUS, "kPRV", special_key::page_up}, {KEY_NPAGE, KEY_SNEXT, "kNXT", special_key::page_down},
    {KEY_IC, KEY_SIC, "kIC", special_key::insert},        {KEY_DC, KEY_SDC, "kDC", special_key::del},
    {KEY_A1, 0, nullptr, special_key::home},              {KEY_A3, 0, nullptr, special_key::page_up},
    {KEY_B2, 0, nullptr, special_key::clear},             {KEY_C1, 0, nullptr, special_key::end},
    {KEY_C3, 0, nullptr, special_key::page_down},         {KEY_CLEAR, 0, nullptr, special_key::clear},
    {KEY_PRINT, 0, nullptr, special_key::print},          {KEY_HELP, 0, nullptr, special_key::help},
    {KEY_SUSPEND, 0, nullptr, special_key::pause},
};

struct key_report {
    special_key key;
    unsigned modifiers;
};

std::map<int, key_report> &learned_codes() {
    static std::map<int, key_report> codes;
    return codes;
}

}  // namespace

void tty_keys_init() {
    for (const curses_special_key &k : SPECIAL_KEYS) {
        if (!k.cap_name) continue;
        // xterm's numbering: the digit less one holds Shift, Alt and Ctrl as bits.
        for (unsigned digit = 2; digit <= 8; ++digit) {
            std::string name = std::string(k.cap_name) + static_cast<char>('0' + digit);
            char *sequence = tigetstr(name.c_str());
            if (!sequence || sequence == reinterpret_cast<char *>(-1)) continue;
            int code = key_defined(sequence);
            if (code > 0) learned_codes()[code] = {k.key, digit - 1};
        }
    }
}

std::string curses_key_trigger(int code) {
    for (const curses_special_key &k : SPECIAL_KEYS) {
        if (code == k.code) return special_key_trigger(k.key, 0);
        if (k.shifted_code && code == k.shifted_code) return special_key_trigger(k.key, SHIFT);
    }
    if (code >= KEY_F(1) && code <= KEY_F(63)) {
        // Function keys past the twelfth are xterm's F1-F12 with Shift, Ctrl, Ctrl-Shift, Alt, Alt-Shift.
        static constexpr unsigned GROUP_MODIFIERS[6] = {0, SHIFT, CTRL, CTRL | SHIFT, ALT, ALT | SHIFT};
        int n = code - KEY_F(1);
        return special_key_trigger(function_key(n % 12 + 1), GROUP_MODIFIERS[n / 12]);
    }
    auto found = learned_codes().find(code);
    if (found != learned_codes().end()) return special_key_trigger(found->second.key, found->second.modifiers);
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
