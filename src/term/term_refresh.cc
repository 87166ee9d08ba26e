// Term_refresh and its row methods: only the cells of the wanted image that differ from the shown one
// reach the front end's hooks, text in runs of one colour that always carry whole double-byte pairs.
#include <algorithm>
#include <cstring>

#include "term/cells.h"
#include "term/term.h"

// Brings the front end in line with the wanted image and records in the shown image what has been
// drawn. Term_refresh fills in absent hooks, answers a pending total erase, takes away a drawn
// cursor, lets draw_rows walk the dirty rows and places the new cursor after them. The row methods
// copy a changed cell into the shown image as they draw it, so the next refresh finds it equal.
// The two redraw calls only spoil the shown side, by a flag or by zeroed characters, and then run
// Term_refresh.
static int draw_nothing_cursor(int, int) { return 0; }
static int draw_nothing_wipe(int, int, int) { return 0; }
static int draw_nothing_text(int, int, int, uint8_t, const char *) { return 0; }
static int draw_nothing_picture(int, int, int, const uint8_t *, const char *, const uint8_t *, const char *) {
    return 0;
}

static const char *as_chars(const uint8_t *bytes) { return reinterpret_cast<const char *>(bytes); }

// A lead byte with no room left for its trail byte (after a size change) is drawn as a blank.
static void draw_clipped_lead(term *t, int x, int y, uint8_t attr) {
    static const uint8_t no_tile = 0;
    // The pair flags are masked off, so 0x14 goes out as colour 4 and the hook is not told of a
    // half that has no partner.
    uint8_t colour = attr & ATTR_COLOUR_MASK;
    if (t->all_pictures)
        t->on_picture(x, y, 1, &colour, " ", &no_tile, as_chars(&no_tile));
    else if (colour || t->text_for_blank)
        t->on_text(x, y, 1, colour, " ");
    else
        t->on_wipe(x, y, 1);
}

// Draws the shown cell under the old cursor again, taking a whole pair when the cell starts one.
static void redraw_shown_cell(term *t, int x, int y) {
    // Reads the shown image, not the wanted one: this puts back what stood there before the
    // refresh, and draw_rows then draws over it if the cell has changed too.
    const term_image *s = t->shown;
    uint8_t attr = s->attrs[y][x], ch = s->chars[y][x];
    bool pair = is_pair_start(attr, ch);
    if (pair && x + 1 >= t->width) return draw_clipped_lead(t, x, y, attr);
    int n = pair ? 2 : 1;
    if (t->all_pictures)
        t->on_picture(x, y, n, s->attrs[y] + x, as_chars(s->chars[y] + x), s->tile_attrs[y] + x,
                      as_chars(s->tile_chars[y] + x));
    else if (t->high_bit_pictures && is_picture_cell(attr, ch))
        t->on_picture(x, y, 1, s->attrs[y] + x, as_chars(s->chars[y] + x), s->tile_attrs[y] + x,
                      as_chars(s->tile_chars[y] + x));
    else if (attr || t->text_for_blank)
        t->on_text(x, y, n, attr & ATTR_COLOUR_MASK, as_chars(s->chars[y] + x));
    else
        t->on_wipe(x, y, n);
}

namespace {
// The grids of one row in both images; `last` is the last column the row may draw.
struct row_cells {
    int y, last;
    uint8_t *wa, *wc, *wta, *wtc;
    uint8_t *sa, *sc, *sta, *stc;

    row_cells(term *t, int row, int last_column)
        : y(row), last(last_column), wa(t->wanted->attrs[row]), wc(t->wanted->chars[row]),
          wta(t->wanted->tile_attrs[row]), wtc(t->wanted->tile_chars[row]), sa(t->shown->attrs[row]),
          sc(t->shown->chars[row]), sta(t->shown->tile_attrs[row]), stc(t->shown->tile_chars[row]) {}

    bool same(int x, bool tiles) const {
        return wa[x] == sa[x] && wc[x] == sc[x] && (!tiles || (wta[x] == sta[x] && wtc[x] == stc[x]));
    }
    void copy(int x) const {
        sa[x] = wa[x];
        sc[x] = wc[x];
        sta[x] = wta[x];
        stc[x] = wtc[x];
    }
    bool pair_start(int x) const { return is_pair_start(wa[x], wc[x]); }
};

// Text cells waiting to go out in one call.
struct text_run {
    int x = 0, n = 0;
    uint8_t colour = 0;
};
}  // namespace

