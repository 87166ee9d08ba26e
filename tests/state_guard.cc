// Every test leaves the process as it found it, so that the whole binary runs in one process in any order.
// As a test starts, a listener notes what tests may lend the game for a while (info tables, object and
// monster lists, terminals, hooks, the player's race and class) and the settings (options, colours,
// looks, directories, the generator, the save file's bookkeeping). As it ends, a lent pointer that was
// not given back fails the test and is put back; settings are put back silently; then every state group
// is reset, so the next test starts as a fresh process would.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/alloc.h"
#include "data/records.h"
#include "data/visuals.h"
#include "dungeon/appearance.h"
#include "dungeon/generate.h"
#include "dungeon/map_display.h"
#include "engine/game.h"
#include "engine/savefile.h"
#include "engine/savefile_blocks.h"
#include "foundation/dirs.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/place.h"
#include "object/item_select.h"
#include "object/make.h"
#include "object/object.h"
#include "player/player.h"
#include "player/sex.h"
#include "script/script.h"
#include "term/game_hooks.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/command_menu.h"
#include "ui/prefs.h"

namespace {

// A global's bytes as the test found them.
struct kept_bytes {
    const char *name;
    void *where;
    size_t size;
    std::vector<unsigned char> bytes;

    void take() { bytes.assign(static_cast<unsigned char *>(where), static_cast<unsigned char *>(where) + size); }
    bool changed() const { return std::memcmp(where, bytes.data(), size) != 0; }
    void put_back() const { std::memcpy(where, bytes.data(), size); }
};

#define KEPT(global) kept_bytes{#global, static_cast<void *>(&(global)), sizeof(global), {}}

// Pointers into memory a test owns, and hooks it installs: each must be given back.
std::vector<kept_bytes> lent() {
    return {
        KEPT(limits),        KEPT(terrain_info),   KEPT(terrain_name),    KEPT(terrain_text),   KEPT(k_info),
        KEPT(k_name),        KEPT(k_text),         KEPT(a_info),          KEPT(a_name),         KEPT(a_text),
        KEPT(e_info),        KEPT(e_name),         KEPT(e_text),          KEPT(mr_info),        KEPT(mr_name),
        KEPT(mr_text),       KEPT(vault_info),     KEPT(vault_name),      KEPT(vault_text),     KEPT(hist_info),
        KEPT(hist_text),     KEPT(pr_info),        KEPT(pr_name),         KEPT(pr_text),        KEPT(pc_info),
        KEPT(pc_name),       KEPT(pc_text),        KEPT(owner_info),      KEPT(owner_name),     KEPT(price_adj),
        KEPT(flavor_info),   KEPT(flavor_name),    KEPT(flavor_text),     KEPT(kind_alloc),     KEPT(kind_alloc_count),
        KEPT(race_alloc),    KEPT(race_alloc_count), KEPT(ego_alloc),     KEPT(ego_alloc_count), KEPT(o_list),
        KEPT(mon_list),      KEPT(lore_list),      KEPT(term_list),       KEPT(current_term),   KEPT(show_note_hook),
        KEPT(quit_hook),     KEPT(fatal_error_hook), KEPT(rp_ptr),        KEPT(cp_ptr),         KEPT(mp_ptr),
        KEPT(sp_ptr),        KEPT(op_ptr),         KEPT(item_filter_hook), KEPT(kind_filter_hook),
        KEPT(race_filter_hook), KEPT(game_hooks),
    };
}

// What the player and the front end set, and the generator: put back without complaint.
std::vector<kept_bytes> settings() {
    return {
        KEPT(*op_ptr),         KEPT(colour_table),  KEPT(message_colours), KEPT(sound_enabled),
        KEPT(misc_to_attr),    KEPT(misc_to_char),  KEPT(tval_to_attr),    KEPT(graphics_mode),
        KEPT(use_bigtile),     KEPT(command_menus), KEPT(command_menu_sizes),
        KEPT(dir_lib),         KEPT(dir_edit),      KEPT(dir_file),        KEPT(dir_help),
        KEPT(dir_info),        KEPT(dir_pref),      KEPT(dir_user),        KEPT(dir_apex),
        KEPT(dir_bone),        KEPT(dir_data),      KEPT(dir_save),        KEPT(dir_xtra),
        KEPT(dir_script),      KEPT(dir_autopick),  KEPT(savefile_path),   KEPT(forced_seed),
        KEPT(save_extra),      KEPT(save_time),     KEPT(save_lives),      KEPT(save_count),
        KEPT(sf_major),        KEPT(sf_minor),      KEPT(sf_patch),        KEPT(sf_extra),
        KEPT(arg_wizard),      KEPT(arg_fiddle),    KEPT(engine_ready),    KEPT(game_in_progress),
        KEPT(Rand_quick),      KEPT(quick_value),   KEPT(state_table),     KEPT(state_index),
        KEPT(simple_seed),     KEPT(simple_seeded), KEPT(item_filter_tval), KEPT(item_filter_full),
        KEPT(forced_coin_type), KEPT(making_chest_items), KEPT(escort_leader_race), KEPT(summon_kind),
        KEPT(summon_kin_char),
    };
}

#undef KEPT

struct state_guard : testing::EmptyTestEventListener {
    std::vector<kept_bytes> lent_now = lent(), settings_now = settings();

    void OnTestStart(const testing::TestInfo &) override {
        for (kept_bytes &k : lent_now) k.take();
        for (kept_bytes &k : settings_now) k.take();
    }

    void OnTestEnd(const testing::TestInfo &) override {
        for (const kept_bytes &k : lent_now) {
            if (!k.changed()) continue;
            ADD_FAILURE() << k.name << " was not given back";
            k.put_back();
        }
        for (const kept_bytes &k : settings_now) k.put_back();
        level_state_reset();
        game_state_reset();
        player.psex = player.prace = player.pclass = 0;  // a fresh process has no last choices
        message_state_reset();
        key_state_reset();
        term_state_reset();
        script_free();
    }
};

[[maybe_unused]] const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new state_guard);
    return true;
}();

}  // namespace
