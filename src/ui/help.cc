// The text viewer of help files, spoiler files and generated listings: links, anchors, searching and paging.
#include "ui/help.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

// Pages through a text file on the terminal and follows the links it contains. show_text_file
// opens the file, reads it once in prescan to count lines and collect links and the anchor,
// reopens it, then loops between drawing a page and acting on a key. All state sits in one viewer,
// passed by reference; lines are read strictly forwards, so going back means reopening. Following
// a link calls show_text_file recursively, and a false result from '?' unwinds through all the
// nested viewers to do_cmd_help, which shows the index again.
constexpr char GAME_TITLE[] = "日本語版 Velmire";
constexpr char GAME_VERSION[] = "3.0.6-J1.4.3";
constexpr char SPECIAL_PREFIX[] = "***** ";
// The terminating NUL is not counted, so the length is 6 and the text after the prefix starts at
// line + 6.
constexpr size_t SPECIAL_PREFIX_LENGTH = sizeof(SPECIAL_PREFIX) - 1;
constexpr size_t LINE_BYTES = 1024;
constexpr size_t LINK_BYTES = 32;    // a target of at most 31 bytes
constexpr size_t SEARCH_BYTES = 80;  // a search or highlight text of at most 79 bytes
constexpr int MENU_LINKS = 26;
constexpr int NUMBER_LINKS = 10;

struct viewer {
    // Kept after opening because reopen needs it to start the file over.
    char path[LINE_BYTES];
    char caption[LINE_BYTES];
    char anchor[LINE_BYTES];
    FILE *file;
    int next;  // ordinary lines already read from the file
    // Counts ordinary lines only; lines with the special prefix are neither shown nor numbered.
    int total;
    bool case_sensitive;
    // Set once any link is found; letters and digits are then tried as links before they act as
    // commands.
    bool menu;
    char search[SEARCH_BYTES];  // pending until a shown line holds it
    int search_back;            // the top line to return to when it is not found
    char highlight[SEARCH_BYTES];
    char menu_links[MENU_LINKS][LINK_BYTES];
    char number_links[NUMBER_LINKS][LINK_BYTES];
};

bool is_special(const char *line) { return std::strncmp(line, SPECIAL_PREFIX, SPECIAL_PREFIX_LENGTH) == 0; }

void copy_text(char *out, size_t size, const char *text) {
    size_t end = 0;
    out[0] = '\0';
    append_chars(out, size, &end, text, std::strlen(text));
}

// Names typed at the prompt or written in link lines stay inside the help and spoiler directories.
bool is_help_file_name(const char *name) { return is_plain_file_name(name) && !std::strchr(name, '\\'); }

// Reads the link tables and the total; the start line moves to the requested anchor when the file has it.
void prescan(viewer &v, int *start) {
    char line[LINE_BYTES];
    while (read_text_line(v.file, line, sizeof(line)) == 0) {
        if (!is_special(line)) {
            ++v.total;
            continue;
        }
        const char *rest = line + SPECIAL_PREFIX_LENGTH;
        // For "***** [b] foo.txt" the key is 'b', so "foo.txt", which starts at rest + 4, goes to
        // menu_links[1]. A repeated key overwrites the earlier target.
        if (rest[0] == '[' && rest[2] == ']' && rest[3] == ' ') {
            char key = rest[1];
            if (key >= 'a' && key <= 'z') {
                copy_text(v.menu_links[key - 'a'], LINK_BYTES, rest + 4);
                v.menu = true;
            } else if (key >= '0' && key <= '9') {
                copy_text(v.number_links[key - '0'], LINK_BYTES, rest + 4);
                v.menu = true;
            }
        } else if (rest[0] == '<') {
            size_t length = std::strlen(rest);
            // The tag must equal the anchor in full: for "<abc>" the length is 5, three characters
            // are compared, and the anchor must end right there. The start becomes the number of
            // ordinary lines before the tag, which is the index of the line after it. If a tag
            // occurs twice, the last one wins.
            if (length >= 2 && rest[length - 1] == '>' && v.anchor[0] &&
                std::strncmp(rest + 1, v.anchor, length - 2) == 0 && v.anchor[length - 2] == '\0')
                *start = v.total;
        }
    }
}

// The text as compared: lower-cased unless the search is case-sensitive.
void comparable(const viewer &v, char *out, size_t size, const char *text) {
    copy_text(out, size, text);
    if (!v.case_sensitive) fold_lower(out);
}

