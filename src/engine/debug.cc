// The debug menu and its commands on monsters, the level and the character.
#include "engine/debug.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/light.h"
#include "effects/detect.h"
#include "effects/identify.h"
#include "effects/teleport.h"
#include "foundation/format.h"
#include "monster/damage.h"
#include "monster/monster.h"
#include "monster/place.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/timed.h"
#include "script/debug_menu.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/spoilers.h"

// Shows a table of debug commands, runs the chosen one and then refreshes the character, the view
// and the map. Menu text and dispatch come from the same table, so one row adds a whole command.
// Most of the actions kept here change the player or the monster list directly or through the
// normal game routines, and those that need a number share one prompt that limits it to a range.
// Leaving the menu without a choice changes nothing in the game.
constexpr int DEBUG_DEPTH_MAX = 127;

// The value passed in is offered as the default answer. On cancel, or when the text does not begin
// with a number, the result is false and the value stays as it was.
bool debug_ask_number(const char *prompt, int *value, int min, int max) {
    char text[16];
    format_into(text, sizeof(text), "%d", *value);
    if (!ask_string(prompt, text, sizeof(text))) return false;
    char *end = nullptr;
    // Trailing text is ignored, so "12abc" reads as 12. The range is applied while the number is
    // still a long: 200 with a maximum of 127 gives 127.
    long n = std::strtol(text, &end, 10);
    if (end == text) return false;
    *value = static_cast<int>(n < min ? min : n > max ? max : n);
    return true;
}

static int race_count() { return limits->max_monster_races; }

// The race named exactly (in Japanese or English), else the first whose name holds the text; 0 when none.
static int find_race(const char *text) {
    // Only the first partial match is remembered, and the search goes on because an exact name
    // further down still wins. Index 0 is skipped as it means no race. An empty text would match
    // the first named race, so the caller refuses it.
    int partial = 0;
    for (int i = 1; i < race_count(); ++i) {
        const monster_race &r = mr_info[i];
        if (!r.name) continue;
        char en[160];
        plain_info_name(en, sizeof(en), mr_name + r.name);
        const char *jp = mr_name + r.jp_name;
        if (!std::strcmp(jp, text) || !std::strcmp(en, text)) return i;
        if (!partial && (std::strstr(jp, text) || std::strstr(en, text))) partial = i;
    }
    return partial;
}

// Puts the race, with its friends and escorts, on a grid next to the character.
static bool summon_next_to_player(int r_idx) {
    // Tries squares of radius 1, 2 and 3 in turn, so the nearest grids come first and a crowded
    // spot can still put the monster up to three grids away. It stops at the first success.
    for (int d = 1; d <= 3; ++d) {
        for (int y = player.py - d; y <= player.py + d; ++y) {
            for (int x = player.px - d; x <= player.px + d; ++x) {
                if (!in_bounds_fully(y, x)) continue;
                if (place_monster_aux(y, x, r_idx, false, true)) return true;
            }
        }
    }
    return false;
}

static void debug_summon_named() {
    char name[80] = "";
    if (!ask_string("モンスターの名前: ", name, sizeof(name)) || !name[0]) return;
    int r_idx = find_race(name);
    if (!r_idx) {
        msg_print("その名前のモンスターはいない。");
    } else if (!summon_next_to_player(r_idx)) {
        msg_print("そばに呼び出せなかった。");
    }
}

static void debug_summon_random() {
    // A draw can give no race, or one that cannot be placed, so up to 100 draws are made before
    // giving up.
    for (int tries = 0; tries < 100; ++tries) {
        int r_idx = get_mon_num(player.depth);
        if (r_idx && summon_next_to_player(r_idx)) return;
    }
    msg_print("そばに呼び出せなかった。");
}

static void debug_jump() {
    int depth = player.depth;
    char prompt[64];
    format_into(prompt, sizeof(prompt), "移動先の階 (0-%d): ", DEBUG_DEPTH_MAX);
    if (!debug_ask_number(prompt, &depth, 0, DEBUG_DEPTH_MAX)) return;
    msg_print_fmt("地下 %d 階へ移動する。", depth);
    player.depth = static_cast<int16_t>(depth);
    // The record depth only rises; a jump upwards leaves it alone.
    if (player.depth > player.max_depth) player.max_depth = player.depth;
    player.leaving = true;  // the new level is made as for stairs, with no stair under the character
}

static void debug_gain_exp() {
    // Accepting the default doubles the present experience, or gives 100 to a character with none.
    int amount = player.exp ? player.exp : 100;
    if (!debug_ask_number("得る経験値: ", &amount, 0, PY_MAX_EXP)) return;
    gain_exp(amount);
}

static void debug_gain_level() {
    if (player.lev >= PY_MAX_LEVEL) {
        msg_print("もう最高のレベルだ。");
        return;
    }
    // Grants just what is missing: a threshold of 25 with 10 points gives 15. At least 1 point is
    // given even when the threshold is already met.
    int32_t needed = exp_for_level(player.lev) - player.exp;
    gain_exp(needed > 0 ? needed : 1);
}

