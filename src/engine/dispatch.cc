// Command dispatch: the command character chooses the action. The keymaps of both keysets
// turn the player's keys into these characters.
#include "engine/dispatch.h"

#include "data/script_hooks.h"
#include "dungeon/disturb.h"
#include "dungeon/generate.h"
#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "engine/debug.h"
#include "engine/game.h"
#include "engine/move_commands.h"
#include "object/autopick_commands.h"
#include "object/object_constants.h"
#include "object/pack_commands.h"
#include "object/store.h"
#include "object/use_commands.h"
#include "player/missile.h"
#include "player/player.h"
#include "player/request_command.h"
#include "player/spell_commands.h"
#include "player/target.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"
#include "term/term.h"
#include "ui/char_sheet.h"
#include "ui/help.h"
#include "ui/knowledge.h"
#include "ui/message_log.h"
#include "ui/options_menu.h"
#include "ui/pref_menus.h"
#include "ui/prefs.h"

namespace {

// Turns a command character into an action through one table of characters and functions. A
// command is first offered to the script hook, then looked up in the table, and a character found
// in neither gives a hint about the help key. The small functions here adapt other commands to the
// table's signature, which takes no arguments and returns nothing, or add a message, a check or a
// warning. The larger commands kept here redraw all terminals, scroll the map and switch wizard
// mode, and the warnings for debug and wizard mode are remembered as bits in player.noscore.
void do_cmd_nothing() {}
void do_cmd_feeling() { msg_print(level_feeling_text()); }
void do_cmd_save() { save_game_command(); }

// Save and quit; a save that fails keeps the game going, so that nothing since the last save is lost.
void do_cmd_quit() {
    if (!save_game_command()) return;
    // leaving ends the level. With playing false and the character alive, run_game then breaks out
    // of its loop instead of making another level.
    player.playing = false;
    player.leaving = true;
}

void do_cmd_user() { Term_user_action(0); }

void do_cmd_target() {
    msg_print(target_interactive(TARGET_MODE_KILL) ? "ターゲット決定。" : "ターゲット解除。");
}

void do_cmd_look() {
    // Unlike the target command, looking says nothing when it ends without a target.
    if (target_interactive(TARGET_MODE_LOOK)) msg_print("ターゲット決定。");
}

void do_cmd_options_and_redraw() {
    do_options_menu();
    do_cmd_redraw();
}

// "m" and "p" both cast from the class's own books, whichever family they are; a class without books
// hears the refusal of magic from "m" and of prayer from "p".
void do_cmd_cast_class_books() {
    if (cp_ptr->spell_book == TV_PRAYER_BOOK)
        do_cmd_pray();
    else
        do_cmd_cast();
}
void do_cmd_pray_class_books() {
    if (cp_ptr->spell_book == TV_MAGIC_BOOK)
        do_cmd_cast();
    else
        do_cmd_pray();
}

// Asks only until the first acceptance: bit 0x0008 of noscore is set then and silences later
// calls. A refusal leaves the bit clear, so the warning comes again next time. With verify_special
// off there is no question, but the bit is set all the same.
bool verify_debug() {
    if (!(player.noscore & 0x0008) && op_ptr->opt[OPT_verify_special]) {
        msg_print("あなたは今、危険かつサポート対象外のデバッグコマンドを使おうとし");
        msg_print("ています。あなたのマシンやセーブファイルが破壊される可能性あり！");
        // Lets both warning lines be read before the question takes their place.
        message_flush();
        if (!ask_yes_no("本当にデバッグコマンドを使用したいのですか? ")) return false;
    }
    player.noscore |= 0x0008;
    return true;
}

void do_cmd_debug_after_warning() {
    if (verify_debug()) do_cmd_debug();
}

// Keeps the low five bits: 'A' is 0x41 and gives 1, 'S' is 0x53 and gives 19. Control-J and
// control-M therefore equal '\n' and '\r', so they must not get rows of their own in the table.
constexpr char KTRL_(char c) { return static_cast<char>(c & 0x1F); }

struct command {
    char key;
    void (*action)();
};

// The table is searched from the top and the first match runs, so a character may appear only
// once. Escape, space and the line ends are listed with an empty action so that they do not bring
// up the help hint.
constexpr command commands[] = {
    {KTRL_('A'), do_cmd_debug_after_warning},
    {KTRL_('E'), do_cmd_toggle_inven_equip},
    {KTRL_('F'), do_cmd_feeling},
    {KTRL_('G'), do_cmd_nothing},
    {'\n', do_cmd_nothing},
    {'\r', do_cmd_nothing},
    {'\033', do_cmd_nothing},
    {' ', do_cmd_nothing},
    {KTRL_('O'), do_cmd_message_one},
    {KTRL_('P'), show_message_log},
    {KTRL_('R'), do_cmd_redraw},
    {KTRL_('S'), do_cmd_save},
    {KTRL_('W'), do_cmd_toggle_wizard},
    {KTRL_('X'), do_cmd_quit},
    {'!', do_cmd_user},
    {'"', do_pref_line_command},
    {'$', do_cmd_reload_autopick},
    {'%', visuals_menu_command},
    {'&', colour_menu_command},
    {'(', do_cmd_load_screen},
    {')', do_cmd_save_screen},
    {'*', do_cmd_target},
    {'+', do_cmd_alter},
    {',', do_cmd_hold},
    {'-', do_cmd_jump},
    {'.', do_cmd_run},
    {'/', do_cmd_query_symbol},
    {':', do_cmd_note},
    {';', do_cmd_walk},
    {'<', do_cmd_go_up},
    {'=', do_cmd_options_and_redraw},
    {'>', do_cmd_go_down},
    {'?', do_cmd_help},
    {'@', macro_menu_command},
    {'A', do_cmd_activate},
    {'B', do_cmd_bash},
    {'C', do_cmd_character_sheet},
    {'D', do_cmd_disarm},
    {'E', do_cmd_eat_food},
    {'F', do_cmd_refill},
    {'G', do_cmd_study},
    {'I', do_cmd_observe},
    {'L', do_cmd_locate},
    {'M', view_map_command},
    {'Q', retire_command},
    {'R', do_cmd_rest},
    {'S', do_cmd_toggle_search},
    {'T', do_cmd_tunnel},
    {'V', do_cmd_version},
    {'_', do_cmd_enter_store},
    {'a', do_cmd_aim_wand},
    {'b', do_cmd_browse},
    {'c', do_cmd_close},
    {'d', do_cmd_drop},
    {'e', do_cmd_show_equip},
    {'f', fire_command},
    {'g', do_cmd_pickup},
    {'i', do_cmd_show_inven},
    {'j', do_cmd_spike},
    {'k', do_cmd_destroy},
    {'l', do_cmd_look},
    {'m', do_cmd_cast_class_books},
    {'o', do_cmd_open},
    {'p', do_cmd_pray_class_books},
    {'q', do_cmd_quaff_potion},
    {'r', do_cmd_read_scroll},
    {'s', do_cmd_search},
    {'t', do_cmd_takeoff},
    {'u', do_cmd_use_staff},
    {'v', throw_command},
    {'w', do_cmd_wield},
    {'z', do_cmd_zap_rod},
    {'{', do_cmd_inscribe},
    {'}', do_cmd_uninscribe},
    {'|', do_cmd_knowledge},
    {'~', do_cmd_knowledge},
};

// The direction words of the locate prompt.
const char *locate_direction(int row, int col, int start_row, int start_col) {
    // The result points into this one buffer and lasts until the next call, which is enough for
    // do_cmd_locate, as it formats its prompt straight away.
    static char word[32];
    if (row == start_row && col == start_col) return "真上";
    word[0] = '\0';
    size_t n = 0;
    auto add = [&](const char *w) {
        // Stops at 31 bytes, so the terminator written below always fits.
        for (size_t i = 0; w[i] && n + 1 < sizeof(word); ++i) word[n++] = w[i];
        word[n] = '\0';
    };
    // North or south is added before west or east, giving the usual Japanese order. From a start
    // of (66, 198), a panel at (55, 231) reads "北東".
    if (row < start_row) add("北");
    else if (row > start_row) add("南");
    if (col < start_col) add("西");
    else if (col > start_col) add("東");
    return word;
}

}  // namespace

