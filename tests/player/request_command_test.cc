// Reading a command: counts, keymaps of both keysets, control and bypass prefixes, directions, quantities.
#include <gtest/gtest.h>

#include "player/request_command.h"
#include "term/key_fixture.h"
#include "term/options.h"

namespace {


// Feeds typed keys to request_command and checks the command, count and prompts it leaves behind,
// then covers the direction, repeat and quantity helpers that work with the same keys and player
// fields. When the typed keys run out the terminal counts a starved read, keeps a copy of the top
// row and answers Escape; tests that want to see a prompt let the keys end there.
int command_after(key_terminal &k, const std::string &keys, bool shopping = false) {
    k.type(keys);
    request_command(shopping);
    return player.command_cmd;
}

}  // namespace

TEST(RequestCommand, CountsBeforeACommand) {
    struct {
        const char *keys;
        int command, count;
    } cases[] = {
        {"012\rR", 'R', 12},  // Return after the count asks for the command
        {"0R", 'R', 99},      // no digits
        {"012\bR", 'R', 1},   // backspace removes a digit
        {"05s", 's', 5},
    };
    for (const auto &c : cases) {
        // A fresh terminal for each row keeps unread keys from reaching the next one.
        key_terminal k;
        EXPECT_EQ(command_after(k, c.keys), c.command) << c.keys;
        EXPECT_EQ(player.command_arg, c.count) << c.keys;
    }
}

TEST(RequestCommand, TheCountPromptShowsOnTheTopRow) {
    key_terminal k;
    EXPECT_EQ(command_after(k, "012"), ESCAPE);  // the keys ran out: Escape ends the count
    EXPECT_EQ(k.top_row_when_starved, "回数: 12");
    EXPECT_EQ(k.row(0), "");
}

TEST(RequestCommand, AnOverLongCountBecomes9999AndFlushesTheRest) {
    key_terminal k;
    // The 0 opens the count; 1234 still fits, and the 5 would make 12345, so the count becomes
    // 9999.
    command_after(k, "0123456s");
    EXPECT_EQ(k.top_row_when_starved, "回数: 9999");
    EXPECT_EQ(player.command_arg, 9999);
    EXPECT_EQ(player.command_cmd, ESCAPE);  // the bell discarded the keys typed after it
}

TEST(RequestCommand, CaretAsksForAControlKey) {
    key_terminal k;
    command_after(k, "^");
    EXPECT_EQ(k.top_row_when_starved, "CTRL:");
}

TEST(RequestCommand, EscapeAtTheCommandPromptDropsTheCount) {
    key_terminal k;
    // The space ends the count and asks for a command; Escape drops the 5, and g is then read with
    // no count.
    EXPECT_EQ(command_after(k, "05 \033g"), 'g');
    EXPECT_EQ(player.command_arg, 0);
}

TEST(RequestCommand, KeymapsOfTheSelectedKeyset) {
    key_terminal k;
    // Number 0 is the keyset used while the rogue-like option is off, number 1 the one used while
    // it is on.
    keymap_set(0, 'x', "s");
    keymap_set(1, 'x', ";6");
    EXPECT_EQ(command_after(k, "x"), 's');
    op_ptr->opt[OPT_rogue_like_commands] = true;
    EXPECT_EQ(command_after(k, "x"), ';');
    EXPECT_EQ(inkey(), '6');  // the rest of the action follows as keys
}

TEST(RequestCommand, AKeymapActionIsNotMappedAgain) {
    key_terminal k;
    keymap_set(0, 'a', "b");
    keymap_set(0, 'b', "c");
    EXPECT_EQ(command_after(k, "a"), 'b');
}

TEST(RequestCommand, BackslashBypassesAndCaretMakesControlKeys) {
    key_terminal k;
    keymap_set(0, 'x', "s");
    EXPECT_EQ(command_after(k, "\\x"), 'x');
    EXPECT_EQ(command_after(k, "^r"), KTRL('r'));
    EXPECT_EQ(command_after(k, "x"), 's');
}

