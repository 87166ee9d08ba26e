// The map on the screen: placing grids in every map terminal, big tiles, and the reduced map of the level.
#include "dungeon/map_display.h"

#include <algorithm>
#include <cstring>

#include "data/records.h"
#include "dungeon/appearance.h"
#include "dungeon/cave.h"
#include "dungeon/panel.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"

// Turns level grids into terminal cells. A grid's look goes through cells_of, which decides
// whether it fills one cell or two, and grid_cell places it relative to a terminal's panel offset.
// Single grids are drawn by redraw_grid and show_char_at_grid, whole panels row by row by
// redraw_map, all of them over every terminal that shows the map. The reduced map works
// differently: it squeezes the whole level into the current terminal and lets the most important
// look win each cell.
bool use_bigtile;

// Indexed by character code minus 32, so 'A', code 65, is entry 33. The order must follow the
// codes exactly.
const char *const wide_char_table[96] = {
    "　", "！", "”", "＃", "＄", "％", "＆", "’", "（", "）", "＊", "＋", "，", "－", "．", "／",
    "０", "１", "２", "３", "４", "５", "６", "７", "８", "９", "：", "；", "＜", "＝", "＞", "？",
    "＠", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ", "Ｊ", "Ｋ", "Ｌ", "Ｍ", "Ｎ", "Ｏ",
    "Ｐ", "Ｑ", "Ｒ", "Ｓ", "Ｔ", "Ｕ", "Ｖ", "Ｗ", "Ｘ", "Ｙ", "Ｚ", "［", "＼", "］", "＾", "＿",
    "‘", "ａ", "ｂ", "ｃ", "ｄ", "ｅ", "ｆ", "ｇ", "ｈ", "ｉ", "ｊ", "ｋ", "ｌ", "ｍ", "ｎ", "ｏ",
    "ｐ", "ｑ", "ｒ", "ｓ", "ｔ", "ｕ", "ｖ", "ｗ", "ｘ", "ｙ", "ｚ", "｛", "｜", "｝", "～", "■",
};

// The cells of a grid's look: one, or two with big tiles where the second still fits on the screen.
struct look_cells {
    int count;
    uint8_t attr[2];
    char ch[2];
    uint8_t tile_attr[2];  // 0: the cell keeps the picture beneath that it had
    char tile_ch[2];
};

static look_cells cells_of(const term *t, int sx, uint8_t attr, char ch, uint8_t tile_attr, char tile_ch) {
    uint8_t code = static_cast<uint8_t>(ch);
    // A grid starting in the last column has no room for a second cell and falls back to one.
    bool wide = use_bigtile && sx + 1 < t->width;
    // Printable text is swapped for its full-width form, whose first two bytes go into the two
    // cells, marked as first and second half. Pictures are left out because their character is not
    // a text code.
    if (wide && !(attr & ATTR_PICTURE) && code >= 32 && code <= 127) {
        const char *full = wide_char_table[code - 32];
        uint8_t colour = attr & ATTR_COLOUR_MASK;
        return {2, {static_cast<uint8_t>(colour | ATTR_DBCS_FIRST), static_cast<uint8_t>(colour | ATTR_DBCS_SECOND)},
                {full[0], full[1]}, {0, 0}, {0, 0}};
    }
    if (!wide) return {1, {attr, 0}, {ch, 0}, {tile_attr, 0}, {tile_ch, 0}};
    if (attr & ATTR_PICTURE) {
        // The filler marks the second cell as belonging to the picture in the first.
        return {2, {attr, WIDE_FILLER}, {ch, static_cast<char>(WIDE_FILLER)}, {tile_attr, 0}, {tile_ch, 0}};
    }
    // What remains is a non-picture code outside the table; it keeps its character and gets a
    // blank beside it.
    return {2, {attr, TERM_WHITE}, {ch, ' '}, {tile_attr, 0}, {tile_ch, 0}};
}

// Writes one grid's look at a cell, two cells wide with big tiles.
static void put_look(term *t, int sx, int sy, uint8_t attr, char ch, uint8_t tile_attr, char tile_ch) {
    look_cells cells = cells_of(t, sx, attr, ch, tile_attr, tile_ch);
    for (int i = 0; i < cells.count; ++i) {
        term_queue_cell(t, sx + i, sy, cells.attr[i], cells.ch[i], cells.tile_attr[i], cells.tile_ch[i]);
    }
}

// The cell of a grid in a map terminal, when that terminal's panel shows it.
static bool grid_cell(int slot, const term *t, int y, int x, int *sx, int *sy) {
    int rows, cols;
    panel_size(slot, &rows, &cols);
    int dy = y - t->map_row_offset, dx = x - t->map_col_offset;
    // A panel of zero size fails this test for every grid, so nothing is drawn to it.
    if (dy < 0 || dy >= rows || dx < 0 || dx >= cols) return false;
    // Big tiles double the column step but not the row step. In the main terminal, panel column 5
    // lands at 5 * 2 + 13 = 23.
    int w = use_bigtile ? 2 : 1;
    *sy = dy + (slot == 0 ? MAP_ROW : 0);
    *sx = dx * w + (slot == 0 ? MAP_COL : 0);
    return true;
}

