// The calls up the layers: the terminal's messages reach the game's state and window word through the
// table the engine fills in.
#include <gtest/gtest.h>

#include "data/game_state.h"
#include "engine/game.h"
#include "player/player.h"
#include "term/key_fixture.h"
#include "term/message.h"
#include "term/requests.h"

namespace {

struct hooks_test : testing::Test {
    void SetUp() override {
        install_game_hooks();
        game_generated = true;
        player.is_dead = false;
        player.window = 0;
    }
    void TearDown() override {
        game_generated = false;
        player.is_dead = false;
        player.window = 0;
    }
};

TEST_F(hooks_test, AMessageOfALiveGameIsLoggedAndRedrawsTheMessageWindow) {
    key_terminal k;
    msg_print("鍵がかかっている。");
    message_flush();
    EXPECT_STREQ(message_text(0), "鍵がかかっている。");
    EXPECT_TRUE(player.window & PW_MESSAGE);
    player.is_dead = true;
    msg_print("墓石に刻まれた。");
    message_flush();
    EXPECT_STREQ(message_text(0), "鍵がかかっている。");  // words over a grave are not kept
}

}  // namespace
