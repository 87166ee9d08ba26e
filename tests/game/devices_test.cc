// A rod in a whole game, through the headless front end: the first class starts with a rod of
// treasure location, and zapping it in the town sets it recharging, which the pack shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/headless_run.h"
#include "game/info_lines.h"

namespace fs = std::filesystem;

namespace {

// The first class's last starting item becomes a rod of the first rod kind.
void rod_for_first_class(const std::string &classes) {
    ASSERT_TRUE(replace_first_class_last_item(classes, "E:66:0:1:1"));
}

}  // namespace

TEST(GameDevices, AZappedRodStartsRecharging) {
    headless_game game;
    game.without_shop_stock();
    rod_for_first_class(game.lib + "/edit/jp/p_class.txt");
    for (const auto &entry : fs::directory_iterator(game.lib + "/data/jp"))
        if (entry.path().extension() == ".raw") fs::remove(entry.path());  // read the changed text file
    // The rod is the pack's second item. A weak first-level character may fail the skill roll, so the
    // rod is zapped a few times: once it works, the later zaps are refused and take no time.
    std::string zaps;
    for (int n = 0; n < 5; ++n) zaps += "zb\\e";
    headless_result r = game.run(new_character_keys() + zaps + "i");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"財宝感知のロッド(充填中)")) << r.screen;
}
