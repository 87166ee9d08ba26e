// Using items in a whole game with the game's own scripts: a healing potion heals a wounded
// character, a scroll of light lights a dark room and is gone, and regular meals keep a character
// who rests for a long time from starving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/headless_run.h"

namespace {

// Ctrl-A, through both warning lines, answered yes: the first debug command follows. Later debug
// commands are Ctrl-A and the command.
const std::string DEBUG = "^A\\r\\ry";
// Makes the kind at the letter of the family's list (the debug menu's "o"), of ordinary quality.
std::string make(char family, char kind) { return std::string("o") + family + kind + "\\rn"; }

// The number after a side panel label such as "    HP", or -1.
int panel_number(const headless_result &r, const std::string &label) {
    for (const std::string &row : r.rows)
        if (row.rfind(label, 0) == 0) return std::atoi(row.c_str() + label.size());
    return -1;
}

// Floor grids shown on the map (right of the side panel, between the message and status rows).
int floor_shown(const headless_result &r) {
    int n = 0;
    for (size_t y = 1; y + 1 < r.rows.size(); ++y) {
        std::string row = screen_cells(r.rows[y]);
        for (size_t x = 13; x < row.size(); ++x) n += row[x] == '.';
    }
    return n;
}

// The bottom row, where hunger shows.
std::string status_row(const headless_result &r) { return r.rows.empty() ? "" : r.rows.back(); }

TEST(ItemUse, AWoundedCharacterWhoQuaffsAHealingPotionRegainsHitPoints) {
    headless_game game;
    // The quick character starts with two potions of light healing, first in the pack.
    std::string wounded = new_character_keys() + DEBUG + "z2player.chp = 3; player.redraw = PR_HP\\r";
    headless_result before = game.run(wounded);
    ASSERT_EQ(before.status, 0) << before.errors;
    ASSERT_EQ(panel_number(before, "    HP"), 3) << before.screen;

    headless_result after = game.run(wounded + "qa");
    ASSERT_EQ(after.status, 0) << after.errors;
    EXPECT_GT(panel_number(after, "    HP"), 3) << after.screen;
    EXPECT_EQ(panel_number(after, "    HP"), panel_number(after, utf8(u8"最大HP"))) << after.screen;
    EXPECT_TRUE(screen_has(after, u8"気分が良くなった")) << after.screen;
    EXPECT_TRUE(screen_has(after, u8"まだ軽傷治癒の薬(a)を持っている。")) << after.screen;
}

TEST(ItemUse, AScrollOfLightLightsTheDarkRoomAndIsGone) {
    headless_game game;
    // A scroll of light (pack letter b), a level five deep, and the torch (c) lit to read by; the
    // seed is one that leaves the character in a dark room, which only the torch shows.
    std::string keys = new_character_keys() + DEBUG + make('C', 't') + "^Aj5\\r\\r" + "wc";
    bool dark_room_found = false;
    for (int seed = 1; seed <= 12 && !dark_room_found; ++seed) {
        std::string seeded = "--seed=" + std::to_string(seed);
        headless_result before = game.run(keys, seeded);
        ASSERT_EQ(before.status, 0) << before.errors;
        if (floor_shown(before) > 9) continue;  // a lit room, or more than the torch shows
        headless_result after = game.run(keys + "rb", seeded);
        ASSERT_EQ(after.status, 0) << after.errors;
        ASSERT_TRUE(screen_has(after, u8"白い光が辺りを覆った。")) << after.screen;
        EXPECT_TRUE(screen_has(after, u8"もう光の巻物を持っていない。")) << after.screen;
        if (floor_shown(after) < floor_shown(before) + 20) continue;  // a dark corridor: lit only near
        dark_room_found = true;
        headless_result pack = game.run(keys + "rbi", seeded);
        EXPECT_FALSE(screen_has(pack, u8"光の巻物")) << pack.screen;
    }
    EXPECT_TRUE(dark_room_found) << "no seed from 1 to 12 starts in a dark room";
}

TEST(ItemUse, ACharacterWhoEatsRegularlyNeverStarvesOverALongRest) {
    headless_game game;
    // Eight rations, a level one deep; then eight times: clear the monsters in view, rest until
    // something (hunger, at the latest) stops the rest, and eat a ration. A ration feeds for about
    // twenty-five thousand game turns, so the eight last far longer than the fifty thousand or so
    // of a character who never eats.
    std::string keys = new_character_keys() + DEBUG + make('F', 'r');
    for (int i = 1; i < 8; ++i) keys += "^A" + make('F', 'r');
    keys += "^Aj1\\r\\r";
    std::string resting = keys, eating = keys;
    for (int i = 0; i < 8; ++i) {
        resting += "^AkR9999\\r";
        eating += "^AkR9999\\rEa\\e";  // Escape: past the messages of the meal
    }
    headless_result hungry = game.run(resting);
    ASSERT_EQ(hungry.status, 0) << hungry.errors;
    EXPECT_TRUE(screen_has(hungry, u8"衰弱") || screen_has(hungry, u8"ここに眠る"))
        << "resting as long without eating must starve: " << hungry.screen;

    headless_result fed = game.run(eating);
    ASSERT_EQ(fed.status, 0) << fed.errors;
    EXPECT_FALSE(screen_has(fed, u8"ここに眠る")) << fed.screen;
    for (const char8_t *hunger : {u8"空腹", u8"衰弱", u8"食過ぎ"})
        EXPECT_EQ(status_row(fed).find(utf8(hunger)), std::string::npos) << fed.screen;
    headless_result pack = game.run(eating + "i");
    EXPECT_FALSE(screen_has(pack, u8"保存食")) << "every ration was eaten: " << pack.screen;
}

}  // namespace
