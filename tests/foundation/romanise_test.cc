// Romanised words to katakana.
#include "foundation/jp_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(Romanise, Cases) {
    struct Case {
        const char *word, *expected;
    };
    const Case cases[] = {
        {"olf", "オルヴ"},          // a final f is a v
        {"tata", "タタ"},           // タ is 83 5E and keeps its trail byte when "^" goes
        {"TATA", "タタ"},
        {"akka", "アッカ"},         // ッ is 83 62: its trail byte is no "b"
        {"odd", "オッド"},
        {"axe", "アクセ"},
        {"var", "ヴァール"},
        {"thor", "ソール"},
        {"shan", "シャン"},
        {"phil", "フィル"},
        {"iuna", "ユナ"},           // "ia" and the like only at the start
        {"emma", "エンマ"},
        {"rhea", "レア"},
        {"bach", "バハ"},
        {"quo", "クウォ"},
        {"lee-ann", "レエ=アンン"},
        {"タna", "タナ"},
        {"", ""},
    };
    for (const Case &c : cases) EXPECT_STREQ(romaji_to_katakana(c.word), c.expected) << c.word;
}

TEST(Romanise, LongWordsAreCutNotOverrun) {
    std::string word(1000, 'j');  // each j becomes four bytes
    std::string result = romaji_to_katakana(word.c_str());
    ASSERT_FALSE(result.empty());
    EXPECT_LT(result.size(), 512u);
    EXPECT_EQ(result.size() % 4, 0u);
    EXPECT_EQ(result.substr(0, 4), "ジュ");
}
