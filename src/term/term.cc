// The terminal records: opening and closing, the current terminal, actions, cursor state, the key queue,
// and the saved, spare and resized images.
#include "term/term.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/memory.h"
#include "term/cells.h"

// Owns the terminal records and works on the current one. Each term has a shown and a wanted
// image, plus a saved and a spare one made on first use, all of the same size. A term has to go
// through term_open and then Term_make_current before the other Term_ calls, which use
// current_term without a null test. Requests reach the front end through on_action, and keys come
// back through Term_key_add into a ring that Term_get_key reads.
term *term_list[TERM_COUNT];
term *current_term;

// Each of the four grids is one block plus a table of row pointers, so a whole image can be copied
// with memcpy while cells are still reached as attrs[y][x]. With width 80, row 2 starts at byte
// 160.
static term_image *image_new(int width, int height) {
    term_image *image = alloc_array<term_image>(1);
    size_t size = static_cast<size_t>(width) * height;
    // The two lists pair up by position: grid n of tables is the block that grid n of rows points
    // into.
    uint8_t **tables[] = {&image->attr_block, &image->char_block, &image->tile_attr_block, &image->tile_char_block};
    uint8_t ***rows[] = {&image->attrs, &image->chars, &image->tile_attrs, &image->tile_chars};
    for (int grid = 0; grid < 4; ++grid) {
        *tables[grid] = alloc_array<uint8_t>(size);
        *rows[grid] = alloc_array<uint8_t *>(height);
        for (int y = 0; y < height; ++y) (*rows[grid])[y] = *tables[grid] + static_cast<size_t>(y) * width;
    }
    return image;
}

// Null is accepted because the saved and spare images may never have been made.
static term_image *image_free(term_image *image) {
    if (!image) return nullptr;
    for (uint8_t *block : {image->attr_block, image->char_block, image->tile_attr_block, image->tile_char_block})
        free_block(block);
    for (uint8_t **rows : {image->attrs, image->chars, image->tile_attrs, image->tile_chars}) free_block(rows);
    return static_cast<term_image *>(free_block(image));
}

static void copy_cursor(term_image *to, const term_image *from) {
    to->cursor_off_edge = from->cursor_off_edge;
    to->cursor_visible = from->cursor_visible;
    to->cursor_x = from->cursor_x;
    to->cursor_y = from->cursor_y;
}

// Both images need the same width and height, size being their product. Row pointers are not
// copied, as each image's rows point into its own blocks.
static void image_copy(term_image *to, const term_image *from, size_t size) {
    copy_cursor(to, from);
    std::memcpy(to->attr_block, from->attr_block, size);
    std::memcpy(to->char_block, from->char_block, size);
    std::memcpy(to->tile_attr_block, from->tile_attr_block, size);
    std::memcpy(to->tile_char_block, from->tile_char_block, size);
}

// A new image of the new size holding the top-left part of the old one; the old one is freed.
static term_image *image_resize(term_image *old, int old_width, int old_height, int width, int height) {
    // An image that was never made stays unmade after a resize.
    if (!old) return nullptr;
    term_image *image = image_new(width, height);
    // From 80x24 to 100x20 this copies 80 columns of 20 rows; columns 80 to 99 keep what
    // alloc_array gave them.
    int copy_width = std::min(old_width, width);
    for (int y = 0; y < std::min(old_height, height); ++y) {
        std::memcpy(image->attrs[y], old->attrs[y], copy_width);
        std::memcpy(image->chars[y], old->chars[y], copy_width);
        std::memcpy(image->tile_attrs[y], old->tile_attrs[y], copy_width);
        std::memcpy(image->tile_chars[y], old->tile_chars[y], copy_width);
    }
    copy_cursor(image, old);
    // The coordinates are kept and only the flag tells that they lie outside the new size, as with
    // a cursor at column 79 and a new width of 60.
    if (image->cursor_x >= width || image->cursor_y >= height) image->cursor_off_edge = true;
    image_free(old);
    return image;
}

