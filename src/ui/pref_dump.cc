// Automatic dumps into pref files: the framing marks, removing an old block, and each block's writer.
#include "ui/pref_dump.h"

#include <cstring>
#include <string>

#include "foundation/dirs.h"
#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "term/key_text.h"
#include "term/macro.h"
#include "term/message.h"
#include "term/term.h"
#include "ui/option_table.h"
#include "ui/options.h"
#include "ui/pref_visuals.h"

namespace {

// Writes the current macros, keymaps, visuals, colours and options as pref lines that
// apply_pref_line can read back. Each dump function calls begin_block, prints its lines and
// returns end_block's result. begin_block cuts the earlier block of the same title out of the file
// and opens it for appending, so the fresh block lands at the end and the text around the old one
// stays. The title passed to both calls must be the same, since remove_auto_dump compares whole
// begin and end lines.
template <typename... Args>
void file_format(FILE *stream, const char *format, Args... args) {
    char buffer[2048];
    format_into(buffer, sizeof(buffer), format, args...);
    std::fputs(buffer, stream);
}


// Opens the user file for a new block of that title, the old block removed; nullptr on failure. The block
// reaches the disk in UTF-8, as the player's own lines around it.
FILE *begin_block(const char *file_name, const char *title) {
    char path[1024];
    if (!user_file_path(path, sizeof(path), file_name)) return nullptr;
    // The removal comes before the open because it renames a new copy over the path; a stream
    // opened earlier could go on writing to the replaced file.
    remove_auto_dump(path, title);
    FILE *stream = open_text_utf8(path, "a");
    if (stream) write_dump_begin(stream, title);
    return stream;
}

int end_block(FILE *stream, const char *title) {
    write_dump_end(stream, title);
    // The error flag is read while the stream is still open. Closing stands first in the condition
    // below, so the file is closed even when a write had already failed.
    bool failed = std::ferror(stream) != 0;
    return (close_file(stream) != 0 || failed) ? -1 : 0;
}

// Reads one line as it is in the file, of any length; false at the end.
bool read_raw_line(FILE *in, std::string &line, bool *ended) {
    line.clear();
    *ended = false;
    for (int c; (c = std::getc(in)) != EOF;) {
        if (c == '\n') {
            *ended = true;
            return true;
        }
        line += static_cast<char>(c);
    }
    // A last line without a newline still counts: a file of "a", newline, "b" gives "a" with ended
    // true, then "b" with ended false, then false.
    return !line.empty();
}

}  // namespace

const char *colour_japanese_name(int colour) {
    constexpr const char *NAMES[COLOUR_COUNT] = {
        "黒", "白", "灰色", "橙色", "赤", "緑", "青", "琥珀色",
        "暗い灰色", "明るい灰色", "紫", "黄", "明るい赤", "明るい緑", "明るい青", "明るい琥珀色",
    };
    return colour >= 0 && colour < COLOUR_COUNT ? NAMES[colour] : "未知";
}

void write_dump_begin(FILE *stream, const char *title) {
    file_format(stream, "%s begin %s\n", DUMP_MARK, title);
    std::fputs("# *Warning!*  The lines below are an automatic dump.\n", stream);
    std::fputs("# Don't edit them; changes will be deleted and replaced automatically.\n", stream);
}

// The end mark comes last so that removal takes the closing warning lines away with the block.
void write_dump_end(FILE *stream, const char *title) {
    std::fputs("# *Warning!*  The lines above are an automatic dump.\n", stream);
    std::fputs("# Don't edit them; changes will be deleted and replaced automatically.\n", stream);
    file_format(stream, "%s end %s\n", DUMP_MARK, title);
}

