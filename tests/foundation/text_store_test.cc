// The text store hands out one index per distinct text and refuses texts once full.
#include "foundation/text_store.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextStore, IndexesAndTheFullStore) {
    text_store_free();
    EXPECT_EQ(text_store_get(0), nullptr);
    EXPECT_EQ(text_store_add(nullptr), 0);

    EXPECT_EQ(text_store_add("@m1"), 1);
    EXPECT_EQ(text_store_add("呪い"), 2);
    EXPECT_EQ(text_store_add("@m1"), 1);
    EXPECT_STREQ(text_store_get(2), "呪い");
    EXPECT_EQ(text_store_get(3), nullptr);
    EXPECT_EQ(text_store_get(-1), nullptr);

    for (int i = 3; i < TEXT_STORE_MAX; ++i) EXPECT_EQ(text_store_add(("t" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(text_store_add("one too many"), 0);  // the 512th distinct text
    EXPECT_EQ(text_store_get(TEXT_STORE_MAX), nullptr);
    EXPECT_EQ(text_store_add("呪い"), 2);  // already stored texts are still found
    EXPECT_STREQ(text_store_get(TEXT_STORE_MAX - 1), "t511");

    text_store_free();
    EXPECT_EQ(text_store_get(1), nullptr);
    EXPECT_EQ(text_store_add("fresh"), 1);
    text_store_free();
}