static void flush_run(term *t, const row_cells &row, text_run &run) {
    if (run.n == 0) return;
    // Colour 0 goes out through on_wipe unless text_for_blank is set, whatever the characters are,
    // so dark text ends as an erased stretch.
    if (run.colour || t->text_for_blank)
        t->on_text(run.x, row.y, run.n, run.colour, as_chars(row.wc + run.x));
    else
        t->on_wipe(run.x, row.y, run.n);
    run.n = 0;
}

// The text method, and with `mixed` the mixed method that also compares tiles and sends pictures.
static void draw_row_text(term *t, const row_cells &row, int left, int right, bool mixed) {
    text_run run;
    run.colour = t->blank_attr & ATTR_COLOUR_MASK;
    bool second_half = false;
    // The range may end on the first half of a pair, so the loop goes one cell past `right` to
    // finish it: with right 5 and a pair on 5 and 6, both go out. The clipped test below keeps
    // this within row.last.
    for (int x = left; x <= right || second_half; ++x) {
        if (second_half) {
            row.copy(x);
            ++run.n;
            second_half = false;
            continue;
        }
        bool pair = row.pair_start(x);
        bool clipped = pair && x + 1 > row.last;
        if (clipped) pair = false;
        // A pair is skipped only if both halves are unchanged; one changed half sends both again.
        // An unchanged cell also ends the run, because a run is a stretch of neighbouring cells.
        if (row.same(x, mixed) && (!pair || row.same(x + 1, mixed))) {
            flush_run(t, row, run);
            if (pair) ++x;
            continue;
        }
        row.copy(x);
        // The shown image has just taken the lead byte although a blank is drawn, so the cell
        // compares equal next time and is not drawn again while it stays the same.
        if (clipped) {
            flush_run(t, row, run);
            draw_clipped_lead(t, x, row.y, row.wa[x]);
            continue;
        }
        if (mixed && is_picture_cell(row.wa[x], row.wc[x])) {
            flush_run(t, row, run);
            if (!is_wide_filler(row.wa[x], row.wc[x]))
                t->on_picture(x, row.y, 1, row.wa + x, as_chars(row.wc + x), row.wta + x, as_chars(row.wtc + x));
            continue;
        }
        uint8_t colour = row.wa[x] & ATTR_COLOUR_MASK;
        // Neighbouring cells in colours 1, 1 and 4 give one call for two cells and another for the
        // third. A second half is not tested here; it goes out in its first half's colour.
        if (colour != run.colour) {
            flush_run(t, row, run);
            run.colour = colour;
        }
        if (run.n == 0) run.x = x;
        ++run.n;
        second_half = pair;
    }
    flush_run(t, row, run);
}

// The picture method: every run of changed cells goes to on_picture in one call.
static void draw_row_pictures(term *t, const row_cells &row, int left, int right) {
    int start = 0, n = 0;
    auto flush = [&] {
        if (n)
            t->on_picture(start, row.y, n, row.wa + start, as_chars(row.wc + start), row.wta + start,
                          as_chars(row.wtc + start));
        n = 0;
    };
    for (int x = left; x <= right; ++x) {
        bool pair = row.pair_start(x);
        bool clipped = pair && x + 1 > row.last;
        if (clipped) pair = false;
        if (row.same(x, true) && (!pair || row.same(x + 1, true))) {
            flush();
            if (pair) ++x;
            continue;
        }
        row.copy(x);
        if (clipped) {
            flush();
            draw_clipped_lead(t, x, row.y, row.wa[x]);
            continue;
        }
        if (n == 0) start = x;
        ++n;
        // Both halves join the run at once, even if the second lies past `right`; the clipped test
        // has shown that it is within row.last.
        if (pair) {
            row.copy(++x);
            ++n;
        }
    }
    flush();
}

static void draw_rows(term *t) {
    for (int y = t->dirty_top; y <= t->dirty_bottom; ++y) {
        int last = t->width - 1;
        // With 80 columns the bottom row then ends at 78, so its corner is not drawn and a pair
        // starting at 78 counts as clipped.
        if (t->keep_corner_blank && y == t->height - 1) last = t->width - 2;
        int left = t->dirty_left[y], right = std::min<int>(t->dirty_right[y], last);
        // The range is read before it is reset, and the reset comes before the early `continue`,
        // so a row with nothing to draw loses its range as well.
        reset_dirty_columns(t, y);
        if (right < left) continue;
        row_cells row(t, y, last);
        if (left > 0 && is_text_second_half(row.wa[left]) && row.pair_start(left - 1))
            --left;  // never send half a pair
        if (t->all_pictures)
            draw_row_pictures(t, row, left, right);
        else
            draw_row_text(t, row, left, right, t->high_bit_pictures);
        if (!t->no_row_action) Term_action(TERM_ACT_ROW, y);
    }
    reset_dirty_rows(t);
}