// The setters of every bad condition, each called with 0.
static bool (*const bad_conditions[])(int) = {
    set_blind, set_confused, set_poisoned, set_afraid, set_paralyzed, set_image, set_stun, set_cut, set_slow,
};

static void debug_cure_all() {
    for (auto cure : bad_conditions) cure(0);
    for (int stat = 0; stat < STAT_COUNT; ++stat) res_stat(stat);
    restore_level();
    hp_player(player.mhp);
    player.chp = player.mhp;
    // The fractions are cleared so that hit points and mana stand at exactly their maximum.
    player.chp_frac = 0;
    player.csp = player.msp;
    player.csp_frac = 0;
    // Food is only raised to this mark; a character above it keeps the surplus.
    if (player.food < PY_FOOD_FULL) set_food(PY_FOOD_FULL);
    player.redraw |= PR_HP | PR_MANA;
    msg_print("全快した。");
}

static void debug_detect_and_map() {
    detect_all();
    map_area();
}

static void debug_teleport() { teleport_player(100); }

// Every monster the character sees dies as if struck down, with its drop and experience.
static void debug_kill_in_view() {
    int killed = 0;
    // Entry 0 is not a monster, and a zero r_idx marks an unused slot that must be skipped.
    for (int i = 1; i < mon_max; ++i) {
        monster_type &m = mon_list[i];
        if (!m.r_idx || !m.ml) continue;
        bool fear = false;
        // One point more than the monster has, so 7 hit points take 8 damage and end below zero
        // rather than at it.
        if (mon_take_hit(i, m.hp + 1, &fear, nullptr)) ++killed;
    }
    msg_print_fmt("%d 体のモンスターを倒した。", killed);
}

static void debug_write_spoilers() {
    for (const spoiler_file &s : spoiler_files) {
        // Zero means success. A file that fails is reported and the remaining ones are still
        // written.
        if (write_spoiler(s) == 0)
            msg_print_fmt("%sの一覧を %s に書き出した。", s.jp_title, s.file_name);
        else
            msg_print_fmt("%s を書き出せなかった！", s.file_name);
    }
}

struct debug_command {
    char key;
    const char *label;
    void (*action)();
};

// Keys must be unique: the lookup in debug_menu does not stop at a match, so the later of two
// equal keys would win.
constexpr debug_command debug_commands[] = {
    {'o', "アイテムを作る", debug_make_object},
    {'a', "伝説のアイテムを作る", debug_make_artifact},
    {'c', "アイテムの数値を変える", debug_change_object},
    {'n', "名前を指定してモンスターを呼ぶ", debug_summon_named},
    {'s', "ランダムなモンスターを呼ぶ", debug_summon_random},
    {'j', "好きな階へ移動する", debug_jump},
    {'x', "経験値を得る", debug_gain_exp},
    {'l', "レベルを一つ上げる", debug_gain_level},
    {'h', "全快し、全ての状態異常を治す", debug_cure_all},
    {'d', "全てを感知し、周辺の地図を作る", debug_detect_and_map},
    {'i', "持ち物を全て鑑定する", identify_pack},
    {'t', "テレポートする", debug_teleport},
    {'w', "階全体を照らす", wiz_lite},
    {'k', "見えているモンスターを全て倒す", debug_kill_in_view},
    {'g', "アイテム生成の統計を取る", debug_item_statistics},
    {'f', "スポイラーファイルを書き出す", debug_write_spoilers},
    {'z', "スクリプトのメニュー", do_cmd_debug_scripts},
};

// Returns null when the prompt is cancelled; an unknown key only rings the bell and asks again.
// The saved screen is restored before returning, so the command's own output appears over the game
// and not over the menu.
static const debug_command *debug_menu() {
    screen_save();
    Term_clear();
    prt("デバッグコマンド", 1, 2);
    int row = 3;
    for (const debug_command &c : debug_commands) {
        char line[80];
        format_into(line, sizeof(line), "%c) %s", c.key, c.label);
        prt(line, row++, 4);
    }
    const debug_command *chosen = nullptr;
    char key;
    while (!chosen && ask_key("デバッグコマンド (ESCで終了): ", &key)) {
        for (const debug_command &c : debug_commands) {
            if (c.key == key) chosen = &c;
        }
        if (!chosen) bell("無効なキーです！");
    }
    screen_load();
    return chosen;
}

void do_cmd_debug() {
    const debug_command *c = debug_menu();
    if (!c) return;
    c->action();
    // Set after every command, whatever it did, so that a new command need not request these
    // updates itself; handle_stuff then carries them out at once.
    player.update |= PU_BONUS | PU_HP | PU_MANA | PU_UPDATE_VIEW | PU_MONSTERS;
    player.redraw |= PR_MAP;
    handle_stuff();
}
