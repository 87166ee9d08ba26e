// Level generation tests: a loaded lib tree, a recording main terminal and a clean player and option set.
#include "dungeon/generate_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "data/alloc.h"
#include "data/game_state.h"
#include "data/info_files.h"
#include "data/load_lib.h"
#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "dungeon/quest.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "object/object.h"
#include "player/player.h"
#include "lib_tree_copy.h"
#include "ui/options.h"

namespace fs = std::filesystem;

namespace {

// The copies of the lib trees loaded so far, removed when the process ends; not by the child of a death
// test, which ends through exit while its parent goes on using them.
struct lib_copies {
    std::map<std::string, fs::path> dirs;
    // Set once when the object is built at process start. A forked child inherits the value, so
    // its own getpid() differs from it.
    pid_t owner = getpid();
    ~lib_copies() {
        if (getpid() != owner) return;
        for (const auto &[source, dir] : dirs) fs::remove_all(dir);
    }
} copies;

}  // namespace

// Asking for the tree already in use changes nothing, so the lists keep their contents. For
// another tree, the records of the old one are released before the new one is loaded.
void generate_test::use_lib(const char *lib) {
    if (lib_in_use == lib) return;
    if (!lib_in_use.empty()) {
        release_info_files();
        release_allocation_tables();
    }
    // Indexing adds an empty path for a tree not seen before, so an empty path means not copied
    // yet. The reference writes the new directory back into the map.
    fs::path &dir = copies.dirs[lib];
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "velmire-gen-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        copy_lib_tree(lib, dir / "lib");
    }
    // A failed load returns here, before the lists are sized from limits.
    ASSERT_EQ(load_lib_tree((dir / "lib").c_str()), 0);
    lib_in_use = lib;
    // The sizes come from the loaded tree, and the raw pointers are taken after assign because it
    // may move the storage.
    monsters.assign(limits->max_monsters, monster_type{});
    lore.assign(limits->max_monster_races, monster_lore{});
    objects.assign(limits->max_objects, object_type{});
    mon_list = monsters.data();
    o_list = objects.data();
    lore_list = lore.data();
}

void generate_test::SetUp() {
    saved_race = rp_ptr;
    saved_class = cp_ptr;
    saved_magic = mp_ptr;
    saved_sex = sp_ptr;
    use_lib(VELMIRE_RUN_LIB);
    saved_fatal_hook = fatal_error_hook;
    // Throwing leaves the generator at the point of the error and lets a test catch the text.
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
    fatal_error_hook = saved_fatal_hook;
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
    // These are put back before the tree that birth may have pointed them into is released.
    rp_ptr = saved_race;
    cp_ptr = saved_class;
    mp_ptr = saved_magic;
    sp_ptr = saved_sex;
    if (!lib_in_use.empty()) {
        release_info_files();
        release_allocation_tables();
    }
}

void generate_test::generate(int depth, uint32_t seed) {
    // Resetting the index along with the seed makes equal seeds draw equal numbers, whatever was
    // generated before.
    state_index = 0;
    Rand_start_normal(seed);
    player.depth = static_cast<int16_t>(depth);
    generate_level_entry();
}

std::string generate_test::message_line() { return wanted_row(0); }
