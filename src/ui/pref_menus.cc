// The interactive pref screens: the macro and keymap editor, the visuals editor and the colour editor.
#include "ui/pref_menus.h"

#include <cstring>
#include <iterator>

#include "foundation/format.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/key_text.h"
#include "term/macro.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/pref_dump.h"
#include "ui/pref_visuals.h"
#include "ui/prefs.h"

namespace {

// Runs three menu screens, each a loop that redraws the screen, reads a key and acts until Escape,
// between a screen_save and its screen_load. On the macro screen macro_buffer carries an action
// from one command to the next: looking up a macro or keymap fills it, editing changes it, and
// creating a binding uses it. The visuals and colour editors write straight into the live records
// and colour_table, so a change takes effect in memory at once, and these screens put it into a
// file only through the dump commands.
char macro_buffer[1024];  // the action being edited, as keys

// Asks for a file name in the user directory, "<base name>.prf" by default; false on Escape.
bool ask_dump_file(int row, char *name, size_t size) {
    prt("ファイル: ", row, 0);
    format_into(name, size, "%s.prf", op_ptr->base_name);
    // An emptied name is refused like Escape, so no caller dumps to a nameless file.
    return edit_line(name, size) && name[0];
}

// A trigger is the raw sequence of keys that keep arriving after the first.
void read_trigger(char *keys, size_t size) {
    // The first read waits for a key; the later ones set no_wait_mode and end at a zero when
    // nothing more has arrived. An arrow key that sends Escape, '[', 'A' thus becomes one
    // three-key trigger. The flags are set again before each inkey call rather than relied on to
    // last.
    size_t n = 0;
    raw_key_mode = true;
    char k = inkey();
    while (k && n + 1 < size) {
        keys[n++] = k;
        raw_key_mode = true;
        no_wait_mode = true;
        k = inkey();
    }
    keys[n] = '\0';
    char text[1024];
    keys_to_text(text, sizeof(text), keys);
    Term_add_text(-1, TERM_WHITE, text);
}

// A keymap belongs to a single key, so one read is enough. The result is a plain char, and callers
// cast it to unsigned char for the table: 0xE1 would be -31 where char is signed, but becomes 225.
char read_keymap_key() {
    raw_key_mode = true;
    char k = inkey();
    char keys[2] = {k, '\0'}, text[16];
    keys_to_text(text, sizeof(text), keys);
    Term_add_text(-1, TERM_WHITE, text);
    return k;
}

// Edits macro_buffer as key text at the given row; false on Escape.
bool edit_action(int row, const char *prompt) {
    prt(prompt, row, 0);
    char text[80];
    keys_to_text(text, sizeof(text), macro_buffer);
    // Escape returns before macro_buffer is touched, so the earlier action survives.
    if (!edit_line(text, sizeof(text))) return false;
    text_to_keys(macro_buffer, sizeof(macro_buffer), text);
    return true;
}

void show_macro_buffer() {
    char text[1024];
    keys_to_text(text, sizeof(text), macro_buffer);
    prt("(あるなら)現在のマクロ行動が下に表示されています:", 20, 0);
    prt(text, 22, 0);
}

constexpr const char *MACRO_MENU_LINES[] = {
    "(1) ユーザー設定ファイルのロード", "(2) ファイルにマクロを追加",  "(3) マクロの確認",
    "(4) マクロの作成",                 "(5) マクロの削除",            "(6) ファイルにキー配置を追加",
    "(7) キー配置の確認",               "(8) キー配置の作成",          "(9) キー配置の削除",
    "(0) マクロ行動の入力",
};
// The menu loop runs to a fixed 10, so the list may not change length without it.
static_assert(std::size(MACRO_MENU_LINES) == 10);

}  // namespace

