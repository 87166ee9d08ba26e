// Writing into the wanted image: single cells, double-byte aware text, erasing, clearing and the cursor
// that the adding operations follow. Nothing here reaches the platform before Term_refresh.
#include <algorithm>
#include <cstring>

#include "term/cells.h"
#include "term/term.h"

// Positions are checked against the grid, cells are compared with what they hold, and differences
// are stored and added to the row's dirty range for Term_refresh to visit. The queue functions
// take a terminal; the Term_ calls work on current_term, and the adding ones write at its wanted
// cursor through term_queue_cell or term_queue_text. Once a row has been filled the cursor is off
// the edge, and adding is refused until it is placed again, as Term_move_to and Term_clear do.
static bool inside(const term *t, int x, int y) { return x >= 0 && y >= 0 && x < t->width && y < t->height; }

// The half of a pair whose other half has just been overwritten or erased becomes a blank in its colour,
// so that no front end is ever handed half a character.
static void blank_orphan(term *t, int x, int y) {
    term_image *image = t->wanted;
    image->attrs[y][x] &= ATTR_COLOUR_MASK;
    image->chars[y][x] = ' ';
    image->tile_attrs[y][x] = image->tile_chars[y][x] = 0;
    mark_dirty(t, y, x, x);
}

// Before cell x takes attr: a pair it stops being half of loses its other half. A caller that writes
// a pair cell by cell, in either order, never blanks its own new halves.
static void mend_pair_around(term *t, int x, int y, uint8_t attr) {
    // Must run before the cell is stored, since it reads the old attribute. With a pair on columns
    // 4 and 5, a plain letter written on 4 blanks 5, and one written on 5 blanks 4.
    const uint8_t *attrs = t->wanted->attrs[y];
    if (is_text_first_half(attrs[x]) && !is_text_first_half(attr) && x + 1 < t->width &&
        is_text_second_half(attrs[x + 1]))
        blank_orphan(t, x + 1, y);
    if (is_text_second_half(attrs[x]) && !is_text_second_half(attr) && x > 0 && is_text_first_half(attrs[x - 1]))
        blank_orphan(t, x - 1, y);
}

void term_queue_cell(term *t, int x, int y, uint8_t attr, char ch, uint8_t tile_attr, char tile_char) {
    if (!inside(t, x, y)) return;
    term_image *image = t->wanted;
    uint8_t c = static_cast<uint8_t>(ch);
    // A zero tile attribute or character means keep the one already there, so a caller passing 0,
    // 0 changes the text and leaves the tile.
    uint8_t ta = tile_attr ? tile_attr : image->tile_attrs[y][x];
    uint8_t tc = tile_char ? static_cast<uint8_t>(tile_char) : image->tile_chars[y][x];
    if (image->attrs[y][x] == attr && image->chars[y][x] == c && image->tile_attrs[y][x] == ta &&
        image->tile_chars[y][x] == tc)
        return;
    mend_pair_around(t, x, y, attr);
    image->attrs[y][x] = attr;
    image->chars[y][x] = c;
    image->tile_attrs[y][x] = ta;
    image->tile_chars[y][x] = tc;
    mark_dirty(t, y, x, x);
}

void term_queue_cells(term *t, int x, int y, int n, const uint8_t *attrs, const char *chars,
                      const uint8_t *tile_attrs, const char *tile_chars) {
    if (!inside(t, x, y)) return;
    // Only the start has to lie in the grid; the length is cut to the row, so 5 cells from column
    // 78 of 80 become 2. A count of zero or less changes nothing.
    n = std::min(n, t->width - x);
    term_image *image = t->wanted;
    uint8_t *a = image->attrs[y] + x, *c = image->chars[y] + x;
    uint8_t *ta = image->tile_attrs[y] + x, *tc = image->tile_chars[y] + x;
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        uint8_t ch = static_cast<uint8_t>(chars[i]);
        uint8_t tile_a = tile_attrs[i] ? tile_attrs[i] : ta[i];
        uint8_t tile_c = tile_chars[i] ? static_cast<uint8_t>(tile_chars[i]) : tc[i];
        if (a[i] == attrs[i] && c[i] == ch && ta[i] == tile_a && tc[i] == tile_c) continue;
        a[i] = attrs[i];
        c[i] = ch;
        ta[i] = tile_a;
        tc[i] = tile_c;
        // Unchanged cells between the first and the last change fall inside the range too; the
        // refresh compares them again and skips them.
        if (first < 0) first = i;
        last = i;
    }
    if (first >= 0) mark_dirty(t, y, x + first, x + last);
}

