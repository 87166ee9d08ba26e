// Screen helpers, the nested screen save, and the prompts of the top row with the line editor.
#include "term/prompt.h"

#include <cstring>

#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/term.h"
#include "term/text_out.h"

// Provides the screen helpers, the nested screen save and the top-row prompts over the current
// terminal. Callers name the row before the column while the terminal takes the column first, so
// the helpers swap them. The prompts flush a pending message, draw on row 0 and blank it
// afterwards. ask_string leaves the cursor behind its prompt, and edit_line takes that position as
// the start of its field.
int16_t screen_save_depth;
int16_t screen_overlay_depth;

void screen_save() {
    message_flush();
    // The terminal keeps a single saved image, so a nested save must not copy again: it would
    // replace the outer screen with the inner one.
    if (screen_save_depth == 0) Term_save_screen();
    ++screen_save_depth;
    ++screen_overlay_depth;
}

void screen_load() {
    message_flush();
    if (screen_save_depth <= 0) return;  // unmatched: nothing was saved
    if (--screen_save_depth == 0) Term_restore_screen();
    if (screen_overlay_depth > 0) --screen_overlay_depth;
}

void term_state_reset() {
    screen_save_depth = 0;
    screen_overlay_depth = 0;
    text_out_to_file(nullptr);
    text_out_target = text_out_screen;
    text_out_width = text_out_margin = 0;
}

void move_cursor_to(int row, int column) { Term_move_to(column, row); }

void c_put_str(uint8_t colour, const char *text, int row, int column) {
    Term_put_text_at(column, row, -1, colour, text);
}

void put_str(const char *text, int row, int column) { c_put_str(TERM_WHITE, text, row, column); }

void c_prt(uint8_t colour, const char *text, int row, int column) {
    // 255 is the widest terminal term_open accepts, so the erase reaches the end of the row from
    // any column.
    Term_erase_span(column, row, 255);
    Term_add_text(-1, colour, text);
}

void prt(const char *text, int row, int column) { c_prt(TERM_WHITE, text, row, column); }

void clear_from(int row) {
    int w, h;
    Term_get_size(&w, &h);
    for (int y = row; y < h; ++y) Term_erase_span(0, y, 255);
}

void pause_line(int row) {
    prt("", row, 0);
    put_str("[ 何かキーを押して下さい ]", row, 26);
    inkey();
    prt("", row, 0);
}

bool ask_yes_no(const char *prompt) {
    message_flush();
    char cut[71] = "";
    size_t end = 0;
    append_chars(cut, sizeof(cut), &end, prompt, 70);  // whole characters only
    char line[78];
    // At most 70 bytes of prompt, 6 of "[y/n] " and the terminator make 77, within the 78 of line.
    format_into(line, sizeof(line), "%s[y/n] ", cut);
    prt(line, 0, 0);
    char key;
    for (;;) {
        key = inkey();
        // With quick_messages on, the first key ends the question, and anything but y or Y means
        // no.
        if (op_ptr->opt[OPT_quick_messages]) break;
        if (key == ESCAPE || key == 'y' || key == 'Y' || key == 'n' || key == 'N') break;
        bell("無効なキーです！");
    }
    prt("", 0, 0);
    return key == 'y' || key == 'Y';
}

bool ask_string(const char *prompt, char *buffer, size_t length) {
    message_flush();
    prt(prompt, 0, 0);
    bool ok = edit_line(buffer, length);
    prt("", 0, 0);
    return ok;
}

// The start of the character that ends just before byte end.
static size_t previous_char_start(const char *text, size_t end) {
    // Walks from the front because a trail byte can have the value of a lead byte, so looking back
    // one byte is ambiguous. For "A" and a double-byte character, end 3 gives starts 0, then 1.
    // End 0 gives 0.
    size_t start = 0;
    for (size_t i = 0; i < end;) {
        start = i;
        i += (is_lead_byte(text[i]) && i + 1 < end) ? 2 : 1;
    }
    return start;
}

bool edit_line(char *buffer, size_t length) {
    int x, y;
    Term_get_cursor_pos(&x, &y);
    if (x < 0 || x > 79) x = 0;
    // Keeps the field within 80 columns: at x 70 a length of 20 becomes 10, which is 9 bytes and
    // the terminator.
    if (x + static_cast<int>(length) > 80) length = static_cast<size_t>(80 - x);
    if (length == 0) return false;
    size_t len = std::strlen(buffer);
    if (len > length - 1) {
        len = length - 1;
        // Scanning one byte past the cut shows whether it splits a character. With length 5 and
        // "A" plus two double-byte characters, len is 4, the last start is 3, and len drops to 3.
        if (len > 0 && previous_char_start(buffer, len + 1) == len - 1 && is_lead_byte(buffer[len - 1])) --len;
        buffer[len] = '\0';  // never a lead byte without its trail byte
    }

    Term_erase_span(x, y, static_cast<int>(length));
    Term_put_text_at(x, y, -1, TERM_YELLOW, buffer);

    // Typing starts at 0, so the first character replaces the offered text, while Return at once
    // accepts it.
    size_t k = 0;
    for (;;) {
        Term_move_to(x + static_cast<int>(k), y);
        char key = inkey();
        unsigned char u = static_cast<unsigned char>(key);
        if (key == ESCAPE) {
            buffer[0] = '\0';
            return false;
        }
        if (key == '\n' || key == '\r') return true;
        if (key == 0x7F || key == '\b') {
            if (k > 0) k = previous_char_start(buffer, k);
        } else if (is_lead_byte(key)) {
            // A trail byte can equal an ordinary key such as a backslash, so it is read raw. It is
            // read even when the field is full; otherwise it would count as the next key.
            raw_key_mode = true;
            char trail = inkey();
            if (k + 2 < length) {
                buffer[k++] = key;
                buffer[k++] = trail;
            } else {
                bell("不当な編集キー!");
            }
        } else if (k + 1 < length && ((u >= ' ' && u < 0x7F) || (u >= 0xA0 && u <= 0xDF))) {
            buffer[k++] = key;
        } else {
            bell("不当な編集キー!");
        }
        buffer[k] = '\0';
        Term_erase_span(x, y, static_cast<int>(length));
        Term_put_text_at(x, y, -1, TERM_WHITE, buffer);
    }
}

