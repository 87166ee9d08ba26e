// Shift_JIS text routines: the lead-byte test and double-byte-aware helpers.
#pragma once

#include <cstdint>

constexpr bool is_lead_byte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool is_lead_byte(char b) { return is_lead_byte(static_cast<unsigned char>(b)); }