void macro_menu_command() {
    screen_save();
    constexpr int ROW = 16;
    for (;;) {
        Term_clear();
        prt("[ マクロの設定 ]", 2, 0);
        for (int i = 0; i < 10; ++i) prt(MACRO_MENU_LINES[i], 4 + i, 5);
        show_macro_buffer();
        prt("コマンド: ", ROW, 0);
        char key = inkey();
        // This break is outside the switch, so it leaves the loop and reaches screen_load; the
        // breaks inside the switch end only the command.
        if (key == ESCAPE) break;
        int keyset = keymap_current_set();
        char keys[1024], name[80];
        switch (key) {
        case '1':
            do_load_pref_command(ROW);
            break;
        case '2':
            prt("コマンド: ファイルにマクロを追加します", ROW, 0);
            if (ask_dump_file(ROW + 2, name, sizeof(name)) && dump_macros(name) == 0) msg_print("マクロを追加しました。");
            break;
        case '3': {
            prt("コマンド: マクロの確認", ROW, 0);
            prt("トリガーキー: ", ROW + 2, 0);
            read_trigger(keys, sizeof(keys));
            int n = macro_lookup_exact(keys);
            if (n < 0) {
                msg_print("そのキーにはマクロは定義されていません。");
            } else {
                // The found action goes into the buffer, so command 4 or 8 then offers it as the
                // text to edit; this is how an action can be copied to another trigger.
                copy_bounded(macro_buffer, macro_actions[n], sizeof(macro_buffer));
                show_macro_buffer();
                msg_print("マクロを確認しました。");
            }
            break;
        }
        case '4':
            prt("コマンド: マクロの作成", ROW, 0);
            prt("トリガーキー: ", ROW + 2, 0);
            read_trigger(keys, sizeof(keys));
            // An empty trigger or Escape ends the command with nothing defined. The prompt at row
            // 20 covers the heading of show_macro_buffer until the next pass redraws it.
            if (!keys[0] || !edit_action(ROW + 4, "マクロ行動: ")) break;
            if (macro_define(keys, macro_buffer) == 0) msg_print("マクロを追加しました。");
            break;
        case '5':
            prt("コマンド: マクロの削除", ROW, 0);
            prt("トリガーキー: ", ROW + 2, 0);
            read_trigger(keys, sizeof(keys));
            msg_print(macro_remove(keys) ? "マクロを削除しました。" : "そのキーにはマクロは定義されていません。");
            break;
        case '6':
            prt("コマンド: ファイルにキー配置を追加します", ROW, 0);
            if (ask_dump_file(ROW + 2, name, sizeof(name)) && dump_keymaps(name) == 0)
                msg_print("キー配置を追加しました。");
            break;
        case '7': {
            prt("コマンド: キー配置の確認", ROW, 0);
            prt("押すキー: ", ROW + 2, 0);
            const char *action = keymap_action(keyset, static_cast<unsigned char>(read_keymap_key()));
            if (!action) {
                msg_print("キー配置は定義されていません。");
            } else {
                copy_bounded(macro_buffer, action, sizeof(macro_buffer));
                show_macro_buffer();
                msg_print("キー配置を確認しました。");
            }
            break;
        }
        case '8': {
            prt("コマンド: キー配置の作成", ROW, 0);
            prt("押すキー: ", ROW + 2, 0);
            char k = read_keymap_key();
            if (!k || !edit_action(ROW + 4, "行動: ")) break;
            keymap_set(keyset, static_cast<unsigned char>(k), macro_buffer);
            msg_print("キー配置を追加しました。");
            break;
        }
        case '9':
            prt("コマンド: キー配置の削除", ROW, 0);
            prt("押すキー: ", ROW + 2, 0);
            keymap_set(keyset, static_cast<unsigned char>(read_keymap_key()), nullptr);
            msg_print("キー配置を削除しました。");
            break;
        case '0':
            prt("コマンド: マクロ行動の入力", ROW, 0);
            // The result can be ignored: on Escape the buffer is unchanged, otherwise it holds the
            // action for command 4 or 8.
            edit_action(ROW + 2, "マクロ行動: ");
            break;
        default:
            bell("無効なキーです！");
            break;
        }
        message_flush();
    }
    screen_load();
}

