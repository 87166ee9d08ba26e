// The message line and its "-続く-" prompt, and the message log with repeats and shared texts.
#include <gtest/gtest.h>

#include <string>

#include "data/game_state.h"
#include "term/key_fixture.h"
#include "term/options.h"

namespace {


// The terminal is built before SetUp and clears every option, so auto_more is off unless a test
// turns it on.
struct logging : ::testing::Test {
    key_terminal k;
    void SetUp() override { game_generated = true; }
    void TearDown() override { game_generated = false; }
};

}  // namespace

TEST_F(logging, ShortMessagesShareTheTopLineUntilOneDoesNotFit) {
    msg_print("一つ目。");
    msg_print("二つ目。");
    msg_print("三つ目。");
    // Each text is 4 double-byte characters, 8 columns, so the row takes 8 + 1 + 8 + 1 + 8 = 26.
    // Another 60 cannot fit in 80, and the typed blank answers the prompt.
    EXPECT_EQ(k.row(0), "一つ目。 二つ目。 三つ目。");
    k.type(" ");
    msg_print(std::string(60, 'x').c_str());
    EXPECT_EQ(k.top_row_when_starved, "");  // the blank was typed, nothing starved
    EXPECT_EQ(k.row(0), std::string(60, 'x'));
}

TEST_F(logging, MoreAppearsAfterTheLastMessageThatFit) {
    msg_print("一つ目。");
    // 8 + 1 + 70 = 79 columns would fit in 80, yet the line is not shared, because the prompt
    // needs room too. No key is waiting, so the fixture records the row and answers Escape.
    msg_print(std::string(70, 'y').c_str());
    EXPECT_EQ(k.top_row_when_starved, "一つ目。 -続く-");
}

TEST_F(logging, LongMessagesArePiecedWithoutSplittingCharacters) {
    std::string text;
    for (int i = 0; i < 99; ++i) text += "語";  // 198 bytes with a break point between every character
    text += "。";
    // Keys in later are handed over only when the queue is empty, so each wait records its top
    // row; keys queued with type would leave no record.
    k.later = std::string(10, ' ');
    msg_print(text.c_str());
    // Makes the last piece wait as well, so that its row is recorded and the pieces can add up to
    // the whole text.
    message_flush();
    const std::string more = "-続く-";
    // 200 bytes in pieces of at most 72 need three or more.
    ASSERT_GE(k.top_rows_at_waits.size(), 3u);
    size_t shown = 0;
    for (size_t i = 0; i < k.top_rows_at_waits.size(); ++i) {
        std::string row = k.top_rows_at_waits[i];
        ASSERT_GE(row.size(), more.size());
        ASSERT_EQ(row.substr(row.size() - more.size()), more) << i;
        // The extra 1 is the blank between the piece and the prompt.
        std::string piece = row.substr(0, row.size() - more.size() - 1);
        EXPECT_LE(piece.size(), 72u) << i;
        if (i > 0) {
            EXPECT_EQ(piece[0], ' ') << i;
        }
        // Later pieces are indented by a blank that is not part of the text, so it is dropped
        // before comparing.
        std::string body = i > 0 ? piece.substr(1) : piece;
        EXPECT_EQ(body.size() % 2, 0u) << i;  // whole two-byte characters only
        EXPECT_EQ(text.compare(shown, body.size(), body), 0) << i;
        shown += body.size();
    }
    EXPECT_EQ(shown, text.size());
    EXPECT_EQ(std::string(message_text(0)), text);
}

TEST_F(logging, ABreakThatWouldNotMoveOnStillAdvances) {
    // The natural break points lie at the very start. Later pieces begin with a blank again, so
    // breaking there each time would never shorten the rest.
    std::string text = " (" + std::string(200, 'z');
    k.type(std::string(10, ' '));
    msg_print(text.c_str());  // must come back
    // Ten typed blanks were enough, which also bounds the number of prompts.
    EXPECT_EQ(k.starved, 0);
}