void draw_highlights(const viewer &v, const char *line, int row) {
    // The scan below advances by the length of the text, so an empty one must not reach it.
    if (!v.highlight[0]) return;
    char folded[LINE_BYTES], wanted[SEARCH_BYTES];
    comparable(v, folded, sizeof(folded), line);
    comparable(v, wanted, sizeof(wanted), v.highlight);
    size_t length = std::strlen(wanted);
    // Matches do not overlap: "aa" in "aaa" is marked once, since the next search starts two bytes
    // on. Positions found in the folded copy are applied to the original line, so folding must
    // keep every byte in its place. The byte offset also serves as the screen column.
    for (const char *at = find_text(folded, wanted); at; at = find_text(at + length, wanted)) {
        int column = static_cast<int>(at - folded);
        Term_put_text_at(column, row, static_cast<int>(length), TERM_YELLOW, line + column);
    }
}

bool reopen(viewer &v) {
    if (v.file) close_file(v.file);
    v.file = open_file(v.path, "r");
    v.next = 0;
    return v.file != nullptr;
}

// Shows the page from *top; a pending search moves *top to the first line holding it. False when the
// search ran off the end of the file.
bool draw_page(viewer &v, int *top, int page) {
    if (v.next > *top && !reopen(v)) return !v.search[0];
    char line[LINE_BYTES];
    while (v.next < *top) {
        if (read_text_line(v.file, line, sizeof(line)) != 0) break;
        if (!is_special(line)) ++v.next;
    }
    char wanted[SEARCH_BYTES];
    comparable(v, wanted, sizeof(wanted), v.search);
    for (int shown = 0; shown < page;) {
        if (read_text_line(v.file, line, sizeof(line)) != 0) break;
        if (is_special(line)) continue;
        ++v.next;
        // Lines before the first match are read and counted but not drawn. The match clears the
        // pending search, so the lines after it fill the page whether or not they match; next is
        // already past the matching line, hence the minus one for top.
        if (v.search[0]) {
            char folded[LINE_BYTES];
            comparable(v, folded, sizeof(folded), line);
            if (!find_text(folded, wanted)) continue;
            v.search[0] = '\0';
            *top = v.next - 1;
        }
        Term_put_text_at(0, shown + 2, -1, TERM_WHITE, line);
        draw_highlights(v, line, shown + 2);
        ++shown;
    }
    // A search text still pending here means that no line from top to the end of the file held it.
    return !v.search[0];
}

// Reads a text on the last row; false when the player escaped.
bool ask_on_last_row(const char *prompt, char *buffer, size_t size, int last_row) {
    prt(prompt, last_row, 0);
    bool ok = edit_line(buffer, size);
    prt("", last_row, 0);
    return ok;
}

// The target of a link; the command list follows the keyset in use.
const char *link_target(const char *target) {
    // The test is for the exact name, and other targets pass through unchanged.
    if (std::strcmp(target, "j_com.txt") != 0) return target;
    return op_ptr->opt[OPT_rogue_like_commands] ? "j_com_r.txt" : "j_com_o.txt";
}

// Text without a leading number, negative values and values too big for a long all give 0, and
// 5000000 is cut to 1000000. The caller's loop then brings the result into the range of the file.
int parse_line_number(const char *text) {
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    if (errno || value < 0) return 0;
    return value > 1000000 ? 1000000 : static_cast<int>(value);
}

// Splits the anchor off first, so the name check and the path see only the file name. Without a
// caption the name must pass is_help_file_name; a refused name leaves file null and ends in the
// same message as a file that cannot be opened.
bool open_viewer(viewer &v, const char *name, const char *caption) {
    char file_name[LINE_BYTES];
    copy_text(file_name, sizeof(file_name), name);
    if (char *hash = std::strchr(file_name, '#')) {
        *hash = '\0';
        copy_text(v.anchor, sizeof(v.anchor), hash + 1);
    }
    if (caption[0]) {
        copy_text(v.caption, sizeof(v.caption), caption);
        copy_text(v.path, sizeof(v.path), file_name);
        v.file = open_file(v.path, "r");
    } else if (is_help_file_name(file_name)) {
        format_into(v.caption, sizeof(v.caption), "ヘルプ・ファイル'%s'", file_name);
        join_path(v.path, sizeof(v.path), dir_help, file_name);
        v.file = open_file(v.path, "r");
        if (!v.file) {
            format_into(v.caption, sizeof(v.caption), "スポイラー・ファイル'%s'", file_name);
            join_path(v.path, sizeof(v.path), dir_info, file_name);
            v.file = open_file(v.path, "r");
        }
    }
    if (v.file) return true;
    msg_print_fmt("'%s'をオープンできません。", file_name);
    message_flush();
    return false;
}

}  // namespace

