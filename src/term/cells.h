// Cell tests and dirty-range bookkeeping shared by the terminal's own files.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/jp_text.h"
#include "term/term.h"

// Tells the halves of wide characters and picture cells apart by attribute and byte, and keeps a
// terminal's dirty area as one row range plus a column range per row. Marking widens these ranges;
// the resets put the lower end past the last index and the upper end at 0, so the next mark sets
// both. Rows index the column arrays unchecked, so callers must pass a row inside the terminal.
inline bool is_text_first_half(uint8_t attr) { return (attr & (ATTR_PICTURE | ATTR_DBCS_FIRST)) == ATTR_DBCS_FIRST; }
inline bool is_text_second_half(uint8_t attr) { return (attr & (ATTR_PICTURE | ATTR_DBCS_SECOND)) == ATTR_DBCS_SECOND; }
inline bool is_pair_start(uint8_t attr, uint8_t ch) { return !(attr & ATTR_PICTURE) && is_lead_byte(ch); }
inline bool is_picture_cell(uint8_t attr, uint8_t ch) { return (attr & ATTR_PICTURE) && (ch & 0x80); }
inline bool is_wide_filler(uint8_t attr, uint8_t ch) { return attr == WIDE_FILLER && ch == WIDE_FILLER; }

// Widens the dirty ranges to take in columns x1..x2 of row y.
inline void mark_dirty(term *t, int y, int x1, int x2) {
    t->dirty_top = static_cast<uint8_t>(std::min<int>(t->dirty_top, y));
    t->dirty_bottom = static_cast<uint8_t>(std::max<int>(t->dirty_bottom, y));
    t->dirty_left[y] = static_cast<uint8_t>(std::min<int>(t->dirty_left[y], x1));
    t->dirty_right[y] = static_cast<uint8_t>(std::max<int>(t->dirty_right[y], x2));
}

inline void mark_all_dirty(term *t) {
    t->dirty_top = 0;
    t->dirty_bottom = static_cast<uint8_t>(t->height - 1);
    for (int y = 0; y < t->height; ++y) {
        t->dirty_left[y] = 0;
        t->dirty_right[y] = static_cast<uint8_t>(t->width - 1);
    }
}

// With 24 rows the range becomes 24..0, empty because top exceeds bottom; marking row 5 then gives
// 5..5.
inline void reset_dirty_rows(term *t) {
    t->dirty_top = t->height;
    t->dirty_bottom = 0;
}

inline void reset_dirty_columns(term *t, int y) {
    t->dirty_left[y] = t->width;
    t->dirty_right[y] = 0;
}
