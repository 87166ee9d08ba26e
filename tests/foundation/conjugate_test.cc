// Verb endings in their three conjugated forms.
#include "foundation/jp_text.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Conjugate, Cases) {
    struct Case {
        const char *phrase;
        int form;
        const char *expected;
    };
    const Case cases[] = {
        {"する", 3, "した"},
        {"死ぬ", 2, "死ねて"},
        {"食べる", 1, "食べ"},
        {"歩く", 2, "歩いて"},
        {"泳ぐ", 3, "泳いだ"},
        {"走る", 2, "走って"},
        {"飛ぶ", 3, "飛んだ"},
        {"見ている", 1, "見ていて"},
        {"使うことができる", 2, "使うことができて"},  // the longest ending first
        {"毒", 1, "毒そして"},
        {"毒", 2, "毒ことにより"},
        {"毒", 3, "毒ことや"},
        {"≠ｷ", 1, "≠ｷそして"},  // 81 82 B7 ends in the bytes of す, not on a boundary
        {"", 3, "ことや"},
    };
    for (const Case &c : cases) {
        char out[80];
        conjugate(c.phrase, out, sizeof(out), c.form);
        EXPECT_STREQ(out, c.expected) << c.phrase << " form " << c.form;
    }
}

TEST(Conjugate, OtherFormsDoNothingAndSmallBuffersCutWholeCharacters) {
    char out[16] = "untouched";
    conjugate("する", out, sizeof(out), 0);
    EXPECT_STREQ(out, "untouched");
    conjugate("する", out, sizeof(out), 4);
    EXPECT_STREQ(out, "untouched");

    char small[8];
    std::memset(small, 'x', sizeof(small));
    conjugate("扉を開ける", small, 6, 2);  // 扉を開けて needs 11 bytes
    EXPECT_STREQ(small, "扉を");
    EXPECT_EQ(small[6], 'x');
}