bool grid_redraws_held;

void redraw_grid(int y, int x) {
    if (grid_redraws_held) return;
    bool looked = false;
    grid_look look{};
    for (int slot = 0; slot < TERM_COUNT; ++slot) {
        term *t = map_terminal(slot);
        int sx, sy;
        if (!t || !grid_cell(slot, t, y, x, &sx, &sy)) continue;
        // The look is worked out at the first terminal that shows the grid and reused for the
        // rest, so a grid outside every panel costs no lookup.
        if (!looked) {
            look = grid_appearance(y, x);
            looked = true;
        }
        put_look(t, sx, sy, look.attr, look.ch, look.terrain_attr, look.terrain_ch);
    }
}

// Draws the given character instead of the grid's own look, and does so even while
// grid_redraws_held is set. The zero tile values keep the picture already beneath.
void show_char_at_grid(uint8_t attr, char ch, int y, int x) {
    for (int slot = 0; slot < TERM_COUNT; ++slot) {
        term *t = map_terminal(slot);
        int sx, sy;
        if (!t || !grid_cell(slot, t, y, x, &sx, &sy)) continue;
        put_look(t, sx, sy, attr, ch, 0, 0);
    }
}

// The map a row at a time: the looks of the row's grids made in one go and written as one run of cells.
void redraw_map() {
    int level_rows, level_cols;
    level_size(&level_rows, &level_cols);
    grid_look looks[DUNGEON_COLS];
    // Big tiles need two cells for each grid, hence twice the level's columns.
    uint8_t attrs[2 * DUNGEON_COLS], tile_attrs[2 * DUNGEON_COLS];
    char chars[2 * DUNGEON_COLS], tile_chars[2 * DUNGEON_COLS];
    for (int slot = 0; slot < TERM_COUNT; ++slot) {
        term *t = map_terminal(slot);
        if (!t) continue;
        int rows, cols;
        panel_size(slot, &rows, &cols);
        // Columns past the level's right edge are left out. An offset at or beyond that edge, such
        // as generate_level_entry sets, gives zero or less and skips the terminal.
        int grids = std::min(cols, level_cols - t->map_col_offset);
        if (grids <= 0) continue;
        int w = use_bigtile ? 2 : 1;
        int top = slot == 0 ? MAP_ROW : 0, left = slot == 0 ? MAP_COL : 0;
        for (int dy = 0; dy < rows; ++dy) {
            int y = t->map_row_offset + dy;
            if (y >= level_rows) break;
            grid_appearance_row(y, t->map_col_offset, grids, looks);
            // Counts cells, not grids: it advances by two for a grid drawn wide.
            int n = 0;
            for (int dx = 0; dx < grids; ++dx) {
                const grid_look &look = looks[dx];
                look_cells cells = cells_of(t, left + dx * w, look.attr, look.ch, look.terrain_attr, look.terrain_ch);
                for (int i = 0; i < cells.count; ++i, ++n) {
                    attrs[n] = cells.attr[i];
                    chars[n] = cells.ch[i];
                    tile_attrs[n] = cells.tile_attr[i];
                    tile_chars[n] = cells.tile_ch[i];
                }
            }
            term_queue_cells(t, left, top + dy, n, attrs, chars, tile_attrs, tile_chars);
        }
    }
}

void move_cursor_to_grid(int y, int x) {
    term *t = term_list[0];
    int sx, sy;
    // When the grid is outside the main panel the cursor stays where it was.
    if (t && grid_cell(0, t, y, x, &sx, &sy)) Term_move_to(sx, sy);
}

struct map_priority {
    uint8_t terrain;
    uint8_t priority;
};

// Which look wins a cell of the reduced map: stairs over doors over veins over floor.
constexpr map_priority map_priority_table[] = {
    {TERRAIN_NOTHING, 2},          {TERRAIN_FLOOR, 5},        {TERRAIN_SECRET_DOOR, 10},
    {TERRAIN_QUARTZ, 11},          {TERRAIN_MAGMA, 12},       {TERRAIN_RUBBLE, 13},
    {TERRAIN_OPEN_DOOR, 15},       {TERRAIN_BROKEN_DOOR, 15}, {TERRAIN_CLOSED_DOOR, 17},
    {TERRAIN_QUARTZ_TREASURE, 19}, {TERRAIN_MAGMA_TREASURE, 19}, {TERRAIN_UP_STAIR, 25},
    {TERRAIN_DOWN_STAIR, 25},
};
static_assert(sizeof(map_priority_table) / sizeof(map_priority_table[0]) == 13);
// Given to any look not in the table, such as a monster's or an object's. It beats doors and
// treasure veins but loses to stairs at 25.
constexpr uint8_t MAP_PRIORITY_OTHER = 20;