void term_queue_text(term *t, int x, int y, int n, uint8_t attr, const char *bytes) {
    if (n <= 0 || !bytes || !bytes[0] || !inside(t, x, y)) return;
    term_image *image = t->wanted;
    uint8_t *attrs = image->attrs[y], *chars = image->chars[y];
    uint8_t *tile_attrs = image->tile_attrs[y], *tile_chars = image->tile_chars[y];
    const auto *text = reinterpret_cast<const uint8_t *>(bytes);
    int first = t->width, last = -1;
    auto changed = [&](int col) {
        first = std::min(first, col);
        last = std::max(last, col);
    };
    auto differs = [&](int col, uint8_t a, uint8_t c) {
        // A leftover tile counts as a difference, because text written here clears the tile,
        // unlike term_queue_cell with zero tile arguments.
        return attrs[col] != a || chars[col] != c || tile_attrs[col] || tile_chars[col];
    };
    auto set = [&](int col, uint8_t a, uint8_t c) {
        attrs[col] = a;
        chars[col] = c;
        tile_attrs[col] = tile_chars[col] = 0;
    };

    if (x > 0 && is_text_second_half(attrs[x])) {  // no half pair may survive on the left
        chars[x - 1] = ' ';
        changed(x - 1);
    }
    int col = x;
    for (int i = 0; i < n && text[i] && col < t->width;) {
        uint8_t b = text[i];
        // With the picture flag in attr the bytes are taken one by one, even those that would lead
        // a pair in text.
        if ((attr & ATTR_PICTURE) || !is_lead_byte(b)) {
            if (differs(col, attr, b)) {
                set(col, attr, b);
                changed(col);
            }
            ++col;
            ++i;
            continue;
        }
        if (i + 1 >= n || !text[i + 1] || col + 1 >= t->width) break;  // a lone lead byte is never written
        // Colour 1 becomes 0x11 and 0x21. Both halves are stored if either differs, so a pair does
        // not mix old and new bytes.
        uint8_t first_attr = attr | ATTR_DBCS_FIRST, second_attr = attr | ATTR_DBCS_SECOND;
        if (differs(col, first_attr, b) || differs(col + 1, second_attr, text[i + 1])) {
            set(col, first_attr, b);
            set(col + 1, second_attr, text[i + 1]);
            changed(col);
            changed(col + 1);
        }
        col += 2;
        i += 2;
    }
    if (col < t->width && is_text_second_half(attrs[col])) {  // its first half was just overwritten
        chars[col] = ' ';
        attrs[col] &= ATTR_COLOUR_MASK;
        changed(col);
    }
    if (last >= 0) mark_dirty(t, y, first, last);
}

int Term_move_to(int x, int y) {
    term *t = current_term;
    if (!inside(t, x, y)) return -1;
    t->wanted->cursor_x = static_cast<uint8_t>(x);
    t->wanted->cursor_y = static_cast<uint8_t>(y);
    t->wanted->cursor_off_edge = false;
    return 0;
}

int Term_put_cell(int x, int y, uint8_t attr, char ch) {
    // The cursor is neither used nor moved here; -1 stands for a bad position and -2 for a zero
    // character.
    if (!inside(current_term, x, y)) return -1;
    if (ch == 0) return -2;
    term_queue_cell(current_term, x, y, attr, ch, 0, 0);
    return 0;
}

int Term_add_char(uint8_t attr, char ch) {
    term *t = current_term;
    term_image *image = t->wanted;
    if (image->cursor_off_edge) return -1;
    if (ch == 0) return -2;
    term_queue_cell(t, image->cursor_x, image->cursor_y, attr, ch, 0, 0);
    // Writing column 79 of 80 moves the cursor to 80 and returns 1: the character was stored, but
    // the next add returns -1.
    if (++image->cursor_x < t->width) return 0;
    image->cursor_off_edge = true;
    return 1;
}

