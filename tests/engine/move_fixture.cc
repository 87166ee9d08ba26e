// A fixture level for the movement commands: the cave fixture with a terminal that answers prompts,
// messages that never wait, and helpers to read what was said.
#include "engine/move_fixture.h"

#include <cstring>

#include "data/game_state.h"
#include "term/message.h"
#include "term/options.h"

void move_test::SetUp() {
    cave_test::SetUp();
    keys = std::make_unique<key_terminal>();
    op_ptr->opt[OPT_auto_more] = true;
    game_generated = true;  // messages go to the log, where the tests read them
    player.mhp = player.chp = 100;
    player.lev = player.max_lev = 1;
    player.expfact = 100;
}

void move_test::TearDown() {
    keys.reset();
    cave_test::TearDown();
}

void move_test::remember(int y1, int x1, int y2, int x2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) grid_flags[y][x] |= GRID_MEMO;
    }
}

bool move_test::said(const char *text) {
    for (int age = 0; age < 12 && age < messages_count(); ++age) {
        if (std::strstr(message_text(age), text)) return true;
    }
    return false;
}

void move_test::command(void (*cmd)(), int dir) {
    player.energy_use = 0;
    player.command_dir = static_cast<int16_t>(dir);
    cmd();
}