TEST(RequestCommand, AlwaysRepeatAndStoreKeys) {
    key_terminal k;
    op_ptr->opt[OPT_always_repeat] = true;
    EXPECT_EQ(command_after(k, "T"), 'T');
    // T gets 99 by itself under this option, while R does not.
    EXPECT_EQ(player.command_arg, 99);
    EXPECT_EQ(command_after(k, "R"), 'R');
    EXPECT_EQ(player.command_arg, 0);
    // In a shop p and s stand for g and d; outside, s stays as typed.
    EXPECT_EQ(command_after(k, "p", true), 'g');
    EXPECT_EQ(command_after(k, "s", true), 'd');
    EXPECT_EQ(command_after(k, "s", false), 's');
}

TEST(RequestCommand, AQueuedCommandIsUsedWithoutReading) {
    key_terminal k;
    player.command_new = 'e';
    EXPECT_EQ(command_after(k, ""), 'e');
    EXPECT_EQ(player.command_new, 0);
    EXPECT_EQ(k.starved, 0);
}

TEST(KeyToDirection, DigitsAndTheLastDigitOfAKeymap) {
    key_terminal k;
    keymap_set(0, 'h', ";4");
    // An action without a digit gives no direction.
    keymap_set(0, 'q', "q");
    keymap_set(1, 'h', ";7");
    EXPECT_EQ(key_to_direction('8'), 8);
    EXPECT_EQ(key_to_direction('5'), 0);
    EXPECT_EQ(key_to_direction('h'), 4);
    EXPECT_EQ(key_to_direction('q'), 0);
    EXPECT_EQ(key_to_direction('z'), 0);
    op_ptr->opt[OPT_rogue_like_commands] = true;
    EXPECT_EQ(key_to_direction('h'), 7);
}

TEST(RepeatBuffer, RecordsACommandAndReplaysItsAnswers) {
    key_terminal k;
    player.command_cmd = 'q';
    repeat_prepare();
    repeat_add(3);
    player.command_cmd = KTRL('V');
    repeat_prepare();
    EXPECT_EQ(player.command_cmd, 'q');
    int32_t v;
    ASSERT_TRUE(repeat_next(&v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(repeat_next(&v));
    repeat_discard_rest();  // the replayed answer was unusable
    // The command itself stays recorded; the answer 3 is dropped.
    EXPECT_EQ(repeat_count, 1);
    player.command_cmd = ' ';
    repeat_prepare();
    EXPECT_EQ(repeat_count, 1);
    // Thirty more answers would make 31 entries, so the count has to stop at REPEAT_MAX.
    for (int i = 0; i < 30; ++i) repeat_add(i);
    EXPECT_EQ(repeat_count, REPEAT_MAX);
}

TEST(AskQuantity, CountsRepeatsAndTypedAnswers) {
    key_terminal k;
    op_ptr->opt[OPT_allow_quantity] = true;
    // The count given with the command answers in place of a prompt: 5 is held to the 3 there are,
    // and is used up.
    player.command_arg = 5;
    EXPECT_EQ(ask_quantity(nullptr, 3), 3);
    EXPECT_EQ(player.command_arg, 0);
    k.type("7\r");
    EXPECT_EQ(ask_quantity(nullptr, 10), 7);
    k.type("a\r");
    EXPECT_EQ(ask_quantity(nullptr, 10), 10);  // a letter means all
    k.type("\033");
    EXPECT_EQ(ask_quantity(nullptr, 10), 0);
    // With a maximum of 1 no key is needed.
    EXPECT_EQ(ask_quantity(nullptr, 1), 1);
    k.type("");
    ask_quantity(nullptr, 12);
    EXPECT_EQ(k.top_row_when_starved, "いくつですか (0-12): 1");
}