int Term_add_text(int n, uint8_t attr, const char *text) {
    term *t = current_term;
    term_image *image = t->wanted;
    if (image->cursor_off_edge) return -1;
    // A negative n takes the text up to its NUL. The count stops at width + 1 bytes, enough to
    // know that the row is full without reading a long string through.
    int k = static_cast<int>(strnlen(text, n >= 0 ? static_cast<size_t>(n) : static_cast<size_t>(t->width) + 1));
    int result = 0;
    // With the cursor at 75 of 80, 10 bytes are cut to 5 and the result is 5; a text of exactly 5
    // bytes gives the same, since it fills the row too. A positive result therefore means a full
    // row.
    if (image->cursor_x + k >= t->width) result = k = t->width - image->cursor_x;
    term_queue_text(t, image->cursor_x, image->cursor_y, k, attr, text);
    image->cursor_x = static_cast<uint8_t>(image->cursor_x + k);
    if (result) image->cursor_off_edge = true;
    return result;
}

int Term_put_char_at(int x, int y, uint8_t attr, char ch) {
    if (int status = Term_move_to(x, y)) return status;
    return Term_add_char(attr, ch);
}

int Term_put_text_at(int x, int y, int n, uint8_t attr, const char *text) {
    if (int status = Term_move_to(x, y)) return status;
    return Term_add_text(n, attr, text);
}

int Term_erase_span(int x, int y, int n) {
    term *t = current_term;
    // The cursor stays at the given column, even where x is moved left below for a wide picture.
    if (Term_move_to(x, y)) return -1;
    // Width is a byte, so a caller can pass 255 to erase the rest of the row.
    n = std::min(n, t->width - x);
    term_image *image = t->wanted;
    uint8_t *attrs = image->attrs[y], *chars = image->chars[y];
    if (n <= 0) return 0;
    if (x > 0 && is_wide_filler(attrs[x], chars[x])) {  // take the picture with its right half
        --x;
        ++n;
    }
    // Both ends are mended before the loop, while the old pair flags can still be read. Erasing
    // columns 5 to 7 with pairs on 4-5 and 7-8 blanks 4 and 8 as well.
    if (x > 0 && is_text_second_half(attrs[x]) && is_text_first_half(attrs[x - 1])) blank_orphan(t, x - 1, y);
    if (x + n < t->width && is_text_second_half(attrs[x + n]) && is_text_first_half(attrs[x + n - 1]))
        blank_orphan(t, x + n, y);
    uint8_t blank = static_cast<uint8_t>(t->blank_char);
    int first = t->width, last = -1;
    for (int col = x; col < x + n; ++col) {
        if (attrs[col] == t->blank_attr && chars[col] == blank) continue;
        attrs[col] = t->blank_attr;
        chars[col] = blank;
        image->tile_attrs[y][col] = image->tile_chars[y][col] = 0;
        first = std::min(first, col);
        last = col;
    }
    if (last >= 0) mark_dirty(t, y, first, last);
    return 0;
}

int Term_clear() {
    term *t = current_term;
    term_image *image = t->wanted;
    image->cursor_x = image->cursor_y = 0;
    image->cursor_off_edge = false;
    size_t size = static_cast<size_t>(t->width) * t->height;
    std::memset(image->attr_block, t->blank_attr, size);
    std::memset(image->char_block, static_cast<uint8_t>(t->blank_char), size);
    std::memset(image->tile_attr_block, 0, size);
    std::memset(image->tile_char_block, 0, size);
    mark_all_dirty(t);
    // Makes the next refresh send the front end a clear and reset the shown image, instead of
    // wiping cell by cell.
    t->total_erase = true;
    return 0;
}

int Term_read_cell(int x, int y, uint8_t *attr, char *ch) {
    // Reads the wanted image, so queued text is seen before any refresh. On -1 the outputs are
    // left untouched.
    term *t = current_term;
    if (!inside(t, x, y)) return -1;
    *attr = t->wanted->attrs[y][x];
    *ch = static_cast<char>(t->wanted->chars[y][x]);
    return 0;
}