// Copies the file to a ".new" neighbour without the block, then renames the copy over the
// original. A file that cannot be opened is passed over silently.
void remove_auto_dump(const char *path, const char *title) {
    FILE *in = open_file(path, "r");
    if (!in) return;
    char temp[1024];
    // sizeof counts the terminator, so ".new" needs 5 bytes and a path of up to 1019 characters
    // fits.
    bool named = std::strlen(path) + sizeof(".new") <= sizeof(temp);  // a cut name could be the file itself
    if (named) format_into(temp, sizeof(temp), "%s.new", path);
    FILE *out = nullptr;
    if (named) {
        remove_file(temp);
        out = open_file(temp, "w");
    }
    if (!out) {
        close_file(in);
        msg_print_fmt("Failed to create temporary file %s.", utf8_to_sjis(named ? temp : path).c_str());
        message_flush();
        return;
    }

    char begin_line[1024], end_line[1024];
    format_into(begin_line, sizeof(begin_line), "%s begin %s", DUMP_MARK, title);
    format_into(end_line, sizeof(end_line), "%s end %s", DUMP_MARK, title);
    bool skipping = false, removed = false, malformed = false;
    std::string line;
    bool ended;  // the line had its newline
    while (read_raw_line(in, line, &ended)) {
        // A carriage return is dropped only for the comparison, so marks match in files with CRLF
        // line ends while the copy keeps the bytes as read.
        std::string text = line.size() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
        bool mark = text.rfind(DUMP_MARK, 0) == 0;
        if (!skipping) {
            if (mark && text == begin_line) {
                skipping = true;
                continue;
            }
            std::fwrite(line.data(), 1, line.size(), out);
            if (ended) std::fputc('\n', out);
        } else if (mark) {
            // Another mark inside the block means its end line is lost, for example "begin Colors"
            // followed by "begin Macro Dump". Skipping on would delete the other block, so the
            // whole removal is given up.
            if (text != end_line) {
                malformed = true;
                break;
            }
            skipping = false;
            removed = true;
        }
    }
    if (skipping) malformed = true;
    close_file(in);
    bool written = !std::ferror(out);
    if (close_file(out) != 0) written = false;
    // The new copy replaces the file only once it is whole; the old one is never rewritten in place.
    if (removed && !malformed && written && rename_file(temp, path) == 0) return;
    // Also reached when no block was found; the original then stays untouched and only the copy
    // goes.
    remove_file(temp);
}

int dump_macros(const char *file_name) {
    FILE *f = begin_block(file_name, "Macro Dump");
    if (!f) return -1;
    std::fputs("\n\n# 自動マクロセーブ\n\n", f);
    char text[1024];
    for (int i = 0; i < macro_count; ++i) {
        file_format(f, "# マクロ '%d'\n\n", i);
        // The A line must precede its P line, because the reader binds a pattern to the last
        // action it has seen.
        keys_to_text(text, sizeof(text), macro_actions[i]);
        file_format(f, "A:%s\n", text);
        keys_to_text(text, sizeof(text), macro_patterns[i]);
        file_format(f, "P:%s\n", text);
        std::fputs("\n\n", f);
    }
    std::fputs("\n\n\n\n", f);
    return end_block(f, "Macro Dump");
}

int dump_keymaps(const char *file_name) {
    FILE *f = begin_block(file_name, "Keymap Dump");
    if (!f) return -1;
    std::fputs("\n\n# 自動キー配置セーブ\n\n", f);
    // Only the keyset in use is dumped; its number goes into each C line, so reading the block
    // back leaves the other sets alone.
    int keyset = keymap_current_set();
    char text[1024];
    for (int k = 0; k < 256; ++k) {
        const char *action = keymap_action(keyset, static_cast<unsigned char>(k));
        if (!action) continue;
        keys_to_text(text, sizeof(text), action);
        file_format(f, "A:%s\n", text);
        char key[2] = {static_cast<char>(k), '\0'};
        keys_to_text(text, sizeof(text), key);
        file_format(f, "C:%d:%s\n", keyset, text);
        std::fputs("\n", f);
    }
    std::fputs("\n\n\n", f);
    return end_block(f, "Keymap Dump");
}