bool show_text_file(const char *name, const char *caption, int line, int mode) {
    // make_unique zero-fills the viewer, and the code relies on it: an empty link slot means no
    // link, an empty search means none pending, and the counts start at 0.
    auto state = std::make_unique<viewer>();  // nested viewers each hold these buffers
    viewer &v = *state;
    // A failed open returns true, like an ordinary exit, so a dead link just brings the player
    // back to the page that held it.
    if (!open_viewer(v, name ? name : "", caption ? caption : "")) return true;
    int top = line;
    prescan(v, &top);
    // prescan has read to the end of the file, so it must be opened again before the first page.
    reopen(v);

    int width, height;
    Term_get_size(&width, &height);
    // Text starts on row 2, and the header, the last row and a blank row beside each are left out:
    // a height of 24 gives 20 lines on rows 2 to 21.
    int page = height - 4;
    int last_row = height - 1;
    bool result = true;
    for (bool leave = false; !leave;) {
        Term_clear();
        // The key handlers move top freely and rely on this clamp. The lower bound must come
        // second: 5 lines on a page of 20 give -15, then 0.
        if (top > v.total - page) top = v.total - page;
        if (top < 0) top = 0;
        if (!draw_page(v, &top, page)) {
            bell("検索対象文字列は見つかりませんでした！");
            // The search must be cleared before the retry, or the next draw would fail in the same
            // way again.
            v.search[0] = '\0';
            top = v.search_back;
            continue;
        }
        char header[LINE_BYTES + 100];
        format_into(header, sizeof(header), "[%s %s の %s %d-%d/%d 行]", GAME_TITLE, GAME_VERSION, v.caption, top,
                    top + page, v.total);
        prt(header, 0, 0);
        if (v.menu)
            prt("[ 番号を入力して下さい( ESCで終了 ) ]", last_row, 0);
        else if (v.total > page)
            prt("[キー:(RET/スペース)↓ (-)↑ (?)メニュー (/)検索 (#)行 (%)ファイル (ESC)終了]", last_row, 1);
        else
            prt("[ ESC で終了 ]", last_row, 0);

        char key = inkey();
        if (key == ESCAPE) break;
        if (key == '?') {
            result = false;
            break;
        }
        const char *link = nullptr;
        // A link takes precedence over a movement key, so '2' scrolls in a menu file only when
        // link 2 is empty.
        if (v.menu && key >= 'a' && key <= 'z' && v.menu_links[key - 'a'][0]) link = v.menu_links[key - 'a'];
        if (v.menu && key >= '0' && key <= '9' && v.number_links[key - '0'][0]) link = v.number_links[key - '0'];
        if (link) {
            // Targets are opened with an empty caption, so they are looked up in the help and
            // spoiler directories.
            if (!show_text_file(link_target(link), "", 0, mode)) {
                result = false;
                leave = true;
            }
            continue;
        }
        switch (key) {
        case '!':
            v.case_sensitive = !v.case_sensitive;
            break;
        case '&':
            ask_on_last_row("強調: ", v.highlight, sizeof(v.highlight), last_row);
            break;
        case '/': {
            // A separate buffer is used so that escaping or entering nothing leaves the old search
            // and highlight as they were.
            char text[SEARCH_BYTES] = "";
            if (ask_on_last_row("検索: ", text, sizeof(text), last_row) && text[0]) {
                copy_text(v.search, sizeof(v.search), text);
                copy_text(v.highlight, sizeof(v.highlight), text);
                // The search starts below the current top line, so repeating it can move on; from
                // top 10 it starts at 11 and returns to 10 on failure.
                v.search_back = top++;
            }
            break;
        }
        case '#': {
            char text[SEARCH_BYTES] = "0";
            if (ask_on_last_row("行: ", text, sizeof(text), last_row)) top = parse_line_number(text);
            break;
        }
        case '%': {
            char text[SEARCH_BYTES] = "help.hlp";
            if (ask_on_last_row("ファイル・ネーム: ", text, sizeof(text), last_row) &&
                !show_text_file(text, "", 0, mode)) {
                result = false;
                leave = true;
            }
            break;
        }
        case '8':
        case '=':
            --top;
            break;
        case '_':
            top -= page / 2;
            break;
        case '9':
        case '-':
            top -= page;
            break;
        case '7':
            top = 0;
            break;
        case '\r':
        case '\n':
        case '2':
            ++top;
            break;
        case '+':
            top += page / 2;
            break;
        case '3':
        case ' ':
            top += page;
            break;
        case '1':
            // Past the end on purpose: the clamp turns it into the start of the last page.
            top = v.total;
            break;
        default:
            break;
        }
    }
    if (v.file) close_file(v.file);
    return result;
}

// '?' on any page of the help comes back to the index.
void do_cmd_help() {
    screen_save();
    // A missing index makes show_text_file return true, which ends the loop instead of retrying
    // forever.
    while (!show_text_file("help.hlp", "", 0, 0)) {
    }
    screen_load();
}