void dispatch_command() {
    // Comes before the script hook, so it also runs for commands that a script then handles
    // itself.
    repeat_prepare();
    if (script_process_command(player.command_cmd)) return;
    // Read only after the hook has declined, so a change the hook made to command_cmd is what gets
    // looked up.
    int cmd = player.command_cmd;
    // Characters outside 0 to 126 skip the search and go straight to the hint.
    if (cmd >= 0 && cmd <= 126) {
        for (const command &c : commands) {
            // char may be signed, so the key is made unsigned before it is compared with the int.
            if (static_cast<unsigned char>(c.key) == cmd) {
                c.action();
                return;
            }
        }
    }
    prt(" '?' でヘルプが表示されます。", 0, 0);
}

// Rebuilds everything from the game state: keys still waiting are dropped, all derived values and
// displays are marked stale, and handle_stuff works them off on a cleared screen. Only then is
// each terminal repainted.
void do_cmd_redraw() {
    Term_flush_keys();
    flush();
    Term_action(TERM_ACT_REACT, 0);
    player.notice |= PN_COMBINE | PN_REORDER;
    player.update |= PU_TORCH | PU_BONUS | PU_HP | PU_MANA | PU_SPELLS;
    player.update |= PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS;
    player.redraw = PR_ALL;
    player.window |= PW_ALL & ~PW_PLAYER_2;
    Term_clear();
    handle_stuff();
    // Redrawing acts on the current terminal, so each one is made current in turn and the old one
    // is restored within the same round. Empty places in the list are skipped.
    term *old = current_term;
    for (term *t : term_list) {
        if (!t) continue;
        Term_make_current(t);
        Term_redraw_all();
        Term_refresh();
        Term_make_current(old);
    }
}