// One writer serves the four record kinds. The kind letter both selects the table and begins each
// line, for example "R:5:0x02:0x41" for colour 2 and symbol 'A' on record 5.
static int dump_visuals(const char *file_name, char kind, const char *title, const char *heading) {
    FILE *f = begin_block(file_name, title);
    if (!f) return -1;
    std::fputs("\n\n", f);
    std::fputs(heading, f);
    int count = visual_record_count(kind);
    for (int i = 0; i < count; ++i) {
        const char *name = visual_record_name(kind, i);
        if (!name || !name[0]) continue;
        uint8_t attr;
        char ch;
        visual_record_look(kind, i, &attr, &ch);
        file_format(f, "# %s\n", name);
        // Through unsigned char a symbol of 0x80 prints as 0x80; a negative char would print as
        // 0xFFFFFF80.
        file_format(f, "%c:%d:0x%02X:0x%02X\n\n", kind, i, static_cast<int>(attr),
                    static_cast<int>(static_cast<unsigned char>(ch)));
    }
    std::fputs("\n\n\n\n", f);
    return end_block(f, title);
}

int dump_monster_visuals(const char *file_name) {
    // The title identifies the old block, so renaming it would leave earlier dumps in players'
    // files beside the new ones.
    return dump_visuals(file_name, 'R', "Monster attr/chars", "# モンスターの[色/文字]の設定\n\n");
}

int dump_object_visuals(const char *file_name) {
    return dump_visuals(file_name, 'K', "Object attr/chars", "# アイテムの[色/文字]の設定\n\n");
}

int dump_feature_visuals(const char *file_name) {
    return dump_visuals(file_name, 'F', "Feature attr/chars", "# 地形の[色/文字]の設定\n\n");
}

int dump_flavor_visuals(const char *file_name) {
    return dump_visuals(file_name, 'L', "Flavor attr/chars", "# 外見の[色/文字]の設定\n\n");
}

int dump_colours(const char *file_name) {
    FILE *f = begin_block(file_name, "Colors");
    if (!f) return -1;
    std::fputs("\n\n# カラーの設定\n\n", f);
    for (int i = 0; i < 256; ++i) {
        const uint8_t *c = colour_table[i];
        if (!c[0] && !c[1] && !c[2] && !c[3]) continue;
        file_format(f, "# カラー '%s'\n", i < COLOUR_COUNT ? colour_japanese_name(i) : "未知");
        file_format(f, "V:%d:0x%02X:0x%02X:0x%02X:0x%02X\n\n", i, static_cast<int>(c[0]), static_cast<int>(c[1]),
                    static_cast<int>(c[2]), static_cast<int>(c[3]));
    }
    std::fputs("\n\n\n\n", f);
    return end_block(f, "Colors");
}

int dump_options(const char *file_name) {
    FILE *f = begin_block(file_name, "Options Dump");
    if (!f) return -1;
    std::fputs("\n\n# 自動オプションセーブ\n\n", f);
    for (int i = 0; i < 160; ++i) {
        const char *name = option_info[i].name;
        if (!name) continue;
        file_format(f, "# オプション '%s'\n", option_info[i].description);
        // Options that are off are written as well, as X lines, so that loading the file also
        // switches them off.
        file_format(f, "%c:%s\n", op_ptr->opt[i] ? 'Y' : 'X', name);
        std::fputs("\n", f);
    }
    // Window 0 is left out, as apply_window_line refuses it.
    for (int w = 1; w < TERM_COUNT; ++w) {
        if (!term_list[w]) continue;
        for (int bit = 0; bit < 32; ++bit) {
            const char *flag = window_flag_names[bit];
            if (!flag) continue;
            bool on = op_ptr && (op_ptr->window_flag[w] & (1u << bit));
            file_format(f, "# ウィンドウ '%s', フラグ '%s'\n", window_names[w], flag);
            file_format(f, "W:%d:%d:%d\n", w, bit, on ? 1 : 0);
            std::fputs("\n", f);
        }
    }
    return end_block(f, "Options Dump");
}
