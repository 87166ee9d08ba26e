// Level generation tests: a loaded lib tree, a recording main terminal and a clean player and option set.
#include "dungeon/generate_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "data/alloc.h"
#include "data/info_files.h"
#include "data/load_lib.h"
#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "dungeon/quest.h"
#include "engine/game.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "object/object.h"
#include "player/player.h"
#include "ui/options.h"

namespace fs = std::filesystem;

namespace {

// The loaded copy, removed when the process ends.
struct loaded_tree {
    std::string source;
    fs::path dir;
    std::vector<monster_type> monsters;
    std::vector<monster_lore> lore;
    std::vector<object_type> objects;
    ~loaded_tree() {
        if (!dir.empty()) fs::remove_all(dir);
    }
} loaded;

}  // namespace

void generate_test::use_lib(const char *lib) {
    if (loaded.source == lib) return;
    if (!loaded.source.empty()) {
        release_info_files();
        release_allocation_tables();
        fs::remove_all(loaded.dir);
    }
    std::string pattern = (fs::temp_directory_path() / "velmire-gen-XXXXXX").string();
    loaded.dir = mkdtemp(pattern.data());
    fs::copy(lib, loaded.dir / "lib", fs::copy_options::recursive);
    ASSERT_EQ(load_lib_tree((loaded.dir / "lib").c_str()), 0);
    loaded.source = lib;
    loaded.monsters.assign(limits->max_monsters, monster_type{});
    loaded.lore.assign(limits->max_monster_races, monster_lore{});
    loaded.objects.assign(limits->max_objects, object_type{});
}

void generate_test::SetUp() {
    use_lib(VELMIRE_RUN_LIB);
    std::fill(loaded.monsters.begin(), loaded.monsters.end(), monster_type{});
    std::fill(loaded.lore.begin(), loaded.lore.end(), monster_lore{});
    std::fill(loaded.objects.begin(), loaded.objects.end(), object_type{});
    mon_list = loaded.monsters.data();
    o_list = loaded.objects.data();
    o_max = 1;
    o_cnt = 0;
    for (int a = 0; a < limits->max_artifacts; ++a) a_info[a].cur_num = 0;
    lore_list = loaded.lore.data();
    mon_max = 1;
    mon_cnt = breeder_count = 0;
    for (int r = 0; r < limits->max_monster_races; ++r) mr_info[r].cur_num = 0;
    fatal_error_hook = [](const char *text) { throw fatal_called{text}; };
    screen = new recording_term();
    saved_main = term_list[0];
    term_list[0] = &screen->t;
    recording_keys.clear();
    options_set_defaults();
    op_ptr->opt[OPT_auto_more] = true;  // messages never wait for a key
    player = player_type{};
    for (quest_entry &q : quest_list) q.level = 0;
    quest_list[0].level = 99;
    quest_list[1].level = 100;
    game_turn = 1;
    last_level_turn = 0;
    town_seed = 12345;
    level_exists = false;
    recording_take();
}

void generate_test::TearDown() {
    fatal_error_hook = nullptr;
    term_list[0] = saved_main;
    delete screen;
    wipe_grid_arrays();
    mon_list = nullptr;
    o_list = nullptr;
    o_max = 1;
    o_cnt = 0;
    lore_list = nullptr;
    mon_max = 1;
    mon_cnt = breeder_count = 0;
}

void generate_test::generate(int depth, uint32_t seed) {
    state_index = 0;
    Rand_start_normal(seed);
    player.depth = static_cast<int16_t>(depth);
    generate_level_entry();
}

std::string generate_test::message_line() { return wanted_row(0); }
