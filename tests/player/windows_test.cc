// What the sub-window painters draw into the current terminal.
#include "player/windows.h"

#include "object/object_fixture.h"
#include "player/player.h"
#include "../term/key_fixture.h"

namespace {

// Paints the object recall window into a 40 by 10 test terminal and compares its rows. The fixture
// saves the tracked kind and puts it back, so that a test's choice does not carry over to later
// ones.
struct window_test : object_test {
    int16_t saved_kind = 0;
    void SetUp() override {
        object_test::SetUp();
        saved_kind = player.object_kind_idx;
    }
    void TearDown() override {
        player.object_kind_idx = saved_kind;
        object_test::TearDown();
    }
};

}  // namespace

TEST_F(window_test, ObjectRecallShowsTheTrackedKindAsTheInformationScreenDoes) {
    key_terminal keys(40, 10);
    player.object_kind_idx = K_SWORD;
    window_object();
    EXPECT_NE(keys.row(0).find("ダガー"), std::string::npos) << keys.row(0);
    EXPECT_EQ(keys.row(2), "   このアイテムはまだ鑑定されていない。");
    EXPECT_EQ(keys.starved, 0);  // a window never waits for a key

    // With kind 0 the painter must leave the window alone, so a text put there beforehand has to
    // survive the call.
    Term_put_text_at(0, 0, -1, TERM_WHITE, "untouched");
    player.object_kind_idx = 0;
    window_object();
    EXPECT_EQ(keys.row(0).substr(0, 9), "untouched");
}
