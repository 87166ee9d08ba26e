// The special keys every front end reports the same way, with the scan codes their triggers name.
#include "platform/linux/special_keys.h"

#include <iterator>

#include "foundation/strings.h"

namespace {

// Scan codes by key, in the order of the enum.
constexpr uint8_t SCANS[] = {
    0,                                               // none
    0x48, 0x50, 0x4B, 0x4D, 0x47, 0x4F, 0x49, 0x51,  // arrows, Home, End, Page Up, Page Down
    0x52, 0x53, 0x4C, 0x37, 0x63, 0x45,              // Insert, Delete, Clear, Print, Help, Pause
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58,  // F1-F12
    0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76,  // F13-F24
};
static_assert(std::size(SCANS) == static_cast<size_t>(special_key::last_function) + 1);

}  // namespace

int special_key_scan(special_key key) {
    size_t i = static_cast<size_t>(key);
    return i < std::size(SCANS) ? SCANS[i] : 0;
}

std::string special_key_trigger(special_key key, unsigned modifiers) {
    int scan = special_key_scan(key);
    if (!scan) return "";
    std::string keys(1, '\x1F');
    if (modifiers & KEY_MOD_CTRL) keys += 'C';
    if (modifiers & KEY_MOD_SHIFT) keys += 'S';
    if (modifiers & KEY_MOD_ALT) keys += 'A';
    keys += 'x';
    keys += hex_digit(scan >> 4);
    keys += hex_digit(scan);
    keys += '\r';
    return keys;
}
