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
    info_lines text = read_lines(classes);
    int classes_seen = 0;
    size_t last_item = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i].rfind("N:", 0) == 0 && ++classes_seen > 1) break;
        if (text[i].rfind("E:", 0) == 0) last_item = i;
    }
    ASSERT_GT(last_item, 0u);
    text[last_item] = "E:66:0:1:1";
    write_lines(classes, text);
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