int Term_refresh() {
    term *t = current_term;
    if (!t || !t->mapped) return 1;
    term_image *w = t->wanted, *s = t->shown;
    bool cursor_same = w->cursor_off_edge == s->cursor_off_edge && w->cursor_visible == s->cursor_visible &&
                       w->cursor_x == s->cursor_x && w->cursor_y == s->cursor_y;
    if (t->dirty_top > t->dirty_bottom && cursor_same && !t->total_erase) return 1;

    // on_cursor must be settled before on_wide_cursor, which falls back on it. From here on the
    // drawing code calls these hooks without null tests.
    if (!t->on_cursor) t->on_cursor = draw_nothing_cursor;
    if (!t->on_wide_cursor) t->on_wide_cursor = t->on_cursor;
    if (!t->on_wipe) t->on_wipe = draw_nothing_wipe;
    if (!t->on_text) t->on_text = draw_nothing_text;
    if (!t->on_picture) t->on_picture = draw_nothing_picture;

    if (t->total_erase) {
        Term_action(TERM_ACT_CLEAR, 0);
        // The clear takes a drawn cursor with it, so the shown one becomes invisible and the step
        // below does not draw its old cell again.
        s->cursor_off_edge = s->cursor_visible = false;
        s->cursor_x = s->cursor_y = 0;
        size_t size = static_cast<size_t>(t->width) * t->height;
        uint8_t blank = static_cast<uint8_t>(t->blank_char);
        std::memset(s->attr_block, t->blank_attr, size);
        std::memset(s->char_block, blank, size);
        std::memset(s->tile_attr_block, t->blank_attr, size);
        std::memset(s->tile_char_block, blank, size);
        mark_all_dirty(t);
        t->total_erase = false;
    }

    if (t->drawn_cursor) {
        if (s->cursor_visible && !s->cursor_off_edge && s->cursor_x < t->width && s->cursor_y < t->height)
            redraw_shown_cell(t, s->cursor_x, s->cursor_y);
    } else if (w->cursor_off_edge || !w->cursor_visible) {
        Term_action(TERM_ACT_SHAPE, 0);
    }

    if (t->dirty_top <= t->dirty_bottom) draw_rows(t);

    int x = w->cursor_x, y = w->cursor_y;
    bool on_screen = !w->cursor_off_edge && x < t->width && y < t->height;
    if (!t->drawn_cursor) {
        // A cursor past the end of a filled row is parked on the last column: 80 on an 80-column
        // terminal becomes 79.
        if (!on_screen) {
            t->on_cursor(t->width - 1, std::min<int>(y, t->height - 1));
        } else {
            t->on_cursor(x, y);
            if (w->cursor_visible) Term_action(TERM_ACT_SHAPE, 1);
        }
    } else if (w->cursor_visible && on_screen) {
        bool wide = x + 1 < t->width &&
                    (s->attrs[y][x + 1] == WIDE_FILLER || is_pair_start(s->attrs[y][x], s->chars[y][x]));
        if (wide)
            t->on_wide_cursor(x, y);
        else
            t->on_cursor(x, y);
    }

    s->cursor_off_edge = w->cursor_off_edge;
    s->cursor_visible = w->cursor_visible;
    s->cursor_x = w->cursor_x;
    s->cursor_y = w->cursor_y;
    Term_action(TERM_ACT_FRESH, 0);
    return 0;
}

int Term_redraw_all() {
    // The flag outlives a refresh that returns early for an unmapped terminal, and the erase then
    // happens at the first refresh that gets through.
    current_term->total_erase = true;
    Term_refresh();
    return 0;
}

int Term_redraw_area(int x1, int y1, int x2, int y2) {
    term *t = current_term;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, t->width - 1);
    y2 = std::min(y2, t->height - 1);
    const term_image *s = t->shown;
    for (int y = y1; y <= y2 && x1 <= x2; ++y) {
        int left = x1, right = x2;
        if (left > 0 && is_wide_filler(s->attrs[y][left], s->chars[y][left])) --left;
        if (left > 0 && is_text_second_half(s->attrs[y][left])) --left;
        if (right < t->width - 1 && is_text_first_half(s->attrs[y][right])) ++right;
        mark_dirty(t, y, left, right);  // widened, so that changes waiting elsewhere still go out
        // Term_put_cell and Term_add_char refuse character 0 and queued text ends at it, so a 0 in
        // the shown image differs from what they wrote and makes the row methods send the cell.
        std::memset(s->chars[y] + left, 0, right - left + 1);
    }
    Term_refresh();
    return 0;
}
