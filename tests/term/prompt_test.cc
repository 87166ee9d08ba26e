// Prompts of the top row: yes/no, the line editor and nested screen saves.
#include <gtest/gtest.h>

#include <string>

#include "foundation/strings.h"
#include "term/key_fixture.h"
#include "term/options.h"

namespace {


std::string edited(key_terminal &k, const char *start, const std::string &keys, bool *ok, size_t length = 20) {
    char buffer[80];
    copy_bounded(buffer, start, sizeof(buffer));
    k.type(keys);
    Term_move_to(5, 3);
    *ok = edit_line(buffer, length);
    return buffer;
}

}  // namespace

TEST(EditLine, DefaultsReplacingAndDeleting) {
    struct {
        const char *start;
        std::string keys, result;
        bool ok;
    } cases[] = {
        {"古い名前", "\r", "古い名前", true},
        {"古い名前", "ab\r", "ab", true},
        {"abc", "x\b\r", "", true},
        {"", "a漢\b\r", "a", true},
        {"abc", "\033", "", false},
        {"", "\xB1\r", "\xB1", true},  // half-width katakana
    };
    for (const auto &c : cases) {
        key_terminal k;
        bool ok;
        EXPECT_EQ(edited(k, c.start, c.keys, &ok), c.result) << c.keys;
        EXPECT_EQ(ok, c.ok) << c.keys;
    }
}

TEST(EditLine, NeverGrowsPastItsLength) {
    key_terminal k;
    k.starved_key = '\r';  // a refused key rings the bell, which discards the keys after it
    bool ok;
    EXPECT_EQ(edited(k, "", "abcdefgh\r", &ok, 5), "abcd");
    EXPECT_EQ(edited(k, "", "abc漢\r", &ok, 5), "abc");  // no room for two bytes more and the end
    EXPECT_EQ(edited(k, "", "a漢字\r", &ok, 5), "a漢");
}

TEST(AskYesNo, CutsThePromptAndAcceptsOnlyAnswers) {
    key_terminal k;
    std::string prompt(100, 'p');
    k.type("Y");
    EXPECT_TRUE(ask_yes_no(prompt.c_str()));
    k.type("n");
    EXPECT_FALSE(ask_yes_no("本当ですか? "));
    k.type("");
    ask_yes_no(prompt.c_str());
    EXPECT_EQ(k.top_row_when_starved, std::string(70, 'p') + "[y/n]");
    std::string wide = "p";
    for (int i = 0; i < 40; ++i) wide += "問";
    ask_yes_no(wide.c_str());  // the 70-byte cut would fall inside a character
    EXPECT_EQ(k.top_row_when_starved, wide.substr(0, 69) + "[y/n]");
}

TEST(ScreenSave, OnlyTheOutermostLoadRestores) {
    key_terminal k;
    put_str("first", 5, 0);
    screen_save();
    put_str("secnd", 5, 0);
    screen_save();
    put_str("third", 5, 0);
    screen_load();
    EXPECT_EQ(k.row(5), "third");
    screen_load();
    EXPECT_EQ(k.row(5), "first");
    screen_load();  // unmatched: changes nothing
    EXPECT_EQ(screen_save_depth, 0);
}
