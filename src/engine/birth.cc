// Character creation: sex, race, class, statistics, history, gold and starting kit.
#include "engine/birth.h"

#include <cstring>

#include "data/script_hooks.h"
#include "dungeon/quest.h"
#include "engine/game.h"
#include "engine/savefile.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "monster/lore.h"
#include "monster/race_flags.h"
#include "object/make.h"
#include "object/object.h"
#include "object/pack.h"
#include "object/store.h"
#include "player/names.h"
#include "player/player.h"
#include "player/sex.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/char_sheet.h"

// Builds a new character in a loop that ends only when the player accepts the finished sheet. Each
// pass starts from a wiped player, goes through the choice menus, the stat screens and the naming,
// and a refusal at a choice or stat screen or at the end returns to the wipe. The log separator,
// starting kit, script hook and store reset wait until after the loop, because the wipe empties
// the pack and would throw the kit away.
constexpr int UNIQUE_MAX_NUM = 1, RACE_MAX_NUM = 100;
constexpr uint8_t SPELL_ORDER_NONE = 99;

// The three choices are saved around the reset because the menus use them as their starting
// cursors, so a player who starts again finds the earlier picks highlighted.
void wipe_player() {
    uint8_t psex = player.psex, prace = player.prace, pclass = player.pclass;
    player = player_type{};
    player.psex = psex;
    player.prace = prace;
    player.pclass = pclass;
    // An index outside the table falls back to SEX_FEMALE, so the pointer stays within sex_info.
    sp_ptr = &sex_info[psex < MAX_SEXES ? psex : int{SEX_FEMALE}];

    for (object_type &o : pack_items) object_wipe(&o);
    for (int i = 0; i < limits->max_artifacts; ++i) a_info[i].cur_num = 0;
    for (quest_entry &q : quest_list) q.level = 0;
    quest_list[0].level = 99;
    quest_list[1].level = 100;
    for (int i = 0; i < limits->max_kinds; ++i) k_info[i].aware = k_info[i].tried = false;
    for (int i = 0; i < limits->max_monster_races; ++i) {
        mr_info[i].cur_num = 0;
        mr_info[i].max_num = (mr_info[i].flags1 & RF1_UNIQUE) ? UNIQUE_MAX_NUM : RACE_MAX_NUM;
        if (lore_list) lore_list[i].pkills = 0;
    }
    // Has to follow the loop, which has just given this last race 1 or 100.
    if (limits->max_monster_races > 0) mr_info[limits->max_monster_races - 1].max_num = 0;
    player.food = 9999;
    // The reset left zeros here, so the marker 99 must be written again after it; memset puts it
    // in every byte.
    std::memset(player.spell_order, SPELL_ORDER_NONE, sizeof(player.spell_order));
}

void give_starting_kit() {
    for (const start_item &item : pc_info[player.pclass].start_items) {
        if (!item.tval) continue;
        int kind = lookup_kind(item.tval, item.sval);
        if (!kind) continue;
        object_type o;
        object_prep(&o, kind);
        // Both ends are included: min 2 and max 5 give 2 + rand_int(4), which is 2 to 5.
        o.number = static_cast<uint8_t>(item.min + rand_int(item.max - item.min + 1));
        object_aware(&o);
        object_known(&o);
        inven_carry(&o);
    }
}

static void separate_message_log() {
    for (const char *line : {" ", "  ", "====================", "  ", " "}) log_message(line, 0);
}

static void reset_stores() {
    for (int s = 0; s < STORE_COUNT; ++s) store_reset(s);
    for (int s = 0; s < STORE_HOME; ++s) {
        // Ten restocking rounds for each store numbered below STORE_HOME; the home is only reset.
        for (int n = 0; n < 10; ++n) store_restock(s);
    }
}

// "Q" ends the program, "S" starts again; any other key takes the character.
static bool confirm_character() {
    const char *prompt = "[ 'Q' で中断, 'S' で初めから, その他のキーでゲーム開始 ]";
    int column = current_term->width / 2 - static_cast<int>(std::strlen(prompt)) / 2;
    prt(prompt, current_term->height - 1, column);
    char key = inkey();
    if (key == 'Q') quit_program(nullptr);
    return key != 'S';
}

// A new character whose save would take the file of a saved one asks first; no sends the player
// back to the name. A character continuing an old file of its own keeps that file.
static bool save_name_free() {
    // A path already set means the character keeps its own file, and without a save directory
    // there is nothing to look up.
    if (savefile_path[0] || !dir_save[0]) return true;
    char path[DIR_PATH_MAX];
    join_path(path, sizeof(path), dir_save, op_ptr->base_name);
    if (!save_file_exists(path)) return true;
    char question[80];
    format_into(question, sizeof(question), "%sのセーブ・ファイルが既にあります。上書きしますか? ", op_ptr->base_name);
    return ask_yes_no(question);
}

void create_character() {
    for (;;) {
        wipe_player();
        if (!choose_sex_race_class()) continue;
        bool done = op_ptr->opt[OPT_adult_point_based] ? point_based_stats() : roll_character();
        if (!done) continue;
        ask_character_name();
        while (!save_name_free()) ask_character_name();
        display_character_sheet(0);
        if (confirm_character()) break;
    }
    separate_message_log();
    give_starting_kit();
    script_player_birth_done();
    reset_stores();
}