// Scrolls the map panel by panel until Escape, which puts the view back on the player. Directions
// in the prompt are relative to the panel shown when the command began.
void do_cmd_locate() {
    int start_row = current_term->map_row_offset;
    int start_col = current_term->map_col_offset;
    // A map section is 33 columns wide, or 16 when a grid takes two columns on screen.
    int w = use_bigtile ? 16 : 33;
    for (;;) {
        int row = current_term->map_row_offset;
        int col = current_term->map_col_offset;
        const char *word = locate_direction(row, col, start_row, start_col);
        char prompt[160];
        if (op_ptr->opt[OPT_center_player]) {
            // A centred map need not start on a section border, so the remainders are shown as
            // well: a row offset of 70 appears as 6(04), since 70 = 6 * 11 + 4.
            format_into(prompt, sizeof(prompt), "マップ位置 [%d(%02d),%d(%02d)] (プレイヤーの%s)  方向?", row / 11,
                        row % 11, col / w, col % w, word);
        } else {
            format_into(prompt, sizeof(prompt), "マップ位置 [%d,%d] (プレイヤーの%s)  方向?", row / 11, col / w,
                        word);
        }
        int dir = 0;
        while (!dir) {
            char key;
            if (!ask_key(prompt, &key)) {
                panel_recenter_player();
                return;
            }
            dir = key_to_direction(key);
            if (!dir) bell("無効なキーです！");
        }
        panel_shift(dir);
        // Draws the shifted map before the next prompt asks about it.
        handle_stuff();
    }
}

bool wizard_mode_confirmed() {
    // No question for a character who already has the wizard bit, with the option off, or for a
    // dead character. Nothing is recorded here: the caller sets bit 0x0002 after a true result.
    if ((player.noscore & 0x0002) || !op_ptr->opt[OPT_verify_special] || player.is_dead) return true;
    msg_print("あなたは今ウィザードモードに入ろうとしています！ウィザード");
    msg_print("モードは一種のインチキであり、入るとスコアが記録されません！");
    message_flush();
    return ask_yes_no("本当にウィザードモードに入りたいのですか? ");
}

void do_cmd_toggle_wizard() {
    if (player.wizard) {
        // The bit in noscore stays set when the mode is switched off, so the mark is kept and a
        // later return to wizard mode asks nothing.
        player.wizard = false;
        msg_print("ウィザードモード解除。");
    } else {
        if (!wizard_mode_confirmed()) return;
        player.noscore |= 0x0002;
        player.wizard = true;
        msg_print("ウィザードモード突入。");
    }
    player.update |= PU_BONUS;
    player.window |= PW_EQUIP;
}
