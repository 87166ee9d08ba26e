// The game with its scripts: a hook answered in a whole game, and a broken init.lua that does not stop it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>

#include "game/headless_run.h"

namespace {

TEST(GameScripts, AStartGameHookChangesTheGoldOnTheSidePanel) {
    headless_game game;
    // The stream is a temporary, so the script is flushed and closed when this statement ends,
    // before the run starts. In it, bOr adds PR_GOLD to the redraw flags already set instead of
    // replacing them.
    std::ofstream(game.lib + "/script/jp/init.lua")
        << "function notify_event_hook(name)\n"
           "  if name == 'start_game' then\n"
           "    player.au = 4321000\n"
           "    player.redraw = bOr(player.redraw, PR_GOLD)\n"
           "  end\n"
           "end\n";
    headless_result r = game.run(new_character_keys());
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, "4321000")) << r.screen;
}

TEST(GameScripts, ABrokenOrMissingInitScriptStillStartsTheGame) {
    // Null stands for the missing script; the list type is spelled out because a string literal
    // and nullptr would not deduce to one type.
    for (const char *init : std::initializer_list<const char *>{"this is not lua (\n", nullptr}) {
        headless_game game;
        if (init)
            std::ofstream(game.lib + "/script/jp/init.lua") << init;
        else
            std::remove((game.lib + "/script/jp/init.lua").c_str());
        headless_result r = game.run(new_character_keys());
        EXPECT_EQ(r.status, 0) << r.errors;
        // A zero status alone would not show that the character reached the map.
        EXPECT_TRUE(screen_has(r, "@")) << r.screen;
    }
}

}  // namespace