static uint8_t look_priority(uint8_t attr, char ch) {
    // Matches by appearance, not by the grid's terrain. If two terrains look the same, the earlier
    // entry decides for both.
    for (const map_priority &p : map_priority_table) {
        const terrain_type &t = terrain_info[p.terrain];
        if (t.x_attr == attr && t.x_char == ch) return p.priority;
    }
    return MAP_PRIORITY_OTHER;
}

void draw_reduced_map(int *row, int *col) {
    term *t = current_term;
    *row = *col = 0;
    if (!t) return;
    int level_rows, level_cols;
    level_size(&level_rows, &level_cols);
    // Two rows and two columns are set aside for the frame. The map is never enlarged past the
    // level's own size.
    int rows = t->height - 2, cols = t->width - 2;
    if (rows > level_rows) rows = level_rows;
    if (cols > level_cols) cols = level_cols;
    if (use_bigtile) cols &= ~1;  // whole two-cell grids inside the frame
    if (rows < 1 || cols < 1) {
        *row = *col = 0;
        return;
    }

    // The special lighting options are switched off so that terrain keeps the plain look
    // look_priority compares with. They are restored at the end, so any new return after this
    // point must restore them too.
    bool granite = op_ptr->opt[OPT_view_granite_lite], special = op_ptr->opt[OPT_view_special_lite];
    op_ptr->opt[OPT_view_granite_lite] = op_ptr->opt[OPT_view_special_lite] = false;

    for (int x = 0; x < cols + 2; ++x) {
        Term_put_cell(x, 0, TERM_WHITE, '-');
        Term_put_cell(x, rows + 1, TERM_WHITE, '-');
    }
    for (int y = 0; y < rows + 2; ++y) {
        Term_put_cell(0, y, TERM_WHITE, '|');
        Term_put_cell(cols + 1, y, TERM_WHITE, '|');
    }
    // The corners come last, since both edge loops have written to them.
    Term_put_cell(0, 0, TERM_WHITE, '+');
    Term_put_cell(cols + 1, 0, TERM_WHITE, '+');
    Term_put_cell(0, rows + 1, TERM_WHITE, '+');
    Term_put_cell(cols + 1, rows + 1, TERM_WHITE, '+');

    static uint8_t best[256][256];
    // Zero means nothing drawn yet. Every priority is above it, so the first grid to reach a cell
    // always gets in. The array is static, so the part in use must be cleared on each call.
    for (int y = 0; y < rows; ++y) std::memset(best[y], 0, static_cast<size_t>(cols));

    // Scales by integer division. With 22 map rows for 66 level rows, rows 0 to 2 share map row 0
    // and row 65 gives 65 * 22 / 66 = 21, the last one. Big tiles round the column down to even,
    // so that two-cell looks never half overlap.
    auto cell_of = [&](int y, int x, int *cy, int *cx) {
        *cy = y * rows / level_rows;
        *cx = x * cols / level_cols;
        if (use_bigtile) *cx &= ~1;
    };

    for (int y = 0; y < level_rows; ++y) {
        for (int x = 0; x < level_cols; ++x) {
            int cy, cx;
            cell_of(y, x, &cy, &cx);
            grid_look look = grid_appearance(y, x);
            uint8_t p = look_priority(look.attr, look.ch);
            // On a tie the grid scanned first, the upper or left one, keeps the cell.
            if (p <= best[cy][cx]) continue;
            best[cy][cx] = p;
            put_look(t, cx + 1, cy + 1, look.attr, look.ch, look.terrain_attr, look.terrain_ch);
        }
    }

    int py, px;
    cell_of(player.py, player.px, &py, &px);
    // Drawn after all the grids and without a priority test, so the player always shows. The added
    // 1 steps over the frame, and the returned position includes it.
    put_look(t, px + 1, py + 1, mr_info[0].x_attr, mr_info[0].x_char, 0, 0);
    *row = py + 1;
    *col = px + 1;

    op_ptr->opt[OPT_view_granite_lite] = granite;
    op_ptr->opt[OPT_view_special_lite] = special;
}

void view_map_command() {
    screen_save();
    prt("お待ち下さい...", 0, 0);
    // Puts the wait message on the screen before Term_clear removes it from the buffer.
    Term_refresh();
    Term_clear();

    int row, col;
    draw_reduced_map(&row, &col);

    const char *prompt = "何かキーを押すとゲームに戻ります";
    int width, height;
    Term_get_size(&width, &height);
    // Centred by byte length. When the map uses the full height, the prompt overwrites part of the
    // bottom frame line.
    put_str(prompt, height - 1, (width - static_cast<int>(std::strlen(prompt))) / 2);
    // Leaves the cursor on the player's cell while waiting for the key.
    Term_move_to(col, row);
    inkey();
    screen_load();
}
