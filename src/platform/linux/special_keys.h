// The special keys every front end reports the same way: as a trigger sequence of byte 31, the
// modifiers C, S and A, "x", the key's PC scan code in two hexadecimal digits, and Return.
#pragma once

#include <cstdint>
#include <string>

enum class special_key : uint8_t {
    none,
    up, down, left, right, home, end, page_up, page_down, insert, del,
    clear,  // the keypad's middle key without Num Lock
    print, help, pause,
    f1,  // f1 + n for F(n + 1), up to F24
    last_function = f1 + 23,
};

constexpr unsigned KEY_MOD_SHIFT = 1, KEY_MOD_ALT = 2, KEY_MOD_CTRL = 4;

constexpr special_key function_key(int n) { return static_cast<special_key>(static_cast<int>(special_key::f1) + n - 1); }

// The scan code a trigger names the key by; 0 for none.
int special_key_scan(special_key key);
// The key's trigger sequence; "" for none.
std::string special_key_trigger(special_key key, unsigned modifiers);
