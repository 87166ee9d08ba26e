// The pack and equipment lists of a fresh character through the headless front end.
#include <gtest/gtest.h>

#include "game/headless_run.h"

namespace {

// Gives the topmost row containing the text, or an empty string when none does, which callers
// check with empty().
std::string row_with(const headless_result &r, const std::string &text) {
    for (const std::string &row : r.rows)
        if (row.find(text) != std::string::npos) return row;
    return "";
}

TEST(PackCommands, WieldedWeaponShowsInTheEquipmentList) {
    headless_game game;
    headless_result pack = game.run(new_character_keys() + "i");
    ASSERT_EQ(pack.status, 0) << pack.errors;
    EXPECT_EQ(pack.rows[0].rfind(utf8(u8"(持ち物) コマンド:"), 0), 0u) << pack.screen;
    std::string weapon = row_with(pack, "d) ");
    ASSERT_FALSE(weapon.empty()) << pack.screen;

    // This run creates the character afresh, then w and d wield pack item d and e lists the
    // equipment.
    headless_result worn = game.run(new_character_keys() + "wde");
    ASSERT_EQ(worn.status, 0) << worn.errors;
    std::string slot = row_with(worn, utf8(u8"a) 打撃用 : "));
    ASSERT_FALSE(slot.empty()) << worn.screen;
    EXPECT_EQ(slot.find(utf8(u8"(なし)")), std::string::npos) << worn.screen;
    // The unfilled foot slot proves that empty slots print this marker, so its absence from slot a
    // means something.
    EXPECT_FALSE(row_with(worn, utf8(u8"l)   足   : (なし)")).empty()) << worn.screen;
}

}  // namespace
