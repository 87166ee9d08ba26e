// A breathing monster through the headless front end: the lib tree is a copy of the game's own, changed
// so that the town holds one inhabitant, a quick fire-breather that hunts the character, and the first
// race is hardy. It breathes at the character, and the monster recall then tells of the breath.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/headless_run.h"
#include "game/info_lines.h"

namespace fs = std::filesystem;

namespace {

// The first level-0 race other than the player's becomes the town's only inhabitant: a fast unique with
// plenty of hit points that sees the whole town, never sleeps, has no blows and breathes fire every turn;
// the other level-0 races move one level down.
void one_fire_breather(const std::string &path) {
    ASSERT_TRUE(one_townsperson(path, {{1, "120"}, {2, "3d3"}, {3, "100"}, {5, "0"}}, {"S:1_IN_1 | BR_FIRE", "F:UNIQUE | FORCE_MAXHP | NEVER_BLOW"}));
}

struct breath_game : headless_game {
    breath_game() {
        std::string edit = lib + "/edit/jp/";
        one_fire_breather(edit + "monster.txt");
        hardy_first_race(edit + "p_race.txt", "200");
        without_shop_stock();  // the breath comes on the draws of a town whose shops stocked nothing
        for (const auto &entry : fs::directory_iterator(lib + "/data/jp"))
            if (entry.path().extension() == ".raw") fs::remove(entry.path());  // read the changed text files
    }
};

}  // namespace

TEST(MonsterBreath, TheBreatherBreathesAndItsRecallTellsOfTheBreath) {
    breath_game game;
    headless_result r = game.run(new_character_keys() + std::string(20, ',') + "^P");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"火炎のブレスを吐いた。")) << r.screen;

    r = game.run(new_character_keys() + std::string(20, ',') + "\\e\\e\\e/tyr");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"それは火炎のブレスを吐くことがある(")) << r.screen;
}
