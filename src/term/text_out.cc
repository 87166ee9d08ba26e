// Word-wrapped text output, to the screen at the cursor or to a file in lines of 75 bytes.
#include "term/text_out.h"

#include "foundation/jp_text.h"
#include "term/term.h"

// Sends text through text_out_target, which is the screen writer at first and the file writer
// after text_out_to_file. The screen writer keeps no line of its own: it reads the last word back
// from the terminal's cells, erases it and writes it again on the next row. The file writer
// gathers bytes in file_line across calls and writes them when a line is full or a newline
// arrives, so text without a final newline stays in the buffer.
text_out_fn text_out_target = text_out_screen;
FILE *text_out_stream;
int text_out_width;
int text_out_margin;

void text_out(const char *text) { text_out_colour(TERM_WHITE, text); }

void text_out_colour(uint8_t colour, const char *text) { text_out_target(colour, text); }

static bool printable(unsigned char c) { return (c >= ' ' && c < 0x7F) || (c >= 0xA0 && c <= 0xDF); }

// The column where the row's last word starts, or -1 when the row offers no place to break.
static int find_break_column(int x, int y, bool waiting_dbcs) {
    int split = -1;
    // With "ab cd" on columns 0 to 4 and x at 5, the split goes to 4, then 3, and the blank at 2
    // ends the walk.
    for (int n = x - 1; n >= 0; --n) {
        uint8_t attr;
        char ch;
        if (Term_read_cell(n, y, &attr, &ch) != 0 || ch == ' ') break;
        if (attr & ATTR_DBCS_SECOND) {
            bool first_on_right;
            if (n == x - 1) {
                first_on_right = waiting_dbcs;
            } else {
                uint8_t right_attr;
                char right_ch;
                first_on_right = Term_read_cell(n + 1, y, &right_attr, &right_ch) == 0 &&
                                 (right_attr & ATTR_DBCS_FIRST);
            }
            if (!first_on_right) break;
            continue;
        }
        split = n;
        if (ch == '(') break;
        if (attr & ATTR_DBCS_FIRST) {
            uint8_t trail_attr;
            char pair[2] = {ch, 0};
            Term_read_cell(n + 1, y, &trail_attr, &pair[1]);
            // A pair that cannot begin a line keeps the walk going, so it takes the character
            // before it along.
            if (!cannot_begin_line(pair)) break;
        }
    }
    return split;
}

void text_out_screen(uint8_t colour, const char *text) {
    int width, height;
    Term_get_size(&width, &height);
    int wrap = (text_out_width < 1 || text_out_width >= width) ? width : text_out_width;
    int x, y;
    Term_get_cursor_pos(&x, &y);

    for (const char *s = text; *s;) {
        if (*s == '\n') {
            x = text_out_margin;
            ++y;
            Term_erase_span(x, y, 255);
            ++s;
            continue;
        }
        bool dbcs = is_lead_byte(*s) && s[1];
        char ch = dbcs || printable(static_cast<unsigned char>(*s)) ? *s : ' ';
        bool fits = dbcs ? x < wrap - 2 : x < wrap - 1;

        // Blanks do not wrap: with wrap at 80 one may fill column 79 and further ones are dropped
        // below.
        if (!fits && ch != ' ') {
            int split = -1;
            if ((dbcs ? x < wrap - 1 : x < wrap) && (!dbcs || cannot_begin_line(s)))
                split = find_break_column(x, y, dbcs);
            if (split < 0) split = wrap;
            int moved = x > split ? x - split : 0;
            uint8_t attrs[256];
            char chars[256];
            // Copied before the erase, which clears these same cells. Width is a byte, so 256
            // entries hold any row.
            for (int i = 0; i < moved; ++i) Term_read_cell(split + i, y, &attrs[i], &chars[i]);
            Term_erase_span(split, y, 255);
            ++y;
            Term_erase_span(text_out_margin, y, 255);
            for (int i = 0; i < moved; ++i) Term_put_cell(text_out_margin + i, y, attrs[i], chars[i]);
            x = text_out_margin + moved;
        }

        if (dbcs) {
            Term_put_text_at(x, y, 2, colour, s);
            x += 2;
            s += 2;
        } else {
            if (x < wrap) {
                Term_put_text_at(x, y, 1, colour, &ch);
                ++x;
            }
            ++s;
        }
    }
    Term_move_to(x, y);
}

namespace {

constexpr int FILE_LINE_SIZE = 75;
char file_line[FILE_LINE_SIZE + 1];
int file_pos;
int file_break = -1;
bool file_prev_dbcs;

void write_file_line(int length) {
    if (!text_out_stream) return;
    for (int i = 0; i < text_out_margin; ++i) std::fputc(' ', text_out_stream);
    std::fwrite(file_line, 1, static_cast<size_t>(length), text_out_stream);
    std::fputc('\n', text_out_stream);
}

}  // namespace

void text_out_to_file(FILE *stream) {
    text_out_stream = stream;
    text_out_target = text_out_file_line;
    // Bytes still held for an earlier stream are dropped here, so a newline has to come before the
    // switch if they are to be written.
    file_pos = 0;
    file_break = -1;
    file_prev_dbcs = false;
}

void text_out_file_line(uint8_t colour, const char *text) {
    int limit = FILE_LINE_SIZE - text_out_margin;
    if (limit < 8) limit = 8;  // a margin this wide still leaves room for progress
    for (const char *s = text; *s;) {
        bool dbcs = is_lead_byte(*s) && s[1];
        int clen = dbcs ? 2 : 1;
        bool blank = *s == ' ';
        bool newline = *s == '\n';
        // With limit 75 a blank is stored at 72 but ends the line at 73, where fewer than 3
        // columns are left.
        bool full = file_pos >= limit || newline || (blank && limit - file_pos < 3) || file_pos + clen > limit;
        if (!full) {
            if (blank || dbcs || file_prev_dbcs) file_break = file_pos;
            if (dbcs) {
                file_line[file_pos++] = s[0];
                file_line[file_pos++] = s[1];
            } else {
                file_line[file_pos++] = printable(static_cast<unsigned char>(*s)) ? *s : ' ';
            }
            file_prev_dbcs = dbcs;
            s += clen;
            continue;
        }

        char carry[FILE_LINE_SIZE];
        int carry_len = 0;
        bool waiting_may_move = dbcs ? cannot_begin_line(s) : !blank && !newline;
        int length = file_pos;
        // With a blank at 70 and 75 bytes held, 70 are written and the 4 after the blank are
        // carried over. A break at 0 is not used, as it would write an empty line and carry
        // everything.
        if (file_break > 0 && waiting_may_move) {
            int from = file_line[file_break] == ' ' ? file_break + 1 : file_break;
            for (int i = from; i < file_pos; ++i) carry[carry_len++] = file_line[i];
            length = file_break;
        }
        write_file_line(length);
        for (int i = 0; i < carry_len; ++i) file_line[i] = carry[i];
        file_pos = carry_len;
        file_break = -1;
        file_prev_dbcs = false;
        // The line end uses up a waiting blank or newline; another character is tried again on the
        // new line.
        if (blank || newline) ++s;
    }
}
