// A monster's fire touch burning scrolls in the pack, through the headless front end. The lib tree is a
// copy of the game's own, changed so that the town holds one townsperson, a quick fire-toucher that hunts
// the character, and the character starts hardy and with a stack of scrolls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/headless_run.h"
#include "game/info_lines.h"

namespace fs = std::filesystem;

namespace {

// The first level-0 race other than the player's becomes the town's only inhabitant: a fast unique that
// sees the whole town, never sleeps, walks straight at the player and touches with fire; the other
// level-0 races move one level down.
void one_fire_toucher(const std::string &path) {
    ASSERT_TRUE(one_townsperson(path, {{1, "120"}, {3, "100"}, {5, "0"}}, {"B:TOUCH:FIRE:1d1", "F:UNIQUE"}));
}

// The first class's last starting item becomes sixty scrolls of the first scroll kind.
void scrolls_for_first_class(const std::string &classes, const std::string &objects) {
    std::string sval;
    for (const std::string &line : read_lines(objects)) {
        if (line.rfind("I:70:", 0) == 0) {
            sval = fields(line)[2];
            break;
        }
    }
    ASSERT_FALSE(sval.empty());
    ASSERT_TRUE(replace_first_class_last_item(classes, "E:70:" + sval + ":60:60"));
}

}  // namespace

TEST(FireTouch, BurnsScrollsInThePack) {
    headless_game game;
    game.without_shop_stock();
    std::string edit = game.lib + "/edit/jp/";
    one_fire_toucher(edit + "monster.txt");
    hardy_first_race(edit + "p_race.txt", "200");
    scrolls_for_first_class(edit + "p_class.txt", edit + "object.txt");
    for (const auto &entry : fs::directory_iterator(game.lib + "/data/jp"))
        if (entry.path().extension() == ".raw") fs::remove(entry.path());  // read the changed text files

    headless_result r = game.run(new_character_keys() + std::string(150, ',') + "^P");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"全身が炎に包まれた！")) << r.screen;
    EXPECT_TRUE(screen_has(r, u8"破壊された！")) << r.screen;
}