namespace {

// One record kind as the menus see it: kind is the letter the visual_record functions and pref
// lines use, and dump returns 0 on success.
struct visual_table {
    char kind;
    const char *label;  // "モンスター" and the rest
    const char *dump_message;
    int (*dump)(const char *);
};

// The order is fixed by the menu keys: '2' to '5' dump and '6' to '9' edit the rows in this order,
// so '4' and '8' both mean terrain.
constexpr visual_table VISUAL_TABLES[] = {
    {'R', "モンスター", "モンスターの[色/文字]をファイルに書き出しました。", dump_monster_visuals},
    {'K', "アイテム", "アイテムの[色/文字]をファイルに書き出しました。", dump_object_visuals},
    {'F', "地形", "地形の[色/文字]をファイルに書き出しました。", dump_feature_visuals},
    {'L', "外見", "外見の[色/文字]をファイルに書き出しました。", dump_flavor_visuals},
};
static_assert(std::size(VISUAL_TABLES) == 4);

// Draws below the menu's prompt row, which it takes over for its heading.
void edit_visual_table(const visual_table &table, int row) {
    // A count of 0 means the table is absent or empty; leaving here also keeps the modulo below
    // from dividing by zero.
    int count = visual_record_count(table.kind);
    if (count <= 0) return;
    char heading[80];
    format_into(heading, sizeof(heading), "コマンド: %sの[色/文字]を変更します", table.label);
    prt(heading, row, 0);
    int index = 0;
    for (;;) {
        const char *name = visual_record_name(table.kind, index);
        uint8_t da, ca;
        char dc, cc;
        visual_record_default(table.kind, index, &da, &dc);
        visual_record_look(table.kind, index, &ca, &cc);
        char line[160];
        format_into(line, sizeof(line), "%s = %d, 名前 = %-40.40s", table.label, index, name ? name : "");
        prt(line, row + 2, 5);
        format_into(line, sizeof(line), "初期値  色 / 文字 = %3d / %3d", static_cast<int>(da),
                    static_cast<int>(static_cast<unsigned char>(dc)));
        prt(line, row + 4, 10);
        format_into(line, sizeof(line), "現在値  色 / 文字 = %3d / %3d", static_cast<int>(ca),
                    static_cast<int>(static_cast<unsigned char>(cc)));
        prt(line, row + 5, 10);
        prt("コマンド (n/N/a/A/c/C): ", row + 7, 0);
        char key = inkey();
        if (key == ESCAPE) break;
        switch (key) {
        case 'n': index = (index + 1) % count; break;
        // Adding count first keeps the value from going negative: with 5 records, index 0 steps
        // back to (0 + 5 - 1) % 5 = 4.
        case 'N': index = (index + count - 1) % count; break;
        // A zero passed to set_record_visual means leave alone, so each of these four keys changes
        // one half only. It also means that a step landing on zero alters nothing: 'a' at 255
        // stays at 255, and 'A' at 1 stays at 1.
        case 'a': set_record_visual(table.kind, index, static_cast<uint8_t>(ca + 1), 0); break;
        case 'A': set_record_visual(table.kind, index, static_cast<uint8_t>(ca - 1), 0); break;
        case 'c': set_record_visual(table.kind, index, 0, static_cast<char>(cc + 1)); break;
        case 'C': set_record_visual(table.kind, index, 0, static_cast<char>(cc - 1)); break;
        default: bell("無効なキーです！"); break;
        }
    }
}

}  // namespace

void visuals_menu_command() {
    screen_save();
    constexpr int ROW = 15;
    for (;;) {
        Term_clear();
        prt("画面表示の設定", 2, 0);
        prt("(0) 画面上の[色/文字]を初期値にリセット", 3, 5);
        prt("(1) ユーザー設定ファイルのロード", 4, 5);
        for (int i = 0; i < 4; ++i) {
            char line[80];
            format_into(line, sizeof(line), "(%d) %sの[色/文字]をファイルに書き出す", i + 2, VISUAL_TABLES[i].label);
            prt(line, 5 + i, 5);
        }
        for (int i = 0; i < 4; ++i) {
            char line[80];
            format_into(line, sizeof(line), "(%d) %sの[色/文字]を変更する", i + 6, VISUAL_TABLES[i].label);
            prt(line, 9 + i, 5);
        }
        prt("コマンド: ", ROW, 0);
        char key = inkey();
        if (key == ESCAPE) break;
        char name[80];
        if (key == '0') {
            // This restores the record defaults and then reads the font or graphics pref file, so
            // values from that file are part of the reset look.
            reset_visuals();
            msg_print("画面上の[色/文字]を初期値にリセットしました。");
        } else if (key == '1') {
            do_load_pref_command(ROW);
        } else if (key >= '2' && key <= '5') {
            const visual_table &t = VISUAL_TABLES[key - '2'];
            if (ask_dump_file(ROW + 2, name, sizeof(name)) && t.dump(name) == 0) msg_print(t.dump_message);
        } else if (key >= '6' && key <= '9') {
            edit_visual_table(VISUAL_TABLES[key - '6'], ROW);
        } else {
            bell("無効なキーです！");
        }
        message_flush();
    }
    screen_load();
}