// The limits match the field types: width and height go into uint8_t and the queue size into
// uint16_t, so 256 columns would be stored as 0. A refused size leaves t untouched. On success the
// old contents are overwritten without being freed, so t should be new or closed.
int term_open(term *t, int width, int height, int key_queue_size) {
    if (width < 1 || width > 255 || height < 1 || height > 255 || key_queue_size < 1 || key_queue_size > 0xFFFF)
        return -1;
    *t = term{};
    t->key_queue = alloc_array<uint8_t>(key_queue_size);
    t->key_size = static_cast<uint16_t>(key_queue_size);
    t->width = static_cast<uint8_t>(width);
    t->height = static_cast<uint8_t>(height);
    t->dirty_left = alloc_array<uint8_t>(height);
    t->dirty_right = alloc_array<uint8_t>(height);
    t->shown = image_new(width, height);
    t->wanted = image_new(width, height);
    mark_all_dirty(t);
    t->total_erase = true;
    t->blank_attr = TERM_DARK;
    t->blank_char = ' ';
    return 0;
}

int term_close(term *t) {
    // on_close runs only for a term that Term_make_current has activated, and before the images
    // are freed.
    if (t->active) {
        if (t->on_close) t->on_close(t);
        t->active = false;
        t->mapped = false;
    }
    t->shown = image_free(t->shown);
    t->wanted = image_free(t->wanted);
    t->spare = image_free(t->spare);
    t->saved = image_free(t->saved);
    t->dirty_left = static_cast<uint8_t *>(free_block(t->dirty_left));
    t->dirty_right = static_cast<uint8_t *>(free_block(t->dirty_right));
    t->key_queue = static_cast<uint8_t *>(free_block(t->key_queue));
    if (current_term == t) current_term = nullptr;  // its images are gone
    return 0;
}

// Gives 1 without any action when t is already current. t is dereferenced, so it must not be null.
int Term_make_current(term *t) {
    if (current_term == t) return 1;
    // Term_action goes to current_term, so the old terminal has to be told before the switch and
    // the new one after it.
    if (current_term) Term_action(TERM_ACT_LEVEL, 0);
    if (!t->active) {
        if (t->on_open) t->on_open(t);
        t->active = true;
        t->mapped = true;
    }
    current_term = t;
    Term_action(TERM_ACT_LEVEL, 1);
    return 0;
}

int Term_user_action(int n) { return current_term->on_user ? current_term->on_user(n) : -1; }

term_answer_fn term_answer_hook;

// The keys the front end adds during an ask, for the answer hook; a flush of the queue drops them.
static char answer_keys[256];
static int answer_count = -1;  // -1 when no ask is being answered

// The asks that may bring keys are told to the answer hook with the keys they brought.
int Term_action(int code, int value) {
    term *t = current_term;
    if (!t->on_action) return -1;
    // An ask raised while another is being answered goes straight to on_action, and its keys count
    // towards the outer one.
    bool ask = term_answer_hook && answer_count < 0 &&
               (code == TERM_ACT_EVENT || code == TERM_ACT_BORED || code == TERM_ACT_DELAY);
    if (!ask) return t->on_action(code, value);
    answer_count = 0;
    int result = t->on_action(code, value);
    int n = answer_count;
    // Recording ends before the hook runs, so keys added from inside the hook do not join this
    // answer.
    answer_count = -1;
    term_answer_hook(code, answer_keys, n);
    return result;
}

int Term_set_cursor_visible(bool visible) {
    term_image *image = current_term->wanted;
    if (image->cursor_visible == visible) return 1;
    image->cursor_visible = visible;
    return 0;
}

int Term_get_cursor_visible(bool *visible) {
    *visible = current_term->wanted->cursor_visible;
    return 0;
}

int Term_get_size(int *width, int *height) {
    *width = current_term->width;
    *height = current_term->height;
    return 0;
}

int Term_get_cursor_pos(int *x, int *y) {
    const term_image *image = current_term->wanted;
    *x = image->cursor_x;
    *y = image->cursor_y;
    // Returns 1 while the cursor is off the edge; x and y are filled in either way.
    return image->cursor_off_edge;
}

int Term_flush_keys() {
    // The front end flushes first, so keys it still delivers while doing so are dropped with the
    // rest.
    Term_action(TERM_ACT_FLUSH, 0);
    current_term->key_head = current_term->key_tail = 0;
    // Back to 0 and not -1, because the ask is still running and later keys belong to its answer.
    if (answer_count > 0) answer_count = 0;
    return 0;
}

