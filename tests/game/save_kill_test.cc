// A save stopped at any of its steps, as a kill would stop it: the character always loads whole,
// in the state saved before or in the new one, through the headless front end.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/fault_point.h"
#include "game/headless_run.h"

namespace fs = std::filesystem;

namespace {

// The steps of a save in their order; from the rename on, the new state holds the name.
struct save_step {
    const char *point;
    bool new_state;
};
constexpr save_step SAVE_STEPS[] = {
    {"save-created", false}, {"save-half-written", false}, {"save-written", false}, {"save-synced", false},
    {"save-kept-old", false}, {"save-renamed", true},      {"save-done", true},
};

int player_column(const headless_result &r) {
    for (size_t y = 1; y < r.rows.size(); ++y) {
        size_t x = r.rows[y].find('@');
        if (x != std::string::npos) return static_cast<int>(x);
    }
    return -1;
}

}  // namespace

TEST(SaveKill, AtEveryStepTheCharacterLoadsWholeInTheStateBeforeOrTheNewOne) {
    headless_game game;
    ASSERT_EQ(game.run(new_character_keys() + "44^X").status, 0);
    const std::string save = game.lib + "/save/Tester";
    const fs::path kept = game.dir + "/Tester.saved";
    fs::copy_file(save, kept);
    const int before = player_column(game.run("", "Tester"));
    ASSERT_GT(before, 0);

    for (const save_step &step : SAVE_STEPS) {
        for (const char *suffix : {"", ".new", ".old"}) fs::remove(save + suffix);
        fs::copy_file(kept, save);
        game.environment = std::string("VELMIRE_STOP_AT=") + step.point;
        headless_result stopped = game.run("4^S", "Tester");  // one step west, then save
        game.environment.clear();
        ASSERT_EQ(stopped.status, FAULT_POINT_STATUS) << step.point << ": " << stopped.errors;

        headless_result loaded = game.run("", "Tester");
        EXPECT_EQ(loaded.status, 0) << step.point << ": " << loaded.errors;
        EXPECT_FALSE(screen_has(loaded, u8"エラー")) << step.point << ": " << loaded.screen;
        EXPECT_EQ(player_column(loaded), step.new_state ? before - 1 : before) << step.point << ": " << loaded.screen;
    }
}

// The first save of a character stopped: nothing is lost that was ever saved, and once the new file
// is whole the character comes back from it.
TEST(SaveKill, AFirstSaveStoppedAfterItsFileIsWholeComesBackFromIt) {
    for (const save_step &step : SAVE_STEPS) {
        headless_game game;
        game.environment = std::string("VELMIRE_STOP_AT=") + step.point;
        ASSERT_EQ(game.run(new_character_keys() + "^S").status, FAULT_POINT_STATUS) << step.point;
        game.environment.clear();
        bool whole = std::string(step.point) != "save-created" && std::string(step.point) != "save-half-written";
        headless_result loaded = game.run(" ", "Tester");
        if (!whole) {
            EXPECT_FALSE(screen_has(loaded, "@")) << step.point << ": " << loaded.screen;
            continue;
        }
        EXPECT_EQ(loaded.status, 0) << step.point << ": " << loaded.errors;
        EXPECT_TRUE(screen_has(loaded, "@")) << step.point << ": " << loaded.screen;
        EXPECT_TRUE(fs::exists(game.lib + "/save/Tester")) << step.point;
    }
}