void colour_menu_command() {
    screen_save();
    constexpr int ROW = 8;
    for (;;) {
        Term_clear();
        prt("[ カラーの設定 ]", 2, 0);
        prt("(1) ユーザー設定ファイルのロード", 4, 5);
        prt("(2) カラーの設定をファイルに書き出す", 5, 5);
        prt("(3) カラーの設定を変更する", 6, 5);
        prt("コマンド: ", ROW, 0);
        char key = inkey();
        if (key == ESCAPE) break;
        char name[80];
        if (key == '1') {
            do_load_pref_command(ROW);
            // The file may hold V lines that change colour_table; the terminal must take up the
            // new values before everything is redrawn.
            Term_action(TERM_ACT_REACT, 0);
            Term_redraw_all();
        } else if (key == '2') {
            if (ask_dump_file(ROW + 2, name, sizeof(name)) && dump_colours(name) == 0)
                msg_print("カラーの設定をファイルに書き出しました。");
        } else if (key == '3') {
            int index = 0;
            for (;;) {
                clear_from(10);
                for (int i = 0; i < COLOUR_COUNT; ++i) {
                    char number[8];
                    format_into(number, sizeof(number), "%d", i);
                    c_put_str(static_cast<uint8_t>(i), "###", 20, 5 + i * 4);
                    c_put_str(TERM_WHITE, number, 21, 5 + i * 4);
                }
                char line[120];
                format_into(line, sizeof(line), "カラー = %d, 名前 = %s", index,
                            index < COLOUR_COUNT ? colour_japanese_name(index) : "未定義");
                prt(line, 10, 5);
                const uint8_t *c = colour_table[index];
                format_into(line, sizeof(line), "K = 0x%02x / R,G,B = 0x%02x,0x%02x,0x%02x", static_cast<int>(c[0]),
                            static_cast<int>(c[1]), static_cast<int>(c[2]), static_cast<int>(c[3]));
                prt(line, 12, 5);
                prt("コマンド (n/N/k/K/r/R/g/G/b/B): ", 14, 0);
                char k = inkey();
                if (k == ESCAPE) break;
                constexpr char STEP_KEYS[] = "kKrRgGbB";
                // strchr also finds the terminator, so a zero key is kept out before the search.
                const char *step = k ? std::strchr(STEP_KEYS, k) : nullptr;
                if (k == 'n') {
                    index = (index + 1) % 256;
                } else if (k == 'N') {
                    // Adding 255 is a step of -1 modulo 256 without a negative value: 0 becomes
                    // 255.
                    index = (index + 255) % 256;
                } else if (step) {
                    // The keys stand in pairs, one pair per byte of the entry, up first. 'G' at
                    // place 5 gives byte 5 / 2 = 2, green, and the odd place means down.
                    int byte = static_cast<int>(step - STEP_KEYS) / 2;
                    bool up = (step - STEP_KEYS) % 2 == 0;
                    // The cast wraps the byte: 0xFF up gives 0x00, and 0x00 down gives 0xFF.
                    colour_table[index][byte] = static_cast<uint8_t>(colour_table[index][byte] + (up ? 1 : -1));
                    Term_action(TERM_ACT_REACT, 0);
                    Term_redraw_all();
                } else {
                    bell("無効なキーです！");
                }
            }
        } else {
            bell("無効なキーです！");
        }
        message_flush();
    }
    screen_load();
}
