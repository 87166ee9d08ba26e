// Special keys as the trigger sequences every front end sends.
#include "platform/linux/special_keys.h"

#include <gtest/gtest.h>

// A trigger is 0x1F, the modifier letters in the order C, S, A, an "x", two upper-case hex digits
// and a carriage return. Some literals are split after \x1F because C and A are hex digits and
// would be taken into the escape.
TEST(SpecialKeys, TriggersNameTheModifiersAndTheScanCode) {
    struct {
        special_key key;
        unsigned modifiers;
        const char *keys;
    } cases[] = {
        {special_key::up, 0, "\x1Fx48\r"},
        {special_key::page_down, KEY_MOD_SHIFT, "\x1FSx51\r"},
        {special_key::clear, 0, "\x1Fx4C\r"},
        {special_key::del, KEY_MOD_CTRL | KEY_MOD_SHIFT | KEY_MOD_ALT, "\x1F" "CSAx53\r"},
        {special_key::f1, KEY_MOD_ALT, "\x1F" "Ax3B\r"},
        {function_key(11), 0, "\x1Fx57\r"},
        {function_key(24), KEY_MOD_CTRL, "\x1F" "Cx76\r"},
        {special_key::none, KEY_MOD_SHIFT, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(special_key_trigger(c.key, c.modifiers), c.keys) << static_cast<int>(c.key);
}
