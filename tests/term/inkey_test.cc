// The key reader: macro gathering and expansion, swallowed triggers, and the macro table itself.
#include <gtest/gtest.h>

#include "term/key_fixture.h"

TEST(MacroTable, LookupsFindExactPrefixLongerAndReady) {
    key_terminal k;
    ASSERT_EQ(macro_define("ab", "1"), 0);
    ASSERT_EQ(macro_define("abc", "2"), 0);
    EXPECT_EQ(macro_lookup_exact("ab"), 0);
    EXPECT_EQ(macro_lookup_prefix("a"), 0);
    EXPECT_EQ(macro_lookup_longer("ab"), 1);
    EXPECT_EQ(macro_lookup_longer("abc"), -1);
    EXPECT_EQ(macro_lookup_ready("abcd"), 1);
    EXPECT_EQ(macro_lookup_ready("abd"), 0);
    EXPECT_EQ(macro_lookup_prefix("x"), -1);
    ASSERT_EQ(macro_define("ab", "3"), 0);  // replaces the action
    EXPECT_EQ(macro_count, 2);
    EXPECT_STREQ(macro_actions[0], "3");
    EXPECT_EQ(macro_define("", "x"), -1);
    EXPECT_EQ(macro_define("q", nullptr), -1);
}

TEST(MacroTable, AFullTableRefusesWithAMessageAndKeepsRunning) {
    key_terminal k;
    char pattern[3] = {0, 0, 0};
    for (int i = 0; i < MACRO_MAX; ++i) {
        pattern[0] = static_cast<char>('A' + i / 26);
        pattern[1] = static_cast<char>('a' + i % 26);
        ASSERT_EQ(macro_define(pattern, "x"), 0);
    }
    EXPECT_EQ(macro_define("zz", "y"), -2);
    EXPECT_EQ(macro_count, MACRO_MAX);
    EXPECT_NE(k.row(0).find("マクロ"), std::string::npos);
    EXPECT_EQ(macro_define("Aa", "changed"), 0);  // an existing pattern can still be changed
}

TEST(Inkey, ExpandsTheLongestMacroTheKeysBegin) {
    key_terminal k;
    macro_define("ab", "X");
    macro_define("abc", "YZ");
    k.type("abd");
    EXPECT_EQ(k.read_all(), "Xd");
    k.type("abc!");
    EXPECT_EQ(k.read_all(), "YZ!");
    EXPECT_EQ(k.delay_ms, 0);  // every key was already waiting
}

TEST(Inkey, APauseEndsGatheringAfterTheFullSeries) {
    key_terminal k;
    macro_define("ab", "X");
    macro_define("abc", "Y");
    k.type("ab");
    EXPECT_EQ(inkey(), 'X');
    EXPECT_EQ(k.delay_ms, 450);
}

TEST(Inkey, KeysThatBeginNoPatternComeBackInOrder) {
    key_terminal k;
    macro_define("ab", "X");
    k.type("ax");
    EXPECT_EQ(k.read_all(), "ax");
}

TEST(Inkey, UnmatchedTriggerSequencesAreSwallowed) {
    key_terminal k;
    k.type("a\x1F" "CSx48\rb");
    EXPECT_EQ(k.read_all(), "ab");
}

TEST(Inkey, AnIgnoredKeyInsideATriggerKeepsItSwallowed) {
    key_terminal k;
    k.type("\x1Fx\x1D" "41\ra");
    EXPECT_EQ(k.read_all(), "a");
}

// A front end that refuses every wait; after many refusals it gives in with a key, so that a
// reader that keeps asking ends too.
static int refusals;
static int refuse_waits(int code, int value) {
    if (code != TERM_ACT_EVENT || !value) return 0;
    if (++refusals == 1000) Term_key_add('z');
    return 1;
}

TEST(Inkey, AFrontEndThatCannotWaitGetsEscape) {
    key_terminal k;
    k.t.on_action = refuse_waits;
    refusals = 0;
    EXPECT_EQ(inkey(), ESCAPE);
    raw_key_mode = true;
    EXPECT_EQ(inkey(), ESCAPE);
    k.type("\x1Fx4");  // a trigger cut short by the front end
    EXPECT_EQ(inkey(), ESCAPE);
    EXPECT_FALSE(in_trigger);
    EXPECT_LT(refusals, 1000);
}

TEST(Inkey, MacroActionsAreNotExpandedAgainAndBackquoteIsEscape) {
    key_terminal k;
    macro_define("a", "ab`");
    k.type("a");
    EXPECT_EQ(k.read_all(), std::string("ab\033"));
}

TEST(Inkey, FlushDiscardsTypedKeysAndRawModeSkipsMacros) {
    key_terminal k;
    macro_define("a", "Z");
    k.type("qq");
    flush();
    Term_key_add('a');  // typed after the flush request: discarded with the rest
    EXPECT_EQ(inkey(), ESCAPE);  // nothing left: the fixture answers Escape
    k.type("a");
    raw_key_mode = true;
    EXPECT_EQ(inkey(), 'a');
    EXPECT_FALSE(raw_key_mode);
}

TEST(Inkey, NoWaitGivesZeroWhenNothingWaits) {
    key_terminal k;
    no_wait_mode = true;
    EXPECT_EQ(inkey(), 0);
    EXPECT_FALSE(no_wait_mode);
    EXPECT_EQ(k.starved, 0);
}