// key_head is the next slot to write and key_tail the next to read; equal means empty. The ring
// therefore holds key_size - 1 keys: with size 4, the fourth waiting key brings head onto tail and
// the result is 1. Key 0 is refused because Term_get_key uses 0 for no key.
int Term_key_add(int key) {
    term *t = current_term;
    if (key == 0) return -1;
    if (answer_count >= 0 && answer_count < static_cast<int>(sizeof(answer_keys))) answer_keys[answer_count++] = static_cast<char>(key);
    t->key_queue[t->key_head] = static_cast<uint8_t>(key);
    if (++t->key_head == t->key_size) t->key_head = 0;
    return t->key_head == t->key_tail;  // overflow: every waiting key is lost
}

// Steps the tail back and stores the key there, so it is the next one read. A tail of 0 wraps to
// key_size - 1, and a full ring is lost as in Term_key_add.
int Term_key_push_front(int key) {
    term *t = current_term;
    if (key == 0) return -1;
    t->key_tail = t->key_tail == 0 ? t->key_size - 1 : t->key_tail - 1;
    t->key_queue[t->key_tail] = static_cast<uint8_t>(key);
    return t->key_head == t->key_tail;
}

// Returns 0 with a key, or 1 with the key set to 0. Without take the key stays in the queue, so
// the call only peeks.
int Term_get_key(char *key, bool wait, bool take) {
    term *t = current_term;
    *key = 0;
    // The idle action runs even when keys are waiting, and keys it brings in can satisfy the wait
    // below.
    if (!t->no_idle_action) Term_action(TERM_ACT_BORED, 0);
    if (wait) {
        while (t->key_head == t->key_tail)
            if (Term_action(TERM_ACT_EVENT, 1) != 0) break;  // a front end that cannot wait would spin forever
    } else if (t->key_head == t->key_tail) {
        Term_action(TERM_ACT_EVENT, 0);
    }
    if (t->key_head == t->key_tail) return 1;
    *key = static_cast<char>(t->key_queue[t->key_tail]);
    if (take && ++t->key_tail == t->key_size) t->key_tail = 0;
    return 0;
}

// There is one saved image per terminal, so a second save overwrites the first; nesting has to be
// counted by the caller.
int Term_save_screen() {
    term *t = current_term;
    if (!t->saved) t->saved = image_new(t->width, t->height);
    image_copy(t->saved, t->wanted, static_cast<size_t>(t->width) * t->height);
    return 0;
}

int Term_restore_screen() {
    term *t = current_term;
    if (!t->saved) t->saved = image_new(t->width, t->height);
    image_copy(t->wanted, t->saved, static_cast<size_t>(t->width) * t->height);
    // shown still describes the screen before the restore, so every row has to be compared again.
    mark_all_dirty(t);
    return 0;
}

int Term_swap_screen() {
    term *t = current_term;
    if (!t->spare) t->spare = image_new(t->width, t->height);
    // Only the pointers change places, so a second call brings the first image back, with its
    // cursor.
    std::swap(t->wanted, t->spare);
    mark_all_dirty(t);
    return 0;
}

// Returns -1 for a fixed shape or a bad size, 1 when nothing changes and 0 after a resize.
int Term_change_size(int width, int height) {
    term *t = current_term;
    if (t->fixed_shape || width < 1 || height < 1 || width > 255 || height > 255) return -1;
    if (width == t->width && height == t->height) return 1;
    // The images are rebuilt from the old size, so it is kept here and the term's fields change
    // only afterwards.
    int old_width = t->width, old_height = t->height;
    free_block(t->dirty_left);
    free_block(t->dirty_right);
    t->dirty_left = alloc_array<uint8_t>(height);
    t->dirty_right = alloc_array<uint8_t>(height);
    for (term_image **image : {&t->shown, &t->wanted, &t->saved, &t->spare})
        *image = image_resize(*image, old_width, old_height, width, height);
    t->width = static_cast<uint8_t>(width);
    t->height = static_cast<uint8_t>(height);
    t->total_erase = true;
    // The new dirty arrays have no bounds carried over from the old ones; this has to follow the
    // new width and height.
    mark_all_dirty(t);
    return 0;
}
