// Stand-ins for the message line, prompts and the key reader, over the terminal alone.
#include "term/message_seam.h"

#include "foundation/strings.h"
#include "term/term.h"

// Runs the message line, the yes/no and text prompts and a nested screen save straight on terminal
// calls. message_on_line and message_col record whether row 0 holds an unread message and where
// its "-続く-" goes; msg_print sets them and message_flush clears them. The prompts and the screen
// save and load call message_flush first, so an unread message is acknowledged before row 0 is
// reused or the screen is copied.
static bool message_on_line = false;
static int message_col = 0;

// Gives 0 when Term_get_key ends without a key, so loops over it have to take 0 as no answer.
char inkey() {
    char key = 0;
    Term_refresh();
    Term_get_key(&key, true, true);
    return key;
}

// Discards keys typed ahead.
void flush() { Term_flush_keys(); }

void prt(const char *text, int row, int col) {
    Term_erase_span(col, row, 255);
    Term_add_text(-1, TERM_WHITE, text);
}

void put_str(const char *text, int row, int col) { Term_put_text_at(col, row, -1, TERM_WHITE, text); }

void c_put_str(uint8_t colour, const char *text, int row, int col) { Term_put_text_at(col, row, -1, colour, text); }

void message_flush() {
    if (!message_on_line) return;
    Term_put_text_at(message_col, 0, -1, TERM_L_BLUE, "-続く-");
    inkey();
    Term_erase_span(0, 0, 255);
    message_on_line = false;
    message_col = 0;
}

// Shows one message on the top line, asking for a key first when one is already there.
void msg_print(const char *text) {
    if (message_on_line) message_flush();
    if (!text || !*text) return;
    prt(text, 0, 0);
    message_on_line = true;
    int len = 0;
    while (text[len]) ++len;
    // Leaves one blank column after the text, counted in bytes: 10 bytes put the prompt at column
    // 11, and from 71 bytes on it stays at 72.
    message_col = len + 1 > 72 ? 72 : len + 1;
}

bool ask_yes_no(const char *prompt) {
    message_flush();
    char line[80];
    size_t n = copy_bounded(line, prompt, 71);
    copy_bounded(line + n, "[y/n] ", sizeof(line) - n);
    prt(line, 0, 0);
    char key;
    do {
        key = inkey();
    } while (key != '\033' && key != 'y' && key != 'Y' && key != 'n' && key != 'N');
    Term_erase_span(0, 0, 255);
    return key == 'y' || key == 'Y';
}

// Reads a line of single-byte text after the prompt; false on Escape.
bool ask_string(const char *prompt, char *buffer, size_t length) {
    message_flush();
    prt(prompt, 0, 0);
    int x, y;
    Term_get_cursor_pos(&x, &y);
    // The buffer's old text is the starting value. It is cut to length - 1 bytes, so length has to
    // be at least 1.
    size_t n = 0;
    while (buffer[n] && n + 1 < length) ++n;
    buffer[n] = '\0';
    bool ok = false;
    for (;;) {
        Term_erase_span(x, 0, 255);
        Term_add_text(-1, TERM_WHITE, buffer);
        char key = inkey();
        // Escape leaves the text edited so far in the buffer; only the result tells the caller to
        // ignore it.
        if (key == '\033') break;
        if (key == '\r' || key == '\n') {
            ok = true;
            break;
        }
        if ((key == '\b' || key == 0x7F) && n > 0) {
            buffer[--n] = '\0';
        } else if (static_cast<unsigned char>(key) >= ' ' && key != 0x7F && n + 1 < length) {
            buffer[n++] = key;
            buffer[n] = '\0';
        }
    }
    Term_erase_span(0, 0, 255);
    return ok;
}

static int save_depth = 0;

void screen_save() {
    message_flush();
    // Only the outermost save copies the screen, and only its matching load restores it.
    if (save_depth++ == 0) Term_save_screen();
}

void screen_load() {
    message_flush();
    if (save_depth > 0 && --save_depth == 0) Term_restore_screen();
}

// Plays nothing yet.
void sound(int type) {}
