// The virtual terminal: screen images, dirty ranges, the key queue and the front end's hooks.
#pragma once

#include <cstdint>

// Attribute byte of a cell.
constexpr uint8_t ATTR_COLOUR_MASK = 0x0F;
constexpr uint8_t ATTR_DBCS_FIRST = 0x10;
constexpr uint8_t ATTR_DBCS_SECOND = 0x20;
constexpr uint8_t ATTR_PICTURE = 0x80;
constexpr uint8_t WIDE_FILLER = 255;  // attribute and character of a wide picture's right half

enum : uint8_t {
    TERM_DARK = 0,
    TERM_WHITE = 1,
    TERM_SLATE = 2,
    TERM_ORANGE = 3,
    TERM_RED = 4,
    TERM_GREEN = 5,
    TERM_BLUE = 6,
    TERM_UMBER = 7,
    TERM_L_DARK = 8,
    TERM_L_WHITE = 9,
    TERM_VIOLET = 10,
    TERM_YELLOW = 11,
    TERM_L_RED = 12,
    TERM_L_GREEN = 13,
    TERM_L_BLUE = 14,
    TERM_L_UMBER = 15,
};

constexpr int COLOUR_COUNT = 16;
constexpr char COLOUR_LETTERS[] = "dwsorgbuDWvyRGBU";
static_assert(sizeof(COLOUR_LETTERS) == COLOUR_COUNT + 1);
const char *colour_english_name(int colour);  // "Icky" outside 0-15

// 256 entries of (front end's byte, red, green, blue).
extern uint8_t colour_table[256][4];

enum term_action : int {
    TERM_ACT_EVENT = 1,
    TERM_ACT_FLUSH = 2,
    TERM_ACT_CLEAR = 3,
    TERM_ACT_SHAPE = 4,
    TERM_ACT_ROW = 5,
    TERM_ACT_FRESH = 6,
    TERM_ACT_NOISE = 7,
    TERM_ACT_SOUND = 8,
    TERM_ACT_BORED = 9,
    TERM_ACT_REACT = 10,
    TERM_ACT_LEVEL = 12,
    TERM_ACT_DELAY = 13,
};

struct term_image {
    bool cursor_off_edge;
    bool cursor_visible;
    uint8_t cursor_x, cursor_y;
    uint8_t **attrs;
    uint8_t **chars;
    uint8_t **tile_attrs;
    uint8_t **tile_chars;
    uint8_t *attr_block;  // the grids as single blocks, rows addressed through the tables above
    uint8_t *char_block;
    uint8_t *tile_attr_block;
    uint8_t *tile_char_block;
};

struct term {
    void *owner_data;
    uint8_t spare_flag_1, spare_flag_2;
    bool active;
    bool mapped;
    bool total_erase;
    bool fixed_shape;
    bool keep_corner_blank;
    bool drawn_cursor;
    bool all_pictures;
    bool high_bit_pictures;
    bool text_for_blank;
    uint8_t spare_flag_3;
    bool no_idle_action;
    bool no_row_action;
    uint8_t blank_attr;
    char blank_char;

    uint8_t *key_queue;
    uint16_t key_head, key_tail, key_spare, key_size;

    uint8_t width, height;
    uint8_t dirty_top, dirty_bottom;
    uint8_t *dirty_left;
    uint8_t *dirty_right;

    uint8_t map_col_offset, map_row_offset;
    uint8_t spare_byte_1, spare_byte_2;

    term_image *shown;
    term_image *wanted;
    term_image *spare;
    term_image *saved;

    void (*on_open)(term *t);
    void (*on_close)(term *t);
    int (*on_user)(int n);
    int (*on_action)(int code, int value);
    int (*on_cursor)(int x, int y);
    int (*on_wide_cursor)(int x, int y);
    int (*on_wipe)(int x, int y, int n);
    int (*on_text)(int x, int y, int n, uint8_t colour, const char *bytes);
    int (*on_picture)(int x, int y, int n, const uint8_t *attrs, const char *chars, const uint8_t *tile_attrs,
                      const char *tile_chars);
};

constexpr int TERM_COUNT = 8;
extern term *term_list[TERM_COUNT];
extern term *current_term;  // the terminal every operation below acts on

int term_open(term *t, int width, int height, int key_queue_size);
int term_close(term *t);
int Term_make_current(term *t);
int Term_user_action(int n);
int Term_action(int code, int value);
// Told of every ask that may bring keys (an event, an idle moment, a delay) and of the keys that
// reached the queue during it, none for most; a recorder of games installs it.
using term_answer_fn = void (*)(int code, const char *keys, int n);
extern term_answer_fn term_answer_hook;

void term_queue_cell(term *t, int x, int y, uint8_t attr, char ch, uint8_t tile_attr, char tile_char);
void term_queue_text(term *t, int x, int y, int n, uint8_t attr, const char *bytes);
// term_queue_cell on the n cells from (x, y) rightwards, with the row's dirty range widened once.
void term_queue_cells(term *t, int x, int y, int n, const uint8_t *attrs, const char *chars,
                      const uint8_t *tile_attrs, const char *tile_chars);

int Term_move_to(int x, int y);
int Term_put_cell(int x, int y, uint8_t attr, char ch);
int Term_add_char(uint8_t attr, char ch);
int Term_add_text(int n, uint8_t attr, const char *text);
int Term_put_char_at(int x, int y, uint8_t attr, char ch);
int Term_put_text_at(int x, int y, int n, uint8_t attr, const char *text);
int Term_erase_span(int x, int y, int n);
int Term_clear();
int Term_redraw_all();
int Term_redraw_area(int x1, int y1, int x2, int y2);
int Term_refresh();

int Term_set_cursor_visible(bool visible);
int Term_get_cursor_visible(bool *visible);
int Term_get_size(int *width, int *height);
int Term_get_cursor_pos(int *x, int *y);
int Term_read_cell(int x, int y, uint8_t *attr, char *ch);

int Term_flush_keys();
int Term_key_add(int key);
int Term_key_push_front(int key);
int Term_get_key(char *key, bool wait, bool take);

int Term_save_screen();
int Term_restore_screen();
int Term_swap_screen();
int Term_change_size(int width, int height);
