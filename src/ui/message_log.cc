// The message log viewer: pages through the log, newest at the bottom, with an offset, a highlight and a search.
#include "ui/message_log.h"

#include <cstring>

#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

// Shows the message log until Escape, redrawing the whole screen before each key is read.
// show_message_log holds the state: top is the age of the newest message on screen (0 is the
// latest), offset the sideways shift in bytes, and highlight the text to mark. Keys only change
// these values, and draw_log turns them into a picture on the next pass. The screen underneath is
// saved before the first draw and restored after the loop.
constexpr size_t FIND_BYTES = 80;

// The part of text shown from byte offset on, starting on a whole character.
const char *shifted(const char *text, int offset) {
    // The walk goes one whole character at a time, so an offset inside a character moves on to the
    // next one: if a character covers bytes 2-4, offset 3 starts at byte 5. An offset past the end
    // stops at the terminator and gives an empty string, so the row stays blank.
    size_t at = 0;
    while (text[at] && at < static_cast<size_t>(offset)) at += char_length(text + at);
    return text + at;
}

void draw_log(int top, int offset, const char *highlight, int width, int height) {
    int total = messages_count();
    // Four rows are kept free of messages: the title, a blank row on each side of the list and the
    // key help. With height 24, lines is 20 and messages fill rows 21 up to 2.
    int lines = height - 4;
    Term_clear();
    int shown = 0;
    for (; shown < lines && top + shown < total; ++shown) {
        int age = top + shown;
        int row = lines + 1 - shown;
        const char *text = shifted(message_text(age), offset);
        int length = static_cast<int>(std::strlen(text));
        if (length > width) length = width;
        Term_put_text_at(0, row, length, message_colour_of(message_kind(age)), text);
        // An empty highlight must be skipped: its length is 0, so the search below would not move
        // forward.
        if (!highlight[0]) continue;
        size_t part = std::strlen(highlight);
        for (const char *at = find_text(text, highlight); at; at = find_text(at + part, highlight)) {
            int column = static_cast<int>(at - text);
            if (column >= length) break;
            int n = static_cast<int>(part);
            // A match that runs over the visible part is cut to it: with length 80, a 6-byte match
            // at column 77 paints 3 bytes.
            if (column + n > length) n = length - column;
            Term_put_text_at(column, row, n, TERM_YELLOW, at);
        }
    }
    char title[120];
    format_into(title, sizeof(title), "以前のメッセージ %d-%d 全部で(%d) オフセット(%d)", top, top + shown - 1, total,
                offset);
    prt(title, 0, 0);
    prt("[ 'p' で更に古いもの, 'n' で更に新しいもの, '/' で検索, ESC で中断 ]", height - 1, 0);
}

}  // namespace

void show_message_log() {
    int width, height;
    Term_get_size(&width, &height);
    int total = messages_count();
    int top = 0, offset = 0;
    char highlight[FIND_BYTES] = "";
    screen_save();
    for (;;) {
        draw_log(top, offset, highlight, width, height);
        char key = inkey();
        if (key == ESCAPE) break;
        // The old position is kept so that a key that moved nothing can be told apart after the
        // switch.
        int old_top = top, old_offset = offset;
        bool asked = false;
        switch (key) {
            case '4':
                // Half a screen to the left, stopping at 0: with width 80, offset 100 becomes 60
                // and offset 40 becomes 0.
                offset = offset > width / 2 ? offset - width / 2 : 0;
                break;
            case '6':
                offset += width / 2;
                break;
            case '=': {
                asked = true;
                char wanted[FIND_BYTES];
                // The prompt edits a copy that starts as the current highlight, so cancelling
                // leaves the highlight as it was.
                std::memcpy(wanted, highlight, sizeof(wanted));
                if (ask_string("強調: ", wanted, sizeof(wanted))) std::memcpy(highlight, wanted, sizeof(highlight));
                break;
            }
            case '/': {
                asked = true;
                char wanted[FIND_BYTES] = "";
                if (!ask_string("検索: ", wanted, sizeof(wanted)) || !wanted[0]) break;
                std::memcpy(highlight, wanted, sizeof(highlight));
                // Starts one message older than top, so repeating the same search steps on to the
                // next older match. When nothing matches, top stays but the new text is still
                // highlighted.
                for (int age = top + 1; age < total; ++age) {
                    if (find_text(message_text(age), wanted)) {
                        top = age;
                        break;
                    }
                }
                break;
            }
            case 'p':
            case KTRL('P'):
            case ' ':
                // Moves only if a message exists at the new top: with 25 messages, top goes from 0
                // to 20, and a further press leaves it there and rings the bell.
                if (top + 20 < total) top += 20;
                break;
            case '+':
                if (top + 10 < total) top += 10;
                break;
            case '8':
            case '\n':
            case '\r':
                if (top + 1 < total) top += 1;
                break;
            case 'n':
            case KTRL('N'):
                top = top > 20 ? top - 20 : 0;
                break;
            case '-':
                top = top > 10 ? top - 10 : 0;
                break;
            case '2':
                top = top > 1 ? top - 1 : 0;
                break;
            default:
                break;
        }
        // Prompts count as handled even when cancelled or without a match, so the bell is left for
        // keys that had no effect.
        if (!asked && top == old_top && offset == old_offset) bell(nullptr);
    }
    screen_load();
}
