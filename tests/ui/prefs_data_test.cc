// The shipped pref files: both keysets reach every command, movement keys carry their direction,
// the arrow and keypad triggers have macros, and the command menu gives commands.
#include <gtest/gtest.h>

#include <string>

#include "data/visuals.h"
#include "foundation/dirs.h"
#include "foundation/strings.h"
#include "player/request_command.h"
#include "term/key_fixture.h"
#include "term/key_text.h"
#include "term/options.h"
#include "ui/command_menu.h"
#include "ui/prefs.h"

namespace {


// The command characters that select an action (the ones that do nothing are left out).
const std::string DISPATCHED_COMMANDS = std::string("\x01\x05\x06\x0F\x10\x12\x13\x17\x18") +
                                        "!\"$%&()*+,-./:;<=>?@ABCDEFGILMQRSTV_abcdefgijklmopqrstuvwz{}|~";

// Loads the shipped pref.prf into the global keymap, macro and colour tables before each test. The
// ASSERT in SetUp keeps the test body from running if the load fails, so later failures are about
// the contents and not a missing file.
struct shipped_prefs : ::testing::Test {
    key_terminal k;
    void SetUp() override {
        copy_bounded(dir_pref, VELMIRE_RUN_LIB "/pref", sizeof(dir_pref));
        copy_bounded(dir_user, VELMIRE_RUN_LIB "/user", sizeof(dir_user));
        ASSERT_EQ(load_pref_file_path((std::string(dir_pref) + "/pref.prf").c_str()), 0);
    }
};

// Compares just the first character of an action, because the rest may be an argument, as in ";4",
// where 4 is the direction. The cast keeps keys from 128 up from becoming negative indexes.
bool keyset_reaches(int keyset, char command) {
    for (int key = 0; key < 256; ++key) {
        const char *action = keymap_action(keyset, static_cast<unsigned char>(key));
        if (action && action[0] == command) return true;
    }
    return false;
}

}  // namespace

TEST_F(shipped_prefs, BothKeysetsReachEveryCommand) {
    for (int keyset = 0; keyset < KEYSET_COUNT; ++keyset)
        for (char command : DISPATCHED_COMMANDS)
            EXPECT_TRUE(keyset_reaches(keyset, command)) << "keyset " << keyset << " command " << int(command);
    EXPECT_EQ(keymap_action(0, '\r'), nullptr);  // Return stays free for the command menu
    EXPECT_EQ(keymap_action(1, '\r'), nullptr);
}

TEST_F(shipped_prefs, MovementKeysCarryTheirDirection) {
    // 5 is left out because it stands for no direction.
    for (char d : std::string("12346789")) EXPECT_EQ(key_to_direction(d), d - '0');
    EXPECT_STREQ(keymap_action(0, '4'), ";4");
    op_ptr->opt[OPT_rogue_like_commands] = true;
    const char *walk = "hjklyubn";
    // Pairs up with walk by position: h is 4, j is 2, k is 8, l is 6, and y, u, b, n are the
    // diagonals 7, 9, 1, 3.
    const char *dirs = "42867913";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(key_to_direction(walk[i]), dirs[i] - '0') << walk[i];
        EXPECT_EQ(keymap_action(1, static_cast<unsigned char>(walk[i]))[0], ';');
        // The capital of the same letter, h becoming H, gives the '.' command instead of ';'.
        EXPECT_EQ(keymap_action(1, static_cast<unsigned char>(walk[i] - 'a' + 'A'))[0], '.');
    }
}

TEST_F(shipped_prefs, ArrowAndKeypadTriggersWalkInBothKeysets) {
    for (const char *name : {"Up", "Down", "Left", "Right", "Home", "End", "PageUp", "PageDown"}) {
        char keys[64];
        // Turns a name such as \[Up] into the byte sequence the terminal sends for that key. The
        // macro lookup needs the whole sequence, and keys_to_text must lead back to the same name.
        text_to_keys(keys, sizeof(keys), (std::string("\\[") + name + "]").c_str());
        ASSERT_EQ(keys[0], KEY_TRIGGER_START) << name;
        int n = macro_lookup_exact(keys);
        ASSERT_GE(n, 0) << name;
        char back[64];
        keys_to_text(back, sizeof(back), keys);
        EXPECT_EQ(std::string(back), std::string("\\[") + name + "]");
        for (int rogue = 0; rogue < 2; ++rogue) {
            op_ptr->opt[OPT_rogue_like_commands] = rogue;
            k.type(keys);
            request_command(false);
            EXPECT_EQ(player.command_cmd, ';') << name;
            // request_command takes the command and leaves the direction waiting as the next key.
            // It must match the direction of the first key in the macro's action, whichever keyset
            // is active.
            EXPECT_EQ(key_to_direction(inkey()), key_to_direction(macro_actions[n][0])) << name;
        }
    }
}

TEST_F(shipped_prefs, MessageColoursAndTextVisualsAreSet) {
    EXPECT_NE(message_colour_of(MSG_HITPOINT_WARN), TERM_WHITE);
    ASSERT_EQ(load_pref_file_path((std::string(dir_pref) + "/font.prf").c_str()), 0);
    EXPECT_EQ(misc_to_char[0x40 + TERM_RED], '|');
    EXPECT_EQ(misc_to_attr[0x70 + TERM_BLUE], TERM_BLUE);
    EXPECT_EQ(load_pref_file_path((std::string(dir_pref) + "/graf.prf").c_str()), 0);
}

TEST_F(shipped_prefs, TheCommandMenuGivesDispatchedCommands) {
    ASSERT_EQ(load_command_menu("menu.prf"), 0);
    ASSERT_GT(command_menu_sizes[0], 0);
    int commands = 0;
    for (int m = 0; m < COMMAND_MENU_MAX; ++m) {
        for (int e = 0; e < command_menu_sizes[m]; ++e) {
            const command_menu_entry &entry = command_menus[m][e];
            // An entry that is no command opens another menu, which must have entries of its own
            // or the player would be led to an empty list.
            if (!entry.is_command) {
                EXPECT_GT(command_menu_sizes[entry.submenu], 0) << entry.text;
                continue;
            }
            ++commands;
            // A key outside this list would make a menu entry that does nothing.
            EXPECT_NE(DISPATCHED_COMMANDS.find(entry.key), std::string::npos) << m << ":" << e;
        }
    }
    // The loops above would pass on nearly empty menus, so this makes sure there was something to
    // check.
    EXPECT_GT(commands, 40);
    EXPECT_EQ(k.row(0), "");  // no "menuerr"
}
