// The macro and keymap editor: a trigger captured as it arrives, actions typed as key text.
#include <gtest/gtest.h>

#include "term/key_fixture.h"
#include "term/options.h"
#include "ui/pref_menus.h"

TEST(MacroMenu, CreatesAndRemovesMacrosAndKeymaps) {
    key_terminal k;
    op_ptr->opt[OPT_auto_more] = true;
    k.type("4\x1Fx48\r");  // the trigger arrives at once, the action is typed afterwards
    k.later = "\\e8\r\033";
    macro_menu_command();
    int n = macro_lookup_exact("\x1Fx48\r");
    ASSERT_GE(n, 0);
    EXPECT_STREQ(macro_actions[n], "\0338");

    k.type("8x");
    k.later = ";6\r\033";
    macro_menu_command();
    EXPECT_STREQ(keymap_action(0, 'x'), ";6");

    k.type("9x5\x1Fx48\r");
    k.later = "\033";
    macro_menu_command();
    EXPECT_EQ(keymap_action(0, 'x'), nullptr);
    EXPECT_EQ(macro_lookup_exact("\x1Fx48\r"), -1);
    EXPECT_EQ(k.starved, 0);
    EXPECT_EQ(screen_save_depth, 0);
}