TEST_F(logging, AutoMoreDrawsAndErasesWithoutWaiting) {
    op_ptr->opt[OPT_auto_more] = true;
    msg_print(std::string(60, 'a').c_str());
    msg_print(std::string(60, 'b').c_str());
    EXPECT_EQ(k.starved, 0);
    EXPECT_EQ(k.row(0), std::string(60, 'b'));
}

TEST_F(logging, RepeatsAreCountedAndShown) {
    op_ptr->opt[OPT_auto_more] = true;
    msg_print("扉が開いた。");
    msg_print("扉が開いた。");
    // The second message changes the newest entry instead of adding one; ages outside the log, on
    // either side, give an empty text.
    EXPECT_EQ(messages_count(), 1);
    EXPECT_STREQ(message_text(0), "扉が開いた。 <2x>");
    EXPECT_STREQ(message_text(1), "");
    EXPECT_STREQ(message_text(-1), "");
}

TEST_F(logging, OverLongTextsAreNeitherShownNorLogged) {
    std::string text(1001, 'q');
    msg_print(text.c_str());
    EXPECT_EQ(messages_count(), 0);
    EXPECT_EQ(k.row(0), "");
}

TEST_F(logging, TheLogKeepsTheNewest2047) {
    char text[16];
    for (int i = 0; i < 5000; ++i) {
        format_into(text, sizeof(text), "m%d", i);
        log_message(text, i % MSG_MAX);
    }
    EXPECT_EQ(messages_count(), MESSAGE_SLOTS - 1);
    // Age 0 is m4999 and age 2046, the oldest one kept, is m2953. The kind was logged as i %
    // MSG_MAX, so it must match the same number.
    for (int age : {0, 100, 2046}) {
        format_into(text, sizeof(text), "m%d", 4999 - age);
        EXPECT_STREQ(message_text(age), text) << age;
        EXPECT_EQ(message_kind(age), (4999 - age) % MSG_MAX);
    }
}

TEST_F(logging, LongTextsWrapTheTextRingWithoutDamage) {
    char text[300];
    for (int i = 0; i < 3000; ++i) {
        // The number in front makes each text different, so none is counted as a repeat or shared,
        // while the lengths vary from 0 to 249 letters.
        format_into(text, sizeof(text), "%d %s", i, std::string(static_cast<size_t>(i % 250), 'w').c_str());
        log_message(text, MSG_GENERIC);
    }
    // How many survive depends on the space their texts take, so only a lower bound is asked for,
    // and then each survivor is compared in full.
    ASSERT_GT(messages_count(), 100);
    for (int age = 0; age < messages_count(); ++age) {
        int i = 2999 - age;
        format_into(text, sizeof(text), "%d %s", i, std::string(static_cast<size_t>(i % 250), 'w').c_str());
        ASSERT_STREQ(message_text(age), text) << age;
    }
}

TEST_F(logging, AnEarlierEqualTextIsShared) {
    for (const char *t : {"a", "b", "c", "d", "e", "f", "g", "h", "a"}) log_message(t, MSG_GENERIC);
    // The second "a" does not directly follow the first, so it gets an entry of its own rather
    // than a repeat count.
    EXPECT_EQ(messages_count(), 9);
    EXPECT_STREQ(message_text(0), "a");
}

TEST(MessageColours, TypesAboveTheTableAreRefused) {
    EXPECT_EQ(message_colour_of(MSG_HIT), TERM_WHITE);
    EXPECT_EQ(set_message_colour(MSG_HIT, TERM_L_RED), 0);
    EXPECT_EQ(message_colour_of(MSG_HIT), TERM_L_RED);
    // MSG_MAX is the first number past the last type; the refusal is reported as 1.
    EXPECT_EQ(set_message_colour(MSG_MAX, TERM_RED), 1);
    set_message_colour(MSG_HIT, 0);
}
